/*
 * Checks the limiter that decides whether positions, boxes and transformed meshes lie inside the
 * venue's limits, and whether a set of limits is acceptable at all. The limiter is a single shared
 * instance: a test sets the limits it needs, and the instance is deleted after each case. Boxes
 * are six doubles in VTK's order, minimum then maximum for x, y and z. The largest test moves a
 * small mesh through a VTK filter and through TransformedBounds, then demands identical bounds and
 * identical verdicts with limits placed right at the edge.
 */
#include "Application/QelVenueLimiter.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <cmath>
#include <cstring>

// A box-like mesh (corners, face centres, a point off every face) with its
// triangles and point normals, as the scene's primitives carry them.
static vtkSmartPointer<vtkPolyData> VenueLimiterTestMesh(int pointType)
{
    // The smart pointer returned owns the mesh, and the mesh holds references to the points,
    // normals and triangles, so they outlive the local vtkNew objects.
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    // Has to come before the first insert, because changing the type replaces the array and drops
    // its points. Coordinates such as 1.3 round differently in float and double, which is why the
    // callers want both.
    points->SetDataType(pointType);
    vtkNew<vtkFloatArray> normals;
    normals->SetNumberOfComponents(3);
    normals->SetName("Normals");
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on x, y and z. For i = 5, binary 101, the corner is (1.3,
        // -2.1, 3.07).
        const double p[3] = {(i & 1) ? 1.3 : -0.7, (i & 2) ? 0.45 : -2.1, (i & 4) ? 3.07 : 0.0};
        points->InsertNextPoint(p);
        // The normals point away from (0, 0, 1.5), near the middle of the box. No corner has x =
        // 0, so the length is never zero and the divisions are sound.
        const double n[3] = {p[0], p[1], p[2] - 1.5};
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        normals->InsertNextTuple3(n[0] / l, n[1] / l, n[2] / l);
    }
    // The middle of the box: (-0.7 + 1.3) / 2 = 0.3, and likewise on y and z. Neither this point
    // nor the next, on the y = 0.45 face, belongs to a triangle or widens the box.
    points->InsertNextPoint(0.3, -0.825, 1.535);
    normals->InsertNextTuple3(0, 0, 1);
    points->InsertNextPoint(0.1234567, 0.45, 2.9);
    normals->InsertNextTuple3(0, 1, 0);
    mesh->SetPoints(points);
    mesh->GetPointData()->SetNormals(normals);
    vtkNew<vtkCellArray> polys;
    const vtkIdType faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                    {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 3, 7}, {1, 7, 5}};
    for (const auto &face : faces)
        polys->InsertNextCell(3, face);
    mesh->SetPolys(polys);
    return mesh;
}

// What the limiter did before it left the copy out: the whole data set moved
// by a transform filter, and the output's bounds judged.
static void VenueLimiterFilterBounds(vtkDataSet *data, vtkTransform *transform, double *bounds)
{
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(data);
    filter->SetTransform(transform);
    filter->Update();
    // Copies the six numbers out, since the output goes away with the filter at the end of the
    // function.
    filter->GetOutput()->GetBounds(bounds);
}

// Tests reach the limiter through limiter() and do not keep the pointer, because cleanup destroys
// the instance after every case.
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
    // Runs after each test function and each data row. The next call to GetLimiterInstance then
    // starts from a fresh limiter without user limits, which freshLimiter depends on.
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

    // Centre and extent follow from the limits: on x, (-4 + 6) / 2 = 1 and 6 - (-4) = 10. The box
    // is off the origin so that a centre wrongly left at zero would show.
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

    // Every axis that is inside adds its own weight to the counter: 1 for x, 2 for y and 5 for z.
    // Each combination has a different sum, so the counter tells which axes failed: 6 = 1 + 5
    // means only y is outside.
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
        // Starting from 100 shows that the call adds to the caller's counter; had it assigned, the
        // corner row would end at 8 and not 108.
        int counter = 100; // added to, never reset
        QCOMPARE(limiter()->IsValidPosition(p, counter), valid);
        QCOMPARE(counter, 100 + added);
        QCOMPARE(limiter()->IsValidPosition(x, y, z), valid);
    }

    // The codes name the first rule broken: 0 to 2 for a reversed x, y or z, then a minimum and
    // maximum pair for width (9, 10), depth (11, 12) and height (13, 14). 15 means the limits are
    // accepted, so a caller must compare with 15 and not test for nonzero.
    void limitsCodes_data()
    {
        QTest::addColumn<QVector<double>>("limits");
        QTest::addColumn<int>("code");
        // Both size limits are inclusive: an extent of exactly 0.5 passes here, and one of exactly
        // 1000 in the next row.
        QTest::newRow("smallest") << QVector<double>{0, 0.5, 0, 0.5, 0, 0.5} << 15;
        QTest::newRow("largest") << QVector<double>{-500, 500, 0, 1000, -1, 999} << 15;
        QTest::newRow("narrow x") << QVector<double>{0, 0.4, 0, 10, 0, 10} << 9;
        QTest::newRow("x reversed") << QVector<double>{5, 0, 0, 10, 0, 10} << 0;
        QTest::newRow("y reversed") << QVector<double>{0, 10, 5, 0, 0, 10} << 1;
        QTest::newRow("z reversed") << QVector<double>{0, 10, 0, 10, 5, 0} << 2;
        // x and y are too narrow at 0.1, yet the answer is 2: reversal is checked on all axes
        // before any size.
        QTest::newRow("reversal checked before size") << QVector<double>{0, 0.1, 0, 0.1, 5, 0} << 2;
        QTest::newRow("deep y") << QVector<double>{0, 10, 0, 1000.5, 0, 10} << 12;
        QTest::newRow("narrow y") << QVector<double>{0, 10, 0, 0.2, 0, 10} << 11;
        // Equal ends do not count as reversed. The extent is 0, so the code is the one for too
        // little height.
        QTest::newRow("low z") << QVector<double>{0, 10, 0, 10, 3, 3} << 13;
        QTest::newRow("wide x") << QVector<double>{-600, 600, 0, 10, 0, 10} << 10;
        QTest::newRow("tall z") << QVector<double>{0, 10, 0, 10, 0, 1001} << 14;
        // x is 1200 wide and would give 10, but the narrow y gives 11 first. Sizes are not checked
        // axis by axis.
        QTest::newRow("minimum checked before maximum") << QVector<double>{-600, 600, 0, 0.1, 0, 10} << 11;
    }
    void limitsCodes()
    {
        QFETCH(QVector<double>, limits);
        QFETCH(int, code);
        QCOMPARE(limiter()->IsValidLimits(limits.data()), code);
    }

    // The texts are compared word for word, so changing one in the limiter means changing it here
    // too. 15, the code for accepted limits, has no text, while each code from 0 to 14 must have
    // one.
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

    // Limits match when each value is close enough on its own. Four values here are off by
    // 0.000009, together 0.000036, and still pass, while a single one off by 0.00002 fails.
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
        // A box that fills the limits exactly is still inside. The next one crosses a single side,
        // the lower z, and that is enough to refuse it.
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
        // A mesh without points has nothing that could lie outside, so even a move of 1000 is
        // accepted.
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
        // vtkTransform puts each new step before the earlier ones, so points are scaled first and
        // then turned. (1, 1, 1) becomes (5, 5, 5) and then about (0, 7.07, 5), inside the limits.
        rotate->RotateZ(45.0);
        rotate->Scale(5, 5, 5);
        QVERIFY(limiter()->IsValidTransform(data, rotate));
    }

    // The bounds taken from the moved points alone are the filter output's,
    // to the bit, and so every verdict is the one the copy gave: at the
    // limits, one step past them and one step inside, on either side of
    // each axis.
    void transformsAgreeWithCopies_data()
    {
        QTest::addColumn<int>("pointType");
        QTest::addColumn<QVector<double>>("rotation");
        QTest::addColumn<QVector<double>>("scale");
        QTest::addColumn<QVector<double>>("translation");
        const QVector<double> none{0, 0, 0}, unit{1, 1, 1};
        // Each motion is tried with both point types, because the rounding of the moved
        // coordinates, and with it the last bits of the bounds, depends on the type.
        for (int type : {VTK_FLOAT, VTK_DOUBLE}) {
            const char *name = type == VTK_FLOAT ? "float" : "double";
            QTest::addRow("%s identity", name) << type << none << unit << none;
            QTest::addRow("%s translated", name) << type << none << unit << QVector<double>{7.25, -3.1, 12.6};
            QTest::addRow("%s scaled", name) << type << none << QVector<double>{2.5, 0.3, 1.7} << none;
            QTest::addRow("%s rotated z", name) << type << QVector<double>{0, 0, 33.3} << unit << none;
            QTest::addRow("%s rotated xyz", name) << type << QVector<double>{12.5, -71.0, 145.0} << unit << none;
            // Angles are in degrees. The sine and cosine of a quarter turn are not exact in
            // doubles, so the bounds may carry tiny residues that both ways of computing must
            // share.
            QTest::addRow("%s quarter turns", name) << type << QVector<double>{90, 180, -90} << unit << none;
            QTest::addRow("%s all three", name)
                << type << QVector<double>{-20.0, 45.0, 10.0} << QVector<double>{1.5, 4.0, 0.75}
                << QVector<double>{-8.2, 6.9, 3.3};
            QTest::addRow("%s mirrored far", name)
                << type << QVector<double>{0, 0, 200} << QVector<double>{-1, 1, 2} << QVector<double>{480, -495, 250};
        }
    }

    void transformsAgreeWithCopies()
    {
        QFETCH(int, pointType);
        QFETCH(QVector<double>, rotation);
        QFETCH(QVector<double>, scale);
        QFETCH(QVector<double>, translation);
        vtkSmartPointer<vtkPolyData> mesh = VenueLimiterTestMesh(pointType);
        vtkNew<vtkTransform> t;
        // By the same rule the calls apply to a point from the last to the first: shift, scale,
        // turn about z, y and x, then the row's translation.
        t->Translate(translation[0], translation[1], translation[2]);
        t->RotateX(rotation[0]);
        t->RotateY(rotation[1]);
        t->RotateZ(rotation[2]);
        t->Scale(scale[0], scale[1], scale[2]);
        // Applied first, this brings the box close to the origin, with x running from about -1 to
        // 1, so that it scales and turns about its middle. Even the identity row therefore moves
        // the mesh.
        t->Translate(-0.3, 0.8, -1.5);

        double copied[6], moved[6];
        VenueLimiterFilterBounds(mesh, t, copied);
        QVERIFY(QelVenueLimiter::TransformedBounds(mesh, t, moved));
        // Compares bits and not values: a difference in the last digit, or 0 against -0, fails.
        QVERIFY(std::memcmp(copied, moved, sizeof copied) == 0);

        int accepted = 0, refused = 0;
        // Tries each of the six sides at five positions. The other five sides stand back by 0.001,
        // so the chosen one alone decides the verdict.
        for (int side = 0; side < 6; ++side) {
            for (int step = -2; step <= 2; ++step) {
                double limits[6];
                for (int i = 0; i < 6; ++i)
                    limits[i] = copied[i] + (i % 2 ? 1e-3 : -1e-3);
                // The chosen side at the mesh's bound, one step of a double
                // beyond it either way, or a micrometre either way.
                double at = copied[side];
                if (step == -1 || step == 1)
                    at = std::nextafter(at, step > 0 ? HUGE_VAL : -HUGE_VAL);
                else if (step != 0)
                    at += step > 0 ? 1e-6 : -1e-6;
                // Moving a limit up makes room on a maximum side but cuts into the mesh on a
                // minimum side. Across the steps each side is therefore tried both with room and
                // without.
                limits[side] = at;
                limiter()->SetUserDefinedLimits(limits);
                double judged[6];
                // Judges a duplicate, so that copied stays the reference for the remaining steps
                // whatever the call does with its argument.
                std::memcpy(judged, copied, sizeof judged);
                const bool before = limiter()->IsValidBounds(judged);
                const bool now = limiter()->IsValidTransform(mesh, t);
                QCOMPARE(now, before);
                (now ? accepted : refused) += 1;
            }
        }
        // The cases straddle the limits: both verdicts occur.
        QVERIFY(accepted > 0);
        // Without both outcomes the comparison above could pass with a limiter that gives the same
        // answer every time.
        QVERIFY(refused > 0);
    }

    void boundsOfEmptyAndNullTransforms()
    {
        setStandardLimits();
        vtkNew<vtkPolyData> empty;
        vtkNew<vtkTransform> identity;
        double bounds[6] = {1, 2, 3, 4, 5, 6};
        // False means that there are no bounds to give, not that the mesh is refused:
        // IsValidTransform accepts an empty mesh. Null data is answered in the same way.
        QVERIFY(!QelVenueLimiter::TransformedBounds(empty, identity, bounds));
        QVERIFY(!QelVenueLimiter::TransformedBounds(nullptr, identity, bounds));
        // Without a transform the filter makes an empty output, and its
        // bounds are judged as they always were.
        vtkSmartPointer<vtkPolyData> mesh = VenueLimiterTestMesh(VTK_FLOAT);
        double unmoved[6];
        VenueLimiterFilterBounds(mesh, nullptr, unmoved);
        // The expected verdict is taken from the filter's own output, so the test demands
        // agreement and does not fix which verdict it is.
        QCOMPARE(limiter()->IsValidTransform(mesh, nullptr), limiter()->IsValidBounds(unmoved));
        QVERIFY(limiter()->IsValidTransform(mesh, identity));
        vtkNew<vtkTransform> far;
        far->Translate(0, 0, 19.0);
        // The top of the box moves to 3.07 + 19 = 22.07, above the limit of 20.
        QVERIFY(!limiter()->IsValidTransform(mesh, far));
    }
};

QTEST_GUILESS_MAIN(TestVenueLimiter)
#include "tst_venue_limiter.moc"
