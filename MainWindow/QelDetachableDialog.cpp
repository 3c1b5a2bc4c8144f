/*
 * Hosts a page in a window of its own and reports when that window is closed. The layout makes the
 * page, which must not be null, a child of the dialog.
 */
#include "MainWindow/QelDetachableDialog.h"

#include <QCloseEvent>
#include <QVBoxLayout>

QelDetachableDialog::QelDetachableDialog(QWidget *contentWidget, QWidget *parent)
    : QDialog(parent)
    , content(contentWidget)
    , box(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QelDetachableDialog"));
    box->setContentsMargins(0, 0, 0, 0);
    // The dialog follows its page's minimum and maximum size.
    box->setSizeConstraint(QLayout::SetMinAndMaxSize);
    box->addWidget(content);
    setWindowTitle(content->windowTitle());
    content->show();
}

bool QelDetachableDialog::event(QEvent *event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        event->accept();
        close();
    }
    return QDialog::event(event);
}

void QelDetachableDialog::closeEvent(QCloseEvent *event)
{
    // Emitted before the base class handles the close.
    emit onCloseSignal(this);
    QDialog::closeEvent(event);
}

// Swallows the keys that reach the dialog, so Escape does not reject it.
void QelDetachableDialog::keyPressEvent(QKeyEvent *)
{
}
