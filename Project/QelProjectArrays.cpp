// Placement tools acting on the selection: alignment to a reference object
// along one axis (one undoable transform), rectangular and polar arrays of
// copies of one object (one undoable paste each) and the centre of the
// selection.
#include "Project/QelProject.h"

#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelAlignObjects.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelObjectProperties.h"

#include <QMatrix4x4>

#include <TopoDS_Shape.hxx>
#include <vtkActor.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMetresProjectArrays = 2;

QelViewRequests *CanvasProjectArrays()
{
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

void RenderViewsProjectArrays()
{
    if (QelViewRequests *canvas = CanvasProjectArrays())
        canvas->Render(false, false, false);
}

bool HasShapeProjectArrays(const QelObject *object)
{
    return object->GetShape() && !object->GetShape()->IsNull();
}

bool IsLoudspeakerSystem(const QelObject *object)
{
    return object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeakerObject();
}

bool HoldsSystemObject(QelObject *object)
{
    if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
        return true;
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
        for (QelObject *member : group->GetIndependentObjects())
            if (member && HoldsSystemObject(member))
                return true;
    }
    return false;
}

// The first layer, in layer order, that holds the id.
QelObject *FindInLayerOrder(QelLayerManager *manager, const QString &id, QelLayer **holder)
{
    for (QelLayer *layer : manager->GetLayerList()) {
        if (!layer)
            continue;
        if (QelObject *object = layer->GetObjectWithId(id)) {
            *holder = layer;
            return object;
        }
    }
    return nullptr;
}

void SetPosition(QelPrimitiveProperties *p, const float *at)
{
    p->setX(at[0]);
    p->setY(at[1]);
    p->setZ(at[2]);
}

// A modified-object copy rebuilds its mappers and shape before it is placed;
// a modified object or a drawing is drawn once.
void RebuildDrawnCopy(QelObject *copy)
{
    const QEL_OBJECT_TYPE kind = copy->GetPrimitiveType();
    if (kind == QEL_MODIFIED_OBJECT) {
        copy->UpdateMappers();
        copy->UpdateOCCShape();
    }
    if (kind == QEL_MODIFIED_OBJECT || kind == QEL_FREE_DRAW)
        RenderViewsProjectArrays();
}

// The end of both arrays: done, the hidden-layer question asked again, the
// centre lines redrawn for copies with through surfaces and one paste to undo.
void FinishArray(QelProject &project, QelObjectOperands &operands, bool throughSurface, bool &isDone)
{
    isDone = true;
    project.suppressHiddenLayerQuestion = false;
    if (throughSurface)
        project.UpdateCenterLinesOnPrimitiveThroughChanges();
    if (!operands.isEmpty())
        project.getActionExe()->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE, operands);
}

} // namespace

// ---------------------------------------------------------------- alignment

void QelProject::AlignSelectedObjects(QelObject *reference, const QEL_Align_Axis &axis)
{
    if (!layerManager || !reference || pickedIdList.size() < 2)
        return;
    const QString referenceId = reference->GetObjectGUID();
    QList<QelObject *> moving;
    QList<QString> movingIds;
    bool throughSurface = false;
    QelObjectOperands operands;
    for (const QString &id : pickedIdList) {
        QelLayer *layer = nullptr;
        QelObject *object = FindInLayerOrder(layerManager, id, &layer);
        if (!object || layer->IsLocked())
            continue;
        if (id != referenceId) {
            moving << object;
            movingIds << id;
            throughSurface = throughSurface || object->ContainsThroughSurface();
        }
        actionExecution->UpdateInHistory(object, operands, false);
    }
    if (moving.isEmpty()) {
        // Nothing moves: nothing to undo either.
        qDeleteAll(operands);
        return;
    }
    const double direction[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    const int a = axis == QEL_ALIGN_Y ? 1 : axis == QEL_ALIGN_Z ? 2 : 0;
    QelAlignObjects aligner;
    aligner.SetRefObject(reference);
    aligner.SetRefAlignAxis(direction[a]);
    aligner.SetObjectsToAlign(moving);
    aligner.AlignObjects();

    if (QelViewRequests *canvas = CanvasProjectArrays()) {
        canvas->Render(false, false, false);
        canvas->ClearPressureMapForObject(movingIds);
    }
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    for (QelObject *object : moving)
        if (object->ContainsPrediction())
            hub->AddObjectToMeshList(object);
    if (throughSurface)
        UpdateCenterLinesOnPrimitiveThroughChanges();
    actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, operands);
}

// ---------------------------------------------------------------- shared steps of the arrays

bool QelProject::ArrayLimitRefuses(QelObject *source, long long items, bool polar) const
{
    QString message;
    if (IsLoudspeakerSystem(source) && items > 50)
        message = QStringLiteral("Maximum of 50 Loudspeakers allowed in Array operation");
    else if (items > 100)
        message = polar ? QStringLiteral("Maximum of 100 Geometries allowed in Array operation")
                        : QStringLiteral("Maximum of 100 Geometries can be created\n in an Array operation");
    if (message.isEmpty())
        return false;
    QelNotice::Show(QEL_MESSAGE_WARNING, message, QString());
    return true;
}

QelObject *QelProject::MakeArrayCopy(QelObject *source)
{
    QelObject *copy = GetObjectDuplicate(source, true, false, false);
    if (!copy)
        return nullptr;
    if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        copy->SetName(GetNameForObjectType(copy->GetPrimitiveType()));
    if (projectSettings)
        copy->SetRepresentation(HoldsSystemObject(source) ? projectSettings->objectRepresentation
                                                          : projectSettings->geometryRepresentation);
    copy->SetIsHidden(true);
    EnterCopyInTables(copy);
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(copy)) {
        RenderViewsProjectArrays();
        const QString id = copy->GetObjectGUID();
        TempUngroupObject(group);
        GroupTempUngroupedObj(false);
        // Closing the group again deletes a group left with fewer than two
        // drawn members.
        if (!layerManager->GetObjectWithId(id))
            return nullptr;
    }
    return copy;
}

void QelProject::EnterCopyInTables(QelObject *copy)
{
    QelLayer *layer = copy->GetLayer();
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(copy)) {
        for (QelObject *member : group->GetIndependentObjects())
            if (member && member->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                UpdateLoudSpekaerTable(member, member->GetLayer() ? member->GetLayer() : layer);
        if (copy->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT)
            UpdateLoudSpekaerTable(copy, layer);
    } else if (copy->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
        UpdateLoudSpekaerTable(copy, layer);
    }
}

void QelProject::DiscardRefusedArrayCopy(QelObject *copy, bool &told)
{
    if (!told) {
        QelNotice::Show(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Objects outside of the Model View Axis Limits will not be created"),
                                   QStringLiteral("Object out of bounds"));
        told = true;
    }
    // Off its layer, its system registrations cleared, destroyed.
    DiscardDuplicate(copy);
}

void QelProject::RefreshSystemArrayCopy(QelObject *copy)
{
    auto *system = dynamic_cast<QelSystemObject *>(copy);
    if (!system)
        return;
    if (system->IsLoudspeaker()) {
        system->UpdateSystemArrayWithProperties();
        system->UpdateLSModelFromSettings();
        const QEL_SPEAKER_TYPE type = system->getSpeakerType();
        if (type == QEL_SPEAKER_FLOWN || type == QEL_SPEAKER_GRADIENT || type == QEL_SPEAKER_GROUND_STACKED)
            StoreSystemCog(system);
    } else if (const QelPrimitiveProperties *p = system->GetPrimitiveProperties()) {
        system->SetCenterPosition(QVector3D(p->getX(), p->getY(), p->getZ()));
        system->UpdateMicWithProperties();
        system->UpdateMicModelFromSettings();
    }
}

void QelProject::ShowPlacedArrayCopy(QelObject *copy, QelObject *source, bool &throughSurface)
{
    if (auto *system = dynamic_cast<QelSystemObject *>(copy); system && system->getSpeakerType() == QEL_SPEAKER_SINGLE && system->getIsKOL()) {
        QelSystemLoudSpeakerArray *array = system->GetLsArray();
        if (array && array->getAnchor() && !array->getLsSystemelement().isEmpty())
            QelObjectPropertiesMapper::GetSharedInstance()->InsertKOLProcessor(
                array->getLsSystemelement().first()->getModel(), array->getAnchor()->getName());
    }
    copy->SetIsHidden(false);
    const bool rebuilt = copy->GetPrimitiveType() != QEL_MODIFIED_OBJECT;
    const bool undrawn = !copy->GetActor();
    if (rebuilt) {
        copy->UpdateOCCShape();
        copy->UpdateMappers();
    }
    RenderViewsProjectArrays();
    // A copy no view had drawn had no placement of its own yet: its shape
    // was built where the source stands. Built again where the views now
    // show it, its listening surfaces follow it there (and are judged there).
    if (rebuilt && undrawn && copy->GetActor())
        copy->UpdateOCCShape();
    if (HasShapeProjectArrays(copy))
        copy->UpdateLSTransform(nullptr);
    if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT) {
        QelActor *actor = QelActor::SafeDownCast(copy->GetActor());
        QelActor *original = QelActor::SafeDownCast(source->GetActor());
        if (actor) {
            const long long id = original ? original->GetRefPointId() : -1;
            if (id >= 0)
                actor->SetRefPointId(id);
            else
                actor->ResetRefPointId();
        }
    }
    if (copy->ContainsPrediction())
        QelObjectPropertiesMapper::GetSharedInstance()->AddObjectToMeshList(copy);
    throughSurface = throughSurface || copy->ContainsThroughSurface();
}

double QelProject::PolarArrayStep(int count, double angle)
{
    if (count < 2)
        return 0.0;
    // A full turn ends where it began: the last copy would sit on the source.
    if (std::abs(angle) >= 360.0)
        return angle / count;
    return angle / (count - 1);
}

// ---------------------------------------------------------------- rectangular array

void QelProject::PerformRectangularArrayOnSelectedObjects(int countX, int countY, int countZ, float spacingX,
                                                          float spacingY, float spacingZ, bool &isDone,
                                                          bool isUncoupledArray)
{
    if (pickedIdList.size() != 1 || !layerManager)
        return;
    QelObject *source = layerManager->GetObjectWithId(pickedIdList.first());
    if (!source)
        return;
    const long long nx = std::abs(countX), ny = std::abs(countY), nz = std::abs(countZ);
    if (ArrayLimitRefuses(source, nx * ny * nz, false)) {
        isDone = false;
        return;
    }
    const float step[3] = {countX < 0 ? -spacingX : spacingX, countY < 0 ? -spacingY : spacingY,
                           countZ < 0 ? -spacingZ : spacingZ};
    QelLayer *sourceLayer = source->GetLayer();
    const bool hiddenLayer = sourceLayer && !sourceLayer->GetLayerVisibility();
    const double toCurrentUnit = QelUnitManager::GetUnitFactor(
        kMetresProjectArrays, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);

    QelObjectOperands operands;
    bool toldOutside = false, offsetReset = false, throughSurface = false;
    for (long long k = 0; k < nz; ++k) {
        for (long long j = 0; j < ny; ++j) {
            for (long long i = 0; i < nx; ++i) {
                if (i == 0 && j == 0 && k == 0) {
                    if (isUncoupledArray)
                        actionExecution->UpdateInHistory(source, operands, false);
                    continue;
                }
                double base[3] = {0.0, 0.0, 0.0};
                if (IsLoudspeakerSystem(source)) {
                    source->GetSpeakerSystemGridOrigin(base, true);
                } else if (vtkActor *actor = source->GetActor()) {
                    const double *c = actor->GetCenter();
                    for (int d = 0; d < 3; ++d)
                        base[d] = c[d] * toCurrentUnit;
                }
                const float cell[3] = {float(base[0] + i * step[0]), float(base[1] + j * step[1]),
                                       float(base[2] + k * step[2])};
                if (isUncoupledArray && hiddenLayer)
                    suppressHiddenLayerQuestion = true;
                QelObject *copy = MakeArrayCopy(source);
                if (!copy)
                    continue;
                if (QelPrimitiveProperties *p = copy->GetPrimitiveProperties())
                    SetPosition(p, cell);
                const QEL_OBJECT_TYPE kind = copy->GetPrimitiveType();
                if (kind == QEL_SYSTEM_OBJECT)
                    RefreshSystemArrayCopy(copy);
                else
                    RebuildDrawnCopy(copy);
                if (!copy->ApplyPrimitiveProperties(false, false)) {
                    DiscardRefusedArrayCopy(copy, toldOutside);
                    continue;
                }
                ShowPlacedArrayCopy(copy, source, throughSurface);
                if (kind != QEL_SYSTEM_OBJECT && copy->ContainsPrediction()) {
                    for (int face = 0; face < copy->GetNumberOfFaces(); ++face) {
                        if (!copy->isOffsetWithinBounds(face)) {
                            copy->SetOffsetForListeningSurface(face, 0.0);
                            offsetReset = true;
                        }
                    }
                }
                actionExecution->UpdateInHistory(copy, operands, false);
            }
        }
    }
    if (offsetReset)
        QelNotice::Show(
            QEL_MESSAGE_WARNING,
            QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. Reseting listening surface"),
            QString());
    FinishArray(*this, operands, throughSurface, isDone);
}

// ---------------------------------------------------------------- polar array

void QelProject::PerformPolarArrayOnSelectedObjects(int count, float angle, float centerX, float centerY,
                                                    float centerZ, bool rotateObjects, bool &isDone,
                                                    bool isUncoupledArray)
{
    Q_UNUSED(centerZ)
    if (pickedIdList.size() != 1 || !layerManager)
        return;
    QelObject *source = layerManager->GetObjectWithId(pickedIdList.first());
    if (!source)
        return;
    if (ArrayLimitRefuses(source, count, true)) {
        isDone = false;
        return;
    }
    const QelPrimitiveProperties *original = source->GetPrimitiveProperties();
    QVector3D previous = original ? QVector3D(original->getX(), original->getY(), original->getZ()) : QVector3D();
    double previousRotation = original && rotateObjects ? original->getRotZ() : 0.0;
    QelLayer *sourceLayer = source->GetLayer();
    const bool hiddenLayer = sourceLayer && !sourceLayer->GetLayerVisibility();

    QelObjectOperands operands;
    if (isUncoupledArray)
        actionExecution->UpdateInHistory(source, operands, false);
    bool toldOutside = false, throughSurface = false;
    const double step = PolarArrayStep(count, angle);
    const QVector3D centre(centerX, centerY, 0.0f);
    const QString sourceId = source->GetObjectGUID();
    for (int item = 1; item < count; ++item) {
        if (QelObjectAssembly *group = QelObjectAssembly::FromObject(source)) {
            TempUngroupObject(group);
            GroupTempUngroupedObj(false);
            // A group left with fewer than two drawn members is gone now.
            if (!(source = layerManager->GetObjectWithId(sourceId)))
                break;
        }
        if (isUncoupledArray && hiddenLayer)
            suppressHiddenLayerQuestion = true;
        QelObject *copy = MakeArrayCopy(source);
        // A copy that cannot be made takes no place: the next one comes here.
        if (!copy)
            continue;
        QMatrix4x4 turn;
        turn.rotate(float(step), 0.0f, 0.0f, 1.0f);
        QVector3D at = turn.map(previous - centre) + centre;
        at.setZ(previous.z());
        const double rotation = previousRotation + step;
        // A copy refused below still counts as the previous one.
        previous = at;
        previousRotation = rotation;
        if (QelPrimitiveProperties *p = copy->GetPrimitiveProperties()) {
            if (original) {
                p->SetType(original->GetType());
                p->DeepCopy(const_cast<QelPrimitiveProperties *>(original));
            }
            p->setX(at.x());
            p->setY(at.y());
            p->setZ(at.z());
            if (rotateObjects)
                p->setRotZ(float(rotation));
        }
        const QEL_OBJECT_TYPE kind = copy->GetPrimitiveType();
        RebuildDrawnCopy(copy);
        if (!copy->ApplyPrimitiveProperties(true, false)) {
            DiscardRefusedArrayCopy(copy, toldOutside);
            continue;
        }
        if (kind == QEL_SYSTEM_OBJECT && !copy->IsLoudspeakerObject())
            RenderViewsProjectArrays();
        if (kind == QEL_SYSTEM_OBJECT)
            RefreshSystemArrayCopy(copy);
        copy->ApplyPrimitiveProperties(false, false);
        ShowPlacedArrayCopy(copy, source, throughSurface);
        actionExecution->UpdateInHistory(copy, operands, false);
    }

    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    if (!source) {
        // Nothing of the source is left to show.
    } else if (source->GetPrimitiveType() == QEL_FREE_DRAW) {
        if (auto *drawing = dynamic_cast<QelFreeDraw *>(source); drawing && drawing->GetVTKPoints())
            hub->UpdateFreeDrawPointsInUI(drawing->GetVTKPoints(), false);
    } else if (source->GetPrimitiveType() != QEL_SYSTEM_OBJECT && source->GetPrimitiveProperties()) {
        hub->UpdatePropertiesOnUI(source->GetPrimitiveProperties(), false);
    }
    FinishArray(*this, operands, throughSurface, isDone);
}

// ---------------------------------------------------------------- centre of the selection

void QelProject::CalculateCenterOfSelectedObjects(double *center) const
{
    center[0] = center[1] = center[2] = 0.0;
    int counted = 0;
    for (QelObject *object : GetSelectedObjects()) {
        vtkActor *actor = object ? object->GetActor() : nullptr;
        // An object without an actor has no centre to offer: it does not
        // pull the mean towards the origin.
        if (!actor)
            continue;
        const double *c = actor->GetCenter();
        for (int i = 0; i < 3; ++i)
            center[i] += c[i];
        ++counted;
    }
    if (counted > 0)
        for (int i = 0; i < 3; ++i)
            center[i] /= counted;
}
