// The model asks the views only through QelViewRequests: with a recording
// stand-in for the views (no canvas manager, no window) a project's view
// manager lists new view ids only while its project is shown or none is,
// puts a saved view's marker into the views and takes it out before the
// viewport goes, names the current canvas from the grid layout, and the
// project hands out the views' interactors; without views it asks nothing, and
// in a program that links no views its requests go to a stand-in that does nothing.
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewport.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "Project/QelProject.h"

#include <QTest>

#include <vtkGenericRenderWindowInteractor.h>
#include <vtkNew.h>

#include <memory>

namespace {

// Records what the model asks, in order; answers the project shown, the
// grid layout and the interactors as set.
class RecordingViews : public QelViewRequests
{
public:
    QStringList calls;
    QelProject *shown = nullptr;
    bool grid = false;
    vtkRenderWindowInteractor *interactors[4] = {};
    QList<QelCameraObject *> markersIn;

    void Render(const bool &, const bool &, const bool &) override { calls << QStringLiteral("Render"); }
    void Refresh() override { calls << QStringLiteral("Refresh"); }
    void RefreshDisplay() override { calls << QStringLiteral("RefreshDisplay"); }
    void ActOnListeningSurface(QelActor *, int, int) override { calls << QStringLiteral("ActOnListeningSurface"); }
    void ClearByPrimitiveIds(const std::vector<QString> &) override { calls << QStringLiteral("ClearByPrimitiveIds"); }
    void ClearViews(const bool &, const bool &) override { calls << QStringLiteral("ClearViews"); }
    void RemoveActor(vtkActor *) override { calls << QStringLiteral("RemoveActor"); }
    void ClearHighlights(QString) override { calls << QStringLiteral("ClearHighlights"); }
    void ClearPressureMap(const bool &) override { calls << QStringLiteral("ClearPressureMap"); }
    void ClearPressureMapForObject(QList<QString>) override { calls << QStringLiteral("ClearPressureMapForObject"); }
    void InsertNewView(QelViewport *) override { calls << QStringLiteral("InsertNewView"); }
    QelProject *GetCurrentProject() const override { return shown; }
    void ShowObjectInViews(QelObject *, bool, bool) override { calls << QStringLiteral("ShowObjectInViews"); }
    vtkRenderWindowInteractor *GetCanvasInteractor(const QEL_CANVAS_POSITION &position) const override
    {
        return position >= 0 && position < 4 ? interactors[position] : nullptr;
    }
    bool SwitchCanvasTool(const QEL_CANVAS_POSITION &, QelTools, QelTools) override
    {
        calls << QStringLiteral("SwitchCanvasTool");
        return true;
    }
    void AppendViewId(const QString &id) override { calls << QStringLiteral("AppendViewId ") + id; }
    bool IsGridViewShown() const override { return grid; }
    void AddViewpoint(QelCameraObject *marker) override
    {
        calls << QStringLiteral("AddViewpoint ") + marker->GetCameraId();
        markersIn << marker;
    }
    void RemoveViewpointObject(QelCameraObject *marker) override
    {
        // Asked while the marker still lives: its name is read here.
        calls << QStringLiteral("RemoveViewpointObject ") + marker->GetCameraId();
        markersIn.removeAll(marker);
    }
    void SetViewportToCanvas(const QString &id, const QEL_CANVAS_POSITION &position) override
    {
        calls << QStringLiteral("SetViewportToCanvas %1 %2").arg(id).arg(int(position));
    }
    void DeleteViewport(QString id) override { calls << QStringLiteral("DeleteViewport ") + id; }
    QelViewport *CaptureViewport(QString name, bool, QEL_CANVAS_POSITION) override
    {
        calls << QStringLiteral("CaptureViewport ") + name;
        return nullptr;
    }
    void UpdateViewWithSettingAtCanvas(QelViewport *, bool, QEL_CANVAS_POSITION) override
    {
        calls << QStringLiteral("UpdateViewWithSettingAtCanvas");
    }
};

} // namespace

class TestViewRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingViews> views;
    bool viewsExist = true;
    std::unique_ptr<QelProject> project;
    std::unique_ptr<QelProject> other;

private slots:
    void init()
    {
        views.reset(new RecordingViews);
        viewsExist = true;
        QelViewRequests::Access access;
        access.views = [this]() -> QelViewRequests * { return viewsExist ? views.get() : nullptr; };
        access.exist = [this] { return viewsExist; };
        QelViewRequests::SetAccess(access);
        project.reset(new QelProject);
        other.reset(new QelProject);
    }
    void cleanup()
    {
        project.reset();
        other.reset();
        QelViewRequests::SetAccess(QelViewRequests::Access());
        views.reset();
    }

    // A new view's id joins the views' list while no project is bound (the
    // binding lists every view afresh) or its own is; never for another
    // project, nor without views.
    void newViewListedWhileItsProjectIsShown_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("exist");
        QTest::addColumn<bool>("listed");
        QTest::newRow("no project bound") << 0 << true << true;
        QTest::newRow("its project shown") << 1 << true << true;
        QTest::newRow("another project shown") << 2 << true << false;
        QTest::newRow("no views") << 1 << false << false;
    }
    void newViewListedWhileItsProjectIsShown()
    {
        QFETCH(int, shown);
        QFETCH(bool, exist);
        QFETCH(bool, listed);
        views->shown = shown == 1 ? project.get() : shown == 2 ? other.get() : nullptr;
        viewsExist = exist;
        QelViewport *view = project->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Stage"), false);
        QVERIFY(view);
        QCOMPARE(project->viewManager->IsShown(), exist && shown == 1);
        QCOMPARE(views->calls, listed ? QStringList{QStringLiteral("AppendViewId ") + view->cameraViewId} : QStringList());
    }

    // The marker of a saved view of the shown project enters the views when
    // made, and leaves them before the viewport that owns it is deleted.
    void markerEntersAndLeavesTheViews()
    {
        views->shown = project.get();
        QelViewManager *manager = project->viewManager;
        QelViewport *view = manager->CreateViewport(QEL_VIEW_TYPES_LEFT, QStringLiteral("Balcony"), false);
        QVERIFY(view);
        const QString id = view->cameraViewId;
        QelCameraObject *marker = manager->GetViewMarkerForViewport(view);
        QVERIFY(marker);
        view->SetViewMarker(marker);
        // Asked again, the viewport keeps its marker and the views get no second.
        QCOMPARE(manager->GetViewMarkerForViewport(view), marker);
        QCOMPARE(views->markersIn, QList<QelCameraObject *>{marker});
        QVERIFY(manager->RemoveViewportSetting(id));
        QVERIFY(views->markersIn.isEmpty());
        QCOMPARE(views->calls, (QStringList{QStringLiteral("AppendViewId ") + id, QStringLiteral("AddViewpoint ") + id,
                                            QStringLiteral("RemoveViewpointObject ") + id}));
        QVERIFY(!manager->HasViewport(id));
    }

    // A marker of a project not shown stays out of the views.
    void markerOfAProjectNotShownStaysOut()
    {
        views->shown = other.get();
        QelViewport *view = project->viewManager->CreateViewport(QEL_VIEW_TYPES_LEFT, QStringLiteral("Balcony"), false);
        QVERIFY(view);
        QelCameraObject *marker = project->viewManager->GetViewMarkerForViewport(view);
        QVERIFY(marker);
        view->SetViewMarker(marker);
        QVERIFY(views->markersIn.isEmpty());
        QVERIFY(views->calls.isEmpty());
    }

    // In the grid layout the position names the current canvas; in the
    // single layout the current viewport stays and names it.
    void gridLayoutNamesTheCanvas_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("canvas");
        QTest::newRow("grid") << true << "Viewport 3" << 2;
        QTest::newRow("single") << false << "Viewport 1" << 0;
    }
    void gridLayoutNamesTheCanvas()
    {
        QFETCH(bool, grid);
        QFETCH(QString, current);
        QFETCH(int, canvas);
        views->shown = project.get();
        views->grid = grid;
        QelViewManager *manager = project->viewManager;
        manager->setCurrentViewport(QStringLiteral("Viewport 1"));
        manager->UpdateViewCurrentIds(QStringLiteral("Camera 7"), QEL_CANVAS_POSITION_THIRD);
        QCOMPARE(manager->getCurrentViewport(), current);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(manager->GetIdOfCanvas(k), k == canvas ? QStringLiteral("Camera 7") : QString());
    }

    // Objects are built with the views' interactors, position by position;
    // without views every one is null.
    void interactorsOfTheViews_data()
    {
        QTest::addColumn<bool>("exist");
        QTest::newRow("views") << true;
        QTest::newRow("no views") << false;
    }
    void interactorsOfTheViews()
    {
        QFETCH(bool, exist);
        vtkNew<vtkGenericRenderWindowInteractor> first, second, fourth;
        views->interactors[0] = first;
        views->interactors[1] = second;
        views->interactors[3] = fourth;
        viewsExist = exist;
        const std::vector<vtkRenderWindowInteractor *> interactors = QelProject::ModelViewInteractors();
        const std::vector<vtkRenderWindowInteractor *> expected =
            exist ? std::vector<vtkRenderWindowInteractor *>{first, second, nullptr, fourth}
                  : std::vector<vtkRenderWindowInteractor *>(4, nullptr);
        QVERIFY(interactors == expected);
        QVERIFY(views->calls.isEmpty());
    }

    // In a program that links no views (no access given, or the views not
    // made), the model's requests go to a stand-in that does nothing and gives
    // no project, interactor, tool switch or view: a model step that asks the
    // views without looking first, a layer removed here, runs as with views.
    void withoutViewsTheRequestsGoNowhere_data()
    {
        QTest::addColumn<bool>("accessGiven");
        QTest::newRow("no access") << false;
        QTest::newRow("views not made") << true;
    }
    void withoutViewsTheRequestsGoNowhere()
    {
        QFETCH(bool, accessGiven);
        if (accessGiven)
            viewsExist = false;
        else
            QelViewRequests::SetAccess(QelViewRequests::Access());
        QelViewRequests *none = QelViewRequests::Views();
        QVERIFY(none);
        QCOMPARE(none, QelViewRequests::NoViews());
        QVERIFY(!QelViewRequests::Exist());
        QVERIFY(!none->GetCurrentProject());
        QVERIFY(!none->GetCanvasInteractor(QEL_CANVAS_POSITION_FIRST));
        QVERIFY(!none->SwitchCanvasTool(QEL_CANVAS_POSITION_FIRST, QEL_TOOLS_NONE, QEL_TOOLS_PAN));
        QVERIFY(!none->IsGridViewShown());
        QVERIFY(!none->CaptureViewport(QStringLiteral("View 1"), true, QEL_CANVAS_POSITION_FIRST));
        // The first layer is the default one, which stays.
        QelReturnValue made = QEL_LAYER_CREATION_FAILED;
        QVERIFY(project->layerManager->CreateNewLayer(made, false, false, std::string(), std::string(), false));
        QelLayer *layer = project->layerManager->CreateNewLayer(made, false, false, std::string(), std::string(), false);
        QVERIFY(layer);
        const std::string name = layer->GetLayerName();
        QCOMPARE(project->layerManager->RemoveLayer(name), QEL_LAYER_REMOVED);
        QVERIFY(!project->layerManager->GetLayerWithName(name));
        QVERIFY(views->calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestViewRequests)
#include "tst_view_requests.moc"
