// The drawn loudspeaker system following its cabinet model: the combined mesh,
// the per-cabinet world placements of the face-data records and the handle's
// placement are rebuilt from QelSpeakerSystemMathModel; the anchor point and
// the rear offset of a system referenced at the back of its first cabinet.

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkAppendPolyData.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>
#include <limits>

QelSystemLoudSpeakerArray *QelObject::ActiveProjectSystemRecord() const
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return nullptr;
    const QMap<QString, QelSystemLoudSpeakerArray *> *map = project->SystemRecordMap(speakerType, isKOL);
    return map ? map->value(GetName(), nullptr) : nullptr;
}

bool QelObject::IsLSRearReferenced() const
{
    const QelSystemLoudSpeakerArray *record = ActiveProjectSystemRecord();
    const QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    return anchor && anchor->getAnchorPoint() == QEL_ANCHOR_REAR_REFERENCE;
}

std::array<double, 3> QelObject::GetRearPosition(double &depthOffset)
{
    std::array<double, 3> offset = {0.0, 0.0, 0.0};
    depthOffset = 0.0;
    const QelSystemLoudSpeakerArray *record = ActiveProjectSystemRecord();
    const QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor || anchor->getAnchorPoint() != QEL_ANCHOR_REAR_REFERENCE)
        return offset;
    const LoudSpeakerData *data = ElementData(mathModel, 0);
    if (!data)
        return offset;
    depthOffset = -data->depth * 0.001;
    // A copy: the stored reference point stays the front one.
    double rear[3] = {referencePoint[0] + depthOffset, referencePoint[1], referencePoint[2]};
    if (transform)
        transform->TransformPoint(rear, rear);
    offset[0] = rear[0] - anchor->getX();
    offset[1] = rear[1] - anchor->getY();
    offset[2] = rear[2] - anchor->getZ();
    return offset;
}

void QelObject::ApplyMathModelOnRealSystem()
{
    if (!mathModel)
        return;
    QelSystemObjectManager *speakers = QelSystemObjectManager::GetCurrentInstance();
    const QelProductDefinition &products = QelProductDefinition::BuiltIn();
    vtkNew<vtkAppendPolyData> append;
    vtkNew<vtkTransform> inSystem;
    vtkNew<vtkTransform> inWorld;
    const unsigned long count = mathModel->GetNumberOfSpeakers();
    for (unsigned long i = 0; i < count; ++i) {
        const QelSpeakerMathModel *element = mathModel->GetSpeakerMathModel(i);
        const systemObject *geometry = speakers->Getval(element->modelName);
        // The model's mesh is only read: each step below makes a new copy.
        vtkSmartPointer<vtkPolyData> mesh = geometry ? geometry->polyData : nullptr;
        if (i == 0 && mesh) {
            const LoudSpeakerData *data = ElementData(mathModel, 0);
            // A frame hung facing backwards is drawn turned about its vertical
            // axis and moved back by its depth, so it covers the same space.
            if (data && products.HasRole(data->name, QStringLiteral("rearwardHeadFrame"))) {
                double origin[3];
                data->GetAnchorPoint(0, origin);
                vtkNew<vtkTransform> turn;
                turn->Translate(origin[0] - data->depth, origin[1], origin[2]);
                turn->RotateZ(180.0);
                mesh = vtkSmartPointer<vtkPolyData>::Take(TransformedCopy(mesh, turn));
            }
        }
        mathModel->GetTransform(inSystem, CS_SYSTEM, i);
        mathModel->GetTransform(inWorld, CS_WORLD, i);
        if (static_cast<int>(i) < faceDataList.size())
            faceDataList.at(static_cast<int>(i))->transform->DeepCopy(inWorld);
        if (mesh)
            append->AddInputData(vtkSmartPointer<vtkPolyData>::Take(TransformedCopy(mesh, inSystem)));
    }
    if (append->GetNumberOfInputConnections(0) > 0)
        append->Update();

    vtkActor *actor = GetActor();
    if (!actor)
        return;
    if (vtkMapper *mapper = actor->GetMapper()) {
        vtkPolyData *drawn = vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0));
        vtkPolyData *result = append->GetNumberOfInputConnections(0) > 0 ? append->GetOutput() : nullptr;
        if (drawn) {
            if (result)
                drawn->DeepCopy(result);
            else
                drawn->Initialize();
            drawn->Modified();
        }
        mapper->Modified();
    }
    actor->Modified();

    QelActor *main = QelActor::SafeDownCast(actor);
    if (!main)
        return;
    vtkTransform *system = mathModel->GetSysTransform();
    double orientation[4];
    double position[3];
    system->GetOrientationWXYZ(orientation);
    system->GetPosition(position);
    double pivot[3] = {0.0, 0.0, 0.0};
    double reference[3] = {0.0, 0.0, 0.0};
    mathModel->GetSpeakerFOL(0, pivot, CS_WORLD);
    mathModel->GetSpeakerFOL(0, reference, CS_SYSTEM);
    double depthOffset = 0.0;
    const std::array<double, 3> rear = GetRearPosition(depthOffset);
    reference[0] += depthOffset;
    for (int k = 0; k < 3; ++k)
        pivot[k] += rear[k];
    vtkNew<vtkTransform> handle;
    handle->Translate(position);
    handle->RotateWXYZ(orientation[0], orientation[1], orientation[2], orientation[3]);
    main->SetTransformToAxisIndicator(handle);
    if (QelAxesIndicator *gizmo = main->GetAxisIndicator())
        gizmo->SetPivot(pivot, reference);
}

bool QelObject::GetSpeakerSystemGridOrigin(double *out, bool applyObjectTransform)
{
    if (faceDataList.isEmpty() || !out)
        return false;
    vtkNew<vtkTransform> t;
    t->PreMultiply();
    if (applyObjectTransform && transform)
        t->Concatenate(transform->GetMatrix());
    if (faceDataList.first()->transform)
        t->Concatenate(faceDataList.first()->transform->GetMatrix());
    t->TransformPoint(speakerAnchorPoint, out);
    // A point beyond single precision cannot be drawn or stored: the origin
    // falls back to 0 on that axis.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(out[i]) > static_cast<double>(std::numeric_limits<float>::max()))
            out[i] = 0.0;
    return true;
}
