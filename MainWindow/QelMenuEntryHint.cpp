#include "MainWindow/QelMenuEntryHint.h"

#include "MainWindow/QelMessageBox.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

QelMenuEntryHint::QelMenuEntryHint(QMenu *menu, QAction *entry, const QString &hint)
    : QObject(menu)
    , menu(menu)
    , entry(entry)
    , hint(hint)
{
    menu->installEventFilter(this);
}

bool QelMenuEntryHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != menu || event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *click = static_cast<QMouseEvent *>(event);
    if (click->button() != Qt::LeftButton || menu->actionAt(click->pos()) != entry || entry->isEnabled())
        return false;
    // The menus go first, as for any entry picked; the box comes once they have.
    QMenu *top = menu;
    while (auto *parent = qobject_cast<QMenu *>(top->parentWidget()))
        top = parent;
    top->close();
    menu->close();
    const QString text = hint;
    QTimer::singleShot(0, [text] { QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION, text, QString()); });
    return true;
}
