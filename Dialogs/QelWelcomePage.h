// The start dialog: create an empty project, open a file, reopen one of the
// ten newest projects or a template, empty the recent list, choose whether
// the page shows at launch, or quit. The page only emits the user's choice;
// the main window does the work and, once it has opened something, closes
// the page with setIsCloseTriggered(true) and close(). Every other close is
// the user leaving the program and emits closeApp() once. The main window
// makes one without parent and keeps it for the life of the process.
// GUI thread only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

class QCheckBox;
class QFrame;
class QPushButton;

namespace Ui {
class QelWelcomePage;
}

class QelWelcomePage : public QDialog
{
    Q_OBJECT
public:
    explicit QelWelcomePage(QWidget *parent = nullptr);
    ~QelWelcomePage() override;

    // Unchecks the five choice buttons.
    void BtnCheckedSetter();
    // Hides the placeholder panel and the table.
    void hideDynamicWidgets();
    // Prepares the table for a list shown by the given button; leaves it
    // hidden with its signals blocked for the caller to fill.
    void CreateWelcomePageTable(QPushButton *button);
    void setIsCloseTriggered(bool triggered) { isCloseTriggered = triggered; }

    // The tab that selects the recent list, and the show-on-launch box:
    // the main window checks the one and mirrors its setting on the other.
    QPushButton *RecentButton() const;
    QCheckBox *ShowOnLaunchBox() const;

    bool IsRecentMode() const { return recentMode; }
    bool IsTemplateMode() const { return templateMode; }

    // The path of a template's working copy in the temporary templates
    // folder; empty when the entry is not a plain file name.
    static QString TemplateCopyPath(const QString &entry);

signals:
    void closeApp();
    void recentProjectClicked(QString path);
    void OnWelcomePageOpenClicked();
    void openTemplate1ProjectClicked(QString path);
    void WelcomePageCreateNewProject();

public slots:
    void createNewBtnClicked();
    void OnOpenBtnClicked();
    void OnRecentBtnClicked();
    void OnTemplateBtnClicked();
    void OnClearRecentClicked();
    void onTableWidgetItemClicked();
    void on_cancelBtn_clicked();
    void on_chooseBtn_clicked();
    void onCloseBtnClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QPushButton *> ChoiceButtons() const;
    QFrame *RowFrame(int row) const;
    void ShowBuiltTable();

    Ui::QelWelcomePage *ui = nullptr;
    bool recentMode = false;
    bool templateMode = false;
    QStringList currentList;
    QWidget *placeholderPanel = nullptr;
    QelWindowDrag windowDrag;
    bool isCloseTriggered = false;
};
