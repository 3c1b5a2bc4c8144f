// The ellipse and polygon poly-data sources.
#include "Application/QelUISettings.h"
#include "Graphics/PrimitiveSources/QelEllipseSource.h"
#include "Graphics/PrimitiveSources/QelPolygonSource.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>

class TestPrimitiveSources : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelUISettings::ResetInstance(); }
    void ellipseDefaults();
    void ellipseSteps_data();
    void ellipseSteps();
    void ellipseStepsFromDecimation_data();
    void ellipseStepsFromDecimation();
    void ellipseElongatedAlongY();
    void polygonDefaults();
    void polygonMoreSidesThanPolygon();
    void polygonPartial();
    void polygonPrecision();
};

void TestPrimitiveSources::ellipseDefaults()
{
    QelUISettings::GetInstance()->decimationValue = 4.0;
    vtkNew<QelEllipseSource> source;
    source->SetCenter(1.0, 2.0, 3.0);
    source->Update();
    vtkPolyData *out = source->GetOutput();
    QCOMPARE(source->GetNumberOfSteps(), 90);
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(90));
    QCOMPARE(out->GetNumberOfLines(), vtkIdType(90));
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(1));
    double p[3];
    out->GetPoint(0, p);
    QVERIFY(qAbs(p[0] - 2.0) < 1e-12 && qAbs(p[1] - 2.0) < 1e-6);
    out->GetPoint(45, p);
    QVERIFY(qAbs(p[0]) < 1e-6 && qAbs(p[1] - 2.0) < 1e-6);
    out->GetPoint(22, p);
    const double theta = 88.0 * M_PI / 180.0;
    QVERIFY(qAbs(p[0] - (1.0 + std::cos(theta))) < 1e-6 && qAbs(p[1] - (2.0 + 0.5 * std::sin(theta))) < 1e-6);
    for (vtkIdType i = 0; i < out->GetNumberOfPoints(); ++i)
        QCOMPARE(out->GetPoint(i)[2], 3.0);
    vtkNew<vtkIdList> closing;
    out->GetLines()->GetCellAtId(89, closing);
    QCOMPARE(closing->GetId(0), vtkIdType(89));
    QCOMPARE(closing->GetId(1), vtkIdType(0));
    QVERIFY(out->GetPointData()->GetNormals());
    QCOMPARE(out->GetPointData()->GetNormals()->GetNumberOfTuples(), vtkIdType(90));
    QCOMPARE(qAbs(out->GetPointData()->GetNormals()->GetTuple3(0)[2]), 1.0);
}

void TestPrimitiveSources::ellipseSteps_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("stored");
    QTest::newRow("below") << 1 << 2;
    QTest::newRow("above") << 5000 << 1024;
    QTest::newRow("inside") << 7 << 7;
}

void TestPrimitiveSources::ellipseSteps()
{
    QFETCH(int, requested);
    vtkNew<QelEllipseSource> source;
    source->SetNumberOfSteps(requested);
    QTEST(source->GetNumberOfSteps(), "stored");
    QCOMPARE(source->GetNumberOfStepsMinValue(), 2);
    QCOMPARE(source->GetNumberOfStepsMaxValue(), 1024);
    source->Update();
    QCOMPARE(int(source->GetOutput()->GetNumberOfPoints()), source->GetNumberOfSteps());
}

void TestPrimitiveSources::ellipseStepsFromDecimation_data()
{
    QTest::addColumn<double>("decimation");
    QTest::addColumn<int>("steps");
    QTest::newRow("default") << 4.0 << 90;
    QTest::newRow("truncated") << 7.0 << 51;
    QTest::newRow("coarser than a half turn") << 400.0 << 2;
    QTest::newRow("finer than the maximum") << 0.1 << 1024;
    QTest::newRow("zero") << 0.0 << 1024;
}

void TestPrimitiveSources::ellipseStepsFromDecimation()
{
    QFETCH(double, decimation);
    QelUISettings::GetInstance()->decimationValue = decimation;
    vtkNew<QelEllipseSource> source;
    QTEST(source->GetNumberOfSteps(), "steps");
    source->Update();
    QCOMPARE(int(source->GetOutput()->GetNumberOfPoints()), source->GetNumberOfSteps());
}

void TestPrimitiveSources::ellipseElongatedAlongY()
{
    vtkNew<QelEllipseSource> source;
    source->SetSemiMajorAxisLength(1.0);
    source->SetSemiMinorAxisLength(3.0);
    source->Update();
    double b[6];
    source->GetOutput()->GetBounds(b);
    QVERIFY(qAbs(b[3] - 3.0) < 1e-2 && qAbs(b[1] - 1.0) < 1e-9 && b[3] > 2.9);
}

void TestPrimitiveSources::polygonDefaults()
{
    vtkNew<QelPolygonSource> source;
    source->Update();
    vtkPolyData *out = source->GetOutput();
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(30));
    QCOMPARE(out->GetPointData()->GetNormals()->GetNumberOfTuples(), vtkIdType(30));
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(7));
    double p[3];
    out->GetPoint(0, p);
    QVERIFY(qAbs(p[0] - 5) < 1e-6 && qAbs(p[1] + 5) < 1e-6 && qAbs(p[2]) < 1e-6);
    out->GetPoint(1, p);
    QVERIFY(qAbs(p[0] - 5) < 1e-6 && qAbs(p[1] - 5) < 1e-6);
    vtkNew<vtkIdList> ids;
    out->GetPolys()->GetCellAtId(0, ids);
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(4));
    QCOMPARE(ids->GetId(2), vtkIdType(3));
    out->GetPolys()->GetCellAtId(5, ids);
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(5));
    QCOMPARE(ids->GetId(0), vtkIdType(20));
    out->GetPolys()->GetCellAtId(6, ids);
    QCOMPARE(ids->GetId(0), vtkIdType(29));
    QCOMPARE(ids->GetId(4), vtkIdType(25));
    // Caps: bottom points down, top points up, top in reverse order.
    QCOMPARE(out->GetPointData()->GetNormals()->GetTuple3(20)[1], -1.0);
    QCOMPARE(out->GetPointData()->GetNormals()->GetTuple3(29)[1], 1.0);
    double bottom[3], top[3];
    out->GetPoint(20, bottom);
    out->GetPoint(25, top);
    QCOMPARE(bottom[0], top[0]);
    QCOMPARE(top[1] - bottom[1], 10.0);
}

void TestPrimitiveSources::polygonMoreSidesThanPolygon()
{
    vtkNew<QelPolygonSource> source;
    source->SetNumOfSides(9);
    source->SetNumOfSidesInActualPoly(8);
    source->Update();
    QCOMPARE(source->GetOutput()->GetNumberOfPoints(), vtkIdType(48));
    QCOMPARE(source->GetOutput()->GetNumberOfPolys(), vtkIdType(10));
    // The last side closes back onto the first vertex.
    double last[3], first[3];
    source->GetOutput()->GetPoint(4 * 7 + 2, last);
    source->GetOutput()->GetPoint(0, first);
    QVERIFY(qAbs(last[0] - first[0]) < 1e-6 && qAbs(last[2] - first[2]) < 1e-6);
}

void TestPrimitiveSources::polygonPartial()
{
    vtkNew<QelPolygonSource> source;
    source->SetNumOfSides(5);
    source->SetNumOfSidesInActualPoly(8);
    source->Update();
    vtkPolyData *out = source->GetOutput();
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(30));
    vtkDataArray *normals = out->GetPointData()->GetNormals();
    for (int i = 16; i < 20; ++i) {
        const double *n = normals->GetTuple3(i);
        QCOMPARE(float(n[0]), -4.371139e-08f);
        QCOMPARE(n[2], -1.0);
    }
    // Vertex 1 is shifted by half the first side.
    const float step = static_cast<float>(45.0f * 0.017453292519943295);
    const float vx = 5.0f * std::cos(step);
    const float vz = 5.0f * std::sin(step);
    const float sx = (vx - 5.0f) / 2.0f;
    const float sz = vz / 2.0f;
    double p[3];
    out->GetPoint(2, p);
    QVERIFY(qAbs(p[0] - (vx - sx)) < 1e-5 && qAbs(p[2] - (vz - sz)) < 1e-5);
    // The fifth side runs from the vertex at 180 degrees back to the one at 0.
    out->GetPoint(16, p);
    QVERIFY(qAbs(p[0] + 5.0) < 1e-5 && qAbs(p[2]) < 1e-5);
    out->GetPoint(18, p);
    QVERIFY(qAbs(p[0] - 5.0) < 1e-5 && qAbs(p[2]) < 1e-5);
}

void TestPrimitiveSources::polygonPrecision()
{
    vtkNew<QelPolygonSource> source;
    source->SetOutputPointsPrecision(1);
    source->Update();
    QCOMPARE(source->GetOutput()->GetPoints()->GetDataType(), VTK_DOUBLE);
    double p[3];
    source->GetOutput()->GetPoint(2, p);
    QCOMPARE(p[0], double(float(p[0])));
    vtkNew<QelPolygonSource> single;
    single->Update();
    QCOMPARE(single->GetOutput()->GetPoints()->GetDataType(), VTK_FLOAT);
}

QTEST_GUILESS_MAIN(TestPrimitiveSources)
#include "tst_primitive_sources.moc"
