// Composite microphones (K-Microphones): one microphone inventory record
// standing for several microphones of one layer, without a scene object of
// its own. The project owns these records.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectTypes.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"

namespace {

// The record of a composite microphone, filed nowhere yet.
QelMicrophone *NewKMicrophone(const QString &name, const QString &layerGuid, const QList<QelSystemObject *> &members)
{
    auto *record = new QelMicrophone(name, 0, layerGuid, 0.0f, 0.0f, 0.0f);
    record->isKMic = true;
    record->kMicMembers = members;
    return record;
}

void MarkMembers(const QList<QelSystemObject *> &members)
{
    for (QelSystemObject *member : members) {
        if (QelMicrophone *microphone = member ? member->getMicrophone() : nullptr)
            microphone->belongsToKMic = true;
    }
}

} // namespace

int QelProject::CreateK_Microphone()
{
    QList<QelSystemObject *> members;
    QelLayer *commonLayer = nullptr;
    // Every check runs before anything is marked: a refusal changes nothing.
    for (const QString &id : pickedIdList) {
        QelLayer *layer = nullptr;
        QelObject *object = layerManager ? layerManager->GetObjectWithId(id, &layer) : nullptr;
        if (!object || !layer)
            continue;
        auto *system = object->GetPrimitiveType() == QEL_SYSTEM_OBJECT ? dynamic_cast<QelSystemObject *>(object)
                                                                        : nullptr;
        if (!system || system->IsLoudspeaker())
            return 1;
        if (layer->IsLocked())
            continue;
        if (commonLayer && layer != commonLayer)
            return 38;
        commonLayer = layer;
        members.append(system);
    }
    if (members.size() < 2)
        return 59;

    MarkMembers(members);
    ++kMicrophoneCount;
    const QString name = QStringLiteral("K-Microphone ") + QString::number(kMicrophoneCount);
    QelMicrophone *record = NewKMicrophone(name, commonLayer->GetGUID(), members);
    // A record left under the name (a composite the main window never took
    // out) goes first, so that none is filed twice.
    RemoveKMicrophone(name);
    kMicrophones.insert(name, record);
    microphones.insert(name, record);
    microphoneNames.append(name);
    QelObjectPropertiesMapper::GetSharedInstance()->MicInserted(name, true, QEL_INVENTORY_TYPE_MICROPHONE);
    isModified = true;
    if (actionExecution)
        actionExecution->RecordK_MicObject(record, false);
    return 0;
}

void QelProject::CreatekMicrophoneFromProperties(const QString &name, const QString &layerGuid,
                                                 const QList<QelSystemObject *> &members)
{
    ++kMicrophoneCount;
    RemoveKMicrophone(name);
    QelMicrophone *record = NewKMicrophone(name, layerGuid, members);
    kMicrophones.insert(name, record);
    microphones.insert(name, record);
    microphoneNames.append(name);
    MarkMembers(members);
}

bool QelProject::RemoveKMicrophone(const QString &name)
{
    QelMicrophone *record = kMicrophones.take(name);
    if (!record)
        return false;
    if (microphones.value(name) == record)
        microphones.remove(name);
    microphoneNames.removeAll(name);
    delete record;
    return true;
}
