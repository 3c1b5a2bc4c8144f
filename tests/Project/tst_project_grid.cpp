// The project's grid record: its defaults, the venue box it describes and the
// hand-over of that box to the venue limiter.
#include "Application/QelVenueLimiter.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"

#include <QTest>

// Checks that the grid record keeps a minimum and a length per axis, while the box has minimum and
// maximum pairs in x, y, z order.
class TestProjectGrid : public QObject
{
    Q_OBJECT
private slots:
    // The limiter is a single shared instance, so limits from one test would otherwise reach the
    // next.
    void cleanup() { QelVenueLimiter::DeleteLimiterInstance(); }
    void defaults();
    void venueBoxToLimiter();
};

void TestProjectGrid::defaults()
{
    QelProject project;
    QVERIFY(project.gridLimits);
    const QelGridLimits &g = *project.gridLimits;
    QVERIFY(g.showGrid && g.showAxis && !g.showGridScale);
    QCOMPARE(g.resolutionType, 1);
    QCOMPARE(g.autoGrid, 0);
    QCOMPARE(g.gridOpacity, 0.5f);
    double box[6];
    g.GetVenueBox(box);
    QCOMPARE(QVector<double>(box, box + 6), QVector<double>({-20, 80, -50, 50, -20, 80}));
}

void TestProjectGrid::venueBoxToLimiter()
{
    QelProject project;
    project.gridLimits->xMin = -5;
    project.gridLimits->xLength = 30;
    project.gridLimits->zLength = 12.5;
    project.UpdateUserDefinedLimits();
    double limits[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
    // Maximum is minimum plus length: x gives -5 + 30 = 25 and z gives -20 + 12.5 = -7.5, while y
    // keeps its default -50 to 50.
    QCOMPARE(QVector<double>(limits, limits + 6), QVector<double>({-5, 25, -50, 50, -20, -7.5}));
}

QTEST_GUILESS_MAIN(TestProjectGrid)
#include "tst_project_grid.moc"
