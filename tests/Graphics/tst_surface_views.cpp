// Surface and wireframe drawing of the kinds whose filled surface is a
// separate triangulation (the cylinder and the modified object), in all four
// model views: which mesh each view's actor draws right after Update and
// after every toggle, and what the rendered pictures show.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelCylinder.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProjectManager.h"
#include "tests/Graphics/FourViewWindows.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellTypes.h>
#include <vtkImageData.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {
// Both sizes come from the view windows, because the pixel loop in wireframeSameInEveryView walks
// this many columns and rows of a grabbed picture.
const int kWidth = FourViewWindows::kWidth;
const int kHeight = FourViewWindows::kHeight;

// A plate with a round hole, made into a modified object the way the
// subtraction modifier makes one.
std::unique_ptr<QelObject> CutPlate(QelLayer *layer, QEL_ACTOR_REPRESENTATION r)
{
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-3, -2, -1), gp_Pnt(3, 2, 1)).Shape();
    // The drill starts at z = -2 and is 4 high, so it sticks out by 1 beyond each face of the
    // plate, which spans z = -1 to 1. The hole therefore goes right through, and no end of the
    // drill lies in the plane of a plate face.
    const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -2), gp::DZ()), 1.0, 4.0).Shape();
    const TopoDS_Shape result = BRepAlgoAPI_Cut(plate, hole).Shape();
    vtkNew<vtkPolyData> outline;
    QelShapeConversionUtil::ConvertOCCTToVTK(result, outline, 0.5);
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false));
    object->SetInput(outline);
    object->CalculateFaces();
    object->ComputeFaceNormals();
    // The representation is stored before UpdateMappers runs, so the first mappers are already
    // built for the mode the test row asks for.
    object->SetRepresentation(r);
    object->SetShape(&result);
    object->UpdateOCCShape();
    object->SetLayer(layer);
    object->SetCenterPosition(QVector3D(0, 0, 0));
    object->UpdateMappers();
    return object;
}

// Builds a cylinder with its centre at the origin. No size is given here, so the radius 5 and
// height 2 used by the picture tests have to match what the object makes by default. Position,
// factor, layer and representation are set before Initialize.
std::unique_ptr<QelObject> Cylinder(QelLayer *layer, QEL_ACTOR_REPRESENTATION r)
{
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(QEL_CYLINDER, false));
    object->SetCenterPosition(QVector3D(0, 0, 0));
    object->SetConversionFactor(1.0);
    object->SetLayer(layer);
    object->SetRepresentation(r);
    object->Initialize();
    return object;
}

// Triangles of the object's faces, meshed on their own.
vtkIdType TrianglesOfShape(const TopoDS_Shape &shape)
{
    vtkIdType n = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        vtkNew<vtkPolyData> piece;
        // A face that can't be meshed adds nothing to the sum, so the total covers just the faces
        // for which MeshFace succeeded.
        if (QelShapeConversionUtil::MeshFace(TopoDS::Face(faces.Current()), piece))
            n += piece->GetNumberOfPolys();
    }
    return n;
}

// Returns the first actor of each view in view order, so index 0 is view 1. Calling front()
// requires that each of the four lists already holds an actor.
std::vector<vtkActor *> ViewActors(QelObject *object)
{
    return {object->GetViewPort1ActorList().front(), object->GetViewPort2ActorList().front(),
            object->GetViewPort3ActorList().front(), object->GetViewPort4ActorList().front()};
}

// Every view's actor draws the triangles of the shape as a lit surface, or
// the outline as an unlit wireframe.
void CheckViews(QelObject *object, QEL_ACTOR_REPRESENTATION r, const char *when)
{
    vtkDataSet *outline = object->GetDataAsItIs();
    const vtkIdType triangles = TrianglesOfShape(*object->GetShape());
    // Zero would mean that no face could be meshed, and the comparison further down would then ask
    // the views for an empty mesh.
    QVERIFY(triangles > 0);
    const std::vector<vtkActor *> actors = ViewActors(object);
    // A missing mapper gives null here instead of a crash; the loop then reports it by name for
    // view 1.
    vtkDataSet *firstView = actors[0]->GetMapper() ? actors[0]->GetMapper()->GetInput() : nullptr;
    for (int view = 0; view < 4; ++view) {
        const QString where = QStringLiteral("%1, view %2").arg(QLatin1String(when)).arg(view + 1);
        vtkActor *actor = actors[static_cast<size_t>(view)];
        QVERIFY2(actor && actor->GetMapper(), qPrintable(where));
        vtkPolyData *shown = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
        QVERIFY2(shown, qPrintable(where));
        // The very mesh of view 1, not a copy taken earlier.
        QVERIFY2(shown == firstView, qPrintable(where));
        if (r == QEL_SURFACE) {
            QVERIFY2(shown->GetNumberOfPolys() == triangles,
                     qPrintable(where + QStringLiteral(": %1 cells, %2 triangles").arg(shown->GetNumberOfPolys()).arg(triangles)));
            // GetNumberOfPolys counts neither lines nor vertices and doesn't tell a triangle from
            // a larger polygon. Requiring VTK_TRIANGLE as the single cell type rules out a mesh
            // that has the right count but still carries outline cells.
            vtkNew<vtkCellTypes> types;
            shown->GetCellTypes(types);
            QVERIFY2(types->GetNumberOfTypes() == 1 && types->GetCellType(0) == VTK_TRIANGLE, qPrintable(where));
            QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
            QVERIFY2(actor->GetProperty()->GetLighting(), qPrintable(where));
        } else {
            // The outline is compared by its number of points and polygons, not by pointer, so a
            // view may draw a copy of it. A triangulation left over from surface mode is caught
            // when either count differs.
            QVERIFY2(shown->GetNumberOfPoints() == outline->GetNumberOfPoints(),
                     qPrintable(where + QStringLiteral(": %1 points, outline %2").arg(shown->GetNumberOfPoints()).arg(outline->GetNumberOfPoints())));
            QCOMPARE(shown->GetNumberOfPolys(), vtkPolyData::SafeDownCast(outline)->GetNumberOfPolys());
            QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
            QVERIFY2(!actor->GetProperty()->GetLighting(), qPrintable(where));
        }
    }
}

using Pixels = ViewPixels;
} // namespace

// Each test builds its own object, hands it to Show, and then inspects the view actors or grabbed
// pictures. The layer and the four windows are shared by all tests, so init aims the cameras
// afresh and cleanup empties the renderers around every test and every data row.
class TestSurfaceViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void meshOfEveryView_data();
    void meshOfEveryView();
    void wireframeShowsOutlineOnly();
    void wireframeSameInEveryView();
    void cylinderSurfaceIsShadedSolid();

private:
    void Show(QelObject *object);
    // Share of the sampled display points that are not background.
    double CoveredShare(const Pixels &pixels, const std::vector<std::array<int, 2>> &samples);

    QelLayer layer{"Layer 1", ""};
    FourViewWindows views;
};

void TestSurfaceViews::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    // The limiter is a single shared instance, so these limits set before the first test hold for
    // the whole run.
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    layer.SetLayerColor(0.9, 0.8, 0.2, 1.0);
}

void TestSurfaceViews::init()
{
    // View 1 looks down on the plan, view 2 along y at the elevation, view 3
    // along x, view 4 from a corner.
    const double positions[4][3] = {{0, 0, 50}, {0, -50, 0}, {50, 0, 0}, {30, -30, 30}};
    // An up vector must not be parallel to the viewing direction. View 1 looks along z and
    // therefore takes y as up, while the other three can keep z.
    const double ups[4][3] = {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    for (int view = 0; view < 4; ++view) {
        vtkCamera *camera = views.renderers[view]->GetActiveCamera();
        camera->SetFocalPoint(0, 0, 0);
        // Mainly the direction counts here: the ResetCamera call in Show later moves the camera
        // along it until the object fits the window.
        camera->SetPosition(positions[view][0], positions[view][1], positions[view][2]);
        camera->SetViewUp(ups[view][0], ups[view][1], ups[view][2]);
    }
}

void TestSurfaceViews::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
}

void TestSurfaceViews::cleanup()
{
    // The renderers keep references to the actors added by Show, even after the test's object has
    // gone out of scope. Left in place, they would be drawn into the next test's pictures.
    views.RemoveAllProps();
}

// Puts the object into all four views. Update comes first and takes the interactors in view order;
// the actors are then added to the renderers by hand. ResetCamera has to follow AddActor, since it
// frames what the renderer holds at that moment.
void TestSurfaceViews::Show(QelObject *object)
{
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    QVERIFY(object->IsRendered());
    const std::vector<vtkActor *> actors = ViewActors(object);
    for (int view = 0; view < 4; ++view) {
        views.renderers[view]->AddActor(actors[static_cast<size_t>(view)]);
        views.renderers[view]->ResetCamera();
    }
}

// A sample counts as covered when its brightness is above 10, so 3 bright samples out of 4 give
// 0.75. All or none covered gives exactly 1.0 or 0.0, which is why callers can compare with ==. An
// empty list gives 0.0, the same as nothing drawn, so a caller expecting 0.0 must check that it
// has samples.
double TestSurfaceViews::CoveredShare(const Pixels &pixels, const std::vector<std::array<int, 2>> &samples)
{
    int covered = 0;
    for (const auto &p : samples)
        if (pixels.Brightness(p[0], p[1]) > 10)
            ++covered;
    return samples.empty() ? 0.0 : static_cast<double>(covered) / samples.size();
}

void TestSurfaceViews::meshOfEveryView_data()
{
    // The enum values travel as int, which Qt Test can store without registering a type, and are
    // cast back after QFETCH. Each kind starts once in either mode, so both directions of the
    // toggle are tried as the first one.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::newRow("cylinder, surface first") << int(QEL_CYLINDER) << int(QEL_SURFACE);
    QTest::newRow("cylinder, wireframe first") << int(QEL_CYLINDER) << int(QEL_WIREFRAME);
    QTest::newRow("cut plate, surface first") << int(QEL_MODIFIED_OBJECT) << int(QEL_SURFACE);
    QTest::newRow("cut plate, wireframe first") << int(QEL_MODIFIED_OBJECT) << int(QEL_WIREFRAME);
}

void TestSurfaceViews::meshOfEveryView()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    const auto first = static_cast<QEL_ACTOR_REPRESENTATION>(start);
    // The row's own mode is visited, left and entered again. A row starting in wireframe goes
    // wireframe, surface, wireframe, and the last rebuild must keep wireframe.
    const auto other = first == QEL_SURFACE ? QEL_WIREFRAME : QEL_SURFACE;
    std::unique_ptr<QelObject> object = kind == QEL_CYLINDER ? Cylinder(&layer, first) : CutPlate(&layer, first);
    Show(object.get());
    CheckViews(object.get(), first, "after Update");
    object->ToggleRepresentation(other, true);
    CheckViews(object.get(), other, "after one toggle");
    object->ToggleRepresentation(first, true);
    CheckViews(object.get(), first, "after two toggles");
    object->UpdateMappers();
    CheckViews(object.get(), first, "after the mappers were rebuilt");
}

void TestSurfaceViews::wireframeShowsOutlineOnly()
{
    // Shown in surface mode first, so a view that kept the triangles would
    // draw their edges across the top face.
    std::unique_ptr<QelObject> cylinder = Cylinder(&layer, QEL_SURFACE);
    Show(cylinder.get());
    cylinder->ToggleRepresentation(QEL_WIREFRAME, true);
    // Must equal the radius of the cylinder that the helper creates; it isn't read from the
    // object. The 1.0 passed to ToDisplay below is likewise the height of the top face.
    const double r = 5.0;
    for (int view : {0, 3}) {
        // Plan views: view 1 straight down, view 4 from the same height.
        views.LookDown(view, 50);
        views.renderers[view]->ResetCamera();
        const Pixels pixels = views.Grab(view, QStringLiteral("cylinder-wireframe-view%1").arg(view + 1));
        std::vector<std::array<int, 2>> inside;
        for (double x = -0.7 * r; x <= 0.7 * r; x += 0.1)
            for (double y = -0.7 * r; y <= 0.7 * r; y += 0.1) {
                // 0.49 is 0.7 squared, so points farther than 3.5 from the axis are dropped. This
                // keeps the samples 1.5 clear of the rim, which is meant to be drawn. With a step
                // of 0.1 some 3,800 samples remain.
                if (x * x + y * y > 0.49 * r * r)
                    continue;
                int d[2];
                views.ToDisplay(view, x, y, 1.0, d);
                inside.push_back({d[0], d[1]});
            }
        // Without samples the covered share would be 0.0 and the next check would pass without
        // having looked at anything.
        QVERIFY(inside.size() > 100);
        QVERIFY2(CoveredShare(pixels, inside) == 0.0,
                 qPrintable(QStringLiteral("view %1: %2 of the face's inside drawn")
                                .arg(view + 1)
                                .arg(CoveredShare(pixels, inside))));
        // The outline itself is drawn: the rim at (r, 0) on top.
        int rim[2];
        views.ToDisplay(view, r, 0.0, 1.0, rim);
        // A thin line may land a pixel beside the projected point, so the brightest of the 5 by 5
        // pixels around it decides.
        int brightest = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                brightest = std::max(brightest, pixels.Brightness(rim[0] + dx, rim[1] + dy));
        QVERIFY2(brightest > 10, qPrintable(QStringLiteral("view %1: rim not drawn").arg(view + 1)));
    }
}

void TestSurfaceViews::wireframeSameInEveryView()
{
    // The plate's faces are triangulated apart from their outlines; shown in
    // surface mode first and then as a wireframe, every view must draw the
    // outline that view 1 draws, not the edges of the triangles.
    std::unique_ptr<QelObject> plate = CutPlate(&layer, QEL_SURFACE);
    Show(plate.get());
    plate->ToggleRepresentation(QEL_WIREFRAME, true);
    std::vector<int> lit;
    for (int view = 0; view < 4; ++view) {
        // All four cameras get the same position before the framing, because the pixel counts are
        // compared for exact equality below.
        views.LookDown(view, 50);
        views.renderers[view]->ResetCamera();
        const Pixels pixels = views.Grab(view, QStringLiteral("plate-wireframe-view%1").arg(view + 1));
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (pixels.Brightness(x, y) > 10)
                    ++n;
        lit.push_back(n);
    }
    // Four black pictures would also agree with each other, so view 1 must first show a real
    // drawing.
    QVERIFY(lit[0] > 100);
    for (int view = 1; view < 4; ++view)
        QVERIFY2(lit[static_cast<size_t>(view)] == lit[0],
                 qPrintable(QStringLiteral("view 1 lights %1 pixels, view %2 lights %3")
                                .arg(lit[0])
                                .arg(view + 1)
                                .arg(lit[static_cast<size_t>(view)])));
}

void TestSurfaceViews::cylinderSurfaceIsShadedSolid()
{
    std::unique_ptr<QelObject> cylinder = Cylinder(&layer, QEL_SURFACE);
    Show(cylinder.get());
    const double r = 5.0;
    // Radius and height of the cylinder as created. The top face lies at h / 2 = 1, since the
    // centre is at the origin.
    const double h = 2.0;
    auto check = [&](const QString &when) {
        // Plan (view 1): the whole top disc is covered.
        const Pixels plan = views.Grab(0, QStringLiteral("cylinder-surface-plan-%1").arg(when));
        std::vector<std::array<int, 2>> disc;
        for (double x = -0.9 * r; x <= 0.9 * r; x += 0.1)
            for (double y = -0.9 * r; y <= 0.9 * r; y += 0.1) {
                // Keeps points within 0.9 r = 4.5 of the axis, so pixels that the silhouette
                // covers only partly can't spoil the demand for full coverage.
                if (x * x + y * y > 0.81 * r * r)
                    continue;
                int d[2];
                views.ToDisplay(0, x, y, h / 2, d);
                disc.push_back({d[0], d[1]});
            }
        QVERIFY2(CoveredShare(plan, disc) == 1.0,
                 qPrintable(when + QStringLiteral(": plan covered %1").arg(CoveredShare(plan, disc))));

        // Elevation (view 2): the side is covered and shaded, brightest
        // where it faces the viewer and darker towards its silhouette.
        const Pixels side = views.Grab(1, QStringLiteral("cylinder-surface-elevation-%1").arg(when));
        std::vector<std::array<int, 2>> band;
        for (double x = -0.9 * r; x <= 0.9 * r; x += 0.1)
            for (double z = -0.4 * h; z <= 0.4 * h; z += 0.05) {
                // Points of the side that faces the viewer.
                int d[2];
                // Solves the circle for y and takes the negative root, the half facing view 2,
                // whose camera stands at negative y. For x = 3 this gives y = -4. As x stays
                // within 4.5, the root's argument remains positive.
                views.ToDisplay(1, x, -std::sqrt(r * r - x * x), z, d);
                band.push_back({d[0], d[1]});
            }
        QVERIFY2(CoveredShare(side, band) == 1.0,
                 qPrintable(when + QStringLiteral(": elevation covered %1").arg(CoveredShare(side, band))));
        int front[2], edge[2];
        views.ToDisplay(1, 0.0, -r, 0.0, front);
        // At x = 4.25 the near side lies at y = -2.63, where the surface normal is turned about 58
        // degrees away from the viewing direction. At the front point it faces the viewer
        // directly.
        views.ToDisplay(1, 0.85 * r, -r * std::sqrt(1 - 0.85 * 0.85), 0.0, edge);
        const int bright = side.Brightness(front[0], front[1]);
        const int dark = side.Brightness(edge[0], edge[1]);
        // An unlit surface would have the same brightness at both points, so the difference shows
        // that lighting and normals are at work.
        QVERIFY2(bright - dark > 30, qPrintable(when + QStringLiteral(": front %1, near the silhouette %2")
                                                           .arg(bright)
                                                           .arg(dark)));
    };
    check(QStringLiteral("created"));
    // Going through wireframe and back must restore the shaded solid, so the same picture checks
    // run again under a second name.
    cylinder->ToggleRepresentation(QEL_WIREFRAME, true);
    cylinder->ToggleRepresentation(QEL_SURFACE, true);
    check(QStringLiteral("after-two-toggles"));
}

// Runs the tests under an application object, and the moc output is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSurfaceViews)
#include "tst_surface_views.moc"
