// The faces a venue primitive takes from its data: one per polygon of the
// data as GetData(false) hands it out (moved by the primary actor's
// transform), counted without the copy; the face lists as CalculateFaces
// fills them; and a render mesh that is not poly data, which reaches poly
// data through a geometry filter and keeps that count.
#include "Graphics/QelActor.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkHexahedron.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

#include <memory>

namespace {

std::unique_ptr<QelObject> MakeFacedPrimitive(int kind)
{
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(kind), false));
    object->SetCenterPosition(QVector3D(0, 0, 0));
    object->SetConversionFactor(1.0);
    return object;
}

// The polygons of the copy GetData(false) makes, or -1 without poly data.
int PolygonsOfTheMovedCopy(QelObject *object)
{
    vtkDataSet *copy = object->GetData(false);
    vtkPolyData *poly = vtkPolyData::SafeDownCast(copy);
    const int count = poly ? int(poly->GetNumberOfPolys()) : -1;
    if (copy)
        copy->Delete();
    return count;
}

// Placed, turned and resized as an open places a primitive, drawn without views.
void PlaceFacedPrimitive(QelObject *object)
{
    object->Initialize();
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    p->setX(3.5f);
    p->setY(-2.0f);
    p->setZ(1.25f);
    p->setRotZ(30.0f);
    p->setRotX(10.0f);
    p->setWidth(p->getWidth() * 2.0f);
    p->setHeight(p->getHeight() * 1.5f);
    object->ApplyPrimitiveProperties(true, false);
    object->UpdateOCCShape();
}

} // namespace

class TestPrimitiveFaces : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { QelProjectManager::DeleteInstance(); }

    void facesArePolygonsOfTheMovedCopy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("placed");
        for (int kind : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID, QEL_ELLIPSE}) {
            QTest::addRow("kind %d as made", kind) << kind << false;
            QTest::addRow("kind %d placed", kind) << kind << true;
        }
    }
    void facesArePolygonsOfTheMovedCopy()
    {
        QFETCH(int, kind);
        QFETCH(bool, placed);
        std::unique_ptr<QelObject> object = MakeFacedPrimitive(kind);
        QVERIFY(object);
        if (placed)
            PlaceFacedPrimitive(object.get());
        else
            object->Initialize();
        const int expected = PolygonsOfTheMovedCopy(object.get());
        QVERIFY(expected > 0);
        int count = -1;
        QVERIFY(object->WorldPolygonCount(count));
        QCOMPARE(count, expected);
        object->CalculateFaces();
        QCOMPARE(object->GetNumberOfFaces(), expected);
        for (int face = 0; face < expected; ++face) {
            QCOMPARE(object->GetFacePredictionState(face), int(QEL_NOT_LISTENING_SURFACE));
            QCOMPARE(object->GetFaceThroughState(face), int(QEL_PASSES_THROUGH));
            QCOMPARE(object->GetReflectiveProperty(face), 0);
        }
        // Faces once counted stay as they are.
        object->CalculateFaces();
        QCOMPARE(object->GetNumberOfFaces(), expected);
    }

    // The face normals: one upward normal per polygon where the clone data
    // (a copy of the render mesh) carries point normals, none otherwise.
    void faceNormalsFollowTheCloneData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withoutNormals");
        for (int kind : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID, QEL_ELLIPSE}) {
            QTest::addRow("kind %d", kind) << kind << false;
            QTest::addRow("kind %d, normals taken off", kind) << kind << true;
        }
    }
    void faceNormalsFollowTheCloneData()
    {
        QFETCH(int, kind);
        QFETCH(bool, withoutNormals);
        std::unique_ptr<QelObject> object = MakeFacedPrimitive(kind);
        PlaceFacedPrimitive(object.get());
        if (withoutNormals) {
            vtkPolyData *mesh = vtkPolyData::SafeDownCast(object->GetDataAsItIs());
            QVERIFY(mesh);
            mesh->GetPointData()->SetNormals(nullptr);
        }
        object->CalculateFaces();
        vtkDataSet *clone = object->GetCloneData();
        vtkPolyData *poly = vtkPolyData::SafeDownCast(clone);
        const int normals = poly && poly->GetPointData()->GetNormals() ? int(poly->GetNumberOfPolys()) : 0;
        if (clone)
            clone->Delete();
        if (withoutNormals)
            QCOMPARE(normals, 0);
        object->ComputeFaceNormals();
        for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
            const std::vector<float> expected =
                face < normals ? std::vector<float>{0.0f, 0.0f, 1.0f} : std::vector<float>();
            QVERIFY2(object->GetNormalOfFace(face) == expected, qPrintable(QStringLiteral("face %1").arg(face)));
        }
    }

    // A render mesh of one hexahedron cell: the copy is poly data of its six
    // sides, and so are the faces.
    void aGridMeshCountsThePolygonsOfItsSurface()
    {
        std::unique_ptr<QelObject> object = MakeFacedPrimitive(QEL_CUBOID);
        vtkNew<vtkPoints> points;
        const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        for (const auto &c : corners)
            points->InsertNextPoint(c);
        vtkNew<vtkHexahedron> cell;
        for (int i = 0; i < 8; ++i)
            cell->GetPointIds()->SetId(i, i);
        vtkNew<vtkUnstructuredGrid> grid;
        grid->SetPoints(points);
        grid->InsertNextCell(cell->GetCellType(), cell->GetPointIds());
        object->SetInput(grid);
        QVERIFY(vtkUnstructuredGrid::SafeDownCast(object->GetDataAsItIs()));
        const int expected = PolygonsOfTheMovedCopy(object.get());
        QCOMPARE(expected, 6);
        int count = -1;
        QVERIFY(object->WorldPolygonCount(count));
        QCOMPARE(count, expected);
        object->CalculateFaces();
        QCOMPARE(object->GetNumberOfFaces(), expected);
    }

    // Without data there is nothing to count and no face.
    void noDataNoFaces()
    {
        std::unique_ptr<QelObject> object = MakeFacedPrimitive(QEL_CUBOID);
        int count = -1;
        QVERIFY(!object->WorldPolygonCount(count));
        QCOMPARE(count, -1);
        object->CalculateFaces();
        QCOMPARE(object->GetNumberOfFaces(), 0);
    }
};

QTEST_MAIN(TestPrimitiveFaces)
#include "tst_primitive_faces.moc"
