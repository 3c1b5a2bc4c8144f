// The loudspeaker/microphone scene object: construction, its links to the
// inventory and microphone records, its geometry and copies, and the
// exchange between the records and the object's placement.
#include "Systems/QelSystemObject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkDataSet.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

// The record map of an inventory kind; kind 2 (single loudspeakers and
// columns) needs the column flag of the scene object found under the name.
QMap<QString, QelSystemLoudSpeakerArray *> *RecordMap(QelProject *project, QEL_INVENTORY_TYPE kind,
                                                     const QString &name)
{
    switch (kind) {
    case QEL_INVENTORY_TYPE_FLOWN: return &project->flownArrays;
    case QEL_INVENTORY_TYPE_SINGLE: {
        QelSystemObject *object = QelSystemObject::FromObject(project->loudspeakerObjects.value(name, nullptr));
        if (!object)
            return nullptr;
        return object->getIsKOL() ? &project->kolArrays : &project->singleArrays;
    }
    case QEL_INVENTORY_TYPE_GRADIENT: return &project->gradientArrays;
    case QEL_INVENTORY_TYPE_GROUND_STACKED: return &project->groundStackedArrays;
    case QEL_INVENTORY_TYPE_POINT_SOURCE: return &project->pointSourceArrays;
    case QEL_INVENTORY_TYPE_N_POINT_SOURCE: return &project->nPointSourceArrays;
    default: return nullptr;
    }
}
} // namespace

QelSystemObject::QelSystemObject()
{
    // The kind comes first: the records are made for it.
    objectType = QEL_SYSTEM_OBJECT;
    UseDefaultRecords(QEL_SYSTEM_OBJECT);
    for (QelCrossLineMarker **marker : {&folMarker, &rolMarker, &cogMarker, &baseMarker}) {
        *marker = new QelCrossLineMarker();
        (*marker)->Initialize();
    }
    isInteractive = true;
    layerCenterLineVisible = true;
    showCenterLine = false;
    showFOLMarker = false;
    showROLMarker = false;
    showBaseMarker = false;
    showCOGMarker = false;
    showCOGLine = false;
}

QelSystemObject *QelSystemObject::FromObject(QelObject *object)
{
    return object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT ? dynamic_cast<QelSystemObject *>(object)
                                                                      : nullptr;
}

QelSystemObject::~QelSystemObject()
{
    if (inputData) {
        inputData->Delete();
        inputData = nullptr;
    }
    // The main actor heads view list 1, which the base releases.
    mainActor = nullptr;
    for (auto &entry : classifiedEdges) {
        for (vtkPolyData *edges : entry.second) {
            if (edges)
                edges->Delete();
        }
        entry.second.clear();
    }
    classifiedEdges.clear();
    delete lsArray;
    lsArray = nullptr;
    delete microphone;
    microphone = nullptr;
}

// ---------------------------------------------------------------- records

QelSystemLoudSpeakerArray *QelSystemObject::GetLsArray()
{
    if (lsArray)
        return lsArray;
    if (!isLoudspeaker)
        return nullptr;
    QelProject *project = ActiveProject();
    if (!project || !project->getInventoryRecorder())
        return nullptr;
    const QString objectName = GetName();
    const QEL_INVENTORY_TYPE kind = project->getInventoryRecorder()->GetTypeOfLoudspeaker(objectName);
    QMap<QString, QelSystemLoudSpeakerArray *> *map = RecordMap(project, kind, objectName);
    if (!map)
        return nullptr;
    lsArray = map->value(objectName, nullptr);
    if (lsArray)
        lsArray->ConnectToModel(this);
    return lsArray;
}

void QelSystemObject::ConnectToLsArray(QelSystemLoudSpeakerArray *array)
{
    if (array)
        lsArray = array;
}

QelMicrophone *QelSystemObject::getMicrophone()
{
    if (microphone)
        return microphone;
    QelProject *project = ActiveProject();
    if (!project)
        return nullptr;
    microphone = project->microphones.value(GetName(), nullptr);
    if (microphone)
        microphone->systemObject = this;
    return microphone;
}

void QelSystemObject::ReleaseRecords()
{
    if (lsArray && lsArray->GetModelObject() == this)
        lsArray->DisconnectModel();
    lsArray = nullptr;
    if (microphone && microphone->systemObject == this)
        microphone->systemObject = nullptr;
    microphone = nullptr;
    mathModel = nullptr;
    faceDataList.clear();
}

namespace {
// The typed anchor of a record of any kind, told by its class.
template <typename Array, typename Anchor>
bool StoreGUID(QelSystemLoudSpeakerArray *record, Anchor *(Array::*typedAnchor)() const, const QString &guid)
{
    auto *typed = dynamic_cast<Array *>(record);
    if (!typed)
        return false;
    if (Anchor *anchor = (typed->*typedAnchor)())
        anchor->setCurrLayerGUID(guid);
    return true;
}
} // namespace

void QelSystemObject::SetRecordLayerGUID(const QString &guid)
{
    QelProject *project = ActiveProject();
    if (!project)
        return;
    const QString objectName = GetName();
    if (!isLoudspeaker || speakerType == QEL_SPEAKER_MICROPHONE) {
        if (QelMicrophone *record = project->microphones.value(objectName, nullptr))
            record->layerGuid = guid;
        return;
    }
    StoreAnchorLayerGUID(ActiveProjectSystemRecord(), guid);
}

bool QelSystemObject::StoreAnchorLayerGUID(QelSystemLoudSpeakerArray *record, const QString &guid)
{
    if (!record)
        return false;
    return StoreGUID(record, &QelFlownLoudSpeakerArray::getFlownAnchor, guid)
        || StoreGUID(record, &QelGroundLoudSpeakerArray::getGroundAnchor, guid)
        || StoreGUID(record, &QelPointSourceLoudSpeakerArray::getPointSourceAnchor, guid)
        || StoreGUID(record, &QelNPointSourceLoudSpeakerArray::getNPointSourceAnchor, guid)
        || StoreGUID(record, &QelIndividualLoudSpeakerArray::getIndividualAnchor, guid)
        || StoreGUID(record, &QelKolLoudSpeakerArray::getKolAnchor, guid)
        || StoreGUID(record, &QelGradientLoudSpeakerArray::getGradientAnchor, guid);
}

// ---------------------------------------------------------------- geometry

void QelSystemObject::SetInput(vtkDataSet *input)
{
    if (!input || inputData)
        return;
    if (vtkPolyData::SafeDownCast(input)) {
        vtkPolyData *copy = vtkPolyData::New();
        copy->DeepCopy(input);
        inputData = copy;
    } else if (vtkUnstructuredGrid::SafeDownCast(input)) {
        vtkUnstructuredGrid *copy = vtkUnstructuredGrid::New();
        copy->DeepCopy(input);
        inputData = copy;
    }
}

vtkActor *QelSystemObject::GetActor()
{
    return PrimaryIfHeading(mainActor);
}

vtkDataSet *QelSystemObject::GetData(const bool &)
{
    if (!inputData)
        return nullptr;
    QelActor *actor = QelActor::SafeDownCast(GetActor());
    return TransformedCopy(inputData, actor ? vtkTransform::SafeDownCast(actor->GetUserTransform()) : nullptr);
}

vtkDataSet *QelSystemObject::GetCloneData()
{
    if (!inputData)
        return nullptr;
    if (vtkPolyData::SafeDownCast(inputData)) {
        vtkPolyData *copy = vtkPolyData::New();
        copy->DeepCopy(inputData);
        return copy;
    }
    return TransformedCopy(inputData, nullptr);
}

QelObject *QelSystemObject::GetClone(bool keepNewIdentity)
{
    auto *clone = new QelSystemObject();
    clone->SetPrimitiveType(objectType);
    if (vtkTransform *t = GetTransform())
        clone->SetTransform(t, true);
    vtkSmartPointer<vtkDataSet> copy;
    copy.TakeReference(GetCloneData());
    clone->SetInput(copy);
    SetIsClone(true);
    if (!keepNewIdentity)
        clone->SetObjectID(GetObjectGUID());
    return clone;
}

bool QelSystemObject::Initialize()
{
    if (!inputData)
        return true;
    double b[6];
    inputData->GetBounds(b);
    const auto depth = static_cast<float>(std::fabs(b[1] - b[0]));
    const auto width = static_cast<float>(std::fabs(b[3] - b[2]));
    const auto height = static_cast<float>(std::fabs(b[5] - b[4]));
    for (QelPrimitiveProperties *record : {primitiveProperties, referenceProperties}) {
        if (!record)
            continue;
        record->setDepth(depth);
        record->setHeight(height);
        record->setWidth(width);
    }
    return true;
}

void QelSystemObject::GetScaleInTransform(vtkTransform *t)
{
    if (t)
        t->Scale(1.0, 1.0, 1.0);
}

void QelSystemObject::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[0]));
}

// ---------------------------------------------------------------- settings to model

void QelSystemObject::UpdateLSModelFromSettings()
{
    if (!isLoudspeaker)
        return;
    QelSystemLoudSpeakerArray *array = GetLsArray();
    if (!array || !array->getAnchor() || !mathModel)
        return;
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();

    const double halfDegree = 0.017453292519943295 * 0.5;
    const double r = anchor->getRollAngle() * halfDegree;
    const double t = anchor->getTiltAngle() * halfDegree;
    const double p = anchor->getToeAngle() * halfDegree;
    // Q = P * T * R (scalar part first) with R about x, T about y, P about z:
    // the fixed-axis turn Rz(toe) * Ry(tilt) * Rx(roll) without a singular case.
    const double R[4] = {std::cos(r), std::sin(r), 0.0, 0.0};
    const double T[4] = {std::cos(t), 0.0, std::sin(t), 0.0};
    const double P[4] = {std::cos(p), 0.0, 0.0, std::sin(p)};
    auto product = [](const double *a, const double *b, double *out) {
        out[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
        out[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
        out[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
        out[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
    };
    double TR[4], Q[4];
    product(T, R, TR);
    product(P, TR, Q);

    const double s = std::sqrt(Q[1] * Q[1] + Q[2] * Q[2] + Q[3] * Q[3]);
    double axis[3] = {0.0, 0.0, 0.0};
    double w = 1.0;
    if (s != 0.0) {
        for (int i = 0; i < 3; ++i)
            axis[i] = Q[i + 1] / s;
        w = Q[0];
    }
    const double angle = 2.0 * std::atan2(s, w) * 57.29577951308232;

    vtkNew<vtkTransform> placement;
    placement->Translate(anchor->getX(), anchor->getY(), anchor->getZ());
    placement->RotateWXYZ(angle, axis);
    if (QelActor *actor = QelActor::SafeDownCast(GetActor())) {
        // Pre-multiplied: the handle's pivot lands on the anchor position.
        if (QelAxesIndicator *gizmo = actor->GetAxisIndicator()) {
            placement->Translate(-(gizmo->pivot[0] - gizmo->objectCentre[0]),
                                 -(gizmo->pivot[1] - gizmo->objectCentre[1]),
                                 -(gizmo->pivot[2] - gizmo->objectCentre[2]));
            placement->Translate(-gizmo->objectCentre[0], -gizmo->objectCentre[1], -gizmo->objectCentre[2]);
        } else {
            // An actor never bound to a view has no handle: its pivot is the
            // centre of the data, as the property write-back takes it.
            double pivot[3];
            DefaultPivot(pivot);
            placement->Translate(-pivot[0], -pivot[1], -pivot[2]);
        }
    }
    SetTransform(placement, true);
    if (primitiveProperties) {
        primitiveProperties->setX(static_cast<float>(anchor->getX()));
        primitiveProperties->setY(static_cast<float>(anchor->getY()));
        primitiveProperties->setZ(static_cast<float>(anchor->getZ()));
    }
}

namespace {

// The property record keeps floats, the anchor doubles: a record value that
// is the anchor's own rounded to a float says nothing new, and writing it
// would move the anchor by the rounding (some 1e-8 m).
void SystemObjectTakeRecordValue(double (QelSystemLoudSpeakerAnchor::*get)() const,
                                 void (QelSystemLoudSpeakerAnchor::*set)(double), QelSystemLoudSpeakerAnchor *anchor,
                                 float recorded)
{
    const double kept = (anchor->*get)();
    if (static_cast<float>(kept) != recorded)
        (anchor->*set)(static_cast<double>(recorded));
}

// A placement within one float step of the anchor is the anchor itself,
// rebuilt through the transform's round-off or through the property
// record's floats (a transform made from the record), never a move: the
// record could not name a move that small.
void SystemObjectTakePlacement(double (QelSystemLoudSpeakerAnchor::*get)() const,
                               void (QelSystemLoudSpeakerAnchor::*set)(double), QelSystemLoudSpeakerAnchor *anchor,
                               double placed)
{
    const double kept = (anchor->*get)();
    const float size = static_cast<float>(std::fabs(kept));
    const double floatStep =
        std::max(static_cast<double>(std::nextafter(size, std::numeric_limits<float>::infinity()) - size), 1e-9);
    if (std::fabs(kept - placed) > floatStep)
        (anchor->*set)(placed);
}

void SystemObjectTakeRecordAngles(QelSystemLoudSpeakerAnchor *anchor, const QelPrimitiveProperties *record)
{
    using A = QelSystemLoudSpeakerAnchor;
    SystemObjectTakeRecordValue(&A::getToeAngle, &A::setToeAngle, anchor, record->getRotZ());
    SystemObjectTakeRecordValue(&A::getTiltAngle, &A::setTiltAngle, anchor, record->getRotY());
    SystemObjectTakeRecordValue(&A::getRollAngle, &A::setRollAngle, anchor, record->getRotX());
}

} // namespace

void QelSystemObject::UpdateSystemArrayWithProperties()
{
    if (!isLoudspeaker || !primitiveProperties)
        return;
    QelSystemLoudSpeakerArray *array = GetLsArray();
    if (!array || !array->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    using A = QelSystemLoudSpeakerAnchor;
    SystemObjectTakeRecordValue(&A::getX, &A::setX, anchor, primitiveProperties->getX());
    SystemObjectTakeRecordValue(&A::getY, &A::setY, anchor, primitiveProperties->getY());
    SystemObjectTakeRecordValue(&A::getZ, &A::setZ, anchor, primitiveProperties->getZ());
    SystemObjectTakeRecordAngles(anchor, primitiveProperties);
}

void QelSystemObject::UpdateSystemArrayWithPlacement(const double *world)
{
    if (!world) {
        UpdateSystemArrayWithProperties();
        return;
    }
    if (!isLoudspeaker || !primitiveProperties)
        return;
    QelSystemLoudSpeakerArray *array = GetLsArray();
    if (!array || !array->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    using A = QelSystemLoudSpeakerAnchor;
    SystemObjectTakePlacement(&A::getX, &A::setX, anchor, world[0]);
    SystemObjectTakePlacement(&A::getY, &A::setY, anchor, world[1]);
    SystemObjectTakePlacement(&A::getZ, &A::setZ, anchor, world[2]);
    SystemObjectTakeRecordAngles(anchor, primitiveProperties);
}

void QelSystemObject::UpdateLSModelSplayFromSettings()
{
    if (!isLoudspeaker)
        return;
    QelSystemLoudSpeakerArray *array = GetLsArray();
    if (!array || !mathModel)
        return;
    const QList<QelSystemLoudSpeakerElement *> cabinets = array->getLsSystemelement();
    for (int i = 0; i < cabinets.size(); ++i) {
        if (!cabinets[i])
            continue;
        // The cabinet model counts splay with the opposite sign.
        mathModel->ApplySplayAngle(static_cast<unsigned long>(i), -cabinets[i]->GetSplayAngleValue());
    }
    // The cabinets' placements now come from the cabinet model, in the world.
    setCabinetTransformsInWorld(true);
    ApplyMathModelOnRealSystem();
    UpdateCenteralLines();
}

void QelSystemObject::UpdateMicModelFromSettings()
{
    if (isLoudspeaker)
        return;
    QelMicrophone *record = getMicrophone();
    if (!record || !primitiveProperties)
        return;
    primitiveProperties->setX(record->x);
    primitiveProperties->setY(record->y);
    primitiveProperties->setZ(record->z);
    vtkNew<vtkTransform> placement;
    placement->Translate(record->x, record->y, record->z);
    SetTransform(placement, true);
}

void QelSystemObject::UpdateMicWithProperties()
{
    if (isLoudspeaker || !primitiveProperties)
        return;
    QelMicrophone *record = getMicrophone();
    if (!record)
        return;
    record->x = primitiveProperties->getX();
    record->y = primitiveProperties->getY();
    record->z = primitiveProperties->getZ();
}

void QelSystemObject::UpdateCenterLinesToggle()
{
    if (!isLoudspeaker)
        return;
    QelSystemLoudSpeakerArray *array = GetLsArray();
    if (!array)
        return;
    const QList<QelSystemLoudSpeakerElement *> cabinets = array->getLsSystemelement();
    const bool systemLine = array->getAnchor() && array->getAnchor()->getIsCenterLine();
    for (int i = 0; i < faceDataList.size() && i < cabinets.size(); ++i) {
        if (!faceDataList[i] || !cabinets[i])
            continue;
        faceDataList[i]->systemCenterLine = systemLine;
        faceDataList[i]->cabinetCenterLine = cabinets[i]->getIsCenterLine();
    }
    UpdateCenteralLines();
}

int QelSystemObject::GetSpeakerval(const QString &text)
{
    QString tail;
    for (int k = 1; k <= text.size(); ++k) {
        bool ok = false;
        text.right(k).toInt(&ok, 10);
        if (!ok)
            break;
        tail = text.right(k);
    }
    return tail.isEmpty() ? 0 : tail.toInt(nullptr, 10);
}
