// The form that shows and edits the active project's title, venue, designer,
// date and notes, and in which a new project is named. The main window makes
// one without parent and shows it in three situations, told apart by two
// flags set before show():
//   start of work (new project, no new file): the fresh default project is
//     named; closing it resets the record and asks for the welcome page;
//   "New Project..." (new project, new file): OK first has the main window
//     create the project, Cancel creates none;
//   "Project Properties..." (no new project): the open project's record.
// The record is written only when OK is accepted, and a title that is blank
// after trimming is refused on every path. Closing only hides the form.
// GUI thread only.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QDate;
class QTextEdit;
class QelCalendar;
class QelProject;

namespace Ui {
class QelProjectProperties;
}

class QelProjectProperties : public QWidget
{
    Q_OBJECT
public:
    explicit QelProjectProperties(QWidget *parent = nullptr);
    ~QelProjectProperties() override;

    void SetNewProjectFlag(const bool &newProject) { newProjectFlag = newProject; }
    void setFileCreateNew(bool createNew) { fileCreateNew = createNew; }
    bool GetNewProjectFlag() const { return newProjectFlag; }
    bool GetFileCreateNew() const { return fileCreateNew; }
    // The date pop-up, for the window that watches it.
    QelCalendar *Calendar() const { return calendar; }

signals:
    void okButtonClicked(bool newProject);
    void closeButtonClicked();
    void createNewProj();
    void onDisableEditMenuTabs();

public slots:
    void receiveDate(const QDate &date);
    // The title-bar close: only the close event runs it.
    void onCloseBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();
    void on_revertBtn_clicked();
    void on_title_textEdit_textChanged();
    void on_calendarButton_clicked();

private:
    static QelProject *ActiveProject();
    void FillFromProject(const QelProject *project);
    void ApplyOkRule();
    bool StartOfWork() const { return newProjectFlag && !fileCreateNew; }

    Ui::QelProjectProperties *ui = nullptr;
    bool dragging = false;
    QPoint pressPosition;
    QelCalendar *calendar = nullptr;
    bool newProjectFlag = false;
    bool fileCreateNew = false;
    bool closeHandled = false;
    QString dateText;
};
