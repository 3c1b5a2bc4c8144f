// Camera markers: shape and orientation towards the focal point, the shared
// look of the four view actors, highlighting and hiding, and the project's
// camera selection moving the highlight.
#include "Graphics/QelCameraObject.h"
#include "Project/QelProject.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>

namespace {
QVector3D Apex(QelCameraObject &camera)
{
    double point[4] = {0.0, -40.0, 0.0, 1.0};
    double world[4];
    camera.GetCameraActorList().first()->GetMatrix()->MultiplyPoint(point, world);
    return QVector3D(float(world[0]), float(world[1]), float(world[2]));
}

bool NearCameraObject(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

QVector3D Colour(vtkActor *actor)
{
    const double *c = actor->GetProperty()->GetColor();
    return QVector3D(float(c[0]), float(c[1]), float(c[2]));
}
} // namespace

class TestCameraObject : public QObject
{
    Q_OBJECT
private slots:
    void orientation_data();
    void orientation();
    void rebuildKeepsFourActors();
    void highlightAndVisibility();
    void projectSelection();
};

void TestCameraObject::orientation_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("focal");
    QTest::addColumn<QVector3D>("apex");
    QTest::addColumn<QVector3D>("up");
    QTest::newRow("looking along +y: unrotated") << QVector3D(0, 0, 0) << QVector3D(0, 10, 0)
                                                 << QVector3D(0, -40, 0) << QVector3D(0, 0, 1);
    // Straight down: the up vector becomes y, then turns with the marker.
    QTest::newRow("looking straight down") << QVector3D(5, 0, 0) << QVector3D(5, 0, -10) << QVector3D(5, 0, 40)
                                           << QVector3D(0, 0, -1);
    // No usable axis: the marker keeps pointing along +y.
    QTest::newRow("looking along -y") << QVector3D(1, 2, 3) << QVector3D(1, -8, 3) << QVector3D(1, -38, 3)
                                      << QVector3D(0, 0, 1);
    QTest::newRow("looking along +x") << QVector3D(0, 0, 0) << QVector3D(10, 0, 0) << QVector3D(-40, 0, 0)
                                      << QVector3D(0, 0, 1);
}

void TestCameraObject::orientation()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, focal);
    QFETCH(QVector3D, apex);
    QFETCH(QVector3D, up);
    QelCameraObject camera(QStringLiteral("Camera 6"));
    camera.SetupGeometry(position, focal, 45.0f, 1.0f, 1000.0f);
    QVERIFY2(NearCameraObject(Apex(camera), apex), qPrintable(QStringLiteral("apex %1 %2 %3")
                                                      .arg(Apex(camera).x())
                                                      .arg(Apex(camera).y())
                                                      .arg(Apex(camera).z())));
    QVERIFY(NearCameraObject(camera.GetUpVector(), up));
    QCOMPARE(camera.GetCameraPosition(), position);
    QCOMPARE(camera.GetFocalPoint(), focal);
    QCOMPARE(camera.GetCameraId(), QStringLiteral("Camera 6"));
}

void TestCameraObject::rebuildKeepsFourActors()
{
    QelCameraObject camera(QStringLiteral("Camera 1"));
    QVERIFY(camera.GetCameraActorList().isEmpty());
    camera.SetupGeometry(QVector3D(0, 0, 0), QVector3D(0, 10, 0), 45.0f, 1.0f, 1000.0f);
    const QList<vtkActor *> first = camera.GetCameraActorList();
    QCOMPARE(first.size(), 4);
    camera.SetupGeometry(QVector3D(0, 0, 0), QVector3D(10, 0, 0), 30.0f, 2.0f, 500.0f);
    QCOMPARE(camera.GetCameraActorList(), first);
    QCOMPARE(camera.GetFieldOfVision(), 30.0f);
    for (vtkActor *actor : first) {
        double point[4] = {0.0, -40.0, 0.0, 1.0};
        double world[4];
        actor->GetMatrix()->MultiplyPoint(point, world);
        QVERIFY(NearCameraObject(QVector3D(float(world[0]), float(world[1]), float(world[2])), QVector3D(-40, 0, 0)));
        QCOMPARE(actor->GetMapper()->GetInput()->GetNumberOfPoints(), vtkIdType(5));
    }
}

void TestCameraObject::highlightAndVisibility()
{
    QelCameraObject camera(QStringLiteral("Camera 2"));
    camera.Highlight(true); // no marker yet: nothing to recolour
    camera.SetupGeometry(QVector3D(0, 0, 0), QVector3D(0, 10, 0), 45.0f, 1.0f, 1000.0f);
    for (vtkActor *actor : camera.GetCameraActorList()) {
        QVERIFY(NearCameraObject(Colour(actor), QVector3D(0.4f, 0.4f, 0.4f)));
        QCOMPARE(actor->GetProperty()->GetOpacity(), 0.5);
        QCOMPARE(actor->GetProperty()->GetEdgeVisibility(), 1);
    }
    camera.Highlight(true);
    for (vtkActor *actor : camera.GetCameraActorList()) {
        QVERIFY(NearCameraObject(Colour(actor), QVector3D(0.9f, 0.2f, 0.2f)));
        QCOMPARE(actor->GetProperty()->GetOpacity(), 0.8);
    }
    camera.ShowCamera(false);
    for (vtkActor *actor : camera.GetCameraActorList())
        QCOMPARE(actor->GetVisibility(), 0);
    camera.ShowCamera(true);
    for (vtkActor *actor : camera.GetCameraActorList())
        QCOMPARE(actor->GetVisibility(), 1);
}

void TestCameraObject::projectSelection()
{
    QelProject project;
    QelCameraObject a(QStringLiteral("Camera 1"));
    QelCameraObject b(QStringLiteral("Camera 2"));
    for (QelCameraObject *camera : {&a, &b})
        camera->SetupGeometry(QVector3D(0, 0, 0), QVector3D(0, 10, 0), 45.0f, 1.0f, 1000.0f);
    const QVector3D red(0.9f, 0.2f, 0.2f);
    const QVector3D grey(0.4f, 0.4f, 0.4f);
    project.SelectCamera(&a);
    QVERIFY(NearCameraObject(Colour(a.GetCameraActorList().last()), red));
    project.SelectCamera(&b);
    QVERIFY(NearCameraObject(Colour(a.GetCameraActorList().last()), grey));
    QVERIFY(NearCameraObject(Colour(b.GetCameraActorList().first()), red));
    project.SelectCamera(nullptr);
    QVERIFY(NearCameraObject(Colour(b.GetCameraActorList().first()), grey));
    QVERIFY(!project.selectedCamera);
}

QTEST_GUILESS_MAIN(TestCameraObject)
#include "tst_camera_object.moc"
