// The view manager's registry without any window: the standard views of a
// fresh project and the camera ids after them, renaming and removing views
// (the marker leaving the views before its viewport goes), the canvas ids,
// the markers it makes, and the viewports manager's lookups.
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Graphics/QelViewportsManager.h"
#include "MainWindow/QelCanvasManager.h"

#include "Graphics/QelActor.h"
#include "tests/SpeakerData/LogTail.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkProperty.h>

#include <memory>

class TestViewManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QelViewManager> views;
    LogTail log;

private slots:
    void initTestCase() { log.open(); }
    void init() { views.reset(new QelViewManager); }
    void cleanup()
    {
        QelCanvasManager::SetCallRecorder(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        views.reset();
    }

    void standardViews_data();
    void standardViews();
    void camerasAfterTheStandardViews();
    void rename_data();
    void rename();
    void removeTakesTheMarkerOutFirst();
    void removeClearsEveryReference();
    void canvasIds_data();
    void canvasIds();
    void markerOfAViewport();
    void viewportsManagerLookups();
};

void TestViewManager::standardViews_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("perspective");
    QTest::newRow("iso 1") << 0 << "Isometric View 1" << 0 << "Camera 18446744073709551611" << true;
    QTest::newRow("iso 2") << 1 << "Isometric View 2" << 8 << "Camera 18446744073709551612" << true;
    QTest::newRow("iso 3") << 2 << "Isometric View 3" << 9 << "Camera 18446744073709551613" << true;
    QTest::newRow("iso 4") << 3 << "Isometric View 4" << 10 << "Camera 18446744073709551614" << true;
    QTest::newRow("top 1") << 4 << "Top View 1" << 1 << "Camera 18446744073709551615" << false;
    QTest::newRow("top 2 wraps") << 5 << "Top View 2" << 7 << "Camera 0" << false;
    QTest::newRow("left") << 6 << "Left View" << 5 << "Camera 1" << false;
    QTest::newRow("right") << 7 << "Right View" << 6 << "Camera 2" << false;
    QTest::newRow("front") << 8 << "Front View" << 3 << "Camera 3" << false;
    QTest::newRow("back") << 9 << "Back View" << 4 << "Camera 4" << false;
    QTest::newRow("bottom") << 10 << "Bottom View" << 2 << "Camera 5" << false;
}

void TestViewManager::standardViews()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, perspective);
    QVERIFY(views->GetListOfViews().isEmpty());
    views->LoadViews();
    // A second load makes nothing new.
    views->LoadViews();
    const QList<QelViewport *> list = views->GetListOfViews();
    QCOMPARE(list.size(), 11);
    const QelViewport *view = list.at(index);
    QCOMPARE(view, views->GetStandardView(index));
    QCOMPARE(view->cameraViewName, name);
    QCOMPARE(int(view->cameraViewType), type);
    QCOMPARE(view->cameraViewId, id);
    QCOMPARE(view->isPerspectiveView, perspective);
    QVERIFY(view->isStandardView && !view->isUnsavedView && !view->GetViewMarker());
    QVERIFY(views->IsAStandardView(view));
    QCOMPARE(views->GetViewportSettings(id), view);
    const QString ids[11] = {views->getIdOfDefaultIsoView(),   views->getIdOfDefaultIsoView1(),
                             views->getIdOfDefaultIsoView2(),  views->getIdOfDefaultIsoView3(),
                             views->getIdOfDefaultTopView(),   views->getIdOfDefaultTopView1(),
                             views->getIdOfDefaultLeftView(),  views->getIdOfDefaultRightView(),
                             views->getIdOfDefaultFrontView(), views->getIdOfDefaultBakcView(),
                             views->getIdOfDefaultBottomView()};
    QCOMPARE(ids[index], id);
}

void TestViewManager::camerasAfterTheStandardViews()
{
    // The canvas manager lists every id the view manager makes.
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
    views->LoadViews();
    QCOMPARE(canvases->viewIds.size(), 11);
    QelViewport *camera = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    QCOMPARE(camera->cameraViewId, QStringLiteral("Camera 6"));
    QCOMPARE(camera->cameraViewName, QStringLiteral("Balcony"));
    QCOMPARE(camera->cameraViewType, QEL_VIEW_TYPES_FRONT);
    QCOMPARE(views->GetCameraCounter(), quint64(7));

    // An unsaved view is keyed by its name and leaves the counter alone.
    QelViewport *unsaved = views->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 2"), true);
    QCOMPARE(unsaved->cameraViewId, QStringLiteral("Unsaved View 2"));
    QCOMPARE(unsaved->cameraViewName, QStringLiteral("Unsaved View 2"));
    QCOMPARE(views->GetCameraCounter(), quint64(7));
    // A second one of that name could not be told apart: none is made.
    log.mark();
    QVERIFY(!views->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 2"), true));
    QVERIFY(log.messages().contains(
        QStringLiteral("QelViewManager::CreateViewport: a view with the id \"Unsaved View 2\" exists already")));

    QelViewport *unnamed = views->CreateViewport(QEL_VIEW_TYPES_LEFT, QString(), false);
    QCOMPARE(unnamed->cameraViewId, QStringLiteral("Camera 7"));
    QCOMPARE(unnamed->cameraViewName, QStringLiteral("Camera 7"));

    QCOMPARE(views->GetListOfViews().size(), 14);
    QCOMPARE(canvases->viewIds.mid(11), (QStringList{"Camera 6", "Unsaved View 2", "Camera 7"}));
    for (const QelViewport *view : {camera, unsaved, unnamed})
        QVERIFY(!views->IsAStandardView(view));
}

void TestViewManager::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("new name") << "Stage" << true;
    QTest::newRow("blanks kept") << "  Stage left " << true;
    QTest::newRow("another view's name") << "Top View 1" << false;
    QTest::newRow("another view's name once trimmed") << " Top View 1\t" << false;
    QTest::newRow("its own name") << "Balcony" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("case differs") << "top view 1" << true;
}

void TestViewManager::rename()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    views->LoadViews();
    QelViewport *camera = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    QCOMPARE(views->RenameViewPort(camera->cameraViewId, name), accepted);
    QCOMPARE(camera->cameraViewName, accepted ? name : QStringLiteral("Balcony"));
    QCOMPARE(camera->cameraViewId, QStringLiteral("Camera 6"));
    // No view of that id: refused whatever the name.
    QVERIFY(!views->RenameViewPort(QStringLiteral("Camera 99"), QStringLiteral("Fresh")));
}

void TestViewManager::removeTakesTheMarkerOutFirst()
{
    QelCanvasManager::GetCanvasManager(nullptr);
    views->LoadViews();
    QelViewport *camera = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    QelViewport *other = views->CreateViewport(QEL_VIEW_TYPES_LEFT, QStringLiteral("Desk"), false);
    for (QelViewport *view : {camera, other})
        view->SetViewMarker(views->GetViewMarkerForViewport(view));
    QelCameraObject *marker = camera->GetViewMarker();
    QCOMPARE(views->getViewpointsList(), (QList<QelCameraObject *>{marker, other->GetViewMarker()}));

    QStringList calls;
    bool registeredWhenRemoved = false;
    QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &arguments) {
        calls << request;
        if (request == QLatin1String("RemoveViewpointObject")) {
            registeredWhenRemoved = views->HasViewport(QStringLiteral("Camera 6"))
                                    && arguments.value(0).value<quintptr>() == reinterpret_cast<quintptr>(marker);
        }
    });
    QVERIFY(views->RemoveViewportSetting(QStringLiteral("Camera 6")));
    QCOMPARE(calls, QStringList{"RemoveViewpointObject"});
    QVERIFY(registeredWhenRemoved);
    QVERIFY(!views->HasViewport(QStringLiteral("Camera 6")));
    QCOMPARE(views->getViewpointsList(), QList<QelCameraObject *>{other->GetViewMarker()});
    QCOMPARE(views->GetListOfViews().size(), 12);
    QVERIFY(!views->GetListOfViews().contains(camera));

    // Unknown and already removed ids are refused and reach nobody.
    calls.clear();
    QVERIFY(!views->RemoveViewportSetting(QStringLiteral("Camera 6")));
    QVERIFY(!views->RemoveViewportSetting(QString()));
    QVERIFY(calls.isEmpty());
}

void TestViewManager::removeClearsEveryReference()
{
    views->LoadViews();
    QelViewport *unsaved = views->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 2"), true);
    views->SetUnsavedTopRightView(unsaved);
    views->setIdOfView2(unsaved->cameraViewId);
    QVERIFY(views->MapViewportToPosition(unsaved->cameraViewId, QEL_CANVAS_POSITION_SECOND));
    QCOMPARE(views->GetViewportSettingsAt(QEL_CANVAS_POSITION_SECOND), unsaved);
    QVERIFY(views->RemoveViewportSetting(QStringLiteral("Unsaved View 2")));
    QVERIFY(!views->GetUnsavedTopRightView());
    QVERIFY(!views->GetViewportSettingsAt(QEL_CANVAS_POSITION_SECOND));
    QCOMPARE(views->getIdOfView2(), QString());
    QVERIFY(!views->MapViewportToPosition(QStringLiteral("Unsaved View 2"), QEL_CANVAS_POSITION_SECOND));

    // A standard view removed is no longer one of the standard views, and
    // LoadViews makes it again under a new number.
    const QString top = views->getIdOfDefaultTopView();
    QVERIFY(views->RemoveViewportSetting(top));
    QVERIFY(!views->GetStandardView(4));
    views->LoadViews();
    QCOMPARE(views->GetStandardView(4)->cameraViewName, QStringLiteral("Top View 1"));
    QCOMPARE(views->getIdOfDefaultTopView(), QStringLiteral("Camera 6"));
}

void TestViewManager::canvasIds_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("canvas");
    QTest::addColumn<QString>("currentAfter");
    QTest::newRow("single view: the current viewport decides") << false << "Viewport 3" << 0 << 2 << "Viewport 3";
    QTest::newRow("single view, no current viewport") << false << "" << 1 << -1 << "";
    QTest::newRow("grid: the position decides") << true << "Viewport 1" << 3 << 3 << "Viewport 4";
    QTest::newRow("grid, position 4 leaves the current one") << true << "Viewport 2" << 4 << 1 << "Viewport 2";
}

void TestViewManager::canvasIds()
{
    QFETCH(bool, grid);
    QFETCH(QString, current);
    QFETCH(int, position);
    QFETCH(int, canvas);
    QFETCH(QString, currentAfter);
    QelCanvasManager::GetCanvasManager(nullptr)->SetGridViewShown(grid);
    views->setCurrentViewport(current);
    views->UpdateViewCurrentIds(QStringLiteral("Camera 9"), static_cast<QEL_CANVAS_POSITION>(position));
    const QString ids[4] = {views->getIdOfView1(), views->getIdOfView2(), views->getIdOfView3(),
                            views->getIdOfView4()};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ids[i], i == canvas ? QStringLiteral("Camera 9") : QString());
        QCOMPARE(views->GetIdOfCanvas(i), ids[i]);
    }
    QCOMPARE(views->getCurrentViewport(), currentAfter);
    // Positions outside the four canvases hold nothing and take nothing.
    views->SetIdOfCanvas(4, QStringLiteral("Camera 10"));
    views->SetIdOfCanvas(-1, QStringLiteral("Camera 10"));
    QCOMPARE(views->GetIdOfCanvas(4), QString());
    QCOMPARE(views->GetIdOfCanvas(-1), QString());
    for (int i = 0; i < 4; ++i)
        QVERIFY(views->GetIdOfCanvas(i) != QStringLiteral("Camera 10"));
}

void TestViewManager::markerOfAViewport()
{
    QelViewport *camera = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->cameraX = 2;
    camera->cameraY = 3;
    camera->cameraZ = 4;
    camera->cameraFocalPointX = 2;
    camera->cameraFocalPointY = 13;
    camera->cameraFocalPointZ = 4;
    QelCameraObject *marker = views->GetViewMarkerForViewport(camera);
    camera->SetViewMarker(marker);
    QCOMPARE(marker->GetCameraId(), camera->cameraViewId);
    QCOMPARE(marker->GetCameraPosition(), QVector3D(2, 3, 4));
    QCOMPARE(marker->GetFocalPoint(), QVector3D(2, 13, 4));
    QCOMPARE(marker->GetFieldOfVision(), 45.0f);
    QCOMPARE(marker->GetNearPlane(), 1.0f);
    QCOMPARE(marker->GetFarPlane(), 1000.0f);
    const QList<vtkActor *> actors = marker->GetCameraActorList();
    QCOMPARE(actors.size(), 4);
    for (vtkActor *actor : actors) {
        // Any view's actor leads a pick back to the camera; one look for all.
        QCOMPARE(static_cast<QelActor *>(actor)->GetUserData(), static_cast<void *>(marker));
        QCOMPARE(actor->GetProperty(), actors.first()->GetProperty());
    }
    views->SetCameraVisibility(false);
    for (vtkActor *actor : actors)
        QCOMPARE(actor->GetVisibility(), 0);
    views->SetCameraVisibility(true);
    QCOMPARE(actors.last()->GetVisibility(), 1);
}

void TestViewManager::viewportsManagerLookups()
{
    QelViewportsManager registry;
    auto *first = new QelViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("A"));
    QelViewport second(QEL_VIEW_TYPES_FRONT, QStringLiteral("A"));
    QVERIFY(registry.AddViewport(first));
    // Same id: refused, the first stays.
    QVERIFY(!registry.AddViewport(&second));
    QVERIFY(!registry.AddViewport(nullptr));
    QCOMPARE(registry.GetViewPort(QStringLiteral("A")), first);
    QVERIFY(!registry.RemoveViewport(&second));
    first->cameraViewName = QStringLiteral("Shown");
    QVERIFY(registry.HasViewportWithName(QStringLiteral("Shown")));
    QVERIFY(!registry.HasViewportWithName(QStringLiteral("shown")));

    QCOMPARE(registry.GetPositionOfViewport(first), QEL_CANVAS_POSITION_NONE);
    QCOMPARE(int(registry.GetPositionOfViewport(first)), 4);
    registry.SetViewPortAt(QEL_CANVAS_POSITION_FOURTH, first);
    registry.SetViewPortAt(QEL_CANVAS_POSITION_SECOND, first);
    QCOMPARE(registry.GetPositionOfViewport(first), QEL_CANVAS_POSITION_SECOND);
    // Found by id: a copy of the same id sits where the original does.
    QCOMPARE(registry.GetPositionOfViewport(&second), QEL_CANVAS_POSITION_SECOND);
    QVERIFY(registry.RemoveViewport(QStringLiteral("A")));
    QVERIFY(!registry.GetViewPortAt(QEL_CANVAS_POSITION_SECOND) && !registry.GetViewPortAt(QEL_CANVAS_POSITION_FOURTH));
    QVERIFY(!registry.HasViewport(QStringLiteral("A")));
    QVERIFY(!registry.RemoveViewport(QStringLiteral("A")));
}

QTEST_GUILESS_MAIN(TestViewManager)
#include "tst_view_manager.moc"
