#include "MainWindow/QelTableWidgetItemDelegate.h"

#include "Layers/QelEditorDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

QelTableWidgetItemDelegate::QelTableWidgetItemDelegate(QObject *extraFilter, QObject *parent)
    : QStyledItemDelegate(parent)
    , extraEditorFilter(extraFilter)
{
}

QWidget *QelTableWidgetItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor && extraEditorFilter)
        editor->installEventFilter(extraEditorFilter);
    return editor;
}

bool QelTableWidgetItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            rightButtonPressed = true;
            return true;
        }
        return false;
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            QelEditorDelegate::EndEdit(this, editor, false);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QelEditorDelegate::EndEdit(this, editor, true);
            return true;
        default:
            // Typed into the editor; the toolkit's editor handling is not wanted here.
            return false;
        }
    case QEvent::FocusOut:
        if (rightButtonPressed)
            return false;
        QelEditorDelegate::EndEdit(this, editor, true);
        return true;
    case QEvent::Leave:
        rightButtonPressed = false;
        return false;
    default:
        return QStyledItemDelegate::eventFilter(watched, event);
    }
}
