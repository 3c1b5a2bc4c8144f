// The Layer Management window: the layers of the active project as a table,
// one row per layer (child rows for the sublayers of an imported drawing),
// with the layer memories beside it. The table is a working copy: edits stay
// in the rows' widgets until OK applies the whole table to the layer manager
// in one pass; Cancel throws it away. Created once by the main window without
// a parent, application-modal; closing only hides it. Borrows the active
// project's layer manager and layer memories. GUI thread only.
#pragma once

#include "Dialogs/QelRename.h"
#include "Layers/QelLayerSnapshotView.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>

#include <set>
#include <string>

class QPushButton;
class QStringList;
class QTreeWidget;
class QTreeWidgetItem;
class QelColourWidget;
class QelLayer;
class QelLayerManager;
class QelLayerSnapshot;
class QelLayerSnapshotManager;
class QModelIndex;

namespace Ui {
class QelLayerManagement;
}

class QelLayerManagement : public QMainWindow, public QelLayerSnapshotView
{
    Q_OBJECT
public:
    explicit QelLayerManagement(QWidget *parent = nullptr);
    ~QelLayerManagement() override;

    // ---- Called by the main window.
    void SetLayerManager(QelLayerManager *manager) { layerManager = manager; }
    QelLayerManager *GetLayerManager() const { return layerManager; }
    void SetLayerSnapshotManager(QelLayerSnapshotManager *manager) { layerSnapshotManager = manager; }
    QelLayerSnapshotManager *GetLayerSnapshotManager() const { return layerSnapshotManager; }
    // The memory controls are hidden while the active project's workspace
    // mode is PUBLIC and shown in the others; without a project nothing changes.
    void ApplicationModesVisibility();
    // The numbering state for new layer names, copied from the layer manager
    // when the window opens and back at OK.
    int GetLayerCounter() const { return layerCounter; }
    void SetLayerCounter(int counter) { layerCounter = counter; }

    // ---- Called by the layer memories, which fill and trim the table.
    // No rows, no ticks, no removed layers, the memory list reset, header "Name".
    void Clear() override;
    // Appends the row of one layer (and of its drawing's sublayers).
    // Requires a layer manager.
    void AddLayer(QelLayer *layer) override;
    // Takes the rows of that name out and records their layers for
    // deletion at OK.
    void RemoveLayer(const QString &name) override;

    // ---- The table.
    // Rows shown under item (the whole tree for null): children of expanded rows count.
    static int TreeItemVisibleCount(QTreeWidget *tree, QTreeWidgetItem *item);
    // The "Color" label follows the tree's scroll bar: 45 px below six rows shown, 52 from six on.
    void ResetLayerHeaderWidth();
    void UncheckAll();
    // Applies the table to the layer manager (OK).
    void SynchExistingLayers();
    // The rows whose check box is ticked.
    QSet<QTreeWidgetItem *> GetCheckedItems() const { return checkedItems; }
    // Names of layers whose rows were removed; deleted at OK.
    std::set<QString> GetRemovedLayers() const { return removedLayers; }
    // Rows whose colour was picked since the table was filled; their layers'
    // objects are recoloured at OK.
    QList<QTreeWidgetItem *> GetRecolouredItems() const { return recolouredItems; }

    // ---- Editing the rows (nothing reaches the layers before OK).
    // The row of a new layer right below the current row (at the top without
    // one), named from the window's counter, which then rises by one.
    void AddDummyLayers();
    // base + " " + n for the first n from the counter on that no row carries
    // (n = 0 is tried first).
    std::string GetNextLayerName(const std::string &base) const;
    // Gives every ticked row the opposite of state (1 set, else unset) in the
    // lock (column 2) or visibility (column 3) button, then flips state; false,
    // nothing changed, unless a ticked row carries id.
    bool UpdateSelectedItems(int &state, int column, const QString &id);

    // ---- Memory controls.
    // Only "Select Layer Memory", selected, without announcing the change.
    void ClearSnapshotCombo();
    // Update, Recall, Delete and Rename together; New Layer Memory stays enabled.
    void LayerMemoryButtonsEnabled(bool enabled);
    bool AreMemoryButtonsEnabled() const { return memoryButtonsEnabled; }
    void AddSnapShot(const QString &name) override;
    // Selects the memory (which makes it current) and names it in the header.
    void SetAsCurrent(const QString &name) override;
    // Between a row and a memory's record of its layer (colours as 0..1 in
    // the record, 0..255 in the picker).
    void CopyItemToSnapshot(QelLayerSnapshot *record, QTreeWidgetItem *row);
    void CopySnapshotToItem(QTreeWidgetItem *row, QelLayerSnapshot *record);
    // The header gets its "*" when the rows' locks or visibility differ from
    // the selected memory; the header buttons follow the rows.
    void IndicateSnapShotMemoryUpdate();
    // The memory last created from, updated from or recalled into the rows.
    QString GetShownMemory() const { return shownMemory; }

    // The row widgets of a top-level or sublayer row (null where the row has none).
    QPushButton *LockButtonOf(QTreeWidgetItem *row) const;
    QPushButton *VisibilityButtonOf(QTreeWidgetItem *row) const;
    QelColourWidget *ColourWidgetOf(QTreeWidgetItem *row) const;

signals:
    // At OK: the views re-render (the flag asks for the drawings' visibility first).
    void RenderObject(bool updateDxfFlag);
    // At OK, after RenderObject: the inventory follows the layers' visibility.
    void SynchInventory();
    // At OK, once per changed lock or visibility of a layer and per removed layer.
    void ClearPredictionOnLayerChange(const std::string &layerName);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_checkButton_clicked();
    void on_lockButton_clicked();
    void on_visibilityButton_clicked();
    void onCheckBoxStateChanged(int state);
    void on_treeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void on_treeWidget_itemExpanded(QTreeWidgetItem *item);
    void on_treeWidget_itemCollapsed(QTreeWidgetItem *item);
    void onSnapshotSelection(const QString &text);
    void on_comboBox_highlighted(const QString &text);

    // Editing.
    void on_addLayerButton_clicked();
    void on_deleteButton_clicked();
    void on_mergeLayerButton_clicked();
    void on_treeWidget_doubleClicked(const QModelIndex &index);
    void on_treeWidget_itemChanged(QTreeWidgetItem *item, int column);
    void ColorSelected(const QColor &color);
    void toggleLock();
    void toggleVisibility();

    // Memory buttons and the shared rename pop-up's answer.
    void on_newSnapshotButton_clicked();
    void on_updateSnapshotButton_clicked();
    void on_recallButton_clicked();
    void on_deleteSnapshotButton_clicked();
    void on_renameMemoryBtn_clicked();
    void OnRenameMemorySuccess(const QString &newName, QEL_CUSTOM_RENAME_POP_UP kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // OK, the default button, would click itself on every Return and Enter;
    // those keys follow the window's own rule instead.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Hides; the window lives on with its rows until they are rebuilt.
    void closeEvent(QCloseEvent *event) override;

private:
    // A lock or visibility button's icon and its "Lock" or "Visibility" property.
    static void ShowLock(QPushButton *button, bool locked);
    static void ShowVisibility(QPushButton *button, bool visible);
    static void ShowLockIcon(QPushButton *button, bool locked);
    static void ShowVisibilityIcon(QPushButton *button, bool visible);
    QTreeWidgetItem *NewLayerRow(QelLayer *layer);
    // The properties the editing slots read off a row's visibility and lock buttons.
    static void FillRowButtons(QPushButton *visibility, QPushButton *lock, const QString &guid,
                               const QStringList &objectIds, bool hasDxf, bool hasSkp);
    // A Yes/No question; true on Yes.
    static bool Asked(const QString &text, const QString &title);
    template <class List>
    void AddSublayerRows(QTreeWidgetItem *row, const List *sublayers);
    template <class List>
    void ApplySublayers(QTreeWidgetItem *row, List *sublayers, bool dxf);
    void SetTreeStyleSheet();
    // The row's lock, visibility and check box (and picker) wired to the editing slots.
    void ConnectRowWidgets(QTreeWidgetItem *row);
    // The ticked rows in table order, so that warnings come in a stable order.
    QList<QTreeWidgetItem *> CheckedRowsInOrder() const;
    // The layer row of the current row (a sublayer row stands for its layer).
    QTreeWidgetItem *CurrentLayerRow() const;
    // Asks the question; on Yes with a memory selected, names it in the
    // header and returns its name (empty otherwise).
    QString ConfirmedMemory(const QString &question, const QString &title);
    // The rows no longer match the memory named in the header.
    void MarkMemoryModified();
    // Header lock and visibility buttons: set when every row is, else unset.
    void SetHeaderButtonsFromRows();
    // Visits each record of the memory with every row of its layer (by GUID).
    template <class Memory, class Visit>
    void ForEachRecordRow(Memory *memory, Visit visit);
    template <class List>
    void SublayersIntoRows(QTreeWidgetItem *row, const List &sublayers);
    // The header lock or visibility button after a row's press changed the rows to state.
    void UpdateHeaderAfterToggle(bool lockColumn, int state);

    QTreeWidget *layerTree = nullptr;
    Ui::QelLayerManagement *ui = nullptr;
    QSet<QTreeWidgetItem *> checkedItems;
    std::set<QString> removedLayers;
    QelLayerManager *layerManager = nullptr;
    QelLayerSnapshotManager *layerSnapshotManager = nullptr;
    QString nameBeforeEditing;
    QString shownMemory;
    bool dragging = false;
    QPoint pressPosition;
    int layerCounter = -1;
    bool memoryButtonsEnabled = false;
    QList<QTreeWidgetItem *> recolouredItems;
    // The shared rename pop-up, fetched at the first memory rename; QPointer
    // because its owner may delete it.
    QPointer<QelRename> renamePopup;
    // Set while OK deletes the removed layers: the memories' reports of those
    // deletions must not take further rows out of the table.
    bool applying = false;
};
