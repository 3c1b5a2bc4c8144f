// The item delegate of the loudspeaker and microphone inventory tables:
// decides when an in-place rename of a system or microphone ends. Tab, Return,
// Enter and the loss of focus commit the name, Escape drops it, a right click
// keeps the editor open while its context menu is in use. Every editor it
// creates also gets the extra filter given at creation (the main window).
// Created by the main window without parent, one per table; GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class QelTableWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // extraFilter is not owned and may be null.
    explicit QelTableWidgetItemDelegate(QObject *extraFilter, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    // The view installs the delegate on every editor it opens.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A right click came into the editor and the mouse has not left it since.
    bool rightButtonPressed = false;
    QObject *extraEditorFilter = nullptr;
};
