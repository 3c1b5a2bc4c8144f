// Turning arrays into single loudspeakers and gradient columns into flown
// arrays. The new systems are filed and made through the project's own
// insertion gate, so a refusal there (a locked or drawing layer, the venue
// limits, a hidden layer declined, a cabinet without geometry) leaves the
// project as it was for that system: its record is taken back here, since
// nothing else would ever own it.
#include "Project/QelArrayConversion.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"

#include <QVector>

#include <vtkTransform.h>

namespace {

const char conversionRole[] = "individualConversionModel";
const char familyRole[] = "gradientToFlownFamily";

// The loudspeaker object filed under name; null when none (or not a system).
QelSystemObject *systemNamed(const QelProject &project, const QString &name)
{
    return dynamic_cast<QelSystemObject *>(project.loudspeakerObjects.value(name, nullptr));
}

void logError(const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
}

template <typename Record, typename Anchor>
bool typedLayerGuid(const QelSystemLoudSpeakerArray *record, Anchor *(Record::*typed)() const, QString &guid)
{
    const auto *own = dynamic_cast<const Record *>(record);
    if (!own)
        return false;
    const Anchor *anchor = (own->*typed)();
    guid = anchor ? anchor->getCurrLayerGUID() : QString();
    return true;
}

// The layer identity kept in the typed anchor of an array of the five
// convertible kinds; empty for any other record.
QString layerGuidOf(const QelSystemLoudSpeakerArray *record)
{
    QString guid;
    typedLayerGuid(record, &QelFlownLoudSpeakerArray::getFlownAnchor, guid)
        || typedLayerGuid(record, &QelGroundLoudSpeakerArray::getGroundAnchor, guid)
        || typedLayerGuid(record, &QelPointSourceLoudSpeakerArray::getPointSourceAnchor, guid)
        || typedLayerGuid(record, &QelNPointSourceLoudSpeakerArray::getNPointSourceAnchor, guid)
        || typedLayerGuid(record, &QelGradientLoudSpeakerArray::getGradientAnchor, guid);
    return guid;
}

bool isConvertibleKind(QEL_SPEAKER_TYPE kind)
{
    return kind == QEL_SPEAKER_FLOWN || kind == QEL_SPEAKER_GROUND_STACKED || kind == QEL_SPEAKER_POINT_SOURCE
           || kind == QEL_SPEAKER_N_POINT_SOURCE || kind == QEL_SPEAKER_GRADIENT;
}

// A new system object shows the markers the project's settings ask for.
void reapplyMarkers(QelProject &project)
{
    const QelProjectSettings *settings = project.projectSettings;
    if (!settings)
        return;
    project.SetCenterLineVisibility(settings->centreLinesVisible);
    project.SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project.SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project.SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    project.SetCogLineVisibility(settings->cogLineVisible);
}

// The converted array goes as the delete command takes a picked system: its
// registrations first, then its object (with its record) off its layer.
void deleteArray(QelProject &project, QEL_SPEAKER_TYPE kind, const QString &name, QelSystemLoudSpeakerArray *record)
{
    QelSystemObject *object = record->GetModelObject();
    if (!object)
        object = systemNamed(project, name);
    // The delete command leaves a locked layer's systems registered and in place.
    if (object && object->GetLayer() && object->GetLayer()->IsLocked())
        return;
    // As the delete command does: out of both maps, and the kind's count lowered.
    project.ClearSystemObjectData(name, kind, false);
    if (!object) {
        // Nobody else holds a record that no object shows.
        delete record;
        return;
    }
    project.setPickedIdList({object->GetObjectGUID()});
    bool predictionAffected = false;
    project.DeleteSelectedObjects(predictionAffected, false);
}

// Nothing before a conversion can be undone any more, and the design changed.
void finish(QelProject &project)
{
    if (QelActionExecution *undo = project.getActionExe())
        undo->ClearActionHistory();
    project.isModified = true;
}

// A record filed under name for a system that did not come about leaves the
// map again (unless the refusal already took it out) and is deleted.
void takeBack(QMap<QString, QelSystemLoudSpeakerArray *> *map, const QString &name,
              QelSystemLoudSpeakerArray *record, int *count)
{
    if (map && map->value(name, nullptr) == record) {
        map->remove(name);
        if (count)
            --*count;
    }
    delete record;
}

QelIndividualLoudSpeakerArray *singleRecord(const QelSystemLoudSpeakerElement &cabinet, const QString &model,
                                            const QString &splay, const QString &name, const QVector3D &position,
                                            const QString &layerGuid)
{
    // Filed unturned: the insertion writes the object's turn (the cabinet's)
    // into the record.
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Individual Loudspeaker"), position.x(),
                                                  position.y(), position.z(), 0.0, 0.0, 0.0,
                                                  cabinet.getIsCenterLine(), true, QEL_FOS_STANDARD_BGV_C1,
                                                  QEL_PICKUP_POINTS_0);
    if (const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(cabinet.getModel())) {
        anchor->setecTotal_100(rig->getPower(0));
        anchor->setEcTotal_115(rig->getPower(1));
        anchor->setEcTotal_230(rig->getPower(2));
    }
    auto *element = new QelSystemLoudSpeakerElement(model, splay, cabinet.getIsCenterLine(),
                                                    cabinet.getProcessorName(), cabinet.getOutputChannel());
    QMap<QString, int> counts;
    counts.insert(cabinet.getModel(), 1);
    return new QelIndividualLoudSpeakerArray(anchor, new QelIndividualLoudSpeakerAnchor(true, layerGuid), {element},
                                             counts);
}

QString zeroDegrees()
{
    return QStringLiteral("0") + QChar(0x00B0);
}

} // namespace

QString QelArrayConversion::IndividualModel(const QString &model)
{
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    if (!definition.HasRole(model, QLatin1String(conversionRole)))
        return model;
    return definition.RoleValue(QLatin1String(conversionRole), model, QStringLiteral("target")).toString(model);
}

bool QelArrayConversion::IsEligibleCabinet(const QelSystemLoudSpeakerElement *cabinet)
{
    const QelRigConstraints *rig = cabinet ? QelRigConstraintsHash::getRigConstraints(cabinet->getModel()) : nullptr;
    return rig && !rig->isGridModel();
}

QelArrayConversion::Result QelArrayConversion::ToIndividual(QelProject &project, QEL_SPEAKER_TYPE kind,
                                                            const QString &name, const QList<QVector3D> &positions,
                                                            const QList<QString> &names,
                                                            const QList<QVector3D> &rotations, const Steps &steps)
{
    Result result;
    QMap<QString, QelSystemLoudSpeakerArray *> *map =
        isConvertibleKind(kind) ? project.SystemRecordMap(kind, false) : nullptr;
    QelSystemLoudSpeakerArray *array = map ? map->value(name, nullptr) : nullptr;
    if (!array)
        return result;
    const QString layerGuid = layerGuidOf(array);
    QelLayer *layer =
        project.layerManager ? project.layerManager->GetLayerWithGUID(layerGuid.toStdString()) : nullptr;
    if (!layer) {
        result.status = LAYER_MISSING;
        return result;
    }
    const std::string layerName = layer->GetLayerName();
    const bool variants = kind == QEL_SPEAKER_FLOWN || kind == QEL_SPEAKER_GROUND_STACKED;
    QMap<QString, QelSystemLoudSpeakerArray *> *singles = project.SystemRecordMap(QEL_SPEAKER_SINGLE, false);
    const QList<QelSystemLoudSpeakerElement *> cabinets = array->getLsSystemelement();

    // First the records, each system's inventory row with it.
    QVector<QelSystemLoudSpeakerArray *> filed(cabinets.size(), nullptr);
    bool attempted = false;
    for (int i = 0; i < cabinets.size(); ++i) {
        const QelSystemLoudSpeakerElement *cabinet = cabinets.at(i);
        if (!IsEligibleCabinet(cabinet))
            continue;
        attempted = true;
        const QString single = names.value(i);
        if (single.isEmpty() || i >= positions.size() || i >= rotations.size()) {
            logError(QStringLiteral("Array conversion: cabinet %1 of %2 has no place or name; not converted.")
                         .arg(i)
                         .arg(name));
            continue;
        }
        // Filing under a taken name would replace another system's record.
        if (project.IsLoudspeakerNameTaken(single)) {
            logError(QStringLiteral("Array conversion: the name %1 is taken; cabinet %2 of %3 not converted.")
                         .arg(single)
                         .arg(i)
                         .arg(name));
            result.withdrawn << single;
            continue;
        }
        const QString model = variants ? IndividualModel(cabinet->getModel()) : cabinet->getModel();
        const QString splay = kind == QEL_SPEAKER_GRADIENT ? cabinet->getSplayAngle() : QString();
        QelSystemLoudSpeakerArray *record =
            singleRecord(*cabinet, model, splay, single, positions.at(i), layerGuid);
        singles->insert(single, record);
        filed[i] = record;
        if (steps.recorded)
            steps.recorded(single, layer->GetLayerVisibility());
    }

    // Then the scene objects, from the cabinet's own model.
    const QList<QList<double>> perCabinet =
        kind == QEL_SPEAKER_GRADIENT ? QList<QList<double>>{QList<double>{0.0}} : QList<QList<double>>();
    for (int i = 0; i < cabinets.size(); ++i) {
        QelSystemLoudSpeakerArray *record = filed.at(i);
        if (!record)
            continue;
        const QelSystemLoudSpeakerElement *cabinet = cabinets.at(i);
        const QString single = names.at(i);
        const QVector3D p = positions.at(i), r = rotations.at(i);
        const double position[3] = {p.x(), p.y(), p.z()};
        const double rotation[3] = {r.x(), r.y(), r.z()};
        const bool line = cabinet->getIsCenterLine();
        if (!project.AddLoudSpeaker(position, rotation, {cabinet->getModel()}, {0.0}, layerName, true, single, line,
                                    {line}, 0.0, 0.0, 0.0, perCabinet, true, 0, QEL_SPEAKER_SINGLE, false, true,
                                    false, false)) {
            // No system may be left without its scene object.
            takeBack(singles, single, record, nullptr);
            logError(QStringLiteral("Array conversion: no scene object for %1; its record and inventory row are "
                                    "removed again.")
                         .arg(single));
            result.withdrawn << single;
            if (steps.withdrawn)
                steps.withdrawn(single);
            continue;
        }
        reapplyMarkers(project);
        QelSystemObject *object = systemNamed(project, single);
        if (steps.created)
            steps.created(object);
        if (object)
            object->UpdateLSModelFromSettings();
        result.made << single;
    }

    // An array none of whose cabinets could be made stays, rather than vanish.
    if (attempted && result.made.isEmpty()) {
        result.status = REFUSED;
        return result;
    }
    deleteArray(project, kind, name, array);
    if (steps.arrayDeleted)
        steps.arrayDeleted();
    finish(project);
    result.status = CONVERTED;
    return result;
}

void QelArrayConversion::GetSystemElementsForFlown(QList<QelSystemLoudSpeakerElement *> &elements,
                                                   const QList<QelSystemLoudSpeakerElement *> &gradient,
                                                   QMap<QString, int> &counts)
{
    const QelSystemLoudSpeakerElement *frame = gradient.value(0);
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    const QelProductRoleRow *family = frame ? definition.RoleRow(QLatin1String(familyRole), frame->getModel()) : nullptr;
    if (!family)
        return;
    const int order = family->values.value(QStringLiteral("order")).toInt();
    const QString front = family->values.value(QStringLiteral("front")).toString();
    const QString rear = family->values.value(QStringLiteral("rear")).toString();
    const QString frontMiddle = family->values.value(QStringLiteral("frontMiddle")).toString(front);

    elements << frame->GetDuplicate();
    ++counts[frame->getModel()];
    // Columns of groups of three leave a place out before each group after
    // the first, so that every group reads front, rear, front.
    const int n = gradient.size();
    const bool grouped = n == 7 || n == 10 || n == 13 || n == 16;
    int position = 0;
    for (int k = 1; k < n; ++k) {
        ++position;
        if (grouped && k >= 4 && (k - 4) % 3 == 0)
            ++position;
        const QelSystemLoudSpeakerElement *cabinet = gradient.at(k);
        const QString model = order == 4 && position == 1 ? frontMiddle : position % 2 == 1 ? front : rear;
        const QString splay = order == 1 && cabinet ? cabinet->getSplayAngle() : zeroDegrees();
        elements << new QelSystemLoudSpeakerElement(model, splay, cabinet && cabinet->getIsCenterLine(),
                                                    cabinet ? cabinet->getProcessorName() : QString(),
                                                    cabinet ? cabinet->getOutputChannel() : QString());
        ++counts[model];
    }
}

QString QelArrayConversion::FlownName(const QString &gradientName)
{
    return gradientName + QStringLiteral("_Converted");
}

QelArrayConversion::Result QelArrayConversion::GradientToFlown(QelProject &project, const QString &name,
                                                               const Steps &steps)
{
    Result result;
    auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(project.gradientArrays.value(name, nullptr));
    QelSystemLoudSpeakerAnchor *source = gradient ? gradient->getAnchor() : nullptr;
    if (!source)
        return result;
    const QList<QelSystemLoudSpeakerElement *> cabinets = gradient->getLsSystemelement();
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    GetSystemElementsForFlown(elements, cabinets, counts);
    const QString flownName = FlownName(name);

    // A gradient facing backwards hangs its flown array from the rear
    // reference: the gradient's reference point moved by the frame's depth
    // along the gradient's own x axis.
    const QelGradientLoudSpeakerAnchor *typed = gradient->getGradientAnchor();
    const bool front = !typed || typed->getIsFront();
    double offset[3] = {0.0, 0.0, 0.0};
    QelAnchorPoints anchorPoint = QEL_ANCHOR_FRONT_OF_LOUDSPEAKER;
    if (!front) {
        anchorPoint = QEL_ANCHOR_REAR_REFERENCE;
        const LoudSpeakerData *frame =
            cabinets.isEmpty() || !cabinets.first()
                ? nullptr
                : QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(cabinets.first()->getModel());
        QelObject *picked = project.GetSelectedObjects().value(0);
        if (frame && picked) {
            const double *reference = picked->GetReferencePoint(false);
            const double q[3] = {reference[0] + frame->depth * 0.001, reference[1], reference[2]};
            double placed[3];
            picked->GetTransform()->TransformPoint(q, placed);
            offset[0] = placed[0] - source->getX();
            offset[1] = placed[1] - source->getY();
            offset[2] = placed[2] - source->getZ();
        }
    }
    const double position[3] = {source->getX() + offset[0], source->getY() + offset[1], source->getZ() + offset[2]};
    auto *anchor = new QelSystemLoudSpeakerAnchor(flownName, QStringLiteral("Flown Loudspeaker System"), position[0],
                                                  position[1], position[2], source->getTiltAngle(),
                                                  source->getToeAngle(), source->getRollAngle(),
                                                  source->getIsCenterLine(), source->getIsSoloed(),
                                                  QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0);
    anchor->setecTotal_100(source->getecTotal_100());
    anchor->setEcTotal_115(source->getEcTotal_115());
    anchor->setEcTotal_230(source->getEcTotal_230());
    anchor->setAnchorPoint(anchorPoint);
    const QString layerGuid = typed ? typed->getCurrLayerGUID() : QString();
    auto *flown = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(front, 0.0, layerGuid), elements,
                                               counts);

    double cog[3] = {0.0, 0.0, 0.0};
    project.CalculateCOG(cog[0], cog[1], cog[2], cabinets, source);
    const double millimetres = QelUnitManager::GetUnitFactor(2, 0, QEL_UNIT_DISTANCE);
    for (double &c : cog)
        c *= millimetres;

    QelLayer *layer = nullptr;
    if (project.layerManager) {
        const QString layerName = project.layerManager->GetLayerNameWithGUID(layerGuid.toStdString());
        layer = project.layerManager->GetLayerWithName(layerName.toStdString());
    }
    if (!layer) {
        delete flown;
        result.status = LAYER_MISSING;
        return result;
    }
    int *flownCount = nullptr;
    QMap<QString, QelSystemLoudSpeakerArray *> *flownMap = project.SystemRecordMap(QEL_SPEAKER_FLOWN, false, &flownCount);
    // Filing under a taken name would replace another system's record.
    if (project.IsLoudspeakerNameTaken(flownName)) {
        logError(QStringLiteral("Gradient conversion: the name %1 is taken.").arg(flownName));
        delete flown;
        result.status = REFUSED;
        return result;
    }
    flownMap->insert(flownName, flown);
    ++*flownCount;

    QStringList models;
    QList<double> splays;
    QList<bool> lines;
    QList<QList<double>> perCabinet;
    for (int k = 0; k < elements.size(); ++k) {
        models << elements.at(k)->getModel();
        splays << 0.0;
        lines << (k > 0 && elements.at(k)->getIsCenterLine());
        perCabinet << QList<double>{0.0};
    }
    const double rotation[3] = {source->getRollAngle(), source->getTiltAngle(), source->getToeAngle()};
    if (!project.AddLoudSpeaker(position, rotation, models, splays, layer->GetLayerName(), true, flownName,
                                source->getIsCenterLine(), lines, cog[0], cog[1], cog[2], perCabinet, false,
                                anchorPoint, QEL_SPEAKER_FLOWN, false, true, false, false)) {
        takeBack(flownMap, flownName, flown, flownCount);
        result.status = REFUSED;
        return result;
    }
    if (steps.recorded)
        steps.recorded(flownName, layer->GetLayerVisibility());
    reapplyMarkers(project);
    deleteArray(project, QEL_SPEAKER_GRADIENT, name, gradient);
    if (steps.arrayDeleted)
        steps.arrayDeleted();
    QelSystemObject *object = systemNamed(project, flownName);
    if (steps.created)
        steps.created(object);
    if (object) {
        object->UpdateLSModelFromSettings();
        project.AddToPickedList(object->GetObjectGUID(), true);
        project.HighLightActors(true);
    }
    finish(project);
    result.made << flownName;
    result.status = CONVERTED;
    return result;
}
