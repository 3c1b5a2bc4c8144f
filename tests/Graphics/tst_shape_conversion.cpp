// Shape to outline mesh: one polygon per face in explorer order, polylines for
// face-less parts, face normals per point, and the empty cases.
#include "Graphics/QelShapeConversionUtil.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelHalfOctagon.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <QTest>

#include <cmath>
#include <cstring>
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
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

// Qt Test runs the private slots one by one in the order declared. Each builds its own shapes and
// meshes, so none relies on what an earlier one left behind.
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
    // The _data suffix ties this slot to the one below: it is not run as a test itself but fills
    // the table, and the test body then runs once per row.
    void wiresAsBuiltAsRepaired_data();
    void wiresAsBuiltAsRepaired();
};

void TestShapeConversion::emptyCases()
{
    vtkNew<vtkPolyData> out;
    // One marker point is put into the output beforehand. A refused conversion must leave the mesh
    // as it was, so the count has to stay 1; had the output been cleared or refilled, the count
    // would change.
    vtkNew<vtkPoints> marker;
    marker->InsertNextPoint(1, 2, 3);
    out->SetPoints(marker);
    QelShapeConversionUtil::ConvertOCCTToVTK(TopoDS_Shape(), out, 0.5);
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(1));
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    // A null output must simply be survived, as there is nothing to check afterwards. The next
    // call has a good shape and output but a sampling distance of 0, which must also leave the
    // marker alone.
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
        // Polygon number and explorer position are taken as the same index, which is the order
        // under test. If the conversion visited faces differently, the normals compared below
        // would belong to another side of the box.
        out->GetPolys()->GetCellAtId(face, ids);
        // Four edges with both their ends already give 8 ids, so a bare four-corner polygon fails
        // here.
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
    // The last argument closes the polygon, so four points give four edges. Going 0,0 to 1,0 to
    // 1,1 to 0,1 is counter-clockwise seen from +z, in keeping with the +z normal expected at the
    // end.
    BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), Standard_True);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(square.Wire(), Standard_True).Face();
    vtkNew<vtkPolyData> out;
    QelShapeConversionUtil::ConvertOCCTToVTK(face, out, 0.5);
    // A shape that is itself a face is expected as one polyline and no polygon, unlike the faces
    // of the box. Its points still carry normals.
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(0));
    QCOMPARE(out->GetNumberOfLines(), vtkIdType(1));
    // Four edges, each giving both of its ends without merging shared corners, make 4 * 2 = 8
    // points at the least; samples inside the edges only add to that.
    QVERIFY(out->GetNumberOfPoints() >= 8);
    QCOMPARE(out->GetPointData()->GetNormals()->GetTuple3(0)[2], 1.0);
}

void TestShapeConversion::faceWithHole()
{
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 4, 1)).Shape();
    // The cutting box runs from z = -1 to 2 while the plate fills only 0 to 1. It sticks out on
    // both sides, so the cut goes right through and no cutting face lies in a plate face.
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
        // The outer outline and the rim of the hole make two wires. Both the top and the bottom of
        // the plate qualify, and the later one in explorer order is kept; its index also picks the
        // polygon below.
        if (wires == 2)
            withHole = faces;
    }
    QCOMPARE(int(out->GetNumberOfPolys()), faces);
    QVERIFY(withHole >= 0);
    vtkNew<vtkIdList> ids;
    // Sampled at 0.5, an outer edge of length 4 gives 9 points and an inner edge of length 2 gives
    // 5. That is 4 * 9 = 36 for the outer wire and 4 * 5 = 20 for the inner one, so the limit of
    // 40 lies between 36 and the full 56.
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
    // The side and the two end discs make three faces, hence three polygons.
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(3));
    vtkNew<vtkIdList> ids;
    out->GetPolys()->GetCellAtId(0, ids);
    const double *first = out->GetPointData()->GetNormals()->GetTuple3(ids->GetId(0));
    // The pointer from GetTuple3 may refer to a buffer that the array reuses on the next call.
    // Without this copy the loop could end up comparing a normal with itself.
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
    // Called without a location argument, BRep_Tool::Surface returns the surface with the face's
    // own location applied, so the normal of a turned prism comes out in its turned position.
    // First derivatives are enough for a normal.
    GeomLProp_SLProps props(BRep_Tool::Surface(face), uMin, vMin, 1, 0.01);
    if (!props.IsNormalDefined())
        return gp_Dir(0.0, 0.0, 1.0);
    gp_Dir d = props.Normal();
    // The surface knows nothing of how the face uses it, so a reversed face needs its normal
    // flipped to point out of the solid.
    if (face.Orientation() == TopAbs_REVERSED)
        d.Reverse();
    // Flipping can leave components of -0.0 and turning can leave tiny remainders; both become
    // plain 0.0 here. The gp_Dir built from the result scales it to unit length again.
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
    // Without a turn the prism is returned untouched, so the test also covers faces that have had
    // no transformation applied.
    if (degrees == 0.0)
        return prism;
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(1.0, -2.0, 0.5), gp_Dir(0.3, -0.4, 0.8)), degrees * M_PI / 180.0);
    // Standard_False asks for no copy of the geometry: a pure rotation is then stored as a
    // location on the shape instead of being worked into its surfaces.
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
    // This outline runs the opposite way round to the trapezoid. It is used with heights of both
    // signs, so the sweep goes once up and once down from it.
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
    // A prism has one face per outline edge and two ends: 6 + 2 = 8 for each of the two
    // half-octagons, 4 + 2 = 6 for the trapezoid and the two squares. With 6 for the box and 3 for
    // the cylinder the total is 43, so a shape that failed to build cannot go unnoticed.
    QCOMPARE(faces, 2 * 8 + 6 + 6 + 6 + 6 + 3);
    // At least one reversed face must have been met, or the flip would never have been compared.
    QVERIFY(reversed > 0);
}

namespace {

// The half-octagon's shape of the given size at centre, as the object builds
// it, turned about z by degrees.
TopoDS_Shape HalfOctagonShape(const QVector<double> &centre, float width, float height, float degrees)
{
    QelHalfOctagon object;
    // The position is narrowed to float, so 1e4 / 3 becomes about 3333.33325. Both conversions
    // read the same finished shape, so this rounding cannot make them differ.
    object.SetCenterPosition(QVector3D(float(centre[0]), float(centre[1]), float(centre[2])));
    object.SetConversionFactor(1.0);
    object.GetPrimitiveProperties()->setWidth(width);
    object.GetPrimitiveProperties()->setHeight(height);
    object.GetPrimitiveProperties()->setRotZ(degrees);
    object.Initialize();
    // The shape is copied out before the object is destroyed. A TopoDS_Shape shares its geometry
    // by reference count, so the copy stays valid.
    return *object.GetShape();
}

// Empty when the two meshes hold the same bits, else the first difference.
QString MeshDifference(vtkPolyData *a, vtkPolyData *b)
{
    // Equal counts are settled first because the loops below use indices of a to read b.
    if (a->GetNumberOfPoints() != b->GetNumberOfPoints() || a->GetNumberOfPolys() != b->GetNumberOfPolys()
        || a->GetNumberOfLines() != b->GetNumberOfLines())
        return QStringLiteral("%1/%2 points, %3/%4 polygons").arg(a->GetNumberOfPoints()).arg(b->GetNumberOfPoints())
            .arg(a->GetNumberOfPolys()).arg(b->GetNumberOfPolys());
    for (vtkIdType i = 0; i < a->GetNumberOfPoints(); ++i) {
        double p[3], q[3], m[3], n[3];
        a->GetPoint(i, p);
        b->GetPoint(i, q);
        a->GetPointData()->GetNormals()->GetTuple(i, m);
        b->GetPointData()->GetNormals()->GetTuple(i, n);
        // Comparing bytes is stricter than ==, as 0.0 and -0.0 count as different. The message
        // prints 17 significant digits, enough to tell any two doubles apart.
        if (std::memcmp(p, q, sizeof p) != 0 || std::memcmp(m, n, sizeof m) != 0)
            return QStringLiteral("point %1: %2 %3 %4 against %5 %6 %7").arg(i)
                .arg(p[0], 0, 'g', 17).arg(p[1], 0, 'g', 17).arg(p[2], 0, 'g', 17)
                .arg(q[0], 0, 'g', 17).arg(q[1], 0, 'g', 17).arg(q[2], 0, 'g', 17);
    }
    for (vtkCellArray *cells : {a->GetPolys(), a->GetLines()}) {
        vtkCellArray *other = cells == a->GetPolys() ? b->GetPolys() : b->GetLines();
        vtkNew<vtkIdList> x, y;
        for (vtkIdType c = 0; c < cells->GetNumberOfCells(); ++c) {
            cells->GetCellAtId(c, x);
            other->GetCellAtId(c, y);
            // The sizes must agree before the ids are compared, or the loop could read past the
            // end of the shorter cell.
            if (x->GetNumberOfIds() != y->GetNumberOfIds())
                return QStringLiteral("cell %1 differs in size").arg(c);
            for (vtkIdType k = 0; k < x->GetNumberOfIds(); ++k)
                if (x->GetId(k) != y->GetId(k))
                    return QStringLiteral("cell %1 differs at %2").arg(c).arg(k);
        }
    }
    return QString();
}

} // namespace

// Qt Test keeps table values in its meta-type system, so the type has to be declared before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(TopoDS_Shape)

void TestShapeConversion::wiresAsBuiltAsRepaired_data()
{
    // A half-octagon read from a file has its outline made from the shape of
    // the default size (10 by 2) at its own place: that shape at many places,
    // near and far, and others, some of whose wires need the repair.
    QTest::addColumn<TopoDS_Shape>("shape");
    // Each row must stream its values in column order, shape first and then this flag, which turns
    // on the check for eight polygons.
    QTest::addColumn<bool>("halfOctagon");
    const QVector<QVector<double>> places = {{0, 0, 0},         {2.0, -34.0, 0.5},     {59.5, 35.5, 0.9},
                                             {-0.3, 0.1, -0.7}, {1234.5, -987.25, 3.1}, {1e4 / 3, -2e4 / 7, 11.0 / 3},
                                             {-48.1, 4.7, 0.05}, {0.001, -0.002, 0.003}};
    for (const QVector<double> &at : places)
        QTest::addRow("default half-octagon at %g %g %g", at[0], at[1], at[2])
            << HalfOctagonShape(at, 10.0f, 2.0f, 0.0f) << true;
    QTest::addRow("half-octagon of its own size") << HalfOctagonShape({3.5, -1.25, 0.4}, 0.9f, 1.2f, 0.0f) << true;
    QTest::addRow("turned half-octagon") << HalfOctagonShape({-7.0, 2.0, 1.0}, 2.6f, 0.9f, 60.0f) << true;
    // Even with width and height 0 the row is marked as a half-octagon, so eight polygons and some
    // points are still expected.
    QTest::addRow("zero-size half-octagon") << HalfOctagonShape({1.0, 1.0, 1.0}, 0.0f, 0.0f, 0.0f) << true;
    const std::vector<gp_Pnt> clockwise = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    QTest::addRow("prism downwards, turned") << TurnedPrism(clockwise, -1.0, 90.0) << false;
    QTest::addRow("box") << BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), gp_Pnt(2, 3, 4)).Shape() << false;
    QTest::addRow("cylinder") << BRepPrimAPI_MakeCylinder(2.0, 1.0).Shape() << false;
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 3, 2)).Shape();
    // The bore starts at z = -1 and is 4 long, ending at z = 3, so it passes through the block
    // from 0 to 2. It leaves circular inner wires in two flat faces.
    const TopoDS_Shape bore = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 1.5, -1), gp::DZ()), 0.8, 4.0).Shape();
    QTest::addRow("box with a bore") << BRepAlgoAPI_Cut(block, bore).Shape() << false;
}

void TestShapeConversion::wiresAsBuiltAsRepaired()
{
    QFETCH(TopoDS_Shape, shape);
    QFETCH(bool, halfOctagon);
    QVERIFY(!shape.IsNull());
    // Converted as built first: the repair may widen vertex tolerances of
    // the shape it reads, which must not help the other conversion.
    vtkNew<vtkPolyData> asBuilt, repaired;
    QelShapeConversionUtil::ConvertOCCTToVTK(shape, asBuilt, 0.5, true);
    QelShapeConversionUtil::ConvertOCCTToVTK(shape, repaired, 0.5, false);
    // Two empty meshes would compare as equal, so the row must first prove that something was
    // converted.
    QVERIFY(repaired->GetNumberOfPoints() > 0);
    if (halfOctagon)
        QCOMPARE(repaired->GetNumberOfPolys(), vtkIdType(8));
    QCOMPARE(MeshDifference(asBuilt, repaired), QString());
}

QTEST_GUILESS_MAIN(TestShapeConversion)
#include "tst_shape_conversion.moc"
