// The project's ray test against through surfaces: where a loudspeaker's
// centre line stops.

#include "Project/QelProject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"

#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkOBBTree.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cmath>
#include <limits>

bool QelProject::RaycastScene(double *start, double *end, double &distance, QString &name)
{
    distance = std::numeric_limits<double>::max();
    bool hit = false;
    if (!layerManager || !start || !end)
        return false;
    for (QelLayer *layer : layerManager->GetLayerList()) {
        if (!layer)
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            // Loudspeakers never stop a centre line, not even their own.
            if (!object || object->GetPrimitiveType() == QEL_SYSTEM_OBJECT || !object->IsVisible() ||
                object->IsHidden())
                continue;
            for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
                if (object->GetFaceThroughState(face) != QEL_THROUGH_SURFACE)
                    continue;
                QelActor *actor = object->GetListeningSurface(face, true);
                if (!actor)
                    continue;
                vtkPolyData *surface = vtkPolyData::SafeDownCast(
                    actor->GetMapper() ? actor->GetMapper()->GetInputAsDataSet() : nullptr);
                if (!surface || surface->GetNumberOfCells() == 0)
                    continue;
                vtkNew<vtkTransform> placement;
                placement->SetMatrix(actor->GetMatrix());
                vtkNew<vtkTransformPolyDataFilter> moved;
                moved->SetInputData(surface);
                moved->SetTransform(placement);
                moved->Update();
                vtkNew<vtkOBBTree> tree;
                tree->SetDataSet(moved->GetOutput());
                tree->BuildLocator();
                vtkNew<vtkPoints> points;
                tree->IntersectWithLine(start, end, points, nullptr);
                for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
                    double p[3];
                    points->GetPoint(i, p);
                    const double d = std::sqrt((p[0] - start[0]) * (p[0] - start[0]) +
                                               (p[1] - start[1]) * (p[1] - start[1]) +
                                               (p[2] - start[2]) * (p[2] - start[2]));
                    if (d < distance) {
                        distance = d;
                        name = object->GetListeningSurfaceName(face);
                        hit = true;
                    }
                }
            }
        }
    }
    return hit;
}
