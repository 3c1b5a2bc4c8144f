// Preparing the conversion of an inserted loudspeaker system into another
// kind: the picked system's cabinets as individual loudspeakers (world front
// points, orientations as typed rotations, names), and the check that a
// gradient array can be rebuilt as a flown one. Neither changes the scene;
// the main window acts on the lists and result codes.
#include "Project/QelProject.h"

#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayerManager.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

enum ConversionCode {
    NOTHING_PICKED = 46,
    MORE_THAN_ONE_PICKED = 47,
    NOT_A_SYSTEM = 48,
    FLOWN_CONVERTED = 49,
    SYSTEM_NOT_FOUND = 50,
    POINT_SOURCE_CONVERTED = 51,
    N_POINT_SOURCE_CONVERTED = 52,
    GROUND_STACK_CONVERTED = 53,
    GRADIENT_CONVERTED = 54,
    GRADIENT_FOUND = 55
};

// The cabinet getters of one kind of array in the world frame.
struct KindWalk
{
    void (QelSpeakerSystemMathModel::*transform)(vtkTransform *, CoordinateSystem, unsigned long) const;
    void (QelSpeakerSystemMathModel::*front)(unsigned long, double *, CoordinateSystem) const;
    int code;
    // Numbering starts at 1 even when the first element is a frame.
    bool numberFromOne;
};

bool WalkOf(QEL_SPEAKER_TYPE kind, KindWalk &walk)
{
    using M = QelSpeakerSystemMathModel;
    switch (kind) {
    case QEL_SPEAKER_FLOWN:
        walk = {&M::GetTransform, &M::GetSpeakerFOL, FLOWN_CONVERTED, false};
        return true;
    case QEL_SPEAKER_GROUND_STACKED:
        walk = {&M::GetTransformForGroundStacked, &M::GetSpeakerFOLForGroundStacked, GROUND_STACK_CONVERTED, true};
        return true;
    case QEL_SPEAKER_POINT_SOURCE:
        walk = {&M::GetTransformForPointSource, &M::GetSpeakerFOLForPointSource, POINT_SOURCE_CONVERTED, true};
        return true;
    case QEL_SPEAKER_N_POINT_SOURCE:
        walk = {&M::GetTransformForNPointSource, &M::GetSpeakerFOLForNPointSource, N_POINT_SOURCE_CONVERTED, true};
        return true;
    case QEL_SPEAKER_GRADIENT:
        walk = {&M::GetTransformForGradient, &M::GetSpeakerFOLForGradient, GRADIENT_CONVERTED, false};
        return true;
    default:
        return false;
    }
}

// What is added to every cabinet's world front point: the system's own
// reference stands for the first cabinet's front when the reference is at
// the rear (or, for a point source, between two cabinets). firstFront is the
// first cabinet's world front point.
void PositionOffset(QEL_SPEAKER_TYPE kind, const QelSystemLoudSpeakerArray *array, QelObject *object,
                    const double *firstFront, double *offset)
{
    offset[0] = offset[1] = offset[2] = 0.0;
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    const QelSystemLoudSpeakerElement *first = elements.value(0);
    const LoudSpeakerData *data =
        first ? QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(first->getModel()) : nullptr;
    if (!data)
        return;
    const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    if (kind == QEL_SPEAKER_POINT_SOURCE && anchor
        && (anchor->getAnchorPoint() == QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE
            || anchor->getAnchorPoint() == QEL_ANCHOR_MIDPOINT_REAR_REFERENCE)) {
        double origin[3];
        object->GetTransform()->GetPosition(origin);
        offset[0] = origin[0] - anchor->getX();
        offset[1] = origin[1] - anchor->getY();
        offset[2] = origin[2] - anchor->getZ();
        return;
    }
    if (TypedAnchorIsFront(kind, array))
        return;
    const double *reference = object->GetReferencePoint(false);
    double q[3] = {reference[0] + data->depth * 0.001, reference[1], reference[2]};
    if (kind == QEL_SPEAKER_GROUND_STACKED)
        q[2] += 0.5 * data->frontHeight * 0.001;
    double placed[3];
    object->GetTransform()->TransformPoint(q, placed);
    for (int k = 0; k < 3; ++k)
        offset[k] = placed[k] - firstFront[k];
}

} // namespace

int QelProject::ConvertToIndividualLS(QString &name, QList<QVector3D> &positions, QList<QString> &names,
                                      QList<QVector3D> &rotations)
{
    if (pickedIdList.isEmpty())
        return NOTHING_PICKED;
    if (pickedIdList.size() > 1)
        return MORE_THAN_ONE_PICKED;
    QelObject *object = layerManager ? layerManager->GetObjectWithId(pickedIdList.first()) : nullptr;
    if (!object)
        return SYSTEM_NOT_FOUND;
    if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        return NOT_A_SYSTEM;

    const QEL_SPEAKER_TYPE kind = object->getSpeakerType();
    KindWalk walk;
    QMap<QString, QelSystemLoudSpeakerArray *> *map = SystemRecordMap(kind, false);
    if (!WalkOf(kind, walk) || !map)
        return SYSTEM_NOT_FOUND;
    const QString objectName = object->GetName();
    // Flown systems are found by their key alone; the other kinds hand the
    // name back even when it files nothing.
    if (kind != QEL_SPEAKER_FLOWN)
        name = objectName;
    const QelSystemLoudSpeakerArray *array = map->value(objectName);
    if (!array)
        return SYSTEM_NOT_FOUND;
    name = objectName;

    const QelSpeakerSystemMathModel *model = object->GetMathModel();
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    // Gathered aside, so that the lists stay as they were should a cabinet
    // have nothing to be placed by.
    QList<QVector3D> newPositions, newRotations;
    QList<QString> newNames;
    double offset[3] = {0.0, 0.0, 0.0};
    int named = 0;
    for (int j = 0; j < elements.size(); ++j) {
        const unsigned long index = static_cast<unsigned long>(j);
        if (!model || index >= model->GetNumberOfSpeakers())
            return SYSTEM_NOT_FOUND;
        vtkNew<vtkTransform> orientation;
        orientation->Identity();
        (model->*walk.transform)(orientation.Get(), CS_WORLD, index);
        double euler[3];
        TransformToEuler(orientation.Get(), euler);
        newRotations.append(
            QVector3D(static_cast<float>(euler[0]), static_cast<float>(euler[1]), static_cast<float>(euler[2])));

        double front[3] = {0.0, 0.0, 0.0};
        (model->*walk.front)(index, front, CS_WORLD);
        if (j == 0)
            PositionOffset(kind, array, object, front, offset);
        newPositions.append(QVector3D(static_cast<float>(front[0] + offset[0]),
                                      static_cast<float>(front[1] + offset[1]),
                                      static_cast<float>(front[2] + offset[2])));

        const QelSystemLoudSpeakerElement *element = elements.at(j);
        const QelRigConstraints *constraints =
            element ? QelRigConstraintsHash::getRigConstraints(element->getModel()) : nullptr;
        if (!constraints || constraints->isGridModel()) {
            newNames.append(QString());
            continue;
        }
        const bool firstNamed = !newNames.isEmpty() && !newNames.first().isEmpty();
        const int k = walk.numberFromOne && (j == 0 || firstNamed) ? j + 1 : j;
        newNames.append(QStringLiteral("%1 - Element %2").arg(objectName).arg(k));
        ++named;
    }
    positions.append(newPositions);
    rotations.append(newRotations);
    names.append(newNames);
    singleCount += named;
    return walk.code;
}

int QelProject::ConvertGradientToFlown(QString &name)
{
    if (pickedIdList.isEmpty())
        return NOTHING_PICKED;
    if (pickedIdList.size() > 1)
        return MORE_THAN_ONE_PICKED;
    if (!layerManager)
        return NOT_A_SYSTEM;
    QelObject *object = layerManager->GetObjectWithId(pickedIdList.first());
    const auto *system = dynamic_cast<QelSystemObject *>(object);
    if (!system || object->GetPrimitiveType() != QEL_SYSTEM_OBJECT || !system->IsLoudspeaker()
        || object->getSpeakerType() != QEL_SPEAKER_GRADIENT)
        return NOT_A_SYSTEM;
    name = object->GetName();
    return gradientArrays.value(name) ? GRADIENT_FOUND : SYSTEM_NOT_FOUND;
}
