// Reading a listening surface's mesh file back: VTK's legacy reader reads
// it, and the grid of vertices, lines and triangles that gmsh writes (faces
// of several shapes, sizes and mesh types, a drawn surface's triangle, a
// binary file, point and cell data) turns directly into exactly the poly data
// that VTK's geometry filter gives, point for point and cell for cell; grids
// the direct turn does not handle (an unused point, cells of other kinds)
// still go through the filter, damaged files give what they gave before or
// nothing, and a cell naming a point the file lacks is refused. VTK's geometry
// filter hands the cells out in an order that changes from run to run when it
// runs on several threads (the points keep the file's order); on one thread
// it keeps the file's order, which the direct turn always gives: the
// comparisons run VTK on one.
#include "Prediction/QelGmshFaceMesher.h"
#include "Prediction/QelMeshFileReader.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>
#include <vtkUnstructuredGridWriter.h>

#include <cstring>
#include <vector>

Q_DECLARE_METATYPE(std::vector<gp_Pnt>)

namespace {

vtkSmartPointer<vtkPolyData> Owned(vtkPolyData *mesh)
{
    return vtkSmartPointer<vtkPolyData>::Take(mesh);
}

// The file read by VTK's legacy reader and its grid turned directly into poly
// data; null when the file holds no grid or the direct turn leaves it to the
// filter. invalid tells whether a cell named a point the grid lacks.
vtkSmartPointer<vtkPolyData> Direct(const QString &path, bool *invalid = nullptr)
{
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(path.toUtf8().constData());
    reader->Update();
    if (invalid)
        *invalid = false;
    if (!reader->GetOutput() || reader->GetOutput()->GetDataObjectType() != VTK_UNSTRUCTURED_GRID)
        return nullptr;
    return Owned(QelMeshFileReader::PolyDataOfGrid(reader->GetUnstructuredGridOutput(), invalid));
}

// The first difference of two cell arrays, empty when they hold the same cells.
QString CellsDiffer(const char *kind, vtkCellArray *a, vtkCellArray *b)
{
    if (a->GetNumberOfCells() != b->GetNumberOfCells())
        return QStringLiteral("%1: %2 cells against %3")
            .arg(kind)
            .arg(a->GetNumberOfCells())
            .arg(b->GetNumberOfCells());
    if (a->IsStorage64Bit() != b->IsStorage64Bit())
        return QStringLiteral("%1: storage of another width").arg(kind);
    for (vtkIdType c = 0; c < a->GetNumberOfCells(); ++c) {
        vtkIdType na = 0, nb = 0;
        const vtkIdType *ia = nullptr, *ib = nullptr;
        a->GetCellAtId(c, na, ia);
        b->GetCellAtId(c, nb, ib);
        if (na != nb || !std::equal(ia, ia + na, ib))
            return QStringLiteral("%1: cell %2 differs").arg(kind).arg(c);
    }
    return QString();
}

QString ArraysDiffer(const char *kind, vtkFieldData *a, vtkFieldData *b)
{
    if (a->GetNumberOfArrays() != b->GetNumberOfArrays())
        return QStringLiteral("%1: %2 arrays against %3")
            .arg(kind)
            .arg(a->GetNumberOfArrays())
            .arg(b->GetNumberOfArrays());
    for (int i = 0; i < a->GetNumberOfArrays(); ++i) {
        vtkDataArray *x = a->GetArray(i), *y = b->GetArray(i);
        if (!x || !y || QByteArray(x->GetName()) != QByteArray(y->GetName()) ||
            x->GetNumberOfTuples() != y->GetNumberOfTuples() ||
            x->GetNumberOfComponents() != y->GetNumberOfComponents())
            return QStringLiteral("%1: array %2 differs").arg(kind).arg(i);
        for (vtkIdType t = 0; t < x->GetNumberOfTuples(); ++t)
            for (int k = 0; k < x->GetNumberOfComponents(); ++k)
                if (x->GetComponent(t, k) != y->GetComponent(t, k))
                    return QStringLiteral("%1: array %2 tuple %3 differs").arg(kind).arg(i).arg(t);
    }
    return QString();
}

// The first difference of two meshes, empty when they are the same: the
// points bit for bit and of the same type, each kind of cell, the arrays.
QString MeshesDiffer(vtkPolyData *a, vtkPolyData *b)
{
    if (!a || !b)
        return a == b ? QString() : QStringLiteral("one of them is null");
    if (a->GetNumberOfPoints() != b->GetNumberOfPoints())
        return QStringLiteral("%1 points against %2").arg(a->GetNumberOfPoints()).arg(b->GetNumberOfPoints());
    if (a->GetNumberOfPoints() > 0) {
        if (a->GetPoints()->GetDataType() != b->GetPoints()->GetDataType())
            return QStringLiteral("points of another type");
        for (vtkIdType i = 0; i < a->GetNumberOfPoints(); ++i) {
            double p[3], q[3];
            a->GetPoint(i, p);
            b->GetPoint(i, q);
            if (std::memcmp(p, q, sizeof p) != 0)
                return QStringLiteral("point %1 differs").arg(i);
        }
    }
    for (const QString &why : {CellsDiffer("vertices", a->GetVerts(), b->GetVerts()),
                               CellsDiffer("lines", a->GetLines(), b->GetLines()),
                               CellsDiffer("polygons", a->GetPolys(), b->GetPolys()),
                               CellsDiffer("strips", a->GetStrips(), b->GetStrips()),
                               ArraysDiffer("point data", a->GetPointData(), b->GetPointData()),
                               ArraysDiffer("cell data", a->GetCellData(), b->GetCellData()),
                               ArraysDiffer("field data", a->GetFieldData(), b->GetFieldData())})
        if (!why.isEmpty())
            return why;
    return QString();
}

// A planar polygon through the corners, lifted by offset along +z, meshed by gmsh into path.
bool MeshPolygon(const QString &path, const std::vector<gp_Pnt> &corners, double offset, double size,
                 QEL_MESH_TYPE type)
{
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt &p : corners)
        polygon.Add(p);
    polygon.Close();
    const TopoDS_Shape face = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
    TopoDS_Shape moved;
    return QelGmshFaceMesher::TranslatedFace(face, offset, {0.0f, 0.0f, 1.0f}, moved) &&
           QelGmshFaceMesher::MeshFace(moved, size, type, path) == QelGmshFaceMesher::Meshed;
}

bool WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A small grid in gmsh's form with what follows appended, its points and cells given.
QByteArray GmshText(const QByteArray &points, const QByteArray &cells, const QByteArray &types,
                    const QByteArray &after = QByteArray(), const char *pointType = "double")
{
    const int pointCount = points.count('\n');
    const int cellCount = cells.count('\n');
    int size = 0;
    for (const QByteArray &line : cells.split('\n'))
        if (!line.isEmpty())
            size += line.split(' ').size();
    return "# vtk DataFile Version 2.0\n, Created by Gmsh\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " +
           QByteArray::number(pointCount) + ' ' + pointType + '\n' + points + "\nCELLS " +
           QByteArray::number(cellCount) + ' ' + QByteArray::number(size) + '\n' + cells + "\nCELL_TYPES " +
           QByteArray::number(cellCount) + '\n' + types + after;
}

const QByteArray kPoints = "0 0 1.2\n1.5 0 1.2\n1.5 0.8999999999999999 1.2\n0 0.9 1.2\n0.75 0.45 1.2\n";
const QByteArray kCells = "1 0\n1 1\n2 0 1\n2 1 2\n3 0 1 4\n3 1 2 4\n3 2 3 4\n3 3 0 4\n";
const QByteArray kTypes = "1\n1\n3\n3\n5\n5\n5\n5\n";

} // namespace

class TestMeshFileReader : public QObject
{
    Q_OBJECT

private slots:
    // Read by VTK when it first runs a filter on threads.
    void initTestCase() { qputenv("VTK_SMP_MAX_THREADS", "1"); }
    void gmshFilesReadDirectlyAsVtkReadsThem_data();
    void gmshFilesReadDirectlyAsVtkReadsThem();
    void filesReadAsVtkReadsThem_data();
    void filesReadAsVtkReadsThem();
    void cellDataFollowsItsCells();
    void aCellBeyondThePointsIsRefused_data();
    void aCellBeyondThePointsIsRefused();
    void aBinaryFileIsTurnedDirectly();
    void aMissingFileGivesNothing();
    void countsBeyondTheFileAreRefused_data();
    void countsBeyondTheFileAreRefused();
};

void TestMeshFileReader::gmshFilesReadDirectlyAsVtkReadsThem_data()
{
    QTest::addColumn<std::vector<gp_Pnt>>("corners");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("type");
    const std::vector<gp_Pnt> platform = {gp_Pnt(8, -26, 0.3), gp_Pnt(16, -26, 0.3), gp_Pnt(16, -14, 0.3),
                                          gp_Pnt(8, -14, 0.3)};
    QTest::newRow("platform at 0.4") << platform << 1.2 << 0.4 << int(QEL_TRADITIONAL_MESH);
    QTest::newRow("platform at 0.3, mixed") << platform << 1.2 << 0.3 << int(QEL_MIXED_MESH);
    QTest::newRow("platform recursive, refined twice") << platform << 1.2 << 0.4 << int(QEL_RECURSIVE_MESH);
    QTest::newRow("drawn triangle") << std::vector<gp_Pnt>{gp_Pnt(0.1, 0.2, 0), gp_Pnt(3.7, 0.4, 0),
                                                           gp_Pnt(1.3, 2.9, 0)}
                                    << 0.5 << 0.4 << int(QEL_TRADITIONAL_MESH);
    QTest::newRow("small face below the origin") << std::vector<gp_Pnt>{gp_Pnt(-0.3, -0.2, -5), gp_Pnt(0.1, -0.2, -5),
                                                                      gp_Pnt(0.1, 0.05, -5), gp_Pnt(-0.3, 0.05, -5)}
                                                 << -0.25 << 0.4 << int(QEL_TRADITIONAL_MESH);
    QTest::newRow("hexagon at 0.1") << std::vector<gp_Pnt>{gp_Pnt(0, 0, 2), gp_Pnt(1, -0.5, 2), gp_Pnt(2, 0, 2),
                                                         gp_Pnt(2, 1, 2), gp_Pnt(1, 1.5, 2), gp_Pnt(0, 1, 2)}
                                    << 0.0 << 0.1 << int(QEL_TRADITIONAL_MESH);
}

void TestMeshFileReader::gmshFilesReadDirectlyAsVtkReadsThem()
{
    QFETCH(std::vector<gp_Pnt>, corners);
    QFETCH(double, offset);
    QFETCH(double, size);
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face_0.vtk"));
    QVERIFY(MeshPolygon(path, corners, offset, size, QEL_MESH_TYPE(type)));
    const auto direct = Direct(path);
    QVERIFY2(direct, "gmsh's file was not turned directly");
    const auto vtk = Owned(QelMeshFileReader::ReadThroughVtk(path));
    QVERIFY(vtk);
    QVERIFY(direct->GetNumberOfPolys() > 0 && direct->GetNumberOfLines() > 0 && direct->GetNumberOfVerts() > 0);
    const QString why = MeshesDiffer(direct, vtk);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(MeshesDiffer(Owned(QelMeshFileReader::Read(path)), vtk).isEmpty());
}

void TestMeshFileReader::filesReadAsVtkReadsThem_data()
{
    QTest::addColumn<QByteArray>("text");
    // Turned directly (1), left to the filter (0), or damaged: either (-1).
    QTest::addColumn<int>("direct");
    const QByteArray pointData = "POINT_DATA 5\nSCALARS level double 1\nLOOKUP_TABLE default\n1\n2\n3\n4\n5\n";
    const QByteArray cellData = "CELL_DATA 8\nSCALARS face int 1\nLOOKUP_TABLE default\n10\n11\n12\n13\n14\n15\n16\n17\n"
                                "VECTORS normal double\n0 0 1\n0 0 2\n0 0 3\n0 0 4\n0 0 5\n0 0 6\n0 0 7\n0 0 8\n";
    QTest::newRow("gmsh's form") << GmshText(kPoints, kCells, kTypes) << 1;
    QTest::newRow("cells before their points' order") << GmshText(kPoints, "3 4 2 1\n3 0 4 3\n1 2\n2 3 1\n1 0\n",
                                                                "5\n5\n1\n3\n1\n")
                                                      << 1;
    QTest::newRow("exponents") << GmshText("1e-05 -2.5e+20 0\n1 0 0\n0 1 0\n", "3 0 1 2\n", "5\n") << 1;
    QTest::newRow("line ends of two bytes") << GmshText(kPoints, kCells, kTypes).replace("\n", "\r\n") << 1;
    QTest::newRow("point data after the cells") << GmshText(kPoints, kCells, kTypes, pointData) << 1;
    // The cell data follows each cell to its place among the filter's
    // vertices, lines and polygons.
    QTest::newRow("cell data of mixed cells")
        << GmshText(kPoints, "3 0 1 4\n1 2\n2 1 2\n3 1 2 4\n1 0\n3 2 3 4\n2 0 1\n3 3 0 4\n",
                    "5\n1\n3\n5\n1\n5\n3\n5\n", cellData + pointData)
        << 1;
    QTest::newRow("float points") << GmshText(kPoints, kCells, kTypes, QByteArray(), "float") << 1;
    QTest::newRow("a point no cell uses") << GmshText(kPoints + "9 9 9\n", kCells, kTypes) << 0;
    QTest::newRow("a quadrilateral") << GmshText(kPoints, "4 0 1 2 3\n1 4\n", "9\n1\n") << 0;
    QTest::newRow("a type that does not fit its cell")
        << GmshText(kPoints, "3 0 1 4\n1 2\n1 3\n", "5\n3\n1\n") << 0;
    QTest::newRow("cut short in the cells") << GmshText(kPoints, kCells, kTypes).left(200) << -1;
    QTest::newRow("cut short in the points") << GmshText(kPoints, kCells, kTypes).left(120) << -1;
    QTest::newRow("a value below the normal range") << GmshText("1e-320 0 0\n1 0 0\n0 1 0\n", "3 0 1 2\n", "5\n")
                                                    << -1;
    QTest::newRow("not a number") << GmshText("nan 0 0\n1 0 0\n0 1 0\n", "3 0 1 2\n", "5\n") << -1;
    QTest::newRow("poly data") << QByteArray("# vtk DataFile Version 2.0\nsurface\nASCII\nDATASET POLYDATA\nPOINTS 3 "
                                             "double\n0 0 0\n1 0 0\n0 1 0\nPOLYGONS 1 4\n3 0 1 2\n")
                               << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

// Each file read gives what VTK's reader and geometry filter give; the rows
// marked direct are turned without the filter, the others left to it, and a
// damaged file gives what it gave before, whichever road its grid takes.
void TestMeshFileReader::filesReadAsVtkReadsThem()
{
    QFETCH(QByteArray, text);
    QFETCH(int, direct);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesh.vtk"));
    QVERIFY(WriteText(path, text));
    bool invalid = true;
    const auto fast = Direct(path, &invalid);
    if (direct >= 0)
        QCOMPARE(int(bool(fast)), direct);
    QVERIFY(!invalid);
    const auto vtk = Owned(QelMeshFileReader::ReadThroughVtk(path));
    const auto read = Owned(QelMeshFileReader::Read(path));
    const QString why = MeshesDiffer(read, vtk);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    if (direct == 1) {
        QVERIFY(vtk && vtk->GetNumberOfPoints() > 0);
        QVERIFY(MeshesDiffer(fast, vtk).isEmpty());
    }
}

void TestMeshFileReader::cellDataFollowsItsCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesh.vtk"));
    QVERIFY(WriteText(path, GmshText(kPoints, "3 0 1 4\n1 2\n2 1 2\n1 0\n", "5\n1\n3\n1\n",
                                     "CELL_DATA 4\nSCALARS face int 1\nLOOKUP_TABLE default\n7\n8\n9\n6\n")));
    const auto read = Owned(QelMeshFileReader::Read(path));
    QVERIFY(read);
    vtkDataArray *face = read->GetCellData()->GetArray("face");
    QVERIFY(face && face->GetNumberOfTuples() == 4);
    // Vertices 1 2 and 1 0, then the line, then the triangle.
    const double expected[4] = {8, 6, 9, 7};
    for (vtkIdType c = 0; c < 4; ++c)
        QCOMPARE(face->GetComponent(c, 0), expected[c]);
}

// A cell naming a point the file lacks is refused, not handed on.
void TestMeshFileReader::aCellBeyondThePointsIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a triangle") << GmshText(kPoints, "3 0 1 4\n3 1 2 5\n", "5\n5\n");
    QTest::newRow("a vertex") << GmshText(kPoints, "3 0 1 4\n3 1 2 3\n1 70000\n", "5\n5\n1\n");
    QTest::newRow("a negative line") << GmshText(kPoints, "3 0 1 4\n3 2 3 4\n2 -1 2\n", "5\n5\n3\n");
}

void TestMeshFileReader::aCellBeyondThePointsIsRefused()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesh.vtk"));
    QVERIFY(WriteText(path, text));
    bool invalid = false;
    QVERIFY(!Direct(path, &invalid));
    QVERIFY(invalid);
    QVERIFY(!Owned(QelMeshFileReader::Read(path)));
}

void TestMeshFileReader::aBinaryFileIsTurnedDirectly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("binary.vtk"));
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    points->InsertNextPoint(0.1, 0.2, 0.3);
    points->InsertNextPoint(1.0 / 3.0, 0.0, 0.3);
    points->InsertNextPoint(0.0, 2.0 / 3.0, 0.3);
    vtkNew<vtkUnstructuredGrid> grid;
    grid->SetPoints(points);
    const vtkIdType triangle[3] = {0, 1, 2}, corner[1] = {2};
    grid->InsertNextCell(VTK_TRIANGLE, 3, triangle);
    grid->InsertNextCell(VTK_VERTEX, 1, corner);
    vtkNew<vtkUnstructuredGridWriter> writer;
    writer->SetInputData(grid);
    writer->SetFileTypeToBinary();
    writer->SetFileName(path.toUtf8().constData());
    QVERIFY(writer->Write() == 1);
    QVERIFY(Direct(path));
    const auto read = Owned(QelMeshFileReader::Read(path));
    QVERIFY(read);
    QCOMPARE(read->GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(read->GetNumberOfPolys(), vtkIdType(1));
    QVERIFY(MeshesDiffer(read, Owned(QelMeshFileReader::ReadThroughVtk(path))).isEmpty());
}

void TestMeshFileReader::aMissingFileGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(!Owned(QelMeshFileReader::Read(dir.filePath(QStringLiteral("none.vtk")))));
}

void TestMeshFileReader::countsBeyondTheFileAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray header = "# vtk DataFile Version 2.0\n, Created by Gmsh\nASCII\nDATASET UNSTRUCTURED_GRID\n";
    QTest::newRow("points") << header + "POINTS 4000000000000 double\n0 0 0\n";
    QTest::newRow("cells") << header + "POINTS 3 double\n0 0 0\n1 0 0\n0 1 0\nCELLS 4000000000000 4\n3 0 1 2\n";
    QTest::newRow("cell numbers") << header + "POINTS 3 double\n0 0 0\n1 0 0\n0 1 0\nCELLS 1 4000000000000\n3 0 1 2\n";
    QTest::newRow("negative") << header + "POINTS -3 double\n";
}

// A count that the file's length cannot hold gives no surface, and no crash.
void TestMeshFileReader::countsBeyondTheFileAreRefused()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("counts.vtk"));
    QVERIFY(WriteText(path, text));
    const auto read = Owned(QelMeshFileReader::Read(path));
    QVERIFY(!read || read->GetNumberOfPoints() == 0 || read->GetNumberOfCells() == 0);
}

QTEST_GUILESS_MAIN(TestMeshFileReader)
#include "tst_mesh_file_reader.moc"
