#include "Systems/QelInventoryRecorder.h"

QString QelInventoryRecorder::ConstructIdForInventory(const QString &name, QEL_INVENTORY_TYPE type) const
{
    return name + QLatin1Char('|') + QString::number(int(type));
}

void QelInventoryRecorder::AddAsInventory(const QString &name, QEL_INVENTORY_TYPE type)
{
    inventoryIds.append(ConstructIdForInventory(name, type));
}

void QelInventoryRecorder::RemoveInventory(const QString &name, QEL_INVENTORY_TYPE type)
{
    const int index = inventoryIds.indexOf(ConstructIdForInventory(name, type));
    if (index >= 0)
        inventoryIds.removeAt(index);
}

void QelInventoryRecorder::RenameInventory(const QString &newName, const QString &oldName, QEL_INVENTORY_TYPE type)
{
    const int index = inventoryIds.indexOf(ConstructIdForInventory(oldName, type));
    if (index >= 0)
        inventoryIds[index] = ConstructIdForInventory(newName, type);
}

void QelInventoryRecorder::RemoveInventoryAt(int index)
{
    if (index >= 0 && index < inventoryIds.size())
        inventoryIds.removeAt(index);
}

void QelInventoryRecorder::RenameInventoryAt(int index, const QString &newName)
{
    if (index < 0 || index >= inventoryIds.size())
        return;
    inventoryIds[index] = ConstructIdForInventory(newName, GetInventoryTypeAtIndex(index));
}

QString QelInventoryRecorder::GetInventoryNameFromId(const QString &id) const
{
    if (!inventoryIds.contains(id))
        return QString();
    return id.split(QLatin1Char('|'), Qt::KeepEmptyParts).value(0);
}

QEL_INVENTORY_TYPE QelInventoryRecorder::GetInventoryTypeFromId(const QString &id) const
{
    if (!inventoryIds.contains(id))
        return QEL_INVENTORY_TYPE_NONE;
    // A name may itself hold "|": the kind is read from the second piece all
    // the same, and a piece that is no number reads as 0.
    bool ok = false;
    const int kind = id.split(QLatin1Char('|'), Qt::KeepEmptyParts).value(1).toInt(&ok, 10);
    return ok ? QEL_INVENTORY_TYPE(kind) : QEL_INVENTORY_TYPE(0);
}

QEL_INVENTORY_TYPE QelInventoryRecorder::GetInventoryTypeAtIndex(int index) const
{
    if (index < 0 || index >= inventoryIds.size())
        return QEL_INVENTORY_TYPE_NONE;
    return GetInventoryTypeFromId(inventoryIds.at(index));
}

QEL_INVENTORY_TYPE QelInventoryRecorder::GetTypeOfLoudspeaker(const QString &name) const
{
    static const QEL_INVENTORY_TYPE loudspeakerKinds[] = {
        QEL_INVENTORY_TYPE_FLOWN, QEL_INVENTORY_TYPE_SINGLE, QEL_INVENTORY_TYPE_GRADIENT,
        QEL_INVENTORY_TYPE_GROUND_STACKED, QEL_INVENTORY_TYPE_POINT_SOURCE, QEL_INVENTORY_TYPE_N_POINT_SOURCE,
        QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES};
    for (QEL_INVENTORY_TYPE kind : loudspeakerKinds) {
        if (inventoryIds.contains(ConstructIdForInventory(name, kind)))
            return kind;
    }
    return QEL_INVENTORY_TYPE_NONE;
}

QList<QEL_INVENTORY_TYPE> QelInventoryRecorder::GetInventoryTypeFromName(const QString &name) const
{
    QList<QEL_INVENTORY_TYPE> kinds;
    for (int kind = QEL_INVENTORY_TYPE_MICROPHONE; kind <= QEL_INVENTORY_TYPE_GROUPED_MICROPHONES; ++kind) {
        if (inventoryIds.contains(ConstructIdForInventory(name, QEL_INVENTORY_TYPE(kind))))
            kinds.append(QEL_INVENTORY_TYPE(kind));
    }
    return kinds;
}

int QelInventoryRecorder::GetComboBoxIndexOfInventory(const QString &name, QEL_INVENTORY_TYPE type) const
{
    return inventoryIds.indexOf(ConstructIdForInventory(name, type));
}

void QelInventoryRecorder::ClearAllInventories()
{
    inventoryIds.clear();
}

QStringList QelInventoryRecorder::GetInventoryIds() const
{
    return inventoryIds;
}
