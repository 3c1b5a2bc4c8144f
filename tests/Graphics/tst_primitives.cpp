// The six venue primitives: meshes (point counts, bounds, face order), shapes
// against their meshes, scale read-back, clones, adopted meshes and the
// degenerate sizes that must not break the previous shape.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelCylinder.h"
#include "Graphics/QelEllipse.h"
#include "Graphics/QelHalfOctagon.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelRectangle.h"
#include "Graphics/QelTrapezoid.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkImageData.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<QelObject> Make(int kind)
{
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(kind), false));
    object->SetCenterPosition(QVector3D(0, 0, 0));
    object->SetConversionFactor(1.0);
    return object;
}

void ShapeBoundsPrimitives(const TopoDS_Shape &shape, double *b)
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

int CountFaces(const TopoDS_Shape &shape)
{
    int n = 0;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next())
        ++n;
    return n;
}

double Area(const TopoDS_Shape &shape)
{
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    return props.Mass();
}

QVector<double> PointPrimitives(QelObject *object, vtkIdType id)
{
    double p[3];
    object->GetDataAsItIs()->GetPoint(id, p);
    return {p[0], p[1], p[2]};
}

// A cylinder that counts the builds of its surface mesh.
class CountingCylinder : public QelCylinder
{
public:
    int builds = 0;

protected:
    vtkPolyData *BuildSurfaceMesh() override
    {
        ++builds;
        return QelCylinder::BuildSurfaceMesh();
    }
};

// Every point and triangle of two meshes, compared exactly.
QString FirstMeshDifference(vtkDataSet *a, vtkDataSet *b)
{
    if (a->GetNumberOfPoints() != b->GetNumberOfPoints() || a->GetNumberOfCells() != b->GetNumberOfCells())
        return QStringLiteral("%1/%2 points and cells against %3/%4")
            .arg(a->GetNumberOfPoints()).arg(a->GetNumberOfCells()).arg(b->GetNumberOfPoints()).arg(b->GetNumberOfCells());
    for (vtkIdType i = 0; i < a->GetNumberOfPoints(); ++i) {
        double p[3], q[3];
        a->GetPoint(i, p);
        b->GetPoint(i, q);
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            return QStringLiteral("point %1").arg(i);
    }
    vtkNew<vtkIdList> x, y;
    for (vtkIdType c = 0; c < a->GetNumberOfCells(); ++c) {
        a->GetCellPoints(c, x);
        b->GetCellPoints(c, y);
        if (x->GetNumberOfIds() != y->GetNumberOfIds())
            return QStringLiteral("cell %1").arg(c);
        for (vtkIdType k = 0; k < x->GetNumberOfIds(); ++k)
            if (x->GetId(k) != y->GetId(k))
                return QStringLiteral("cell %1").arg(c);
    }
    return QString();
}

bool NearPrimitives(const QVector<double> &a, const QVector<double> &b, double tol = 1e-5)
{
    for (int i = 0; i < 3; ++i)
        if (qAbs(a[i] - b[i]) > tol)
            return false;
    return true;
}
} // namespace

class TestPrimitives : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaultMeshAndShape_data();
    void defaultMeshAndShape();
    void cuboidPointsInOrder();
    void secondInitialize_data();
    void secondInitialize();
    void cuboidFaceOrder();
    void meshFacesFollowShapeFaces_data();
    void meshFacesFollowShapeFaces();
    void halfOctagonOutline();
    void trapezoidMeshAndScale();
    void rectangleCorners();
    void ellipseAxesAndRotation();
    void cylinderSurfaceAndAdoption();
    void staleSurfacesBuiltTogether();
    void scaleReadBack_data();
    void scaleReadBack();
    void cloneIdentity_data();
    void cloneIdentity();
    void adoptOnlyMeshes();
    void zeroSizes_data();
    void zeroSizes();
    void degenerateKeepsShape();
    void flattenedTransformKeepsShape();
    void shapeFollowsLiveTransform_data();
    void shapeFollowsLiveTransform();
    void typedPlaceInDouble_data();
    void typedPlaceInDouble();
};

void TestPrimitives::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestPrimitives::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
}

void TestPrimitives::defaultMeshAndShape_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QVector<double>>("bounds");
    QTest::addColumn<bool>("planar");
    QTest::newRow("cuboid") << 2 << 55 << 6 << QVector<double>{-2.5, 2.5, -5, 5, -1, 1} << false;
    QTest::newRow("cylinder") << 5 << 266 << 3 << QVector<double>{-5, 5, -5, 5, -1, 1} << false;
    QTest::newRow("rectangle") << 6 << 9 << 1 << QVector<double>{-2.5, 2.5, -5, 5, 0, 0} << true;
    QTest::newRow("half-octagon") << 9 << 313 << 8 << QVector<double>{-2.5, 2.5, -5, 5, -1, 1} << false;
    QTest::newRow("trapezoid") << 11 << 55 << 6 << QVector<double>{-2.5, 2.5, -5, 5, -1, 1} << false;
    QTest::newRow("ellipse") << 15 << 90 << 1 << QVector<double>{-5, 5, -2.5, 2.5, 0, 0} << true;
}

void TestPrimitives::defaultMeshAndShape()
{
    QFETCH(int, kind);
    QFETCH(int, points);
    QFETCH(int, faces);
    QFETCH(QVector<double>, bounds);
    QFETCH(bool, planar);
    auto object = Make(kind);
    QVERIFY(object->Initialize());
    QCOMPARE(object->getIs2D(), planar);
    vtkDataSet *mesh = object->GetDataAsItIs();
    QVERIFY(mesh);
    QCOMPARE(int(mesh->GetNumberOfPoints()), points);
    double b[6];
    mesh->GetBounds(b);
    for (int i = 0; i < 6; ++i)
        // Curved outlines are sampled every 0.5 m, so their extremes may fall between samples.
        QVERIFY2(qAbs(b[i] - bounds[i]) < 1e-2, qPrintable(QStringLiteral("mesh bound %1: %2").arg(i).arg(b[i])));
    // The shape lies where the mesh does.
    QVERIFY(!object->GetShape()->IsNull());
    QCOMPARE(CountFaces(*object->GetShape()), faces);
    double s[6];
    ShapeBoundsPrimitives(*object->GetShape(), s);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(s[i] - bounds[i]) < 2e-3, qPrintable(QStringLiteral("shape bound %1: %2").arg(i).arg(s[i])));
}

void TestPrimitives::cuboidPointsInOrder()
{
    auto cuboid = Make(QEL_CUBOID);
    cuboid->Initialize();
    // 24 corners, then midpoints of each face's edges (the closing edge last),
    // the centre, the six face centres.
    vtkPolyData *mesh = vtkPolyData::SafeDownCast(cuboid->GetDataAsItIs());
    vtkNew<vtkIdList> ids;
    mesh->GetPolys()->GetCellAtId(0, ids);
    const QVector<double> p0 = PointPrimitives(cuboid.get(), ids->GetId(0));
    const QVector<double> p1 = PointPrimitives(cuboid.get(), ids->GetId(1));
    const QVector<double> p3 = PointPrimitives(cuboid.get(), ids->GetId(3));
    QVERIFY(NearPrimitives(PointPrimitives(cuboid.get(), 24), {(p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2, (p0[2] + p1[2]) / 2}));
    QVERIFY(NearPrimitives(PointPrimitives(cuboid.get(), 27), {(p3[0] + p0[0]) / 2, (p3[1] + p0[1]) / 2, (p3[2] + p0[2]) / 2}));
    QVERIFY(NearPrimitives(PointPrimitives(cuboid.get(), 48), {0, 0, 0}));
    QVERIFY(NearPrimitives(PointPrimitives(cuboid.get(), 49), {-2.5, 0, 0}));
    QVERIFY(NearPrimitives(PointPrimitives(cuboid.get(), 54), {0, 0, 1}));
    QCOMPARE(mesh->GetNumberOfPolys(), vtkIdType(6));
}

void TestPrimitives::secondInitialize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
    QTest::newRow("cuboid keeps its mesh") << 2 << 86;
    QTest::newRow("trapezoid keeps its mesh") << 11 << 86;
    QTest::newRow("rectangle rebuilds on the same points") << 6 << 14;
    QTest::newRow("ellipse rebuilds") << 15 << 90;
    QTest::newRow("half-octagon keeps its mesh") << 9 << 314;
}

void TestPrimitives::secondInitialize()
{
    QFETCH(int, kind);
    auto object = Make(kind);
    object->Initialize();
    object->Initialize();
    QTEST(int(object->GetDataAsItIs()->GetNumberOfPoints()), "points");
}

void TestPrimitives::cuboidFaceOrder()
{
    auto cuboid = Make(QEL_CUBOID);
    cuboid->Initialize();
    // Per-face states are stored by index: the order is the explorer's.
    const double expected[6][3] = {{-2.5, 0, 0}, {2.5, 0, 0}, {0, -5, 0}, {0, 5, 0}, {0, 0, -1}, {0, 0, 1}};
    int i = 0;
    for (TopExp_Explorer e(*cuboid->GetShape(), TopAbs_FACE); e.More(); e.Next(), ++i) {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(e.Current(), props);
        const gp_Pnt c = props.CentreOfMass();
        QVERIFY2(qAbs(c.X() - expected[i][0]) < 1e-6 && qAbs(c.Y() - expected[i][1]) < 1e-6
                     && qAbs(c.Z() - expected[i][2]) < 1e-6,
                 qPrintable(QStringLiteral("face %1").arg(i)));
    }
    QCOMPARE(i, 6);
}

void TestPrimitives::meshFacesFollowShapeFaces_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("cuboid") << 2 << 1e-6;
    QTest::newRow("cylinder") << 5 << 1e-2;
    QTest::newRow("rectangle") << 6 << 1e-6;
    QTest::newRow("half-octagon") << 9 << 1e-6;
    QTest::newRow("trapezoid") << 11 << 1e-5;
    QTest::newRow("ellipse") << 15 << 1e-2;
}

void TestPrimitives::meshFacesFollowShapeFaces()
{
    // Per-face states are kept by face number: polygon i of the mesh must be
    // face i of the shape in explorer order.
    QFETCH(int, kind);
    QFETCH(double, tolerance);
    auto object = Make(kind);
    object->Initialize();
    object->GetPrimitiveProperties()->setRotZ(0.0f);
    object->CalculateFaces();
    const int faces = CountFaces(*object->GetShape());
    QCOMPARE(object->GetNumberOfFaces(), faces);
    vtkPolyData *mesh = vtkPolyData::SafeDownCast(object->GetDataAsItIs());
    vtkNew<vtkIdList> ids;
    int i = 0;
    for (TopExp_Explorer e(*object->GetShape(), TopAbs_FACE); e.More(); e.Next(), ++i) {
        double s[6];
        ShapeBoundsPrimitives(e.Current(), s);
        mesh->GetPolys()->GetCellAtId(i, ids);
        double m[6] = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
            const double *p = mesh->GetPoint(ids->GetId(k));
            for (int a = 0; a < 3; ++a) {
                m[2 * a] = std::min(m[2 * a], p[a]);
                m[2 * a + 1] = std::max(m[2 * a + 1], p[a]);
            }
        }
        for (int b = 0; b < 6; ++b)
            QVERIFY2(qAbs(m[b] - s[b]) < tolerance,
                     qPrintable(QStringLiteral("face %1 bound %2: mesh %3 shape %4").arg(i).arg(b).arg(m[b]).arg(s[b])));
    }
}

void TestPrimitives::halfOctagonOutline()
{
    auto object = Make(QEL_HALF_OCTAGON);
    object->Initialize();
    auto *octagon = static_cast<QelHalfOctagon *>(object.get());
    // The back edge on x = -2.5 spans y from -5 to 5; the front side on x = 2.5
    // spans y from -2.0711 to 2.0711.
    const QList<int> ends = octagon->getEndPoints();
    QCOMPARE(ends.size(), 12);
    const double corners[6][2] = {{-2.5, 5}, {-0.428932, 5}, {2.5, 2.071068}, {2.5, -2.071068}, {-0.428932, -5}, {-2.5, -5}};
    for (int i = 0; i < 12; ++i) {
        const QVector<double> p = PointPrimitives(object.get(), ends[i]);
        const double z = i < 6 ? -1.0 : 1.0;
        QVERIFY2(NearPrimitives(p, {corners[i % 6][0], corners[i % 6][1], z}, 1e-5),
                 qPrintable(QStringLiteral("end point %1 (%2)").arg(i).arg(ends[i])));
    }
    QCOMPARE(QelHalfOctagon::FirstReferencePointIndex, 312);
    QVERIFY(NearPrimitives(PointPrimitives(object.get(), 312), {0, 0, 0}));
    object->GetPrimitiveProperties()->setWidth(20.0f);
    QCOMPARE(octagon->getEndPoints(), ends);
}

void TestPrimitives::trapezoidMeshAndScale()
{
    auto object = Make(QEL_TRAPEZOID);
    object->Initialize();
    QVERIFY(NearPrimitives(PointPrimitives(object.get(), 0), {-2.5, -5, -1}));
    QVERIFY(NearPrimitives(PointPrimitives(object.get(), 6), {2.5, 2.5, 1}));
    QVERIFY(NearPrimitives(PointPrimitives(object.get(), 19), {2.5, -2.5, 1}));
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    vtkNew<vtkTransform> scaled;
    scaled->Scale(2.0, 1.0, 1.0);
    object->SetTransform(scaled, false);
    object->GetScaleFromTransform();
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    QCOMPARE(p->getDepth(), 10.0f);
    vtkNew<vtkTransform> next;
    object->GetScaleInTransform(next);
    double s[3];
    next->GetScale(s);
    QCOMPARE(s[0], 1.0);
    // The mesh itself is rebuilt 10 deep, and the reference follows.
    QVERIFY(NearPrimitives(PointPrimitives(object.get(), 0), {-5, -5, -1}));
    QCOMPARE(object->GetReferenceProperties()->getDepth(), 10.0f);
    // The world data follows the object's transform.
    vtkDataSet *world = object->GetData(false);
    double b[6];
    world->GetBounds(b);
    world->Delete();
    QVERIFY(qAbs(b[1] - b[0] - 20.0) < 1e-4);
}

void TestPrimitives::rectangleCorners()
{
    auto object = Make(QEL_RECTANGLE);
    object->Initialize();
    const QVector<QVector<double>> expected = {{-2.5, -5, 0}, {-2.5, 5, 0}, {2.5, 5, 0}, {2.5, -5, 0},
                                              {0, -5, 0},   {2.5, 0, 0},  {0, 5, 0},   {-2.5, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(NearPrimitives(PointPrimitives(object.get(), i), expected[i]), qPrintable(QString::number(i)));
    QCOMPARE(vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfPolys(), vtkIdType(1));
    QVERIFY(qAbs(Area(*object->GetShape()) - 50.0) < 1e-6);
}

void TestPrimitives::ellipseAxesAndRotation()
{
    auto check = [](QelObject *object, double major, const gp_Dir &majorDir, double minor) {
        TopExp_Explorer e(*object->GetShape(), TopAbs_EDGE);
        QVERIFY(e.More());
        BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        QCOMPARE(curve.GetType(), GeomAbs_Ellipse);
        const gp_Elips el = curve.Ellipse();
        QVERIFY(qAbs(el.MajorRadius() - major) < 1e-9);
        QVERIFY(qAbs(el.MinorRadius() - minor) < 1e-9);
        QVERIFY2(el.XAxis().Direction().IsParallel(majorDir, 1e-9), "major axis direction");
    };
    auto wide = Make(QEL_ELLIPSE);
    wide->Initialize();
    check(wide.get(), 5.0, gp::DX(), 2.5);

    auto deep = Make(QEL_ELLIPSE);
    deep->GetPrimitiveProperties()->setDepth(12.0f);
    deep->Initialize();
    deep->UpdateOCCShape();
    check(deep.get(), 6.0, gp::DY(), 5.0);

    auto tilted = Make(QEL_ELLIPSE);
    tilted->Initialize();
    tilted->GetPrimitiveProperties()->setRotX(90.0f);
    tilted->UpdateOCCShape();
    double b[6];
    ShapeBoundsPrimitives(*tilted->GetShape(), b);
    // Turned about x: the 2.5 semi-axis now stands along z.
    QVERIFY(qAbs(b[5] - 2.5) < 1e-3 && qAbs(b[3] - b[2]) < 1e-3);
    tilted->GetPrimitiveProperties()->setRotX(0.0f);
    tilted->GetPrimitiveProperties()->setRotZ(90.0f);
    tilted->UpdateOCCShape();
    check(tilted.get(), 5.0, gp::DY(), 2.5);

    QelEllipse empty;
    empty.UpdateOCCShape();
    QVERIFY(empty.GetShape()->IsNull());
}

void TestPrimitives::cylinderSurfaceAndAdoption()
{
    QelCylinder fresh;
    QelCylinder source;
    source.Initialize();
    vtkDataSet *surface = source.GetData(true);
    QVERIFY(surface->GetNumberOfCells() > 50);
    double b[6];
    surface->GetBounds(b);
    QVERIFY(qAbs(b[1] - 5.0) < 1e-3 && qAbs(b[5] - 1.0) < 1e-9);
    surface->Delete();

    // An adopted mesh stays; only the shape and mappers are made.
    vtkDataSet *copy = source.GetCloneData();
    fresh.SetInput(copy);
    vtkDataSet *empty = fresh.GetData(true);
    QCOMPARE(empty->GetNumberOfPoints(), vtkIdType(0));
    empty->Delete();
    vtkDataSet *adopted = fresh.GetDataAsItIs();
    fresh.Initialize();
    QCOMPARE(fresh.GetDataAsItIs(), adopted);
    QCOMPARE(adopted->GetNumberOfPoints(), copy->GetNumberOfPoints());
    copy->Delete();
    QVERIFY(!fresh.GetShape()->IsNull());
}

// Cylinders whose surfaces a hold left stale, built together (each on a
// thread of the pool) are built once each and hold exactly the surfaces that
// one build after the other gives; a fresh surface, an object given twice and
// one without a shape are passed by.
void TestPrimitives::staleSurfacesBuiltTogether()
{
    const double sizes[][2] = {{1.0, 2.0}, {0.35, 2.2}, {3.0, 0.5}, {0.8, 6.0}, {2.5, 2.5}, {0.5, 0.4}};
    const int n = int(sizeof sizes / sizeof *sizes);
    std::vector<std::unique_ptr<CountingCylinder>> together, oneByOne;
    for (auto *list : {&together, &oneByOne}) {
        for (int i = 0; i < n; ++i) {
            auto cylinder = std::make_unique<CountingCylinder>();
            cylinder->SetConversionFactor(1.0);
            cylinder->Initialize();
            cylinder->HoldSurfaceMesh(true);
            cylinder->GetPrimitiveProperties()->setRadius(float(sizes[i][0]));
            cylinder->GetPrimitiveProperties()->setHeight(float(sizes[i][1]));
            cylinder->UpdateOCCShape();
            cylinder->UpdateMappers();
            cylinder->builds = 0;
            list->push_back(std::move(cylinder));
        }
    }
    // The last one is fresh already.
    vtkDataSet *early = together.back()->GetData(true);
    early->Delete();
    QCOMPARE(together.back()->builds, 1);
    CountingCylinder withoutShape;
    std::vector<QelPrimitiveObject *> given{nullptr, &withoutShape};
    for (auto &cylinder : together)
        given.push_back(cylinder.get());
    given.push_back(together.front().get());
    QelPrimitiveObject::FreshenSurfaces(given);
    QCOMPARE(withoutShape.builds, 0);
    for (int i = 0; i < n; ++i) {
        vtkDataSet *built = together[size_t(i)]->GetData(true);
        vtkDataSet *reference = oneByOne[size_t(i)]->GetData(true);
        QVERIFY(built->GetNumberOfCells() > 20);
        QCOMPARE(FirstMeshDifference(built, reference), QString());
        built->Delete();
        reference->Delete();
        // Reading it again built nothing more.
        QCOMPARE(together[size_t(i)]->builds, 1);
        QCOMPARE(oneByOne[size_t(i)]->builds, 1);
    }
}

void TestPrimitives::scaleReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<double>>("scale");
    QTest::addColumn<QVector<double>>("expected"); // width, height, depth, radius
    QTest::newRow("cuboid") << 2 << QVector<double>{2, 3, 0.5} << QVector<double>{30, 1, 10, 1};
    QTest::newRow("cylinder") << 5 << QVector<double>{2, 2, 3} << QVector<double>{1, 6, 1, 10};
    QTest::newRow("half-octagon") << 9 << QVector<double>{0.5, 0.5, 2} << QVector<double>{5, 4, 1, 1};
    QTest::newRow("rectangle") << 6 << QVector<double>{2, 0.5, 1} << QVector<double>{5, 1, 10, 1};
    QTest::newRow("ellipse") << 15 << QVector<double>{2, 0.5, 1} << QVector<double>{20, 1, 2.5, 1};
}

void TestPrimitives::scaleReadBack()
{
    QFETCH(int, kind);
    QFETCH(QVector<double>, scale);
    QFETCH(QVector<double>, expected);
    auto object = Make(kind);
    object->Initialize();
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    vtkNew<vtkTransform> t;
    t->Scale(scale[0], scale[1], scale[2]);
    object->SetTransform(t, false);
    object->GetScaleFromTransform();
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    QVERIFY(qAbs(p->getWidth() - expected[0]) < 1e-4);
    QVERIFY(qAbs(p->getHeight() - expected[1]) < 1e-4);
    QVERIFY(qAbs(p->getDepth() - expected[2]) < 1e-4);
    QVERIFY(qAbs(p->getRadius() - expected[3]) < 1e-4);
    // And back: the record gives the same scale.
    vtkNew<vtkTransform> again;
    object->GetScaleInTransform(again);
    double s[3];
    again->GetScale(s);
    const bool planar = kind == QEL_RECTANGLE || kind == QEL_ELLIPSE;
    for (int i = 0; i < (planar ? 2 : 3); ++i)
        QVERIFY2(qAbs(s[i] - scale[i]) < 1e-5, qPrintable(QString::number(i)));
}

void TestPrimitives::cloneIdentity_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {2, 5, 6, 9, 11, 15})
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

void TestPrimitives::cloneIdentity()
{
    QFETCH(int, kind);
    auto object = Make(kind);
    object->Initialize();
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    object->GetPrimitiveProperties()->setX(4.0f);
    QVERIFY(object->ApplyPrimitiveProperties(true, false));
    std::unique_ptr<QelObject> same(object->GetClone(false));
    QCOMPARE(same->GetObjectGUID(), object->GetObjectGUID());
    QVERIFY(object->IsClone());
    QVERIFY(!same->IsClone());
    QCOMPARE(same->GetPrimitiveType(), object->GetPrimitiveType());
    QCOMPARE(same->GetDataAsItIs()->GetNumberOfPoints(), object->GetDataAsItIs()->GetNumberOfPoints());
    QVERIFY(same->GetDataAsItIs() != object->GetDataAsItIs());
    QCOMPARE(same->GetTransform()->GetPosition()[0], object->GetTransform()->GetPosition()[0]);
    std::unique_ptr<QelObject> fresh(object->GetClone(true));
    QVERIFY(fresh->GetObjectGUID() != object->GetObjectGUID());
}

void TestPrimitives::adoptOnlyMeshes()
{
    QelCuboid cuboid;
    vtkNew<vtkImageData> image;
    image->SetDimensions(2, 2, 2);
    cuboid.SetInput(image);
    QVERIFY(!cuboid.GetDataAsItIs());
    vtkNew<vtkPolyData> first;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    first->SetPoints(points);
    cuboid.SetInput(first);
    vtkDataSet *adopted = cuboid.GetDataAsItIs();
    QVERIFY(adopted && adopted != first.GetPointer());
    QCOMPARE(adopted->GetNumberOfPoints(), vtkIdType(1));
    vtkNew<vtkPolyData> second;
    cuboid.SetInput(second);
    QCOMPARE(cuboid.GetDataAsItIs(), adopted);
    // An adopted mesh is kept by Initialize, which appends its snapping points.
    cuboid.Initialize();
    QCOMPARE(cuboid.GetDataAsItIs(), adopted);
}

void TestPrimitives::zeroSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("extent");
    QTest::newRow("cuboid width") << 2 << "width" << 1 << 5e-05;
    QTest::newRow("cuboid height") << 2 << "height" << 2 << 5e-05;
    QTest::newRow("cylinder radius") << 5 << "radius" << 0 << 1e-04;
    QTest::newRow("cylinder height") << 5 << "height" << 2 << 5e-05;
    QTest::newRow("half-octagon width") << 9 << "width" << 1 << 5e-05;
    QTest::newRow("half-octagon height") << 9 << "height" << 2 << 5e-05;
    QTest::newRow("trapezoid height") << 11 << "height" << 2 << 5e-05;
}

void TestPrimitives::zeroSizes()
{
    QFETCH(int, kind);
    QFETCH(QString, dimension);
    QFETCH(int, axis);
    QFETCH(double, extent);
    auto object = Make(kind);
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    if (dimension == "width")
        p->setWidth(0.0f);
    else if (dimension == "height")
        p->setHeight(0.0f);
    else
        p->setRadius(0.0f);
    object->UpdateOCCShape();
    QVERIFY(!object->GetShape()->IsNull());
    double b[6];
    ShapeBoundsPrimitives(*object->GetShape(), b);
    QVERIFY2(qAbs((b[2 * axis + 1] - b[2 * axis]) - extent) < 1e-7,
             qPrintable(QStringLiteral("extent %1").arg(b[2 * axis + 1] - b[2 * axis])));
}

void TestPrimitives::degenerateKeepsShape()
{
    for (int kind : {QEL_RECTANGLE, QEL_ELLIPSE}) {
        auto object = Make(kind);
        object->Initialize();
        const double before = Area(*object->GetShape());
        object->GetPrimitiveProperties()->setWidth(0.0f);
        object->GetPrimitiveProperties()->setDepth(0.0f);
        object->UpdateOCCShape();
        QVERIFY(!object->GetShape()->IsNull());
        QCOMPARE(Area(*object->GetShape()), before);
    }
    // A trapezoid whose front edge is gone still has a front 5e-05 long.
    auto trapezoid = Make(QEL_TRAPEZOID);
    trapezoid->GetPrimitiveProperties()->SetWidth2(0.0f);
    trapezoid->UpdateOCCShape();
    QCOMPARE(CountFaces(*trapezoid->GetShape()), 6);
}

void TestPrimitives::flattenedTransformKeepsShape()
{
    auto cuboid = Make(QEL_CUBOID);
    cuboid->Initialize();
    cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
    const double before = Area(*cuboid->GetShape());
    vtkNew<vtkTransform> flat;
    flat->Scale(0.0, 1.0, 1.0);
    cuboid->SetTransform(flat, false);
    cuboid->UpdateOCCShape();
    QVERIFY(!cuboid->GetShape()->IsNull());
    QCOMPARE(Area(*cuboid->GetShape()), before);
}

void TestPrimitives::shapeFollowsLiveTransform_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("cuboid") << int(QEL_CUBOID);
    QTest::newRow("cylinder") << int(QEL_CYLINDER);
    QTest::newRow("rectangle") << int(QEL_RECTANGLE);
    QTest::newRow("half-octagon") << int(QEL_HALF_OCTAGON);
    QTest::newRow("trapezoid") << int(QEL_TRAPEZOID);
}

void TestPrimitives::shapeFollowsLiveTransform()
{
    QFETCH(int, kind);
    auto object = Make(kind);
    object->Initialize();
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QelActor *actor = QelActor::SafeDownCast(object->GetActor());
    QVERIFY(actor);

    // A handle drag turns the object a quarter about x through its centre:
    // the handle's observer gives the actor the new transform, and the
    // object's own transform is written back only when the drag ends.
    double before[6];
    vtkDataSet *mesh = object->GetData(false);
    mesh->GetBounds(before);
    mesh->Delete();
    const double c[3] = {(before[0] + before[1]) / 2, (before[2] + before[3]) / 2, (before[4] + before[5]) / 2};
    vtkNew<vtkTransform> dragged;
    dragged->PostMultiply();
    dragged->Translate(-c[0], -c[1], -c[2]);
    dragged->RotateX(90.0);
    dragged->Translate(c);
    actor->SetUserTransform(dragged);
    actor->SetTransform(dragged);

    object->UpdateOCCShape();
    double meshBounds[6];
    mesh = object->GetData(false);
    mesh->GetBounds(meshBounds);
    mesh->Delete();
    // The mesh now stands up: its y and z extents swapped.
    QVERIFY(qAbs((meshBounds[5] - meshBounds[4]) - (before[3] - before[2])) < 1e-6);
    double shapeBounds[6];
    ShapeBoundsPrimitives(*object->GetShape(), shapeBounds);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(shapeBounds[i] - meshBounds[i]) < 0.02,
                 qPrintable(QStringLiteral("bound %1: shape %2, mesh %3").arg(i).arg(shapeBounds[i]).arg(meshBounds[i])));
}

QTEST_GUILESS_MAIN(TestPrimitives)
#include "tst_primitives.moc"

void TestPrimitives::typedPlaceInDouble_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("flat");
    QTest::newRow("cuboid") << int(QEL_CUBOID) << false;
    QTest::newRow("trapezoid") << int(QEL_TRAPEZOID) << false;
    QTest::newRow("rectangle") << int(QEL_RECTANGLE) << true;
    QTest::newRow("ellipse") << int(QEL_ELLIPSE) << true;
}

// A primitive typed at (0.3, -0.7, -0.1) with sizes off the defaults stands
// where its single-precision record puts it, worked out in double: a floor
// 0.2 m high at -0.1 has its top at 0, not a float step below.
void TestPrimitives::typedPlaceInDouble()
{
    QFETCH(int, kind);
    QFETCH(bool, flat);
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(kind), false));
    object->SetConversionFactor(1.0);
    object->SetCenterPosition(QVector3D(0.3f, -0.7f, -0.1f));
    object->Initialize();
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    p->setDepth(12.0f);
    p->setWidth(10.0f);
    p->SetWidth2(10.0f);
    p->setHeight(0.2f);
    QVERIFY(object->ApplyPrimitiveProperties(true, false));
    object->UpdateOCCShape();
    double b[6];
    ShapeBoundsPrimitives(*object->GetShape(), b);
    const double x = double(0.3f), y = double(-0.7f), z = double(-0.1f);
    // The ellipse's record names its axes the other way round.
    const double alongX = kind == QEL_ELLIPSE ? 10.0 : 12.0, alongY = kind == QEL_ELLIPSE ? 12.0 : 10.0;
    const double halfHeight = flat ? 0.0 : double(0.2f) / 2.0;
    const double expected[6] = {x - alongX / 2, x + alongX / 2, y - alongY / 2, y + alongY / 2,
                                z - halfHeight, z + halfHeight};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(b[i] - expected[i]) < 1e-12,
                 qPrintable(QStringLiteral("bound %1: %2, not %3").arg(i).arg(b[i], 0, 'g', 17).arg(expected[i], 0, 'g', 17)));
}
