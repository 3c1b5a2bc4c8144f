// The modelling commands that follow an object's own axes, on objects drawn
// in the model views (so that each carries its move handle): the direction
// of a linear extrusion from the handle's axes and the sweep's zenithal and
// azimuth angles.
#include "tests/Graphics/ModifierFixture.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelExtrudeModifierProperties.h"

#include <QTest>

#include <memory>

#ifndef KELD_TEST_METATYPE_STD_VECTOR_FLOAT
#define KELD_TEST_METATYPE_STD_VECTOR_FLOAT
// The vector types must be known to Qt's meta-type system to serve as test data columns. The guard
// macro prevents a second declaration, which would not compile, when several test sources end up
// in one translation unit.
Q_DECLARE_METATYPE(std::vector<float>)
#endif
Q_DECLARE_METATYPE(std::vector<double>)

class TestModifierAxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawnModifierFixture> views;
    // Borrowed from views, which owns the fixture, so it is valid from init() until cleanup()
    // resets views.
    ModifierFixture *m = nullptr;

private slots:
    void init()
    {
        // Qt Test calls init() before every data row, so no row sees objects or settings left by
        // the one before.
        views.reset(new DrawnModifierFixture);
        m = views->m.get();
    }
    void cleanup() { views.reset(); }

    void extrusionFollowsTheHandle_data();
    void extrusionFollowsTheHandle();
    void extrusionAlongATurnedObjectsOwnAxis();
};

void TestModifierAxes::extrusionFollowsTheHandle_data()
{
    QTest::addColumn<std::vector<float>>("line");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("zenith");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<std::vector<double>>("bounds");
    // Two points as x, y, z triples. Each row uses the line that is square to its sweep, so that
    // the result has an area.
    const std::vector<float> alongY{0, 0, 0, 0, 2, 0}, alongX{0, 0, 0, 2, 0, 0};
    QTest::newRow("z axis, straight up") << alongY << 2 << 0.0 << 0.0 << std::vector<double>{0, 0, 0, 2, 0, 3};
    QTest::newRow("z axis, zenith 90: world +x")
        << alongY << 2 << 90.0 << 0.0 << std::vector<double>{0, 3, 0, 2, 0, 0};
    QTest::newRow("z axis, zenith 90, azimuth 90: world -y")
        << alongX << 2 << 90.0 << 90.0 << std::vector<double>{0, 2, -3, 0, 0, 0};
    QTest::newRow("x axis, both 0: world x") << alongY << 0 << 0.0 << 0.0 << std::vector<double>{0, 3, 0, 2, 0, 0};
    QTest::newRow("y axis, both 0: world y") << alongX << 1 << 0.0 << 0.0 << std::vector<double>{0, 2, 0, 3, 0, 0};
}

void TestModifierAxes::extrusionFollowsTheHandle()
{
    QFETCH(std::vector<float>, line);
    QFETCH(int, axis);
    QFETCH(double, zenith);
    QFETCH(double, azimuth);
    QFETCH(std::vector<double>, bounds);
    QelFreeDraw *drawing = m->Drawing(line, false);
    QVERIFY(drawing);
    ModifierFixture::Draw(drawing);
    QelActor *actor = QelActor::SafeDownCast(drawing->GetActor());
    // The sweep takes its direction from the handle's axes, so a missing handle has to stop the
    // test here.
    QVERIFY(actor && actor->GetAxisIndicator());
    m->Select({drawing});
    QelExtrudeModifierProperties *settings = m->P()->getExtrudeModifierProps();
    settings->setExtrusionType(QEL_LINEAR_EXTRUSION);
    // This length is the 3 found in the expected bounds of all the rows.
    settings->setLengthInZ(3.0);
    settings->setExtrusionAxis(static_cast<QelExtrusionAxis>(axis));
    // The zenith angle goes in as the x rotation and the azimuth as the y rotation.
    settings->setXRot(zenith);
    settings->setYRot(azimuth);
    QelModifier modifier;
    QCOMPARE(modifier.PerformExtrudeOperation(m->P()), 0);
    QelObject *result = m->OnlyObjectOfKind(QEL_MODIFIED_OBJECT);
    QVERIFY(result);
    // The drawing is used up by the extrusion, so the result is the one object left.
    QCOMPARE(m->Objects().size(), 1);
    QVERIFY2(Near(ModifierFixture::Bounds(result), bounds), qPrintable(Text(ModifierFixture::Bounds(result))));
    QCOMPARE(m->Selected(), QList<QelObject *>{result});
}

void TestModifierAxes::extrusionAlongATurnedObjectsOwnAxis()
{
    // Turned 90 degrees about x: its own z axis points along world -y.
    QelObject *source = m->Insert(QEL_RECTANGLE, 0, 0, 0, "Open", {2, 2, 0}, {90, 0, 0});
    QVERIFY(source);
    ModifierFixture::Draw(source);
    QVERIFY(QelActor::SafeDownCast(source->GetActor())->GetAxisIndicator());
    m->Select({source});
    QelExtrudeModifierProperties *settings = m->P()->getExtrudeModifierProps();
    settings->setExtrusionType(QEL_LINEAR_EXTRUSION);
    settings->setLengthInZ(3.0);
    settings->setExtrusionAxis(Z_Axis);
    QelModifier modifier;
    QCOMPARE(modifier.PerformExtrudeOperation(m->P()), 0);
    QelObject *result = m->OnlyObjectOfKind(QEL_MODIFIED_OBJECT);
    QVERIFY(result);
    // The turned 2 by 2 rectangle lies in the xz plane, -1 to 1 both ways, and the sweep of 3
    // along -y adds y -3 to 0. A sweep along world z would have stayed flat at y 0.
    QVERIFY2(Near(ModifierFixture::Bounds(result), {-1, 1, -3, 0, -1, 1}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
}

QTEST_MAIN(TestModifierAxes)
#include "tst_modifier_axes.moc"
