// The small always-on-top window that holds one page torn off a
// QelDetachableTabWidget. Closing it (its close button, or a double click on
// its title bar) reports the dialog through onCloseSignal so that the
// container can take the page back; keys never close it, so a stray Escape
// cannot send a page home. Made without parent by the container, which
// deletes it once the page went back; GUI thread only.
#pragma once

#include <QDialog>

class QVBoxLayout;

class QelDetachableDialog : public QDialog
{
    Q_OBJECT
public:
    // Puts the content into its layout, takes the content's window title and
    // shows the content.
    QelDetachableDialog(QWidget *contentWidget, QWidget *parent = nullptr);

    QWidget *contentWidget() const { return content; }

signals:
    void onCloseSignal(QelDetachableDialog *detachableDialog);

protected:
    // A double click on the title bar closes the dialog.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Swallows every key: Escape would otherwise reject the dialog without a
    // close event, leaving the page stranded outside its container.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *content = nullptr;
    QVBoxLayout *box = nullptr;
};
