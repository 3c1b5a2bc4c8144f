// Copies of loudspeaker systems and microphones for GetObjectDuplicate. A
// loudspeaker copy gets a new inventory record of its kind (the base record's
// duplicate, moved into a typed record that names the target layer) and is
// built by the same builder an insert page uses, so that it is a system like
// any other; a microphone copy gets a new microphone record.
#include "Project/QelSystemDuplicate.h"

#include "Application/QelLogWriter.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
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
#include "Systems/QelSystemObject.h"

#include <vtkTransform.h>

#include <algorithm>

namespace {

void LogError(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

// The map, name text and counter of an inventory kind's copies; map null for
// a kind outside 1 to 6.
struct KindNaming
{
    QMap<QString, QelSystemLoudSpeakerArray *> *map = nullptr;
    QString text;
    int *counter = nullptr;
};

KindNaming NamingOf(QelProject &p, QEL_INVENTORY_TYPE kind, bool column)
{
    switch (kind) {
    case QEL_INVENTORY_TYPE_FLOWN:
        return {&p.flownArrays, QStringLiteral("Flown Loudspeaker System"), &p.flownCount};
    case QEL_INVENTORY_TYPE_SINGLE:
        if (column)
            return {&p.kolArrays, QStringLiteral("KOL Loudspeaker"), &p.kolCount};
        return {&p.singleArrays, QStringLiteral("Individual Loudspeaker"), &p.singleCount};
    case QEL_INVENTORY_TYPE_GRADIENT:
        return {&p.gradientArrays, QStringLiteral("Gradient Flown Subwoofer Array"), &p.gradientCount};
    case QEL_INVENTORY_TYPE_GROUND_STACKED:
        return {&p.groundStackedArrays, QStringLiteral("Ground Stacked Loudspeaker System"), &p.groundStackedCount};
    case QEL_INVENTORY_TYPE_POINT_SOURCE:
        return {&p.pointSourceArrays, QStringLiteral("Point Source Array System"), &p.pointSourceCount};
    case QEL_INVENTORY_TYPE_N_POINT_SOURCE:
        return {&p.nPointSourceArrays, QStringLiteral("N-Point Source Array System"), &p.nPointSourceCount};
    default:
        return {};
    }
}

// The start name of a copy: a temporary clipboard name, or the given one.
QString StartName(QelProject &p, bool useTemporaryName, const QString &own)
{
    if (!useTemporaryName)
        return own;
    return QStringLiteral("SystemObjects ") + QString::number(p.duplicateCount++);
}

// A new typed record of the kind taking over the parts of base (which then
// borrows them), with a typed anchor made from the source's and the target
// layer's identity; null when the source's typed record is not of the kind.
QelSystemLoudSpeakerArray *TypedCopy(QEL_INVENTORY_TYPE kind, bool column, QelSystemLoudSpeakerArray *typedSource,
                                     QelSystemLoudSpeakerArray &base, const QString &layerGuid)
{
    QelSystemLoudSpeakerAnchor *anchor = base.getAnchor();
    const QList<QelSystemLoudSpeakerElement *> cabinets = base.getLsSystemelement();
    const QMap<QString, int> counts = base.getCountModel();
    QelSystemLoudSpeakerArray *made = nullptr;
    switch (kind) {
    case QEL_INVENTORY_TYPE_FLOWN:
        if (auto *s = dynamic_cast<QelFlownLoudSpeakerArray *>(typedSource)) {
            if (const QelFlownLoudSpeakerAnchor *t = s->getFlownAnchor())
                made = new QelFlownLoudSpeakerArray(
                    anchor, new QelFlownLoudSpeakerAnchor(t->getIsFront(), t->getBottomBoxAngle(), layerGuid),
                    cabinets, counts);
        }
        break;
    case QEL_INVENTORY_TYPE_SINGLE:
        if (column) {
            if (auto *s = dynamic_cast<QelKolLoudSpeakerArray *>(typedSource)) {
                if (const QelKolLoudSpeakerAnchor *t = s->getKolAnchor())
                    made = new QelKolLoudSpeakerArray(anchor, new QelKolLoudSpeakerAnchor(t->getIsInverted(), layerGuid),
                                                      cabinets, counts);
            }
        } else if (auto *s = dynamic_cast<QelIndividualLoudSpeakerArray *>(typedSource)) {
            if (const QelIndividualLoudSpeakerAnchor *t = s->getIndividualAnchor())
                made = new QelIndividualLoudSpeakerArray(
                    anchor, new QelIndividualLoudSpeakerAnchor(t->getIsInverted(), layerGuid), cabinets, counts);
        }
        break;
    case QEL_INVENTORY_TYPE_GRADIENT:
        if (auto *s = dynamic_cast<QelGradientLoudSpeakerArray *>(typedSource)) {
            if (const QelGradientLoudSpeakerAnchor *t = s->getGradientAnchor()) {
                auto *g = new QelGradientLoudSpeakerArray(
                    anchor, new QelGradientLoudSpeakerAnchor(t->getIsFront(), t->getIsNormal(), layerGuid), cabinets,
                    counts);
                g->setQuantity(s->getQuantity());
                g->setRearIsCenterLine(s->getRearIsCenterLine());
                g->setRearOutputChannel(s->getRearOutputChannel());
                g->setRearProcessorName(s->getRearProcessorName());
                g->setSteered(s->getSteered());
                made = g;
            }
        }
        break;
    case QEL_INVENTORY_TYPE_GROUND_STACKED:
        if (auto *s = dynamic_cast<QelGroundLoudSpeakerArray *>(typedSource)) {
            if (const QelGroundLoudSpeakerAnchor *t = s->getGroundAnchor())
                made = new QelGroundLoudSpeakerArray(
                    anchor, new QelGroundLoudSpeakerAnchor(t->getIsFront(), t->getTopBoxAngle(), layerGuid), cabinets,
                    counts);
        }
        break;
    case QEL_INVENTORY_TYPE_POINT_SOURCE:
        if (auto *s = dynamic_cast<QelPointSourceLoudSpeakerArray *>(typedSource)) {
            if (const QelPointSourceLoudSpeakerAnchor *t = s->getPointSourceAnchor())
                made = new QelPointSourceLoudSpeakerArray(
                    anchor,
                    new QelPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(), layerGuid,
                                                        t->getReferenceLs()),
                    cabinets, counts);
        }
        break;
    case QEL_INVENTORY_TYPE_N_POINT_SOURCE:
        if (auto *s = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(typedSource)) {
            if (const QelNPointSourceLoudSpeakerAnchor *t = s->getNPointSourceAnchor())
                made = new QelNPointSourceLoudSpeakerArray(
                    anchor,
                    new QelNPointSourceLoudSpeakerAnchor(t->getIsFront(), t->getTopSplayAngle(), layerGuid,
                                                         t->getReferenceLs()),
                    cabinets, counts);
        }
        break;
    default:
        break;
    }
    if (made)
        base.setOwnsParts(false);
    return made;
}

// Where the copy's anchor goes: the source's reference point carried by its
// transform, moved to the anchor the kind refers to.
void NewAnchorPosition(QelSystemObject *source, QEL_INVENTORY_TYPE kind, bool column, bool front, int pickUp,
                       const QString &firstModel, QelSystemLoudSpeakerAnchor *anchor)
{
    const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(firstModel);
    if (!data)
        return;
    const double *r = source->GetReferencePoint(false);
    vtkTransform *t = source->GetTransform();
    if (!r || !t)
        return;
    t->Update();
    auto place = [&](double x, double y, double z) {
        double in[4] = {x, y, z, 1.0};
        double out[4];
        t->GetMatrix()->MultiplyPoint(in, out);
        anchor->setX(out[0]);
        anchor->setY(out[1]);
        anchor->setZ(out[2]);
    };
    const double depth = data->depth * 0.001;
    switch (kind) {
    case QEL_INVENTORY_TYPE_FLOWN:
    case QEL_INVENTORY_TYPE_GRADIENT:
    case QEL_INVENTORY_TYPE_GROUND_STACKED:
    case QEL_INVENTORY_TYPE_N_POINT_SOURCE:
        if (!front)
            place(r[0] + depth, r[1], r[2]);
        break;
    case QEL_INVENTORY_TYPE_SINGLE:
        if (!column && pickUp != 0) {
            double a[3] = {0.0, 0.0, 0.0};
            data->GetAnchorPoint(pickUp, a);
            place(r[0] - 0.001 * a[0], r[1] - 0.001 * a[1], r[2] - 0.001 * a[2]);
        }
        break;
    case QEL_INVENTORY_TYPE_POINT_SOURCE:
        if (front)
            break;
        if (pickUp == QEL_ANCHOR_MIDPOINT_REAR_REFERENCE)
            anchor->setX(anchor->getX() - r[0]);
        else
            place(r[0] + depth, r[1], r[2]);
        break;
    default:
        break;
    }
}

} // namespace

// A gradient copy's cabinets as the builder takes them: the base model's
// rigging frame, then the subwoofers of the source's quantity in their
// front and rear order (groups of front, rear, front for the long layouts).
void RebuildGradientLists(const QString &baseModel, bool baseFlag, bool rearFlag, int n, QStringList &models,
                          QList<double> &splays, QList<bool> &lines)
{
    models.clear();
    splays.clear();
    lines.clear();
    const bool longLayout = n == 6 || n == 9 || n == 12 || n == 15;
    const QString frame = QelProductDefinition::BuiltIn().GradientFrame(baseModel);
    int k = 0;
    for (int i = 0; i <= n; ++i) {
        if (longLayout && (i == 4 || i - k == 7 || i - k == 10 || i - k == 13)) {
            ++n;
            ++k;
            ++i;
        }
        if (i == 0) {
            models << frame;
            lines << false;
        } else {
            models << baseModel;
            lines << (i % 2 == 1 ? baseFlag : rearFlag);
        }
        splays << 0.0;
    }
}

QelObject *DuplicateLoudspeakerSystem(QelProject &p, QelSystemObject *source, QelLayer *target,
                                      bool useTemporaryName, bool toCurrentLayer)
{
    QelSystemLoudSpeakerArray *record = source->GetLsArray();
    if (!record || !record->getAnchor()) {
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": the loudspeaker system has no inventory record"));
        return nullptr;
    }
    const QEL_INVENTORY_TYPE kind = record->GetInventoryType();
    const bool column = source->getIsKOL();
    const KindNaming naming = NamingOf(p, kind, column);
    const QString sourceName = record->getAnchor()->getName();
    QelSystemLoudSpeakerArray *typedSource = naming.map ? naming.map->value(sourceName, nullptr) : nullptr;
    if (!typedSource) {
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": its record is not filed under its kind"));
        return nullptr;
    }

    const int duplicateCountBefore = p.duplicateCount;
    const int counterBefore = naming.counter ? *naming.counter : 0;
    auto takeBackNaming = [&]() {
        p.duplicateCount = duplicateCountBefore;
        if (naming.counter)
            *naming.counter = counterBefore;
    };

    // One name rule for every system and group name: the kind's text and its
    // counter until a name nobody holds.
    QString name = StartName(p, useTemporaryName, sourceName);
    while (p.IsLoudspeakerNameTaken(name)) {
        name = naming.text + QLatin1Char(' ') + QString::number(*naming.counter + 1);
        ++*naming.counter;
    }

    QelSystemLoudSpeakerArray *base = record->GetDuplicate(name);
    if (!base || !base->getAnchor()) {
        delete base;
        takeBackNaming();
        LogError(QStringLiteral("No copy of ") + source->GetName() + QStringLiteral(": its record could not be copied"));
        return nullptr;
    }
    QelSystemLoudSpeakerAnchor *anchor = base->getAnchor();
    const QList<QelSystemLoudSpeakerElement *> cabinets = base->getLsSystemelement();
    const QList<QelSystemLoudSpeakerElement *> sourceCabinets = record->getLsSystemelement();
    const QString firstModel = sourceCabinets.isEmpty() || !sourceCabinets.first() ? QString()
                                                                                    : sourceCabinets.first()->getModel();
    const int pickUp = anchor->getAnchorPoint();
    const bool front = TypedAnchorIsFront(source->getSpeakerType(), typedSource);
    NewAnchorPosition(source, kind, column, front, pickUp, firstModel, anchor);

    const double position[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    const double rotation[3] = {anchor->getRollAngle(), anchor->getTiltAngle(), anchor->getToeAngle()};
    const bool centreLine = anchor->getIsCenterLine();
    // A fan's reference cabinet: a never-set index is the first one, and the
    // copy keeps the index it was built about.
    const int reference = std::max(0, anchor->getSpeakerIndex());
    const QEL_SPEAKER_TYPE speakerType = source->getSpeakerType();
    if (speakerType == QEL_SPEAKER_POINT_SOURCE || speakerType == QEL_SPEAKER_N_POINT_SOURCE)
        anchor->setSpeakerIndex(reference);

    QStringList models;
    QList<double> splays;
    QList<bool> lines;
    for (int i = 0; i < cabinets.size(); ++i) {
        const QelSystemLoudSpeakerElement *cabinet = cabinets[i];
        models << (cabinet ? cabinet->getModel() : QString());
        const double value = cabinet ? cabinet->GetSplayAngleValue() : 0.0;
        // A point source keeps the cabinets before its reference as stored.
        splays << (speakerType == QEL_SPEAKER_POINT_SOURCE && i < reference ? value : -value);
        lines << (cabinet && cabinet->getIsCenterLine());
    }
    const QList<QList<double>> sourceAllowed = source->GetAllowedSplayLists();
    QList<QList<double>> allowed;
    for (int i = 0; i < std::min(int(cabinets.size()), int(sourceAllowed.size())); ++i)
        allowed << sourceAllowed[i];

    if (speakerType == QEL_SPEAKER_GRADIENT) {
        auto *gradientSource = dynamic_cast<QelGradientLoudSpeakerArray *>(typedSource);
        if (cabinets.size() < 2 || !cabinets[1] || !gradientSource) {
            delete base;
            takeBackNaming();
            LogError(QStringLiteral("No copy of ") + source->GetName()
                     + QStringLiteral(": a gradient array needs a subwoofer below its frame"));
            return nullptr;
        }
        RebuildGradientLists(cabinets[1]->getModel(), cabinets[1]->getIsCenterLine(),
                             gradientSource->getRearIsCenterLine(),
                             QelProject::GetSpeakerval(gradientSource->getQuantity()), models, splays, lines);
    }

    QelSystemLoudSpeakerArray *typed = TypedCopy(kind, column, typedSource, *base, target->GetGUID());
    delete base;
    if (!typed) {
        // The parts stay with the base record, which went with it.
        takeBackNaming();
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": its record is not of its kind"));
        return nullptr;
    }
    const bool hadEntry = naming.map->contains(name);
    QelSystemLoudSpeakerArray *heldBefore = naming.map->value(name, nullptr);
    naming.map->insert(name, typed);
    QelObject *const objectBefore = p.loudspeakerObjects.value(name, nullptr);
    const bool hadObject = p.loudspeakerObjects.contains(name);

    const std::string layerName = target->GetLayerName();
    const double *cog = source->GetCOGPosition();
    // The builder counts the copy as a new system; a caller that makes no
    // lasting object (the clipboard) takes that step back itself.
    const int systemCountBefore = p.systemObjectCount;
    bool built = false;
    switch (speakerType) {
    case QEL_SPEAKER_FLOWN:
        built = p.AddLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines, cog[0],
                                 0.0, cog[2], allowed, false, pickUp, QEL_SPEAKER_FLOWN, false, false, false,
                                 toCurrentLayer);
        break;
    case QEL_SPEAKER_GROUND_STACKED:
        built = p.AddGSLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines,
                                   cog[0], 0.0, cog[2], allowed, false, false, pickUp, false, toCurrentLayer);
        break;
    case QEL_SPEAKER_POINT_SOURCE:
        built = p.AddPSLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines, 0.0,
                                   0.0, 0.0, allowed, reference, false, false, pickUp, false, toCurrentLayer);
        break;
    case QEL_SPEAKER_N_POINT_SOURCE:
        built = p.AddNPSLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines, 0.0,
                                    0.0, 0.0, allowed, reference, false, false, pickUp, false, toCurrentLayer);
        break;
    case QEL_SPEAKER_SINGLE:
        built = p.AddLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines, 0.0,
                                 0.0, 0.0, allowed, true, pickUp, QEL_SPEAKER_SINGLE, false, false, false,
                                 toCurrentLayer);
        break;
    default:
        built = p.AddGradientLoudSpeaker(position, rotation, models, splays, layerName, true, name, centreLine, lines,
                                         cog[0], 0.0, cog[2], allowed, false, pickUp, QEL_SPEAKER_GRADIENT, false,
                                         false, false, toCurrentLayer);
        break;
    }
    QelSystemObject *copy = built ? QelSystemObject::FromObject(p.loudspeakerObjects.value(name, nullptr)) : nullptr;
    if (!copy || copy == objectBefore || copy->GetLsArray() != typed) {
        p.systemObjectCount = systemCountBefore;
        // Whatever the builder made is gone with its refusal; the record,
        // unless an object took it over, is still ours.
        if (copy && copy != objectBefore) {
            p.loudspeakerObjects.remove(name);
            delete copy;
        } else {
            delete typed;
        }
        if (hadObject)
            p.loudspeakerObjects.insert(name, objectBefore);
        else
            p.loudspeakerObjects.remove(name);
        if (hadEntry)
            naming.map->insert(name, heldBefore);
        else
            naming.map->remove(name);
        takeBackNaming();
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": the loudspeaker system could not be built"));
        return nullptr;
    }
    p.loudspeakerObjects.remove(name);
    return copy;
}

QelObject *DuplicateMicrophone(QelProject &p, QelSystemObject *source, QelLayer *target, bool useTemporaryName,
                               bool toCurrentLayer)
{
    const QelMicrophone *sourceRecord = p.microphones.value(source->GetName(), nullptr);
    if (!sourceRecord) {
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": the microphone has no record"));
        return nullptr;
    }
    const int duplicateCountBefore = p.duplicateCount;
    const int microphoneCountBefore = p.microphoneCount;
    QString name = StartName(p, useTemporaryName, source->GetName());
    while (p.microphones.contains(name)) {
        name = QStringLiteral("Microphone ") + QString::number(p.microphoneCount + 1);
        ++p.microphoneCount;
    }
    const QStringList namesBefore = p.microphoneNames;
    auto *record = new QelMicrophone(name, 2, target->GetGUID(), sourceRecord->x, sourceRecord->y, sourceRecord->z);
    p.microphones.insert(name, record);
    p.microphoneNames << name;

    const double position[3] = {record->x, record->y, record->z};
    const double rotation[3] = {0.0, 0.0, 0.0};
    const int systemCountBefore = p.systemObjectCount;
    const bool built = p.AddLoudSpeaker(position, rotation, QStringList{QelProductNames::MICROPHONE},
                                        QList<double>{0.0}, target->GetLayerName(), false, name, false,
                                        QList<bool>{false}, 0.0, 0.0, 0.0, {}, false, 0, QEL_SPEAKER_MICROPHONE,
                                        false, false, false, toCurrentLayer);
    QelSystemObject *copy = built ? QelSystemObject::FromObject(p.microphoneObjects.value(name, nullptr)) : nullptr;
    if (!copy || copy->getMicrophone() != record) {
        p.systemObjectCount = systemCountBefore;
        if (copy) {
            copy->ReleaseRecords();
            delete copy;
        }
        p.microphoneObjects.remove(name);
        p.microphones.remove(name);
        p.microphoneNames = namesBefore;
        delete record;
        p.duplicateCount = duplicateCountBefore;
        p.microphoneCount = microphoneCountBefore;
        LogError(QStringLiteral("No copy of ") + source->GetName()
                 + QStringLiteral(": the microphone could not be built"));
        return nullptr;
    }
    p.microphoneObjects.remove(name);
    const int at = p.microphoneNames.indexOf(name);
    if (at >= 0)
        p.microphoneNames.removeAt(at);
    return copy;
}
