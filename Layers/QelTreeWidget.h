// The layer list of the main window's side bar: one row per layer of the
// active project (drawing sublayers as child rows) in four columns: name,
// lock, visibility and colour. The rows belong to the layers; the tree borrows
// the active project's layer manager and exchanges it when projects switch.
// Owned by its parent widget; GUI thread only.
#pragma once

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

private:
    QelLayerManager *layerManager = nullptr;
};
