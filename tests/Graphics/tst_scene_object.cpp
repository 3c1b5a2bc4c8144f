// The scene object base: defaults, names, placement from the property record
// (rotation order and pivot), scale read-back, mirror copies, highlight and
// layer colours, actor lists, and the factory.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Project/QelProjectManager.h"
#include "tests/Graphics/CubeActor.h"

#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <memory>

namespace {
// A bare scene object of a chosen kind whose actor lists a test can fill.
class TestObjectSceneObject : public QelObject
{
public:
    explicit TestObjectSceneObject(QEL_OBJECT_TYPE kind = QEL_UNSPECIFIED_OBJECT) { objectType = kind; }
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    void Update(std::vector<vtkRenderWindowInteractor *>, bool) override {}
    vtkActor *GetActor() override { return viewPort1Actors.empty() ? nullptr : viewPort1Actors.front(); }
    void SetLayerOnly(QelLayer *l) { layer = l; }
    void AddActor(int view, vtkActor *actor)
    {
        std::vector<vtkActor *> *lists[4] = {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors};
        lists[view]->push_back(actor);
    }
};

std::unique_ptr<QelCuboid> RenderedCuboid(const QVector3D &centre)
{
    std::unique_ptr<QelCuboid> cuboid(new QelCuboid());
    cuboid->SetCenterPosition(centre);
    cuboid->SetConversionFactor(1.0);
    cuboid->Initialize();
    cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
    return cuboid;
}

void WorldCentre(QelObject *object, double *centre)
{
    vtkDataSet *data = object->GetData(false);
    QVERIFY(data);
    double b[6];
    data->GetBounds(b);
    // The cube's own 24 corners and the appended points span the same box.
    for (int i = 0; i < 3; ++i)
        centre[i] = (b[2 * i] + b[2 * i + 1]) * 0.5;
    data->Delete();
}
} // namespace

class TestSceneObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void newObjectDefaults();
    void nameRoundTrip_data();
    void nameRoundTrip();
    void rotationOrderOfRecord();
    void recordPlacesPivot();
    void invalidPlacementChangesNothing();
    void setTransformRules();
    void scaleReadBack();
    void referencePointWithoutHandle();
    void boundingBoxSkipsHiddenAndMarkerActors();
    void mirrorByRecord_data();
    void mirrorByRecord();
    void mirrorFromData();
    void highlightAndGrip();
    void highlightLook_data();
    void highlightLook();
    void typedRotationsKept_data();
    void typedRotationsKept();
    void layerColourFlag();
    void clearActorListDeletesActors();
    void angleConversions();
    void factoryKinds_data();
    void factoryKinds();
    void factoryNames();
};

void TestSceneObject::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestSceneObject::cleanup()
{
    QelProjectManager::DeleteInstance();
}

void TestSceneObject::newObjectDefaults()
{
    TestObjectSceneObject a;
    TestObjectSceneObject b;
    QCOMPARE(a.GetPrimitiveType(), QEL_UNSPECIFIED_OBJECT);
    QVERIFY(a.IsVisible());
    QVERIFY(!a.IsHidden());
    QVERIFY(!a.IsRendered());
    QCOMPARE(a.GetColour().GetRed(), 1.0);
    QCOMPARE(a.GetColour().GetGreen(), 1.0);
    QCOMPARE(a.GetColour().GetBlue(), 1.0);
    QVERIFY(a.GetTransform());
    QVERIFY(a.GetTransform()->GetMatrix()->IsIdentity());
    QVERIFY(a.GetObjectGUID().startsWith('{'));
    QVERIFY(a.GetObjectGUID() != b.GetObjectGUID());
    QVERIFY(!a.getIsDeleted());
    QVERIFY(!a.getBeingMeshed());
    QVERIFY(a.GetShape());
    QVERIFY(a.GetMeshPath().isEmpty());

    QelCuboid cuboid;
    QCOMPARE(cuboid.GetPrimitiveType(), QEL_CUBOID);
    QVERIFY(cuboid.IsInteractive());
    QCOMPARE(cuboid.GetPrimitiveProperties()->getWidth(), 10.0f);
    QCOMPARE(cuboid.GetReferenceProperties()->getDepth(), 5.0f);
    QVERIFY(cuboid.GetPrimitiveProperties() != cuboid.GetReferenceProperties());
}

void TestSceneObject::nameRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ascii") << QStringLiteral("Cuboid 1");
    QTest::newRow("accents") << QString::fromUtf8("B\xC3\xBChne S\xC3\xBC" "d \xE2\x80\x93 2");
    QTest::newRow("cjk") << QString::fromUtf8("\xE8\x88\x9E\xE5\x8F\xB0");
    QTest::newRow("empty") << QString();
}

void TestSceneObject::nameRoundTrip()
{
    QFETCH(QString, name);
    TestObjectSceneObject object;
    object.SetName(name);
    QCOMPARE(object.GetName(), name);
}

void TestSceneObject::rotationOrderOfRecord()
{
    QelCuboid cuboid;
    cuboid.SetConversionFactor(1.0);
    cuboid.Initialize();
    QelPrimitiveProperties *p = cuboid.GetPrimitiveProperties();
    p->setRotX(90.0f);
    p->setRotZ(90.0f);
    QVERIFY(cuboid.ApplyPrimitiveProperties(false, false));
    double in[3] = {1.0, 0.0, 0.0};
    double out[3];
    cuboid.GetTransform()->TransformVector(in, out);
    // x first (leaves the x axis), then z turns it onto world y.
    QVERIFY(qAbs(out[0]) < 1e-9);
    QVERIFY(qAbs(out[1] - 1.0) < 1e-9);
    QVERIFY(qAbs(out[2]) < 1e-9);
    double inY[3] = {0.0, 1.0, 0.0};
    cuboid.GetTransform()->TransformVector(inY, out);
    // y: about x onto z, z unchanged by the z rotation.
    QVERIFY(qAbs(out[2] - 1.0) < 1e-9);
}

void TestSceneObject::recordPlacesPivot()
{
    auto cuboid = RenderedCuboid(QVector3D(2, 3, 4));
    QVERIFY(cuboid->IsRendered());
    QCOMPARE(cuboid->GetViewPort1ActorList().size(), size_t(1));
    double c[3];
    WorldCentre(cuboid.get(), c);
    QVERIFY(qAbs(c[0] - 2) < 1e-6 && qAbs(c[1] - 3) < 1e-6 && qAbs(c[2] - 4) < 1e-6);

    QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
    p->setX(10.0f);
    p->setRotZ(90.0f);
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    WorldCentre(cuboid.get(), c);
    QVERIFY2(qAbs(c[0] - 10) < 1e-5 && qAbs(c[1] - 3) < 1e-5 && qAbs(c[2] - 4) < 1e-5, "record moves the centre");
    // Turned about its own centre: depth 5 now runs along y.
    vtkDataSet *world = cuboid->GetData(false);
    double b[6];
    world->GetBounds(b);
    world->Delete();
    QVERIFY(qAbs((b[3] - b[2]) - 5.0) < 1e-5);
    QVERIFY(qAbs((b[1] - b[0]) - 10.0) < 1e-5);
    // The record read back from the transform is the one that was applied.
    QVERIFY(qAbs(p->getX() - 10.0f) < 1e-4f);
    QVERIFY(qAbs(p->getRotZ() - 90.0f) < 1e-3f);
    // Every view's actor follows.
    vtkActor *view4 = cuboid->GetViewPort4ActorList().front();
    QVERIFY(qAbs(view4->GetCenter()[0] - 10.0) < 1e-5);
}

void TestSceneObject::invalidPlacementChangesNothing()
{
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    vtkNew<vtkMatrix4x4> before;
    before->DeepCopy(cuboid->GetTransform()->GetMatrix());
    QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
    p->setRotZ(30.0f);
    QVERIFY(cuboid->ArePropertiesValid());
    p->setX(2000.0f);
    QVERIFY(!cuboid->ArePropertiesValid());
    QVERIFY(!cuboid->ApplyPrimitiveProperties(true, false));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(cuboid->GetTransform()->GetMatrix()->GetData()[i], before->GetData()[i]);
}

void TestSceneObject::setTransformRules()
{
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    vtkNew<vtkMatrix4x4> before;
    before->DeepCopy(cuboid->GetTransform()->GetMatrix());
    cuboid->SetTransform(nullptr, true);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(cuboid->GetTransform()->GetMatrix()->GetData()[i], before->GetData()[i]);

    vtkNew<vtkTransform> moved;
    moved->Translate(7.0, 0.0, 0.0);
    cuboid->SetTransform(moved, false);
    QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 0.0f);
    QCOMPARE(cuboid->GetTransform()->GetPosition()[0], 7.0);
    cuboid->SetTransform(moved, true);
    QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 7.0f);
}

void TestSceneObject::scaleReadBack()
{
    auto cuboid = RenderedCuboid(QVector3D(1, 1, 1));
    QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
    p->setDepth(10.0f);
    p->setHeight(1.0f);
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    double s[3];
    cuboid->GetTransform()->GetScale(s);
    QVERIFY(qAbs(s[0] - 2.0) < 1e-9 && qAbs(s[1] - 1.0) < 1e-9 && qAbs(s[2] - 0.5) < 1e-9);
    QVERIFY(qAbs(p->getDepth() - 10.0f) < 1e-5f);
    QVERIFY(qAbs(p->getWidth() - 10.0f) < 1e-5f);
    QVERIFY(qAbs(p->getHeight() - 1.0f) < 1e-5f);
    vtkDataSet *world = cuboid->GetData(false);
    double b[6];
    world->GetBounds(b);
    world->Delete();
    QVERIFY(qAbs((b[1] - b[0]) - 10.0) < 1e-5);
    QVERIFY(qAbs((b[5] - b[4]) - 1.0) < 1e-5);
    // The pivot (centre) stays where the record puts it.
    QVERIFY(qAbs((b[0] + b[1]) * 0.5 - 1.0) < 1e-5);
}

void TestSceneObject::referencePointWithoutHandle()
{
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    std::unique_ptr<double[]> p(cuboid->GetReferencePoint(true));
    QCOMPARE(p[0], 0.0);
    QCOMPARE(p[1], 0.0);
    QCOMPARE(p[2], 0.0);
    QVERIFY(cuboid->GetReferencePoint(false) != p.get());
}

void TestSceneObject::boundingBoxSkipsHiddenAndMarkerActors()
{
    TestObjectSceneObject object;
    double bounds[6] = {0, 0, 0, 0, 0, 0};
    object.CalculateBoundingBox(bounds);
    for (double v : bounds)
        QCOMPARE(v, 0.0);

    object.AddActor(0, CubeActor(&object, 2.0, 0.0));
    QelActor *hidden = CubeActor(&object, 2.0, 50.0);
    hidden->SetVisibility(0);
    object.AddActor(0, hidden);
    for (const char *n : {"centerLines", "COGLine", "CrossLines", "BeamLine"}) {
        QelActor *marker = CubeActor(&object, 2.0, -50.0);
        marker->SetName(QString::fromLatin1(n));
        object.AddActor(0, marker);
    }
    object.CalculateBoundingBox(bounds);
    QCOMPARE(bounds[0], -1.0);
    QCOMPARE(bounds[1], 1.0);
    QCOMPARE(bounds[5], 1.0);
}

void TestSceneObject::mirrorByRecord_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("rotations");
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("rotation");
    // Source at (1, 2, 3) turned (10, 20, 30).
    QTest::newRow("x") << 0 << true << QVector3D(-1, 2, 3) << QVector3D(-10, 20, 150);
    QTest::newRow("y") << 1 << true << QVector3D(1, -2, 3) << QVector3D(-10, 20, -30);
    QTest::newRow("z") << 2 << true << QVector3D(1, 2, -3) << QVector3D(170, -20, 30);
    QTest::newRow("x, keep rotations") << 0 << false << QVector3D(-1, 2, 3) << QVector3D(10, 20, 30);
}

void TestSceneObject::mirrorByRecord()
{
    QFETCH(int, axis);
    QFETCH(bool, rotations);
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, rotation);
    QelCuboid source;
    QelCuboid target;
    QelPrimitiveProperties *s = source.GetPrimitiveProperties();
    s->setX(1);
    s->setY(2);
    s->setZ(3);
    s->setRotX(10);
    s->setRotY(20);
    s->setRotZ(30);
    target.SetPrimitiveProperties(s);
    target.SetConversionFactor(1.0);
    target.Initialize();
    source.ApplyMirrorTransform(&target, static_cast<QEL_Mirror_Axis>(axis), rotations);
    QelPrimitiveProperties *t = target.GetPrimitiveProperties();
    QVERIFY(qAbs(t->getX() - position.x()) < 1e-4f);
    QVERIFY(qAbs(t->getY() - position.y()) < 1e-4f);
    QVERIFY(qAbs(t->getZ() - position.z()) < 1e-4f);
    QVERIFY(qAbs(t->getRotX() - rotation.x()) < 1e-4f);
    QVERIFY(qAbs(t->getRotY() - rotation.y()) < 1e-4f);
    QVERIFY(qAbs(t->getRotZ() - rotation.z()) < 1e-4f);
    source.ApplyMirrorTransform(nullptr, QEL_MIRROR_X, true);
}

void TestSceneObject::mirrorFromData()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    auto cuboid = RenderedCuboid(QVector3D(3, 0, 0));
    cuboid->GetPrimitiveProperties()->setRotZ(30.0f);
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    std::unique_ptr<QelObject> copy(cuboid->GetMirrorObject(QEL_MIRROR_X, true));
    QVERIFY(copy);
    QCOMPARE(copy->GetPrimitiveType(), QEL_CUBOID);
    QVERIFY(copy->IsMirrored());
    QVERIFY(!cuboid->IsMirrored());
    QCOMPARE(copy->GetName(), QStringLiteral("Cuboid 1"));
    QelPrimitiveProperties *p = copy->GetPrimitiveProperties();
    QVERIFY(qAbs(p->getRotZ() - 150.0f) < 1e-4f);
    QVERIFY(qAbs(p->getX() + 3.0f) < 1e-4f);
    QVERIFY(qAbs(copy->GetCenterPosition().x() + 3.0f) < 1e-4f);
    // The copy's mesh is the reflected one.
    double b[6];
    copy->GetDataAsItIs()->GetBounds(b);
    QVERIFY(b[1] < 0.0);

    std::unique_ptr<QelObject> plain(cuboid->GetMirrorObject(QEL_MIRROR_Y, false));
    QVERIFY(plain);
    QVERIFY(qAbs(plain->GetPrimitiveProperties()->getRotZ() - 30.0f) < 1e-4f);
    QCOMPARE(plain->GetName(), QStringLiteral("Cuboid 2"));

    TestObjectSceneObject empty;
    QVERIFY(!empty.GetMirrorObject(QEL_MIRROR_X, true));
}

void TestSceneObject::highlightAndGrip()
{
    QelLayer layer("Layer 1", "");
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    cuboid->SetLayer(&layer);
    vtkActor *main = cuboid->GetActor();
    main->GetProperty()->SetRepresentationToSurface();
    cuboid->SetColour(QelColour(0.1, 0.2, 0.3, 1.0));
    cuboid->SetLayerColourFlag(false);
    QCOMPARE(main->GetProperty()->GetColor()[0], 0.1);

    cuboid->Highlight(true, false);
    QCOMPARE(main->GetProperty()->GetOpacity(), 0.3);
    QVERIFY(qAbs(main->GetProperty()->GetColor()[0] - layer.GetLayerColor()[0]) < 1e-9);
    for (const auto &list : {cuboid->GetViewPort1ActorList(), cuboid->GetViewPort2ActorList(),
                             cuboid->GetViewPort3ActorList(), cuboid->GetViewPort4ActorList()})
        QCOMPARE(QelActor::SafeDownCast(list.front())->GetPicked(), 1);
    cuboid->Highlight(false, false);
    QCOMPARE(main->GetProperty()->GetOpacity(), 1.0);
    QCOMPARE(QelActor::SafeDownCast(cuboid->GetViewPort2ActorList().front())->GetPicked(), 0);

    // A locked actor keeps its grip state.
    cuboid->Lock(true);
    cuboid->Highlight(true, false);
    QCOMPARE(QelActor::SafeDownCast(main)->GetPicked(), 0);

    // Not highlightable: its look is kept.
    TestObjectSceneObject object;
    object.SetLayer(&layer);
    QelActor *keep = CubeActor(&object, 1.0, 0.0);
    keep->SetIsHightlightable(false);
    keep->GetProperty()->SetRepresentationToSurface();
    keep->GetProperty()->SetColor(0.9, 0.9, 0.9);
    object.AddActor(0, keep);
    object.Highlight(true, false);
    QCOMPARE(keep->GetProperty()->GetOpacity(), 1.0);
    QCOMPARE(keep->GetProperty()->GetColor()[0], 0.9);
}

void TestSceneObject::highlightLook_data()
{
    QTest::addColumn<bool>("surface");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("layerColours");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("lineWidth");
    QTest::addColumn<bool>("layerColour"); // else the object's own colour
    QTest::addColumn<int>("gripped");
    // Before each row: opacity 0.5, line width 2, grey, every view gripped.
    QTest::newRow("surface highlighted") << true << true << false << false << 0.3 << 2.0 << true << 1;
    QTest::newRow("surface plain") << true << false << false << false << 1.0 << 2.0 << false << 0;
    QTest::newRow("surface plain, layer colours") << true << false << false << true << 1.0 << 2.0 << true << 0;
    QTest::newRow("wireframe highlighted") << false << true << false << false << 1.0 << 3.0 << true << 1;
    QTest::newRow("wireframe plain") << false << false << false << false << 1.0 << 1.0 << false << 0;
    QTest::newRow("wireframe plain, layer colours") << false << false << false << true << 1.0 << 1.0 << true << 0;
    QTest::newRow("surface marked") << true << false << true << true << 0.3 << 4.0 << false << 1;
    QTest::newRow("surface marked and highlighted") << true << true << true << true << 0.3 << 4.0 << false << 1;
    QTest::newRow("wireframe marked") << false << false << true << false << 0.3 << 4.0 << false << 1;
    QTest::newRow("wireframe marked and highlighted") << false << true << true << true << 0.3 << 4.0 << false << 1;
}

void TestSceneObject::highlightLook()
{
    QFETCH(bool, surface);
    QFETCH(bool, highlight);
    QFETCH(bool, marked);
    QFETCH(bool, layerColours);
    QFETCH(double, opacity);
    QFETCH(double, lineWidth);
    QFETCH(bool, layerColour);
    QFETCH(int, gripped);
    QelLayer layer("Layer 1", "");
    layer.SetLayerColor(0.7, 0.6, 0.5, 1.0);
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    cuboid->SetLayer(&layer);
    cuboid->SetColour(QelColour(0.1, 0.2, 0.3, 1.0));
    cuboid->SetLayerColourFlag(layerColours);
    vtkProperty *property = cuboid->GetActor()->GetProperty();
    if (surface)
        property->SetRepresentationToSurface();
    else
        property->SetRepresentationToWireframe();
    property->SetOpacity(0.5);
    property->SetLineWidth(2.0f);
    property->SetColor(0.5, 0.5, 0.5);
    const std::vector<std::vector<vtkActor *>> views = {cuboid->GetViewPort1ActorList(), cuboid->GetViewPort2ActorList(),
                                                         cuboid->GetViewPort3ActorList(), cuboid->GetViewPort4ActorList()};
    for (const auto &list : views)
        QelActor::SafeDownCast(list.front())->SetPicked(1);

    cuboid->Highlight(highlight, marked);
    QCOMPARE(property->GetOpacity(), opacity);
    QCOMPARE(double(property->GetLineWidth()), lineWidth);
    const double *expected = layerColour ? layer.GetLayerColor() : nullptr;
    const double own[3] = {0.1, 0.2, 0.3};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(property->GetColor()[i] - (expected ? expected[i] : own[i])) < 1e-9,
                 qPrintable(QStringLiteral("channel %1: %2").arg(i).arg(property->GetColor()[i])));
    for (const auto &list : views)
        QCOMPARE(QelActor::SafeDownCast(list.front())->GetPicked(), gripped);
}

void TestSceneObject::typedRotationsKept_data()
{
    QTest::addColumn<QVector3D>("rotation");
    QTest::newRow("beyond 90 about y") << QVector3D(0, 100, 0);
    QTest::newRow("beyond -90 about y") << QVector3D(0, -135, 0);
    QTest::newRow("beyond 180 about x") << QVector3D(200, 0, 0);
    QTest::newRow("beyond -180 about z") << QVector3D(0, 0, -190);
    QTest::newRow("all three") << QVector3D(30, 120, 250);
    QTest::newRow("full turn about x") << QVector3D(360, 0, 0);
}

void TestSceneObject::typedRotationsKept()
{
    QFETCH(QVector3D, rotation);
    auto cuboid = RenderedCuboid(QVector3D(0, 0, 0));
    QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
    p->setX(7.0f);
    p->setWidth(20.0f);
    p->setRotX(rotation.x());
    p->setRotY(rotation.y());
    p->setRotZ(rotation.z());
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    // Position and scale come back from the transform ...
    QVERIFY(qAbs(p->getX() - 7.0f) < 1e-4f);
    QVERIFY(qAbs(p->getWidth() - 20.0f) < 1e-3f);
    // ... the rotations stay as typed.
    QCOMPARE(p->getRotX(), rotation.x());
    QCOMPARE(p->getRotY(), rotation.y());
    QCOMPARE(p->getRotZ(), rotation.z());

    // A drag that moves the object by 1 along x writes the new position only.
    vtkNew<vtkTransform> dragged;
    dragged->SetMatrix(cuboid->GetTransform()->GetMatrix());
    dragged->PostMultiply();
    dragged->Translate(1.0, 0.0, 0.0);
    QelActor *actor = QelActor::SafeDownCast(cuboid->GetActor());
    actor->SetUserTransform(dragged);
    actor->SetTransform(dragged);
    cuboid->UpdatePropertiesWithTransform();
    QVERIFY(qAbs(p->getX() - 8.0f) < 1e-4f);
    QCOMPARE(p->getRotY(), rotation.y());
    QCOMPARE(p->getRotZ(), rotation.z());
}

void TestSceneObject::layerColourFlag()
{
    QelLayer layer("Layer 1", "");
    for (QEL_OBJECT_TYPE kind : {QEL_DXF_MODEL, QEL_SKP_MODEL}) {
        TestObjectSceneObject drawing(kind);
        QelActor *actor = CubeActor(&drawing, 1.0, 0.0);
        actor->GetProperty()->SetColor(0.4, 0.4, 0.4);
        drawing.AddActor(0, actor);
        drawing.SetLayerOnly(&layer);
        drawing.SetLayerColourFlag(false);
        drawing.SetLayerColourFlag(true);
        QVERIFY(drawing.GetLayerColourFlag());
        QCOMPARE(actor->GetProperty()->GetColor()[0], 0.4);
    }
    TestObjectSceneObject object;
    QelActor *actor = CubeActor(&object, 1.0, 0.0);
    object.AddActor(0, actor);
    object.SetLayerOnly(&layer);
    object.SetLayerColourFlag(true);
    QVERIFY(qAbs(actor->GetProperty()->GetColor()[0] - layer.GetLayerColor()[0]) < 1e-9);
    object.SetLayerColourFlag(false);
    QCOMPARE(actor->GetProperty()->GetColor()[0], 1.0);
    // A gripped actor keeps the layer colour.
    actor->SetPicked(1);
    object.SetLayerColourFlag(false);
    QVERIFY(qAbs(actor->GetProperty()->GetColor()[0] - layer.GetLayerColor()[0]) < 1e-9);
}

void TestSceneObject::clearActorListDeletesActors()
{
    TestObjectSceneObject object;
    int deleted = 0;
    vtkNew<vtkCallbackCommand> counter;
    counter->SetClientData(&deleted);
    counter->SetCallback([](vtkObject *, unsigned long, void *client, void *) { ++*static_cast<int *>(client); });
    for (int view = 0; view < 4; ++view) {
        QelActor *actor = CubeActor(&object, 1.0, 0.0);
        actor->AddObserver(vtkCommand::DeleteEvent, counter);
        object.AddActor(view, actor);
    }
    object.ClearActorList();
    QCOMPARE(deleted, 4);
    QVERIFY(object.GetViewPort1ActorList().empty());
    QVERIFY(object.GetViewPort4ActorList().empty());
}

void TestSceneObject::angleConversions()
{
    double euler[3];
    double z[3] = {0, 0, 1};
    ConvertAxisAngleToEuler(z, 90.0, euler);
    QVERIFY(qAbs(euler[0]) < 1e-9 && qAbs(euler[1]) < 1e-9 && qAbs(euler[2] - 90.0) < 1e-9);
    double y[3] = {0, 1, 0};
    ConvertAxisAngleToEuler(y, 90.0, euler);
    QVERIFY(qAbs(euler[1] - 90.0) < 1e-6);
    QVERIFY(!std::isnan(euler[1]));
    double zero[3] = {0, 0, 0};
    ConvertAxisAngleToEuler(zero, 45.0, euler);
    QCOMPARE(euler[0] + euler[1] + euler[2], 0.0);
    double in[3] = {0, 0, 90};
    double q[4];
    ConvertEulerToQuaternion(in, q);
    QVERIFY(qAbs(q[0] - 0.70710678) < 1e-6 && qAbs(q[3] - 0.70710678) < 1e-6);
    QVERIFY(qAbs(q[1]) < 1e-12 && qAbs(q[2]) < 1e-12);
}

void TestSceneObject::factoryKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("made");
    QTest::newRow("dxf") << 0 << false;
    QTest::newRow("listening object") << 17 << false;
    QTest::newRow("sketchup") << 24 << false;
    QTest::newRow("unspecified") << 26 << false;
    QTest::newRow("unknown") << 99 << false;
    QTest::newRow("cuboid") << 2 << true;
    QTest::newRow("free draw") << 23 << true;
}

void TestSceneObject::factoryKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, made);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(kind), true));
    QCOMPARE(object != nullptr, made);
    if (object)
        QCOMPARE(static_cast<int>(object->GetPrimitiveType()), kind);
}

void TestSceneObject::factoryNames()
{
    std::unique_ptr<QelObject> unnamed(QelObjectFactory::CreateObject(QEL_CUBOID, true));
    QVERIFY(unnamed->GetName().isEmpty());
    QCOMPARE(unnamed->GetPrimitiveProperties()->getWidth(), 10.0f);

    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    std::unique_ptr<QelObject> plain(QelObjectFactory::CreateObject(QEL_CUBOID, false));
    QVERIFY(plain->GetName().isEmpty());
    std::unique_ptr<QelObject> first(QelObjectFactory::CreateObject(QEL_CUBOID, true));
    std::unique_ptr<QelObject> second(QelObjectFactory::CreateObject(QEL_CUBOID, true));
    QCOMPARE(first->GetName(), QStringLiteral("Cuboid 1"));
    QCOMPARE(second->GetName(), QStringLiteral("Cuboid 2"));
}

QTEST_GUILESS_MAIN(TestSceneObject)
#include "tst_scene_object.moc"
