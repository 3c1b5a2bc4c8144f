// Faces, listening surfaces and through surfaces of the scene object (the
// face half of QelObject; the rest is in QelObject.cpp).
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelShapeConversionUtil.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelLSFaceRecord.h"
#include "Graphics/QelListeningSurfaceSnapshot.h"
#include "Graphics/QelViewRequests.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkMatrix4x4.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkTriangleFilter.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>

namespace {
// Bounds-checked read shared by the per-face getters: a negative index, or one at or past the
// list's size, yields the caller's fallback. T is deduced from both the list and the fallback, so
// they must match exactly; the opacity getter passes 0.0, because a plain 0 would not compile
// against a list of double.
template <typename T>
T ValueAt(const std::vector<T> &list, int face, T outside)
{
    return (face >= 0 && face < static_cast<int>(list.size())) ? list[static_cast<size_t>(face)] : outside;
}

// Write counterpart of ValueAt. An index outside the list is dropped silently and the list never
// grows, so the setters built on it have no effect until CalculateFaces has sized the lists.
template <typename T>
void SetAt(std::vector<T> &list, int face, T value)
{
    if (face >= 0 && face < static_cast<int>(list.size()))
        list[static_cast<size_t>(face)] = value;
}

// The triangulated face of a shape, in face-explorer order; false (output
// untouched) when the shape has no such face or the mesher gives none.
bool MeshShapeFace(const TopoDS_Shape &shape, int face, vtkPolyData *output)
{
    if (face < 0)
        return false;
    int index = 0;
    // The index counts explorer visits. The explorer does not merge repeats, so a face shared by
    // two solids is counted once for each time it is reached.
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next(), ++index) {
        if (index != face)
            continue;
        // Open CASCADE reports failures by throwing. Catching here turns a bad face into a logged
        // false, so callers can go on to their other faces.
        try {
            return QelShapeConversionUtil::MeshFace(TopoDS::Face(e.Current()), output);
        } catch (const Standard_Failure &failure) {
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Meshing face %1 failed: %2")
                                                                   .arg(face)
                                                                   .arg(QString::fromUtf8(failure.GetMessageString())));
            return false;
        }
    }
    return false;
}

// Looks up the point ids of one polygon. The index counts polygons only, and false means there is
// no data or no such polygon, in which case ids is left as it was.
bool PolygonIds(vtkPolyData *data, int face, vtkIdList *ids)
{
    if (!data || face < 0 || face >= data->GetNumberOfPolys())
        return false;
    data->GetPolys()->GetCellAtId(face, ids);
    return true;
}

// Flattens the matrix row by row, so element (r, c) lands at 4 * r + c. For example, the
// translation column (0,3), (1,3), (2,3) goes to slots 3, 7 and 11.
void ToArray(vtkMatrix4x4 *m, std::array<double, 16> &out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[static_cast<size_t>(4 * r + c)] = m->GetElement(r, c);
}
} // namespace

// ---------------------------------------------------------------- faces

bool QelObject::WorldPolygonCount(int &count)
{
    // GetData hands over a reference that has to be released below, also when the data turns out
    // not to be poly data. In that case count keeps its old value and the method returns false.
    vtkDataSet *data = GetData(false);
    vtkPolyData *poly = vtkPolyData::SafeDownCast(data);
    if (poly)
        count = static_cast<int>(poly->GetNumberOfPolys());
    if (data)
        data->Delete();
    return poly != nullptr;
}

// Sets up the per-face lists with one entry per polygon, all of the same length, so one face index
// is valid in each of them. Nothing happens when the object has no poly data.
void QelObject::CalculateFaces()
{
    int n = 0;
    if (!WorldPolygonCount(n))
        return;
    // A filled prediction list marks the faces as already set up, so a repeated call keeps the
    // user's states. A rebuild for a different polygon count needs that list emptied first.
    if (IsGroupHoldingSystems() || !facePredictionStates.empty())
        return;
    faceThroughStates.clear();
    faceReflectiveProperties.clear();
    facePredictionPartialValues.clear();
    faceThroughPartialValues.clear();
    faceReflectivePartialValues.clear();
    faceOpacityValues.clear();
    // Default names are one-based while the stored index is zero-based: with six polygons, "Face
    // 1" maps to 0 and "Face 6" to 5. Names already in the map keep their face, since emplace does
    // not overwrite.
    if (static_cast<int>(faceNames.size()) < n) {
        for (int i = 0; i < n; ++i)
            faceNames.emplace(QStringLiteral("Face %1").arg(i + 1), i);
    }
    for (int i = 0; i < n; ++i) {
        facePredictionStates.push_back(QEL_NOT_LISTENING_SURFACE);
        faceThroughStates.push_back(QEL_PASSES_THROUGH);
        faceReflectiveProperties.push_back(0);
        facePredictionPartialValues.push_back(0);
        faceThroughPartialValues.push_back(1);
        faceReflectivePartialValues.push_back(0);
        faceOpacityValues.push_back(0.5);
        // Records are created only where missing, so an offset stored earlier for this face
        // survives the setup. The maps hold raw pointers, and replacing an entry without freeing
        // it would leak the old record.
        if (!predictionSurfaceRecords.count(i))
            predictionSurfaceRecords[i] = new QelLSFaceRecord();
        if (!throughSurfaceRecords.count(i))
            throughSurfaceRecords[i] = new QelLSFaceRecord();
    }
}

// True only when this object is an assembly and that assembly reports no system object. Plain
// objects give false. CalculateFaces and ComputeFaceNormals both skip the object when this is
// true.
bool QelObject::IsGroupHoldingSystems()
{
    QelObjectAssembly *group = QelObjectAssembly::FromObject(this);
    return group && !group->ContainsSystemObject();
}

// Registers a normal entry for each polygon, provided the mesh carries point normals. The stored
// vector is the constant (0, 0, 1), not one derived from the geometry, and an entry that already
// exists is kept.
void QelObject::ComputeFaceNormals()
{
    if (IsGroupHoldingSystems())
        return;
    const auto noteFaces = [this](vtkPolyData *poly) {
        if (poly && poly->GetPointData()->GetNormals() && poly->GetNumberOfPolys() > 0) {
            for (vtkIdType i = 0; i < poly->GetNumberOfPolys(); ++i)
                faceNormals.emplace(static_cast<int>(i), std::vector<float>{0.0f, 0.0f, 1.0f});
        }
    };
    // A venue primitive's clone data is a deep copy of its render mesh (or
    // no poly data): the mesh itself answers.
    if (auto *primitive = dynamic_cast<QelPrimitiveObject *>(this)) {
        // This pointer is borrowed from the primitive and must not be deleted here, unlike the
        // clone fetched further down, which is released after use.
        noteFaces(vtkPolyData::SafeDownCast(primitive->GetDataAsItIs()));
        return;
    }
    vtkDataSet *clone = GetCloneData();
    noteFaces(vtkPolyData::SafeDownCast(clone));
    if (clone)
        clone->Delete();
}

// An empty vector means that no normal is known, so callers have to check the size before reading
// components. The range test compares with the number of entries, which fits the consecutive keys
// from 0 that ComputeFaceNormals writes.
std::vector<float> QelObject::GetNormalOfFace(int face) const
{
    if (face < 0 || face >= static_cast<int>(faceNormals.size()))
        return {};
    auto it = faceNormals.find(face);
    return it != faceNormals.end() ? it->second : std::vector<float>();
}

int QelObject::GetFacePredictionState(int face) const { return ValueAt(facePredictionStates, face, 0); }
int QelObject::GetFaceThroughState(int face) const { return ValueAt(faceThroughStates, face, 1); }
int QelObject::GetReflectiveProperty(int face) const { return ValueAt(faceReflectiveProperties, face, 0); }
void QelObject::SetReflectiveProperty(int face, const int &value) { SetAt(faceReflectiveProperties, face, value); }
int QelObject::GetPredictionPartialValues(int face) const { return ValueAt(facePredictionPartialValues, face, 0); }
void QelObject::SetPredictionPartialValues(int face, int value) { SetAt(facePredictionPartialValues, face, value); }
int QelObject::GetThroughPartialValues(int face) const { return ValueAt(faceThroughPartialValues, face, 2); }
void QelObject::SetThroughPartialValues(int face, int value) { SetAt(faceThroughPartialValues, face, value); }
int QelObject::GetReflectivePartialValues(int face) const { return ValueAt(faceReflectivePartialValues, face, 0); }
void QelObject::SetReflectivePartialValues(int face, int value) { SetAt(faceReflectivePartialValues, face, value); }
double QelObject::GetFaceListeningSurfaceOpacityValue(int face) const { return ValueAt(faceOpacityValues, face, 0.0); }
void QelObject::SetFaceListeningSurfaceOpacityValue(int face, double value) { SetAt(faceOpacityValues, face, value); }

// Condenses the face states into a three-way switch value: 0 when all are zero, 2 when all share
// one non-zero value, and 1 when they differ. For example, {0, 0, 0} gives 0 and {0, 1, 0} gives
// 1. An object without faces reports 2 for through and 0 for prediction.
int QelObject::GetMainSwitchFromFaces(const bool &through) const
{
    const std::vector<int> &list = through ? faceThroughStates : facePredictionStates;
    if (list.empty())
        return through ? 2 : 0;
    const bool allEqual = std::all_of(list.begin(), list.end(), [&](int v) { return v == list.front(); });
    if (!allEqual)
        return 1;
    return list.front() != 0 ? 2 : 0;
}

bool QelObject::ContainsPrediction() const
{
    return std::find(facePredictionStates.begin(), facePredictionStates.end(), QEL_LISTENING_SURFACE)
           != facePredictionStates.end();
}

bool QelObject::ContainsThroughSurface() const
{
    return std::find(faceThroughStates.begin(), faceThroughStates.end(), QEL_THROUGH_SURFACE)
           != faceThroughStates.end();
}

// Starts a walk over the face names that GetNextListeningSurfaceName continues. The position lives
// in a member, so one object supports a single walk at a time. With no names, both outputs stay
// untouched.
void QelObject::GetFirstListeningSurfaceName(QString &nameOut, int &face)
{
    faceNameCursor = faceNames.begin();
    if (faceNameCursor != faceNames.end()) {
        nameOut = faceNameCursor->first;
        face = faceNameCursor->second;
    }
}

// Advances the shared cursor, so GetFirstListeningSurfaceName has to run first. Once the walk is
// over, atEnd is true, the outputs keep their previous values, and further calls go on reporting
// the end.
void QelObject::GetNextListeningSurfaceName(QString &nameOut, int &face, bool &atEnd)
{
    atEnd = false;
    if (faceNameCursor != faceNames.end()) {
        ++faceNameCursor;
        if (faceNameCursor != faceNames.end()) {
            nameOut = faceNameCursor->first;
            face = faceNameCursor->second;
            return;
        }
    }
    atEnd = true;
}

// The map is keyed by name, so finding a name by face takes a linear search. An empty string means
// that the face has no name.
QString QelObject::GetListeningSurfaceName(const int &face) const
{
    for (const auto &entry : faceNames) {
        if (entry.second == face)
            return entry.first;
    }
    return QString();
}

// Renames by erasing the entry and inserting it again, since a map key cannot be edited in place.
// Keeping the old name counts as success; an empty name, a name already used by another face, or
// an unknown old name is refused without any change.
bool QelObject::ChangeListeningSurfaceName(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    if (newName.isEmpty() || faceNames.count(newName))
        return false;
    auto it = faceNames.find(oldName);
    if (it == faceNames.end())
        return false;
    const int face = it->second;
    // Erasing invalidates iterators to this entry, so a cursor resting on it is moved to the end
    // first. A name walk in progress at that entry therefore finishes at its next step.
    if (faceNameCursor == it)
        faceNameCursor = faceNames.end();
    faceNames.erase(it);
    faceNames.emplace(newName, face);
    return true;
}

bool QelObject::HasShape() const
{
    return shape && !shape->IsNull();
}

// Fills output with a triangulated mesh of one face. An object with a shape meshes that face
// directly and ignores the points and ids; otherwise the polygon is built from them. When nothing
// can be built, output is left as it was, so callers passing a fresh object get an empty mesh.
void QelObject::CalculateObjectFaceActorData(int pointCount, vtkPoints *points, int face, vtkIdList *pointIds,
                                             vtkPolyData *output)
{
    if (!output)
        return;
    if (HasShape()) {
        MeshShapeFace(*shape, face, output);
        return;
    }
    if (!points || !pointIds)
        return;
    // The smaller of the two counts is used, so a pointCount larger than the id list cannot read
    // past its end. Fewer than three points do not form a polygon.
    const int count = std::min<int>(pointCount, static_cast<int>(pointIds->GetNumberOfIds()));
    if (count < 3)
        return;
    vtkNew<vtkPoints> facePoints;
    vtkNew<vtkPolygon> polygon;
    polygon->GetPointIds()->SetNumberOfIds(count);
    for (int i = 0; i < count; ++i) {
        const vtkIdType id = pointIds->GetId(i);
        if (id < 0 || id >= points->GetNumberOfPoints())
            return;
        // Points are copied in polygon order and renumbered from 0, so the result carries no
        // unused points. For example, ids {7, 3, 9, 12} become points 0 to 3, and the triangle
        // filter then splits that quad into two triangles.
        facePoints->InsertNextPoint(points->GetPoint(id));
        polygon->GetPointIds()->SetId(i, i);
    }
    vtkNew<vtkCellArray> cells;
    cells->InsertNextCell(polygon);
    vtkNew<vtkPolyData> temp;
    temp->SetPoints(facePoints);
    temp->SetPolys(cells);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputData(temp);
    triangles->Update();
    output->DeepCopy(triangles->GetOutput());
}

// Returns a new mesh that the caller must Delete, or null when the clone is not poly data, has no
// point normals or has no such polygon. The polygon check also applies to objects with a shape, so
// the face index must be valid in the clone's mesh as well as in the shape. A non-null result can
// still be empty if meshing failed.
vtkPolyData *QelObject::BuildFaceSurface(int face)
{
    vtkDataSet *clone = GetCloneData();
    vtkPolyData *poly = vtkPolyData::SafeDownCast(clone);
    vtkPolyData *surface = nullptr;
    vtkNew<vtkIdList> ids;
    if (poly && poly->GetPointData()->GetNormals() && PolygonIds(poly, face, ids)) {
        surface = vtkPolyData::New();
        CalculateObjectFaceActorData(static_cast<int>(ids->GetNumberOfIds()), poly->GetPoints(), face, ids, surface);
    }
    if (clone)
        clone->Delete();
    return surface;
}

// Unlike BuildFaceSurface, this does not ask for point normals and never returns null: a missing
// face gives an empty mesh. The caller owns the result in either case.
vtkPolyData *QelObject::CalculateReflectiveListeningSurface(int face)
{
    vtkPolyData *out = vtkPolyData::New();
    vtkDataSet *clone = GetCloneData();
    vtkPolyData *poly = vtkPolyData::SafeDownCast(clone);
    vtkNew<vtkIdList> ids;
    if (poly && PolygonIds(poly, face, ids))
        CalculateObjectFaceActorData(static_cast<int>(ids->GetNumberOfIds()), poly->GetPoints(), face, ids, out);
    if (clone)
        clone->Delete();
    return out;
}

// Loads the corner points of the face into the objectPoints member and then takes the opposite of
// IsPlanarSurface. Earlier contents of objectPoints are lost, and the member is left empty when
// the face or the point normals are missing.
bool QelObject::CheckObjectFaceIsCurvedSurface(int face)
{
    objectPoints->Reset();
    vtkDataSet *clone = GetCloneData();
    vtkPolyData *poly = vtkPolyData::SafeDownCast(clone);
    vtkNew<vtkIdList> ids;
    if (poly && poly->GetPointData()->GetNormals() && PolygonIds(poly, face, ids)) {
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
            objectPoints->InsertNextPoint(poly->GetPoint(ids->GetId(i)));
    }
    if (clone)
        clone->Delete();
    // Points were replaced in place, so the modification time is raised by hand to let anything
    // that depends on objectPoints notice the change.
    objectPoints->Modified();
    return !IsPlanarSurface();
}

// ---------------------------------------------------------------- surfaces

QelObject::SurfaceActorMap *QelObject::SurfaceMaps(bool through, int view)
{
    SurfaceActorMap *prediction[4] = {&predictionSurfaceActors1, &predictionSurfaceActors2, &predictionSurfaceActors3,
                                      &predictionSurfaceActors4};
    SurfaceActorMap *throughMaps[4] = {&throughSurfaceActors1, &throughSurfaceActors2, &throughSurfaceActors3,
                                       &throughSurfaceActors4};
    return through ? throughMaps[view] : prediction[view];
}

const QelObject::SurfaceActorMap *QelObject::SurfaceMaps(bool through, int view) const
{
    return const_cast<QelObject *>(this)->SurfaceMaps(through, view);
}

// Builds the user transform of a surface actor. Meshes taken from a shape are used in their own
// coordinates, so only the offset applies to them; polygon meshes also need the object's
// transform. In VTK's default pre-multiply mode the offset acts along the object's local axes, so
// direction (0, 0, 1) with offset 0.5 follows the object when it is rotated.
void QelObject::SurfacePlacement(vtkTransform *out, const double *direction, double offset)
{
    out->Identity();
    if (!HasShape() && transform)
        out->DeepCopy(transform);
    out->Translate(direction[0] * offset, direction[1] * offset, direction[2] * offset);
}

// Builds the actor for one face, registers it in the maps of all four views and, if show is set,
// adds it to the renderers. Nothing changes when the face has no surface, not even the stored
// offset. The offset is recorded for prediction surfaces only.
void QelObject::CalculateListeningSurface(double offset, int face, const bool &through, bool refresh,
                                          const bool &show)
{
    vtkPolyData *surface = BuildFaceSurface(face);
    if (!surface)
        return;
    if (!through) {
        auto record = predictionSurfaceRecords.find(face);
        if (record != predictionSurfaceRecords.end())
            record->second->offset = offset;
    }

    QelActor *actor = QelActor::New();
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(surface);
    // The mapper now holds its own reference, so the one received from BuildFaceSurface is given
    // up here.
    surface->Delete();
    actor->SetMapper(mapper);
    actor->SetOwner(this);
    actor->SetActorID(objectId);
    vtkProperty *property = actor->GetProperty();
    property->SetOpacity(GetFaceListeningSurfaceOpacityValue(face));
    property->SetRepresentationToSurface();
    if (through)
        property->SetColor(5.0, 0.5, 0.5);
    else
        property->SetColor(0.5, 0.5, 5.0);
    vtkNew<vtkTransform> placement;
    const double up[3] = {0.0, 0.0, 1.0};
    SurfacePlacement(placement, up, offset);
    actor->SetUserTransform(placement);
    // Surfaces are kept out of picking, so a click goes through to whatever lies behind them.
    actor->SetPickable(0);
    // Surfaces of a grouped object, or of objects being created from saved properties, start
    // hidden. They are still registered, so a later visibility call can show them.
    bool visible = !isGrouped;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (project && project->getIsObjCreatedFromSavedProp())
        visible = false;
    actor->SetVisibility(visible ? 1 : 0);

    // The first view's map decides whether the face already has an actor. If it does, the new
    // actor is discarded and the registered one stays with its mapper, opacity and placement;
    // releasing it through a remove operation is what makes room for a rebuilt one.
    SurfaceActorMap &first = *SurfaceMaps(through, 0);
    if (!first.count(face)) {
        first[face] = actor;
    } else {
        actor->Delete();
        actor = first[face];
    }
    // The other views get duplicates, so each view has an actor of its own. Each map entry owns
    // one reference, given back by Delete when the entry is released.
    for (int view = 1; view < 4; ++view) {
        SurfaceActorMap &map = *SurfaceMaps(through, view);
        if (!map.count(face))
            map[face] = actor->GetDuplicate();
    }
    if (show)
        UpdateAllListeningSurfaceActors(through, QEL_LS_OPERATION_ADD, face, false);
    if (refresh)
        QelViewRequests::Views()->Refresh();
}

// Stores the prediction state and, when apply is set, brings the actors in line with it. With
// apply false only the state changes and offset and show are ignored. An index outside the
// object's faces does nothing.
void QelObject::SetFaceAsListeningSurface(int face, int state, double offset, bool apply, const bool &show)
{
    if (face < 0 || face >= GetNumberOfFaces())
        return;
    // The list is indexed directly after a check against GetNumberOfFaces, so it must hold at
    // least that many entries.
    facePredictionStates[static_cast<size_t>(face)] = state;
    if (!apply)
        return;
    if (state == QEL_LISTENING_SURFACE) {
        CalculateListeningSurface(offset, face, false, true, show);
    } else {
        UpdateAllListeningSurfaceActors(false, QEL_LS_OPERATION_REMOVE, face, true);
        QelViewRequests::Views()->Refresh();
    }
}

// Through counterpart of SetFaceAsListeningSurface. Any state other than QEL_PASSES_THROUGH builds
// a surface, and it lies on the face itself, with offset 0.
void QelObject::SetAsThrough(int face, int state, bool apply, const bool &show)
{
    if (face < 0 || face >= GetNumberOfFaces())
        return;
    faceThroughStates[static_cast<size_t>(face)] = state;
    if (!apply)
        return;
    if (state == QEL_PASSES_THROUGH) {
        UpdateAllListeningSurfaceActors(true, QEL_LS_OPERATION_REMOVE, face, true);
        QelViewRequests::Views()->Refresh();
    } else {
        CalculateListeningSurface(0.0, face, true, true, show);
    }
}

// Copies this object's part of lists that may cover several objects: entry first goes to face 0,
// first + 1 to face 1, and so on. With first = 6, end = 12 and six faces, entries 6 to 11 fill
// faces 0 to 5. The lists must be filled before surfaces are created, because creation reads the
// states and opacities back from them.
void QelObject::SetFaceAsListeningSurfaceforAllFaces(const std::vector<int> &predictionStates,
                                                     const std::vector<int> &throughStates,
                                                     const std::vector<int> &reflectiveStates,
                                                     const std::vector<int> &predictionPartials,
                                                     const std::vector<int> &throughPartials,
                                                     const std::vector<int> &reflectivePartials,
                                                     const std::vector<double> &opacities, int first, int end,
                                                     std::vector<double> offsets, bool create)
{
    // The slice is bounded by every list handed in, so a short list ends the
    // copy instead of reading past its end.
    size_t limit = std::min({predictionStates.size(), throughStates.size(), reflectiveStates.size(),
                             predictionPartials.size(), throughPartials.size(), reflectivePartials.size(),
                             opacities.size()});
    const int last = std::min<int>(end, static_cast<int>(limit));
    for (int i = std::max(first, 0), j = 0; i < last && j < GetNumberOfFaces(); ++i, ++j) {
        const size_t s = static_cast<size_t>(i);
        const size_t f = static_cast<size_t>(j);
        facePredictionStates[f] = predictionStates[s];
        faceThroughStates[f] = throughStates[s];
        faceReflectiveProperties[f] = reflectiveStates[s];
        facePredictionPartialValues[f] = predictionPartials[s];
        faceThroughPartialValues[f] = throughPartials[s];
        faceReflectivePartialValues[f] = reflectivePartials[s];
        faceOpacityValues[f] = opacities[s];
        // Offsets are not part of the common limit. A face without an entry in offsets keeps its
        // recorded value while its other properties are still copied.
        auto record = predictionSurfaceRecords.find(j);
        if (record != predictionSurfaceRecords.end() && s < offsets.size())
            record->second->offset = offsets[s];
    }
    // The range ends after this object's own faces, so entries belonging to the next object in the
    // lists are not used.
    if (create)
        CreateListeningSurfaceforFaces(offsets, first, std::min(end, first + GetNumberOfFaces()));
}

// Brings the actors of each face in line with its stored states: a marked face gets its surface,
// any other has its actors removed and released. The single face calls skip the refresh so that
// the views are redrawn once at the end.
void QelObject::CreateListeningSurfaceforFaces(std::vector<double> offsets, int first, int end)
{
    for (int i = 0; first + i < end && i < GetNumberOfFaces(); ++i) {
        const size_t s = static_cast<size_t>(first + i);
        // The offset is indexed by position in the shared list, while the fallback uses the
        // object's own face index. With first = 6, face 2 reads offsets[8], or its recorded offset
        // if the list is shorter.
        const double offset = (first + i >= 0 && s < offsets.size()) ? offsets[s] : GetLSOffsetForFace(i);
        if (GetFacePredictionState(i) == QEL_LISTENING_SURFACE)
            CalculateListeningSurface(offset, i, false, false, true);
        else
            UpdateAllListeningSurfaceActors(false, QEL_LS_OPERATION_REMOVE, i, true);
        if (GetFaceThroughState(i) == QEL_PASSES_THROUGH)
            UpdateAllListeningSurfaceActors(true, QEL_LS_OPERATION_REMOVE, i, true);
        else
            CalculateListeningSurface(offset, i, true, false, true);
    }
    QelViewRequests::Views()->Refresh();
}

// Records the offset even when the face has no actor yet, in which case it returns false.
// Otherwise it moves the existing actors of all four views along the recorded direction, without
// building any mesh again.
bool QelObject::SetOffsetForListeningSurface(int face, double offset)
{
    auto record = predictionSurfaceRecords.find(face);
    if (record != predictionSurfaceRecords.end())
        record->second->offset = offset;
    if (!predictionSurfaceActors1.count(face))
        return false;
    const double up[3] = {0.0, 0.0, 1.0};
    const double *direction = record != predictionSurfaceRecords.end() ? record->second->direction : up;
    vtkNew<vtkTransform> placement;
    SurfacePlacement(placement, direction, offset);
    for (int view = 0; view < 4; ++view) {
        SurfaceActorMap &map = *SurfaceMaps(false, view);
        auto it = map.find(face);
        // All views are given the same transform object, which stays alive through the actors'
        // references after the local handle is gone.
        if (it != map.end() && it->second)
            it->second->SetUserTransform(placement);
    }
    return true;
}

double QelObject::GetLSOffsetForFace(int face) const
{
    auto record = predictionSurfaceRecords.find(face);
    return record != predictionSurfaceRecords.end() ? record->second->offset : 0.0;
}

// Checks a placed listening surface against the venue limits. True is also the answer when there
// is nothing to check: a face out of range, one that is not a listening surface, or one without an
// actor or mesh.
bool QelObject::isOffsetWithinBounds(const int &face)
{
    if (face < 0 || face >= GetNumberOfFaces())
        return true;
    auto it = predictionSurfaceActors1.find(face);
    if (it == predictionSurfaceActors1.end() || !it->second || GetFacePredictionState(face) != QEL_LISTENING_SURFACE)
        return true;
    QelActor *actor = it->second;
    vtkDataSet *input = actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr;
    if (!input)
        return true;
    vtkNew<vtkTransformFilter> filter;
    vtkNew<vtkTransform> identity;
    // The mesh points themselves are transformed before the bounds are taken. For a rotated
    // surface this gives a tighter box than transforming the corners of the original box would.
    filter->SetInputData(input);
    vtkLinearTransform *user = vtkLinearTransform::SafeDownCast(actor->GetUserTransform());
    filter->SetTransform(user ? static_cast<vtkAbstractTransform *>(user) : identity.GetPointer());
    filter->Update();
    double bounds[6];
    filter->GetOutput()->GetBounds(bounds);
    return QelVenueLimiter::GetLimiterInstance()->IsValidBounds(bounds);
}

// The pointer is borrowed from the face record, so the caller must not Delete it. Null means that
// the face has no record or the record has no transform.
vtkTransform *QelObject::GetListeningSurfaceTransform(const int &face) const
{
    auto record = predictionSurfaceRecords.find(face);
    return record != predictionSurfaceRecords.end() ? record->second->transform : nullptr;
}

// Looks in the first view's map, which CalculateListeningSurface fills first and which therefore
// stands for the face in general. The returned actor stays owned by the map.
QelActor *QelObject::GetListeningSurface(int face, const bool &through) const
{
    const SurfaceActorMap &map = *SurfaceMaps(through, 0);
    auto it = map.find(face);
    return it != map.end() ? it->second : nullptr;
}

QelActor *QelObject::GetListeningSurfaceInView(int face, const bool &through, int view) const
{
    if (view < 0 || view > 3)
        return nullptr;
    const SurfaceActorMap &map = *SurfaceMaps(through, view);
    auto it = map.find(face);
    return it != map.end() ? it->second : nullptr;
}

QelActor *QelObject::GetListeningSurfaceByName(const QString &surfaceName) const
{
    auto it = faceNames.find(surfaceName);
    if (it == faceNames.end())
        return nullptr;
    return GetListeningSurface(it->second, false);
}

void QelObject::AddListeningSurface(int face, const bool &through)
{
    UpdateAllListeningSurfaceActors(through, QEL_LS_OPERATION_ADD, face, false);
}

// Takes the actors out of the renderers but keeps them in the maps, so AddListeningSurface can
// show them again. DeleteListeningSurface also releases them.
void QelObject::RemoveListeningSurface(int face, const bool &through)
{
    UpdateAllListeningSurfaceActors(through, QEL_LS_OPERATION_REMOVE, face, false);
}

void QelObject::DeleteListeningSurface(int face, const bool &through, bool refresh)
{
    UpdateAllListeningSurfaceActors(through, QEL_LS_OPERATION_REMOVE, face, true);
    if (refresh)
        QelViewRequests::Views()->Refresh();
}

// Resets the prediction and through states of every face and releases the actors of both kinds.
// Reflective properties, partial values, opacities and recorded offsets are kept.
void QelObject::ClearListeningSurface()
{
    for (int face = 0; face < GetNumberOfFaces(); ++face) {
        faceThroughStates[static_cast<size_t>(face)] = QEL_PASSES_THROUGH;
        facePredictionStates[static_cast<size_t>(face)] = QEL_NOT_LISTENING_SURFACE;
        UpdateAllListeningSurfaceActors(true, QEL_LS_OPERATION_REMOVE, face, true);
        UpdateAllListeningSurfaceActors(false, QEL_LS_OPERATION_REMOVE, face, true);
    }
    QelViewRequests::Views()->Refresh();
}

// Applies one operation to the face's actor in each of the four views. The release flag matters
// only for a removal, where it also drops the actor from its map.
void QelObject::UpdateAllListeningSurfaceActors(bool through, QEL_LS_OPERATION operation, int face, bool release)
{
    for (int view = 0; view < 4; ++view)
        AddListeningSurfaceToRenderer(*SurfaceMaps(through, view), face, operation, release, view);
}

void QelObject::AddListeningSurfaceToRenderer(SurfaceActorMap &map, int face, QEL_LS_OPERATION operation,
                                              bool release, int view)
{
    auto it = map.find(face);
    if (it == map.end())
        return;
    QelViewRequests *canvas = QelViewRequests::Views();
    if (operation == QEL_LS_OPERATION_ADD) {
        canvas->ActOnListeningSurface(it->second, 1, view);
        return;
    }
    // The actor leaves the renderer before its reference is dropped, so the view is never handed a
    // pointer that this map has already released. Erasing the entry afterwards lets the next
    // calculation register a new actor.
    canvas->ActOnListeningSurface(it->second, 2, view);
    if (release) {
        if (it->second)
            it->second->Delete();
        map.erase(it);
    }
}

// Changes the visibility of the actors only; the main prediction and through switches keep their
// values. No refresh is requested here, so that is left to the caller.
void QelObject::ToggleListeningAndThroughSurfaceVisibility(const bool &visible)
{
    for (bool through : {false, true})
        for (int view = 0; view < 4; ++view)
            for (auto &entry : *SurfaceMaps(through, view))
                if (entry.second)
                    entry.second->SetVisibility(visible ? 1 : 0);
}

// Remembers the switch and applies it to the prediction actors registered at this moment, in all
// views. The face states are not changed, so switching back on shows the same surfaces again.
void QelObject::SetMainPredictionSwitch(const bool &on)
{
    mainPredictionSwitch = on;
    for (int view = 0; view < 4; ++view)
        for (auto &entry : *SurfaceMaps(false, view))
            if (entry.second)
                entry.second->SetVisibility(on ? 1 : 0);
}

void QelObject::SetMainThroughSwitch(const bool &on)
{
    mainThroughSwitch = on;
    for (int view = 0; view < 4; ++view)
        for (auto &entry : *SurfaceMaps(true, view))
            if (entry.second)
                entry.second->SetVisibility(on ? 1 : 0);
}

// Makes existing surfaces follow a change of the object. With a shape, the face is meshed again
// and t is not used; without one, t is combined with the recorded offset, and a null t leaves the
// actors alone. The first view's map drives the loop, and a face without a record is skipped.
void QelObject::UpdateLSTransform(vtkTransform *t)
{
    for (bool through : {false, true}) {
        const std::map<int, QelLSFaceRecord *> &records = through ? throughSurfaceRecords : predictionSurfaceRecords;
        for (auto &entry : *SurfaceMaps(through, 0)) {
            const int face = entry.first;
            auto record = records.find(face);
            if (!entry.second || record == records.end())
                continue;
            if (HasShape()) {
                vtkNew<vtkPolyData> surface;
                // If meshing fails, the actors keep the mesh they already show.
                if (!MeshShapeFace(*shape, face, surface))
                    continue;
                for (int view = 0; view < 4; ++view) {
                    SurfaceActorMap &map = *SurfaceMaps(through, view);
                    auto it = map.find(face);
                    if (it == map.end() || !it->second)
                        continue;
                    // The four views share this one mesh. Each mapper takes a reference, so it
                    // outlives the local handle. The actors' user transforms are not touched, so
                    // their offset stays in effect.
                    if (auto *mapper = vtkDataSetMapper::SafeDownCast(it->second->GetMapper()))
                        mapper->SetInputData(surface);
                    it->second->Modified();
                }
            } else if (t) {
                vtkNew<vtkTransform> placement;
                placement->DeepCopy(t);
                const QelLSFaceRecord *r = record->second;
                // The translation is added after copying t, so in the default pre-multiply mode
                // the offset follows the object's own axes, as in SurfacePlacement.
                placement->Translate(r->direction[0] * r->offset, r->direction[1] * r->offset,
                                     r->direction[2] * r->offset);
                for (int view = 0; view < 4; ++view) {
                    SurfaceActorMap &map = *SurfaceMaps(through, view);
                    auto it = map.find(face);
                    if (it != map.end() && it->second)
                        it->second->SetUserTransform(placement);
                }
            }
        }
    }
}

void QelObject::RemoveListeningAndTroughSurfaceActors()
{
    // An object outliving the views (a preview freed after the main window)
    // has no renderer to take its surfaces from: asking for the manager
    // then would make a new one, with four views, at exit.
    QelViewRequests *canvas = QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
    // Releases the surface actors of both kinds in all views. The actors are deleted even when
    // there is no view manager, since the maps hold references of their own; each map is cleared
    // after its loop because erasing inside it would invalidate the iterator.
    for (bool through : {true, false}) {
        for (int view = 0; view < 4; ++view) {
            SurfaceActorMap &map = *SurfaceMaps(through, view);
            for (auto &entry : map) {
                if (!entry.second)
                    continue;
                if (canvas)
                    canvas->ActOnListeningSurface(entry.second, 2, view);
                entry.second->Delete();
            }
            map.clear();
        }
    }
}

// Gives the caller's actor a mesh of the face. Only the mapper is set: placement, colour and
// display stay with the caller, and the actor is not entered in any map. If the face cannot be
// built, the actor keeps its former mapper.
void QelObject::CreateTemporaryHighlightedSurface(int face, QelActor *actor)
{
    if (!actor)
        return;
    vtkPolyData *surface = BuildFaceSurface(face);
    if (!surface)
        return;
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(surface);
    surface->Delete();
    actor->SetMapper(mapper);
}

// Collects the values describing each face that is a listening surface with an actor, or whose
// reflective property is 1. A listening face without an actor is left out unless it also reflects,
// so the result can be shorter than the face count; snap.face tells which face an entry belongs
// to.
std::vector<QelListeningSurfaceSnapshot> QelObject::TakeListeningSurfaceSnapshot() const
{
    std::vector<QelListeningSurfaceSnapshot> result;
    for (int face = 0; face < GetNumberOfFaces(); ++face) {
        const bool listening = GetFacePredictionState(face) == QEL_LISTENING_SURFACE;
        const bool reflecting = GetReflectiveProperty(face) == 1;
        QelActor *actor = GetListeningSurface(face, false);
        if (!(listening && actor) && !reflecting)
            continue;
        QelListeningSurfaceSnapshot snap;
        snap.objectId = objectId;
        snap.faceName = GetListeningSurfaceName(face);
        snap.face = face;
        snap.predictionState = GetFacePredictionState(face);
        snap.reflectiveState = GetReflectiveProperty(face);
        snap.offset = GetLSOffsetForFace(face);
        snap.normal = GetNormalOfFace(face);
        // Stands in where the record has no transform or the actor is missing, so both arrays
        // always hold a valid matrix.
        vtkNew<vtkMatrix4x4> identity;
        vtkTransform *meshTransform = GetListeningSurfaceTransform(face);
        ToArray(meshTransform ? meshTransform->GetMatrix() : identity.GetPointer(), snap.meshTransform);
        vtkLinearTransform *user = actor ? vtkLinearTransform::SafeDownCast(actor->GetUserTransform()) : nullptr;
        ToArray(user ? user->GetMatrix() : identity.GetPointer(), snap.actorTransform);
        // A face that only reflects gets its values but no mesh, so readers must expect
        // snap.surface to be null.
        if (listening && actor && actor->GetMapper()) {
            if (vtkPolyData *input = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())) {
                snap.surface = vtkSmartPointer<vtkPolyData>::New();
                // A deep copy separates the snapshot from the live mesh, so later edits or the
                // release of the actor do not alter it.
                snap.surface->DeepCopy(input);
            }
        }
        result.push_back(std::move(snap));
    }
    return result;
}
