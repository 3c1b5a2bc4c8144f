#include "Graphics/QelShapeConversionUtil.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_UniformAbscissa.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Poly_Triangulation.hxx>
#include <TopLoc_Location.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

#include <cmath>
#include <vector>

namespace {
void Clean(double *p)
{
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(p[i]) < QelCommonUtils::ZeroTolerance)
            p[i] = 0.0;
    }
}

// The order in which the wire repair puts the edges of a wire whose edges
// form one loop through shared vertices: from the first edge on, each next
// edge is the one that begins (in its orientation) where the last one ends,
// until the loop closes at the first edge's start. False where the loop is
// not so plain: fewer than two edges, an edge degenerated, without vertices
// or closed on itself, a vertex where other than two edges meet end to
// start, or edges left over; the repair then decides.
bool PlainLoopOrder(const Handle(ShapeExtend_WireData) & data, std::vector<int> &order)
{
    const int n = data->NbEdges();
    if (n < 2)
        return false;
    std::vector<TopoDS_Vertex> first(size_t(n) + 1), last(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const TopoDS_Edge edge = data->Edge(i);
        const TopAbs_Orientation orientation = edge.Orientation();
        if ((orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) || BRep_Tool::Degenerated(edge))
            return false;
        first[size_t(i)] = TopExp::FirstVertex(edge, Standard_True);
        last[size_t(i)] = TopExp::LastVertex(edge, Standard_True);
        if (first[size_t(i)].IsNull() || last[size_t(i)].IsNull() || first[size_t(i)].IsSame(last[size_t(i)]))
            return false;
    }
    std::vector<char> used(size_t(n) + 1, 0);
    order.assign(1, 1);
    used[1] = 1;
    for (int step = 1; step < n; ++step) {
        const int current = order.back();
        const TopoDS_Vertex &end = last[size_t(current)];
        int next = 0;
        for (int j = 1; j <= n; ++j) {
            if (j == current)
                continue;
            if (last[size_t(j)].IsSame(end))
                return false;
            if (first[size_t(j)].IsSame(end)) {
                if (next != 0 || used[size_t(j)])
                    return false;
                next = j;
            }
        }
        if (next == 0)
            return false;
        order.push_back(next);
        used[size_t(next)] = 1;
    }
    return last[size_t(order.back())].IsSame(first[1]);
}

// Samples the edges of one wire in repaired order (where asBuilt and the
// wire is a plain loop, in the order the repair would give it, without the
// repair) and appends their points.
void SampleWire(const TopoDS_Wire &wire, double spacing, const double *normal,
                vtkPoints *points, vtkDoubleArray *normals, vtkIdList *cell, bool asBuilt)
{
    Handle(ShapeExtend_WireData) data = new ShapeExtend_WireData();
    for (TopExp_Explorer edges(wire, TopAbs_EDGE); edges.More(); edges.Next())
        data->Add(TopoDS::Edge(edges.Current()));
    Handle(ShapeExtend_WireData) repaired = data;
    std::vector<int> order;
    if (!asBuilt || !PlainLoopOrder(data, order)) {
        ShapeFix_Wire fix;
        fix.Load(data);
        fix.Perform();
        fix.FixReorder();
        repaired = fix.WireData();
        order.resize(size_t(repaired->NbEdges()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
    }
    for (int i : order) {
        const TopoDS_Edge edge = repaired->Edge(i);
        const TopAbs_Orientation orientation = edge.Orientation();
        if (orientation == TopAbs_INTERNAL || orientation == TopAbs_EXTERNAL)
            continue;
        try {
            BRepAdaptor_Curve curve(edge);
            GCPnts_UniformAbscissa sampling(curve, spacing, -1.0);
            if (!sampling.IsDone())
                continue;
            const int n = sampling.NbPoints();
            for (int k = 0; k < n; ++k) {
                const int index = orientation == TopAbs_REVERSED ? n - k : k + 1;
                const gp_Pnt p = curve.Value(sampling.Parameter(index));
                double xyz[3] = {p.X(), p.Y(), p.Z()};
                Clean(xyz);
                cell->InsertNextId(points->InsertNextPoint(xyz));
                normals->InsertNextTuple(normal);
            }
        } catch (const Standard_Failure &) {
            // An edge whose curve cannot be sampled adds no points.
        }
    }
}
} // namespace

gp_Dir QelShapeConversionUtil::FaceNormal(const TopoDS_Face &face)
{
    double n[3] = {0.0, 0.0, 1.0};
    try {
        Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (!surface.IsNull()) {
            // A plane's first derivatives, and so its normal, are the same
            // at every parameter: its corner of the face's bounds is not
            // worth computing (the bounds of every edge's curve on it, most
            // of the time of a primitive's conversion).
            double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
            if (!surface->IsKind(STANDARD_TYPE(Geom_Plane)))
                BRepTools::UVBounds(face, uMin, uMax, vMin, vMax);
            GeomLProp_SLProps props(surface, uMin, vMin, 1, 0.01);
            if (props.IsNormalDefined()) {
                gp_Dir d = props.Normal();
                if (face.Orientation() == TopAbs_REVERSED)
                    d.Reverse();
                n[0] = d.X();
                n[1] = d.Y();
                n[2] = d.Z();
            }
        }
    } catch (const Standard_Failure &) {
        n[0] = 0.0;
        n[1] = 0.0;
        n[2] = 1.0;
    }
    Clean(n);
    if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0)
        n[2] = 1.0;
    return gp_Dir(n[0], n[1], n[2]);
}

void QelShapeConversionUtil::ConvertOCCTToVTK(const TopoDS_Shape &shape, vtkPolyData *output, double spacing,
                                              bool wiresAsBuilt)
{
    if (!output || shape.IsNull())
        return;
    if (!(spacing > 0.0)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Shape not converted: the sampling spacing must be positive"));
        return;
    }
    vtkNew<vtkCellArray> polys;
    vtkNew<vtkCellArray> lines;
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    vtkNew<vtkDoubleArray> normals;
    normals->SetNumberOfComponents(3);
    normals->SetName("Normals");
    const double up[3] = {0.0, 0.0, 1.0};

    for (TopoDS_Iterator parts(shape, Standard_True, Standard_True); parts.More(); parts.Next()) {
        const TopoDS_Shape &part = parts.Value();
        TopExp_Explorer faces(part, TopAbs_FACE);
        if (faces.More()) {
            for (; faces.More(); faces.Next()) {
                const TopoDS_Face face = TopoDS::Face(faces.Current());
                const gp_Dir d = FaceNormal(face);
                const double normal[3] = {d.X(), d.Y(), d.Z()};
                vtkNew<vtkIdList> cell;
                for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next())
                    SampleWire(TopoDS::Wire(wires.Current()), spacing, normal, points, normals, cell, wiresAsBuilt);
                polys->InsertNextCell(cell);
            }
        } else {
            vtkNew<vtkIdList> cell;
            for (TopExp_Explorer wires(part, TopAbs_WIRE); wires.More(); wires.Next())
                SampleWire(TopoDS::Wire(wires.Current()), spacing, up, points, normals, cell, wiresAsBuilt);
            lines->InsertNextCell(cell);
        }
    }
    output->SetPoints(points);
    output->SetLines(lines);
    output->SetPolys(polys);
    output->GetPointData()->SetNormals(normals);
}

bool QelShapeConversionUtil::MeshFace(const TopoDS_Face &face, vtkPolyData *output)
{
    if (!output)
        return false;
    BRepMesh_IncrementalMesh mesher(face, 0.1, Standard_False, 0.1, Standard_False);
    mesher.Perform();
    TopLoc_Location location;
    Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
    if (triangulation.IsNull())
        return false;
    vtkNew<vtkPoints> points;
    for (int i = 1; i <= triangulation->NbNodes(); ++i) {
        const gp_Pnt p = triangulation->Node(i).Transformed(location.Transformation());
        points->InsertNextPoint(p.X(), p.Y(), p.Z());
    }
    vtkNew<vtkCellArray> triangles;
    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        int a, b, c;
        triangulation->Triangle(i).Get(a, b, c);
        const vtkIdType ids[3] = {a - 1, b - 1, c - 1};
        triangles->InsertNextCell(3, ids);
    }
    output->SetPoints(points);
    output->SetPolys(triangles);
    return true;
}
