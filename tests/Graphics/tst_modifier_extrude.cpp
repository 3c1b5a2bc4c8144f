// Extrusion of one planar object: the checks and their codes, the direction
// of a linear sweep from the local axes, linear and angular sweeps of
// rectangles and of open and closed drawings with their mesh spacing, the
// limits, failures that change nothing, and the undo action and selection
// afterwards.
#include "tests/Graphics/ModifierFixture.h"

#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Layers/QelLayer.h"

#include <QTest>
#include <QVector3D>

#include <vtkNew.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Vec.hxx>

#include <memory>

namespace {

// The face of an unrotated rectangle of that depth (x) and width (y) about
// (x, y, 0).
TopoDS_Shape RectangleFace(double x, double y, double depth, double width)
{
    // Corners run round the outline in order and Standard_True closes it, because a face can only
    // be built on a closed wire. RectangleFace(1, 2, 2, 3) spans x 0 to 2 and y 0.5 to 3.5.
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(x - depth / 2, y - width / 2, 0), gp_Pnt(x + depth / 2, y - width / 2, 0),
                                       gp_Pnt(x + depth / 2, y + width / 2, 0), gp_Pnt(x - depth / 2, y + width / 2, 0),
                                       Standard_True);
    return BRepBuilderAPI_MakeFace(outline.Wire()).Face();
}

// Meshes a reference shape with the conversion utility at a known spacing. Comparing its point
// count with PointsOf shows which spacing an extrusion used, without reading the spacing itself.
vtkIdType PointsAtSpacing(const TopoDS_Shape &shape, double spacing)
{
    vtkNew<vtkPolyData> mesh;
    QelShapeConversionUtil::ConvertOCCTToVTK(shape, mesh, spacing);
    return mesh->GetNumberOfPoints();
}

vtkIdType PointsOf(QelObject *object)
{
    // -1 can never equal a real point count, so an object without a mesh fails the comparison
    // instead of crashing the test.
    vtkDataSet *data = object->GetUntransformedData();
    return data ? data->GetNumberOfPoints() : -1;
}

} // namespace

#ifndef KELD_TEST_METATYPE_STD_VECTOR_FLOAT
#define KELD_TEST_METATYPE_STD_VECTOR_FLOAT
// Needed for the std::vector<float> column of drawingsThatGiveNoBaseShape_data. The guard macro
// keeps the type from being declared twice in one translation unit, which would not compile.
Q_DECLARE_METATYPE(std::vector<float>)
#endif

class TestModifierExtrude : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModifierFixture> m;

    // The operation is handed nothing but the project, so a test passes its settings by writing
    // them here before it calls Extrude().
    QelExtrudeModifierProperties *Settings() const { return m->P()->getExtrudeModifierProps(); }
    // Depth lies along x and width along y, as in RectangleFace, so the same four numbers describe
    // both the object and its reference face.
    QelObject *Rectangle(double x, double y, double depth, double width)
    {
        return m->Insert(QEL_RECTANGLE, x, y, 0.0, "Open", {depth, width, 0.0});
    }
    // Sets every linear setting on each call, so a test that names only a length still gets the z
    // axis and zero angles. Zenith is stored as the x rotation and azimuth as the y rotation.
    void Linear(double length, QelExtrusionAxis axis = Z_Axis, double zenith = 0.0, double azimuth = 0.0)
    {
        Settings()->setExtrusionType(QEL_LINEAR_EXTRUSION);
        Settings()->setLengthInZ(length);
        Settings()->setExtrusionAxis(axis);
        Settings()->setXRot(zenith);
        Settings()->setYRot(azimuth);
    }
    int Extrude()
    {
        // A new modifier for each call, so nothing kept in it can pass from one operation to the
        // next. The return value is the code, 0 for success.
        QelModifier modifier;
        return modifier.PerformExtrudeOperation(m->P());
    }
    // The one object left, which must be the selected result recorded in
    // one action with the source after it.
    QelObject *CheckResultReplaced(const QString &sourceId, int actionsBefore)
    {
        // Any mismatch returns null, which callers must check before they use the result. The
        // source is passed by id, read before the sweep, because the object itself is expected to
        // be gone from the project by now.
        const QList<QelObject *> objects = m->Objects();
        if (objects.size() != 1 || objects.first()->GetPrimitiveType() != QEL_MODIFIED_OBJECT)
            return nullptr;
        QelObject *result = objects.first();
        // The source must no longer be found by its id, the result must lie on the open layer as
        // the source did, and exactly one action must have been added.
        if (m->P()->GetObjectById(sourceId) || m->Selected() != QList<QelObject *>{result}
            || result->GetLayer() != m->open || m->Actions().size() != actionsBefore + 1)
            return nullptr;
        // The new action is expected at the front of the list.
        const QelAction *action = m->Actions().first();
        // The order of the ids matters: the one final object comes first, then the source it
        // replaced.
        if (action->GetKind() != QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER || action->GetNoOfFinalModifiedObj() != 1
            || ModifierFixture::RecordIds(action) != QStringList{result->GetObjectGUID(), sourceId})
            return nullptr;
        return result;
    }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so each row
    // starts with a fresh project, default settings and an empty undo list.
    void init() { m.reset(new ModifierFixture); }
    void cleanup() { m.reset(); }

    void linearDirection_data();
    void linearDirection();
    void refusals_data();
    void refusals();
    void linearSweepOfARectangle();
    void resultStandsOnItsShape();
    void angularSweepOfARectangle();
    void openDrawingBecomesAWall();
    void closedDrawingBecomesASolid();
    void drawingsThatGiveNoBaseShape_data();
    void drawingsThatGiveNoBaseShape();
    void resultBeyondTheLimits();
    void failedSweepChangesNothing();
};

void TestModifierExtrude::linearDirection_data()
{
    // The columns a, b and c are the object's local axes in world coordinates. The int column
    // picks one of them as the sweep axis: 0 for a, 1 for b, 2 for c.
    QTest::addColumn<QVector3D>("a");
    QTest::addColumn<QVector3D>("b");
    QTest::addColumn<QVector3D>("c");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("zenith");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<QVector3D>("expected");
    const QVector3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    QTest::newRow("z, straight up") << x << y << z << 2 << 0.0 << 0.0 << z;
    // Zenith tilts the sweep away from the chosen axis and azimuth turns the tilted direction
    // about that axis. From z, 90 degrees of zenith reaches x, and a further 90 degrees of azimuth
    // turns that to -y.
    QTest::newRow("z, zenith 90") << x << y << z << 2 << 90.0 << 0.0 << x;
    QTest::newRow("z, zenith 90, azimuth 90") << x << y << z << 2 << 90.0 << 90.0 << -y;
    // Halfway between z and x: both parts are sin 45 = cos 45 = 0.70710678, so the result has unit
    // length.
    QTest::newRow("z, zenith 45") << x << y << z << 2 << 45.0 << 0.0 << QVector3D(0.70710678f, 0, 0.70710678f);
    QTest::newRow("x, both 0") << x << y << z << 0 << 0.0 << 0.0 << x;
    QTest::newRow("x, zenith 90") << x << y << z << 0 << 90.0 << 0.0 << y;
    QTest::newRow("y, both 0") << x << y << z << 1 << 0.0 << 0.0 << y;
    // The tilt from y goes towards -x, not x, and azimuth 90 then takes it to -z. These rows pin
    // the signs, which differ from axis to axis.
    QTest::newRow("y, zenith 90") << x << y << z << 1 << 90.0 << 0.0 << -x;
    QTest::newRow("y, zenith 90, azimuth 90") << x << y << z << 1 << 90.0 << 90.0 << -z;
    // An object turned 90 degrees about z: local x is world y, local y world -x.
    QTest::newRow("turned, x") << y << -x << z << 0 << 0.0 << 0.0 << y;
    // The tilt from z goes towards local x, which is world y here, so an implementation using
    // world axes would give x and fail.
    QTest::newRow("turned, z, zenith 90") << y << -x << z << 2 << 90.0 << 0.0 << y;
    // Axes of any length give the same directions.
    QTest::newRow("long axes") << 2 * x << 3 * y << 4 * z << 2 << 90.0 << 0.0 << x;
}

void TestModifierExtrude::linearDirection()
{
    QFETCH(QVector3D, a);
    QFETCH(QVector3D, b);
    QFETCH(QVector3D, c);
    QFETCH(int, axis);
    QFETCH(double, zenith);
    QFETCH(double, azimuth);
    QFETCH(QVector3D, expected);
    const double A[3] = {a.x(), a.y(), a.z()}, B[3] = {b.x(), b.y(), b.z()}, C[3] = {c.x(), c.y(), c.z()};
    double out[3];
    QelModifier::LinearExtrusionDirection(A, B, C, axis, zenith, azimuth, out);
    // The tolerance of 1e-6 leaves room for the single precision of the QVector3D columns, as the
    // direction itself is computed in double.
    QVERIFY2(Near({out[0], out[1], out[2]}, {expected.x(), expected.y(), expected.z()}, 1e-6),
             qPrintable(Text({out[0], out[1], out[2]})));
}

void TestModifierExtrude::refusals_data()
{
    // The setup word tells refusals() what to select, and each kind of selection has its own code.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing selected") << "none" << 22;
    QTest::newRow("two selected") << "two" << 28;
    QTest::newRow("an id no layer holds") << "missing" << 24;
    QTest::newRow("a group") << "group" << 27;
    QTest::newRow("a loudspeaker") << "system" << 31;
    QTest::newRow("a cuboid") << "solid" << 29;
}

void TestModifierExtrude::refusals()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    QelObject *a = Rectangle(0, 0, 2, 2);
    QelObject *b = Rectangle(5, 0, 2, 2);
    QVERIFY(a && b);
    // A length that is accepted elsewhere, so that a refusal can only come from the selection.
    Linear(3.0);
    // SelectForRefusal returns false for the "solid" row, which then selects a cuboid: an object
    // that is not planar and must give 29.
    if (!m->SelectForRefusal(setup, a, b))
        m->Select({m->Insert(QEL_CUBOID, 0, 5, 0)});
    // Taken after the selection and any extra cuboid are in place, so a difference later can only
    // come from the extrusion.
    const QString before = m->State();
    QCOMPARE(Extrude(), code);
    QCOMPARE(m->State(), before);
    QelModifier modifier;
    // Without a project there is nothing to select from, and the call must return 17 rather than
    // use the null pointer.
    QCOMPARE(modifier.PerformExtrudeOperation(nullptr), 17);
}

void TestModifierExtrude::linearSweepOfARectangle()
{
    // Centre (1, 2), depth 2 and width 3 give x 0 to 2 and y 0.5 to 3.5. Swept up by 3, the solid
    // fills z 0 to 3.
    QelObject *source = Rectangle(1, 2, 2, 3);
    QVERIFY(source);
    // Read before the sweep, since the source is not to be used once it has been replaced.
    const QString sourceId = source->GetObjectGUID();
    m->Select({source});
    // Without a handle the axis and the angles do not matter: up it goes.
    Linear(3.0, X_Axis, 90.0, 30.0);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Extrude(), 0);
    QelObject *result = CheckResultReplaced(sourceId, actionsBefore);
    QVERIFY(result);
    QVERIFY2(Near(ModifierFixture::Bounds(result), {0, 2, 0.5, 3.5, 0, 3}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
    QCOMPARE(result->GetNumberOfFaces(), 6);
    // The record holds the centre of the solid, not its base: 0 + 3 / 2 = 1.5, which single
    // precision holds exactly.
    QCOMPARE(result->GetPrimitiveProperties()->getZ(), 1.5f);
    // Sampled every (depth + width) x 4 / 100 = 0.2 m.
    const TopoDS_Shape box = BRepPrimAPI_MakePrism(RectangleFace(1, 2, 2, 3), gp_Vec(0, 0, 3)).Shape();
    QCOMPARE(PointsOf(result), PointsAtSpacing(box, 0.2));
    // Shows that the comparison above can tell spacings apart; if 0.2 and 0.5 gave the same count,
    // it would prove nothing.
    QVERIFY(PointsAtSpacing(box, 0.2) != PointsAtSpacing(box, 0.5));
}

// A balcony 0.3 m thick swept up from a plane at 3 m: its centre (3.15 m)
// is no single-precision number, yet the result's record (which keeps it
// in single precision) places it where its mesh and shape are, with an
// identity transform, and applying the record again moves nothing.
void TestModifierExtrude::resultStandsOnItsShape()
{
    // The base is at 3 and half the thickness is 0.15, which puts the centre at 3.15.
    QelObject *source = m->Insert(QEL_RECTANGLE, 5, 0, 3, "Open", {2, 10, 0});
    QVERIFY(source);
    m->Select({source});
    Linear(0.3);
    QCOMPARE(Extrude(), 0);
    QelObject *result = m->Objects().value(0);
    QVERIFY(result && result->GetPrimitiveType() == QEL_MODIFIED_OBJECT);
    // Confirms the premise: the stored value is about 3.1500000954, so a shape placed by it alone
    // would sit roughly 1e-7 too high.
    QVERIFY(double(result->GetPrimitiveProperties()->getZ()) != 3.15);
    // Pass 0 looks at the result as the sweep left it, and pass 1 looks again after the record has
    // been applied and the shape updated.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            QVERIFY(result->ApplyPrimitiveProperties(true, false));
            result->UpdateOCCShape();
        }
        vtkNew<vtkMatrix4x4> identity;
        vtkMatrix4x4 *placed = result->GetTransform()->GetMatrix();
        // Compared exactly, without a tolerance, because even the rounding of 3.15 must not show
        // up in the transform.
        for (int i = 0; i < 16; ++i)
            QVERIFY2(placed->GetElement(i / 4, i % 4) == identity->GetElement(i / 4, i % 4),
                     qPrintable(QStringLiteral("pass %1 element %2: %3").arg(pass).arg(i).arg(placed->GetElement(i / 4, i % 4), 0, 'g', 17)));
        Bnd_Box box;
        // Both flags are off so that the box comes from the exact geometry, neither from a
        // triangulation nor widened by the shape's tolerance. A widened box would miss the 1e-12
        // limit below.
        BRepBndLib::AddOptimal(*result->GetShape(), box, Standard_False, Standard_False);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        QVERIFY2(qAbs(z0 - 3.0) < 1e-12 && qAbs(z1 - 3.3) < 1e-12,
                 qPrintable(QStringLiteral("pass %1: %2 .. %3").arg(pass).arg(z0, 0, 'g', 17).arg(z1, 0, 'g', 17)));
    }
}

void TestModifierExtrude::angularSweepOfARectangle()
{
    // Stood upright, so that the turn sweeps a solid ring.
    QelObject *source = m->Insert(QEL_RECTANGLE, 5, 0, 0, "Open", {1, 1, 0}, {90, 0, 0});
    // Turned 90 degrees about x, the unit square stands in the plane y = 0 and covers x 4.5 to 5.5
    // and z -0.5 to 0.5. Lying flat, it would turn within its own plane and enclose no volume.
    QVERIFY(source);
    const QString sourceId = source->GetObjectGUID();
    m->Select({source});
    Settings()->setExtrusionType(QEL_ANGULAR_EXTRUSION);
    Settings()->setSweepAngle(360.0);
    // The square is 5 m from this centre, so its far edge runs round at radius 5.5, which gives
    // the bounds checked below.
    const double centre[3] = {0, 0, 0};
    Settings()->SetCenterForAngularExtrusion(centre);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Extrude(), 0);
    QelObject *result = CheckResultReplaced(sourceId, actionsBefore);
    QVERIFY(result);
    // A ring of square section about the vertical axis through the centre.
    QVERIFY2(Near(ModifierFixture::Bounds(result), {-5.5, 5.5, -5.5, 5.5, -0.5, 0.5}, 1e-3),
             qPrintable(Text(ModifierFixture::Bounds(result))));
    // Sampled every 5 / 50 x 4 + 0.01 = 0.41 m.
    BRepBuilderAPI_MakePolygon upright(gp_Pnt(4.5, 0, -0.5), gp_Pnt(5.5, 0, -0.5), gp_Pnt(5.5, 0, 0.5),
                                       gp_Pnt(4.5, 0, 0.5), Standard_True);
    // The reference is built straight from the kernel: the same upright square, turned by 2 pi,
    // the 360 degrees set above in radians.
    const TopoDS_Shape ring =
        BRepPrimAPI_MakeRevol(BRepBuilderAPI_MakeFace(upright.Wire()).Face(), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 2 * M_PI).Shape();
    QCOMPARE(PointsOf(result), PointsAtSpacing(ring, 0.41));
    QVERIFY(PointsAtSpacing(ring, 0.41) != PointsAtSpacing(ring, 0.5));
}

void TestModifierExtrude::openDrawingBecomesAWall()
{
    // Points are a flat list of x, y, z. The path runs 4 m along x and 3 m along y, with the
    // corner (4, 0, 0) given twice; that pair must not become an edge of zero length.
    QelFreeDraw *drawing = m->Drawing({0, 0, 0, 4, 0, 0, 4, 0, 0, 4, 3, 0}, false);
    QVERIFY(drawing);
    const QString sourceId = drawing->GetObjectGUID();
    m->Select({drawing});
    Linear(2.5);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Extrude(), 0);
    QelObject *result = CheckResultReplaced(sourceId, actionsBefore);
    QVERIFY(result);
    // Two walls (the repeated point makes no third), no top and no bottom.
    QCOMPARE(result->GetNumberOfFaces(), 2);
    QVERIFY2(Near(ModifierFixture::Bounds(result), {0, 4, 0, 3, 0, 2.5}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
}

void TestModifierExtrude::closedDrawingBecomesASolid()
{
    // Four corners of a 2 m square at z = 1. The first point is not repeated at the end: the
    // closed flag joins the last corner to it.
    QelFreeDraw *drawing = m->Drawing({0, 0, 1, 2, 0, 1, 2, 2, 1, 0, 2, 1}, true);
    QVERIFY(drawing);
    const QString sourceId = drawing->GetObjectGUID();
    m->Select({drawing});
    Linear(1.0);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Extrude(), 0);
    QelObject *result = CheckResultReplaced(sourceId, actionsBefore);
    QVERIFY(result);
    // Four sides, a top and a bottom. The caps set this solid apart from the wall that an open
    // drawing gives.
    QCOMPARE(result->GetNumberOfFaces(), 6);
    QVERIFY2(Near(ModifierFixture::Bounds(result), {0, 2, 0, 2, 1, 2}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
}

void TestModifierExtrude::drawingsThatGiveNoBaseShape_data()
{
    QTest::addColumn<std::vector<float>>("points");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("code");
    // The third point is at z = 1 and the other three at z = 0, so no flat face can fill the
    // outline.
    QTest::newRow("closed, not in one plane") << std::vector<float>{0, 0, 0, 2, 0, 0, 2, 2, 1, 0, 2, 0} << true << 2;
    QTest::newRow("open, one point") << std::vector<float>{1, 1, 0} << false << 40;
    // After the repeated point is dropped a single point is left, which makes no edge to sweep,
    // the same case as the row above.
    QTest::newRow("open, one point twice") << std::vector<float>{1, 1, 0, 1, 1, 0} << false << 40;
}

void TestModifierExtrude::drawingsThatGiveNoBaseShape()
{
    QFETCH(std::vector<float>, points);
    QFETCH(bool, closed);
    QFETCH(int, code);
    QelFreeDraw *drawing = m->Drawing(points, closed);
    QVERIFY(drawing);
    m->Select({drawing});
    Linear(1.0);
    // The drawing stays in the project when it cannot be swept, so the state must match this
    // snapshot afterwards.
    const QString before = m->State();
    QCOMPARE(Extrude(), code);
    QCOMPARE(m->State(), before);
}

void TestModifierExtrude::resultBeyondTheLimits()
{
    QelObject *source = Rectangle(0, 0, 2, 2);
    m->Select({source});
    // The rectangle itself is accepted; it is the swept solid, reaching up to z = 600, that must
    // be refused.
    Linear(600.0);
    const QString before = m->State();
    QCOMPARE(Extrude(), 36);
    QCOMPARE(m->State(), before);
    // The source must still exist and still be selected, so the user can change the length and try
    // again.
    QCOMPARE(m->Selected(), QList<QelObject *>{source});
    // No default name was used up by the refused result.
    QVERIFY(!m->P()->objectNamesByType.contains(QEL_MODIFIED_OBJECT));
}

void TestModifierExtrude::failedSweepChangesNothing()
{
    QelObject *source = Rectangle(0, 0, 2, 2);
    m->Select({source});
    // A sweep of no length makes the kernel throw.
    Linear(0.0);
    const QString before = m->State();
    // The exception must not leave the operation; it comes back as code 40, with the source still
    // in place.
    QCOMPARE(Extrude(), 40);
    QCOMPARE(m->State(), before);
    QCOMPARE(m->Selected(), QList<QelObject *>{source});
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the class.
QTEST_MAIN(TestModifierExtrude)
#include "tst_modifier_extrude.moc"
