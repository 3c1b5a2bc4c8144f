// The layer memories of one project: named records of how every layer looked
// when each memory was taken, one of which may be the current memory (the one
// chosen in the Layer Management window). A memory never changes a layer by
// itself; the window copies between its rows and a memory. Owned by the
// project's layer manager; owns every memory and record. GUI thread only.
#pragma once

#include "Layers/QelLayerSnapshot.h"
#include "Layers/QelStoredCursor.h"

#include <QString>

#include <map>
#include <memory>

class QelLayer;
class QelLayerSnapshotView;
class QelLayerManager;

class QelLayerSnapshotManager
{
public:
    QelLayerSnapshotManager() = default;
    ~QelLayerSnapshotManager();

    QelLayerSnapshotManager(const QelLayerSnapshotManager &) = delete;
    QelLayerSnapshotManager &operator=(const QelLayerSnapshotManager &) = delete;

    // Neither is owned.
    void SetLayerManager(QelLayerManager *manager) { layerManager = manager; }
    QelLayerManager *GetLayerManager() const { return layerManager; }
    void SetLayerSnapshotUI(QelLayerSnapshotView *window) { layerSnapshotUI = window; }
    QelLayerSnapshotView *GetLayerSnapshotUI() const { return layerSnapshotUI; }

    // A new empty memory (its name also goes into the attached window's
    // list); null, nothing changed, when the name is taken. The current
    // memory stays as it was.
    QelLayerMemory *CreatNewEmptySnapshotMap(const QString &name);
    // A copy of the record in the current memory, as the project file reads
    // it back; null, nothing stored, without a current memory or when it
    // already holds the layer. The caller keeps its own record.
    QelLayerSnapshot *CreateSnapshotFromData(QelLayerSnapshot &record);
    // False without a memory named oldName; false with a warning when newName
    // is taken (also when it is oldName). The memory keeps its identity, so a
    // current memory stays current.
    bool RenameSnapshot(const QString &oldName, const QString &newName);
    // A removed layer leaves the current memory (and its row the attached
    // window); the other memories keep their records. False when the current
    // memory holds none for it, or there is no current memory.
    bool DeleteSnapshotForLayer(const QString &layerGUID);
    QelLayerMemory *GetLayerSnapshotByName(const QString &name) const;
    void RemoveSnapshotByName(const QString &name);
    // After a rename of the layer: every memory holding it takes the layer's
    // present name, flags, colour and sublayer flags (sublayers a record
    // lacks are skipped).
    void UpdateLayerProperties(QelLayer *layer);
    // A name no memory has ("Select Layer Memory" among them) leaves none current.
    void SetCurrentSnapshot(const QString &name);
    QelLayerMemory *GetCurrentSnapshot() const { return currentSnapshot; }
    QString GetCurrentSnapshotName() const;
    int GetNumberOfSnapshotsPresent() const { return static_cast<int>(snapshots.size()); }

    // Rebuilds the attached window: memory list, the current memory, one row
    // per layer in the layer manager's order.
    void Synch();

    // The memories in name order with a stored cursor (one walker at a
    // time); each writes the memory's name through the pointer when given.
    QelLayerMemory *GetFirstSnapshot(QString *name = nullptr);
    QelLayerMemory *GetNextSnapshot(QString *name = nullptr);

    // The number for the next default name: raised before each new memory and
    // for each memory read from a project, never lowered.
    void IncrementSnapShotCount() { ++snapshotCount; }
    int GetSnapShotCount() const { return snapshotCount; }
    // "Layer Memory <n>": n is the counter, moved on past names in use.
    QString GetDefaultNameForSnapShot();

    void RemoveAllSnapshots();

private:
    using SnapshotMap = std::map<QString, std::unique_ptr<QelLayerMemory>>;

    void EraseSnapshotEntry(SnapshotMap::iterator it);
    QelLayerMemory *SnapshotAt(SnapshotMap::iterator it, QString *name);

    int snapshotCount = -1;
    QelLayerManager *layerManager = nullptr;
    SnapshotMap snapshots;
    QelStoredCursor<SnapshotMap> snapshotCursor{snapshots};
    QelLayerSnapshotView *layerSnapshotUI = nullptr;
    QelLayerMemory *currentSnapshot = nullptr;
};
