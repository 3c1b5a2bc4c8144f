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
#include <vtkSmartPointer.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

// One through surface's search tree, built in the surface's own coordinates
// so that moving the surface's actor needs no new tree; rebuilt when the
// surface's data change. The entry holds the data, so its address cannot be
// taken by other data while the entry lives.
struct SurfaceTree {
    vtkSmartPointer<vtkPolyData> surface;
    vtkMTimeType builtAt = 0;
    vtkSmartPointer<vtkOBBTree> tree;
    bool reached = false;
};

// GUI thread only, like every caller of the ray test. Entries of surfaces a
// walk no longer reaches are dropped at the end of that walk.
std::map<vtkPolyData *, SurfaceTree> &SurfaceTrees()
{
    static std::map<vtkPolyData *, SurfaceTree> trees;
    return trees;
}

vtkOBBTree *TreeOf(vtkPolyData *surface)
{
    SurfaceTree &entry = SurfaceTrees()[surface];
    entry.reached = true;
    if (!entry.tree || entry.builtAt != surface->GetMTime()) {
        entry.surface = surface;
        entry.tree = vtkSmartPointer<vtkOBBTree>::New();
        entry.tree->SetDataSet(surface);
        entry.tree->BuildLocator();
        entry.builtAt = surface->GetMTime();
    }
    return entry.tree;
}

// Hits of the world segment a-b on a surface placed by its actor's matrix, in
// world coordinates. A placement that cannot be inverted (a zero scale) is
// searched in the world through a tree of the moved surface.
void SurfaceHits(vtkPolyData *surface, vtkMatrix4x4 *placement, const double *a, const double *b, vtkPoints *hits)
{
    if (placement->Determinant() == 0.0) {
        vtkNew<vtkTransform> moveBy;
        moveBy->SetMatrix(placement);
        vtkNew<vtkTransformPolyDataFilter> moved;
        moved->SetInputData(surface);
        moved->SetTransform(moveBy);
        moved->Update();
        vtkNew<vtkOBBTree> tree;
        tree->SetDataSet(moved->GetOutput());
        tree->BuildLocator();
        tree->IntersectWithLine(a, b, hits, nullptr);
        return;
    }
    vtkNew<vtkMatrix4x4> toSurface;
    vtkMatrix4x4::Invert(placement, toSurface);
    double from[4] = {a[0], a[1], a[2], 1.0}, to[4] = {b[0], b[1], b[2], 1.0};
    toSurface->MultiplyPoint(from, from);
    toSurface->MultiplyPoint(to, to);
    vtkNew<vtkPoints> local;
    TreeOf(surface)->IntersectWithLine(from, to, local, nullptr);
    for (vtkIdType i = 0; i < local->GetNumberOfPoints(); ++i) {
        double p[4] = {0.0, 0.0, 0.0, 1.0};
        local->GetPoint(i, p);
        placement->MultiplyPoint(p, p);
        hits->InsertNextPoint(p);
    }
}

void DropUnreachedTrees()
{
    std::map<vtkPolyData *, SurfaceTree> &trees = SurfaceTrees();
    for (auto it = trees.begin(); it != trees.end();) {
        if (!it->second.reached) {
            it = trees.erase(it);
        } else {
            it->second.reached = false;
            ++it;
        }
    }
}

} // namespace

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
                vtkNew<vtkPoints> points;
                SurfaceHits(surface, actor->GetMatrix(), start, end, points);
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
    DropUnreachedTrees();
    return hit;
}
