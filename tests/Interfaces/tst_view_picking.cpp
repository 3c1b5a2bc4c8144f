// Picking in a model view: the exact pick, the 12-pixel box beside thin
// outlines (open and closed drawings, the representation switch, drawings
// never found by the box), and what clicks and bands with the select, move,
// subtract and camera-marker cases do to the project's selection, the
// handles and the view's signals; subtractions finished by a click and by a
// band; which points of a half-octagon the select-vertex tool takes.
#include "ViewPickingScene.h"

#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelHalfOctagon.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelPrimitiveProperties.h"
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

#include <algorithm>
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

// The view lets go of what it draws of the selected objects when the canvas
// manager is asked to clear them from the views, as every view of the main
// window does before those objects are deleted.
void ViewsDropDeletedObjects(ViewPickingScene &s)
{
    QelCanvasManager::GetCanvasManager(nullptr);
    QelCanvasManager::SetCallRecorder([&s](const QString &request, const QVariantList &arguments) {
        if (request != QLatin1String("ClearViews") || !arguments.value(0).toBool())
            return;
        for (QelObject *object : s.f.project->GetSelectedObjects())
            for (vtkActor *actor : object->GetViewPort1ActorList())
                s.view->RemoveActor(actor);
    });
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
    void boxSearchFollowsVenueRepresentation_data();
    void boxSearchFollowsVenueRepresentation();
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
    void subtractByClick_data();
    void subtractByClick();
    void subtractByBand();
    void cameraMarkerOnDoubleClickOnly();
    void vertexBecomesReferencePoint();
    void vertexRuleOnHalfOctagon_data();
    void vertexRuleOnHalfOctagon();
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

void TestViewPicking::boxSearchFollowsVenueRepresentation_data()
{
    // The box search forgives clicks beside thin outlines, which venue
    // geometry shows as long as it is drawn as wireframes; how loudspeakers
    // and microphones are drawn has nothing to do with it.
    QTest::addColumn<bool>("setBoth");
    QTest::addColumn<int>("venue");
    QTest::addColumn<int>("systems");
    QTest::addColumn<bool>("found");
    QTest::newRow("a new project's settings") << false << 0 << 0 << true;
    QTest::newRow("wireframe venue, solid systems") << true << int(QEL_WIREFRAME) << int(QEL_SURFACE) << true;
    QTest::newRow("wireframe venue, wireframe systems") << true << int(QEL_WIREFRAME) << int(QEL_WIREFRAME) << true;
    QTest::newRow("solid venue, solid systems") << true << int(QEL_SURFACE) << int(QEL_SURFACE) << false;
    QTest::newRow("solid venue, wireframe systems") << true << int(QEL_SURFACE) << int(QEL_WIREFRAME) << false;
}

void TestViewPicking::boxSearchFollowsVenueRepresentation()
{
    QFETCH(bool, setBoth);
    QFETCH(int, venue);
    QFETCH(int, systems);
    QFETCH(bool, found);
    ViewPickingScene s;
    QelProjectSettings *settings = s.f.project->projectSettings;
    if (setBoth) {
        settings->geometryRepresentation = QEL_ACTOR_REPRESENTATION(venue);
        settings->objectRepresentation = QEL_ACTOR_REPRESENTATION(systems);
    } else {
        // What a new project starts with: a wireframe venue, solid systems.
        QCOMPARE(int(settings->geometryRepresentation), int(QEL_WIREFRAME));
        QCOMPARE(int(settings->objectRepresentation), int(QEL_SURFACE));
    }
    QelActor *actor = s.Show(s.Drawing({{{-4, 1}}, {{4, 1}}}, false));
    int p[2];
    Beside(s, -4, 1, 4, 1, 4, p);
    QCOMPARE(s.view->PickActor(p[0], p[1], false), found ? actor : nullptr);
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

void TestViewPicking::subtractByClick_data()
{
    // Two cuboids of 5 x 10 m, the second 2 m to the right of the first;
    // the click (or the geometry table) picks the one that is cut away from
    // the other. Only the click in the view goes back to the select tool.
    QTest::addColumn<bool>("pickSecond");
    QTest::addColumn<bool>("fromTable");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("the second cut from the first") << true << false << -2.5 << -0.5;
    QTest::newRow("the first cut from the second") << false << false << 2.5 << 4.5;
    QTest::newRow("the second picked in the geometry table") << true << true << -2.5 << -0.5;
}

void TestViewPicking::subtractByClick()
{
    QFETCH(bool, pickSecond);
    QFETCH(bool, fromTable);
    QFETCH(double, left);
    QFETCH(double, right);
    ViewPickingScene s;
    QelObject *first = s.Insert(QEL_CUBOID, 0, 0);
    QelObject *second = s.Insert(QEL_CUBOID, 2, 0);
    QVERIFY(first && second);
    QelActor *firstActor = s.Show(first);
    QelActor *secondActor = s.Show(second);
    const QString firstId = first->GetObjectGUID(), secondId = second->GetObjectGUID();
    // The pixels on the right edge of the second and the left edge of the
    // first lie outside the other cuboid.
    double b[6];
    int onSecond[2], onFirst[2];
    secondActor->GetBounds(b);
    s.ToDisplay(b[1], (b[2] + b[3]) / 2.0, b[5], onSecond);
    firstActor->GetBounds(b);
    s.ToDisplay(b[0], (b[2] + b[3]) / 2.0, b[5], onFirst);

    // The user selects both and asks for the subtraction: the project keeps
    // the modifier until the next pick.
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    s.Click(onFirst[0], onFirst[1]);
    s.Click(onSecond[0], onSecond[1], true);
    QCOMPARE(s.f.project->GetSelectedObjects().size(), 2);
    QCOMPARE(s.f.project->ApplyModifiers(QEL_MODIFIERS_SUBTRACTION), int(QelModifier::SUBTRACT_READY));
    QVERIFY(s.f.project->getModifierTool());

    ViewsDropDeletedObjects(s);

    s.view->SetCurrentTool(QEL_TOOLS_SUBTRACT);
    QSignalSpy results(s.view.get(), &QelModelSpaceView::subtractResult);
    QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
    const int *at = pickSecond ? onSecond : onFirst;
    if (fromTable)
        s.view->subtractSelectedObject(pickSecond ? second : first);
    else
        s.Click(at[0], at[1]);
    QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());

    QCOMPARE(results.count(), 1);
    QCOMPARE(results.first().first().toInt(), int(QelModifier::MODIFIER_DONE));
    QCOMPARE(tools.count(), fromTable ? 0 : 1);
    if (!fromTable)
        QCOMPARE(tools.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
    // Handed back to the project, which let it go.
    QVERIFY(!s.f.project->getModifierTool());
    // Both sources went; the result is what is left of the other one, and it
    // is the selection.
    QVERIFY(!s.f.project->GetObjectById(firstId));
    QVERIFY(!s.f.project->GetObjectById(secondId));
    const std::vector<QelObject *> remaining = s.Objects();
    QCOMPARE(int(remaining.size()), 1);
    QelObject *result = remaining.front();
    QCOMPARE(int(result->GetPrimitiveType()), int(QEL_MODIFIED_OBJECT));
    vtkDataSet *data = result->GetData(false);
    QVERIFY(data);
    data->GetBounds(b);
    data->Delete();
    QVERIFY2(std::fabs(b[0] - left) < 1e-3 && std::fabs(b[1] - right) < 1e-3,
             qPrintable(QStringLiteral("result from x = %1 to %2").arg(b[0]).arg(b[1])));
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{result});
    // The picked actor went with its object: the view holds on to nothing of it.
    QVERIFY(!ModelViewTestAccess::CurrentActor(*s.view));
    // With no picked actor left in the view, a click on empty space keeps the
    // result selected.
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    int away[2];
    s.ToDisplay(-8, 8, 0, away);
    s.Click(away[0], away[1]);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{result});
}

void TestViewPicking::subtractByBand()
{
    ViewPickingScene s;
    QelObject *first = s.Insert(QEL_CUBOID, 0, 0);
    QelObject *second = s.Insert(QEL_CUBOID, 2, 0);
    QVERIFY(first && second);
    s.Show(first);
    s.Show(second);
    s.f.project->AddToPickedList(first->GetObjectGUID(), true);
    s.f.project->AddToPickedList(second->GetObjectGUID(), false);
    QCOMPARE(s.f.project->ApplyModifiers(QEL_MODIFIERS_SUBTRACTION), int(QelModifier::SUBTRACT_READY));
    ViewsDropDeletedObjects(s);
    s.view->SetCurrentTool(QEL_TOOLS_SUBTRACT);
    QSignalSpy results(s.view.get(), &QelModelSpaceView::subtractResult);
    // A band over the part of the second that the first does not reach.
    int from[2], to[2];
    s.ToDisplay(3.0, 1.0, 0, from);
    s.ToDisplay(5.5, -1.0, 0, to);
    s.Drag(from[0], from[1], to[0], to[1]);
    QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());

    QCOMPARE(results.count(), 1);
    QCOMPARE(results.first().first().toInt(), int(QelModifier::MODIFIER_DONE));
    QVERIFY(!s.f.project->getModifierTool());
    const std::vector<QelObject *> remaining = s.Objects();
    QCOMPARE(int(remaining.size()), 1);
    QCOMPARE(int(remaining.front()->GetPrimitiveType()), int(QEL_MODIFIED_OBJECT));
    double b[6];
    vtkDataSet *data = remaining.front()->GetData(false);
    data->GetBounds(b);
    data->Delete();
    QVERIFY(std::fabs(b[0] + 2.5) < 1e-3 && std::fabs(b[1] + 0.5) < 1e-3);
    QVERIFY(!ModelViewTestAccess::CurrentActor(*s.view));
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{remaining.front()});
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
    s.view->RemoveActor(marker);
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

void TestViewPicking::vertexRuleOnHalfOctagon_data()
{
    // A half-octagon of width 10 at the origin seen from above: its corners
    // are its end points; the points sampled along its edges are not, and
    // its centre is the first of the points past its mesh outline.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("markX");
    QTest::addColumn<double>("markY");
    QTest::newRow("back corner") << -2.5 << 5.0 << true << -2.5 << 5.0;
    QTest::newRow("corner of the half side") << -0.428932 << 5.0 << true << -0.428932 << 5.0;
    QTest::newRow("front corner") << 2.5 << 2.071068 << true << 2.5 << 2.071068;
    QTest::newRow("other front corner") << 2.5 << -2.071068 << true << 2.5 << -2.071068;
    QTest::newRow("other back corner") << -2.5 << -5.0 << true << -2.5 << -5.0;
    QTest::newRow("beside a corner") << -2.4 << 4.9 << true << -2.5 << 5.0;
    QTest::newRow("centre") << 0.0 << 0.0 << true << 0.0 << 0.0;
    QTest::newRow("middle of the back edge") << -2.5 << 0.0 << false << 0.0 << 0.0;
    QTest::newRow("along the back edge") << -2.5 << 2.5 << false << 0.0 << 0.0;
    QTest::newRow("middle of the front side") << 2.5 << 0.0 << false << 0.0 << 0.0;
}

void TestViewPicking::vertexRuleOnHalfOctagon()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, accepted);
    QFETCH(double, markX);
    QFETCH(double, markY);
    ViewPickingScene s;
    QelObject *octagon = s.Insert(QEL_HALF_OCTAGON, 0, 0);
    auto *shape = dynamic_cast<QelHalfOctagon *>(octagon);
    QVERIFY(shape);
    QelActor *actor = s.Show(octagon);
    const QList<int> corners = shape->getEndPoints();
    s.view->SetCurrentTool(QEL_TOOLS_SELECT_VERTEX);
    // A vertex chosen before: the back corner.
    int p[2];
    s.ToDisplay(-2.5, -5.0, 0, p);
    s.Click(p[0], p[1]);
    QVERIFY(ModelViewTestAccess::VertexHighlight(*s.view));
    const long long before = actor->GetRefPointId();
    QVERIFY(corners.contains(int(before)));
    double kept[3];
    std::copy_n(octagon->GetReferencePoint(false), 3, kept);

    QSignalSpy highlighted(s.view.get(), &QelModelSpaceView::objectsHighlighted);
    s.ToDisplay(x, y, 0, p);
    s.Click(p[0], p[1]);
    QelActor *marker = ModelViewTestAccess::VertexHighlight(*s.view);
    const double *reference = octagon->GetReferencePoint(false);
    if (accepted) {
        QVERIFY(marker);
        QVERIFY(ModelViewTestAccess::VertexHighlighted(*s.view));
        const long long id = actor->GetRefPointId();
        QVERIFY2(corners.contains(int(id)) || id >= QelHalfOctagon::FirstReferencePointIndex,
                 qPrintable(QString::number(id)));
        const double *c = marker->GetCenter();
        QVERIFY2(std::fabs(c[0] - markX) < 1e-4 && std::fabs(c[1] - markY) < 1e-4,
                 qPrintable(QStringLiteral("marker at %1, %2").arg(c[0]).arg(c[1])));
        QVERIFY(std::fabs(reference[0] - markX) < 1e-4 && std::fabs(reference[1] - markY) < 1e-4);
        QCOMPARE(highlighted.count(), 1);
    } else {
        // Refused: the earlier marker went, the reference point stands.
        QVERIFY(!marker);
        QVERIFY(!ModelViewTestAccess::VertexHighlighted(*s.view));
        QCOMPARE(actor->GetRefPointId(), before);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(reference[i], kept[i]);
        QCOMPARE(highlighted.count(), 0);
    }
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewPicking)
#include "tst_view_picking.moc"
