// Placing by click and drawing snap in a model view: a cuboid click takes
// the properties tab's values, adds nothing without a tab and switches back
// to the select tool; a free drawing keeps its tool and a refused start
// sends the tools back; a click outside the venue limits warns. Drawing snap
// marks line ends green and midpoints magenta (read from a saved picture),
// never a cuboid, a hidden drawing or a point outside the limits, and a
// shown mark places the next cuboid with the project's defaults. The
// drawing's mid points are drawn in the view while its snap is on.
#include "ViewPickingScene.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Import/QelSnapTargetActor.h"
#include "Panels/QelPropertiesTab.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPoints.h>
#include <vtkProperty.h>
#include <vtkWindowToImageFilter.h>
#include <vtkPNGWriter.h>

#include <memory>

namespace {

// The view's picture, written to and read back from a PNG file.
QImage SavedPicture(ViewPickingScene &s, const QString &folder, const QString &name)
{
    const QImage shown = ModelViewTestAccess::Grab(*s.view, name);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!shown.save(path))
        return QImage();
    return QImage(path);
}

// Pixels of colour near the pixel (x, y) measured from the bottom, as VTK counts.
int PixelsNear(const QImage &image, int x, int y, QColor colour)
{
    int count = 0;
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            const QColor c = image.pixelColor(x + dx, image.height() - 1 - (y + dy));
            if (qAbs(c.red() - colour.red()) < 30 && qAbs(c.green() - colour.green()) < 30
                && qAbs(c.blue() - colour.blue()) < 30)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestViewPlacing : public QObject
{
    Q_OBJECT
private slots:
    void cuboidTakesPanelValues();
    void noTabAddsNothing();
    void freeDrawKeepsItsTool();
    void refusedFreeDrawStartSendsToolsBack();
    void outsideTheLimitsWarns();
    void snapMarksEndsAndMidpoints();
    void snapPlacesWithDefaults();
    void noSnapOnCuboidHiddenOrOutside();
    void snappingOffRemovesMarker();
    void snapTargetsDrawnWhileSnapping();
};

void TestViewPlacing::cuboidTakesPanelValues()
{
    ViewPickingScene s;
    QelPropertiesTab tab;
    QelPrimitiveProperties record;
    record.setDepth(2.0f);
    record.setWidth(3.0f);
    record.setHeight(4.0f);
    record.setRotZ(30.0f);
    tab.setPrimitivePropertiesOnUI(&record);
    connect(s.view.get(), &QelModelSpaceView::getPrimitiveProperties, this, [&tab] { return &tab; });
    QSignalSpy render(s.view.get(), &QelModelSpaceView::RenderObject);
    QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
    s.view->SetCurrentTool(QEL_TOOLS_CUBOID);
    int p[2];
    s.ToDisplay(3, -2, 0, p);
    const std::vector<QelObject *> before = s.Objects();
    s.Click(p[0], p[1]);
    const std::vector<QelObject *> after = s.Objects();
    QCOMPARE(after.size(), before.size() + 1);
    QelObject *cuboid = nullptr;
    for (QelObject *o : after)
        if (std::find(before.begin(), before.end(), o) == before.end())
            cuboid = o;
    QVERIFY(cuboid);
    QCOMPARE(int(cuboid->GetPrimitiveType()), int(QEL_CUBOID));
    QelPrimitiveProperties *placed = cuboid->GetPrimitiveProperties();
    QCOMPARE(placed->getX(), 3.0f);
    QCOMPARE(placed->getY(), -2.0f);
    QCOMPARE(placed->getWidth(), 3.0f);
    QCOMPARE(placed->getHeight(), 4.0f);
    QCOMPARE(placed->getRotZ(), 30.0f);
    QCOMPARE(render.count(), 1);
    QCOMPARE(render.first().first().toBool(), false);
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
    QVERIFY(ModelViewTestAccess::LastPrimitiveAdded(*s.view));
}

void TestViewPlacing::noTabAddsNothing()
{
    ViewPickingScene s;
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    QSignalSpy points(s.view.get(), &QelModelSpaceView::AddPointSignal);
    s.view->SetCurrentTool(QEL_TOOLS_CUBOID);
    ModelViewTestAccess::SetLastPrimitiveAdded(*s.view, true);
    const size_t before = s.Objects().size();
    s.Click(ViewPickingScene::kSize / 2, ViewPickingScene::kSize / 2);
    QCOMPARE(s.Objects().size(), before);
    QVERIFY(!ModelViewTestAccess::LastPrimitiveAdded(*s.view));
    // A free-draw start right after is cancelled.
    s.view->AddPointToFreeDraw(0, 0, 0, QEL_FREE_DRAW_OPERATIONS_START);
    QCOMPARE(escape.count(), 1);
    QCOMPARE(points.count(), 0);
}

void TestViewPlacing::freeDrawKeepsItsTool()
{
    ViewPickingScene s;
    QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
    QSignalSpy points(s.view.get(), &QelModelSpaceView::AddPointSignal);
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    s.view->SetCurrentTool(QEL_TOOLS_FREE_DRAW);
    int a[2], b[2], c[2];
    s.ToDisplay(0, 0, 0, a);
    s.ToDisplay(4, 0, 0, b);
    s.ToDisplay(4, 3, 0, c);
    s.Click(a[0], a[1]);
    QCOMPARE(s.view->GetCurrentTool(), QEL_TOOLS_FREE_DRAW_ACTIVE);
    QVERIFY(s.f.project->getCurFreeDrawObject());
    s.Click(b[0], b[1]);
    s.Click(c[0], c[1]);
    s.view->AddPointToFreeDraw(0, 0, 0, QEL_FREE_DRAW_OPERATIONS_STOP);
    QCOMPARE(tools.count(), 0);
    QCOMPARE(escape.count(), 0);
    // Start, two points and the stop; the main window hears every step.
    QCOMPARE(points.count(), 4);
    QCOMPARE(points.first().at(3).value<QEL_FREE_DRAW_OPERATIONS>(), QEL_FREE_DRAW_OPERATIONS_START);
    QCOMPARE(s.f.project->getCurFreeDrawObject()->GetVTKPoints()->GetNumberOfPoints(), vtkIdType(3));
}

void TestViewPlacing::refusedFreeDrawStartSendsToolsBack()
{
    ViewPickingScene s;
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    // The current layer (made by a first insertion) locked.
    QVERIFY(s.Insert(QEL_CUBOID, 8, 8));
    s.f.project->layerManager->GetCurrentLayer()->SetLockLayer(true);
    s.view->SetCurrentTool(QEL_TOOLS_FREE_DRAW);
    s.Click(ViewPickingScene::kSize / 2, ViewPickingScene::kSize / 2);
    QVERIFY(!ModelViewTestAccess::LastPrimitiveAdded(*s.view));
    QCOMPARE(escape.count(), 1);
    QVERIFY(s.Messages().contains(QStringLiteral("Objects cannot be inserted in Locked layer")));
}

void TestViewPlacing::outsideTheLimitsWarns()
{
    ViewPickingScene s;
    double limits[6] = {-5, 5, -5, 5, -5, 5};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    s.view->SetCurrentTool(QEL_TOOLS_CUBOID);
    int p[2];
    s.ToDisplay(8, 8, 0, p);
    const size_t before = s.Objects().size();
    s.Click(p[0], p[1]);
    QCOMPARE(s.Messages(), QStringList{QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits")});
    QCOMPARE(s.Objects().size(), before);
}

void TestViewPlacing::snapMarksEndsAndMidpoints()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    s.view->OnSnappingToolClick(true);
    int end[2], middle[2];
    s.ToDisplay(5, -3, 0, end);
    s.ToDisplay(0, -3, 0, middle);

    s.Send(vtkCommand::MouseMoveEvent, end[0] - 1, end[1] + 1);
    vtkActor *marker = ModelViewTestAccess::SnapMarker(*s.view);
    QVERIFY(marker);
    const double *c = marker->GetCenter();
    QVERIFY(std::fabs(c[0] - 5) < 1e-6 && std::fabs(c[1] + 3) < 1e-6);
    QVERIFY(ModelViewTestAccess::SnapLabel(*s.view));
    QImage picture = SavedPicture(s, dir.path(), QStringLiteral("snap_end_point"));
    QVERIFY(!picture.isNull());
    QVERIFY(PixelsNear(picture, end[0], end[1], Qt::green) >= 16);
    QCOMPARE(PixelsNear(picture, end[0], end[1], Qt::magenta), 0);

    s.Send(vtkCommand::MouseMoveEvent, middle[0], middle[1] + 1);
    marker = ModelViewTestAccess::SnapMarker(*s.view);
    QVERIFY(marker);
    QVERIFY(std::fabs(marker->GetCenter()[0]) < 1e-6);
    picture = SavedPicture(s, dir.path(), QStringLiteral("snap_mid_point"));
    QVERIFY(PixelsNear(picture, middle[0], middle[1], Qt::magenta) >= 16);
    // The end's marker went with the move.
    QCOMPARE(PixelsNear(picture, end[0], end[1], Qt::green), 0);

    s.view->OnSnappingToolClick(false);
    s.HideDrawing(drawing.get());
}

void TestViewPlacing::snapPlacesWithDefaults()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    QelPropertiesTab tab;
    QelPrimitiveProperties record;
    record.setRotZ(30.0f);
    tab.setPrimitivePropertiesOnUI(&record);
    bool asked = false;
    connect(s.view.get(), &QelModelSpaceView::getPrimitiveProperties, this, [&tab, &asked] {
        asked = true;
        return &tab;
    });
    s.view->OnSnappingToolClick(true);
    int end[2];
    s.ToDisplay(5, -3, 0, end);
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
    // The cuboid tool's click a little off the mark: the mark wins. The
    // drawing's layer is not the current one, so the cuboid may go there.
    s.view->SetCurrentTool(QEL_TOOLS_CUBOID);
    const std::vector<QelObject *> before = s.Objects();
    double x = 5.3, y = -3.2, z = 0.0;
    s.view->AddPrimitive(x, y, z, QEL_CUBOID, true);
    QelObject *cuboid = nullptr;
    for (QelObject *o : s.Objects())
        if (std::find(before.begin(), before.end(), o) == before.end())
            cuboid = o;
    QVERIFY(cuboid);
    QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 5.0f);
    QCOMPARE(cuboid->GetPrimitiveProperties()->getY(), -3.0f);
    // The view passed no values of its own: the project's defaults apply
    // (and the view never asked for the panel).
    QVERIFY(!asked);
    s.view->OnSnappingToolClick(false);
    s.HideDrawing(drawing.get());
}

void TestViewPlacing::noSnapOnCuboidHiddenOrOutside()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    QelActor *cuboid = s.Show(s.Insert(QEL_CUBOID, 5, 5));
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    s.view->OnSnappingToolClick(true);
    double b[6];
    cuboid->GetBounds(b);
    int corner[2];
    s.ToDisplay(b[1], b[3], b[5], corner);
    s.Send(vtkCommand::MouseMoveEvent, corner[0], corner[1]);
    QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));

    int end[2];
    s.ToDisplay(5, -3, 0, end);
    for (vtkActor *actor : drawing->GetViewPort1ActorList())
        actor->VisibilityOff();
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));
    for (vtkActor *actor : drawing->GetViewPort1ActorList())
        actor->VisibilityOn();
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
    // The line end outside the limits is never marked.
    double limits[6] = {-4.5, 4.5, -10, 10, -10, 10};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));
    s.view->OnSnappingToolClick(false);
    s.HideDrawing(drawing.get());
}

void TestViewPlacing::snappingOffRemovesMarker()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    s.view->OnSnappingToolClick(true);
    int end[2];
    s.ToDisplay(5, -3, 0, end);
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
    s.view->OnSnappingToolClick(false);
    QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));
    QVERIFY(!ModelViewTestAccess::SnapLabel(*s.view));
    QVERIFY(!s.view->GetInteractorStyle()->snappingEnabled);
    // Moves no longer mark anything.
    s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
    QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));
    s.HideDrawing(drawing.get());
}

void TestViewPlacing::snapTargetsDrawnWhileSnapping()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    vtkRenderer *renderer = s.view->GetCurrentRenderer();
    QVERIFY(!QelSnapTargetActor::DrawnIn(renderer));
    s.view->OnSnappingToolClick(true);
    QVERIFY(QelSnapTargetActor::DrawnIn(renderer));
    // The mid point still marks as before.
    int middle[2];
    s.ToDisplay(0, -3, 0, middle);
    s.Send(vtkCommand::MouseMoveEvent, middle[0], middle[1] + 1);
    QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
    s.view->OnSnappingToolClick(false);
    QVERIFY(!QelSnapTargetActor::DrawnIn(renderer));
    s.HideDrawing(drawing.get());
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewPlacing)
#include "tst_view_placing.moc"
