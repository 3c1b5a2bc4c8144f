// The layer list of the main window's side bar: one row per layer of the
// active project (drawing sublayers as child rows) in four columns: name,
// lock, visibility and colour. The rows belong to the layers; the tree borrows
// the active project's layer manager and exchanges it when projects switch.
// It adds the user's side: the current layer, renaming in place, adding and
// removing layers, and reporting presses on the lock and visibility columns,
// which the main window decides on and hands back through ToggleBoolItem.
// Owned by its parent widget; GUI thread only.
#pragma once

#include "Layers/QelReturnValue.h"

#include <QTreeWidget>

class QelLayerManager;

class QelTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QelTreeWidget(QWidget *parent = nullptr);
    // Hands the held manager's rows back to their layers first.
    ~QelTreeWidget() override;

    // The previous manager takes its rows out; the new one puts its rows in.
    void SetLayerManager(QelLayerManager *manager);
    QelLayerManager *GetLayerManager() const { return layerManager; }
    // Forgets the manager and leaves the rows alone: its project is going
    // away and the rows go with its layers.
    void ResetLayerManager() { layerManager = nullptr; }
    void SetCurrentLayer(const QString &name, bool showLayerColours);

    // A new layer after the current row's layer, current, its row right below.
    // QEL_LAYER_DONE, or QEL_LAYER_CREATION_FAILED (also without a manager).
    QelReturnValue AddNewLayer();
    // The manager's result; QEL_LAYER_NOT_FOUND for a layer without a row
    // here, QEL_LAYER_DEFAULT (nothing removed) for the only layer row.
    // Afterwards the row below the current one is current (the row above
    // when that is a first sublayer row, or when nothing is below); a chosen
    // sublayer row makes its drawing layer current.
    QelReturnValue RemoveLayer(const QString &name);
    // Column 1 toggles the lock, column 2 the visibility of the layer or,
    // with a drawing flag, of its named sublayer; QEL_LAYER_TREE_REFUSED for
    // any other column or without a manager.
    QelReturnValue ToggleBoolItem(const QString &layerName, int column, bool dxf, bool skp,
                                  const QString &sublayer);
    // Tells the main window that layers changed elsewhere (current row, column 0).
    void NotifyInternalChange();

    using QTreeWidget::edit;

    // A sublayer row: true in column 0's user role (and "Y" in column 1).
    static bool IsSublayerRow(const QTreeWidgetItem *row);

signals:
    // A press in column 1 or 2 (the row under the pointer, null when none).
    void toggleColumnTriggered(QTreeWidgetItem *row, int column);
    // Kind 0 before a layer is removed (name, empty), 1 after one was added
    // (name, empty), 2 after a rename (old name, new name).
    void LayerManagerNotification(const QString &first, const QString &second, int kind);
    void layerHelpClicked(QMouseEvent *event);

public slots:
    // The rename check when a name editor closed.
    void TreeEditorCreated(QWidget *editor);
    void TreeEditorClosed(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    // The current row's layer becomes the project's current layer.
    void activateLayer();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Remembers the name of the row whose editor opens, however it opened.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    int ColumnUnder(const QMouseEvent *event) const;

    // Set by a double-click in column 0; cleared when a later press in
    // column 0 lands on the current row.
    bool editing = false;
    // The name before an inline rename.
    QString previousName;
    QelLayerManager *layerManager = nullptr;
};
