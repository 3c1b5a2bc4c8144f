// One layer of a project: a named, coloured container that owns the scene
// objects placed on it and can be locked and hidden as a whole, shown as one
// row of the layer tree. Owned by the project's layer manager; GUI thread only,
// except that the prediction worker may walk the objects with the stored
// object cursor (one walker at a time) or, better, with GetObjectList.
#pragma once

#include "Layers/QelStoredCursor.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QColor;
class QTreeWidgetItem;
class QelLayerManager;
class QelObject;

class QelLayer
{
public:
    // An empty guid gives the layer a new braced UUID.
    QelLayer(const std::string &name, const std::string &guid);
    // Destroys the layer's objects and its tree row (which leaves the tree).
    ~QelLayer();

    QelLayer(const QelLayer &) = delete;
    QelLayer &operator=(const QelLayer &) = delete;

    // ---- Identity, row and manager.
    QString GetGUID() const { return guid; }
    std::string GetLayerName() const { return name; }
    // With a row, the row's name column follows.
    void SetLayerName(const std::string &newName);
    void SetTreeWidgetItem(QTreeWidgetItem *item) { treeRow = item; }
    QTreeWidgetItem *GetTreeWidgetItem() const { return treeRow; }
    void SetLayerManager(QelLayerManager *manager) { layerManager = manager; }
    QelLayerManager *GetLayerManager() const { return layerManager; }
    // The manager's naming counter after this layer's creation ("layerIndex"
    // in the project file); 0 for "Layer 0" and for layers made elsewhere.
    int GetLayerIndex() const { return layerIndex; }
    void SetLayerIndex(int index) { layerIndex = index; }
    // The layer's key in the manager's order map; -1 until placed.
    int GetOrderNumber() const { return orderNumber; }
    void SetOrderNumber(int number) { orderNumber = number; }

    // ---- Objects.
    // Enters the object under its identity and appends it to the manager's
    // insertion list; null objects and known identities are ignored.
    void InsertObject(QelObject *object);
    // Takes the object out (and out of the insertion list) and destroys it.
    bool DeleteObjectWithID(const QString &id);
    // The same without destroying the object (it changes hands).
    bool RemoveObjectWithID(const QString &id);
    QelObject *GetObjectWithId(const QString &id) const;
    int GetNumberOfObjects() const { return objects.size(); }
    // Identities of the non-null objects, in identity order.
    std::vector<QString> GetObjectIDList() const;
    // The objects in identity order, without touching either stored cursor:
    // the walk for any caller that may run beside another walk.
    std::vector<QelObject *> GetObjectList() const;
    // The identities of this layer's objects in the order they were inserted.
    std::vector<QString> GetInsertionObjectIDList() const;
    bool HasDXFModel() const;
    bool HasSKPModel() const;
    // The last drawing object of that kind in identity order, or null.
    QelObject *GetDXFObject() const;
    QelObject *GetSKPObject() const;
    // What a change of this layer means for the prediction: whether it holds
    // a loudspeaker, and the identities of its objects with listening surfaces.
    void GetObjectDetailsFromLayer(bool &hasLoudspeaker, QStringList &ids) const;
    // Widens the six bounds (x min, x max, y min, y max, z min, z max).
    void CalculateAABB(double *bounds) const;
    // Three doubles: moved upwards while another label holds the same spot.
    // Without a layer manager the position stays as it is.
    void ValidateNamePosition(double *position);

    // ---- Stored walks (one walker at a time each).
    QelObject *GetFirstObject();
    QelObject *GetNextObject();
    QelObject *GetFirstObjectForCenterLineUpdate();
    QelObject *GetNextObjectForCenterLineUpdate();

    // ---- Lock and visibility. The drawing flags address the named sublayer
    // of the layer's DXF drawing or SketchUp model instead of the layer.
    bool GetLayerVisibility() const { return visible; }
    bool IsLocked() const { return locked; }
    // Shows the lock and visibility flags on the row (icons and user roles).
    void ShowFlagsOnRow();
    // Stores a remembered lock state (row included); the objects are not touched.
    void SetLockLayer(bool isLocked);
    // Locks or unlocks every object; the layer's own flag is not touched.
    void Lock(bool isLocked);
    // Both toggles: true when a lock or visibility flag flipped (a sublayer's
    // lock is kept by the tree, so its toggle here changes nothing).
    bool ToggleLock(const bool &dxf, const bool &skp, const std::string &sublayer);
    // Applies a stored visibility to the layer (or sublayer) and its objects.
    void SetLayerVisibility(const bool &isVisible, const bool &dxf, const bool &skp, const std::string &sublayer);
    // throughSurface is set (never cleared) when an object with a
    // pass-through face was toggled.
    bool ToggleVisibility(bool &throughSurface, const bool &dxf, const bool &skp, const std::string &sublayer);
    // Gives a sublayer a remembered visibility (its row and the drawings'
    // actors), whatever its lock and without a message: the restore of a
    // saved project, not a user's toggle.
    void RestoreSublayerVisibility(const std::string &sublayer, bool shown);
    // Objects that are shown follow the layer's visibility; hidden ones stay hidden.
    void SetObjectVisibility();

    // ---- Colour.
    double *GetLayerColor() { return colour; }
    // With a row and no drawing, the row's colour column follows (8-bit).
    void SetLayerColor(double red, double green, double blue, double alpha);
    double *GetLayerInactiveColor() { return inactiveColour; }
    void SetLayerInactiveColor(double red, double green, double blue, double alpha);
    void SetColourIndex(int index);
    int GetColourIndex() const { return colourIndex; }
    // Gives the objects' actors the layer colour (nothing on a SketchUp layer).
    void SetLayerColorToObjects();
    // Picked actors keep the layer colour, the others turn white.
    void SetDefaultColorToObjects();

    // The lock (column 1) and visibility (column 2) marks of a layer or
    // sublayer row: icon and user role.
    static void MarkLock(QTreeWidgetItem *row, bool isLocked);
    static void MarkVisibility(QTreeWidgetItem *row, bool isVisible);

    // The palette colour of an index (256 is the colour of every new layer).
    static void GetPaletteColour(int index, double *rgb);
    // A colour (red, green, blue, alpha in 0..1) on the tree's 8-bit grid,
    // truncated; each component is held to 0..1 first (ColourFraction).
    static QColor EightBitColour(const double *rgba);
    // A colour component held to 0..1, not a number as 0: colours come from
    // project files, and the 8-bit grid's integer cast of a value far
    // outside would be undefined.
    static double ColourFraction(double value);

    // True while the layer is shown; read directly by the scene objects.
    bool visible = true;

private:
    using ObjectMap = QMap<QString, QelObject *>;

    // Erases one entry; a stored cursor standing on it moves to the next
    // entry and hands that one out on its next step.
    void EraseObjectEntry(ObjectMap::iterator it);
    QelObject *ObjectAt(ObjectMap::iterator it) { return it == objects.end() ? nullptr : it.value(); }
    void ShowLockOnRow(bool isLocked);
    void ShowVisibilityOnRow(bool isVisible);
    // Every drawing of the layer shows or hides its named layer ("ALL": every one).
    void ShowSublayerOnDrawings(const std::string &sublayer, bool shown);
    // The first sublayer row whose trimmed name is the sublayer's, or null.
    QTreeWidgetItem *FindSublayerRow(const std::string &sublayer) const;
    // Flips the named sublayer row; its new visible flag (false when none matches).
    bool ToggleSublayerVisibility(QTreeWidgetItem *child, bool &stop);
    QelObject *LastObjectOfKind(int kind) const;

    std::string name;
    QString guid;
    bool locked = false;
    int colourIndex = 256;
    int layerIndex = 0;
    int orderNumber = -1;
    double colour[4] = {0.7617, 0.6875, 0.5664, 1.0};
    double inactiveColour[4] = {0.2, 0.2, 0.2, 1.0};
    ObjectMap objects;
    // How many of the objects are drawings (DXF or SketchUp models).
    int drawingObjects = 0;
    QelStoredCursor<ObjectMap> objectCursor{objects};
    QelStoredCursor<ObjectMap> centreLineCursor{objects};
    QTreeWidgetItem *treeRow = nullptr;
    QelLayerManager *layerManager = nullptr;
};
