// The snapping points a scene object appends to its render mesh: the edge
// midpoints of every polygon, the centre of the bounds and, asked for, the
// parametric centre of every polygon, to the last bit as the cell-centres
// filter gives them, for meshes of quads (which are worked out without the
// filter; in double and single precision, near and far from the origin),
// many-sided polygons and triangles, and for meshes whose vertices and
// lines come before the polygons.
#include "Graphics/QelCuboid.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkCellCenters.h>
#include <vtkCubeSource.h>
#include <vtkCylinderSource.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRegularPolygonSource.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The object's own step, reachable from the test.
struct SnapPointProbe : QelCuboid
{
    using QelObject::AppendSnapPoints;
};

// The step as it was written with the cell-centres filter: the reference.
void AppendWithTheFilter(vtkPolyData *mesh, bool faceCentres)
{
    vtkPoints *points = mesh->GetPoints();
    double bounds[6];
    mesh->GetBounds(bounds);
    const double centre[3] = {(bounds[0] + bounds[1]) * 0.5, (bounds[2] + bounds[3]) * 0.5,
                              (bounds[4] + bounds[5]) * 0.5};
    std::vector<std::array<double, 3>> midpoints;
    vtkCellArray *polys = mesh->GetPolys();
    vtkNew<vtkIdList> ids;
    polys->InitTraversal();
    while (polys->GetNextCell(ids)) {
        const vtkIdType n = ids->GetNumberOfIds();
        for (vtkIdType k = 0; k < n; ++k) {
            double a[3], b[3];
            points->GetPoint(ids->GetId(k == 0 ? n - 1 : k - 1), a);
            points->GetPoint(ids->GetId(k), b);
            midpoints.push_back({(a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5});
        }
        if (n > 0)
            std::rotate(midpoints.end() - n, midpoints.end() - n + 1, midpoints.end());
    }
    std::vector<std::array<double, 3>> cellCentres;
    if (faceCentres) {
        vtkNew<vtkCellCenters> centres;
        centres->SetInputData(mesh);
        centres->VertexCellsOff();
        centres->Update();
        vtkPoints *cp = centres->GetOutput()->GetPoints();
        const vtkIdType polyStart = mesh->GetNumberOfVerts() + mesh->GetNumberOfLines();
        for (vtkIdType i = 0; cp && i < mesh->GetNumberOfPolys(); ++i) {
            double p[3];
            cp->GetPoint(polyStart + i, p);
            cellCentres.push_back({p[0], p[1], p[2]});
        }
    }
    for (const auto &p : midpoints)
        points->InsertNextPoint(p.data());
    points->InsertNextPoint(centre);
    for (const auto &p : cellCentres)
        points->InsertNextPoint(p.data());
}

vtkSmartPointer<vtkPolyData> Copy(vtkPolyData *mesh)
{
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(mesh);
    return copy;
}

// Vertices, then lines, then two polygons: the polygons' centres come after
// the cells before them.
vtkSmartPointer<vtkPolyData> MixedCells()
{
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    const double corners[7][3] = {{0.1, 0.2, 0.3}, {1.7, 0.1, 0.0}, {1.9, 1.3, 0.2}, {0.3, 1.1, 0.4},
                                  {2.5, 0.4, 0.9}, {3.3, 2.1, 0.7}, {-0.4, 0.6, 1.3}};
    for (const auto &c : corners)
        points->InsertNextPoint(c);
    mesh->SetPoints(points);
    vtkNew<vtkCellArray> verts, lines, polys;
    verts->InsertNextCell({6});
    lines->InsertNextCell({4, 5});
    lines->InsertNextCell({5, 6});
    polys->InsertNextCell({0, 1, 2, 3});
    polys->InsertNextCell({1, 4, 5, 2, 6});
    mesh->SetVerts(verts);
    mesh->SetLines(lines);
    mesh->SetPolys(polys);
    return mesh;
}

// Six quads of a box whose far end is narrower, 4 km from the origin.
vtkSmartPointer<vtkPolyData> SlantedBox()
{
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    const double c[3] = {4012.345678, -3987.654321, 12.3456789};
    const double a = 1.234567, b = 0.987654, b2 = 0.3456789, e = 0.7654321;
    const double corners[8][3] = {{-a, -b, -e}, {-a, b, -e}, {-a, b, e}, {-a, -b, e},
                                  {a, -b2, -e}, {a, b2, -e}, {a, b2, e}, {a, -b2, e}};
    for (const auto &k : corners)
        points->InsertNextPoint(c[0] + k[0], c[1] + k[1], c[2] + k[2]);
    mesh->SetPoints(points);
    vtkNew<vtkCellArray> polys;
    for (const auto &face : {std::array<vtkIdType, 4>{0, 3, 2, 1}, {4, 5, 6, 7}, {1, 2, 6, 5},
                             {0, 4, 7, 3}, {3, 7, 6, 2}, {0, 1, 5, 4}})
        polys->InsertNextCell(4, face.data());
    mesh->SetPolys(polys);
    return mesh;
}

} // namespace

Q_DECLARE_METATYPE(vtkSmartPointer<vtkPolyData>)

class TestSnapPoints : public QObject
{
    Q_OBJECT

private slots:
    void asTheFilterGivesThem_data()
    {
        QTest::addColumn<vtkSmartPointer<vtkPolyData>>("mesh");
        QTest::addColumn<bool>("faceCentres");
        vtkNew<vtkCubeSource> cube;
        cube->SetOutputPointsPrecision(vtkAlgorithm::DOUBLE_PRECISION);
        cube->SetCenter(1.25, -3.5, 0.75);
        cube->SetXLength(2.2);
        cube->SetYLength(0.3);
        cube->SetZLength(7.1);
        cube->Update();
        vtkNew<vtkCylinderSource> cylinder;
        cylinder->SetResolution(37);
        cylinder->SetRadius(1.3);
        cylinder->SetHeight(2.9);
        cylinder->SetCenter(0.4, 0.2, -1.0);
        cylinder->Update();
        vtkNew<vtkRegularPolygonSource> disc;
        disc->SetNumberOfSides(40);
        disc->SetRadius(3.7);
        disc->SetCenter(-2.0, 5.0, 1.0);
        disc->SetNormal(0.3, 0.4, 0.8);
        disc->Update();
        vtkNew<vtkSphereSource> sphere;
        sphere->SetThetaResolution(13);
        sphere->SetPhiResolution(9);
        sphere->Update();
        // A cube in single precision, and a box of slanted quads (a
        // trapezoid's) far from the origin with sides of no round length.
        vtkNew<vtkCubeSource> floatCube;
        floatCube->SetCenter(-0.3, 17.7, 2.05);
        floatCube->SetXLength(0.9);
        floatCube->SetYLength(1.1);
        floatCube->SetZLength(0.7);
        floatCube->Update();
        for (bool faces : {true, false}) {
            const char *what = faces ? "with face centres" : "without";
            QTest::addRow("cube %s", what) << Copy(cube->GetOutput()) << faces;
            QTest::addRow("capped cylinder %s", what) << Copy(cylinder->GetOutput()) << faces;
            QTest::addRow("forty-sided polygon %s", what) << Copy(disc->GetOutput()) << faces;
            QTest::addRow("triangles %s", what) << Copy(sphere->GetOutput()) << faces;
            QTest::addRow("vertices and lines first %s", what) << MixedCells() << faces;
            QTest::addRow("single-precision cube %s", what) << Copy(floatCube->GetOutput()) << faces;
            QTest::addRow("slanted quads far off %s", what) << SlantedBox() << faces;
        }
    }
    void asTheFilterGivesThem()
    {
        QFETCH(vtkSmartPointer<vtkPolyData>, mesh);
        QFETCH(bool, faceCentres);
        vtkSmartPointer<vtkPolyData> reference = Copy(mesh);
        AppendWithTheFilter(reference, faceCentres);
        const vtkIdType before = mesh->GetNumberOfPoints();
        SnapPointProbe::AppendSnapPoints(mesh, QStringLiteral("begin"), QStringLiteral("end"),
                                         QStringLiteral("failed: "), faceCentres, false);
        QCOMPARE(mesh->GetNumberOfPoints(), reference->GetNumberOfPoints());
        QVERIFY(mesh->GetNumberOfPoints() > before + (faceCentres ? mesh->GetNumberOfPolys() : 0));
        for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
            double a[3], b[3];
            mesh->GetPoint(i, a);
            reference->GetPoint(i, b);
            for (int axis = 0; axis < 3; ++axis)
                QVERIFY2(a[axis] == b[axis], qPrintable(QStringLiteral("point %1 axis %2: %3 against %4")
                                                            .arg(i)
                                                            .arg(axis)
                                                            .arg(a[axis], 0, 'g', 17)
                                                            .arg(b[axis], 0, 'g', 17)));
        }
        // Every point array has a tuple per point.
        for (int n = 0; n < mesh->GetPointData()->GetNumberOfArrays(); ++n)
            QCOMPARE(mesh->GetPointData()->GetArray(n)->GetNumberOfTuples(), mesh->GetNumberOfPoints());
    }
};

QTEST_MAIN(TestSnapPoints)
#include "tst_snap_points.moc"
