#include "Layers/QelEditorDelegate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

QelEditorDelegate::QelEditorDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void QelEditorDelegate::EndEdit(QAbstractItemDelegate *delegate, QWidget *editor, bool commit)
{
    editor->removeEventFilter(delegate);
    if (commit)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

bool QelEditorDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::RightButton) {
            rightButtonPressed = true;
            return true;
        }
        if (button == Qt::LeftButton) {
            EndEdit(this, editor, true);
            emit activateLayer();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndEdit(this, editor, true);
            return true;
        }
        // Escape and the rest: the toolkit's editor handling (Escape cancels).
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    case QEvent::FocusOut:
        if (rightButtonPressed)
            return false;
        EndEdit(this, editor, true);
        return true;
    case QEvent::Leave:
        rightButtonPressed = false;
        return false;
    default:
        return QStyledItemDelegate::eventFilter(watched, event);
    }
}
