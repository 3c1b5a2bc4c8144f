// What the automatic splay of flown arrays needs of the project: which arrays
// may be splayed, which objects may carry the listening surfaces they aim at,
// and where each surface crosses each array's vertical plane.
#include "Project/QelProject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/LSIntersectionData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <vtkCutter.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <cmath>

namespace {

vtkSmartPointer<vtkPolyData> CutWith(vtkPolyData *surface, vtkPlane *plane)
{
    vtkNew<vtkCutter> cutter;
    cutter->SetInputData(surface);
    cutter->SetCutFunction(plane);
    cutter->Update();
    return cutter->GetOutput();
}

// The listening surface of the actor carried into the world by its matrix;
// null when the actor draws no poly data.
vtkSmartPointer<vtkPolyData> SurfaceInWorld(QelActor *actor)
{
    vtkMapper *mapper = actor->GetMapper();
    vtkPolyData *input = mapper ? vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet()) : nullptr;
    if (!input)
        return nullptr;
    vtkNew<vtkTransform> toWorld;
    toWorld->SetMatrix(actor->GetMatrix());
    vtkNew<vtkTransformPolyDataFilter> filter;
    filter->SetInputData(input);
    filter->SetTransform(toWorld);
    filter->Update();
    return filter->GetOutput();
}

// One cut of one listening surface with the array's plane, or false when the
// surface does not reach the plane or lies behind the array. Ends and sides are
// judged in the plane's own coordinates (along the aim and up), so an array
// turned about z, or standing away from the world origin, sees the same cut as
// one at the origin aiming along +x.
bool IntersectionOf(vtkPolyData *world, vtkPlane *plane, QelSpeakerSystemMathModel *model, const double *speakerUV,
                    LSIntersectionData &record)
{
    vtkSmartPointer<vtkPolyData> cut = CutWith(world, plane);
    const vtkIdType count = cut->GetNumberOfPoints();
    if (count < 2)
        return false;
    vtkIdType lowest = 0, highest = 0;
    for (vtkIdType i = 1; i < count; ++i) {
        if (cut->GetPoint(i)[2] < cut->GetPoint(lowest)[2])
            lowest = i;
        if (cut->GetPoint(i)[2] > cut->GetPoint(highest)[2])
            highest = i;
    }
    vtkIdType first = lowest, second = highest;
    // A level cut (within rounding of the surface's transform): its ends are
    // the farthest and the nearest along the aim.
    if (cut->GetPoint(highest)[2] - cut->GetPoint(lowest)[2] < 1e-6) {
        vtkIdType farthest = 0, nearest = 0;
        double farU = 0.0, nearU = 0.0;
        for (vtkIdType i = 0; i < count; ++i) {
            double p[3], uv[2];
            cut->GetPoint(i, p);
            model->ProjectPointOnSpeakerPlane(p, uv);
            if (i == 0 || uv[0] > farU) {
                farthest = i;
                farU = uv[0];
            }
            if (i == 0 || uv[0] < nearU) {
                nearest = i;
                nearU = uv[0];
            }
        }
        first = farthest;
        second = nearest;
    }
    cut->GetPoint(first, record.firstPoint);
    cut->GetPoint(second, record.secondPoint);
    model->ProjectPointOnSpeakerPlane(record.firstPoint, record.firstPlanePoint);
    model->ProjectPointOnSpeakerPlane(record.secondPoint, record.secondPlanePoint);
    if (record.secondPlanePoint[1] > record.firstPlanePoint[1]) {
        std::swap(record.firstPoint, record.secondPoint);
        std::swap(record.firstPlanePoint, record.secondPlanePoint);
    }
    // Where the plane's origin (the array's vertical line) falls along the aim.
    double origin[3], originUV[2];
    plane->GetOrigin(origin);
    model->ProjectPointOnSpeakerPlane(origin, originUV);
    if (record.firstPlanePoint[0] < originUV[0] && record.secondPlanePoint[0] > originUV[0]) {
        // The cut passes under the array: its first end is where it crosses
        // the plane across the aim, nearest the floor level. The cut line is
        // cut again, so that end lies in the array's plane too.
        vtkNew<vtkPlane> across;
        model->GetPerpendicularPlaneOfSpeakerInRightX(across);
        vtkSmartPointer<vtkPolyData> crossing = CutWith(cut, across);
        if (crossing->GetNumberOfPoints() < 1)
            crossing = CutWith(world, across);
        if (crossing->GetNumberOfPoints() >= 1) {
            vtkIdType nearest = 0;
            for (vtkIdType i = 1; i < crossing->GetNumberOfPoints(); ++i) {
                if (std::fabs(crossing->GetPoint(i)[2]) < std::fabs(crossing->GetPoint(nearest)[2]))
                    nearest = i;
            }
            crossing->GetPoint(nearest, record.firstPoint);
            model->ProjectPointOnSpeakerPlane(record.firstPoint, record.firstPlanePoint);
        }
        // Its first end now lies under the array: the surface counts when the
        // rest of it lies ahead.
        return record.secondPlanePoint[0] > speakerUV[0];
    }
    return record.firstPlanePoint[0] > speakerUV[0];
}

} // namespace

bool QelProject::CollectObjectForAutoSplay(QList<QelObject *> &surfaces, QList<QelObject *> &loudspeakers)
{
    if (!layerManager)
        return false;
    const QStringList excluded = QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("autoSplayExcluded"));
    layerManager->ForEachObject([&](QelLayer *layer, QelObject *object) {
        if (!layer->GetLayerVisibility())
            return;
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeakerObject()
            && object->getSpeakerType() == QEL_SPEAKER_FLOWN) {
            const QelSpeakerSystemMathModel *model = object->GetMathModel();
            const QelSpeakerMathModel *first =
                model && model->GetNumberOfSpeakers() > 0 ? model->GetSpeakerMathModel(0) : nullptr;
            const QelSystemLoudSpeakerArray *record = flownArrays.value(object->GetName(), nullptr);
            const QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
            if (!layer->IsLocked() && first && !excluded.contains(first->modelName)
                && !object->GetRearModelAvailabilty() && anchor && anchor->getRollAngle() == 0.0)
                loudspeakers.append(object);
            return;
        }
        if (object->GetNumberOfFaces() > 0)
            surfaces.append(object);
    });
    return false;
}

bool QelProject::CollectIntersectingListeningSurfaces(QList<QelObject *> &loudspeakers,
                                                      QMap<QString, std::vector<LSIntersectionData>> &intersections)
{
    QList<QelObject *> surfaces;
    CollectObjectForAutoSplay(surfaces, loudspeakers);
    for (QelObject *loudspeaker : loudspeakers) {
        QelSpeakerSystemMathModel *model = loudspeaker->GetMathModel();
        if (!model || !loudspeakerObjects.contains(loudspeaker->GetName()))
            continue;
        // The plane is taken with the array's tilt undone.
        const double saved[3] = {model->GetRotation()[0], model->GetRotation()[1], model->GetRotation()[2]};
        model->SetRotation(saved[0], 0.0, saved[2]);
        model->CalculateWorldTransform();
        vtkNew<vtkPlane> plane;
        model->GetSpeakerPlaneOfInterest(plane);

        double position[3] = {0.0, 0.0, 0.0};
        if (const QelPrimitiveProperties *properties = loudspeaker->GetPrimitiveProperties()) {
            position[0] = properties->getX();
            position[1] = properties->getY();
            position[2] = properties->getZ();
        }
        double speakerUV[2];
        model->ProjectPointOnSpeakerPlane(position, speakerUV);

        std::vector<LSIntersectionData> found;
        for (QelObject *surface : surfaces) {
            QString surfaceName;
            int face = -1;
            bool atEnd = false;
            surface->GetFirstListeningSurfaceName(surfaceName, face);
            for (; face >= 0 && !atEnd; surface->GetNextListeningSurfaceName(surfaceName, face, atEnd)) {
                QelActor *actor = surface->GetListeningSurface(face, false);
                if (surface->GetFacePredictionState(face) != 1 || !actor)
                    continue;
                vtkSmartPointer<vtkPolyData> world = SurfaceInWorld(actor);
                LSIntersectionData record;
                if (!world || !IntersectionOf(world, plane, model, speakerUV, record))
                    continue;
                record.name = surface->GetName() + QStringLiteral(" - ") + surfaceName;
                found.push_back(record);
            }
        }
        std::stable_sort(found.begin(), found.end(), LSIntersectionDataCompare);
        intersections.insert(loudspeaker->GetName(), found);

        model->SetRotation(saved[0], saved[1], saved[2]);
        model->CalculateWorldTransform();
    }
    return false;
}
