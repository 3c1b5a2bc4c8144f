// The point normals of the flat outlines (the ellipse's and the rectangle's
// polygon) are given without the normals filter: they must be, to the last
// bit, what the filter computes with the settings each kind used, for
// outlines near and far from the origin, large and small, with few and many
// corners, degenerate ones included; a mesh the rule does not cover is left
// to the filter untouched.
#include "Graphics/PrimitiveSources/QelEllipseSource.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelRectangle.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The filter's normals of mesh (points and polygons only), with the
// settings the ellipse (flip false) or the rectangle (flip true) used.
vtkSmartPointer<vtkDataArray> FilterNormals(vtkPolyData *mesh, bool flip)
{
    vtkNew<vtkPolyData> input;
    input->SetPoints(mesh->GetPoints());
    input->SetLines(mesh->GetLines());
    input->SetPolys(mesh->GetPolys());
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(input);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->ConsistencyOn();
    normals->AutoOrientNormalsOn();
    normals->SetFlipNormals(flip);
    normals->SplittingOff();
    normals->Update();
    return normals->GetOutput()->GetPointData()->GetNormals();
}

// Empty when the two arrays hold the same bits, else the first difference.
QString Difference(vtkDataArray *given, vtkDataArray *filtered)
{
    if (!given || !filtered)
        return QStringLiteral("missing normals: given %1, filtered %2").arg(given != nullptr).arg(filtered != nullptr);
    if (given->GetNumberOfTuples() != filtered->GetNumberOfTuples() || given->GetDataType() != filtered->GetDataType()
        || given->GetNumberOfComponents() != 3 || filtered->GetNumberOfComponents() != 3)
        return QStringLiteral("arrays differ in shape");
    for (vtkIdType i = 0; i < given->GetNumberOfTuples(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const float a = float(given->GetComponent(i, c));
            const float b = float(filtered->GetComponent(i, c));
            if (std::memcmp(&a, &b, sizeof a) != 0)
                return QStringLiteral("point %1 component %2: %3 against %4")
                    .arg(i)
                    .arg(c)
                    .arg(double(a), 0, 'g', 9)
                    .arg(double(b), 0, 'g', 9);
        }
    }
    return QString();
}

// A flat outline of corners at z, listed in the given order.
vtkSmartPointer<vtkPolyData> Outline(const QVector<QPointF> &corners, double z, bool reversed)
{
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    for (const QPointF &c : corners)
        points->InsertNextPoint(c.x(), c.y(), z);
    vtkNew<vtkCellArray> polys;
    polys->InsertNextCell(corners.size());
    for (int i = 0; i < corners.size(); ++i)
        polys->InsertCellPoint(reversed ? corners.size() - 1 - i : i);
    mesh->SetPoints(points);
    mesh->SetPolys(polys);
    return mesh;
}

} // namespace

class TestFlatOutlineNormals : public QObject
{
    Q_OBJECT

private slots:
    void ellipseAsTheFilter_data()
    {
        QTest::addColumn<double>("major");
        QTest::addColumn<double>("minor");
        QTest::addColumn<QVector<double>>("centre");
        QTest::addColumn<int>("steps");
        QTest::addRow("default at the origin") << 5.0 << 2.5 << QVector<double>{0, 0, 0} << 90;
        QTest::addRow("far from the origin") << 0.35 << 0.3 << QVector<double>{1234.5678, -987.654321, 45.2} << 90;
        QTest::addRow("tiny far off") << 1e-4 << 3e-5 << QVector<double>{5e4, 5e4, -3e3} << 72;
        QTest::addRow("deeper than wide") << 0.5 << 7.5 << QVector<double>{-3.1, 2.7, 0.9} << 360;
        QTest::addRow("three corners") << 2.0 << 1.0 << QVector<double>{0.1, 0.2, 0.3} << 3;
        QTest::addRow("many corners") << 40.0 << 39.0 << QVector<double>{-17.25, 8.5, 12.0} << 1024;
        QTest::addRow("flat: no minor axis") << 3.0 << 0.0 << QVector<double>{1.0, 2.0, 3.0} << 90;
        QTest::addRow("negative axes") << -2.0 << 1.5 << QVector<double>{0.5, -0.5, 2.0} << 45;
    }
    void ellipseAsTheFilter()
    {
        QFETCH(double, major);
        QFETCH(double, minor);
        QFETCH(QVector<double>, centre);
        QFETCH(int, steps);
        vtkNew<QelEllipseSource> source;
        source->SetCenter(centre[0], centre[1], centre[2]);
        source->SetSemiMajorAxisLength(major);
        source->SetSemiMinorAxisLength(minor);
        source->SetNumberOfSteps(steps);
        source->Update();
        vtkPolyData *mesh = source->GetOutput();
        QCOMPARE(mesh->GetNumberOfPoints(), vtkIdType(steps));
        QCOMPARE(Difference(mesh->GetPointData()->GetNormals(), FilterNormals(mesh, false)), QString());
    }

    void outlinesAsTheFilter_data()
    {
        QTest::addColumn<QVector<QPointF>>("corners");
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("flip");
        const QVector<QPointF> rectangle = {{-2.5, -5}, {-2.5, 5}, {2.5, 5}, {2.5, -5}};
        const QVector<QPointF> farRectangle = {{1000.1, -2000.3}, {1000.1, -1996.6}, {1003.7, -1996.6}, {1003.7, -2000.3}};
        const QVector<QPointF> concave = {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};
        const QVector<QPointF> line = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
        for (bool flip : {false, true}) {
            for (bool reversed : {false, true}) {
                const char *how = reversed ? "reversed" : "in order";
                const char *flipped = flip ? "flip asked" : "no flip";
                QTest::addRow("rectangle %s, %s", how, flipped) << rectangle << 0.0 << reversed << flip;
                QTest::addRow("far rectangle %s, %s", how, flipped) << farRectangle << 123.456 << reversed << flip;
                QTest::addRow("concave %s, %s", how, flipped) << concave << -7.25 << reversed << flip;
                QTest::addRow("collinear %s, %s", how, flipped) << line << 1.0 << reversed << flip;
            }
        }
    }
    void outlinesAsTheFilter()
    {
        QFETCH(QVector<QPointF>, corners);
        QFETCH(double, z);
        QFETCH(bool, reversed);
        QFETCH(bool, flip);
        vtkSmartPointer<vtkPolyData> mesh = Outline(corners, z, reversed);
        vtkSmartPointer<vtkDataArray> filtered = FilterNormals(mesh, flip);
        QVERIFY(QelEllipseSource::FlatOutlineNormals(mesh));
        QCOMPARE(Difference(mesh->GetPointData()->GetNormals(), filtered), QString());
    }

    // The rectangle's own mesh: its corners' normals as the filter gave them.
    void rectangleMeshAsTheFilter()
    {
        std::unique_ptr<QelObject> rectangle(QelObjectFactory::CreateObject(QEL_RECTANGLE, false));
        rectangle->SetCenterPosition(QVector3D(12.3f, -4.56f, 7.89f));
        rectangle->SetConversionFactor(1.0);
        rectangle->Initialize();
        auto *mesh = vtkPolyData::SafeDownCast(rectangle->GetDataAsItIs());
        QVERIFY(mesh);
        // The corners come first; the snapping points after them carry the
        // padding's upward normal.
        vtkNew<vtkPolyData> corners;
        vtkNew<vtkPoints> cornerPoints;
        cornerPoints->SetDataTypeToDouble();
        for (vtkIdType i = 0; i < 4; ++i)
            cornerPoints->InsertNextPoint(mesh->GetPoint(i));
        corners->SetPoints(cornerPoints);
        corners->SetPolys(mesh->GetPolys());
        vtkSmartPointer<vtkDataArray> filtered = FilterNormals(corners, true);
        vtkDataArray *given = mesh->GetPointData()->GetNormals();
        QVERIFY(given && given->GetNumberOfTuples() == mesh->GetNumberOfPoints());
        vtkNew<vtkFloatArray> firstFour;
        firstFour->SetNumberOfComponents(3);
        for (vtkIdType i = 0; i < 4; ++i)
            firstFour->InsertNextTuple(given->GetTuple3(i));
        QCOMPARE(Difference(firstFour, filtered), QString());
    }

    // Outlines the rule does not cover are left as they are, for the filter.
    void otherMeshesLeftToTheFilter()
    {
        vtkSmartPointer<vtkPolyData> tilted = Outline({{0, 0}, {1, 0}, {1, 1}}, 0.0, false);
        tilted->GetPoints()->SetPoint(2, 1.0, 1.0, 0.5);
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(tilted));
        QVERIFY(!tilted->GetPointData()->GetNormals());

        vtkSmartPointer<vtkPolyData> twoPolygons = Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.0, false);
        twoPolygons->GetPolys()->InsertNextCell({0, 1, 2});
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(twoPolygons));

        // A point outside the polygon (here a snapping point) is no corner.
        vtkSmartPointer<vtkPolyData> extraPoint = Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.0, false);
        extraPoint->GetPoints()->InsertNextPoint(0.5, 0.5, 0.0);
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(extraPoint));

        vtkSmartPointer<vtkPolyData> repeated = Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.0, false);
        vtkNew<vtkCellArray> again;
        again->InsertNextCell({0, 1, 2, 0});
        repeated->SetPolys(again);
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(repeated));

        vtkSmartPointer<vtkPolyData> notANumber = Outline({{0, 0}, {1, 0}, {1, 1}}, 0.0, false);
        notANumber->GetPoints()->SetPoint(1, std::nan(""), 0.0, 0.0);
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(notANumber));
        QVERIFY(!QelEllipseSource::FlatOutlineNormals(nullptr));
    }
};

QTEST_MAIN(TestFlatOutlineNormals)
#include "tst_flat_outline_normals.moc"
