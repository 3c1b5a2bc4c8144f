// Picking in a model view: the exact pick, the 12-pixel box beside thin
// outlines (open and closed drawings, the representation switch, drawings
// never found by the box), and what clicks and bands with the select, move,
// subtract and camera-marker cases do to the project's selection, the
// handles and the view's signals.
#include "ViewPickingScene.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelAxesIndicator.h"
#include "Interfaces/QelCameraObject.h"
#include "Layers/QelLayer.h"
#include "Project/QelProjectSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>
#include <QVector3D>

#include "Import/QelDXFModel.h"

#include <vtkActor.h>
#include <vtkDataSet.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>

#include <array>
#include <memory>



namespace {

// The pixel d pixels above the middle of the segment (x0, y0)-(x1, y1) on
// z = 0, along the segment's left normal in display space.
void Beside(ViewPickingScene &s, double x0, double y0, double x1, double y1, double d, int *out)
{
    int a[2], b[2];
    s.ToDisplay(x0, y0, 0, a);
    s.ToDisplay(x1, y1, 0, b);
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double n = std::sqrt(dx * dx + dy * dy);
    out[0] = int(std::lround((a[0] + b[0]) / 2.0 - dy / n * d));
    out[1] = int(std::lround((a[1] + b[1]) / 2.0 + dx / n * d));
}

} // namespace

class TestViewPicking : public QObject
{
    Q_OBJECT
private slots:
    void exactPickOnSolid();
    void besideOpenPolyline_data();
    void besideOpenPolyline();
    void closingSegmentOnlyWhenClosed_data();
    void closingSegmentOnlyWhenClosed();
    void outlineAroundTheBox();
    void surfaceRepresentationOnlyExact();
    void drawingNeverFoundByTheBox();
    void noProjectNoPick();
    void outlineTestLeavesObjectData();

    void selectClickAndEmptyClick();
    void controlToggles();
    void lockedLayerShowsHandleOnly();
    void moveToolRefusesScaling();
    void bandSelectsBoth();
    void bandRefusesSubtract();
    void subtractWithoutModifier();
    void cameraMarkerOnDoubleClickOnly();
    void vertexBecomesReferencePoint();
};

void TestViewPicking::exactPickOnSolid()
{
    ViewPickingScene s;
    // Drawn filled, and with the box search off: only an exact pick finds it.
    s.f.project->projectSettings->geometryRepresentation = QEL_SURFACE;
    QelObject *cuboid = s.Insert(QEL_CUBOID, 2, 2);
    QVERIFY(cuboid);
    cuboid->SetRepresentation(QEL_SURFACE);
    QelActor *actor = s.Show(cuboid);
    int p[2];
    s.ToDisplay(2, 2, 0, p);
    QCOMPARE(s.view->PickActor(p[0], p[1], false), actor);
    int away[2];
    s.ToDisplay(-6, -6, 0, away);
    QVERIFY(!s.view->PickActor(away[0], away[1], false));
}

void TestViewPicking::besideOpenPolyline_data()
{
    QTest::addColumn<double>("pixels");
    QTest::addColumn<bool>("found");
    QTest::newRow("on it") << 0.0 << true;
    QTest::newRow("4 px beside") << 4.0 << true;
    QTest::newRow("4 px below") << -4.0 << true;
    QTest::newRow("8 px beside") << 8.0 << false;
}

void TestViewPicking::besideOpenPolyline()
{
    QFETCH(double, pixels);
    QFETCH(bool, found);
    ViewPickingScene s;
    QelObject *line = s.Drawing({{{-4, 1}}, {{4, 1}}}, false);
    QVERIFY(line);
    QVERIFY(!line->IsClosedSurface());
    QelActor *actor = s.Show(line);
    int p[2];
    Beside(s, -4, 1, 4, 1, pixels, p);
    QCOMPARE(s.view->PickActor(p[0], p[1], false), found ? actor : nullptr);
}

void TestViewPicking::closingSegmentOnlyWhenClosed_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("open") << false;
    QTest::newRow("closed") << true;
}

void TestViewPicking::closingSegmentOnlyWhenClosed()
{
    QFETCH(bool, closed);
    ViewPickingScene s;
    // An L whose closing segment is the diagonal from (4, 4) back to (0, 0).
    QelObject *drawing = s.Drawing({{{0, 0}}, {{4, 0}}, {{4, 4}}}, closed);
    QVERIFY(drawing);
    QCOMPARE(drawing->IsClosedSurface(), closed);
    QelActor *actor = s.Show(drawing);
    // 4 pixels outside the triangle, beside the middle of the diagonal.
    int p[2];
    Beside(s, 4, 4, 0, 0, -4, p);
    QCOMPARE(s.view->PickActor(p[0], p[1], false), closed ? actor : nullptr);
    // The box search found it all the same; only the outline test differs.
    QCOMPARE(s.view->PickActor(p[0], p[1], true), actor);
}

void TestViewPicking::outlineAroundTheBox()
{
    ViewPickingScene s;
    // Three sides of a square around the click: no edge of the box crossed.
    QelObject *drawing = s.Drawing({{{-3, 3}}, {{-3, -3}}, {{3, -3}}, {{3, 3}}}, false);
    QelActor *actor = s.Show(drawing);
    int p[2];
    s.ToDisplay(0, 0, 0, p);
    QVERIFY(!s.view->PickActor(p[0], p[1], false));
    QCOMPARE(s.view->PickActor(p[0], p[1], true), actor);
}

void TestViewPicking::surfaceRepresentationOnlyExact()
{
    ViewPickingScene s;
    QelObject *line = s.Drawing({{{-4, 1}}, {{4, 1}}}, false);
    QelActor *actor = s.Show(line);
    int p[2];
    Beside(s, -4, 1, 4, 1, 4, p);
    QCOMPARE(s.view->PickActor(p[0], p[1], false), actor);
    s.f.project->projectSettings->geometryRepresentation = QEL_SURFACE;
    QVERIFY(!s.view->PickActor(p[0], p[1], false));
    QVERIFY(!s.view->PickActor(p[0], p[1], true));
}

void TestViewPicking::drawingNeverFoundByTheBox()
{
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    QCOMPARE(int(drawing->GetPrimitiveType()), int(QEL_DXF_MODEL));
    QVERIFY(!drawing->GetViewPort1ActorList().empty());
    int p[2];
    Beside(s, -5, -3, 5, -3, 4, p);
    QVERIFY(!s.view->PickActor(p[0], p[1], false));
    QVERIFY(!s.view->PickActor(p[0], p[1], true));
    s.HideDrawing(drawing.get());
}

void TestViewPicking::noProjectNoPick()
{
    ViewPickingScene s;
    QelActor *actor = s.Show(s.Insert(QEL_CUBOID, 0, 0));
    QVERIFY(actor);
    QelProjectManager::DeleteInstance();
    QVERIFY(!s.view->PickActor(ViewPickingScene::kSize / 2, ViewPickingScene::kSize / 2, true));
}

void TestViewPicking::outlineTestLeavesObjectData()
{
    ViewPickingScene s;
    QelObject *rectangle = s.Insert(QEL_RECTANGLE, 0, 0);
    QVERIFY(rectangle);
    s.Show(rectangle);
    vtkDataSet *before = rectangle->GetData(false);
    const vtkIdType count = before->GetNumberOfPoints();
    before->Delete();
    QVERIFY(count > 4);
    int c1[2] = {0, 0};
    int c2[2] = {ViewPickingScene::kSize, ViewPickingScene::kSize};
    s.view->isIntersecting(rectangle, c1, c2);
    // The outline test cut its own copy to the four corners, not the object's data.
    vtkDataSet *after = rectangle->GetData(false);
    QCOMPARE(after->GetNumberOfPoints(), count);
    after->Delete();
}

void TestViewPicking::selectClickAndEmptyClick()
{
    ViewPickingScene s;
    QelObject *cuboid = s.Insert(QEL_CUBOID, 2, 2);
    QelActor *actor = s.Show(cuboid);
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    QSignalSpy refresh(s.view.get(), &QelModelSpaceView::RefreshCanvas);
    QSignalSpy highlighted(s.view.get(), &QelModelSpaceView::objectsHighlighted);
    int p[2];
    s.EdgePixel(actor, p);
    s.Click(p[0], p[1]);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{cuboid});
    QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view), actor);
    QCOMPARE(actor->GetPicked(), 1);
    QVERIFY(actor->GetAxisIndicator()->GetEnabled());
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(highlighted.count(), 1);

    int away[2];
    s.ToDisplay(-7, -7, 0, away);
    s.Click(away[0], away[1]);
    QVERIFY(s.f.project->GetSelectedObjects().isEmpty());
    QCOMPARE(actor->GetPicked(), 0);
    QVERIFY(!actor->GetAxisIndicator()->GetEnabled());
    QVERIFY(!ModelViewTestAccess::CurrentActor(*s.view));
}

void TestViewPicking::controlToggles()
{
    ViewPickingScene s;
    // Cuboids are 5 x 10 m by default: these two lie apart.
    QelObject *a = s.Insert(QEL_CUBOID, 4, 4);
    QelObject *b = s.Insert(QEL_CUBOID, -4, -4);
    int pa[2], pb[2], away[2];
    s.EdgePixel(s.Show(a), pa);
    s.EdgePixel(s.Show(b), pb);
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    s.ToDisplay(8, -8, 0, away);
    s.Click(pa[0], pa[1]);
    s.Click(pb[0], pb[1], true);
    QCOMPARE(s.f.project->GetSelectedObjects().size(), 2);
    // Control on empty space keeps the selection.
    s.Click(away[0], away[1], true);
    QCOMPARE(s.f.project->GetSelectedObjects().size(), 2);
    // Control on a selected object takes it out.
    s.Click(pa[0], pa[1], true);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{b});
    // A plain click replaces the selection.
    s.Click(pa[0], pa[1]);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{a});
}

void TestViewPicking::lockedLayerShowsHandleOnly()
{
    ViewPickingScene s;
    QelObject *cuboid = s.Insert(QEL_CUBOID, 0, 0);
    QelActor *actor = s.Show(cuboid);
    cuboid->GetLayer()->SetLockLayer(true);
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    s.ClickOn(actor);
    QCOMPARE(actor->GetPicked(), 1);
    QVERIFY(actor->GetAxisIndicator()->GetEnabled());
    QVERIFY(s.f.project->GetSelectedObjects().isEmpty());
}

void TestViewPicking::moveToolRefusesScaling()
{
    ViewPickingScene s;
    QelObject *cuboid = s.Insert(QEL_CUBOID, 0, 0);
    QelActor *actor = s.Show(cuboid);
    actor->GetAxisIndicator()->SetScaling(false);
    s.view->SetCurrentTool(QEL_TOOLS_MOVE);
    s.ClickOn(actor);
    QCOMPARE(s.Messages(), QStringList{QStringLiteral("Scaling for system object is not available")});
    QVERIFY(s.f.project->GetSelectedObjects().isEmpty());
    QCOMPARE(actor->GetPicked(), 0);

    actor->GetAxisIndicator()->SetScaling(true);
    s.ClickOn(actor);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{cuboid});
    QCOMPARE(actor->GetPicked(), 1);
    QCOMPARE(actor->GetAxisIndicator()->GetTool(), QEL_TOOLS_MOVE);
}

void TestViewPicking::bandSelectsBoth()
{
    ViewPickingScene s;
    QelObject *a = s.Insert(QEL_CUBOID, 4, 4);
    QelObject *b = s.Insert(QEL_CUBOID, -4, -4);
    QelObject *outside = s.Insert(QEL_CUBOID, 8.5, -8);
    s.Show(a);
    s.Show(b);
    s.Show(outside);
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    // What the inventory would mirror each time the view reports.
    QList<int> reported;
    connect(s.view.get(), &QelModelSpaceView::objectsHighlighted, this,
            [&] { reported << s.f.project->GetSelectedObjects().size(); });
    int from[2], to[2];
    s.ToDisplay(-3, 3, 0, from);
    s.ToDisplay(3, -3, 0, to);
    s.Drag(from[0], from[1], to[0], to[1]);
    const QList<QelObject *> selected = s.f.project->GetSelectedObjects();
    QCOMPARE(selected.size(), 2);
    QVERIFY(selected.contains(a) && selected.contains(b));
    QVERIFY(!reported.isEmpty());
    QCOMPARE(reported.last(), 2);
}

void TestViewPicking::bandRefusesSubtract()
{
    ViewPickingScene s;
    s.Show(s.Insert(QEL_CUBOID, 2, 2));
    s.Show(s.Insert(QEL_CUBOID, -2, -2));
    s.view->SetCurrentTool(QEL_TOOLS_SUBTRACT);
    QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
    QSignalSpy results(s.view.get(), &QelModelSpaceView::subtractResult);
    int from[2], to[2];
    s.ToDisplay(-4, 4, 0, from);
    s.ToDisplay(4, -4, 0, to);
    s.Drag(from[0], from[1], to[0], to[1]);
    QCOMPARE(s.Messages(), QStringList{QStringLiteral("Select any one 3D object to perform Subtract")});
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
    QCOMPARE(results.count(), 0);
}

void TestViewPicking::subtractWithoutModifier()
{
    ViewPickingScene s;
    QelObject *cuboid = s.Insert(QEL_CUBOID, 0, 0);
    QelActor *actor = s.Show(cuboid);
    s.view->SetCurrentTool(QEL_TOOLS_SUBTRACT);
    QSignalSpy results(s.view.get(), &QelModelSpaceView::subtractResult);
    QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
    s.ClickOn(actor);
    QCOMPARE(results.count(), 0);
    QCOMPARE(tools.count(), 1);
    s.view->subtractSelectedObject(cuboid);
    QCOMPARE(results.count(), 0);
}

void TestViewPicking::cameraMarkerOnDoubleClickOnly()
{
    ViewPickingScene s;
    QelCameraObject camera(QStringLiteral("Camera 7"));
    camera.SetupGeometry(QVector3D(0, 0, 3), QVector3D(0, 0, 0), 45.0f, 0.5f, 1.0f);
    vtkActor *marker = camera.GetCameraActorList().front();
    s.view->AddActor(marker, false, true);
    s.view->renderWindow()->Render();
    QStringList calls;
    QelCanvasManager::GetCanvasManager(nullptr);
    QelCanvasManager::SetCallRecorder([&calls](const QString &request, const QVariantList &arguments) {
        if (request == QLatin1String("SetViewportToCanvas"))
            calls << arguments.first().toString();
    });
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    const int c = ViewPickingScene::kSize / 2;
    s.Click(c, c);
    QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view), static_cast<QelActor *>(marker));
    QVERIFY(calls.isEmpty());
    QVERIFY(s.f.project->GetSelectedObjects().isEmpty());
    // The second release within the double-click time.
    s.now -= 900;
    s.Click(c, c);
    QCOMPARE(calls, QStringList{QStringLiteral("Camera 7")});
    QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
    s.view->GetCurrentRenderer()->RemoveActor(marker);
    ModelViewTestAccess::PickList(*s.view)->RemoveAllItems();
}

void TestViewPicking::vertexBecomesReferencePoint()
{
    ViewPickingScene s;
    QelObject *rectangle = s.Insert(QEL_RECTANGLE, 0, 0);
    QelActor *actor = s.Show(rectangle);
    s.view->SetCurrentTool(QEL_TOOLS_SELECT_VERTEX);
    double b[6];
    actor->GetBounds(b);
    int corner[2];
    s.ToDisplay(b[1], b[3], 0, corner);
    s.Click(corner[0], corner[1]);
    QelActor *marker = ModelViewTestAccess::VertexHighlight(*s.view);
    QVERIFY(marker);
    QVERIFY(ModelViewTestAccess::VertexHighlighted(*s.view));
    const double *at = marker->GetCenter();
    QVERIFY(std::fabs(at[0] - b[1]) < 1e-6 && std::fabs(at[1] - b[3]) < 1e-6);
    QVERIFY(actor->GetRefPointId() >= 0);
    const double *reference = rectangle->GetReferencePoint(false);
    QVERIFY(std::fabs(reference[0] - b[1]) < 1e-6 && std::fabs(reference[1] - b[3]) < 1e-6);
    // A locked actor only loses the marker.
    actor->SetLocked(true);
    s.Click(corner[0], corner[1]);
    QVERIFY(!ModelViewTestAccess::VertexHighlight(*s.view));
    QVERIFY(!ModelViewTestAccess::VertexHighlighted(*s.view));
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewPicking)
#include "tst_view_picking.moc"
