#include "MainWindow/QelWindowUndoKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

QelWindowUndoKeys::QelWindowUndoKeys(QWidget *window)
    : QObject(window)
    , window(window)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QelWindowUndoKeys::~QelWindowUndoKeys()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool QelWindowUndoKeys::LeavesUndoToWindow(const QObject *watched) const
{
    const auto *field = qobject_cast<const QLineEdit *>(watched);
    if (!field || field->isReadOnly() || !window || field->window() != window)
        return false;
    // A table cell's editor: the text it holds is no committed edit yet.
    for (const QObject *object = field->parent(); object; object = object->parent()) {
        if (qobject_cast<const QAbstractItemView *>(object))
            return false;
    }
    return true;
}

bool QelWindowUndoKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo))
        return false;
    if (!LeavesUndoToWindow(watched))
        return false;
    // Not taken by the field: the window's shortcut gets the key.
    event->ignore();
    return true;
}
