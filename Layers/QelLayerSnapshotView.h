// What the layer memories tell the window that shows them (the Layer Management window
// implements it): the memories' names and the layers' rows, refilled when the memories change.
// The memories hold no widget of their own; the window attaches itself while it is open.
#pragma once

class QString;
class QelLayer;

class QelLayerSnapshotView
{
public:
    // No rows, no ticks, no removed layers, the memory list reset.
    virtual void Clear() = 0;
    // Appends the row of one layer (and of its drawing's sublayers).
    virtual void AddLayer(QelLayer *layer) = 0;
    // Takes the rows or the memory of that name out of the window.
    virtual void RemoveLayer(const QString &name) = 0;
    // Adds a memory's name to the window's list.
    virtual void AddSnapShot(const QString &name) = 0;
    // Selects the memory (which makes it current) and names it in the window.
    virtual void SetAsCurrent(const QString &name) = 0;

protected:
    ~QelLayerSnapshotView() = default;
};
