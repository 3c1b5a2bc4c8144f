// The layers of one project: creates and names them, keeps them in the user's
// order, finds them by name, identity and order number, renames and removes
// them, knows the current layer, toggles lock and visibility and keeps the
// layer tree in step. Also keeps the insertion list of the project's objects
// and the positions handed out to object labels. Owned by its project (one
// each); owns the layers. GUI thread only, except for the walks noted below.
#pragma once

#include "Layers/QelReturnValue.h"
#include "Layers/QelStoredCursor.h"

#include <QList>
#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

class QColor;
class QelLayer;
class QelObject;
class QelProject;
class QelTreeWidget;

class QelLayerManager
{
public:
    // The project whose meshing and files the manager's removals touch.
    explicit QelLayerManager(QelProject *project = nullptr);
    ~QelLayerManager();

    QelLayerManager(const QelLayerManager &) = delete;
    QelLayerManager &operator=(const QelLayerManager &) = delete;

    QelProject *GetProject() const { return project; }
    void SetProject(QelProject *owner) { project = owner; }

    // Destroys every layer with its objects and returns to the empty state
    // (naming restarts at "Layer 0").
    void RemoveAllLayers();

    // ---- Creating and naming.
    // The new layer is placed after the tree's current row (at the end when
    // there is no tree or that row names no placed layer) and becomes current.
    QelLayer *CreateNewLayer(QelReturnValue &result, const bool &dxf, const bool &skp, const std::string &guid,
                             const std::string &name, const bool &useGivenName);
    std::string GetNextLayerName(const std::string &base) const;
    // Adds a layer built elsewhere after the named layer. On false nothing
    // changed and the caller still owns the layer.
    bool AddLayer(const std::string &previousName, QelLayer *layer);
    QelReturnValue ChangeLayerName(QelLayer *layer, const std::string &newName);
    QelReturnValue ChangeLayerName(const std::string &oldName, const std::string &newName);
    // The naming counter: raised by every layer created, never lowered but by RemoveAllLayers.
    int GetLayerCounter() const { return namingCounter; }
    int GetHighestOrderNumber() const { return highestOrderNumber; }

    // ---- Insertion list and label positions.
    void AddObjectToInsertionList(QelObject *object);
    // Takes the first occurrence out.
    void RemoveObjectFromInsertionList(QelObject *object);
    // Takes each object of the layer out of the insertion list once.
    void UpdateObjectInsertionList(QelLayer *layer);
    QList<QelObject *> GetInsertionList() const { return insertionList; }
    // Three doubles, changed in place: raised in steps of 0.5 while another
    // label holds the same spot; the spot is then recorded.
    void UpdateWithValidPosition(double *position);

    // ---- Removing.
    bool IsLayerDeletable(const std::string &name) const;
    // QEL_LAYER_REMOVED (6) when removed; 7, 8, 9 or 17 when refused.
    QelReturnValue RemoveLayer(const std::string &name);

    // ---- Lookups.
    QelLayer *GetLayerWithName(const std::string &name) const;
    QelLayer *GetLayerWithGUID(const std::string &guid) const;
    QString GetLayerNameWithGUID(const std::string &guid) const;
    // The layer with exactly that order number.
    QelLayer *GetLayerWithLayerNumber(int orderNumber) const;
    int GetNumberOfLayers() const { return static_cast<int>(layersByName.size()); }

    // ---- Walks in order. The stored cursors serve one walker at a time;
    // GetLayerList and GetLayerNextToGivenLayer keep their place with the caller.
    QelLayer *GetFirstLayer();
    QelLayer *GetNextLayer();
    QelLayer *GetFirstLayerForCenterLineUpdate();
    QelLayer *GetNextLayeForCenterLineUpdate();
    QelLayer *GetLayerNextToGivenLayer(int orderNumber) const;
    std::vector<QelLayer *> GetLayerList() const;

    // ---- Current layer.
    QelLayer *GetCurrentLayer() const { return currentLayer; }
    // The last current layer that holds no drawing.
    QelLayer *GetNonDXFActiveLayer() const { return activeLayer; }
    void SetCurrentLayer(QelLayer *layer);
    void SetCurrentLayer(const std::string &name, const bool &showLayerColours);

    // ---- Colour.
    // The colour swatch of the layer's row; the layer's own colour is not changed.
    void SetLayerColor(QelLayer *layer, const QColor &colour);
    void UpdateLayerColor(const std::string &name);

    // ---- Toggles.
    QelReturnValue ToggleLock(const std::string &name, const bool &dxf, const bool &skp, const std::string &sublayer);
    QelReturnValue ToggleDisplay(const std::string &name, const bool &dxf, const bool &skp,
                                 const std::string &sublayer);

    // ---- The layer tree (not owned).
    void SetTreeWidget(QelTreeWidget *tree) { treeWidget = tree; }
    QelTreeWidget *GetTreeWidget() const { return treeWidget; }
    // Puts the layers' rows into the tree in order; their colours come to the 8-bit grid.
    void UpdateTreeContents();
    // Takes the rows out of the tree; they stay with their layers.
    void ClearTreeContents();

    // ---- Objects across layers.
    void AddObjectToLayer(QelLayer *layer, QelObject *object);
    // Takes the object out of the source and, when that succeeded, into the
    // target, whose colour and visibility it takes.
    void MoveObjectBetweenLayers(QelObject *object, QelLayer *source, QelLayer *target);
    QelObject *GetObjectWithId(const QString &id) const;
    bool NameExists(const QString &name) const;
    // Widens the six bounds by every layer's objects.
    void CalculateOveralAABB(double *bounds) const;

private:
    using OrderMap = std::map<int, QelLayer *>;

    void MaintainLayerOrder(const std::string &referenceName, QelLayer *layer);
    // The placing rule's fallback: after the highest order number.
    void PlaceAtEnd(QelLayer *layer);
    void EraseOrderEntry(OrderMap::iterator it);
    QelLayer *LayerAt(OrderMap::iterator it) const { return it == layersByOrder.end() ? nullptr : it->second; }
    void BuildNewLayerRow(QelLayer *layer, bool drawing, bool makeCurrent, bool belowCurrentRow);
    // An added layer's row: editable, right below the previous layer's row
    // (at the end without one), and current.
    void BuildAddedLayerRow(QelLayer *layer, const std::string &previousName);
    void DeleteDrawingCopy(const QString &fileName);
    void SelectRow(QelLayer *layer);

    QelProject *project = nullptr;
    // Owns the layers; byte-wise name order.
    std::map<std::string, QelLayer *> layersByName;
    std::map<std::string, QelLayer *> layersByGUID;
    OrderMap layersByOrder;
    int highestOrderNumber = -1;
    QelStoredCursor<OrderMap> layerCursor{layersByOrder};
    QelStoredCursor<OrderMap> centreLineLayerCursor{layersByOrder};
    std::vector<std::array<float, 3>> labelPositions;
    QelTreeWidget *treeWidget = nullptr;
    QelLayer *currentLayer = nullptr;
    QelLayer *activeLayer = nullptr;
    int namingCounter = -1;
    QList<QelObject *> insertionList;
};
