// The canvas manager's views of the current project in real canvases: the
// four combo boxes filled from the view manager (unsaved views greyed out and
// skipped by the keyboard), the default view of each canvas, captured views
// with their markers, renaming and deleting with equal names kept apart, the
// unsaved view of each canvas in the single and the grid layout, and the
// camera markers in the views.
#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "Application/QelVenueLimiter.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectXMLParser.h"
#include "Graphics/QelActor.h"

#include <QApplication>
#include <QComboBox>
#include <QPointF>
#include <QSignalSpy>
#include <QSize>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkPropCollection.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkNew.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <vector>


namespace {

QEL_CANVAS_POSITION AtCanvasManagerViewLists(int k)
{
    return static_cast<QEL_CANVAS_POSITION>(k);
}

QStringList EntriesCanvasManagerViewLists(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList Greyed(QComboBox *combo)
{
    QStringList texts;
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    for (int i = 0; model && i < combo->count(); ++i) {
        if (!model->item(i)->isEnabled() && !model->item(i)->isSelectable())
            texts << combo->itemText(i);
    }
    return texts;
}

} // namespace

class TestCanvasManagerViewLists : public QObject
{
    Q_OBJECT

    QelProject *project = nullptr;
    QelCanvasManager *canvases = nullptr;
    LogTail log;

    QelViewManager *Views() const { return project->viewManager; }
    QComboBox *Combo(int k) const { return canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetViewComboBox(); }

    // The canvases on screen, one window each, at a fixed size.
    bool ShowCanvases(int count)
    {
        for (int k = 0; k < count; ++k) {
            QWidget *canvas = canvases->GetParentView(AtCanvasManagerViewLists(k));
            canvas->resize(320, 280);
            canvas->show();
            canvases->GetCanvas(AtCanvasManagerViewLists(k))->show();
            if (!QTest::qWaitForWindowExposed(canvas))
                return false;
        }
        return true;
    }

    // Binding placed on each canvas the viewport its position maps to.
    bool CanvasesShowTheirViewports() const
    {
        for (int k = 0; k < 4; ++k) {
            const QelViewport *mapped = Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(k));
            if (!mapped || canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentViewSettings() != mapped)
                return false;
        }
        return true;
    }

    // How many model views hold the marker's actor of their position, in
    // the renderer and among the pickable props.
    int ViewsHolding(const std::vector<vtkSmartPointer<vtkActor>> &actors) const
    {
        int holding = 0;
        for (int k = 0; k < 4 && k < int(actors.size()); ++k) {
            QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(k));
            const bool drawn = view->GetCurrentRenderer()->HasViewProp(actors.at(k)) != 0;
            const bool pickable = ModelViewTestAccess::PickList(*view)->IsItemPresent(actors.at(k)) != 0;
            holding += drawn && pickable ? 1 : drawn || pickable ? 100 : 0;
        }
        return holding;
    }

    // Any actor left in a model view that carries a camera.
    bool AnyMarkerInTheViews() const
    {
        for (int k = 0; k < 4; ++k) {
            vtkActorCollection *actors = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetActors();
            actors->InitTraversal();
            while (vtkActor *actor = actors->GetNextActor()) {
                const QelActor *sceneActor = QelActor::SafeDownCast(actor);
                if (sceneActor && sceneActor->GetUserData())
                    return true;
            }
        }
        return false;
    }

    // The two lists stay parallel and every combo box lists the names.
    void CheckListsMatch() { CheckListsMatch(*Views()); }
    void CheckListsMatch(const QelViewManager &views)
    {
        QCOMPARE(canvases->viewIds.size(), canvases->viewNames.size());
        for (int k = 0; k < 4; ++k)
            QCOMPARE(EntriesCanvasManagerViewLists(Combo(k)), canvases->viewNames);
        for (int i = 0; i < canvases->viewIds.size(); ++i) {
            const QelViewport *view = views.GetViewportSettings(canvases->viewIds.at(i));
            QVERIFY(view);
            QCOMPARE(view->cameraViewName, canvases->viewNames.at(i));
        }
    }

private slots:
    void initTestCase() { log.open(); }
    void init()
    {
        canvases = QelCanvasManager::GetCanvasManager(nullptr);
        // The active project, in a venue of +/-500 m.
        QelProjectManager::DeleteInstance();
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    }
    void cleanup()
    {
        canvases->SetCurrentProject(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        project = nullptr;
    }

    void projectFillsTheComboBoxes();
    void canvasesGetTheirViews_data();
    void canvasesGetTheirViews();
    void invalidWindowIndex();
    void captureViewport_data();
    void captureViewport();
    void renameAndDeleteKeepTheListsParallel();
    void unsavedViewPerCanvas_data();
    void unsavedViewPerCanvas();
    void markersInTheViews();
    void viewsLetGoOfTheProject_data();
    void viewsLetGoOfTheProject();
    void viewInsertedTwiceHasOneMarker();
    void removedMarkerComesBack();
    void equalNamesSelectTheirOwnEntry();
    void unknownIdFallsBackToTheDefault();
    void highlightsClearedInEveryView();
    void switchingProjectsMovesTheMarkers_data();
    void switchingProjectsMovesTheMarkers();
    void readIntoAProjectNotShown_data();
    void readIntoAProjectNotShown();
    void reopenedProjectShowsItsCameras_data();
    void reopenedProjectShowsItsCameras();
    void zoomReachesTheVisibleViewsOnly();
    void rebuildDrawnOnceItEnds();
    void nothingWithoutAProjectOrACanvas();
    void legendsFollowTheLayout_data();
    void legendsFollowTheLayout();
};

void TestCanvasManagerViewLists::projectFillsTheComboBoxes()
{
    // Views the project brought along: an unsaved one and a saved camera.
    Views()->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 2"), true)->isUnsavedView = true;
    Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false)->isStandardView = false;
    // Entries of an earlier project go.
    canvases->AddViewToComboBox(QStringLiteral("Old"), true, false);
    QVERIFY(ShowCanvases(4));
    canvases->SetCurrentProject(project);

    QStringList names;
    for (const QelViewport *view : Views()->GetListOfViews())
        names << view->cameraViewName;
    QCOMPARE(names.size(), 13);
    QCOMPARE(names.mid(0, 3), (QStringList{"Unsaved View 2", "Balcony", "Isometric View 1"}));
    QCOMPARE(canvases->viewNames, names);
    CheckListsMatch();
    for (int k = 0; k < 4; ++k)
        QCOMPARE(Greyed(Combo(k)), QStringList{"Unsaved View 2"});

    // Each canvas shows its default view, named in its combo box.
    const QStringList shown{"Isometric View 1", "Top View 1", "Front View", "Left View"};
    const QString ids[4] = {Views()->getIdOfView1(), Views()->getIdOfView2(), Views()->getIdOfView3(),
                            Views()->getIdOfView4()};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(Combo(k)->currentText(), shown.at(k));
        QCOMPARE(Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(k))->cameraViewName, shown.at(k));
        QCOMPARE(Views()->GetViewportSettings(ids[k])->cameraViewName, shown.at(k));
    }
    QCOMPARE(Views()->getCurrentViewport(), QStringLiteral("Viewport 1"));

    // The combo box row sits above the view, 4 pixels in, 11 down in the top
    // canvases and flush in the bottom ones.
    for (int k = 0; k < 4; ++k) {
        QWidget *container = canvases->GetParentView(AtCanvasManagerViewLists(k));
        const QPoint at = Combo(k)->mapTo(container, QPoint(0, 0));
        QCOMPARE(at, QPoint(4, k < 2 ? 11 : 0));
        QVERIFY(canvases->GetCanvas(AtCanvasManagerViewLists(k))->geometry().top() >= at.y() + 25);
    }
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        canvases->GetParentView(QEL_CANVAS_POSITION_FIRST)->grab().save(folder + QStringLiteral("/canvas-1.png"));

    // The user steps through the first combo box with the keyboard: above
    // "Balcony" lies only the greyed unsaved view, which cannot be taken; the
    // canvas's view shows each entry chosen.
    QComboBox *combo = Combo(0);
    QelModelSpaceView *first = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("Balcony"));
    QCOMPARE(first->GetCurrentViewSettings()->cameraViewName, QStringLiteral("Balcony"));
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("Balcony"));
    QCOMPARE(first->GetCurrentViewSettings()->cameraViewName, QStringLiteral("Balcony"));
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Isometric View 1"));
    QCOMPARE(first->GetCurrentViewSettings()->cameraViewName, QStringLiteral("Isometric View 1"));
    // The other canvases keep theirs.
    QCOMPARE(canvases->GetCanvas(QEL_CANVAS_POSITION_SECOND)->GetCurrentViewSettings()->cameraViewName,
             QStringLiteral("Top View 1"));

    // Unbinding empties them.
    canvases->SetCurrentProject(nullptr);
    QVERIFY(canvases->viewNames.isEmpty() && canvases->viewIds.isEmpty());
    QCOMPARE(Combo(3)->count(), 0);
}

void TestCanvasManagerViewLists::canvasesGetTheirViews_data()
{
    QTest::addColumn<int>("emptied");
    QTest::addColumn<QString>("defaultName");
    QTest::newRow("1") << 1 << "Isometric View 1";
    QTest::newRow("2") << 2 << "Top View 1";
    QTest::newRow("3") << 3 << "Front View";
    QTest::newRow("4") << 4 << "Left View";
}

void TestCanvasManagerViewLists::canvasesGetTheirViews()
{
    QFETCH(int, emptied);
    QFETCH(QString, defaultName);
    Views()->LoadViews();
    // Every canvas chose the bottom view but one, which chose none.
    const QString bottom = Views()->getIdOfDefaultBottomView();
    for (int k = 0; k < 4; ++k)
        Views()->SetIdOfCanvas(k, k + 1 == emptied ? QString() : bottom);
    Views()->setCurrentViewport(QStringLiteral("Viewport 3"));
    canvases->SetCurrentProject(project);
    for (int k = 0; k < 4; ++k) {
        const QString expected = k + 1 == emptied ? defaultName : QStringLiteral("Bottom View");
        QCOMPARE(Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(k))->cameraViewName, expected);
        QCOMPARE(Combo(k)->currentText(), expected);
        QVERIFY(!canvases->GetCanvas(AtCanvasManagerViewLists(k))->isHidden());
    }
    const QString ids[4] = {Views()->getIdOfView1(), Views()->getIdOfView2(), Views()->getIdOfView3(),
                            Views()->getIdOfView4()};
    QCOMPARE(Views()->GetViewportSettings(ids[emptied - 1])->cameraViewName, defaultName);
    // The current viewport is back as it was.
    QCOMPARE(Views()->getCurrentViewport(), QStringLiteral("Viewport 3"));
}

void TestCanvasManagerViewLists::invalidWindowIndex()
{
    canvases->SetCurrentProject(project);
    const QelViewport *before = Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_FIRST);
    log.mark();
    canvases->SetViewportToCanvas(Views()->getIdOfDefaultBakcView(), QEL_CANVAS_POSITION_NONE);
    QVERIFY(log.messages().contains(QStringLiteral("Invalid window index ")));
    QVERIFY(!Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_NONE));
    QCOMPARE(Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_FIRST), before);
    // An unknown id changes nothing either, and is not an error.
    canvases->SetViewportToCanvas(QStringLiteral("Camera 99"), QEL_CANVAS_POSITION_FIRST);
    QCOMPARE(Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_FIRST), before);
    QVERIFY(!log.messages().contains(QStringLiteral("Invalid window index ")));
    QVERIFY(!canvases->GetParentView(QEL_CANVAS_POSITION_NONE));
}

void TestCanvasManagerViewLists::captureViewport_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("markersShown");
    QTest::newRow("saved camera, markers shown") << false << true;
    QTest::newRow("saved camera, markers hidden") << false << false;
    QTest::newRow("unsaved view") << true << true;
}

void TestCanvasManagerViewLists::captureViewport()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, markersShown);
    project->projectSettings->viewPointsVisible = markersShown;
    QVERIFY(ShowCanvases(2));
    canvases->SetCurrentProject(project);
    QVERIFY(CanvasesShowTheirViewports());
    const QStringList before = canvases->viewNames;

    // Hidden canvas, no canvas at all: nothing is made.
    QVERIFY(!canvases->CaptureViewport(QStringLiteral("Hidden"), unsaved, QEL_CANVAS_POSITION_THIRD));
    QVERIFY(!canvases->CaptureViewport(QStringLiteral("Nowhere"), unsaved, QEL_CANVAS_POSITION_NONE));
    // A canvas showing no viewport has no camera to keep.
    QelModelSpaceView *second = canvases->GetCanvas(QEL_CANVAS_POSITION_SECOND);
    QelViewport *shown = second->GetCurrentViewSettings();
    ModelViewTestAccess::SetViewport(*second, nullptr);
    QVERIFY(!canvases->CaptureViewport(QStringLiteral("Empty"), unsaved, QEL_CANVAS_POSITION_SECOND));
    ModelViewTestAccess::SetViewport(*second, shown);
    QCOMPARE(canvases->viewNames, before);
    QCOMPARE(Views()->GetListOfViews().size(), 11);

    // The user's own camera in the top view.
    vtkCamera *live = second->GetCurrentRenderer()->GetActiveCamera();
    live->SetFocalPoint(3, 4, 0);
    live->SetPosition(3, 4, 40);
    live->SetViewUp(0, 1, 0);
    live->SetParallelScale(7);
    const QString name = unsaved ? QStringLiteral("Unsaved View 2") : QStringLiteral("Balcony");
    QelViewport *record = canvases->CaptureViewport(name, unsaved, QEL_CANVAS_POSITION_SECOND);
    QVERIFY(record);
    QCOMPARE(record->cameraViewId, unsaved ? name : QStringLiteral("Camera 6"));
    QCOMPARE(record->cameraViewName, name);
    QCOMPARE(record->cameraViewType, QEL_VIEW_TYPES_TOP_1);
    QVERIFY(!record->isStandardView);
    QCOMPARE(record->isUnsavedView, unsaved);
    // The camera as the canvas showed it, on the top view's settings.
    QCOMPARE((QVector<float>{record->cameraX, record->cameraY, record->cameraZ}), (QVector<float>{3, 4, 40}));
    QCOMPARE((QVector<float>{record->cameraFocalPointX, record->cameraFocalPointY, record->cameraFocalPointZ}),
             (QVector<float>{3, 4, 0}));
    QCOMPARE(record->viewCameraViewUpVectorY, 1.0f);
    QCOMPARE(record->cameraParallelScale, 7.0);
    QCOMPARE(record->zoomRatio, 40.0);
    QCOMPARE(record->cameraViewAzimuth, 0.0);
    QCOMPARE(record->viewReferencePlaneNormalZ, shown->viewReferencePlaneNormalZ);
    QCOMPARE(canvases->viewNames, QStringList(before) << name);
    CheckListsMatch();
    QCOMPARE(Greyed(Combo(0)), unsaved ? QStringList{name} : QStringList());
    // Shown in its canvas.
    QCOMPARE(Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_SECOND), record);
    QCOMPARE(Combo(1)->currentText(), name);

    QelCameraObject *marker = record->GetViewMarker();
    QCOMPARE(marker != nullptr, !unsaved);
    if (marker) {
        QCOMPARE(Views()->getViewpointsList(), QList<QelCameraObject *>{marker});
        const QList<vtkActor *> actors = marker->GetCameraActorList();
        for (int k = 0; k < 4; ++k) {
            vtkRenderer *renderer = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer();
            QVERIFY(renderer->HasViewProp(actors.at(k)));
            QCOMPARE(actors.at(k)->GetVisibility(), int(markersShown));
        }
    }
}

void TestCanvasManagerViewLists::renameAndDeleteKeepTheListsParallel()
{
    QVERIFY(ShowCanvases(1));
    canvases->SetCurrentProject(project);
    QVERIFY(CanvasesShowTheirViewports());
    QelViewport *first = canvases->CaptureViewport(QStringLiteral("Stage"), false, QEL_CANVAS_POSITION_FIRST);
    QVERIFY(first);
    QCOMPARE(first->cameraViewId, QStringLiteral("Camera 6"));

    // Refused names change nothing anywhere.
    for (const QString &refused : {QStringLiteral(" Top View 1 "), QStringLiteral("  "), QStringLiteral("Stage")}) {
        QVERIFY(!canvases->RenameViewPort(first->cameraViewId, refused));
        QCOMPARE(first->cameraViewName, QStringLiteral("Stage"));
        QCOMPARE(EntriesCanvasManagerViewLists(Combo(2)).last(), QStringLiteral("Stage"));
    }
    QVERIFY(!canvases->RenameViewPort(QStringLiteral("Camera 99"), QStringLiteral("Anything")));

    // The earlier camera takes the name the next one will get by default.
    QVERIFY(canvases->RenameViewPort(first->cameraViewId, QStringLiteral("Camera 7")));
    QCOMPARE(canvases->viewNames.last(), QStringLiteral("Camera 7"));
    CheckListsMatch();
    QelViewport *second = canvases->CaptureViewport(QString(), false, QEL_CANVAS_POSITION_FIRST);
    QVERIFY(second);
    QCOMPARE(second->cameraViewId, QStringLiteral("Camera 7"));
    QCOMPARE(second->cameraViewName, QStringLiteral("Camera 7"));
    QCOMPARE(canvases->viewNames.count(QStringLiteral("Camera 7")), 2);
    // The first of equal names stands for the earlier view.
    QCOMPARE(canvases->GetFirstViewByName(QStringLiteral("Camera 7")), first);
    QVERIFY(!canvases->GetFirstViewByName(QStringLiteral("Nobody")));
    QVERIFY(second->GetViewMarker());
    // The first canvas shows it, as after choosing it there.
    QelModelSpaceView *firstCanvas = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    ModelViewTestAccess::SetViewport(*firstCanvas, second);
    int propsBefore[4];
    for (int k = 0; k < 4; ++k)
        propsBefore[k] = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems();

    // Deleting the later one takes its own entry: the earlier view keeps its.
    canvases->DeleteViewport(QStringLiteral("Camera 7"));
    QVERIFY(!Views()->HasViewport(QStringLiteral("Camera 7")));
    QCOMPARE(canvases->viewNames.count(QStringLiteral("Camera 7")), 1);
    QCOMPARE(canvases->viewIds.last(), QStringLiteral("Camera 6"));
    QCOMPARE(canvases->GetFirstViewByName(QStringLiteral("Camera 7")), first);
    CheckListsMatch();
    QCOMPARE(Views()->getViewpointsList(), QList<QelCameraObject *>{first->GetViewMarker()});
    // Its marker left every view; the canvas that showed it took its default.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems(),
                 propsBefore[k] - 1);
    QCOMPARE(Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_FIRST)->cameraViewName,
             QStringLiteral("Isometric View 1"));
    QCOMPARE(Combo(0)->currentText(), QStringLiteral("Isometric View 1"));
    ModelViewTestAccess::SetViewport(*firstCanvas, Views()->GetViewportSettingsAt(QEL_CANVAS_POSITION_FIRST));

    // An unknown id changes nothing.
    const QStringList names = canvases->viewNames;
    canvases->DeleteViewport(QStringLiteral("Camera 7"));
    QCOMPARE(canvases->viewNames, names);

    // An unknown name leaves the names as they are; a known one takes the
    // first entry of it out of the names and every combo box.
    canvases->RemoveViewFromComboBox(QStringLiteral("Nobody"));
    QCOMPARE(canvases->viewNames, names);
    canvases->RemoveViewFromComboBox(QStringLiteral("Top View 1"));
    QVERIFY(!canvases->viewNames.contains(QStringLiteral("Top View 1")));
    QCOMPARE(canvases->viewNames.size(), names.size() - 1);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(EntriesCanvasManagerViewLists(Combo(k)), canvases->viewNames);

    // A view no canvas shows is only deleted: every canvas keeps its view.
    QelViewport *shownBefore[4];
    for (int k = 0; k < 4; ++k)
        shownBefore[k] = Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(k));
    canvases->DeleteViewport(QStringLiteral("Camera 6"));
    QVERIFY(!canvases->viewIds.contains(QStringLiteral("Camera 6")));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(k)), shownBefore[k]);
}

void TestCanvasManagerViewLists::unsavedViewPerCanvas_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("canvas");
    QTest::newRow("single view: the current canvas, whatever the position") << false << 3 << "Viewport 1" << 0;
    QTest::newRow("grid: canvas 4") << true << 3 << "Viewport 1" << 3;
    QTest::newRow("grid: canvas 2") << true << 1 << "Viewport 4" << 1;
    QTest::newRow("grid: another position is canvas 1") << true << 4 << "Viewport 3" << 0;
}

void TestCanvasManagerViewLists::unsavedViewPerCanvas()
{
    QFETCH(bool, grid);
    QFETCH(int, position);
    QFETCH(QString, current);
    QFETCH(int, canvas);
    QVERIFY(ShowCanvases(4));
    canvases->SetGridViewShown(grid);
    canvases->SetCurrentProject(project);
    QVERIFY(CanvasesShowTheirViewports());
    Views()->setCurrentViewport(current);
    QelViewport *(QelViewManager::*const slot[4])() const = {
        &QelViewManager::GetUnsavedTopLeftView, &QelViewManager::GetUnsavedTopRightView,
        &QelViewManager::GetUnsavedBottomLeftView, &QelViewManager::GetUnsavedBottomRightView};
    const QString name = QStringLiteral("Unsaved View ") + QString::number(canvas + 1);

    QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(canvas));
    // Without the view that changed, nothing happens.
    Views()->UpdateUnsavedViewPoints(nullptr, false, AtCanvasManagerViewLists(position));
    QVERIFY(!(Views()->*slot[canvas])());
    Views()->UpdateUnsavedViewPoints(view->GetCurrentViewSettings(), false, AtCanvasManagerViewLists(position));
    QelViewport *unsaved = (Views()->*slot[canvas])();
    QVERIFY(unsaved);
    QCOMPARE(unsaved->cameraViewId, name);
    QVERIFY(unsaved->isUnsavedView && !unsaved->isStandardView && !unsaved->GetViewMarker());
    QCOMPARE(Views()->GetViewportSettingsAt(AtCanvasManagerViewLists(canvas)), unsaved);
    for (int k = 0; k < 4; ++k) {
        if (k != canvas)
            QVERIFY(!(Views()->*slot[k])());
    }
    QCOMPARE(canvases->viewNames.count(name), 1);
    QCOMPARE(Greyed(Combo(0)), QStringList{name});

    // The camera moves on: the same unsaved view follows it.
    ModelViewTestAccess::SetViewport(*view, unsaved);
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    camera->SetPosition(7, 8, 9);
    Views()->UpdateUnsavedViewPoints(unsaved, false, AtCanvasManagerViewLists(position));
    QCOMPARE((Views()->*slot[canvas])(), unsaved);
    QCOMPARE(unsaved->cameraX, 7.0f);
    QCOMPARE(unsaved->cameraZ, 9.0f);
    QCOMPARE(canvases->viewNames.count(name), 1);
    CheckListsMatch();

    // Leaving it deletes it from the registry, both lists and the combo boxes.
    ModelViewTestAccess::SetViewport(*view, nullptr);
    Views()->DeleteUnsavedViewInPosition(AtCanvasManagerViewLists(position));
    QVERIFY(!(Views()->*slot[canvas])());
    QVERIFY(!Views()->HasViewport(name));
    QVERIFY(!canvases->viewNames.contains(name));
    CheckListsMatch();
}

void TestCanvasManagerViewLists::markersInTheViews()
{
    canvases->SetCurrentProject(project);
    QelViewport *camera = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    camera->SetViewMarker(Views()->GetViewMarkerForViewport(camera));
    const QList<vtkActor *> actors = camera->GetViewMarker()->GetCameraActorList();
    // In the view and among its pickable props, so a pick finds the camera.
    auto holds = [&](int k, int actor) {
        QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(k));
        const bool drawn = view->GetCurrentRenderer()->HasViewProp(actors.at(actor)) != 0;
        const bool pickable = ModelViewTestAccess::PickList(*view)->IsItemPresent(actors.at(actor)) != 0;
        return drawn && pickable ? 1 : drawn || pickable ? -1 : 0;
    };
    // Actor n in view n, and only there.
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 4; ++a)
            QCOMPARE(holds(k, a), k == a ? 1 : 0);
    }
    canvases->RemoveViewpointObject(camera->GetViewMarker());
    for (int k = 0; k < 4; ++k)
        QCOMPARE(holds(k, k), 0);
    canvases->RestoreViewPoints();
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 4; ++a)
            QCOMPARE(holds(k, a), k == a ? 1 : 0);
    }
    // Deleting the camera takes its marker out of every view.
    int propsBefore[4];
    for (int k = 0; k < 4; ++k)
        propsBefore[k] = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems();
    canvases->DeleteViewport(camera->cameraViewId);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems(),
                 propsBefore[k] - 1);
    QVERIFY(Views()->getViewpointsList().isEmpty());
    QVERIFY(!Views()->HasViewport(QStringLiteral("Camera 6")));
}

void TestCanvasManagerViewLists::viewsLetGoOfTheProject_data()
{
    QTest::addColumn<bool>("switchProjects");
    QTest::newRow("unbound") << false;
    QTest::newRow("another project bound") << true;
}

void TestCanvasManagerViewLists::viewsLetGoOfTheProject()
{
    QFETCH(bool, switchProjects);
    QelProject other;
    QVERIFY(ShowCanvases(4));
    canvases->SetCurrentProject(project);
    const QList<QelModelSpaceView *> previews = {canvases->previewForObjectSettings, canvases->previewForBeamControl,
                                                 canvases->previewForFlownInsert};
    double bounds[6] = {-1, 1, -1, 1, 0, 2};
    for (QelModelSpaceView *preview : previews)
        preview->ResetPreviewCanvas(preview->GetCurrentRenderer(), bounds, false, false);
    QList<QelModelSpaceView *> views = previews;
    for (int k = 0; k < 4; ++k)
        views << canvases->GetCanvas(AtCanvasManagerViewLists(k));
    for (QelModelSpaceView *view : qAsConst(views))
        QVERIFY(Views()->GetListOfViews().contains(view->GetCurrentViewSettings()));

    canvases->SetCurrentProject(switchProjects ? &other : nullptr);
    // The project goes with its views; another becomes the active one.
    QelProjectManager::DeleteInstance();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();

    for (int i = 0; i < views.size(); ++i) {
        QelViewport *shown = views.at(i)->GetCurrentViewSettings();
        // The four canvases show the bound project's views, the previews
        // nothing until a dialog borrows them again.
        if (switchProjects && i >= previews.size())
            QVERIFY(other.viewManager->GetListOfViews().contains(shown));
        else
            QCOMPARE(shown, static_cast<QelViewport *>(nullptr));
        // Neither reads nor writes the deleted views.
        views.at(i)->UpdateGrid();
        views.at(i)->UpdateZoomLevel(12.0, 3.0);
    }
    for (int k = 0; k < 4; ++k) {
        const QelViewport *shown = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentViewSettings();
        QCOMPARE(Combo(k)->currentIndex(), shown ? canvases->viewIds.indexOf(shown->cameraViewId) : -1);
    }
    canvases->SetCurrentProject(nullptr);
}

void TestCanvasManagerViewLists::viewInsertedTwiceHasOneMarker()
{
    canvases->SetCurrentProject(project);
    QelViewport *camera = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    canvases->InsertNewView(camera);
    QelCameraObject *marker = camera->GetViewMarker();
    QVERIFY(marker);
    canvases->InsertNewView(camera);
    QCOMPARE(camera->GetViewMarker(), marker);
    QCOMPARE(Views()->getViewpointsList(), QList<QelCameraObject *>{marker});
    QCOMPARE(canvases->viewNames.count(QStringLiteral("Balcony")), 1);
    CheckListsMatch();
    // The listed marker is the live one, in its views.
    Views()->SetCameraVisibility(false);
    const QList<vtkActor *> actors = marker->GetCameraActorList();
    for (int k = 0; k < actors.size(); ++k) {
        QVERIFY(!actors.at(k)->GetVisibility());
        QVERIFY(canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->HasViewProp(actors.at(k)));
    }
    Views()->SetCameraVisibility(true);
    for (vtkActor *actor : actors)
        QVERIFY(actor->GetVisibility());
}

void TestCanvasManagerViewLists::removedMarkerComesBack()
{
    canvases->SetCurrentProject(project);
    QelViewport *camera = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    camera->SetViewMarker(Views()->GetViewMarkerForViewport(camera));
    vtkActor *actor = camera->GetViewMarker()->GetCameraActorList().at(0);
    QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(0));
    // Out of the renderer and the pick list alike, so the marker's way back
    // finds it missing from both.
    canvases->RemoveActor(actor);
    QVERIFY(!view->GetCurrentRenderer()->HasViewProp(actor));
    QVERIFY(!ModelViewTestAccess::PickList(*view)->IsItemPresent(actor));
    canvases->RestoreViewPoints();
    QVERIFY(view->GetCurrentRenderer()->HasViewProp(actor));
    QVERIFY(ModelViewTestAccess::PickList(*view)->IsItemPresent(actor));
}

void TestCanvasManagerViewLists::highlightsClearedInEveryView()
{
    QVERIFY(ShowCanvases(4));
    canvases->SetCurrentProject(project);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 0; k < 4; ++k) {
        QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(k));
        ModelViewTestAccess::SetVertexHighlight(*view, QelActor::New());
        spies.push_back(std::make_unique<QSignalSpy>(view, &QelModelSpaceView::objectsHighlighted));
    }
    canvases->ClearHighlights(QStringLiteral("Open"));
    for (int k = 0; k < 4; ++k) {
        QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(k));
        QVERIFY(!ModelViewTestAccess::VertexHighlight(*view));
        QVERIFY(!ModelViewTestAccess::VertexHighlighted(*view));
        QCOMPARE(spies.at(k)->count(), 1);
    }
}

void TestCanvasManagerViewLists::equalNamesSelectTheirOwnEntry()
{
    QelViewport *first = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    QelViewport *second = Views()->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Balcony"), false);
    QVERIFY(first && second);
    QCOMPARE(second->cameraViewName, first->cameraViewName);
    first->isStandardView = second->isStandardView = false;
    canvases->SetCurrentProject(project);
    for (QelViewport *shown : {second, first}) {
        canvases->SetViewportToCanvas(shown->cameraViewId, AtCanvasManagerViewLists(0));
        QCOMPARE(canvases->GetCanvas(AtCanvasManagerViewLists(0))->GetCurrentViewSettings(), shown);
        QCOMPARE(Combo(0)->currentIndex(), canvases->viewIds.indexOf(shown->cameraViewId));
    }
}

void TestCanvasManagerViewLists::unknownIdFallsBackToTheDefault()
{
    QelViewport *camera = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    canvases->SetCurrentProject(project);
    canvases->SetViewportToCanvas(camera->cameraViewId, AtCanvasManagerViewLists(1));
    QCOMPARE(canvases->GetCanvas(AtCanvasManagerViewLists(1))->GetCurrentViewSettings(), camera);
    // A file's id of a view that is gone.
    Views()->setIdOfView2(QStringLiteral("Camera 99"));
    canvases->SetViews();
    const QString top = Views()->getIdOfDefaultTopView();
    QVERIFY(!top.isEmpty());
    QCOMPARE(canvases->GetCanvas(AtCanvasManagerViewLists(1))->GetCurrentViewSettings(), Views()->GetViewportSettings(top));
    QCOMPARE(Views()->getIdOfView2(), top);
}

namespace {

std::vector<vtkSmartPointer<vtkActor>> ActorsOf(const QelCameraObject *marker)
{
    std::vector<vtkSmartPointer<vtkActor>> held;
    if (marker) {
        for (vtkActor *actor : marker->GetCameraActorList())
            held.emplace_back(actor);
    }
    return held;
}

// One saved camera and the unsaved view of canvas 1, camera points on.
const QByteArray ONE_CAMERA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KELD3D>"
                              "<workspaceSettings><cameraPoint>1</cameraPoint></workspaceSettings>"
                              "<viewPoints><currentViewPort>Viewport 1</currentViewPort>"
                              "<viewPoint><cameraViewName>Balcony</cameraViewName><cameraViewType>3</cameraViewType>"
                              "<cameraViewId>Camera 6</cameraViewId><isStandardView>false</isStandardView>"
                              "<cameraY>-20</cameraY></viewPoint>"
                              "<viewPoint><isUnsavedView>true</isUnsavedView><cameraViewName>Unsaved View 1</cameraViewName>"
                              "<isStandardView>false</isStandardView></viewPoint>"
                              "</viewPoints></KELD3D>";

} // namespace

void TestCanvasManagerViewLists::switchingProjectsMovesTheMarkers_data()
{
    QTest::addColumn<bool>("deletedFirst");
    QTest::addColumn<bool>("markersShown");
    QTest::newRow("switched, camera points on") << false << true;
    QTest::newRow("switched, camera points off") << false << false;
    QTest::newRow("the shown project deleted before the switch") << true << true;
}

void TestCanvasManagerViewLists::switchingProjectsMovesTheMarkers()
{
    QFETCH(bool, deletedFirst);
    QFETCH(bool, markersShown);
    auto first = std::make_unique<QelProject>();
    QelProject second;
    second.projectSettings->viewPointsVisible = markersShown;
    canvases->SetCurrentProject(first.get());
    QelViewport *balcony = first->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    balcony->isStandardView = false;
    canvases->InsertNewView(balcony);
    // The actors outlive their camera here, so that the views can be asked
    // about them after the first project is gone.
    const std::vector<vtkSmartPointer<vtkActor>> firstActors = ActorsOf(balcony->GetViewMarker());
    QCOMPARE(ViewsHolding(firstActors), 4);
    QelViewport *desk = second.viewManager->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Desk"), false);
    desk->isStandardView = false;
    second.viewManager->TakeOnReadView(desk);
    const std::vector<vtkSmartPointer<vtkActor>> secondActors = ActorsOf(desk->GetViewMarker());
    QCOMPARE(secondActors.size(), size_t(4));
    QCOMPARE(ViewsHolding(secondActors), 0);

    if (deletedFirst)
        first.reset();
    canvases->SetCurrentProject(&second);
    QCOMPARE(ViewsHolding(firstActors), 0);
    QCOMPARE(ViewsHolding(secondActors), 4);
    for (const vtkSmartPointer<vtkActor> &actor : secondActors)
        QCOMPARE(actor->GetVisibility(), int(markersShown));

    canvases->SetCurrentProject(nullptr);
    QCOMPARE(ViewsHolding(secondActors), 0);
    QVERIFY(!AnyMarkerInTheViews());
}

void TestCanvasManagerViewLists::readIntoAProjectNotShown_data()
{
    QTest::addColumn<bool>("otherShown");
    QTest::newRow("another project shown") << true;
    QTest::newRow("no project shown") << false;
}

void TestCanvasManagerViewLists::readIntoAProjectNotShown()
{
    QFETCH(bool, otherShown);
    if (otherShown)
        canvases->SetCurrentProject(project);
    const QStringList names = canvases->viewNames;
    const QStringList ids = canvases->viewIds;
    const QStringList entries = EntriesCanvasManagerViewLists(Combo(0));
    auto read = std::make_unique<QelProject>();
    QVERIFY(QelProjectXMLParser().ReadXMLBytes(*read, ONE_CAMERA));

    // The read project has its camera, marker and unsaved view...
    QelViewManager *readViews = read->viewManager;
    QelViewport *camera = readViews->GetViewportSettings(QStringLiteral("Camera 6"));
    QVERIFY(camera);
    QVERIFY(camera->GetViewMarker());
    QVERIFY(readViews->getViewpointsList().contains(camera->GetViewMarker()));
    QCOMPARE(readViews->GetUnsavedTopLeftView(), readViews->GetViewportSettings(QStringLiteral("Unsaved View 1")));
    QVERIFY(readViews->GetUnsavedTopLeftView());
    // ...the shown one none of it, and its lists are as they were.
    QVERIFY(Views()->getViewpointsList().isEmpty());
    QVERIFY(!Views()->GetUnsavedTopLeftView());
    QVERIFY(!Views()->HasViewport(QStringLiteral("Unsaved View 1")));
    if (otherShown) {
        QCOMPARE(canvases->viewNames, names);
        QCOMPARE(canvases->viewIds, ids);
        QCOMPARE(EntriesCanvasManagerViewLists(Combo(0)), entries);
    }
    // The markers wait outside the views until their project is bound.
    QList<std::vector<vtkSmartPointer<vtkActor>>> markers;
    for (const QelCameraObject *marker : readViews->getViewpointsList())
        markers << ActorsOf(marker);
    for (const auto &actors : qAsConst(markers))
        QCOMPARE(ViewsHolding(actors), 0);

    canvases->SetCurrentProject(read.get());
    for (const auto &actors : qAsConst(markers))
        QCOMPARE(ViewsHolding(actors), 4);
    QCOMPARE(canvases->viewNames.count(QStringLiteral("Balcony")), 1);
    CheckListsMatch(*readViews);

    // Back to the first project, and the read one closed: nothing of it is
    // left in the views or in the first project's markers.
    canvases->SetCurrentProject(otherShown ? project : nullptr);
    for (const auto &actors : qAsConst(markers))
        QCOMPARE(ViewsHolding(actors), 0);
    read.reset();
    Views()->SetCameraVisibility(false);
    QVERIFY(!AnyMarkerInTheViews());
}

void TestCanvasManagerViewLists::reopenedProjectShowsItsCameras_data()
{
    QTest::addColumn<int>("canvas");
    QTest::addColumn<bool>("boundFirst");
    QTest::addColumn<QString>("next");
    // Read as the main window reads, into the project it has just bound;
    // and into a project bound afterwards, whose standard views then take
    // the numbers after the kept camera.
    QTest::newRow("canvas 1") << 0 << true << "Camera 8";
    QTest::newRow("canvas 3") << 2 << true << "Camera 8";
    QTest::newRow("canvas 1, bound after reading") << 0 << false << "Camera 19";
}

void TestCanvasManagerViewLists::reopenedProjectShowsItsCameras()
{
    QFETCH(int, canvas);
    QFETCH(bool, boundFirst);
    QFETCH(QString, next);
    canvases->SetCurrentProject(project);
    QelViewport *made[2] = {};
    for (QelViewport *&camera : made) {
        camera = Views()->CreateViewport(QEL_VIEW_TYPES_TOP_1, QString(), false);
        camera->isStandardView = false;
        camera->cameraZ = 77;
        canvases->InsertNewView(camera);
    }
    QCOMPARE(made[1]->cameraViewId, QStringLiteral("Camera 7"));
    QVERIFY(canvases->RenameViewPort(QStringLiteral("Camera 7"), QStringLiteral("Desk")));
    canvases->DeleteViewport(QStringLiteral("Camera 6"));
    // The user picks the camera in the canvas's combo box.
    canvases->SetViewportToCanvas(QStringLiteral("Camera 7"), AtCanvasManagerViewLists(canvas));
    Views()->setCurrentViewport(QStringLiteral("Viewport ") + QString::number(canvas + 1));
    Views()->UpdateViewCurrentIds(QStringLiteral("Camera 7"), AtCanvasManagerViewLists(canvas));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("project.xml"));
    QVERIFY(QelProjectXMLParser().SaveXMLFile(*project, file));

    QelProject reopened;
    if (boundFirst)
        canvases->SetCurrentProject(&reopened);
    QVERIFY(QelProjectXMLParser().ReadXMLData(reopened, file));
    if (boundFirst)
        canvases->SetViews();
    else
        canvases->SetCurrentProject(&reopened);
    const QelViewport *shown = canvases->GetCanvas(AtCanvasManagerViewLists(canvas))->GetCurrentViewSettings();
    QVERIFY(shown);
    QCOMPARE(shown->cameraViewId, QStringLiteral("Camera 7"));
    QCOMPARE(shown->cameraViewName, QStringLiteral("Desk"));
    QCOMPARE(shown->cameraZ, 77.0f);
    QCOMPARE(Combo(canvas)->currentText(), QStringLiteral("Desk"));
    // No later camera takes a kept id.
    QCOMPARE(reopened.viewManager->CreateViewport(QEL_VIEW_TYPES_LEFT, QString(), false)->cameraViewId, next);
    canvases->SetCurrentProject(nullptr);
}

// While the project is rebuilt from saved properties (an open, an undo) the
// shown views are not drawn for each object read; a refresh after the
// rebuild draws them.
void TestCanvasManagerViewLists::rebuildDrawnOnceItEnds()
{
    QVERIFY(ShowCanvases(2));
    canvases->SetCurrentProject(project);
    int renders = 0;
    vtkNew<vtkCallbackCommand> counter;
    counter->SetClientData(&renders);
    counter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
    for (int k = 0; k < 2; ++k)
        canvases->GetCanvas(AtCanvasManagerViewLists(k))->renderWindow()->AddObserver(vtkCommand::StartEvent, counter);
    project->setIsObjCreatedFromSavedProp(true);
    canvases->RefreshDisplay();
    canvases->Render(false, false, false);
    QCOMPARE(renders, 0);
    project->setIsObjCreatedFromSavedProp(false);
    // However often the command refreshes, each view draws once, when
    // control is back in the event loop.
    canvases->RefreshDisplay();
    canvases->RefreshDisplay();
    canvases->Refresh();
    QCOMPARE(renders, 0);
    QTRY_COMPARE(renders, 2);
    QTest::qWait(50);
    QCOMPARE(renders, 2);
    for (int k = 0; k < 2; ++k)
        canvases->GetCanvas(AtCanvasManagerViewLists(k))->renderWindow()->RemoveObserver(counter);
}

void TestCanvasManagerViewLists::zoomReachesTheVisibleViewsOnly()
{
    QVERIFY(ShowCanvases(2));
    canvases->SetCurrentProject(project);
    QVERIFY(CanvasesShowTheirViewports());
    // Something to fit: a camera marker in every view.
    QelViewport *camera = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->SetViewMarker(Views()->GetViewMarkerForViewport(camera));
    double before[4][3];
    for (int k = 0; k < 4; ++k) {
        vtkCamera *live = canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetActiveCamera();
        live->SetFocalPoint(9000, 9000, 0);
        live->SetPosition(9000, 9000, 100);
        live->GetPosition(before[k]);
    }
    canvases->ZoomToExtents();
    for (int k = 0; k < 4; ++k) {
        double after[3];
        canvases->GetCanvas(AtCanvasManagerViewLists(k))->GetCurrentRenderer()->GetActiveCamera()->GetPosition(after);
        const bool moved = after[0] != before[k][0] || after[1] != before[k][1] || after[2] != before[k][2];
        QCOMPARE(moved, k < 2);
    }
    // The next fit of the visible views shows the venue, once.
    canvases->SetZoomToAll(true);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(ModelViewTestAccess::ZoomAll(*canvases->GetCanvas(AtCanvasManagerViewLists(k))), k < 2);
    canvases->ZoomToExtents();
    for (int k = 0; k < 4; ++k)
        QVERIFY(!ModelViewTestAccess::ZoomAll(*canvases->GetCanvas(AtCanvasManagerViewLists(k))));
}

void TestCanvasManagerViewLists::nothingWithoutAProjectOrACanvas()
{
    QVERIFY(ShowCanvases(1));
    QelViewport record(QEL_VIEW_TYPES_FRONT, QStringLiteral("Record"));
    QelModelSpaceView *first = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QelViewport shown(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Shown"));
    ModelViewTestAccess::SetViewport(*first, &shown);
    // No project bound.
    canvases->UpdateViewWithSettingAtCanvas(&record, false, QEL_CANVAS_POSITION_FIRST);
    QCOMPARE(record.cameraViewType, QEL_VIEW_TYPES_FRONT);
    QVERIFY(!canvases->CaptureViewport(QStringLiteral("C"), false, QEL_CANVAS_POSITION_FIRST));
    QVERIFY(!canvases->RenameViewPort(QStringLiteral("Camera 1"), QStringLiteral("New")));
    canvases->DeleteViewport(QStringLiteral("Camera 1"));
    QVERIFY(!canvases->GetFirstViewByName(QStringLiteral("Shown")));
    QVERIFY(canvases->viewNames.isEmpty() && canvases->viewIds.isEmpty());

    // Bound, but no canvas there.
    canvases->SetCurrentProject(project);
    ModelViewTestAccess::SetViewport(*first, &shown);
    canvases->UpdateViewWithSettingAtCanvas(&record, false, QEL_CANVAS_POSITION_NONE);
    canvases->UpdateViewWithSettingAtCanvas(&record, false, QEL_CANVAS_POSITION_THIRD);
    QCOMPARE(record.cameraViewType, QEL_VIEW_TYPES_FRONT);
    // The visible canvas copies its view into the record, id and name kept.
    canvases->UpdateViewWithSettingAtCanvas(&record, false, QEL_CANVAS_POSITION_FIRST);
    QCOMPARE(record.cameraViewType, QEL_VIEW_TYPES_TOP_1);
    QCOMPARE(record.cameraViewName, QStringLiteral("Record"));
    ModelViewTestAccess::SetViewport(*first, nullptr);
}

void TestCanvasManagerViewLists::legendsFollowTheLayout_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("canvas");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QSize>("maximum");
    // A 1000 x 800 pixel view on a screen of pixel ratio 1.
    QTest::newRow("single view, canvas 1") << false << 0 << QPointF(0.91, 0.6875) << QSize(50, 225);
    QTest::newRow("grid, canvas 1") << true << 0 << QPointF(0.9248, 0.760125) << QSize(45, 168);
    QTest::newRow("grid, canvas 3") << true << 2 << QPointF(0.9248, 0.760125) << QSize(45, 168);
    QTest::newRow("single view, canvas 3 keeps its layout") << false << 2 << QPointF(0.1, 0.2) << QSize(11, 22);
}

void TestCanvasManagerViewLists::legendsFollowTheLayout()
{
    QFETCH(bool, grid);
    QFETCH(int, canvas);
    QFETCH(QPointF, position);
    QFETCH(QSize, maximum);
    QelModelSpaceView *view = canvases->GetCanvas(AtCanvasManagerViewLists(canvas));
    view->setFixedSize(1000, 800);
    QWidget *container = canvases->GetParentView(AtCanvasManagerViewLists(canvas));
    container->show();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    view->renderWindow()->Render();
    QCOMPARE(view->renderWindow()->GetSize()[0], 1000);
    QelScalarBarActor *legend = view->GetColourBarActor();
    legend->SetPosition(0.1, 0.2);
    legend->SetMaximumWidthInPixels(11);
    legend->SetMaximumHeightInPixels(22);
    legend->GetFrameProperty()->SetOpacity(0.3);
    // A hidden legend is left alone.
    legend->SetVisibility(false);
    canvases->SetGridViewShown(grid);
    QCOMPARE(legend->GetPosition()[0], 0.1);
    QCOMPARE(legend->GetFrameProperty()->GetOpacity(), 0.3);
    legend->SetVisibility(true);
    canvases->SetGridViewShown(grid);
    QCOMPARE(canvases->IsGridViewShown(), grid);
    QVERIFY(qAbs(legend->GetPosition()[0] - position.x()) < 1e-9);
    QVERIFY(qAbs(legend->GetPosition()[1] - position.y()) < 1e-9);
    QCOMPARE(QSize(legend->GetMaximumWidthInPixels(), legend->GetMaximumHeightInPixels()), maximum);
    QVERIFY(legend->GetDrawBackground());
    QCOMPARE(legend->GetVerticalTitleSeparation(), 5);
    QCOMPARE(legend->GetFrameProperty()->GetOpacity(), 0.7);
    QCOMPARE(legend->GetBackgroundProperty()->GetLineWidth(), 2.0f);
}

KELD_VTK_WIDGET_TEST_MAIN(TestCanvasManagerViewLists)
#include "tst_canvas_manager_view_lists.moc"
