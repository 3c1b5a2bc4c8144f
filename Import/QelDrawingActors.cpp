#include "Import/QelDrawingActors.h"

#include "Graphics/QelActor.h"
#include "Import/QelSnapTargetActor.h"

#include <vtkBoxClipDataSet.h>
#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkDataSet.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataAlgorithm.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <limits>

namespace {

// The part of a drawing's poly data inside a box, cut exactly on the box's
// faces, as poly data. A drawing's entry that lies inside the box whole (the
// usual case: the limits hold the venue) is passed on as it is, sharing its
// arrays; only one that crosses a face is cut, cell by cell against the
// box's planes, and its kept cells are handed on with the cut's own point
// ids. Poly data is drawn as it comes, where a cut's unstructured grid would
// be turned into poly data once per view.
class QelDrawingActorsBoxClip : public vtkPolyDataAlgorithm
{
public:
    static QelDrawingActorsBoxClip *New();
    vtkTypeMacro(QelDrawingActorsBoxClip, vtkPolyDataAlgorithm);

    void SetBox(const double *box)
    {
        std::copy(box, box + 6, limits);
        Modified();
    }

protected:
    QelDrawingActorsBoxClip() = default;

    int RequestData(vtkInformation *, vtkInformationVector **inputs, vtkInformationVector *outputs) override
    {
        vtkPolyData *input = vtkPolyData::GetData(inputs[0], 0);
        vtkPolyData *output = vtkPolyData::GetData(outputs, 0);
        if (!input || !output)
            return 0;
        double bounds[6];
        input->GetBounds(bounds);
        bool inside = input->GetNumberOfPoints() == 0;
        if (!inside) {
            inside = true;
            for (int axis = 0; axis < 3; ++axis)
                inside = inside && bounds[2 * axis] >= limits[2 * axis] && bounds[2 * axis + 1] <= limits[2 * axis + 1];
        }
        if (inside) {
            output->ShallowCopy(input);
            return 1;
        }
        // Against the box's planes, not a box function: the function is
        // interpolated along a cell, which would cut a long line short.
        vtkNew<vtkBoxClipDataSet> clipper;
        clipper->SetInputData(input);
        clipper->SetBoxClip(limits[0], limits[1], limits[2], limits[3], limits[4], limits[5]);
        // Only what is kept: the clipped-away part would share the output's
        // points, and widen its bounds to the whole drawing.
        clipper->GenerateClippedOutputOff();
        clipper->Update();
        vtkUnstructuredGrid *kept = clipper->GetOutput();
        output->SetPoints(kept->GetPoints());
        output->GetPointData()->ShallowCopy(kept->GetPointData());
        vtkNew<vtkCellArray> vertices, lines, polygons, strips;
        vtkNew<vtkIdList> ids;
        for (vtkIdType cell = 0; cell < kept->GetNumberOfCells(); ++cell) {
            kept->GetCellPoints(cell, ids);
            switch (kept->GetCellType(cell)) {
            case VTK_VERTEX:
            case VTK_POLY_VERTEX:
                vertices->InsertNextCell(ids);
                break;
            case VTK_LINE:
            case VTK_POLY_LINE:
                lines->InsertNextCell(ids);
                break;
            case VTK_TRIANGLE:
            case VTK_QUAD:
            case VTK_POLYGON:
                polygons->InsertNextCell(ids);
                break;
            case VTK_TRIANGLE_STRIP:
                strips->InsertNextCell(ids);
                break;
            default:
                break;
            }
        }
        output->SetVerts(vertices);
        output->SetLines(lines);
        output->SetPolys(polygons);
        output->SetStrips(strips);
        return 1;
    }

private:
    double limits[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

vtkStandardNewMacro(QelDrawingActorsBoxClip);

// Arcs are drawn for the eye only: they never take picks.
bool Pickable(const QelActor *actor, bool pickable)
{
    return pickable && actor->GetName() != QLatin1String("ARCS");
}

} // namespace

QelDrawingActors::QelDrawingActors(Views views)
{
    std::copy(views, views + 4, lists);
}

QelDrawingActors::~QelDrawingActors()
{
    // The views' lists keep their references: their owner releases them.
    for (ActorMap *map : {&actors, &inserts}) {
        for (auto &entry : *map) {
            for (QelActor *actor : entry.second)
                actor->Delete();
        }
    }
}

QelActor *QelDrawingActors::NewClippedActor(vtkPolyData *data, const double *box, vtkTransform *turn,
                                            const std::string &name, QelObject *owner)
{
    vtkNew<QelDrawingActorsBoxClip> clipper;
    if (turn) {
        vtkNew<vtkTransformFilter> turned;
        turned->SetTransform(turn);
        turned->SetInputData(data);
        clipper->SetInputConnection(turned->GetOutputPort());
    } else {
        clipper->SetInputData(data);
    }
    clipper->SetBox(box);
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputConnection(clipper->GetOutputPort(0));

    // Mid-point snap targets are drawn only where drawing snap is on.
    QelActor *actor = QelSnapTargetActor::IsSnapTargetEntry(name) ? QelSnapTargetActor::New() : QelActor::New();
    actor->SetMapper(mapper);
    actor->SetOwner(owner);
    actor->SetName(QString::fromStdString(name));
    vtkNew<vtkTransform> identity;
    actor->SetUserTransform(identity);
    actor->GetProperty()->SetRepresentationToWireframe();
    return actor;
}

void QelDrawingActors::Place(QelActor *actor, const std::string &layerName, bool insert, bool duplicatePlacement)
{
    std::vector<QelActor *> &kept = (insert ? inserts : actors)[layerName];
    QelActor *inView = actor;
    for (int view = 0; view < 4; ++view) {
        if (view > 0) {
            // Each view's copy of a snap-target set is one too.
            auto *snapTargets = QelSnapTargetActor::SafeDownCast(inView);
            inView = snapTargets ? snapTargets->GetSnapTargetDuplicate() : inView->GetDuplicate();
            if (duplicatePlacement) {
                inView->SetPosition(actor->GetPosition());
                inView->SetOrientation(actor->GetOrientation());
                inView->SetScale(actor->GetScale());
                inView->SetOrigin(actor->GetOrigin());
            }
        }
        lists[view]->push_back(inView);
        inView->Register(nullptr);
        kept.push_back(inView);
    }
}

void QelDrawingActors::Release()
{
    std::vector<QelActor *> built;
    for (const ActorMap *map : {&actors, &inserts}) {
        for (const auto &entry : *map)
            built.insert(built.end(), entry.second.begin(), entry.second.end());
    }
    std::sort(built.begin(), built.end());
    for (std::vector<vtkActor *> *list : lists) {
        const auto end = std::remove_if(list->begin(), list->end(), [&built](vtkActor *actor) {
            if (!std::binary_search(built.begin(), built.end(), static_cast<QelActor *>(actor)))
                return false;
            actor->Delete();
            return true;
        });
        list->erase(end, list->end());
    }
    for (QelActor *actor : built)
        actor->Delete();
    actors.clear();
    inserts.clear();
}

void QelDrawingActors::ApplyToLayer(const std::string &layerName, bool value, bool isLock)
{
    const auto found = actors.find(layerName);
    if (found != actors.end()) {
        for (QelActor *actor : found->second) {
            if (isLock)
                actor->SetPickable(Pickable(actor, !value));
            else
                actor->SetVisibility(value);
        }
    }
    // Inserts never take picks; they show with their drawing layer.
    const auto placed = inserts.find(layerName);
    if (!isLock && placed != inserts.end()) {
        for (QelActor *actor : placed->second)
            actor->SetVisibility(value);
    }
}

void QelDrawingActors::ApplyToAll(bool value, bool isLock)
{
    for (const ActorMap *map : {&actors, &inserts}) {
        for (const auto &entry : *map)
            ApplyToLayer(entry.first, value, isLock);
    }
}

void QelDrawingActors::Show(bool visible, const LayerTest &shown)
{
    for (const ActorMap *map : {&actors, &inserts}) {
        for (const auto &entry : *map) {
            const bool on = visible && shown(entry.first);
            for (QelActor *actor : entry.second)
                actor->SetVisibility(on);
        }
    }
}

void QelDrawingActors::Lock(bool locked, const LayerTest &layerLocked)
{
    for (const auto &entry : actors) {
        const bool pickable = !locked && !layerLocked(entry.first);
        for (QelActor *actor : entry.second)
            actor->SetPickable(Pickable(actor, pickable));
    }
}

std::vector<QelActor *> QelDrawingActors::LayerActors(const std::string &layerName) const
{
    const auto found = actors.find(layerName);
    return found == actors.end() ? std::vector<QelActor *>() : found->second;
}

void QelDrawingActors::Bounds(const std::vector<vtkActor *> &view, double *bounds)
{
    double b[6] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    vtkNew<vtkIdList> ids;
    for (vtkActor *actor : view) {
        vtkMapper *mapper = actor ? actor->GetMapper() : nullptr;
        if (!mapper)
            continue;
        // The clip runs on demand: the bounds are those of what the view shows.
        mapper->Update();
        vtkDataSet *data = mapper->GetInput();
        if (!data || data->GetNumberOfPoints() == 0)
            continue;
        // Only points of cells count (a clip's output keeps the points it cut
        // away), placed as the actor places them (a block insert).
        std::vector<char> used(static_cast<size_t>(data->GetNumberOfPoints()), 0);
        for (vtkIdType cell = 0; cell < data->GetNumberOfCells(); ++cell) {
            data->GetCellPoints(cell, ids);
            for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
                used[static_cast<size_t>(ids->GetId(i))] = 1;
        }
        vtkMatrix4x4 *placement = actor->GetMatrix();
        const bool placed = !placement->IsIdentity();
        for (vtkIdType id = 0; id < data->GetNumberOfPoints(); ++id) {
            if (!used[static_cast<size_t>(id)])
                continue;
            double p[4] = {0, 0, 0, 1};
            data->GetPoint(id, p);
            if (placed)
                placement->MultiplyPoint(p, p);
            for (int axis = 0; axis < 3; ++axis) {
                b[2 * axis] = std::min(b[2 * axis], p[axis]);
                b[2 * axis + 1] = std::max(b[2 * axis + 1], p[axis]);
            }
        }
    }
    std::copy(b, b + 6, bounds);
}
