// The project's ray test: the nearest through surface (a face that stops
// centre lines) of a shown venue object that the segment meets, with its
// distance and name; faces that let sound pass, hidden objects and
// loudspeaker systems are not hit, and a miss leaves the largest double.
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Systems/QelSystemObject.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A cuboid of the default size at the origin with every face a through
// surface, the surfaces' actors shifted along x by shift (the ray test takes
// each surface where its actor puts it).
QelCuboid *ThroughCuboid(QelLayer *layer, double shift)
{
    QelCuboid *cuboid = new TestCuboid();
    cuboid->CalculateFaces();
    cuboid->ComputeFaceNormals();
    layer->InsertObject(cuboid);
    for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face) {
        cuboid->SetAsThrough(face, QEL_THROUGH_SURFACE, true, true);
        if (QelActor *surface = cuboid->GetListeningSurface(face, true))
            surface->SetPosition(shift, 0.0, 0.0);
    }
    return cuboid;
}

// The face flat in x with the lowest x (the one a ray along +x meets first)
// and that x; -1 when there is none.
int FaceTowardsMinusX(QelObject *o, double *x = nullptr)
{
    int found = -1;
    double lowest = 1e300;
    for (int face = 0; face < o->GetNumberOfFaces(); ++face) {
        QelActor *s = o->GetListeningSurface(face, true);
        if (!s)
            continue;
        const double *b = s->GetBounds();
        if (std::fabs(b[1] - b[0]) < 1e-6 && b[0] < lowest) {
            lowest = b[0];
            found = face;
        }
    }
    if (x)
        *x = lowest;
    return found;
}

} // namespace

class TestRaycastScene : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *layer = nullptr;

    // The ray from 5 in front of the first cuboid's near face along +x
    // (or -x) over length.
    double start = 0.0;
    bool Cast(double direction, double length, double &distance, QString &name)
    {
        double a[3] = {start, 0.2, 0.1}, b[3] = {start + direction * length, 0.2, 0.1};
        return f->project->RaycastScene(a, b, distance, name);
    }
    QelCuboid *First(double shift = 0.0)
    {
        QelCuboid *cuboid = ThroughCuboid(layer, shift);
        double nearX = 0.0;
        FaceTowardsMinusX(cuboid, &nearX);
        start = nearX - 5.0;
        return cuboid;
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        layer = NewNamedLayer(f->project->layerManager, "Open");
    }
    void cleanup() { f.reset(); }

    // The nearest hit of two cuboids on the ray, with its face's name.
    void nearestHit()
    {
        // The shifted one is walked first and is further away.
        ThroughCuboid(layer, 20.0);
        QelCuboid *near = First();
        double distance = 0.0;
        QString name;
        QVERIFY(Cast(1.0, 100.0, distance, name));
        QVERIFY2(std::abs(distance - 5.0) < 1e-6, qPrintable(QString::number(distance, 'g', 17)));
        QCOMPARE(name, near->GetListeningSurfaceName(FaceTowardsMinusX(near)));
        // Without the near one the shifted one is hit, 20 further on.
        near->SetIsHidden(true);
        QVERIFY(Cast(1.0, 100.0, distance, name));
        QVERIFY2(std::abs(distance - 25.0) < 1e-6, qPrintable(QString::number(distance, 'g', 17)));
    }

    void missLeavesTheLargestDouble()
    {
        First();
        double distance = 0.0;
        QString name = QStringLiteral("untouched");
        QVERIFY(!Cast(-1.0, 100.0, distance, name));
        QCOMPARE(distance, std::numeric_limits<double>::max());
        QCOMPARE(name, QStringLiteral("untouched"));
        // A segment that ends before the surface misses it too.
        QVERIFY(!Cast(1.0, 4.0, distance, name));
        QCOMPARE(distance, std::numeric_limits<double>::max());
    }

    // A face that lets sound pass is passed: the ray stops at the far face.
    void passesAFaceThatLetsSoundThrough()
    {
        QelCuboid *cuboid = First();
        const int front = FaceTowardsMinusX(cuboid);
        QVERIFY(front >= 0);
        double distance = 0.0;
        QString name;
        QVERIFY(Cast(1.0, 100.0, distance, name));
        const double nearDistance = distance;
        cuboid->SetAsThrough(front, QEL_PASSES_THROUGH, true, true);
        QVERIFY(Cast(1.0, 100.0, distance, name));
        QVERIFY2(distance > nearDistance + 0.1, qPrintable(QString::number(distance, 'g', 17)));
        QVERIFY(name != cuboid->GetListeningSurfaceName(front));
    }

    // Hidden or invisible objects and loudspeaker systems stop nothing.
    void hiddenObjectsAndSystemsAreNotHit_data()
    {
        QTest::addColumn<int>("how");  // 1 hidden, 2 invisible, 3 a system object
        QTest::newRow("hidden") << 1;
        QTest::newRow("invisible") << 2;
        QTest::newRow("system object") << 3;
    }
    void hiddenObjectsAndSystemsAreNotHit()
    {
        QFETCH(int, how);
        QelCuboid *cuboid = First();
        if (how == 1)
            cuboid->SetIsHidden(true);
        if (how == 2)
            cuboid->SetVisible(false);
        if (how == 3)
            cuboid->SetPrimitiveType(QEL_SYSTEM_OBJECT);
        double distance = 0.0;
        QString name;
        QVERIFY(!Cast(1.0, 100.0, distance, name));
        if (how == 3)
            cuboid->SetPrimitiveType(QEL_CUBOID);
    }
};

QTEST_GUILESS_MAIN(TestRaycastScene)
#include "tst_raycast_scene.moc"
