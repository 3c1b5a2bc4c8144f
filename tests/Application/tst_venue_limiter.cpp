#include "Application/QelVenueLimiter.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

class TestVenueLimiter : public QObject
{
    Q_OBJECT

    QelVenueLimiter *limiter() { return QelVenueLimiter::GetLimiterInstance(); }
    void setStandardLimits()
    {
        double limits[6] = {-10, 10, -10, 10, 0, 20};
        limiter()->SetUserDefinedLimits(limits);
    }

private slots:
    void cleanup() { QelVenueLimiter::DeleteLimiterInstance(); }

    void freshLimiter()
    {
        QVERIFY(!limiter()->HasUserDefinedLimits());
        double minSize[3], maxSize[3];
        limiter()->GetMinimumSize(minSize);
        limiter()->GetMaximumSize(maxSize);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(minSize[i], 0.5);
            QCOMPARE(maxSize[i], 1000.0);
        }
        QCOMPARE(QelVenueLimiter::GetLimiterInstance(), limiter());
    }

    void derivedCentreAndExtent()
    {
        double limits[6] = {-4, 6, 2, 12, 0, 5};
        limiter()->SetUserDefinedLimits(limits);
        double out[6], centre[3], extent[3];
        limiter()->GetUserDefinedLimits(out);
        limiter()->GetCentre(centre);
        limiter()->GetExtent(extent);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(out[i], limits[i]);
        QCOMPARE(centre[0], 1.0);
        QCOMPARE(centre[1], 7.0);
        QCOMPARE(centre[2], 2.5);
        QCOMPARE(extent[0], 10.0);
        QCOMPARE(extent[1], 10.0);
        QCOMPARE(extent[2], 5.0);
    }

    void positions_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("added");
        QTest::newRow("corner, bounds inclusive") << 10.0 << -10.0 << 20.0 << true << 8;
        QTest::newRow("x just outside") << 10.0001 << 0.0 << 0.0 << false << 7;
        QTest::newRow("y outside") << 0.0 << 11.0 << 1.0 << false << 6;
        QTest::newRow("z outside") << 0.0 << 0.0 << -0.1 << false << 3;
        QTest::newRow("x and y outside") << -11.0 << 11.0 << 1.0 << false << 5;
        QTest::newRow("all outside") << 50.0 << 50.0 << 50.0 << false << 0;
        QTest::newRow("only y inside") << 50.0 << 0.0 << 50.0 << false << 2;
        QTest::newRow("only x inside") << 0.0 << 50.0 << 50.0 << false << 1;
    }
    void positions()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(bool, valid);
        QFETCH(int, added);
        setStandardLimits();
        double p[3] = {x, y, z};
        int counter = 100; // added to, never reset
        QCOMPARE(limiter()->IsValidPosition(p, counter), valid);
        QCOMPARE(counter, 100 + added);
        QCOMPARE(limiter()->IsValidPosition(x, y, z), valid);
    }

    void limitsCodes_data()
    {
        QTest::addColumn<QVector<double>>("limits");
        QTest::addColumn<int>("code");
        QTest::newRow("smallest") << QVector<double>{0, 0.5, 0, 0.5, 0, 0.5} << 15;
        QTest::newRow("largest") << QVector<double>{-500, 500, 0, 1000, -1, 999} << 15;
        QTest::newRow("narrow x") << QVector<double>{0, 0.4, 0, 10, 0, 10} << 9;
        QTest::newRow("x reversed") << QVector<double>{5, 0, 0, 10, 0, 10} << 0;
        QTest::newRow("y reversed") << QVector<double>{0, 10, 5, 0, 0, 10} << 1;
        QTest::newRow("z reversed") << QVector<double>{0, 10, 0, 10, 5, 0} << 2;
        QTest::newRow("reversal checked before size") << QVector<double>{0, 0.1, 0, 0.1, 5, 0} << 2;
        QTest::newRow("deep y") << QVector<double>{0, 10, 0, 1000.5, 0, 10} << 12;
        QTest::newRow("narrow y") << QVector<double>{0, 10, 0, 0.2, 0, 10} << 11;
        QTest::newRow("low z") << QVector<double>{0, 10, 0, 10, 3, 3} << 13;
        QTest::newRow("wide x") << QVector<double>{-600, 600, 0, 10, 0, 10} << 10;
        QTest::newRow("tall z") << QVector<double>{0, 10, 0, 10, 0, 1001} << 14;
        QTest::newRow("minimum checked before maximum") << QVector<double>{-600, 600, 0, 0.1, 0, 10} << 11;
    }
    void limitsCodes()
    {
        QFETCH(QVector<double>, limits);
        QFETCH(int, code);
        QCOMPARE(limiter()->IsValidLimits(limits.data()), code);
    }

    void limitsMessages()
    {
        QCOMPARE(QelVenueLimiter::GetLimitsMessage(0), QStringLiteral("Minimum x value is greater than maximum x value"));
        QCOMPARE(QelVenueLimiter::GetLimitsMessage(8), QStringLiteral("Maximum z-value exceeds maximum allowed limit of 1 km"));
        QCOMPARE(QelVenueLimiter::GetLimitsMessage(9), QStringLiteral("Width exceeds the minimum limit of 0.5 m"));
        QCOMPARE(QelVenueLimiter::GetLimitsMessage(12), QStringLiteral("Depth exceeds the maximum limit of 1 km"));
        QCOMPARE(QelVenueLimiter::GetLimitsMessage(14), QStringLiteral("Height exceeds the maximum limit of 1 km"));
        QVERIFY(QelVenueLimiter::GetLimitsMessage(15).isEmpty());
        for (int code = 0; code < 15; ++code)
            QVERIFY2(!QelVenueLimiter::GetLimitsMessage(code).isEmpty(), qPrintable(QString::number(code)));
    }

    void sameLimits()
    {
        setStandardLimits();
        double near[6] = {-10.000009, 10.000009, -9.999991, 10, 0.000009, 20};
        QVERIFY(limiter()->IsSameLimits(near));
        double off[6] = {-10, 10, -10, 10, 0, 20.00002};
        QVERIFY(!limiter()->IsSameLimits(off));
    }

    void bounds()
    {
        setStandardLimits();
        double inside[6] = {-10, 10, -10, 10, 0, 20};
        QVERIFY(limiter()->IsValidBounds(inside));
        double outside[6] = {-10, 10, -10, 10, -0.5, 20};
        QVERIFY(!limiter()->IsValidBounds(outside));
        double small[6] = {1, 2, 1, 2, 1, 2};
        QVERIFY(limiter()->IsValidBounds(small));
    }

    void transforms()
    {
        setStandardLimits();
        vtkNew<vtkPolyData> empty;
        vtkNew<vtkTransform> far;
        far->Translate(1000, 0, 0);
        QVERIFY(limiter()->IsValidTransform(empty, far));

        vtkNew<vtkPoints> points;
        points->InsertNextPoint(0, 0, 0);
        points->InsertNextPoint(1, 1, 1);
        vtkNew<vtkPolyData> data;
        data->SetPoints(points);
        vtkNew<vtkTransform> identity;
        QVERIFY(limiter()->IsValidTransform(data, identity));
        QVERIFY(!limiter()->IsValidTransform(data, far));
        vtkNew<vtkTransform> lift;
        lift->Translate(0, 0, 19.5);
        QVERIFY(!limiter()->IsValidTransform(data, lift)); // top at 20.5
        vtkNew<vtkTransform> rotate;
        rotate->RotateZ(45.0);
        rotate->Scale(5, 5, 5);
        QVERIFY(limiter()->IsValidTransform(data, rotate));
    }
};

QTEST_GUILESS_MAIN(TestVenueLimiter)
#include "tst_venue_limiter.moc"
