#include "Graphics/QelFreeDraw.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkPolygon.h>
#include <vtkTransform.h>
#include <vtkTriangleFilter.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <initializer_list>

namespace {
vtkPoints *NewPointList()
{
    vtkPoints *points = vtkPoints::New();
    points->SetDataTypeToDouble();
    return points;
}

gp_Pnt VertexAt(vtkPoints *points, vtkIdType i)
{
    double p[3];
    points->GetPoint(i, p);
    return gp_Pnt(p[0], p[1], p[2]);
}
} // namespace

QelFreeDraw::QelFreeDraw()
{
    isInteractive = true;
    is2D = true;
    objectType = QEL_FREE_DRAW;
    UseDefaultRecords(QEL_FREE_DRAW);
    localPoints = NewPointList();
    worldPoints = NewPointList();
    lineCells = vtkCellArray::New();
    polygonCells = vtkCellArray::New();
    polygon = vtkPolygon::New();
    lineData = vtkPolyData::New();
    surfaceData = vtkPolyData::New();
    lineData->SetPoints(localPoints);
    lineData->SetLines(lineCells);
    constraint = QEL_SCALE_GROUP;
    data = lineData;
}

QelFreeDraw::~QelFreeDraw()
{
    // The actor heads view list 1, which the base releases.
    actor = nullptr;
    data = nullptr;
    for (vtkObjectBase *owned : std::initializer_list<vtkObjectBase *>{lineData, surfaceData, polygonCells, polygon,
                                                                        lineCells, localPoints, worldPoints}) {
        if (owned)
            owned->Delete();
    }
}

QelActor *QelFreeDraw::Actor() const
{
    return PrimaryIfHeading(actor);
}

vtkActor *QelFreeDraw::GetActor()
{
    return Actor();
}

// ---------------------------------------------------------------- drawing

void QelFreeDraw::SetLocalVertex(vtkIdType index, const double *p)
{
    if (index < localPoints->GetNumberOfPoints())
        localPoints->SetPoint(index, p);
    else
        localPoints->InsertNextPoint(p);
}

void QelFreeDraw::KeepLocalVertices(vtkIdType count)
{
    if (count >= localPoints->GetNumberOfPoints())
        return;
    vtkNew<vtkPoints> kept;
    kept->SetDataType(localPoints->GetDataType());
    for (vtkIdType i = 0; i < count; ++i)
        kept->InsertNextPoint(localPoints->GetPoint(i));
    localPoints->DeepCopy(kept);
}

void QelFreeDraw::BuildCells(vtkIdType k, bool closing, bool withPolygon)
{
    if (withPolygon)
        polygon->GetPointIds()->SetNumberOfIds(k);
    for (vtkIdType i = 0; i < k; ++i) {
        if (withPolygon)
            polygon->GetPointIds()->SetId(i, i);
        const vtkIdType j = (i + 1) % k;
        if (j == 0 && !closing)
            continue;
        const vtkIdType cell[2] = {i, j};
        lineCells->InsertNextCell(2, cell);
    }
}

void QelFreeDraw::ComputeSurfaceNormals()
{
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(surfaceData);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    // One normal per vertex: the list must stay the vertex list.
    normals->SplittingOff();
    normals->Update();
    vtkDataArray *computed = normals->GetOutput()->GetPointData()->GetNormals();
    if (computed && computed->GetNumberOfTuples() == surfaceData->GetNumberOfPoints()) {
        vtkSmartPointer<vtkDataArray> copy;
        copy.TakeReference(computed->NewInstance());
        copy->DeepCopy(computed);
        surfaceData->GetPointData()->SetNormals(copy);
    }
}

void QelFreeDraw::ShowLines()
{
    lineData->Initialize();
    lineData->SetPoints(localPoints);
    lineData->SetLines(lineCells);
}

void QelFreeDraw::ShowSurface()
{
    // Without points of its own, the copy cannot copy the vertex list onto
    // itself; it takes the shared list afterwards.
    lineData->SetPoints(nullptr);
    lineData->DeepCopy(surfaceData);
    lineData->SetPoints(localPoints);
}

void QelFreeDraw::MarkDrawn()
{
    lineData->Modified();
    QelActor *a = isRendered ? Actor() : nullptr;
    if (!a)
        return;
    if (vtkMapper *mapper = a->GetMapper()) {
        if (vtkDataSet *input = mapper->GetInput())
            input->Modified();
        mapper->Modified();
    }
    a->Modified();
}

bool QelFreeDraw::AddPoint(double x, double y, double z, QEL_FREE_DRAW_OPERATIONS operation)
{
    const double p[3] = {x, y, z};
    int step = operation;
    // Fewer than three placed vertices make no polygon.
    if (step == QEL_FREE_DRAW_OPERATIONS_CLOSE && localPoints->GetNumberOfPoints() < 4)
        step = QEL_FREE_DRAW_OPERATIONS_STOP;

    switch (step) {
    case QEL_FREE_DRAW_OPERATIONS_MOVE:
        drawingInProgress = true;
        SetLocalVertex(lastPointIndex, p);
        break;
    case QEL_FREE_DRAW_OPERATIONS_ADD_POINT: {
        drawingInProgress = true;
        SetLocalVertex(lastPointIndex, p);
        const vtkIdType n = localPoints->GetNumberOfPoints();
        if (n > 1) {
            for (vtkIdType i = 0; i < n - 1; ++i) {
                double q[3];
                localPoints->GetPoint(i, q);
                if (QelCommonUtils::IsEqual(q[0], x) && QelCommonUtils::IsEqual(q[1], y)
                    && QelCommonUtils::IsEqual(q[2], z))
                    return false;
            }
        }
        localPoints->InsertNextPoint(p);
        lastPointIndex = static_cast<std::int32_t>(localPoints->GetNumberOfPoints() - 1);
        if (lastPointIndex > 0) {
            const vtkIdType cell[2] = {lastPointIndex - 1, lastPointIndex};
            lineCells->InsertNextCell(2, cell);
        }
        break;
    }
    case QEL_FREE_DRAW_OPERATIONS_CLOSE: {
        drawingInProgress = false;
        lineCells->Reset();
        if (!polygon)
            polygon = vtkPolygon::New();
        // A closed outline has exactly one polygon cell.
        if (!polygonCells)
            polygonCells = vtkCellArray::New();
        polygonCells->Reset();
        const vtkIdType k = lastPointIndex;
        BuildCells(k, true, true);
        KeepLocalVertices(k);
        polygonCells->InsertNextCell(polygon);
        surfaceData->Initialize();
        surfaceData->SetPoints(localPoints);
        surfaceData->SetPolys(polygonCells);
        ComputeSurfaceNormals();
        if (isRendered)
            ShowSurface();
        else
            ShowLines();
        closedSurface = true;
        break;
    }
    case QEL_FREE_DRAW_OPERATIONS_STOP: {
        drawingInProgress = false;
        lineCells->Reset();
        const vtkIdType k = lastPointIndex;
        BuildCells(k, false, false);
        KeepLocalVertices(k);
        ShowLines();
        break;
    }
    default:
        // Start and unknown steps change nothing: running the finish below
        // would copy object coordinates over the world vertices of a placed
        // outline and append its snapping points a second time.
        return true;
    }

    MarkDrawn();
    worldPoints->DeepCopy(localPoints);
    if (!drawingInProgress)
        CalculateCenterAndSideReferencePoints();
    return true;
}

// ---------------------------------------------------------------- replacing the outline

void QelFreeDraw::AddPoints(const std::vector<float> &xyz, bool closed)
{
    const size_t m = xyz.size();
    const vtkIdType k = static_cast<vtkIdType>(m / 3);
    // Two vertices, like one or none, make no polygon.
    const bool surface = closed && k >= 3;

    drawingInProgress = false;
    if (polygonCells)
        polygonCells->Delete();
    polygonCells = vtkCellArray::New();
    if (polygon)
        polygon->Delete();
    polygon = vtkPolygon::New();
    localPoints->Reset();
    worldPoints->Reset();
    lineCells->Reset();
    polygon->GetPointIds()->SetNumberOfIds(k);

    for (vtkIdType i = 0; i < k; ++i) {
        const size_t at = static_cast<size_t>(3 * i);
        worldPoints->InsertNextPoint(static_cast<double>(xyz[at]), static_cast<double>(xyz[at + 1]),
                                     static_cast<double>(xyz[at + 2]));
    }
    worldPoints->Modified();
    GetOriginalPoints(localPoints);
    BuildCells(k, surface, true);
    ShowLines();

    if (surface) {
        polygonCells->InsertNextCell(polygon);
        surfaceData->Initialize();
        surfaceData->SetPoints(localPoints);
        surfaceData->SetPolys(polygonCells);
        ComputeSurfaceNormals();
        ShowSurface();
    }
    closedSurface = surface;
    FinishReplacedOutline();
    CalculateCenterAndSideReferencePoints();
}

void QelFreeDraw::RevertToPoints(vtkPoints *points, bool closed, bool reopen, QVector3D cursor)
{
    if (!points)
        return;
    vtkNew<vtkPoints> given;
    given->SetDataTypeToDouble();
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        given->InsertNextPoint(points->GetPoint(i));
    if (drawingInProgress && !closed) {
        const vtkIdType held = worldPoints->GetNumberOfPoints();
        if (held < points->GetNumberOfPoints() || held == 0)
            given->InsertNextPoint(cursor.x(), cursor.y(), cursor.z());
        else
            given->InsertNextPoint(worldPoints->GetPoint(held - 1));
    }
    worldPoints->DeepCopy(given);
    GetOriginalPoints(localPoints);
    closedSurface = closed && !reopen;
    const vtkIdType k = localPoints->GetNumberOfPoints();
    lastPointIndex = static_cast<std::int32_t>(k - 1);
    lineCells->Reset();

    if (!closed) {
        BuildCells(k, false, false);
        // An open outline shows no polygon, whatever it was before.
        ShowLines();
    } else {
        surfaceData->Delete();
        surfaceData = vtkPolyData::New();
        surfaceData->SetPoints(localPoints);
        if (polygonCells)
            polygonCells->Delete();
        polygonCells = nullptr;
        if (polygon)
            polygon->Delete();
        polygon = nullptr;
        if (!reopen) {
            polygonCells = vtkCellArray::New();
            polygon = vtkPolygon::New();
            BuildCells(k, true, true);
            polygonCells->InsertNextCell(polygon);
            surfaceData->SetPolys(polygonCells);
            ComputeSurfaceNormals();
        } else {
            BuildCells(k, false, false);
            surfaceData->SetLines(lineCells);
        }
        if (isRendered)
            ShowSurface();
        else
            ShowLines();
    }
    FinishReplacedOutline();
    if (!drawingInProgress)
        CalculateCenterAndSideReferencePoints();
}

void QelFreeDraw::FinishReplacedOutline()
{
    lineData->Modified();
    double b[6];
    lineData->GetBounds(b);
    // The record places the outline's centre in the world: taken through the
    // transform that made the object coordinates, the placement rebuilt from
    // the record is that transform again and the given world vertices stay
    // where they were given.
    double centre[3] = {(b[0] + b[1]) * 0.5, (b[2] + b[3]) * 0.5, (b[4] + b[5]) * 0.5};
    // Without an actor the placement turns and scales about the object's
    // anchor: the outline's centre, as a shown drawing without a handle does.
    centerPosition = QVector3D(static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                               static_cast<float>(centre[2]));
    if (vtkTransform *t = GetTransform())
        t->TransformPoint(centre, centre);
    primitiveProperties->setX(static_cast<float>(centre[0]));
    primitiveProperties->setY(static_cast<float>(centre[1]));
    primitiveProperties->setZ(static_cast<float>(centre[2]));
    if (QelActor *a = isRendered ? Actor() : nullptr) {
        if (QelAxesIndicator *handle = a->GetAxisIndicator())
            handle->ResetReferencePoint();
        if (a->GetMapper())
            a->GetMapper()->Modified();
        a->Modified();
    }
    ApplyPrimitiveProperties(false, false);
    // Listening and through surfaces of the outline are rebuilt on the new one.
    if (GetFacePredictionState(0) == QEL_LISTENING_SURFACE) {
        const double offset = GetLSOffsetForFace(0);
        SetFaceAsListeningSurface(0, QEL_NOT_LISTENING_SURFACE, offset, true, true);
        SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, offset, true, true);
    }
    if (GetNumberOfFaces() > 0 && GetFaceThroughState(0) == QEL_THROUGH_SURFACE) {
        SetAsThrough(0, QEL_PASSES_THROUGH, true, true);
        SetAsThrough(0, QEL_THROUGH_SURFACE, true, true);
    }
}

void QelFreeDraw::CalculateCenterAndSideReferencePoints()
{
    // An empty outline has nothing to snap to (its bounds are undefined).
    if (localPoints->GetNumberOfPoints() == 0)
        return;
    AppendSnapPoints(vtkPolyData::SafeDownCast(data),
                     QStringLiteral("Begin -> FreedrawCalculateCenterAndSideReferencePoints"),
                     QStringLiteral("End <- FreeDrawCalculateCenterAndSideReferencePoints"),
                     QStringLiteral("Error while updating reference point for free draw"), false, true);
    // The surface shares the vertex list: its normals keep one per point too.
    PadPointArrays(surfaceData);
}

// ---------------------------------------------------------------- points

void QelFreeDraw::GetPoints(std::vector<float> &out)
{
    for (vtkIdType i = 0; i < worldPoints->GetNumberOfPoints(); ++i) {
        double p[3];
        worldPoints->GetPoint(i, p);
        out.push_back(static_cast<float>(p[0]));
        out.push_back(static_cast<float>(p[1]));
        out.push_back(static_cast<float>(p[2]));
    }
}

void QelFreeDraw::GetOriginalPoints(vtkPoints *out)
{
    vtkTransform *t = GetTransform();
    if (!out || !t)
        return;
    vtkNew<vtkMatrix4x4> inverse;
    vtkMatrix4x4::Invert(t->GetMatrix(), inverse);
    out->Reset();
    for (vtkIdType i = 0; i < worldPoints->GetNumberOfPoints(); ++i) {
        double world[3];
        double local[3];
        worldPoints->GetPoint(i, world);
        GetTransformedPoint(inverse, world, local);
        out->InsertNextPoint(local);
    }
    out->Modified();
}

void QelFreeDraw::UpdatePropertiesWithTransform()
{
    QelObject::UpdatePropertiesWithTransform();
    if (drawingInProgress)
        return;
    vtkTransform *t = GetTransform();
    if (!t)
        return;
    const vtkIdType n = std::min(worldPoints->GetNumberOfPoints(), localPoints->GetNumberOfPoints());
    for (vtkIdType i = 0; i < n; ++i) {
        double local[3];
        double world[3];
        localPoints->GetPoint(i, local);
        t->TransformPoint(local, world);
        worldPoints->SetPoint(i, world);
    }
    worldPoints->Modified();
}

void QelFreeDraw::GetScaleInTransform(vtkTransform *t)
{
    if (!t || !primitiveProperties || !referenceProperties)
        return;
    const double s = ScaleRatio(primitiveProperties->getLength(), referenceProperties->getLength());
    t->Scale(s, s, s);
}

void QelFreeDraw::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setLength(static_cast<float>(referenceProperties->getLength() * s[0]));
}

// ---------------------------------------------------------------- data and actors

vtkDataSet *QelFreeDraw::GetData(const bool &)
{
    QelActor *a = Actor();
    return TransformedCopy(data, a ? vtkTransform::SafeDownCast(a->GetUserTransform()) : nullptr);
}

vtkDataSet *QelFreeDraw::GetDataAsItIs()
{
    return data;
}

vtkDataSet *QelFreeDraw::GetCloneData()
{
    vtkPolyData *copy = vtkPolyData::New();
    copy->DeepCopy(data);
    return copy;
}

void QelFreeDraw::SetInput(vtkDataSet *input)
{
    vtkPolyData *source = vtkPolyData::SafeDownCast(input);
    if (!source)
        return;
    if (source->GetPoints())
        localPoints->DeepCopy(source->GetPoints());
    else
        localPoints->Reset();
    lineCells->DeepCopy(source->GetLines());
    // The polygons are not taken: the drawing shows the copied lines.
    ShowLines();
    MarkDrawn();
}

QelObject *QelFreeDraw::GetClone(bool freshIdentity)
{
    auto *clone = new QelFreeDraw();
    vtkDataSet *copy = GetCloneData();
    clone->SetInput(copy);
    copy->Delete();
    vtkNew<vtkTransform> t;
    if (vtkTransform *own = GetTransform())
        t->DeepCopy(own);
    clone->SetTransform(t, true);
    isClone = true;
    if (!freshIdentity)
        clone->SetObjectID(GetObjectGUID());
    return clone;
}

bool QelFreeDraw::Initialize()
{
    UpdateMappers();
    return true;
}

void QelFreeDraw::UpdateMappers()
{
    if (!data)
        return;
    if (!dataMapper)
        dataMapper = vtkDataSetMapper::New();
    dataMapper->SetInputData(data);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputData(data);
    if (!surfaceMapper)
        surfaceMapper = vtkDataSetMapper::New();
    surfaceMapper->SetInputConnection(triangles->GetOutputPort());
}

void QelFreeDraw::Update(std::vector<vtkRenderWindowInteractor *> interactors, bool singleView)
{
    RenderWithClonePlacement(actor, interactors, singleView, "QelFreeDraw", [this](QelActor *a) {
        if (!dataMapper)
            UpdateMappers();
        a->SetMapper(dataMapper);
        SetSurfaceLook(a, representation != QEL_WIREFRAME);
    });
}

void QelFreeDraw::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    if (!isRendered)
        return;
    // The views 2 to 4 draw the triangles as data of their own: bring them
    // up to date before handing them over.
    if (r != QEL_WIREFRAME && surfaceMapper)
        surfaceMapper->Update();
    ShowWithSurfaceOrDataMapper(Actor(), r);
}

QelActor *QelFreeDraw::GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t)
{
    const bool attach = interactor && t;
    return DuplicateForView(Actor(), attach ? interactor : nullptr, attach ? t : nullptr);
}

// ---------------------------------------------------------------- geometry kernel

bool QelFreeDraw::BuildOCCShape(TopoDS_Shape &output)
{
    try {
        const vtkIdType n = worldPoints->GetNumberOfPoints();
        if (!closedSurface) {
            BRepBuilderAPI_MakeWire wire;
            for (vtkIdType i = 0; i + 1 < n; ++i) {
                BRepBuilderAPI_MakeEdge edge(VertexAt(worldPoints, i), VertexAt(worldPoints, i + 1));
                if (!edge.IsDone())
                    return false;
                wire.Add(edge.Edge());
            }
            wire.Build();
            if (!wire.IsDone())
                return false;
            output = wire.Wire();
            return true;
        }
        // The winding is read from the object's own vertices and snapping
        // points; the face is built counter-clockwise.
        const bool counterClockwise = QelCommonUtils::OrientationOfPolygon(localPoints) > 0;
        BRepBuilderAPI_MakePolygon outline;
        for (vtkIdType i = 0; i < n; ++i)
            outline.Add(VertexAt(worldPoints, counterClockwise ? i : n - 1 - i));
        outline.Close();
        outline.Build();
        if (!outline.IsDone())
            return false;
        BRepBuilderAPI_MakeFace face(outline.Wire(), Standard_False);
        if (!face.IsDone())
            return false;
        output = face.Face();
        return true;
    } catch (const Standard_Failure &) {
        return false;
    }
}

bool QelFreeDraw::IsPlanarSurface()
{
    return IsPlanarOutline(worldPoints);
}
