// The free drawing without views: drawing steps with their vertex, cell and
// snapping-point counts, the refused duplicate vertex, replacing and restoring
// the outline, placement of a finished outline, its listening surface, clones,
// a failed Update, and the OpenCASCADE shape with its winding rule.
#include "Application/QelCommonUtils.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#ifndef KELD_TEST_METATYPE_STD_VECTOR_FLOAT
#define KELD_TEST_METATYPE_STD_VECTOR_FLOAT
Q_DECLARE_METATYPE(std::vector<float>)
#endif

namespace {
const std::vector<float> kSquare = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};

// Runs a script of drawing steps: "a x y" add, "m x y" move, "c" close,
// "s" stop, "t x y" start, separated by ";". Returns the last step's result.
bool DrawFreeDraw(QelFreeDraw &drawing, const QString &script)
{
    bool result = true;
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = step.simplified().split(QLatin1Char(' '));
        const double x = parts.size() > 1 ? parts[1].toDouble() : 0.0;
        const double y = parts.size() > 2 ? parts[2].toDouble() : 0.0;
        QEL_FREE_DRAW_OPERATIONS op = QEL_FREE_DRAW_OPERATIONS_START;
        switch (parts[0].at(0).toLatin1()) {
        case 'a': op = QEL_FREE_DRAW_OPERATIONS_ADD_POINT; break;
        case 'm': op = QEL_FREE_DRAW_OPERATIONS_MOVE; break;
        case 'c': op = QEL_FREE_DRAW_OPERATIONS_CLOSE; break;
        case 's': op = QEL_FREE_DRAW_OPERATIONS_STOP; break;
        default: break;
        }
        result = drawing.AddPoint(x, y, 0.0, op);
    }
    return result;
}

vtkPolyData *Data(QelFreeDraw &drawing)
{
    return vtkPolyData::SafeDownCast(drawing.GetDataAsItIs());
}

int LocalCount(QelFreeDraw &drawing)
{
    return int(Data(drawing)->GetNumberOfPoints());
}

void RenderWithoutViews(QelObject &object)
{
    object.Update({nullptr, nullptr, nullptr, nullptr}, false);
}

bool NearFreeDraw(const double *a, const double *b, double tolerance = 1e-4)
{
    return std::fabs(a[0] - b[0]) < tolerance && std::fabs(a[1] - b[1]) < tolerance
           && std::fabs(a[2] - b[2]) < tolerance;
}

std::vector<std::array<double, 2>> WireVertices(const TopoDS_Wire &wire)
{
    std::vector<std::array<double, 2>> out;
    for (BRepTools_WireExplorer e(wire); e.More(); e.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(e.CurrentVertex());
        out.push_back({p.X(), p.Y()});
    }
    return out;
}

double SignedArea(const std::vector<std::array<double, 2>> &v)
{
    double area = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto &a = v[i];
        const auto &b = v[(i + 1) % v.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    return area * 0.5;
}

// Fails in Update where asked: before the actors are built (the mappers) or
// after they joined the views (the placement).
class FailingFreeDraw : public QelFreeDraw
{
public:
    enum Stage { None, Mappers, Placement };
    Stage failAt = None;
    void UpdateMappers() override
    {
        if (failAt == Mappers)
            throw std::runtime_error("mapper refused");
        QelFreeDraw::UpdateMappers();
    }
    void GetScaleInTransform(vtkTransform *t) override
    {
        if (failAt == Placement && IsRendered())
            throw 42;
        QelFreeDraw::GetScaleInTransform(t);
    }
};
} // namespace

class TestFreeDraw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void constructionAndFactory();
    void drawingSteps_data();
    void drawingSteps();
    void moveDragsFloatingVertex();
    void duplicateRefused_data();
    void duplicateRefused();
    void addPoints_data();
    void addPoints();
    void getPointsAppends();
    void revertWhileDrawing_data();
    void revertWhileDrawing();
    void revertOpenDropsPolygon();
    void placedOutline_data();
    void placedOutline();
    void startLeavesPlacedOutline();
    void replacingPlacedOutlineKeepsPlace();
    void listeningSurfaceFollowsOutline();
    void throughSurfaceFollowsOutline();
    void cloneHasNoWorldVertices();
    void failedUpdateAddsNothing_data();
    void failedUpdateAddsNothing();
    void openOutlineIsWire();
    void closedSquareIsFace();
    void windingRule_data();
    void windingRule();
    void nonPlanarOutline();
    void repeatedVertex_data();
    void repeatedVertex();
    void meshWorkerCallsLeaveViewsAlone();
};

void TestFreeDraw::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestFreeDraw::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
}

void TestFreeDraw::constructionAndFactory()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QVERIFY(QelProjectManager::GetCurrentInstance()->GetActiveProject());
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(QEL_FREE_DRAW, true));
    auto *drawing = dynamic_cast<QelFreeDraw *>(object.get());
    QVERIFY(drawing);
    QCOMPARE(drawing->GetName(), QStringLiteral("Free draw 1"));
    QCOMPARE(int(drawing->GetPrimitiveType()), 23);
    QCOMPARE(drawing->GetConstraint(), int(QEL_SCALE_GROUP));
    QVERIFY(drawing->getIs2D());
    QVERIFY(drawing->IsInteractive());
    for (QelPrimitiveProperties *record : {drawing->GetPrimitiveProperties(), drawing->GetReferenceProperties()}) {
        QCOMPARE(int(record->GetType()), 23);
        QCOMPARE(record->getLength(), 1.0f);
    }
    QVERIFY(!drawing->IsDrawingInProgress());
    QVERIFY(!drawing->IsClosedSurface());
    QVERIFY(!drawing->IsRendered());
    QVERIFY(!drawing->GetActor());
    QCOMPARE(int(drawing->GetVTKPoints()->GetNumberOfPoints()), 0);
    QVERIFY(drawing->GetDataAsItIs());
}

void TestFreeDraw::drawingSteps_data()
{
    QTest::addColumn<bool>("rendered");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("world");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("polys");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("drawing");
    // Drawing: the placed vertices and the floating one, no snapping points.
    QTest::newRow("first vertex and its floating copy") << false << "a 0 0" << true << 2 << 2 << 1 << 0 << false << true;
    QTest::newRow("three placed") << false << "a 0 0; a 10 0; a 10 10" << true << 4 << 4 << 3 << 0 << false << true;
    // Finished open: vertices, one midpoint per segment, the centre.
    QTest::newRow("stop with three placed") << false << "a 0 0; a 10 0; a 10 10; s" << true << 6 << 3 << 2 << 0 << false << false;
    QTest::newRow("stop with one placed") << false << "a 0 0; s" << true << 2 << 1 << 0 << 0 << false << false;
    QTest::newRow("close with two placed finishes open") << false << "a 0 0; a 10 0; c" << true << 4 << 2 << 1 << 0 << false << false;
    QTest::newRow("close with one placed finishes open") << true << "a 0 0; c" << true << 2 << 1 << 0 << 0 << false << false;
    // Closed while not rendered: the loop of lines is what the data shows.
    QTest::newRow("close with three placed") << false << "a 0 0; a 10 0; a 10 10; c" << true << 6 << 3 << 3 << 0 << true << false;
    QTest::newRow("square closed") << false << "a 0 0; a 10 0; a 10 10; a 0 10; c" << true << 8 << 4 << 4 << 0 << true << false;
    // Closed while rendered: the polygon, its edge midpoints and the centre.
    QTest::newRow("triangle closed while rendered") << true << "a 0 0; a 10 0; a 10 10; c" << true << 7 << 3 << 0 << 1 << true << false;
    QTest::newRow("square closed while rendered") << true << "a 0 0; a 10 0; a 10 10; a 0 10; c" << true << 9 << 4 << 0 << 1 << true << false;
    QTest::newRow("duplicate of the first vertex") << false << "a 0 0; a 10 0; a 10 10; a 0 0" << false << 4 << 4 << 3 << 0 << false << true;
    QTest::newRow("duplicate of the last placed") << false << "a 0 0; a 10 0; a 10 0" << false << 3 << 3 << 2 << 0 << false << true;
    QTest::newRow("start after stop") << false << "a 0 0; a 10 0; s; t 5 5" << true << 4 << 2 << 1 << 0 << false << false;
}

void TestFreeDraw::drawingSteps()
{
    QFETCH(bool, rendered);
    QFETCH(QString, script);
    QFETCH(bool, result);
    QFETCH(int, local);
    QFETCH(int, world);
    QFETCH(int, lines);
    QFETCH(int, polys);
    QFETCH(bool, closed);
    QFETCH(bool, drawing);
    QelFreeDraw object;
    if (rendered)
        RenderWithoutViews(object);
    QCOMPARE(DrawFreeDraw(object, script), result);
    QCOMPARE(LocalCount(object), local);
    QCOMPARE(int(object.GetVTKPoints()->GetNumberOfPoints()), world);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), lines);
    QCOMPARE(int(Data(object)->GetNumberOfPolys()), polys);
    QCOMPARE(object.IsClosedSurface(), closed);
    QCOMPARE(object.IsDrawingInProgress(), drawing);
    // Cells never reach the snapping points.
    vtkPolyData *d = Data(object);
    vtkNew<vtkIdList> ids;
    for (vtkIdType c = 0; c < d->GetNumberOfCells(); ++c) {
        d->GetCellPoints(c, ids);
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
            QVERIFY(ids->GetId(i) < world);
    }
}

void TestFreeDraw::moveDragsFloatingVertex()
{
    QelFreeDraw object;
    QVERIFY(DrawFreeDraw(object, "a 0 0; a 10 0; m 3 4"));
    double p[3];
    object.GetVTKPoints()->GetPoint(2, p);
    QCOMPARE(p[0], 3.0);
    QCOMPARE(p[1], 4.0);
    QCOMPARE(LocalCount(object), 3);
    // The square's snapping points after a stop sit after the vertices.
    QVERIFY(DrawFreeDraw(object, "a 3 4; s"));
    QCOMPARE(LocalCount(object), 3 + 2 + 1);
    const double firstMid[3] = {5, 0, 0};
    const double centre[3] = {5, 2, 0};
    QVERIFY(NearFreeDraw(Data(object)->GetPoint(3), firstMid));
    QVERIFY(NearFreeDraw(Data(object)->GetPoint(5), centre));
}

void TestFreeDraw::duplicateRefused_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same point") << 0.0 << false;
    QTest::newRow("within the tolerance") << 5e-6 << false;
    QTest::newRow("beyond the tolerance") << 5e-5 << true;
}

void TestFreeDraw::duplicateRefused()
{
    QFETCH(double, offset);
    QFETCH(bool, accepted);
    QelFreeDraw object;
    QVERIFY(DrawFreeDraw(object, "a 0 0; a 10 0; a 10 10; m 7 7"));
    const int linesBefore = int(Data(object)->GetNumberOfLines());
    QCOMPARE(object.AddPoint(offset, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT), accepted);
    double floating[3];
    Data(object)->GetPoint(3, floating);
    QCOMPARE(floating[0], offset);
    if (accepted) {
        QCOMPARE(LocalCount(object), 5);
        QCOMPARE(int(Data(object)->GetNumberOfLines()), linesBefore + 1);
        return;
    }
    // Refused: only the floating vertex moved; the world copy is the one of
    // the move before.
    QCOMPARE(LocalCount(object), 4);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), linesBefore);
    QVERIFY(object.IsDrawingInProgress());
    double world[3];
    object.GetVTKPoints()->GetPoint(3, world);
    QCOMPARE(world[0], 7.0);
    QCOMPARE(world[1], 7.0);
}

void TestFreeDraw::addPoints_data()
{
    QTest::addColumn<std::vector<float>>("xyz");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("world");
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("polys");
    QTest::addColumn<bool>("surface");
    QTest::newRow("square closed") << kSquare << true << 4 << 9 << 0 << 1 << true;
    QTest::newRow("square open") << kSquare << false << 4 << 8 << 3 << 0 << false;
    QTest::newRow("triangle closed") << std::vector<float>{0, 0, 0, 4, 0, 0, 0, 3, 0} << true << 3 << 7 << 0 << 1 << true;
    QTest::newRow("two vertices closed") << std::vector<float>{0, 0, 0, 4, 0, 0} << true << 2 << 4 << 1 << 0 << false;
    QTest::newRow("seven floats closed") << std::vector<float>{0, 0, 0, 4, 0, 0, 9} << true << 2 << 4 << 1 << 0 << false;
    QTest::newRow("eight floats closed") << std::vector<float>{0, 0, 0, 4, 0, 0, 9, 9} << true << 2 << 4 << 1 << 0 << false;
    QTest::newRow("one vertex closed") << std::vector<float>{1, 2, 0} << true << 1 << 2 << 0 << 0 << false;
    QTest::newRow("two floats") << std::vector<float>{1, 2} << true << 0 << 0 << 0 << 0 << false;
    QTest::newRow("nothing") << std::vector<float>{} << false << 0 << 0 << 0 << 0 << false;
}

void TestFreeDraw::addPoints()
{
    QFETCH(std::vector<float>, xyz);
    QFETCH(bool, closed);
    QFETCH(int, world);
    QFETCH(int, local);
    QFETCH(int, lines);
    QFETCH(int, polys);
    QFETCH(bool, surface);
    for (bool rendered : {false, true}) {
        QelFreeDraw object;
        if (rendered)
            RenderWithoutViews(object);
        // Ends a drawing in progress and replaces what was drawn.
        QVERIFY(DrawFreeDraw(object, "a 50 50; a 60 50; a 60 60"));
        object.AddPoints(xyz, closed);
        QVERIFY(!object.IsDrawingInProgress());
        QCOMPARE(int(object.GetVTKPoints()->GetNumberOfPoints()), world);
        QCOMPARE(LocalCount(object), local);
        QCOMPARE(int(Data(object)->GetNumberOfLines()), lines);
        QCOMPARE(int(Data(object)->GetNumberOfPolys()), polys);
        QCOMPARE(object.IsClosedSurface(), surface);
        for (int i = 0; i < world; ++i) {
            const double expected[3] = {xyz[size_t(3 * i)], xyz[size_t(3 * i + 1)], xyz[size_t(3 * i + 2)]};
            QVERIFY(NearFreeDraw(object.GetVTKPoints()->GetPoint(i), expected));
            QVERIFY(NearFreeDraw(Data(object)->GetPoint(i), expected));
        }
        if (surface) {
            // The filled outline carries one normal per point, snapping points included.
            QVERIFY(Data(object)->GetPointData()->GetNormals());
            QCOMPARE(int(Data(object)->GetPointData()->GetNormals()->GetNumberOfTuples()), local);
        }
    }
}

void TestFreeDraw::getPointsAppends()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    std::vector<float> out = {7.0f, 8.0f};
    object.GetPoints(out);
    QCOMPARE(out.size(), size_t(2 + 12));
    QCOMPARE(std::vector<float>(out.begin() + 2, out.end()), kSquare);
    object.GetPoints(out);
    QCOMPARE(out.size(), size_t(2 + 24));
    QCOMPARE(std::vector<float>(out.begin() + 14, out.end()), kSquare);
    QCOMPARE(out[0], 7.0f);
}

void TestFreeDraw::revertWhileDrawing_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("atCursor");
    QTest::newRow("more points than drawn") << 5 << true;
    QTest::newRow("as many") << 4 << false;
    QTest::newRow("fewer") << 2 << false;
}

void TestFreeDraw::revertWhileDrawing()
{
    QFETCH(int, given);
    QFETCH(bool, atCursor);
    QelFreeDraw object;
    // Three placed vertices and the floating one at (7, 7).
    QVERIFY(DrawFreeDraw(object, "a 0 0; a 10 0; a 10 10; m 7 7"));
    vtkNew<vtkPoints> points;
    for (int i = 0; i < given; ++i)
        points->InsertNextPoint(i * 2.0, 1.0, 0.0);
    const QVector3D cursor(30.0f, 40.0f, 0.0f);
    object.RevertToPoints(points, false, false, cursor);
    QVERIFY(object.IsDrawingInProgress());
    QCOMPARE(int(object.GetVTKPoints()->GetNumberOfPoints()), given + 1);
    QCOMPARE(LocalCount(object), given + 1);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), given);
    double floating[3];
    object.GetVTKPoints()->GetPoint(given, floating);
    const double expected[3] = {atCursor ? 30.0 : 7.0, atCursor ? 40.0 : 7.0, 0.0};
    QVERIFY(NearFreeDraw(floating, expected));
    // Drawing goes on from the floating vertex.
    QVERIFY(object.AddPoint(-5, -5, 0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT));
    QCOMPARE(int(object.GetVTKPoints()->GetNumberOfPoints()), given + 2);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), given + 1);
    // A null list changes nothing.
    object.RevertToPoints(nullptr, true, false, cursor);
    QCOMPARE(int(object.GetVTKPoints()->GetNumberOfPoints()), given + 2);
}

void TestFreeDraw::revertOpenDropsPolygon()
{
    QelFreeDraw object;
    RenderWithoutViews(object);
    object.AddPoints(kSquare, true);
    QCOMPARE(int(Data(object)->GetNumberOfPolys()), 1);
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(10, 0, 0);
    object.RevertToPoints(points, false, false, QVector3D());
    // The polygon of four vertices would name points the outline no longer has.
    QCOMPARE(int(Data(object)->GetNumberOfPolys()), 0);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), 1);
    QCOMPARE(LocalCount(object), 2 + 1 + 1);
    QVERIFY(!object.IsClosedSurface());
    // Closed again, then reopened: shown open, four segments without the closing one.
    points->InsertNextPoint(10, 10, 0);
    points->InsertNextPoint(0, 10, 0);
    object.RevertToPoints(points, true, false, QVector3D());
    QCOMPARE(int(Data(object)->GetNumberOfPolys()), 1);
    QVERIFY(object.IsClosedSurface());
    object.RevertToPoints(points, true, true, QVector3D());
    QCOMPARE(int(Data(object)->GetNumberOfPolys()), 0);
    QCOMPARE(int(Data(object)->GetNumberOfLines()), 3);
    QVERIFY(!object.IsClosedSurface());
}

void TestFreeDraw::placedOutline_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("rotation");
    QTest::addColumn<float>("length");
    QTest::addColumn<bool>("closed");
    QTest::newRow("moved") << QVector3D(20, -30, 4) << QVector3D(0, 0, 0) << 1.0f << true;
    QTest::newRow("turned") << QVector3D(5, 5, 0) << QVector3D(0, 0, 30) << 1.0f << false;
    QTest::newRow("scaled") << QVector3D(5, 5, 0) << QVector3D(0, 0, 0) << 2.5f << true;
    QTest::newRow("moved, turned and scaled") << QVector3D(-12, 7, 3) << QVector3D(10, 20, 45) << 0.5f << false;
}

void TestFreeDraw::placedOutline()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, rotation);
    QFETCH(float, length);
    QFETCH(bool, closed);
    QelFreeDraw object;
    object.AddPoints(kSquare, closed);
    QelPrimitiveProperties *record = object.GetPrimitiveProperties();
    // Placed by its centre.
    QCOMPARE(record->getX(), 5.0f);
    QCOMPARE(record->getY(), 5.0f);
    record->setX(position.x());
    record->setY(position.y());
    record->setZ(position.z());
    record->setRotX(rotation.x());
    record->setRotY(rotation.y());
    record->setRotZ(rotation.z());
    record->setLength(length);
    QVERIFY(object.ApplyPrimitiveProperties(true, false));

    // Translation to the record position, the turns about z, y and x of the
    // fixed axes, the uniform scale, all about the outline's centre (5, 5, 0).
    vtkNew<vtkTransform> expected;
    expected->Translate(position.x(), position.y(), position.z());
    expected->RotateZ(rotation.z());
    expected->RotateY(rotation.y());
    expected->RotateX(rotation.x());
    expected->Scale(length, length, length);
    expected->Translate(-5, -5, 0);
    vtkPoints *world = object.GetVTKPoints();
    QCOMPARE(int(world->GetNumberOfPoints()), 4);
    for (int i = 0; i < 4; ++i) {
        const double local[3] = {kSquare[size_t(3 * i)], kSquare[size_t(3 * i + 1)], 0.0};
        double placed[3];
        expected->TransformPoint(local, placed);
        QVERIFY2(NearFreeDraw(world->GetPoint(i), placed), qPrintable(QStringLiteral("vertex %1").arg(i)));
    }
    vtkNew<vtkPoints> original;
    original->InsertNextPoint(99, 99, 99);
    object.GetOriginalPoints(original);
    QCOMPARE(int(original->GetNumberOfPoints()), 4);
    for (int i = 0; i < 4; ++i) {
        const double local[3] = {kSquare[size_t(3 * i)], kSquare[size_t(3 * i + 1)], 0.0};
        QVERIFY(NearFreeDraw(original->GetPoint(i), local));
    }
    // The local vertices and their snapping points stay as they were.
    QCOMPARE(LocalCount(object), closed ? 9 : 8);
}

void TestFreeDraw::startLeavesPlacedOutline()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    object.GetPrimitiveProperties()->setX(40.0f);
    QVERIFY(object.ApplyPrimitiveProperties(true, false));
    std::vector<float> before;
    object.GetPoints(before);
    QVERIFY(object.AddPoint(1, 1, 0, QEL_FREE_DRAW_OPERATIONS_START));
    QVERIFY(object.AddPoint(1, 1, 0, static_cast<QEL_FREE_DRAW_OPERATIONS>(5)));
    std::vector<float> after;
    object.GetPoints(after);
    QCOMPARE(after, before);
    QCOMPARE(before[0], 35.0f);
    QCOMPARE(LocalCount(object), 9);
}

void TestFreeDraw::replacingPlacedOutlineKeepsPlace()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    QelPrimitiveProperties *record = object.GetPrimitiveProperties();
    record->setX(20.0f);
    record->setY(-4.0f);
    record->setRotZ(30.0f);
    record->setLength(2.0f);
    QVERIFY(object.ApplyPrimitiveProperties(true, false));
    std::vector<float> placed;
    object.GetPoints(placed);
    // The panel hands the same world vertices back: nothing may move.
    object.AddPoints(placed, true);
    std::vector<float> after;
    object.GetPoints(after);
    QCOMPARE(after, placed);
    QVERIFY(std::fabs(record->getX() - 20.0f) < 1e-4f);
    QVERIFY(std::fabs(record->getY() + 4.0f) < 1e-4f);
    vtkTransform *t = object.GetTransform();
    for (int i = 0; i < 4; ++i) {
        double shown[3];
        t->TransformPoint(Data(object)->GetPoint(i), shown);
        QVERIFY2(NearFreeDraw(shown, object.GetVTKPoints()->GetPoint(i)), qPrintable(QStringLiteral("vertex %1").arg(i)));
    }
}

void TestFreeDraw::listeningSurfaceFollowsOutline()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    object.CalculateFaces();
    object.ComputeFaceNormals();
    QCOMPARE(object.GetNumberOfFaces(), 1);
    object.SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 1.5, true, false);
    QelActor *surface = object.GetListeningSurface(0, false);
    QVERIFY(surface);
    double b[6];
    surface->GetMapper()->GetInput()->GetBounds(b);
    QCOMPARE(b[1] - b[0], 10.0);

    const std::vector<float> larger = {0, 0, 0, 30, 0, 0, 30, 20, 0, 0, 20, 0};
    object.AddPoints(larger, true);
    QCOMPARE(object.GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
    QCOMPARE(object.GetLSOffsetForFace(0), 1.5);
    surface = object.GetListeningSurface(0, false);
    QVERIFY(surface);
    surface->GetMapper()->GetInput()->GetBounds(b);
    QCOMPARE(b[1] - b[0], 30.0);
    QCOMPARE(b[3] - b[2], 20.0);
    for (int view = 1; view < 4; ++view)
        QVERIFY(object.GetListeningSurfaceInView(0, false, view));
}

void TestFreeDraw::throughSurfaceFollowsOutline()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    object.CalculateFaces();
    object.ComputeFaceNormals();
    object.SetAsThrough(0, QEL_THROUGH_SURFACE, true, false);
    QVERIFY(object.GetListeningSurface(0, true));
    object.AddPoints({0, 0, 0, 16, 0, 0, 16, 16, 0, 0, 16, 0}, true);
    QCOMPARE(object.GetFaceThroughState(0), int(QEL_THROUGH_SURFACE));
    QelActor *surface = object.GetListeningSurface(0, true);
    QVERIFY(surface);
    double b[6];
    surface->GetMapper()->GetInput()->GetBounds(b);
    QCOMPARE(b[1] - b[0], 16.0);
}

void TestFreeDraw::cloneHasNoWorldVertices()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, false);
    std::unique_ptr<QelObject> same(object.GetClone(false));
    auto *clone = dynamic_cast<QelFreeDraw *>(same.get());
    QVERIFY(clone);
    QCOMPARE(clone->GetObjectGUID(), object.GetObjectGUID());
    QVERIFY(object.IsClone());
    QVERIFY(!clone->IsClone());
    // Local vertices and lines, but no world vertices until its caller adds them.
    QCOMPARE(int(clone->GetVTKPoints()->GetNumberOfPoints()), 0);
    QCOMPARE(LocalCount(*clone), LocalCount(object));
    QCOMPARE(int(Data(*clone)->GetNumberOfLines()), 3);
    std::vector<float> points;
    object.GetPoints(points);
    clone->AddPoints(points, object.IsClosedSurface());
    QCOMPARE(int(clone->GetVTKPoints()->GetNumberOfPoints()), 4);

    std::unique_ptr<QelObject> fresh(object.GetClone(true));
    QVERIFY(fresh->GetObjectGUID() != object.GetObjectGUID());
    // The mark is consumed by the next Update.
    RenderWithoutViews(object);
    QVERIFY(!object.IsClone());
}

void TestFreeDraw::failedUpdateAddsNothing_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("before the actors are built") << int(FailingFreeDraw::Mappers);
    QTest::newRow("after they joined the views") << int(FailingFreeDraw::Placement);
}

void TestFreeDraw::failedUpdateAddsNothing()
{
    QFETCH(int, stage);
    FailingFreeDraw object;
    object.AddPoints(kSquare, true);
    object.failAt = static_cast<FailingFreeDraw::Stage>(stage);
    RenderWithoutViews(object);
    QVERIFY(!object.IsRendered());
    QVERIFY(!object.GetActor());
    QVERIFY(object.GetViewPort1ActorList().empty());
    QVERIFY(object.GetViewPort2ActorList().empty());
    QVERIFY(object.GetViewPort3ActorList().empty());
    QVERIFY(object.GetViewPort4ActorList().empty());
    object.failAt = FailingFreeDraw::None;
    RenderWithoutViews(object);
    QVERIFY(object.IsRendered());
    QVERIFY(object.GetActor());
    QCOMPARE(object.GetViewPort1ActorList().size(), size_t(1));
    QCOMPARE(object.GetViewPort2ActorList().size(), size_t(1));
    QCOMPARE(object.GetViewPort3ActorList().size(), size_t(1));
    QCOMPARE(object.GetViewPort4ActorList().size(), size_t(1));
    QCOMPARE(object.GetViewPort1ActorList().front(), object.GetActor());
}

void TestFreeDraw::openOutlineIsWire()
{
    QelFreeDraw object;
    object.AddPoints({0, 0, 0, 10, 0, 0, 10, 10, 0, 20, 10, 5}, false);
    TopoDS_Shape shape;
    QVERIFY(object.BuildOCCShape(shape));
    QCOMPARE(int(shape.ShapeType()), int(TopAbs_WIRE));
    int edges = 0;
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
        ++edges;
    QCOMPARE(edges, 3);
    // A single vertex makes no edge: no wire, and the output stays as it was.
    QelFreeDraw single;
    single.AddPoints({1, 1, 1}, false);
    TopoDS_Shape untouched = BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape();
    const TopoDS_Shape before = untouched;
    QVERIFY(!single.BuildOCCShape(untouched));
    QVERIFY(untouched.IsSame(before));
}

void TestFreeDraw::closedSquareIsFace()
{
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    TopoDS_Shape shape;
    QVERIFY(object.BuildOCCShape(shape));
    QCOMPARE(int(shape.ShapeType()), int(TopAbs_FACE));
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    QVERIFY(std::fabs(props.Mass() - 100.0) < 1e-6);
    QVERIFY(object.IsPlanarSurface());
}

void TestFreeDraw::windingRule_data()
{
    QTest::addColumn<std::vector<float>>("xyz");
    QTest::addColumn<int>("winding");
    QTest::newRow("counter-clockwise") << kSquare << 1;
    QTest::newRow("clockwise") << std::vector<float>{0, 0, 0, 0, 10, 0, 10, 10, 0, 10, 0, 0} << -1;
}

void TestFreeDraw::windingRule()
{
    QFETCH(std::vector<float>, xyz);
    QFETCH(int, winding);
    QelFreeDraw object;
    object.AddPoints(xyz, true);
    // The winding as the object reads it: from its vertices and snapping points.
    vtkNew<vtkPoints> points;
    points->DeepCopy(Data(object)->GetPoints());
    const int orientation = QelCommonUtils::OrientationOfPolygon(points);
    QCOMPARE(orientation > 0 ? 1 : -1, winding);
    TopoDS_Shape shape;
    QVERIFY(object.BuildOCCShape(shape));
    const TopoDS_Wire wire = BRepTools::OuterWire(TopoDS::Face(shape));
    const auto vertices = WireVertices(wire);
    QCOMPARE(vertices.size(), size_t(4));
    // Either way the face's outline runs counter-clockwise.
    QVERIFY(SignedArea(vertices) > 0.0);
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    QVERIFY(std::fabs(props.Mass() - 100.0) < 1e-6);
}

void TestFreeDraw::nonPlanarOutline()
{
    QelFreeDraw object;
    object.AddPoints({0, 0, 0, 10, 0, 0, 10, 10, 3, 0, 10, 0}, true);
    QVERIFY(!object.IsPlanarSurface());
    TopoDS_Shape shape = BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape();
    const TopoDS_Shape before = shape;
    QVERIFY(!object.BuildOCCShape(shape));
    QVERIFY(shape.IsSame(before));
}

void TestFreeDraw::repeatedVertex_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("built");
    QTest::newRow("open") << false << false;
    QTest::newRow("closed") << true << true;
}

void TestFreeDraw::repeatedVertex()
{
    QFETCH(bool, closed);
    QFETCH(bool, built);
    QelFreeDraw object;
    object.AddPoints({0, 0, 0, 10, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, closed);
    TopoDS_Shape shape = BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape();
    const TopoDS_Shape before = shape;
    QCOMPARE(object.BuildOCCShape(shape), built);
    if (!built) {
        // A zero-length segment makes no edge: nothing is built, nothing handed out.
        QVERIFY(shape.IsSame(before));
        return;
    }
    // The polygon builder passes over the repeated vertex.
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    QVERIFY(std::fabs(props.Mass() - 100.0) < 1e-6);
}

void TestFreeDraw::meshWorkerCallsLeaveViewsAlone()
{
    // The mesher asks these on its own thread while the GUI waits: they read
    // the outline and change nothing the views draw.
    QelFreeDraw object;
    object.AddPoints(kSquare, true);
    RenderWithoutViews(object);
    vtkActor *actor = object.GetActor();
    QVERIFY(actor);
    const vtkMTimeType actorTime = actor->GetMTime();
    const vtkMTimeType mapperTime = actor->GetMapper()->GetMTime();
    const vtkMTimeType dataTime = object.GetDataAsItIs()->GetMTime();
    bool built = false;
    bool planar = false;
    TopoDS_Shape shape;
    std::thread worker([&] {
        built = object.BuildOCCShape(shape);
        planar = object.IsPlanarSurface();
        (void)object.GetNoOfTriangles();
    });
    worker.join();
    QVERIFY(built);
    QVERIFY(planar);
    QCOMPARE(int(shape.ShapeType()), int(TopAbs_FACE));
    QCOMPARE(actor->GetMTime(), actorTime);
    QCOMPARE(actor->GetMapper()->GetMTime(), mapperTime);
    QCOMPARE(object.GetDataAsItIs()->GetMTime(), dataTime);
}

QTEST_GUILESS_MAIN(TestFreeDraw)
#include "tst_free_draw.moc"
