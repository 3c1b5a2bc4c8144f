// The "Insert Processor" window: the user picks the type of a new signal
// processor and its name, proposed from the project's processor counter.
// It creates nothing itself: Insert tells the main window through
// insertSignalProcessor, and the main window calls InsertProcessorSuccesfully
// back when a processor entered its inventory. The main window makes the
// one instance without parent, keeps it for the whole run and deletes it;
// closing only hides it. GUI thread only.
#pragma once

#include "MainWindow/QelWindowDrag.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>

namespace Ui {
class QelProcessorInsert;
}

class QelProcessorInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelProcessorInsert(QWidget *parent = nullptr);
    ~QelProcessorInsert() override;

    // A processor entered the project's inventory: the counter advances (0
    // goes straight to 2) and the next name is proposed; after the first
    // processor the type list returns to the default type.
    void InsertProcessorSuccesfully();

    // The entry of the type list that every close but the one after an
    // Insert returns to ("CIRROX 816").
    int DefaultTypeIndex() const { return defaultTypeIndex; }

signals:
    void insertSignalProcessor(QString type, QString name);
    void procInsertedFromInsertMicMenu(bool isClicked = false);

private slots:
    void on_insertButton_clicked();
    void on_typeList_currentIndexChanged(const QString &text);

public slots:
    // Cancel by another name; nothing in the window connects it.
    void onCloseBtnClicked();

private slots:
    void on_cancelButton_clicked();
    void on_typeList_highlighted(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The name field: the current type, a blank and the number.
    void ProposeName(int number);

    Ui::QelProcessorInsert *form = nullptr;
    QelWindowDrag windowDrag;
    int defaultTypeIndex = 6;
    // Set by Insert and Cancel so that the close that follows keeps (Insert)
    // or has already set (Cancel) the type; every close event clears it.
    bool closingHandled = false;
};
