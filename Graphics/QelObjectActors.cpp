// The actors of the four model views that a scene object of one actor per
// view builds in Update, and the snapping points of its render data: the
// part of QelObject shared by the venue primitives, the modified object and
// the free drawing.
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Layers/QelLayer.h"

#include <vtkCellArray.h>
#include <vtkCellCenters.h>
#include <vtkCellType.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTransform.h>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

// Builds the actors that show one object in four views and adds snapping points to its meshes.
// RenderWithClonePlacement skips an object already rendered, picks the handle transform and calls
// RenderInViews, which makes the primary actor, copies it for the other views and files each actor
// in the list of its view. The flag settingUpActors covers the time before the primary is listed:
// while it is set PrimaryIfHeading accepts its candidate unchecked, afterwards only the first
// actor of view 1 passes. AppendSnapPoints works on a mesh alone and ends with PadPointArrays.
QelActor *QelObject::PrimaryIfHeading(QelActor *candidate) const
{
    if (!candidate)
        return nullptr;
    if (settingUpActors)
        return candidate;
    if (viewPort1Actors.empty())
        return nullptr;
    return viewPort1Actors.front() == candidate ? candidate : nullptr;
}

// A null interactor still yields a duplicate, just one that is not updated, so a view without a
// window keeps its entry in the list. The caller takes charge of the result; RenderInViews deletes
// it when the build fails.
QelActor *QelObject::DuplicateForView(QelActor *actor, vtkRenderWindowInteractor *interactor, vtkTransform *t)
{
    if (!actor)
        return nullptr;
    QelActor *duplicate = actor->GetDuplicate();
    if (interactor)
        duplicate->Update(interactor, false);
    if (t)
        duplicate->SetTransformToAxisIndicator(t);
    return duplicate;
}

// The primary is finished first and duplicated afterwards, so the copies are taken from an actor
// that already has its owner, dressing, colour and id. On failure the actors built so far are
// deleted, primary becomes null and the exception goes on to the caller.
void QelObject::RenderInViews(QelActor *&primary, std::vector<vtkRenderWindowInteractor *> interactors,
                              bool previewOnly, vtkTransform *handleTransform,
                              const std::function<void(QelActor *)> &dress)
{
    // The vector is a copy, so it can be brought to exactly four entries here: missing views
    // become null and indexing 0 to 3 below stays in range.
    interactors.resize(4, nullptr);
    std::vector<vtkActor *> *lists[4] = {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors};
    // built[n] goes to list n + 1.
    std::vector<QelActor *> built;
    // Tells the handler whether the actors must also be taken out of the view lists before they
    // are deleted, as when ApplyPrimitiveProperties throws.
    bool listed = false;
    try {
        primary = QelActor::New();
        built.push_back(primary);
        settingUpActors = true;
        primary->SetOwner(this);
        if (dress)
            dress(primary);
        // Runs after dress, so the layer colour replaces a colour that dress has set on the
        // property.
        if (layer) {
            const double *c = layer->GetLayerColor();
            primary->GetProperty()->SetColor(c[0], c[1], c[2]);
        }
        primary->SetActorID(objectId);
        if (interactors[0]) {
            primary->Update(interactors[0], previewOnly);
            if (handleTransform)
                primary->SetTransformToAxisIndicator(handleTransform);
        }
        // A preview leaves built with the primary alone, so only the list of view 1 grows.
        if (!previewOnly) {
            for (size_t view = 1; view < 4; ++view)
                built.push_back(DuplicateForView(primary, interactors[view],
                                                 interactors[view] ? handleTransform : nullptr));
        }
        for (size_t n = 0; n < built.size(); ++n)
            lists[n]->push_back(built[n]);
        listed = true;
        // Cleared only now that the primary is in viewPort1Actors, where PrimaryIfHeading can find
        // it without the flag.
        settingUpActors = false;
        isRendered = true;
        ApplyPrimitiveProperties(true, false);
    } catch (...) {
        settingUpActors = false;
        for (size_t n = 0; n < built.size(); ++n) {
            if (listed)
                lists[n]->erase(std::remove(lists[n]->begin(), lists[n]->end(), built[n]), lists[n]->end());
            if (built[n])
                built[n]->Delete();
        }
        primary = nullptr;
        // Lets a later RenderWithClonePlacement try again instead of returning early.
        isRendered = false;
        throw;
    }
}

// Exceptions stop here and become log entries, so a caller learns of a failed build from the null
// primary. The className appears only in the entry for exceptions not derived from std::exception.
void QelObject::RenderWithClonePlacement(QelActor *&primary,
                                         const std::vector<vtkRenderWindowInteractor *> &interactors,
                                         bool previewOnly, const char *className,
                                         const std::function<void(QelActor *)> &dress)
{
    if (isRendered)
        return;
    // A new vtkTransform is the identity, which is what the actors receive unless a clone's
    // placement is copied in.
    vtkNew<vtkTransform> handleTransform;
    try {
        if (isClone) {
            // Reset so that the placement is copied for one build only.
            isClone = false;
            if (vtkTransform *t = GetTransform())
                handleTransform->DeepCopy(t);
        }
        RenderInViews(primary, interactors, previewOnly, handleTransform, dress);
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception during update: ")
                                                               + QString::fromUtf8(e.what()));
    } catch (...) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in %1::Update ")
                                                               .arg(QString::fromLatin1(className)));
    }
}

void QelObject::SetSurfaceLook(vtkActor *actor, bool surface)
{
    if (!actor)
        return;
    if (surface) {
        actor->GetProperty()->SetRepresentationToSurface();
        actor->GetProperty()->LightingOn();
    } else {
        actor->GetProperty()->SetRepresentationToWireframe();
        actor->GetProperty()->LightingOff();
    }
}

namespace {

// The parametric centres of the cells of mesh, as vtkCellCenters computes
// them, where every cell is a polygon of four corners (a quad to the data
// set, never empty): the quad's centre is its corners weighted a quarter
// each, added in corner order. False, with centres untouched, for any other
// mesh.
bool QuadCentres(vtkPolyData *mesh, std::vector<std::array<double, 3>> &centres)
{
    vtkCellArray *polys = mesh->GetPolys();
    if (!polys || mesh->GetNumberOfVerts() != 0 || mesh->GetNumberOfLines() != 0 || mesh->GetNumberOfStrips() != 0)
        return false;
    const vtkIdType cells = polys->GetNumberOfCells();
    // A cheap first test on the total; a triangle and a pentagon also add up to 4 * 2 ids, which
    // is why the loop checks each size again.
    if (cells == 0 || polys->GetNumberOfConnectivityIds() != 4 * cells)
        return false;
    vtkPoints *points = mesh->GetPoints();
    const vtkIdType count = points->GetNumberOfPoints();
    // Collected apart from centres, so that a return of false halfway leaves the caller's vector
    // as it was.
    std::vector<std::array<double, 3>> found;
    found.reserve(size_t(cells));
    vtkIdType size = 0;
    const vtkIdType *ids = nullptr;
    polys->InitTraversal();
    while (polys->GetNextCell(size, ids)) {
        if (size != 4)
            return false;
        std::array<double, 3> centre = {0.0, 0.0, 0.0};
        for (vtkIdType k = 0; k < 4; ++k) {
            if (ids[k] < 0 || ids[k] >= count)
                return false;
            double p[3];
            points->GetPoint(ids[k], p);
            // For corners with x of 0, 2, 2 and 0 the sum is 0 + 0.5 + 0.5 + 0 = 1.
            for (int j = 0; j < 3; ++j)
                centre[size_t(j)] += p[j] * 0.25;
        }
        found.push_back(centre);
    }
    centres.insert(centres.end(), found.begin(), found.end());
    return true;
}

} // namespace

// Works in two phases: all midpoints and centres are first computed from the original points, then
// appended in the order edge midpoints, box centre, face centres. The new points belong to no
// cell.
void QelObject::AppendSnapPoints(vtkPolyData *mesh, const QString &beginTag, const QString &endTag,
                                 const QString &errorText, bool faceCentres, bool chainMidpoints)
{
    if (!mesh)
        return;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, beginTag);
    try {
        vtkPoints *points = mesh->GetPoints();
        if (!points)
            throw std::runtime_error("mesh without points");
        double bounds[6];
        mesh->GetBounds(bounds);
        // The middle of the bounding box, not the mean of the points, so unevenly spread points do
        // not pull it aside.
        const double centre[3] = {(bounds[0] + bounds[1]) * 0.5, (bounds[2] + bounds[3]) * 0.5,
                                  (bounds[4] + bounds[5]) * 0.5};
        std::vector<std::array<double, 3>> midpoints;
        vtkCellArray *polys = mesh->GetPolys();
        // Without polygons the points are read as an open chain: three points give two midpoints,
        // and one point or none gives none.
        if (chainMidpoints && mesh->GetNumberOfPolys() == 0) {
            for (vtkIdType i = 0; i + 1 < points->GetNumberOfPoints(); ++i) {
                double a[3], b[3];
                points->GetPoint(i, a);
                points->GetPoint(i + 1, b);
                midpoints.push_back({(a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5});
            }
        }
        vtkNew<vtkIdList> ids;
        polys->InitTraversal();
        // Edges are taken polygon by polygon, so an edge shared by two polygons adds its midpoint
        // twice.
        while (polys->GetNextCell(ids)) {
            const vtkIdType n = ids->GetNumberOfIds();
            for (vtkIdType k = 0; k < n; ++k) {
                double a[3], b[3];
                // For k = 0 the previous corner is the last one, so a quad first yields the edges
                // 3-0, 0-1, 1-2, 2-3; the rotation below turns them into 0-1, 1-2, 2-3, 3-0.
                points->GetPoint(ids->GetId(k == 0 ? n - 1 : k - 1), a);
                points->GetPoint(ids->GetId(k), b);
                midpoints.push_back({(a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5});
            }
            // The closing edge comes last for each polygon.
            if (n > 0)
                std::rotate(midpoints.end() - n, midpoints.end() - n + 1, midpoints.end());
        }
        std::vector<std::array<double, 3>> cellCentres;
        if (faceCentres && QuadCentres(mesh, cellCentres)) {
            // Every cell a quad: their centres without the cell filter.
        } else if (faceCentres) {
            // The parametric centres of the cells, as the cell-centres filter
            // computes them, without a pipeline for each mesh; like the
            // filter's points they leave out empty cells.
            const vtkIdType cells = mesh->GetNumberOfCells();
            vtkNew<vtkDoubleArray> centres;
            centres->SetNumberOfComponents(3);
            centres->SetNumberOfTuples(cells);
            std::vector<vtkIdType> listed;
            if (cells > 0) {
                vtkCellCenters::ComputeCellCenters(mesh, centres);
                listed.reserve(size_t(cells));
                for (vtkIdType cell = 0; cell < cells; ++cell) {
                    if (mesh->GetCellType(cell) != VTK_EMPTY_CELL)
                        listed.push_back(cell);
                }
            }
            // vtkPolyData numbers its cells as vertices, lines, polygons, then strips. With two
            // vertices and one line, the first polygon is cell 3, and the centres before it are
            // not used.
            const vtkIdType polyStart = mesh->GetNumberOfVerts() + mesh->GetNumberOfLines();
            for (vtkIdType i = 0; !listed.empty() && i < mesh->GetNumberOfPolys()
                                  && size_t(polyStart + i) < listed.size();
                 ++i) {
                double p[3];
                centres->GetTypedTuple(listed[size_t(polyStart + i)], p);
                cellCentres.push_back({p[0], p[1], p[2]});
            }
        }
        // Inserting waits until here because the loops above read the same vtkPoints; the chain
        // loop would never reach its end if the count grew with each midpoint.
        for (const auto &p : midpoints)
            points->InsertNextPoint(p.data());
        points->InsertNextPoint(centre);
        for (const auto &p : cellCentres)
            points->InsertNextPoint(p.data());
        PadPointArrays(mesh);
        // InsertNextPoint does not change the modification time, so without this call the pipeline
        // could keep showing old data.
        points->Modified();
        polys->Modified();
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, errorText + QString::fromUtf8(e.what()));
    }
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, endTag);
}

// Point data needs one tuple for each point. A single quad with face centres grows from 4 points
// to 4 + 4 + 1 + 1 = 10, so an array of 4 tuples gets 6 fillers.
void QelObject::PadPointArrays(vtkPolyData *mesh)
{
    if (!mesh || !mesh->GetPoints())
        return;
    vtkPointData *pointData = mesh->GetPointData();
    for (int a = 0; a < pointData->GetNumberOfArrays(); ++a) {
        vtkDataArray *array = pointData->GetArray(a);
        // GetArray gives null for arrays that are not numeric, such as string arrays.
        if (!array)
            continue;
        const int components = array->GetNumberOfComponents();
        std::vector<double> filler(static_cast<size_t>(components), 0.0);
        // Three components may be a normal, so the filler is the unit vector (0, 0, 1) rather than
        // one of zero length.
        if (components == 3)
            filler[2] = 1.0;
        while (array->GetNumberOfTuples() < mesh->GetNumberOfPoints())
            array->InsertNextTuple(filler.data());
    }
}
