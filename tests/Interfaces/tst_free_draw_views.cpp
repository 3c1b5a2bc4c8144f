// A free drawing in four model views: drawn while shown, every view draws
// it; the pictures show the closed outline filled or, after the appearance
// toggle, as its outline only; a clone of a moved drawing is drawn where the
// drawing is.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProjectManager.h"
#include "tests/Graphics/FourViewWindows.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellTypes.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {
const int kWidth = FourViewWindows::kWidth;
const int kHeight = FourViewWindows::kHeight;
using Pixels = ViewPixels;

int Lit(const Pixels &pixels)
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixels.Brightness(x, y) > 10)
                ++n;
    return n;
}

std::vector<vtkActor *> ViewActors(QelObject *object)
{
    return {object->GetViewPort1ActorList().front(), object->GetViewPort2ActorList().front(),
            object->GetViewPort3ActorList().front(), object->GetViewPort4ActorList().front()};
}
} // namespace

class TestFreeDrawViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void drawnWhileShownInFourViews();
    void appearanceToggle();
    void cloneDrawnInPlace();

private:
    std::unique_ptr<QelFreeDraw> NewDrawing();
    void Show(QelObject *object);
    void DrawSquare(QelFreeDraw *drawing);
    // Share of the square's inside (a grid of points 1 m and more from its
    // edges) drawn in view.
    double InsideCovered(int view, const Pixels &pixels);
    // Brightest pixel near the middle of the square's first edge.
    int EdgeBrightness(int view, const Pixels &pixels);

    QelLayer layer{"Layer 1", ""};
    FourViewWindows views;
};

void TestFreeDrawViews::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    layer.SetLayerColor(0.2, 0.8, 0.9, 1.0);
}

void TestFreeDrawViews::init()
{
    // View 1 looks down on the plan, view 2 along y and view 3 along x from a
    // little above (a flat drawing seen exactly edge-on covers no pixel),
    // view 4 from a corner above; all at the square's centre (5, 5, 0).
    const double positions[4][3] = {{5, 5, 60}, {5, -55, 12}, {65, 5, 12}, {40, -30, 40}};
    const double ups[4][3] = {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    for (int view = 0; view < 4; ++view) {
        vtkCamera *camera = views.renderers[view]->GetActiveCamera();
        camera->SetFocalPoint(5, 5, 0);
        camera->SetPosition(positions[view][0], positions[view][1], positions[view][2]);
        camera->SetViewUp(ups[view][0], ups[view][1], ups[view][2]);
        camera->SetViewAngle(30.0);
        views.renderers[view]->ResetCameraClippingRange(-50, 50, -50, 50, -50, 50);
    }
}

void TestFreeDrawViews::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
}

void TestFreeDrawViews::cleanup()
{
    views.RemoveAllProps();
}

std::unique_ptr<QelFreeDraw> TestFreeDrawViews::NewDrawing()
{
    auto drawing = std::make_unique<QelFreeDraw>();
    drawing->SetLayer(&layer);
    drawing->SetRepresentation(QEL_SURFACE);
    return drawing;
}

void TestFreeDrawViews::Show(QelObject *object)
{
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    QVERIFY(object->IsRendered());
    const std::vector<vtkActor *> actors = ViewActors(object);
    for (int view = 0; view < 4; ++view)
        views.renderers[view]->AddActor(actors[static_cast<size_t>(view)]);
}

void TestFreeDrawViews::DrawSquare(QelFreeDraw *drawing)
{
    // As the free-draw tool does it: clicks, cursor moves, then the close.
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto &c : corners) {
        QVERIFY(drawing->AddPoint(c[0] - 1.0, c[1] + 1.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE));
        QVERIFY(drawing->AddPoint(c[0], c[1], 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT));
    }
    QVERIFY(drawing->AddPoint(3.0, 3.0, 0.0, QEL_FREE_DRAW_OPERATIONS_CLOSE));
    QVERIFY(drawing->IsClosedSurface());
}

double TestFreeDrawViews::InsideCovered(int view, const Pixels &pixels)
{
    int covered = 0;
    int samples = 0;
    for (double x = 1.0; x <= 9.0; x += 0.25)
        for (double y = 1.0; y <= 9.0; y += 0.25) {
            int d[2];
            views.ToDisplay(view, x, y, 0.0, d);
            ++samples;
            if (pixels.Brightness(d[0], d[1]) > 10)
                ++covered;
        }
    return static_cast<double>(covered) / samples;
}

int TestFreeDrawViews::EdgeBrightness(int view, const Pixels &pixels)
{
    int d[2];
    views.ToDisplay(view, 5.0, 0.0, 0.0, d);
    int brightest = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            brightest = std::max(brightest, pixels.Brightness(d[0] + dx, d[1] + dy));
    return brightest;
}

void TestFreeDrawViews::drawnWhileShownInFourViews()
{
    // The project shows a new drawing before its first vertex.
    std::unique_ptr<QelFreeDraw> drawing = NewDrawing();
    Show(drawing.get());
    DrawSquare(drawing.get());
    const std::vector<vtkActor *> actors = ViewActors(drawing.get());
    QCOMPARE(actors[0], drawing->GetActor());
    for (int view = 0; view < 4; ++view) {
        const QString where = QStringLiteral("view %1").arg(view + 1);
        vtkActor *actor = actors[static_cast<size_t>(view)];
        QCOMPARE(drawing->GetViewPort1ActorList().size(), size_t(1));
        // Every view draws the drawing's own data: the polygon.
        QVERIFY2(actor->GetMapper()->GetInput() == drawing->GetDataAsItIs(), qPrintable(where));
        QCOMPARE(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetNumberOfPolys(), vtkIdType(1));
        const Pixels pixels = views.Grab(view, QStringLiteral("free-draw-square-view%1").arg(view + 1));
        QVERIFY2(Lit(pixels) > 50, qPrintable(where + QStringLiteral(": %1 pixels lit").arg(Lit(pixels))));
    }
    // Seen from above and from the corner the square is filled.
    for (int view : {0, 3}) {
        const Pixels pixels = views.Grab(view, QStringLiteral("free-draw-square-filled-view%1").arg(view + 1));
        QVERIFY2(InsideCovered(view, pixels) == 1.0,
                 qPrintable(QStringLiteral("view %1: inside covered %2").arg(view + 1).arg(InsideCovered(view, pixels))));
    }
    // Nothing outside it: a point 3 m beyond an edge stays dark in the plan.
    const Pixels plan = views.Grab(0, QStringLiteral("free-draw-square-plan"));
    int outside[2];
    views.ToDisplay(0, 13.0, 5.0, 0.0, outside);
    QCOMPARE(plan.Brightness(outside[0], outside[1]), 0);
}

void TestFreeDrawViews::appearanceToggle()
{
    std::unique_ptr<QelFreeDraw> drawing = NewDrawing();
    Show(drawing.get());
    DrawSquare(drawing.get());
    drawing->ToggleRepresentation(QEL_WIREFRAME, true);
    for (int view : {0, 3}) {
        const Pixels pixels = views.Grab(view, QStringLiteral("free-draw-wireframe-view%1").arg(view + 1));
        QVERIFY2(InsideCovered(view, pixels) == 0.0,
                 qPrintable(QStringLiteral("view %1: inside covered %2").arg(view + 1).arg(InsideCovered(view, pixels))));
        QVERIFY2(EdgeBrightness(view, pixels) > 10, qPrintable(QStringLiteral("view %1: edge not drawn").arg(view + 1)));
        QCOMPARE(ViewActors(drawing.get())[size_t(view)]->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    }
    drawing->ToggleRepresentation(QEL_SURFACE, true);
    const std::vector<vtkActor *> actors = ViewActors(drawing.get());
    for (int view = 0; view < 4; ++view) {
        // Every view draws the triangles of the polygon, lit.
        vtkPolyData *shown = vtkPolyData::SafeDownCast(actors[size_t(view)]->GetMapper()->GetInput());
        QVERIFY(shown);
        QCOMPARE(shown->GetNumberOfPolys(), vtkIdType(2));
        vtkNew<vtkCellTypes> types;
        shown->GetCellTypes(types);
        QVERIFY(types->GetNumberOfTypes() == 1 && types->GetCellType(0) == VTK_TRIANGLE);
        QCOMPARE(actors[size_t(view)]->GetProperty()->GetRepresentation(), VTK_SURFACE);
        QVERIFY(actors[size_t(view)]->GetProperty()->GetLighting());
    }
    for (int view : {0, 3}) {
        const Pixels pixels = views.Grab(view, QStringLiteral("free-draw-surface-again-view%1").arg(view + 1));
        QVERIFY2(InsideCovered(view, pixels) == 1.0,
                 qPrintable(QStringLiteral("view %1: inside covered %2").arg(view + 1).arg(InsideCovered(view, pixels))));
    }
}

void TestFreeDrawViews::cloneDrawnInPlace()
{
    std::unique_ptr<QelFreeDraw> drawing = NewDrawing();
    drawing->AddPoints({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, true);
    drawing->GetPrimitiveProperties()->setX(8.0f);
    drawing->GetPrimitiveProperties()->setY(3.0f);
    QVERIFY(drawing->ApplyPrimitiveProperties(true, false));
    Show(drawing.get());
    const Pixels original = views.Grab(0, QStringLiteral("free-draw-moved-original"));
    views.RemoveAllProps();

    std::unique_ptr<QelObject> copy(drawing->GetClone(true));
    auto *clone = dynamic_cast<QelFreeDraw *>(copy.get());
    QVERIFY(clone);
    std::vector<float> points;
    drawing->GetPoints(points);
    clone->AddPoints(points, drawing->IsClosedSurface());
    clone->SetLayer(&layer);
    clone->SetRepresentation(QEL_SURFACE);
    Show(clone);
    const Pixels cloned = views.Grab(0, QStringLiteral("free-draw-moved-clone"));
    QVERIFY(Lit(original) > 1000);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((original.Brightness(x, y) > 10) != (cloned.Brightness(x, y) > 10))
                ++differing;
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    // The moved square: (3, -2) to (13, 8) in the world.
    int corner[2];
    views.ToDisplay(0, 12.5, -1.5, 0.0, corner);
    QVERIFY(cloned.Brightness(corner[0], corner[1]) > 10);
}

QTEST_MAIN(TestFreeDrawViews)
#include "tst_free_draw_views.moc"
