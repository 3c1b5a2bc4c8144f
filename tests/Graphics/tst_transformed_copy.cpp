// A scene object's surface copied under its placement (what an undo record,
// an export or a group keeps): the copy holds what VTK's transform filter
// gives for the same surface and transform (points, turned normals and
// vectors, every other array, the cells), and the copy's points are its own.
#include "Graphics/QelObject.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCubeSource.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

namespace {

// The scene objects' own copy step, reached as a kind of object reaches it.
struct SurfaceCopier : QelObject
{
    using QelObject::TransformedCopy;
};

// Each kind adds or removes different arrays on the same cube, so that every sort of data the copy
// must carry is covered. The plain cube already has point normals and texture coordinates from its
// source.
enum class SurfaceKind { Cube, VectorsAndScalars, CellNormals, NoAttributes };

vtkSmartPointer<vtkPolyData> MakeSurface(SurfaceKind kind)
{
    vtkNew<vtkCubeSource> cube;
    // Asks for double coordinates instead of the cube source's single precision default.
    cube->SetOutputPointsPrecision(vtkAlgorithm::DOUBLE_PRECISION);
    // The cube sits away from the origin, with x running from 900 to 1500, so scaling and turning
    // move its points as well as change its shape.
    cube->SetCenter(1200.0, -350.0, 80.0);
    cube->SetXLength(600.0);
    cube->SetYLength(2400.0);
    cube->SetZLength(450.0);
    cube->Update();
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->DeepCopy(cube->GetOutput());
    const vtkIdType points = surface->GetNumberOfPoints();
    const vtkIdType cells = surface->GetNumberOfCells();
    if (kind == SurfaceKind::VectorsAndScalars) {
        vtkNew<vtkFloatArray> vectors;
        vectors->SetName("Flow");
        vectors->SetNumberOfComponents(3);
        // Point 0 gets (1, -2, 0) and point 3 gets (4, -2, 1.5). As the values differ from point
        // to point, a mix-up in the order of tuples shows.
        for (vtkIdType i = 0; i < points; ++i)
            vectors->InsertNextTuple3(1.0 + i, -2.0, 0.5 * i);
        surface->GetPointData()->SetVectors(vectors);
        vtkNew<vtkIntArray> states;
        states->SetName("FaceState");
        // The six faces get 0, 1, 0, 1, 0, 1; copyIsItsOwn relies on cell 1 holding something
        // other than the 5 it writes.
        for (vtkIdType i = 0; i < cells; ++i)
            states->InsertNextValue(int(i % 2));
        surface->GetCellData()->SetScalars(states);
        // Field data belongs to neither points nor cells, so a copy that handles just those two
        // would lose this array.
        vtkNew<vtkDoubleArray> tag;
        tag->SetName("Tag");
        tag->InsertNextValue(7.0);
        surface->GetFieldData()->AddArray(tag);
    } else if (kind == SurfaceKind::CellNormals) {
        vtkNew<vtkDoubleArray> normals;
        normals->SetName("FaceNormals");
        normals->SetNumberOfComponents(3);
        // These normals needn't match the real faces: the test asks only that the copy and the
        // filter treat them alike.
        for (vtkIdType i = 0; i < cells; ++i)
            normals->InsertNextTuple3(0.0, 0.0, 1.0);
        surface->GetCellData()->SetNormals(normals);
    } else if (kind == SurfaceKind::NoAttributes) {
        // Drops the normals and texture coordinates made by the cube source, while the points and
        // faces stay.
        surface->GetPointData()->Initialize();
    }
    return surface;
}

// The transform filter's result, kept as a copy of its own.
vtkSmartPointer<vtkPolyData> FilterCopy(vtkPolyData *surface, vtkTransform *placement)
{
    vtkNew<vtkTransformFilter> filter;
    vtkNew<vtkTransform> identity;
    filter->SetInputData(surface);
    // The filter refuses to run without a transform, so a null placement is replaced by the
    // identity.
    filter->SetTransform(placement ? placement : identity.GetPointer());
    filter->Update();
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(filter->GetOutput());
    return copy;
}

// Point and cell data both derive from vtkFieldData, so one function serves all three comparisons.
// Arrays are paired by index, which makes their order part of the check. Type, components and
// tuples are compared before the values, so the value loops stay within both arrays.
void CompareArrays(vtkFieldData *got, vtkFieldData *expected, const char *what)
{
    QVERIFY2(got->GetNumberOfArrays() == expected->GetNumberOfArrays(), what);
    for (int a = 0; a < expected->GetNumberOfArrays(); ++a) {
        vtkAbstractArray *mine = got->GetAbstractArray(a);
        vtkAbstractArray *theirs = expected->GetAbstractArray(a);
        QCOMPARE(QString::fromLatin1(mine->GetName()), QString::fromLatin1(theirs->GetName()));
        QCOMPARE(mine->GetDataType(), theirs->GetDataType());
        QCOMPARE(mine->GetNumberOfComponents(), theirs->GetNumberOfComponents());
        QCOMPARE(mine->GetNumberOfTuples(), theirs->GetNumberOfTuples());
        auto *mineData = vtkDataArray::SafeDownCast(mine);
        auto *theirData = vtkDataArray::SafeDownCast(theirs);
        // The cast gives null for an array that isn't numeric, such as one of strings; that fails
        // here instead of being skipped.
        QVERIFY(mineData && theirData);
        for (vtkIdType t = 0; t < theirData->GetNumberOfTuples(); ++t) {
            for (int c = 0; c < theirData->GetNumberOfComponents(); ++c)
                QCOMPARE(mineData->GetComponent(t, c), theirData->GetComponent(t, c));
        }
    }
}

} // namespace

// Compares TransformedCopy with VTK's own filter over a table of surfaces, then checks that the
// copy is independent and that null input is handled. No state is shared between the tests, since
// each builds its own surface.
class TestTransformedCopy : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheTransformFilter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("placed");
        const struct {
            const char *name;
            SurfaceKind kind;
        } kinds[] = {{"cube", SurfaceKind::Cube},
                     {"vectors, cell scalars, field data", SurfaceKind::VectorsAndScalars},
                     {"cell normals", SurfaceKind::CellNormals},
                     {"no point arrays", SurfaceKind::NoAttributes}};
        // Four kinds, each with and without a placement, give eight rows. Without one, the copy
        // step is handed a null transform.
        for (const auto &kind : kinds) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no placement").arg(QLatin1String(kind.name))))
                << int(kind.kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, placed").arg(QLatin1String(kind.name))))
                << int(kind.kind) << true;
        }
    }

    void matchesTheTransformFilter()
    {
        QFETCH(int, kind);
        QFETCH(bool, placed);
        vtkSmartPointer<vtkPolyData> surface = MakeSurface(SurfaceKind(kind));
        vtkNew<vtkTransform> placement;
        // Moved, turned about two axes and stretched unevenly, as a seating
        // block placed and sized in the views.
        placement->Translate(-4200.0, 1500.0, 300.0);
        placement->RotateZ(37.0);
        placement->RotateX(-12.0);
        // vtkTransform puts each new step before the earlier ones, so points are scaled first,
        // then turned about x and z, and moved last. The cube's centre (1200, -350, 80) is scaled
        // to (1800, -262.5, 160) before it turns. Under uneven scaling normals need a different
        // matrix from points, so this tests them properly.
        placement->Scale(1.5, 0.75, 2.0);
        vtkTransform *t = placed ? placement.GetPointer() : nullptr;

        // Take adopts the reference that TransformedCopy returns without adding another, so the
        // copy is released when the smart pointer goes.
        vtkSmartPointer<vtkPolyData> copy = vtkSmartPointer<vtkPolyData>::Take(SurfaceCopier::TransformedCopy(surface, t));
        vtkSmartPointer<vtkPolyData> expected = FilterCopy(surface, t);
        QVERIFY(copy);
        QCOMPARE(copy->GetPoints()->GetDataType(), expected->GetPoints()->GetDataType());
        QCOMPARE(copy->GetNumberOfPoints(), expected->GetNumberOfPoints());
        // QCOMPARE on doubles allows a tiny relative difference, but near zero that tolerance
        // vanishes, so the copy has to follow the filter's arithmetic closely.
        for (vtkIdType i = 0; i < expected->GetNumberOfPoints(); ++i) {
            double a[3], b[3];
            copy->GetPoint(i, a);
            expected->GetPoint(i, b);
            for (int c = 0; c < 3; ++c)
                QCOMPARE(a[c], b[c]);
        }
        QCOMPARE(copy->GetNumberOfCells(), expected->GetNumberOfCells());
        QCOMPARE(copy->GetNumberOfPolys(), expected->GetNumberOfPolys());
        // Point ids are compared in sequence, so a face with the right corners but reversed
        // winding fails.
        for (vtkIdType cell = 0; cell < expected->GetNumberOfCells(); ++cell) {
            vtkNew<vtkIdList> mine, theirs;
            copy->GetCellPoints(cell, mine);
            expected->GetCellPoints(cell, theirs);
            QCOMPARE(mine->GetNumberOfIds(), theirs->GetNumberOfIds());
            for (vtkIdType p = 0; p < theirs->GetNumberOfIds(); ++p)
                QCOMPARE(mine->GetId(p), theirs->GetId(p));
        }
        CompareArrays(copy->GetPointData(), expected->GetPointData(), "point arrays");
        CompareArrays(copy->GetCellData(), expected->GetCellData(), "cell arrays");
        CompareArrays(copy->GetFieldData(), expected->GetFieldData(), "field arrays");
        // An array can be present under its name without being marked as the active normals,
        // vectors or scalars. These checks compare that marking; both sides lacking one also
        // counts as equal.
        QCOMPARE(copy->GetPointData()->GetNormals() != nullptr, expected->GetPointData()->GetNormals() != nullptr);
        QCOMPARE(copy->GetPointData()->GetVectors() != nullptr, expected->GetPointData()->GetVectors() != nullptr);
        QCOMPARE(copy->GetPointData()->GetTCoords() != nullptr, expected->GetPointData()->GetTCoords() != nullptr);
        QCOMPARE(copy->GetCellData()->GetScalars() != nullptr, expected->GetCellData()->GetScalars() != nullptr);
    }

    // A record keeps the surface as it was: moving the copy's points or
    // changing its arrays leaves the object's own surface as it stands.
    void copyIsItsOwn()
    {
        vtkSmartPointer<vtkPolyData> surface = MakeSurface(SurfaceKind::VectorsAndScalars);
        double before[3];
        surface->GetPoint(0, before);
        const double flowBefore = surface->GetPointData()->GetVectors()->GetComponent(0, 0);
        const double stateBefore = surface->GetCellData()->GetScalars()->GetComponent(1, 0);
        vtkNew<vtkTransform> placement;
        // A pure move leaves vectors and cell scalars unchanged. Sharing those arrays with the
        // original would still give correct values here, so just the writes below can reveal it.
        placement->Translate(10.0, 20.0, 30.0);
        vtkSmartPointer<vtkPolyData> copy =
            vtkSmartPointer<vtkPolyData>::Take(SurfaceCopier::TransformedCopy(surface, placement));
        // Points, point arrays and cell arrays are separate objects that could each be shared on
        // their own, so one value is overwritten in each.
        copy->GetPoints()->SetPoint(0, -1.0, -1.0, -1.0);
        copy->GetPointData()->GetVectors()->SetComponent(0, 0, 99.0);
        copy->GetCellData()->GetScalars()->SetComponent(1, 0, 5.0);
        double after[3];
        surface->GetPoint(0, after);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(after[c], before[c]);
        QCOMPARE(surface->GetPointData()->GetVectors()->GetComponent(0, 0), flowBefore);
        QCOMPARE(surface->GetCellData()->GetScalars()->GetComponent(1, 0), stateBefore);
    }

    // A null surface yields a null pointer, not an empty surface, so callers can test the result.
    // The cast gives QCOMPARE two arguments of the same type.
    void nothingGivesNothing() { QCOMPARE(SurfaceCopier::TransformedCopy(nullptr, nullptr), static_cast<vtkPolyData *>(nullptr)); }
};

// Only data is compared and nothing is drawn, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTransformedCopy)
#include "tst_transformed_copy.moc"
