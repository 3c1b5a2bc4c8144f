#include "Layers/QelLayerSnapshotManager.h"

#include "Application/QelNotice.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotView.h"

namespace {

const QString defaultNamePrefix = QStringLiteral("Layer Memory ");

// Copies the on/off and lock flags of the layer's sublayers into the
// record's sublayers of the same name; names the record lacks are skipped.
template <class List>
void CopySublayerFlags(const List *from, List &into)
{
    if (!from)
        return;
    for (const auto &entry : *from) {
        auto it = into.find(entry.first);
        if (it == into.end())
            continue;
        it->second.visible = entry.second.visible;
        it->second.locked = entry.second.locked;
    }
}

} // namespace

QelLayerSnapshotManager::~QelLayerSnapshotManager()
{
    RemoveAllSnapshots();
}

QelLayerMemory *QelLayerSnapshotManager::CreatNewEmptySnapshotMap(const QString &name)
{
    if (snapshots.count(name) != 0)
        return nullptr;
    auto memory = std::make_unique<QelLayerMemory>();
    QelLayerMemory *created = memory.get();
    snapshots.emplace(name, std::move(memory));
    if (layerSnapshotUI)
        layerSnapshotUI->AddSnapShot(name);
    return created;
}

QelLayerSnapshot *QelLayerSnapshotManager::CreateSnapshotFromData(QelLayerSnapshot &record)
{
    if (!currentSnapshot || currentSnapshot->count(record.identity) != 0)
        return nullptr;
    auto copy = std::make_unique<QelLayerSnapshot>();
    copy->visible = record.visible;
    copy->locked = record.locked;
    copy->name = record.name;
    copy->identity = record.identity;
    for (int i = 0; i < 4; ++i)
        copy->colour[i] = record.colour[i];
    // Of a sublayer state only the on/off and lock flags belong to a memory.
    if (record.name.contains(QLatin1String("DXF"))) {
        for (const auto &entry : record.dxfSublayers)
            copy->dxfSublayers[entry.first] = {entry.second.visible, entry.second.locked, 0};
    }
    if (record.name.contains(QLatin1String("SKP"))) {
        for (const auto &entry : record.skpSublayers) {
            QelSKPLayerAttributes &state = copy->skpSublayers[entry.first];
            state.visible = entry.second.visible;
            state.locked = entry.second.locked;
        }
    }
    QelLayerSnapshot *stored = copy.get();
    currentSnapshot->emplace(record.identity, std::move(copy));
    return stored;
}

bool QelLayerSnapshotManager::RenameSnapshot(const QString &oldName, const QString &newName)
{
    auto it = snapshots.find(oldName);
    if (it == snapshots.end())
        return false;
    if (snapshots.count(newName) != 0) {
        QelNotice::Show(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Layer with name ") + newName + QStringLiteral(" is already exists"),
                                   QString());
        return false;
    }
    // The memory itself moves, so a pointer to it (the current memory) stays good.
    std::unique_ptr<QelLayerMemory> memory = std::move(it->second);
    EraseSnapshotEntry(it);
    snapshots.emplace(newName, std::move(memory));
    return true;
}

bool QelLayerSnapshotManager::DeleteSnapshotForLayer(const QString &layerGUID)
{
    if (!currentSnapshot)
        return false;
    auto it = currentSnapshot->find(layerGUID);
    if (it == currentSnapshot->end())
        return false;
    if (layerSnapshotUI)
        layerSnapshotUI->RemoveLayer(it->second->name);
    currentSnapshot->erase(it);
    return true;
}

QelLayerMemory *QelLayerSnapshotManager::GetLayerSnapshotByName(const QString &name) const
{
    auto it = snapshots.find(name);
    return it == snapshots.end() ? nullptr : it->second.get();
}

void QelLayerSnapshotManager::RemoveSnapshotByName(const QString &name)
{
    auto it = snapshots.find(name);
    if (it == snapshots.end())
        return;
    if (it->second.get() == currentSnapshot)
        currentSnapshot = nullptr;
    EraseSnapshotEntry(it);
}

void QelLayerSnapshotManager::UpdateLayerProperties(QelLayer *layer)
{
    if (!layer)
        return;
    const QString guid = layer->GetGUID();
    const double *colour = layer->GetLayerColor();
    for (auto &entry : snapshots) {
        auto recordIt = entry.second->find(guid);
        if (recordIt == entry.second->end())
            continue;
        QelLayerSnapshot &record = *recordIt->second;
        record.locked = layer->IsLocked();
        record.visible = layer->GetLayerVisibility();
        record.name = QString::fromStdString(layer->GetLayerName());
        record.identity = guid;
        for (int i = 0; i < 4; ++i)
            record.colour[i] = colour[i];
        if (!layerManager)
            continue;
        if (layer->HasDXFModel())
            CopySublayerFlags(layerManager->getDXFSublayerList(), record.dxfSublayers);
        if (layer->HasSKPModel())
            CopySublayerFlags(layerManager->getSKPSublayerList(), record.skpSublayers);
    }
}

void QelLayerSnapshotManager::SetCurrentSnapshot(const QString &name)
{
    currentSnapshot = GetLayerSnapshotByName(name);
}

QString QelLayerSnapshotManager::GetCurrentSnapshotName() const
{
    if (!currentSnapshot)
        return QString();
    for (const auto &entry : snapshots) {
        if (entry.second.get() == currentSnapshot)
            return entry.first;
    }
    return QString();
}

void QelLayerSnapshotManager::Synch()
{
    if (!layerSnapshotUI)
        return;
    layerSnapshotUI->Clear();
    for (const auto &entry : snapshots) {
        layerSnapshotUI->AddSnapShot(entry.first);
        if (entry.second.get() == currentSnapshot)
            layerSnapshotUI->SetAsCurrent(entry.first);
    }
    if (!layerManager)
        return;
    for (QelLayer *layer : layerManager->GetLayerList())
        layerSnapshotUI->AddLayer(layer);
}

QelLayerMemory *QelLayerSnapshotManager::SnapshotAt(SnapshotMap::iterator it, QString *name)
{
    if (it == snapshots.end())
        return nullptr;
    if (name)
        *name = it->first;
    return it->second.get();
}

QelLayerMemory *QelLayerSnapshotManager::GetFirstSnapshot(QString *name)
{
    return SnapshotAt(snapshotCursor.Start(), name);
}

QelLayerMemory *QelLayerSnapshotManager::GetNextSnapshot(QString *name)
{
    return SnapshotAt(snapshotCursor.Step(), name);
}

QString QelLayerSnapshotManager::GetDefaultNameForSnapShot()
{
    if (snapshots.empty())
        return defaultNamePrefix + QString::number(snapshotCount);
    while (snapshots.count(defaultNamePrefix + QString::number(snapshotCount)) != 0)
        ++snapshotCount;
    return defaultNamePrefix + QString::number(snapshotCount);
}

void QelLayerSnapshotManager::RemoveAllSnapshots()
{
    snapshots.clear();
    snapshotCursor.Reset();
    currentSnapshot = nullptr;
}

void QelLayerSnapshotManager::EraseSnapshotEntry(SnapshotMap::iterator it)
{
    const bool cursorHere = snapshotCursor.StandsOn(it);
    SnapshotMap::iterator next = snapshots.erase(it);
    if (cursorHere)
        snapshotCursor.OnErase(next);
}
