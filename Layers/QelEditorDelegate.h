// The item delegate of the layer tree: decides when an in-place rename of a
// layer ends. Return, Enter, Tab, a left click into the editor and the loss of
// focus commit the name and close the editor; a right click keeps the editor
// open while its context menu is in use. Owned by the tree; GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class QelEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Paints as its base class.
    explicit QelEditorDelegate(QObject *parent = nullptr);

    // Ends an in-place edit of delegate's editor: hands the text to the model
    // when commit is set, then closes the editor without a hint. The closed
    // editor lingers until deleted, so the delegate stops filtering it first:
    // the focus it loses as it hides must not end the edit a second time.
    static void EndEdit(QAbstractItemDelegate *delegate, QWidget *editor, bool commit);

signals:
    // A left click into the editor committed the name and closed the editor.
    void activateLayer();

protected:
    // The view installs the delegate on every editor it opens.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A right click came into the editor and the mouse has not left it since.
    bool rightButtonPressed = false;
};
