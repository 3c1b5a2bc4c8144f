// One layer of a project: a named, coloured container that owns the scene
// objects placed on it and can be locked and hidden as a whole. Owned by the
// project's layer manager; GUI thread only.
#pragma once

#include <QMap>
#include <QString>

#include <string>
#include <vector>

class QelObject;

class QelLayer
{
public:
    // An empty guid gives the layer a new braced UUID.
    QelLayer(const std::string &name, const std::string &guid);
    ~QelLayer();

    QelLayer(const QelLayer &) = delete;
    QelLayer &operator=(const QelLayer &) = delete;

    QString GetGUID() const { return guid; }
    std::string GetLayerName() const { return name; }
    void SetLayerName(const std::string &newName) { name = newName; }

    // Enters the object under its identity; null and known identities are ignored.
    void InsertObject(QelObject *object);
    // Takes the object out and destroys it.
    bool DeleteObjectWithID(const QString &id);
    // Takes the object out without destroying it (it changes hands).
    bool RemoveObjectWithID(const QString &id);
    QelObject *GetObjectWithId(const QString &id) const;
    int GetNumberOfObjects() const { return objects.size(); }
    std::vector<QString> GetObjectIDList() const;

    // Three doubles per call: may move a name-label position so that labels do
    // not overlap. Without a layer manager the position stays as it is.
    void ValidateNamePosition(double *position);

    bool GetLayerVisibility() const { return visible; }
    bool IsLocked() const { return locked; }
    // Stores a remembered lock state; the objects are not touched.
    void SetLockLayer(bool isLocked) { locked = isLocked; }
    // Locks or unlocks every object; the layer's own flag is not touched.
    void Lock(bool isLocked);
    // Applies a stored visibility to the layer and every object.
    void SetLayerVisibility(bool isVisible);
    // Objects that are shown follow the layer's visibility; hidden ones stay hidden.
    void SetObjectVisibility();

    double *GetLayerColor() { return colour; }
    void SetLayerColor(double red, double green, double blue, double alpha);
    double *GetLayerInactiveColor() { return inactiveColour; }
    void SetLayerInactiveColor(double red, double green, double blue, double alpha);
    void SetColourIndex(int index);
    int GetColourIndex() const { return colourIndex; }

    // The palette colour of an index (256 is the colour of every new layer).
    static void GetPaletteColour(int index, double *rgb);

    // True while the layer is shown; read directly by the scene objects.
    bool visible = true;

private:
    std::string name;
    QString guid;
    bool locked = false;
    int colourIndex = 256;
    int layerNumber = 0;
    int orderNumber = -1;
    double colour[4] = {0.7617, 0.6875, 0.5664, 1.0};
    double inactiveColour[4] = {0.2, 0.2, 0.2, 1.0};
    QMap<QString, QelObject *> objects;
};
