// Property records, their defaults per kind, and the colour value type.
#include "Graphics/QelColour.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelPrimitivePropertiesSnapshot.h"

#include <QTest>

#include <memory>

class TestPrimitiveProperties : public QObject
{
    Q_OBJECT
private slots:
    void newRecordDefaults();
    void deepCopyKeepsType();
    void applyFactorScalesLengthsOnly();
    void defaultsPerKind_data();
    void defaultsPerKind();
    void modifierRecords();
    void colourRules();
};

void TestPrimitiveProperties::newRecordDefaults()
{
    QelPrimitiveProperties p;
    QCOMPARE(p.getWidth(), 1.0f);
    QCOMPARE(p.getLength(), 1.0f);
    QCOMPARE(p.getHeight(), 1.0f);
    QCOMPARE(p.getDepth(), 1.0f);
    QCOMPARE(p.GetWidth2(), 1.0f);
    QCOMPARE(p.getRadius(), 1.0f);
    QCOMPARE(p.getTotalAngle(), 0.0f);
    QCOMPARE(p.getX() + p.getY() + p.getZ(), 0.0f);
    QCOMPARE(p.getRotX() + p.getRotY() + p.getRotZ(), 0.0f);
    QCOMPARE(p.GetType(), QEL_UNSPECIFIED_OBJECT);
    QVERIFY(QMetaType::type("QelPrimitiveProperties*") != QMetaType::UnknownType);
}

void TestPrimitiveProperties::deepCopyKeepsType()
{
    std::unique_ptr<QelPrimitiveProperties> cuboid(QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(QEL_CUBOID));
    std::unique_ptr<QelPrimitiveProperties> cylinder(QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(QEL_CYLINDER));
    cuboid->setX(3.0f);
    cuboid->setRotZ(45.0f);
    cuboid->setTotalAngle(12.0f);
    cylinder->DeepCopy(cuboid.get());
    QCOMPARE(cylinder->GetType(), QEL_CYLINDER);
    QCOMPARE(cylinder->getWidth(), 10.0f);
    QCOMPARE(cylinder->getRadius(), 1.0f);
    QCOMPARE(cylinder->getX(), 3.0f);
    QCOMPARE(cylinder->getRotZ(), 45.0f);
    QCOMPARE(cylinder->getTotalAngle(), 12.0f);
}

void TestPrimitiveProperties::applyFactorScalesLengthsOnly()
{
    std::unique_ptr<QelPrimitiveProperties> p(QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(QEL_CUBOID));
    p->setX(1.5f);
    p->setRotX(30.0f);
    p->setTotalAngle(90.0f);
    p->ApplyFactor(1000.0);
    QCOMPARE(p->getWidth(), 10000.0f);
    QCOMPARE(p->getHeight(), 2000.0f);
    QCOMPARE(p->getDepth(), 5000.0f);
    QCOMPARE(p->getX(), 1500.0f);
    QCOMPARE(p->getRotX(), 30.0f);
    QCOMPARE(p->getTotalAngle(), 90.0f);
    QCOMPARE(p->GetType(), QEL_CUBOID);
}

void TestPrimitiveProperties::defaultsPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("width2");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("radius");
    QTest::newRow("cuboid") << 2 << 10.f << 1.f << 2.f << 5.f << 1.f;
    QTest::newRow("cylinder") << 5 << 1.f << 1.f << 2.f << 1.f << 5.f;
    QTest::newRow("rectangle") << 6 << 10.f << 1.f << 1.f << 5.f << 1.f;
    QTest::newRow("half-octagon") << 9 << 10.f << 1.f << 2.f << 1.f << 1.f;
    QTest::newRow("trapezoid") << 11 << 10.f << 5.f << 2.f << 5.f << 1.f;
    QTest::newRow("ellipse") << 15 << 10.f << 1.f << 1.f << 5.f << 1.f;
    QTest::newRow("modified") << 18 << 1.f << 1.f << 1.f << 1.f << 1.f;
    QTest::newRow("group") << 19 << 1.f << 1.f << 1.f << 1.f << 1.f;
    QTest::newRow("system") << 20 << 10.f << 1.f << 2.f << 5.f << 1.f;
}

void TestPrimitiveProperties::defaultsPerKind()
{
    QFETCH(int, kind);
    std::unique_ptr<QelPrimitiveProperties> p(
        QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(static_cast<QEL_OBJECT_TYPE>(kind)));
    QCOMPARE(static_cast<int>(p->GetType()), kind);
    QTEST(p->getWidth(), "width");
    QTEST(p->GetWidth2(), "width2");
    QTEST(p->getHeight(), "height");
    QTEST(p->getDepth(), "depth");
    QTEST(p->getRadius(), "radius");
    QCOMPARE(p->getLength(), 1.0f);
}

void TestPrimitiveProperties::modifierRecords()
{
    QelOffsetModifierProperties offset;
    QCOMPARE(offset.getXPos(), 15.0);
    QCOMPARE(offset.getYPos(), 0.0);
    QVERIFY(offset.getIsLocalOffset());
    QelOffsetModifierProperties other;
    other.setXPos(2.0);
    other.setZPos(-1.0);
    other.setIsLocalOffset(false);
    offset.DeepCopy(&other);
    QCOMPARE(offset.getXPos(), 2.0);
    QCOMPARE(offset.getZPos(), -1.0);
    QVERIFY(!offset.getIsLocalOffset());

    // A new record: length 0, both angles 0, linear along z, no sweep, centred at the origin.
    QelExtrudeModifierProperties extrude;
    QCOMPARE(extrude.getExtrusionAxis(), Z_Axis);
    QCOMPARE(extrude.getLengthInZ(), 0.0);
    QCOMPARE(extrude.getXRot(), 0.0);
    QCOMPARE(extrude.getYRot(), 0.0);
    QCOMPARE(extrude.getExtrusionType(), QEL_LINEAR_EXTRUSION);
    QCOMPARE(extrude.getSweepAngle(), 0.0);
    double start[3] = {9.0, 9.0, 9.0};
    extrude.GetCenterForAngularExtrusion(start);
    QCOMPARE(start[0], 0.0);
    QCOMPARE(start[1], 0.0);
    QCOMPARE(start[2], 0.0);
    QelExtrudeModifierProperties source;
    const double centre[3] = {1.0, 2.0, 3.0};
    source.SetCenterForAngularExtrusion(centre);
    source.setExtrusionType(QEL_ANGULAR_EXTRUSION);
    source.setSweepAngle(45.0);
    source.setExtrusionAxis(X_Axis);
    extrude.DeepCopy(&source);
    double out[3];
    extrude.GetCenterForAngularExtrusion(out);
    QCOMPARE(out[2], 3.0);
    QCOMPARE(extrude.getExtrusionType(), QEL_ANGULAR_EXTRUSION);
    QCOMPARE(extrude.getSweepAngle(), 45.0);
    QCOMPARE(extrude.getExtrusionAxis(), X_Axis);
}

void TestPrimitiveProperties::colourRules()
{
    QelColour c;
    QCOMPARE(c.GetAlpha(), 1.0);
    QCOMPARE(c.GetRed(), 0.0);
    const double black[3] = {0.0, 0.0, 0.0};
    c.XOR(black);
    QCOMPARE(c.GetRed(), 1.0);
    QCOMPARE(c.GetGreen(), 1.0);
    QCOMPARE(c.GetBlue(), 1.0);
    // 0.5 * 256 = 128; 128 ^ 256 = 384; 384 / 256 = 1.5.
    QelColour half(0.5, 0.25, 1.0, 0.3);
    QelColour x;
    x.XOR(half);
    QCOMPARE(x.GetRed(), 1.5);
    QCOMPARE(x.GetGreen(), 1.25);
    QCOMPARE(x.GetBlue(), 0.0);
    QCOMPARE(x.GetAlpha(), 1.0);
    QelColour contrast(0.1, 0.2, 0.3, 0.4);
    contrast.SetContrastOf(half);
    QCOMPARE(contrast.GetRed(), 0.5);
    QCOMPARE(contrast.GetGreen(), 0.75);
    QCOMPARE(contrast.GetBlue(), 0.0);
    QCOMPARE(contrast.GetAlpha(), 0.4);
}

QTEST_GUILESS_MAIN(TestPrimitiveProperties)
#include "tst_primitive_properties.moc"
