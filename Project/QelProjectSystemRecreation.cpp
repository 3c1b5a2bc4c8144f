// Re-creating loudspeaker systems and microphones from their property
// records (undo, redo and the geometry part of the project file), and the
// one registration of a system object made outside AddPrimitive.
//
// A loudspeaker system comes back with a new inventory record rebuilt from
// the copy the property record keeps: every field of the stored anchor, typed
// anchor and cabinets, so that an undo loses nothing. The scene object is
// built by the builder of its kind, exactly as an insert page builds it; the
// record's identity and layer are given to it here.
#include "Project/QelProject.h"

#include "Graphics/QelViewRequests.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelSystemMapEntries.h"
#include "Application/QelConstants.h"
#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelInventoryKinds.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelObjectProperties.h"

namespace {

// A new anchor equal to the stored one in every field, rigging results with
// their per-cabinet verdicts included (a duplicate drops those; the system
// that comes back is the one that was recorded), under the kind's text.
QelSystemLoudSpeakerAnchor *AnchorFrom(const QelSystemLoudSpeakerAnchor &stored, const QString &kindText)
{
    QelSystemLoudSpeakerAnchor *anchor = stored.GetDuplicate(stored.getName());
    anchor->setType(kindText);
    anchor->setRigData(stored.getRigData());
    return anchor;
}

// Own copies of the stored cabinets, in order. Splay texts are copied as they
// are, never read and written back, so nothing of them is lost.
QList<QelSystemLoudSpeakerElement *> CabinetsFrom(const QelSystemLoudSpeakerArray &stored)
{
    QList<QelSystemLoudSpeakerElement *> cabinets;
    for (const QelSystemLoudSpeakerElement *cabinet : stored.getLsSystemelement()) {
        if (cabinet)
            cabinets << cabinet->GetDuplicate();
    }
    return cabinets;
}

// The new inventory record of the record's kind, built from the copy it
// keeps; null when the record holds no copy of its kind (or one without its
// anchors).
QelSystemLoudSpeakerArray *InventoryRecordFrom(const QelObjectProperties &record)
{
    switch (record.speakerType) {
    case QEL_SPEAKER_FLOWN: {
        const QelFlownLoudSpeakerArray *s = record.flownArray;
        if (!s || !s->getAnchor() || !s->getFlownAnchor())
            return nullptr;
        const QelFlownLoudSpeakerAnchor *t = s->getFlownAnchor();
        return new QelFlownLoudSpeakerArray(
            AnchorFrom(*s->getAnchor(), QelConst::NAME_FLOWN_SYSTEM),
            new QelFlownLoudSpeakerAnchor(t->getIsFront(), t->getBottomBoxAngle(), t->getCurrLayerGUID()),
            CabinetsFrom(*s), s->getCountModel());
    }
    case QEL_SPEAKER_GROUND_STACKED: {
        const QelGroundLoudSpeakerArray *s = record.groundStackedArray;
        if (!s || !s->getAnchor() || !s->getGroundAnchor())
            return nullptr;
        const QelGroundLoudSpeakerAnchor *t = s->getGroundAnchor();
        return new QelGroundLoudSpeakerArray(
            AnchorFrom(*s->getAnchor(), QelConst::NAME_GROUND_STACKED_SYSTEM),
            new QelGroundLoudSpeakerAnchor(t->getIsFront(), t->getTopBoxAngle(), t->getCurrLayerGUID()),
            CabinetsFrom(*s), s->getCountModel());
    }
    case QEL_SPEAKER_POINT_SOURCE: {
        const QelPointSourceLoudSpeakerArray *s = record.pointSourceArray;
        if (!s || !s->getAnchor() || !s->getPointSourceAnchor())
            return nullptr;
        const QelPointSourceLoudSpeakerAnchor *t = s->getPointSourceAnchor();
        auto *made = new QelPointSourceLoudSpeakerArray(
            AnchorFrom(*s->getAnchor(), QelConst::NAME_POINT_SOURCE_ARRAY),
            new QelPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(), t->getCurrLayerGUID(),
                                                t->getReferenceLs()),
            CabinetsFrom(*s), s->getCountModel());
        made->getAnchor()->setSpeakerIndex(record.pointSourceSpeakerIndex);
        return made;
    }
    case QEL_SPEAKER_N_POINT_SOURCE: {
        const QelNPointSourceLoudSpeakerArray *s = record.nPointSourceArray;
        if (!s || !s->getAnchor() || !s->getNPointSourceAnchor())
            return nullptr;
        const QelNPointSourceLoudSpeakerAnchor *t = s->getNPointSourceAnchor();
        auto *made = new QelNPointSourceLoudSpeakerArray(
            AnchorFrom(*s->getAnchor(), QelConst::NAME_N_POINT_SOURCE_ARRAY),
            new QelNPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(), t->getCurrLayerGUID(),
                                                 t->getReferenceLs()),
            CabinetsFrom(*s), s->getCountModel());
        made->getAnchor()->setSpeakerIndex(record.nPointSourceSpeakerIndex);
        return made;
    }
    case QEL_SPEAKER_SINGLE:
        if (record.isKol) {
            const QelKolLoudSpeakerArray *s = record.kolArray;
            if (!s || !s->getAnchor() || !s->getKolAnchor())
                return nullptr;
            const QelKolLoudSpeakerAnchor *t = s->getKolAnchor();
            return new QelKolLoudSpeakerArray(AnchorFrom(*s->getAnchor(), QStringLiteral("KOL Loudspeaker System")),
                                              new QelKolLoudSpeakerAnchor(t->getIsInverted(), t->getCurrLayerGUID()),
                                              CabinetsFrom(*s), s->getCountModel());
        } else {
            const QelIndividualLoudSpeakerArray *s = record.individualArray;
            if (!s || !s->getAnchor() || !s->getIndividualAnchor())
                return nullptr;
            const QelIndividualLoudSpeakerAnchor *t = s->getIndividualAnchor();
            return new QelIndividualLoudSpeakerArray(
                AnchorFrom(*s->getAnchor(), QelConst::NAME_SINGLE_LOUDSPEAKER),
                new QelIndividualLoudSpeakerAnchor(t->getIsInverted(), t->getCurrLayerGUID()), CabinetsFrom(*s),
                s->getCountModel());
        }
    case QEL_SPEAKER_GRADIENT: {
        const QelGradientLoudSpeakerArray *s = record.gradientArray;
        if (!s || !s->getAnchor() || !s->getGradientAnchor())
            return nullptr;
        const QelGradientLoudSpeakerAnchor *t = s->getGradientAnchor();
        auto *made = new QelGradientLoudSpeakerArray(
            AnchorFrom(*s->getAnchor(), QelConst::NAME_GRADIENT_ARRAY),
            new QelGradientLoudSpeakerAnchor(t->getIsFront(), t->getIsNormal(), t->getCurrLayerGUID()),
            CabinetsFrom(*s), s->getCountModel());
        made->setQuantity(s->getQuantity());
        made->setRearProcessorName(s->getRearProcessorName());
        made->setRearOutputChannel(s->getRearOutputChannel());
        made->setRearIsCenterLine(s->getRearIsCenterLine());
        made->setSteered(s->getSteered());
        return made;
    }
    default:
        return nullptr;
    }
}

// One map entry as it stood before the call, so that a failed call can put
// it back: the value it held, or no entry at all.
template <typename Value>
struct SavedEntry
{
    QMap<QString, Value> *map = nullptr;
    QString key;
    bool had = false;
    Value value = nullptr;

    void Save(QMap<QString, Value> *m, const QString &k)
    {
        map = m;
        key = k;
        had = m && m->contains(k);
        value = had ? m->value(k) : nullptr;
    }
    void Restore() const
    {
        if (!map)
            return;
        if (had)
            map->insert(key, value);
        else
            map->remove(key);
    }
};

// Removes every entry of the map that holds the value.
template <typename Value>
QStringList RemoveEntriesOf(QMap<QString, Value> &map, const Value value)
{
    QStringList keys;
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == value) {
            keys << it.key();
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    return keys;
}

void RenderViews()
{
    if (QelViewRequests *canvas = QelViewRequests::Views())
        canvas->Render(false, false, false);
}

} // namespace

QelObject *QelProject::CreateSystemObjectFromProperties(const QelObjectProperties &record, bool fromFile)
{
    if (!layerManager)
        return nullptr;
    QelLayer *layer = layerManager->GetLayerWithGUID(record.layerGUID.toStdString());
    if (!layer)
        return nullptr;

    const QString name = record.objectName;
    const std::string layerName = layer->GetLayerName();
    const bool microphone = !record.isLoudspeaker;
    const auto speakerType = static_cast<QEL_SPEAKER_TYPE>(record.speakerType);
    const bool kol = speakerType == QEL_SPEAKER_SINGLE && record.isKol;

    // What this call may change in the project's registrations, as it stood
    // before: a failed call leaves all of it so.
    SavedEntry<QelObject *> savedObject;
    SavedEntry<QelMicrophone *> savedMicrophone;
    SavedEntry<QelSystemLoudSpeakerArray *> savedRecord;
    const QStringList microphoneNamesBefore = microphoneNames;
    const int microphoneCountBefore = microphoneCount;
    int *kindCounter = nullptr;
    QMap<QString, QelSystemLoudSpeakerArray *> *kindMap =
        microphone ? nullptr : SystemRecordMap(speakerType, kol, &kindCounter);
    const int kindCountBefore = kindCounter ? *kindCounter : 0;
    // A re-created object is counted by the caller, on the file road only.
    const int systemCountBefore = systemObjectCount;

    QelMicrophone *newMicrophone = nullptr;
    QelSystemLoudSpeakerArray *newRecord = nullptr;
    QelSystemObject *object = nullptr;

    auto takeBack = [&]() {
        // The object owns the records it was linked to; the others are ours.
        const bool recordOwned = object && newRecord && object->GetLsArray() == newRecord;
        const bool microphoneOwned = object && newMicrophone && object->getMicrophone() == newMicrophone;
        if (object)
            DiscardRecreatedSystemObject(object);
        if (!recordOwned)
            delete newRecord;
        if (!microphoneOwned)
            delete newMicrophone;
        savedObject.Restore();
        savedMicrophone.Restore();
        savedRecord.Restore();
        microphoneNames = microphoneNamesBefore;
        microphoneCount = microphoneCountBefore;
        if (kindCounter)
            *kindCounter = kindCountBefore;
        systemObjectCount = systemCountBefore;
        return nullptr;
    };

    try {
        const double position[3] = {record.centerPosition.x(), record.centerPosition.y(),
                                    record.centerPosition.z()};
        if (microphone) {
            savedObject.Save(&microphoneObjects, name);
            savedMicrophone.Save(&microphones, name);
            newMicrophone = new QelMicrophone(name, layer->GetLayerIndex(), record.layerGUID,
                                              record.centerPosition.x(), record.centerPosition.y(),
                                              record.centerPosition.z());
            microphones.insert(name, newMicrophone);
            microphoneNames << name;
            const double rotation[3] = {0.0, 0.0, 0.0};
            AddLoudSpeaker(position, rotation, QStringList{QelProductNames::MICROPHONE}, QList<double>{0.0},
                           layerName, false, name, false, QList<bool>{false}, 0.0, 0.0, 0.0, {}, false, 0,
                           QEL_SPEAKER_MICROPHONE, false, false, false, false);
            object = QelSystemObject::FromObject(microphoneObjects.value(name, nullptr));
            // A microphone that did not take its new record over would lose it below.
            if (!object || object->getMicrophone() != newMicrophone)
                return takeBack();
            object->SetIsGrouped(record.isGrouped);
            object->SetObjectID(record.objectGUID);
            layerManager->AddObjectToLayer(layer, object);
            microphoneObjects.remove(name);
            microphones.remove(name);
            microphoneNames.removeAll(name);
            RenderViews();
            object->SetTransform(record.transform, true);
        } else {
            const double rotation[3] = {record.rotX, record.rotY, record.rotZ};
            savedObject.Save(&loudspeakerObjects, name);
            newRecord = InventoryRecordFrom(record);
            if (newRecord && kindMap) {
                savedRecord.Save(kindMap, newRecord->getAnchor()->getName());
                kindMap->insert(newRecord->getAnchor()->getName(), newRecord);
            }
            if (newRecord) {
                const std::string &l = layerName;
                const QStringList &models = record.models;
                const QList<double> &splays = record.splayAngles;
                const QList<bool> &lines = record.elementCenterLines;
                const QList<QList<double>> &allowed = record.allowedSplayAngles;
                const int anchor = record.anchorPointIndex;
                const bool loud = record.isLoudspeaker;
                switch (speakerType) {
                case QEL_SPEAKER_FLOWN:
                    AddLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine, lines,
                                   record.cogX, record.cogY, record.cogZ, allowed, false, anchor, speakerType, false,
                                   false, false, false);
                    break;
                case QEL_SPEAKER_GROUND_STACKED:
                    AddGSLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine, lines,
                                     record.cogX, record.cogY, record.cogZ, allowed, false, false, anchor, false,
                                     false);
                    break;
                case QEL_SPEAKER_POINT_SOURCE:
                    AddPSLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine, lines,
                                     record.cogX, record.cogY, record.cogZ, allowed, record.pointSourceSpeakerIndex,
                                     false, false, anchor, false, false);
                    break;
                case QEL_SPEAKER_N_POINT_SOURCE:
                    AddNPSLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine, lines,
                                      record.cogX, record.cogY, record.cogZ, allowed,
                                      record.nPointSourceSpeakerIndex, false, false, anchor, false, false);
                    break;
                case QEL_SPEAKER_SINGLE:
                    AddLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine, lines,
                                   record.cogX, record.cogY, record.cogZ, allowed, true, anchor, QEL_SPEAKER_SINGLE,
                                   false, false, false, false);
                    break;
                case QEL_SPEAKER_GRADIENT:
                    AddGradientLoudSpeaker(position, rotation, models, splays, l, loud, name, record.isCenterLine,
                                           lines, record.cogX, record.cogY, record.cogZ, allowed, false, anchor,
                                           QEL_SPEAKER_GRADIENT, false, false, false, false);
                    break;
                default:
                    break;
                }
            }
            if (projectSettings) {
                SetCenterLineVisibility(projectSettings->centreLinesVisible);
                SetBeamLineVisibility(projectSettings->beamLinesVisible);
                SetFrontRPMarkerVisibility(projectSettings->frontRPmarkerVisible);
                SetRearRPMarkerVisibility(projectSettings->rearRPmarkerVisible);
                SetBaseRPMarkerVisibility(projectSettings->baseRPmarkerVisible);
                SetCogLineVisibility(projectSettings->cogLineVisible);
            }
            object = newRecord ? QelSystemObject::FromObject(loudspeakerObjects.value(name, nullptr)) : nullptr;
            // The builder links the object to the record filed under the
            // object's name; a record filed under another anchor name would
            // be left unowned.
            if (!object || object->GetLsArray() != newRecord)
                return takeBack();
            // Only a column array that came back asks for its processor.
            if (kol && !record.models.isEmpty() && record.kolArray && record.kolArray->getAnchor())
                QelObjectPropertiesMapper::GetSharedInstance()->InsertKOLProcessor(
                    record.models.first(), record.kolArray->getAnchor()->getName());
            object->SetObjectID(record.objectGUID);
            object->SetIsGrouped(record.isGrouped);
            layerManager->AddObjectToLayer(layer, object);
            if (projectSettings)
                object->SetRepresentation(projectSettings->objectRepresentation);
            loudspeakerObjects.remove(name);
            if (kindMap)
                kindMap->remove(name);
            RenderViews();
        }
        systemObjectCount = systemCountBefore;
        // Drawn on a visible layer, a microphone was filed and listed by the
        // inventory as its actor reached the views (the maps had let go of
        // it before): announcing it again would list it twice. A loudspeaker
        // system, and a microphone on a hidden layer, are listed here.
        const bool listedByViews = !object->IsLoudspeaker() && microphoneObjects.value(name, nullptr) == object;
        if (!fromFile && !listedByViews)
            UpdateLoudSpekaerTable(object, layer);
        return object;
    } catch (...) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Exception occured in QelProject::CreateObjectsFromProperties"));
        return takeBack();
    }
}

void QelProject::DiscardRecreatedSystemObject(QelObject *object)
{
    if (!object)
        return;
    if (auto *system = dynamic_cast<QelSystemObject *>(object)) {
        ForgetSystemMapEntriesOf(*this, system);
        if (system->IsLoudspeaker()) {
            if (QelSystemLoudSpeakerArray *record = system->GetLsArray()) {
                for (auto *map : SystemRecordMaps())
                    RemoveEntriesOf(*map, record);
            }
        } else if (QelMicrophone *record = system->getMicrophone()) {
            for (const QString &key : RemoveEntriesOf(microphones, record))
                microphoneNames.removeAll(key);
        }
    }
    QelLayer *layer = object->GetLayer();
    if (layer && layer->GetObjectWithId(object->GetObjectGUID()) == object)
        layer->RemoveObjectWithID(object->GetObjectGUID());
    delete object;
}

void QelProject::UpdateLoudSpekaerTable(QelObject *object, QelLayer *layer)
{
    if (!object)
        return;
    const bool visible = layer && layer->GetLayerVisibility();
    const QString name = object->GetName();
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    if (object->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT) {
        // A group of systems is entered and announced as what its first
        // member is.
        const QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
        const QList<QelObject *> members = group ? group->GetIndependentObjects() : QList<QelObject *>();
        const QelSystemObject *first = members.isEmpty() ? nullptr : QelSystemObject::FromObject(members.first());
        // A name already filed keeps its object, as the inventory's own
        // entry rule has it.
        if (first && !first->IsLoudspeaker()) {
            if (!microphoneObjects.contains(name))
                microphoneObjects.insert(name, object);
            hub->MicInserted(name, visible, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        } else {
            if (!loudspeakerObjects.contains(name))
                loudspeakerObjects.insert(name, object);
            hub->LSInsertedInHiddenLayer(name, QStringLiteral("Grouped Loudspeakers"), visible,
                                         QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        }
        return;
    }
    auto *system = dynamic_cast<QelSystemObject *>(object);
    if (!system || object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        return;
    if (!system->IsLoudspeaker()) {
        microphoneObjects.insert(name, system);
        if (QelMicrophone *record = system->getMicrophone()) {
            microphones.insert(record->name, record);
            if (!microphoneNames.contains(record->name))
                microphoneNames << record->name;
        }
        hub->MicInserted(name, visible, QEL_INVENTORY_TYPE_MICROPHONE);
        return;
    }
    loudspeakerObjects.insert(name, system);
    const QEL_SPEAKER_TYPE type = system->getSpeakerType();
    QMap<QString, QelSystemLoudSpeakerArray *> *map = SystemRecordMap(type, system->getIsKOL());
    QelSystemLoudSpeakerArray *record = system->GetLsArray();
    if (!map || !record || !record->getAnchor())
        return;
    map->insert(name, record);
    hub->LSInsertedInHiddenLayer(record->getAnchor()->getName(), record->getAnchor()->getType(), visible,
                                 QelInventoryKinds::OfSpeaker(type));
}
