// Shape to outline mesh: one polygon per face in explorer order, polylines for
// face-less parts, face normals per point, and the empty cases.
#include "Graphics/QelShapeConversionUtil.h"

#include "Application/QelCommonUtils.h"

#include <QTest>

#include <cmath>
#include <vector>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

class TestShapeConversion : public QObject
{
    Q_OBJECT
private slots:
    void emptyCases();
    void boxFacesInExplorerOrder();
    void singleFaceGivesPolylines();
    void faceWithHole();
    void curvedFaceOneNormal();
    void faceNormalAsAtTheBoundsCorner();
};

void TestShapeConversion::emptyCases()
{
    vtkNew<vtkPolyData> out;
    vtkNew<vtkPoints> marker;
    marker->InsertNextPoint(1, 2, 3);
    out->SetPoints(marker);
    QelShapeConversionUtil::ConvertOCCTToVTK(TopoDS_Shape(), out, 0.5);
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(1));
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    QelShapeConversionUtil::ConvertOCCTToVTK(box, nullptr, 0.5);
    QelShapeConversionUtil::ConvertOCCTToVTK(box, out, 0.0);
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(1));
}

void TestShapeConversion::boxFacesInExplorerOrder()
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(2, 1, 1)).Shape();
    vtkNew<vtkPolyData> out;
    QelShapeConversionUtil::ConvertOCCTToVTK(box, out, 0.5);
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(6));
    QCOMPARE(out->GetNumberOfLines(), vtkIdType(0));
    vtkDataArray *normals = out->GetPointData()->GetNormals();
    QVERIFY(normals);
    QCOMPARE(normals->GetNumberOfTuples(), out->GetNumberOfPoints());
    vtkNew<vtkIdList> ids;
    int face = 0;
    for (TopExp_Explorer e(box, TopAbs_FACE); e.More(); e.Next(), ++face) {
        out->GetPolys()->GetCellAtId(face, ids);
        QVERIFY(ids->GetNumberOfIds() > 4);
        const gp_Dir n = QelShapeConversionUtil::FaceNormal(TopoDS::Face(e.Current()));
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
            const double *pn = normals->GetTuple3(ids->GetId(k));
            QVERIFY(qAbs(pn[0] - n.X()) < 1e-12 && qAbs(pn[1] - n.Y()) < 1e-12 && qAbs(pn[2] - n.Z()) < 1e-12);
        }
        // A closed wire ends on its start point again; points are not merged.
        double first[3], last[3];
        out->GetPoint(ids->GetId(0), first);
        out->GetPoint(ids->GetId(ids->GetNumberOfIds() - 1), last);
        QVERIFY(qAbs(first[0] - last[0]) < 1e-12 && qAbs(first[1] - last[1]) < 1e-12 && qAbs(first[2] - last[2]) < 1e-12);
    }
    // Face 0 of a box is its x = 0 side, facing -x.
    const double *n0 = normals->GetTuple3(0);
    QCOMPARE(n0[0], -1.0);
}

void TestShapeConversion::singleFaceGivesPolylines()
{
    BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), Standard_True);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(square.Wire(), Standard_True).Face();
    vtkNew<vtkPolyData> out;
    QelShapeConversionUtil::ConvertOCCTToVTK(face, out, 0.5);
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(0));
    QCOMPARE(out->GetNumberOfLines(), vtkIdType(1));
    QVERIFY(out->GetNumberOfPoints() >= 8);
    QCOMPARE(out->GetPointData()->GetNormals()->GetTuple3(0)[2], 1.0);
}

void TestShapeConversion::faceWithHole()
{
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 4, 1)).Shape();
    const TopoDS_Shape hole = BRepPrimAPI_MakeBox(gp_Pnt(1, 1, -1), gp_Pnt(3, 3, 2)).Shape();
    const TopoDS_Shape holed = BRepAlgoAPI_Cut(plate, hole).Shape();
    vtkNew<vtkPolyData> out;
    QelShapeConversionUtil::ConvertOCCTToVTK(holed, out, 0.5);
    int faces = 0;
    int withHole = -1;
    for (TopExp_Explorer e(holed, TopAbs_FACE); e.More(); e.Next(), ++faces) {
        int wires = 0;
        for (TopExp_Explorer w(e.Current(), TopAbs_WIRE); w.More(); w.Next())
            ++wires;
        if (wires == 2)
            withHole = faces;
    }
    QCOMPARE(int(out->GetNumberOfPolys()), faces);
    QVERIFY(withHole >= 0);
    vtkNew<vtkIdList> ids;
    out->GetPolys()->GetCellAtId(withHole, ids);
    // Outer wire (perimeter 16) and inner wire (perimeter 8), sampled every
    // 0.5 with both ends of every edge: more points than the outer wire alone.
    QVERIFY(ids->GetNumberOfIds() > 40);
}

void TestShapeConversion::curvedFaceOneNormal()
{
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(2.0, 1.0).Shape();
    vtkNew<vtkPolyData> out;
    QelShapeConversionUtil::ConvertOCCTToVTK(cylinder, out, 0.5);
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(3));
    vtkNew<vtkIdList> ids;
    out->GetPolys()->GetCellAtId(0, ids);
    const double *first = out->GetPointData()->GetNormals()->GetTuple3(ids->GetId(0));
    const double n0[3] = {first[0], first[1], first[2]};
    for (vtkIdType k = 1; k < ids->GetNumberOfIds(); ++k) {
        const double *n = out->GetPointData()->GetNormals()->GetTuple3(ids->GetId(k));
        QCOMPARE(n[0], n0[0]);
        QCOMPARE(n[1], n0[1]);
    }
}

namespace {
// The normal as taken at the corner of the face's parameter bounds, with the
// same clean-up of tiny components: what every face's normal must equal.
gp_Dir NormalAtBoundsCorner(const TopoDS_Face &face)
{
    double uMin, uMax, vMin, vMax;
    BRepTools::UVBounds(face, uMin, uMax, vMin, vMax);
    GeomLProp_SLProps props(BRep_Tool::Surface(face), uMin, vMin, 1, 0.01);
    if (!props.IsNormalDefined())
        return gp_Dir(0.0, 0.0, 1.0);
    gp_Dir d = props.Normal();
    if (face.Orientation() == TopAbs_REVERSED)
        d.Reverse();
    double n[3] = {d.X(), d.Y(), d.Z()};
    for (double &v : n)
        if (std::fabs(v) < QelCommonUtils::ZeroTolerance)
            v = 0.0;
    return gp_Dir(n[0], n[1], n[2]);
}

// A prism on a closed outline, its face found by the wire as the primitives
// build theirs, turned about a slanted axis (the faces carry a location).
TopoDS_Shape TurnedPrism(const std::vector<gp_Pnt> &outline, double height, double degrees)
{
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt &p : outline)
        polygon.Add(p);
    polygon.Close();
    BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
    const TopoDS_Shape prism = BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0.0, 0.0, height)).Shape();
    if (degrees == 0.0)
        return prism;
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(1.0, -2.0, 0.5), gp_Dir(0.3, -0.4, 0.8)), degrees * M_PI / 180.0);
    return BRepBuilderAPI_Transform(prism, turn, Standard_False).Shape();
}
} // namespace

void TestShapeConversion::faceNormalAsAtTheBoundsCorner()
{
    const double R = 1.3;
    const std::vector<gp_Pnt> octagonHalf = {
        {3.0 + 1e-17, 5.0, -1.0}, {3.0 + R * 0.38268343236508984, R * 0.9238795325112867, -1.0},
        {3.0 + R * 0.9238795325112867, R * 0.3826834323650898, -1.0},
        {3.0 + R * 0.9238795325112867, -R * 0.3826834323650898, -1.0},
        {3.0 + R * 0.38268343236508984, -R * 0.9238795325112867, -1.0}, {3.0 + 1e-17, -5.0, -1.0}};
    const std::vector<gp_Pnt> trapezoid = {{0, 0, 2}, {4, 0, 2}, {3, 1.5, 2}, {1, 1.5, 2}};
    const std::vector<gp_Pnt> clockwise = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const std::vector<TopoDS_Shape> shapes = {
        TurnedPrism(octagonHalf, 2.5, 0.0),   TurnedPrism(octagonHalf, 2.5, 37.0),
        TurnedPrism(trapezoid, 0.7, -121.0), TurnedPrism(clockwise, 1.0, 0.0),
        TurnedPrism(clockwise, -1.0, 90.0),  BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), gp_Pnt(2, 3, 4)).Shape(),
        BRepPrimAPI_MakeCylinder(2.0, 1.0).Shape()};
    int faces = 0, reversed = 0;
    for (const TopoDS_Shape &shape : shapes) {
        for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next(), ++faces) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            reversed += face.Orientation() == TopAbs_REVERSED;
            const gp_Dir got = QelShapeConversionUtil::FaceNormal(face);
            const gp_Dir want = NormalAtBoundsCorner(face);
            // The same to the last bit: the normals are written into every
            // converted mesh.
            QCOMPARE(got.X(), want.X());
            QCOMPARE(got.Y(), want.Y());
            QCOMPARE(got.Z(), want.Z());
        }
    }
    QCOMPARE(faces, 2 * 8 + 6 + 6 + 6 + 6 + 3);
    QVERIFY(reversed > 0);
}

QTEST_GUILESS_MAIN(TestShapeConversion)
#include "tst_shape_conversion.moc"
