// The canvas manager's view-state requests in real canvases: each reaches
// all four model views, only the visible ones, or only the first canvas, in
// a single layout (first canvas shown) and in a layout that hides the first
// canvas and shows the other three; Render zooms the visible views only when
// asked; null key events are ignored; the manager is deleted once however
// often its deletion is asked for.
#include "tests/Interfaces/ModelViewTestAccess.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPair>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QEL_CANVAS_POSITION AtCanvasManagerRequests(int k)
{
    return static_cast<QEL_CANVAS_POSITION>(k);
}

// Which model views a request is meant to reach.
enum Reach { AllFour, VisibleOnly, FirstOnly };

// One request: Arm puts a view into a state the request changes, Make makes
// the request of the manager, Reached tells whether the view was reached.
struct Request
{
    std::function<void(QelModelSpaceView &, QelProject &)> Arm;
    std::function<void(QelCanvasManager &)> Make;
    std::function<bool(const QelModelSpaceView &, const QelProject &)> Reached;
};

double CameraX(const QelModelSpaceView &view)
{
    return view.GetCurrentRenderer()->GetActiveCamera()->GetPosition()[0];
}

} // namespace

Q_DECLARE_METATYPE(Reach)

class TestCanvasManagerRequests : public QObject
{
    Q_OBJECT

    QelProject *project = nullptr;
    QelCanvasManager *canvases = nullptr;
    // Per view, the spies a request's arming set up.
    std::vector<std::unique_ptr<QSignalSpy>> spies{4};

    QelModelSpaceView *Canvas(int k) const { return canvases->GetCanvas(AtCanvasManagerRequests(k)); }

    // The canvases of the mask on screen, one window each; the others hidden.
    bool Show(const QList<int> &shown)
    {
        for (int k = 0; k < 4; ++k) {
            QWidget *container = canvases->GetParentView(AtCanvasManagerRequests(k));
            if (!shown.contains(k)) {
                Canvas(k)->hide();
                container->hide();
                continue;
            }
            container->resize(320, 280);
            container->show();
            Canvas(k)->show();
            if (!QTest::qWaitForWindowExposed(container))
                return false;
        }
        for (int k = 0; k < 4; ++k) {
            if (Canvas(k)->isVisible() != shown.contains(k))
                return false;
        }
        return true;
    }

    Request RequestNamed(const QString &name)
    {
        if (name == "SetTemporaryPanning" || name == "SetTemporaryOrbit") {
            const bool orbit = name == "SetTemporaryOrbit";
            auto flag = [orbit](const QelModelSpaceView &view) -> bool & {
                QelInteractorStyle *style = view.GetInteractorStyle();
                return orbit ? style->temporaryOrbitMode : style->temporaryPanMode;
            };
            return {[flag](QelModelSpaceView &view, QelProject &) { flag(view) = false; },
                    [orbit](QelCanvasManager &m) { orbit ? m.SetTemporaryOrbit(true) : m.SetTemporaryPanning(true); },
                    [flag](const QelModelSpaceView &view, const QelProject &) { return flag(view); }};
        }
        if (name == "ModelSpaceViewKeyPressEvent") {
            // Control+0 asks each view that has it to fit its extents.
            return {[this](QelModelSpaceView &view, QelProject &) {
                        spies.at(view.getCanvasPosition()) =
                            std::make_unique<QSignalSpy>(&view, &QelModelSpaceView::ZoomToExtentsSignal);
                    },
                    [](QelCanvasManager &m) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier);
                        m.ModelSpaceViewKeyPressEvent(&press);
                    },
                    [this](const QelModelSpaceView &view, const QelProject &) {
                        return spies.at(view.getCanvasPosition())->count() == 1;
                    }};
        }
        if (name == "ModelSpaceViewKeyReleaseEvent") {
            // Releasing P ends the proportional scaling each view reached held.
            return {[](QelModelSpaceView &view, QelProject &) {
                        view.GetInteractorStyle()->proportionalScalingRequested = true;
                    },
                    [](QelCanvasManager &m) {
                        QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier);
                        m.ModelSpaceViewKeyReleaseEvent(&release);
                    },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return !view.GetInteractorStyle()->proportionalScalingRequested;
                    }};
        }
        if (name == "UpdateGrid") {
            return {[](QelModelSpaceView &view, QelProject &p) {
                        p.gridLimits->showGrid = true;
                        view.GetGrid()->GetProperty()->showGrid = false;
                    },
                    [](QelCanvasManager &m) { m.UpdateGrid(); },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return view.GetGrid()->GetProperty()->showGrid;
                    }};
        }
        if (name == "UpdateAxis") {
            return {[](QelModelSpaceView &view, QelProject &) { view.GetGrid()->setAxisVisibility(true); },
                    [](QelCanvasManager &m) { m.UpdateAxis(false); },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return !view.GetGrid()->getAxisVisibility();
                    }};
        }
        if (name == "UpdateProjection") {
            // The view's camera goes back to its viewport's.
            return {[](QelModelSpaceView &view, QelProject &) {
                        view.GetCurrentRenderer()->GetActiveCamera()->SetPosition(98765, 0, 0);
                    },
                    [](QelCanvasManager &m) { m.UpdateProjection(true); },
                    [](const QelModelSpaceView &view, const QelProject &) { return CameraX(view) != 98765; }};
        }
        if (name == "UpdateAxisIndicatorSize") {
            // The handle scale follows each reached view's zoom.
            return {[](QelModelSpaceView &view, QelProject &) {
                        vtkCamera *camera = view.GetCurrentRenderer()->GetActiveCamera();
                        camera->ParallelProjectionOn();
                        camera->SetParallelScale(1000.0 + view.getCanvasPosition());
                    },
                    [](QelCanvasManager &m) { m.UpdateAxisIndicatorSize(); },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return qFuzzyCompare(view.GetInteractorStyle()->GetDynamicScaleFactor(),
                                             float((1000.0 + view.getCanvasPosition()) * 0.15));
                    }};
        }
        if (name == "RemoveFaceAndVertexActor" || name == "ClearHighlights") {
            const bool highlights = name == "ClearHighlights";
            return {[](QelModelSpaceView &view, QelProject &) {
                        ModelViewTestAccess::SetVertexHighlight(view, QelActor::New());
                    },
                    [highlights](QelCanvasManager &m) {
                        highlights ? m.ClearHighlights(QStringLiteral("Open")) : m.RemoveFaceAndVertexActor();
                    },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return !ModelViewTestAccess::VertexHighlighted(view)
                            && !ModelViewTestAccess::VertexHighlight(view);
                    }};
        }
        if (name == "ClearAllDistanceTapeMeasure") {
            // Two points draw a tape.
            return {[](QelModelSpaceView &view, QelProject &) {
                        double from[3] = {0, 0, 0};
                        double to[3] = {3, 4, 0};
                        view.CalculateDistanceAndRenderActor(from);
                        view.CalculateDistanceAndRenderActor(to);
                    },
                    [](QelCanvasManager &m) { m.ClearAllDistanceTapeMeasure(); },
                    [](const QelModelSpaceView &view, const QelProject &) {
                        return ModelViewTestAccess::TapeCleared(view) && !ModelViewTestAccess::TapeLine(view);
                    }};
        }
        if (name == "freeDrawClicked") {
            return {[](QelModelSpaceView &view, QelProject &) { view.freeDrawClicked(false); },
                    [](QelCanvasManager &m) { m.freeDrawClicked(true); },
                    [](const QelModelSpaceView &view, const QelProject &) { return view.IsFreeDrawActive(); }};
        }
        return {};
    }

private slots:
    void init()
    {
        // The active project first, so that every canvas gets its grid.
        QelProjectManager::DeleteInstance();
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY(project && project->gridLimits && project->viewManager);
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        canvases = QelCanvasManager::GetCanvasManager(nullptr);
        canvases->SetCurrentProject(project);
    }
    void cleanup()
    {
        for (auto &spy : spies)
            spy.reset();
        canvases->SetCurrentProject(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        project = nullptr;
    }

    void requestReachesItsViews_data();
    void requestReachesItsViews();
    void renderZoomsTheVisibleViewsWhenAsked_data();
    void renderZoomsTheVisibleViewsWhenAsked();
    void freeDrawDisarmedInTheFirstCanvasOnly();
    void nullKeyEventsIgnored();
    void deletedOnce();
};

void TestCanvasManagerRequests::requestReachesItsViews_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<QList<int>>("shown");
    const QList<QPair<QString, Reach>> requests{
        {"SetTemporaryPanning", VisibleOnly},
        {"SetTemporaryOrbit", VisibleOnly},
        {"ModelSpaceViewKeyPressEvent", VisibleOnly},
        {"ModelSpaceViewKeyReleaseEvent", VisibleOnly},
        {"UpdateGrid", AllFour},
        {"UpdateAxis", AllFour},
        {"UpdateProjection", AllFour},
        {"UpdateAxisIndicatorSize", VisibleOnly},
        {"ClearHighlights", AllFour},
        {"RemoveFaceAndVertexActor", AllFour},
        {"ClearAllDistanceTapeMeasure", AllFour},
        {"freeDrawClicked", FirstOnly},
    };
    const QList<QPair<const char *, QList<int>>> layouts{{"single", {0}}, {"first hidden", {1, 2, 3}}};
    for (const auto &request : requests) {
        for (const auto &layout : layouts)
            QTest::addRow("%s, %s", qPrintable(request.first), layout.first)
                << request.first << request.second << layout.second;
    }
}

void TestCanvasManagerRequests::requestReachesItsViews()
{
    QFETCH(QString, request);
    QFETCH(Reach, reach);
    QFETCH(QList<int>, shown);
    QVERIFY(Show(shown));
    const Request made = RequestNamed(request);
    QVERIFY(made.Make);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(Canvas(k)->GetGrid());
        made.Arm(*Canvas(k), *project);
        QVERIFY2(!made.Reached(*Canvas(k), *project), qPrintable(QStringLiteral("armed view %1").arg(k)));
    }
    made.Make(*canvases);
    for (int k = 0; k < 4; ++k) {
        const bool expected = reach == AllFour || (reach == VisibleOnly && shown.contains(k))
            || (reach == FirstOnly && k == 0);
        QVERIFY2(made.Reached(*Canvas(k), *project) == expected,
                 qPrintable(QStringLiteral("view %1 %2").arg(k).arg(expected ? "not reached" : "reached")));
    }
}

void TestCanvasManagerRequests::renderZoomsTheVisibleViewsWhenAsked_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("zoom, single") << true << QList<int>{0};
    QTest::newRow("zoom, first hidden") << true << QList<int>{1, 2, 3};
    QTest::newRow("no zoom") << false << QList<int>{0, 1, 2, 3};
}

void TestCanvasManagerRequests::renderZoomsTheVisibleViewsWhenAsked()
{
    QFETCH(bool, zoom);
    QFETCH(QList<int>, shown);
    QVERIFY(Show(shown));
    // Something to fit: a camera marker in every view.
    QelViewManager *views = project->viewManager;
    QelViewport *marked = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    marked->SetViewMarker(views->GetViewMarkerForViewport(marked));
    for (int k = 0; k < 4; ++k) {
        vtkCamera *live = Canvas(k)->GetCurrentRenderer()->GetActiveCamera();
        live->SetFocalPoint(9000, 9000, 0);
        live->SetPosition(9000, 9000, 100);
    }
    canvases->Render(false, zoom, false);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(CameraX(*Canvas(k)) != 9000, zoom && shown.contains(k));
}

void TestCanvasManagerRequests::freeDrawDisarmedInTheFirstCanvasOnly()
{
    for (int k = 0; k < 4; ++k)
        Canvas(k)->freeDrawClicked(true);
    canvases->freeDrawClicked(false);
    QVERIFY(!Canvas(0)->IsFreeDrawActive());
    for (int k = 1; k < 4; ++k)
        QVERIFY(Canvas(k)->IsFreeDrawActive());
}

void TestCanvasManagerRequests::nullKeyEventsIgnored()
{
    QVERIFY(Show({0, 1, 2, 3}));
    QStringList made;
    QelCanvasManager::SetCallRecorder([&made](const QString &request, const QVariantList &) { made << request; });
    canvases->ModelSpaceViewKeyPressEvent(nullptr);
    canvases->ModelSpaceViewKeyReleaseEvent(nullptr);
    QelCanvasManager::SetCallRecorder({});
    QCOMPARE(made, (QStringList{"ModelSpaceViewKeyPressEvent", "ModelSpaceViewKeyReleaseEvent"}));
}

void TestCanvasManagerRequests::deletedOnce()
{
    QSignalSpy destroyed(canvases, &QObject::destroyed);
    QPointer<QelModelSpaceView> first = Canvas(0);
    canvases->SetCurrentProject(nullptr);
    QelCanvasManager::DeleteCanvasManager();
    QelCanvasManager::DeleteCanvasManager();
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(first.isNull());
    QVERIFY(!QelCanvasManager::Exists());
    // The fixture's clean-up asks a third time, of a new instance.
    canvases = QelCanvasManager::GetCanvasManager(nullptr);
}

KELD_VTK_WIDGET_TEST_MAIN(TestCanvasManagerRequests)
#include "tst_canvas_manager_requests.moc"
