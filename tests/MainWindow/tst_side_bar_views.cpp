// The side bar's viewport page driven by its buttons: the looks of the six
// buttons, the single view of each slot (the project's view, or the slot's
// default when the project has none of that id) on the top-left canvas, the
// two-by-two grid, the two layouts switched in any order (the model area then
// holds exactly the expected containers and only their model views are
// shown), saving a camera from the single view and from a canvas of the grid,
// and the main window's start in "Viewport 1" alone.
#include "tests/Interfaces/ModelViewTestAccess.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelViewManagement.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelHomePageViewPorts.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QWidget>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

const QString normalView = QStringLiteral("QPushButton{background-color:#6a6a6a;        border:1px solid #404040;"
                                          "color:#dedede;border-radius:3px;font-size:10px;}");
const QString normalCreateView = QStringLiteral("QPushButton{background-color: #404040;font-size: 10px;"
                                                "color: #dedede;border: 1px solid #222222;border-radius: 3px;}");
const QString selected = QStringLiteral("QPushButton{background-color:#5a85d6;        color:#ffffff;"
                                        "border:1px solid #404040;border-radius:3px;font-size:11px;}");

const QStringList viewButtons{"isoBtn", "topBtn", "frontBtn", "sideBtn", "gridViewBtn"};

QEL_CANVAS_POSITION AtSideBarViews(int k)
{
    return static_cast<QEL_CANVAS_POSITION>(k);
}

QelCanvasManager *CanvasesSideBarViews()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

// The model views shown at the moment, by canvas position.
QList<int> VisibleCanvases()
{
    QList<int> shown;
    for (int k = 0; k < 4; ++k) {
        if (CanvasesSideBarViews()->GetCanvas(AtSideBarViews(k))->isVisible())
            shown << k;
    }
    return shown;
}

// What the model area's layout holds: "single" with the top-left container,
// "grid" with a container whose grid holds the four containers in their
// cells, or a description of anything else.
QString AreaContent(QWidget *area)
{
    QLayout *layout = area->layout();
    if (!layout || layout->count() != 1)
        return QStringLiteral("%1 items").arg(layout ? layout->count() : -1);
    QWidget *only = layout->itemAt(0)->widget();
    if (only == CanvasesSideBarViews()->GetParentView(QEL_CANVAS_POSITION_FIRST))
        return QStringLiteral("single");
    auto *grid = only ? qobject_cast<QGridLayout *>(only->layout()) : nullptr;
    if (!grid || grid->count() != 4)
        return QStringLiteral("unknown widget");
    for (int k = 0; k < 4; ++k) {
        QLayoutItem *cell = grid->itemAtPosition(k / 2, k % 2);
        if (!cell || cell->widget() != CanvasesSideBarViews()->GetParentView(AtSideBarViews(k)))
            return QStringLiteral("grid cell %1 wrong").arg(k);
    }
    return QStringLiteral("grid");
}

QString ReadLogSideBarViews()
{
    QFile file(QelLogWriter::GetWriter()->GetLogFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The side-bar form on a window of its own, the model area, the camera
// window and the panel, over the active project's canvases.
struct ViewsPage
{
    QMainWindow host;
    Ui_QelHomePageSideBarWidget form;
    QWidget area;
    QelViewManagement management;
    std::unique_ptr<QelHomePageViewPorts> panel;
    QelProject *project = nullptr;

    ViewsPage()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        double limits[6] = {-50, 50, -50, 50, -50, 50};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        CanvasesSideBarViews()->SetCurrentProject(project);
        form.setupUi(&host);
        area.setObjectName(QStringLiteral("modelArea"));
        panel.reset(new QelHomePageViewPorts(&form, &area, &management));
        host.show();
        area.resize(640, 480);
        area.show();
        if (!QTest::qWaitForWindowExposed(&area))
            qWarning("the model area was not exposed");
    }
    ~ViewsPage()
    {
        panel.reset();
        CanvasesSideBarViews()->SetCurrentProject(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
    }

    QPushButton *Button(const QString &name) const { return host.findChild<QPushButton *>(name); }
    void Click(const QString &name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    QelViewManager *Views() const { return project->viewManager; }
    QString ShownOn(int k) const
    {
        const QelViewport *view = CanvasesSideBarViews()->GetCanvas(AtSideBarViews(k))->GetCurrentViewSettings();
        return view ? view->cameraViewId : QString();
    }
    // A saved camera with a marker, far from the standard views.
    QelViewport *SavedView(const QString &name)
    {
        QelViewport *view = Views()->CreateViewport(QEL_VIEW_TYPES_FRONT, name, false);
        view->isStandardView = false;
        view->SetViewMarker(Views()->GetViewMarkerForViewport(view));
        return view;
    }
};

} // namespace

class TestSideBarViews : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QelUISettings::GetInstance()->SetEnableDebugLogs(false);
        QelMessageBox::SetHook({});
    }

    void mainWindowStartsInTheFirstSlotAlone();
    void singleViewShowsTheSlotsView_data();
    void singleViewShowsTheSlotsView();
    void gridShowsTheFourSlots();
    void layoutsSwitchedInAnyOrder_data();
    void layoutsSwitchedInAnyOrder();
    void withoutProjectOnlyTheButtonsChange();
    void createViewInTheSingleLayout();
    void unsavedFlagFollowsTheShownView();
    void createViewFromAGridCanvas();
    void createViewRefusals_data();
    void createViewRefusals();
    void refusedRequestIsNotKept();
    void countGrowsWithoutACapture();
    void createViewTraceLines();
    void clearLayoutKeepsTheWidgets();
    void panelLeavesTheCanvasesAlone();
};

void TestSideBarViews::mainWindowStartsInTheFirstSlotAlone()
{
    QelNetworkCheck::SetHook([] { return false; });
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    auto window = std::make_unique<QelHomePage>(nullptr);
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->viewPortsController);
    QCOMPARE(AreaContent(window->modelViewPage), QStringLiteral("single"));
    QCOMPARE(VisibleCanvases(), QList<int>{0});
    for (const QString &name : viewButtons) {
        auto *button = window->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->styleSheet(), name == QLatin1String("isoBtn") ? selected : normalView);
        QVERIFY(button->isEnabled());
    }
    QCOMPARE(window->findChild<QPushButton *>("createViewBtn")->styleSheet(), normalCreateView);
    QelViewManager *views = window->currentProject->viewManager;
    QCOMPARE(views->getCurrentViewport(), QStringLiteral("Viewport 1"));
    QCOMPARE(CanvasesSideBarViews()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetCurrentViewSettings()->cameraViewId,
             views->getIdOfDefaultIsoView());
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/main-window-start.png"));
    // The buttons reach the panel inside the window too.
    QTest::mouseClick(window->findChild<QPushButton *>("gridViewBtn"), Qt::LeftButton);
    QCOMPARE(AreaContent(window->modelViewPage), QStringLiteral("grid"));
    QCOMPARE(VisibleCanvases(), (QList<int>{0, 1, 2, 3}));
    QTest::mouseClick(window->findChild<QPushButton *>("sideBtn"), Qt::LeftButton);
    QCOMPARE(AreaContent(window->modelViewPage), QStringLiteral("single"));
    QCOMPARE(VisibleCanvases(), QList<int>{0});
    window.reset();
    QelProjectManager::DeleteInstance();
}

void TestSideBarViews::singleViewShowsTheSlotsView_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("slot");
    // none: the slot keeps the view the canvases gave it; saved: the slot
    // names a saved camera; missing: the slot names an id the project lacks.
    QTest::addColumn<QString>("choice");
    const QStringList buttons{"isoBtn", "topBtn", "frontBtn", "sideBtn"};
    for (int slot = 0; slot < 4; ++slot) {
        for (const char *choice : {"none", "saved", "missing"})
            QTest::addRow("%s, %s", qPrintable(buttons[slot]), choice) << buttons[slot] << slot << choice;
    }
}

void TestSideBarViews::singleViewShowsTheSlotsView()
{
    QFETCH(QString, button);
    QFETCH(int, slot);
    QFETCH(QString, choice);
    ViewsPage page;
    QelViewManager *views = page.Views();
    const QString defaults[4] = {views->getIdOfDefaultIsoView(), views->getIdOfDefaultTopView(),
                                 views->getIdOfDefaultFrontView(), views->getIdOfDefaultLeftView()};
    QString expected = defaults[slot];
    if (choice == QLatin1String("saved")) {
        expected = page.SavedView(QStringLiteral("Balcony"))->cameraViewId;
        views->SetIdOfCanvas(slot, expected);
    } else if (choice == QLatin1String("missing")) {
        views->SetIdOfCanvas(slot, QStringLiteral("Camera 4711"));
    }
    // From the grid, so that the switch has something to undo.
    page.Click("gridViewBtn");
    QSignalSpy refreshed(page.panel.get(), &QelHomePageViewPorts::refreshViewportButton);
    page.Click(button);
    QCOMPARE(page.ShownOn(0), expected);
    QCOMPARE(views->getCurrentViewport(), QStringLiteral("Viewport %1").arg(slot + 1));
    QVERIFY(!views->IsGridViewShown());
    QVERIFY(!CanvasesSideBarViews()->IsGridViewShown());
    QCOMPARE(AreaContent(&page.area), QStringLiteral("single"));
    QCOMPARE(refreshed.count(), 1);
    for (const QString &name : viewButtons)
        QCOMPARE(page.Button(name)->styleSheet(), name == button ? selected : normalView);
    QVERIFY(page.Button("createViewBtn")->isEnabled());
    QCOMPARE(page.Button("createViewBtn")->styleSheet(), normalCreateView);
    QVERIFY(!page.panel->unsavedViewShown);
}

void TestSideBarViews::gridShowsTheFourSlots()
{
    ViewsPage page;
    QelViewManager *views = page.Views();
    // Slot 2 holds a saved camera looking far off: the grid fits it to the
    // extents, as it does every canvas.
    QelViewport *saved = page.SavedView(QStringLiteral("Far"));
    saved->cameraFocalPointX = 9000;
    saved->cameraX = 9000;
    views->SetIdOfCanvas(1, saved->cameraViewId);
    auto focalX = [] { return CanvasesSideBarViews()->GetCanvas(AtSideBarViews(1))->GetCurrentRenderer()->GetActiveCamera()->GetFocalPoint()[0]; };
    // Shown as it is, the camera looks far off.
    CanvasesSideBarViews()->SetViewportToCanvas(saved->cameraViewId, AtSideBarViews(1));
    QVERIFY2(focalX() > 8000, qPrintable(QString::number(focalX())));
    const QString expected[4] = {views->getIdOfDefaultIsoView(), saved->cameraViewId,
                                 views->getIdOfDefaultFrontView(), views->getIdOfDefaultLeftView()};
    QSignalSpy refreshed(page.panel.get(), &QelHomePageViewPorts::refreshViewportButton);
    page.Click("gridViewBtn");
    for (int k = 0; k < 4; ++k)
        QCOMPARE(page.ShownOn(k), expected[k]);
    QCOMPARE(AreaContent(&page.area), QStringLiteral("grid"));
    QCOMPARE(VisibleCanvases(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(views->IsGridViewShown());
    QVERIFY(CanvasesSideBarViews()->IsGridViewShown());
    QCOMPARE(views->getCurrentViewport(), QStringLiteral("Viewport 4"));
    QVERIFY2(qAbs(focalX()) < 1000, qPrintable(QString::number(focalX())));
    QVERIFY(!page.Button("createViewBtn")->isEnabled());
    QCOMPARE(page.Button("gridViewBtn")->styleSheet(), selected);
    QCOMPARE(page.Button("isoBtn")->styleSheet(), normalView);
    QCOMPARE(refreshed.count(), 1);
    // For a person to look at, when asked for.
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        page.area.grab().save(folder + QStringLiteral("/side-bar-grid.png"));
}

void TestSideBarViews::layoutsSwitchedInAnyOrder_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("grid") << QStringList{"gridViewBtn"};
    QTest::newRow("grid, iso") << QStringList{"gridViewBtn", "isoBtn"};
    QTest::newRow("grid twice") << QStringList{"gridViewBtn", "gridViewBtn"};
    QTest::newRow("top, grid, side") << QStringList{"topBtn", "gridViewBtn", "sideBtn"};
    QTest::newRow("grid, front, grid, top") << QStringList{"gridViewBtn", "frontBtn", "gridViewBtn", "topBtn"};
    QTest::newRow("single views only") << QStringList{"sideBtn", "frontBtn", "isoBtn"};
}

void TestSideBarViews::layoutsSwitchedInAnyOrder()
{
    QFETCH(QStringList, clicks);
    ViewsPage page;
    for (const QString &click : clicks) {
        page.Click(click);
        const bool grid = click == QLatin1String("gridViewBtn");
        QCOMPARE(AreaContent(&page.area), grid ? QStringLiteral("grid") : QStringLiteral("single"));
        QCOMPARE(VisibleCanvases(), grid ? (QList<int>{0, 1, 2, 3}) : QList<int>{0});
        QCOMPARE(CanvasesSideBarViews()->IsGridViewShown(), grid);
        QCOMPARE(page.Button("createViewBtn")->isEnabled(), !grid);
        // The requests made of the visible views reach the shown ones only.
        for (int k = 0; k < 4; ++k)
            CanvasesSideBarViews()->GetCanvas(AtSideBarViews(k))->GetInteractorStyle()->temporaryPanMode = false;
        CanvasesSideBarViews()->SetTemporaryPanning(true);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(CanvasesSideBarViews()->GetCanvas(AtSideBarViews(k))->GetInteractorStyle()->temporaryPanMode, grid || k == 0);
    }
    // One grid container however often the grid was shown.
    QVERIFY(page.area.findChildren<QWidget *>(QStringLiteral("gridViewContainer"), Qt::FindDirectChildrenOnly).size()
            <= 1);
}

void TestSideBarViews::withoutProjectOnlyTheButtonsChange()
{
    ViewsPage page;
    page.Click("gridViewBtn");
    CanvasesSideBarViews()->SetCurrentProject(nullptr);
    QelProjectManager::DeleteInstance();
    QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
    QSignalSpy refreshed(page.panel.get(), &QelHomePageViewPorts::refreshViewportButton);
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    page.Click("topBtn");
    QCOMPARE(page.Button("topBtn")->styleSheet(), selected);
    QCOMPARE(page.Button("gridViewBtn")->styleSheet(), normalView);
    QCOMPARE(AreaContent(&page.area), QStringLiteral("grid"));
    page.panel->unsavedViewShown = true;
    page.Click("createViewBtn");
    page.Click("gridViewBtn");
    QCOMPARE(page.Button("gridViewBtn")->styleSheet(), normalView);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(listed.count(), 0);
    QVERIFY(page.management.isHidden());
}

void TestSideBarViews::createViewInTheSingleLayout()
{
    ViewsPage page;
    page.Click("isoBtn");
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    // The shown view is a standard, saved one: nothing to save.
    page.Click("createViewBtn");
    QCOMPARE(listed.count(), 0);
    QCOMPARE(page.project->GetNumberOfCustomViews(), 0);
    QVERIFY(page.management.isHidden());
    // The user moved the camera twice, saving after each move.
    for (int saves = 1; saves <= 2; ++saves) {
        page.panel->unsavedViewShown = true;
        page.Click("createViewBtn");
        QCOMPARE(listed.count(), saves);
        const QString name = listed.last().at(0).toString();
        const QString id = listed.last().at(1).toString();
        QCOMPARE(name, QStringLiteral("Camera %1").arg(saves));
        const QelViewport *record = page.Views()->GetViewportSettings(id);
        QVERIFY(record);
        QCOMPARE(record->cameraViewName, name);
        QVERIFY(!record->isUnsavedView);
        QCOMPARE(page.ShownOn(0), id);
        QCOMPARE(page.project->GetNumberOfCustomViews(), saves);
        QVERIFY(!page.panel->unsavedViewShown);
        QVERIFY(page.management.isVisible());
        QVERIFY(!page.management.isMinimized() && !page.management.isMaximized());
        QCOMPARE(AreaContent(&page.area), QStringLiteral("single"));
        QCOMPARE(VisibleCanvases(), QList<int>{0});
        page.management.hide();
    }
    // Saved and unchanged since: the next click saves nothing.
    page.Click("createViewBtn");
    QCOMPARE(listed.count(), 2);
}

void TestSideBarViews::unsavedFlagFollowsTheShownView()
{
    ViewsPage page;
    page.Click("isoBtn");
    // The user's changed camera of the first slot, as the view manager keeps it.
    const QelViewport *unsaved = CanvasesSideBarViews()->CaptureViewport(QStringLiteral("Unsaved View 1"), true, AtSideBarViews(0));
    QVERIFY(unsaved && unsaved->isUnsavedView);
    page.Views()->SetIdOfCanvas(0, unsaved->cameraViewId);
    page.Click("topBtn");
    page.Click("isoBtn");
    QCOMPARE(page.ShownOn(0), unsaved->cameraViewId);
    QVERIFY(page.panel->unsavedViewShown);
    QCOMPARE(page.Button("createViewBtn")->styleSheet(), selected);
    QVERIFY(page.Button("createViewBtn")->isEnabled());
    // A saved view shown now: nothing is left to save.
    page.Click("topBtn");
    QVERIFY(!page.panel->unsavedViewShown);
    QCOMPARE(page.Button("createViewBtn")->styleSheet(), normalCreateView);
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    page.Click("createViewBtn");
    QCOMPARE(listed.count(), 0);
    QCOMPARE(page.project->GetNumberOfCustomViews(), 0);
}

void TestSideBarViews::createViewFromAGridCanvas()
{
    ViewsPage page;
    page.Click("gridViewBtn");
    QVERIFY(!page.Button("createViewBtn")->isEnabled());
    vtkCamera *camera = CanvasesSideBarViews()->GetCanvas(AtSideBarViews(3))->GetCurrentRenderer()->GetActiveCamera();
    camera->SetPosition(12, -34, 56);
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    // As the main window hands over a grid canvas's request.
    page.panel->viewpointActive = true;
    page.panel->capturePosition = QEL_CANVAS_POSITION_FOURTH;
    page.panel->onCreateViewBtnClicked();
    QCOMPARE(listed.count(), 1);
    const QString id = listed.first().at(1).toString();
    QCOMPARE(listed.first().at(0).toString(), QStringLiteral("Camera 1"));
    QCOMPARE(page.ShownOn(3), id);
    const QelViewport *record = page.Views()->GetViewportSettings(id);
    QCOMPARE(record->cameraX, 12.0f);
    QCOMPARE(record->cameraY, -34.0f);
    QCOMPARE(record->cameraZ, 56.0f);
    QCOMPARE(page.panel->capturePosition, QEL_CANVAS_POSITION_FIRST);
    QVERIFY(!page.panel->viewpointActive);
    QCOMPARE(AreaContent(&page.area), QStringLiteral("grid"));
    QCOMPARE(VisibleCanvases(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(page.management.isVisible());
    page.management.hide();
}

void TestSideBarViews::createViewRefusals_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("viewpointActive");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("single, saved view shown") << false << false << false;
    QTest::newRow("single, a canvas's request, saved view shown") << false << true << false;
    QTest::newRow("grid, no canvas's request") << true << false << false;
    QTest::newRow("grid, no canvas's request, unsaved view") << true << false << true;
}

void TestSideBarViews::createViewRefusals()
{
    QFETCH(bool, grid);
    QFETCH(bool, viewpointActive);
    QFETCH(bool, unsaved);
    ViewsPage page;
    page.Click(grid ? "gridViewBtn" : "isoBtn");
    const int views = page.Views()->GetListOfViews().size();
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    page.panel->viewpointActive = viewpointActive;
    page.panel->unsavedViewShown = unsaved;
    page.panel->onCreateViewBtnClicked();
    QCOMPARE(listed.count(), 0);
    QCOMPARE(page.Views()->GetListOfViews().size(), views);
    QCOMPARE(page.project->GetNumberOfCustomViews(), 0);
    QVERIFY(page.management.isHidden());
    QCOMPARE(AreaContent(&page.area), grid ? QStringLiteral("grid") : QStringLiteral("single"));
}

void TestSideBarViews::refusedRequestIsNotKept()
{
    ViewsPage page;
    page.Click("isoBtn");
    // A grid canvas's request that reaches a single layout showing a saved view.
    page.panel->viewpointActive = true;
    page.panel->capturePosition = QEL_CANVAS_POSITION_FOURTH;
    page.panel->onCreateViewBtnClicked();
    QVERIFY(!page.panel->viewpointActive);
    QCOMPARE(page.panel->capturePosition, QEL_CANVAS_POSITION_FIRST);
    // The user's next change and save take the shown canvas's camera.
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    page.panel->unsavedViewShown = true;
    page.Click("createViewBtn");
    QCOMPARE(listed.count(), 1);
    QCOMPARE(page.ShownOn(0), listed.first().at(1).toString());
    page.management.hide();
}

void TestSideBarViews::countGrowsWithoutACapture()
{
    ViewsPage page;
    page.Click("isoBtn");
    // The single layout shows no canvas at the position asked for.
    page.panel->viewpointActive = true;
    page.panel->capturePosition = QEL_CANVAS_POSITION_THIRD;
    page.panel->unsavedViewShown = true;
    const int views = page.Views()->GetListOfViews().size();
    QSignalSpy listed(page.panel.get(), &QelHomePageViewPorts::addViewEntrytoViewManagement);
    page.panel->onCreateViewBtnClicked();
    QCOMPARE(listed.count(), 0);
    QCOMPARE(page.Views()->GetListOfViews().size(), views);
    QCOMPARE(page.project->GetNumberOfCustomViews(), 1);
    QVERIFY(page.management.isVisible());
    QCOMPARE(page.panel->capturePosition, QEL_CANVAS_POSITION_FIRST);
    QCOMPARE(AreaContent(&page.area), QStringLiteral("single"));
    page.management.hide();
    // The next save is named after the grown count.
    page.panel->unsavedViewShown = true;
    page.Click("createViewBtn");
    QCOMPARE(listed.count(), 1);
    QCOMPARE(listed.first().at(0).toString(), QStringLiteral("Camera 2"));
    page.management.hide();
}

void TestSideBarViews::createViewTraceLines()
{
    QelUISettings::GetInstance()->SetEnableDebugLogs(true);
    QelLogWriter::GetWriter()->Init();
    const QString start = QStringLiteral(
        "> On Create View Button Clicked... Method QelHomePageViewPorts::onCreateViewBtnClicked Start\n");
    const QString end = QStringLiteral("> Method QelHomePageViewPorts::onCreateViewBtnClicked End\n");
    {
        ViewsPage page;
        page.Click("isoBtn");
        page.Click("createViewBtn");
        QString log = ReadLogSideBarViews();
        // Refused: no end line.
        QCOMPARE(log.count(start), 1);
        QCOMPARE(log.count(end), 0);
        page.panel->unsavedViewShown = true;
        page.Click("createViewBtn");
        log = ReadLogSideBarViews();
        QCOMPARE(log.count(start), 2);
        QCOMPARE(log.count(end), 1);
        QVERIFY(log.lastIndexOf(start) < log.lastIndexOf(end));
        page.management.hide();
    }
    QelLogWriter::DeleteWriter();
}

void TestSideBarViews::clearLayoutKeepsTheWidgets()
{
    QWidget holder;
    auto *layout = new QHBoxLayout(&holder);
    auto *first = new QPushButton;
    auto *second = new QPushButton;
    layout->addWidget(first);
    layout->addSpacerItem(new QSpacerItem(10, 10));
    auto *inner = new QHBoxLayout;
    layout->addLayout(inner);
    layout->addWidget(second);
    QPointer<QPushButton> firstAlive(first);
    QPointer<QPushButton> secondAlive(second);
    QelHomePageViewPorts panel(nullptr, nullptr, nullptr);
    panel.clearLayout(layout);
    QCOMPARE(layout->count(), 0);
    QVERIFY(firstAlive && secondAlive);
    QCOMPARE(first->parentWidget(), &holder);
    QCOMPARE(second->parentWidget(), &holder);
    panel.clearLayout(nullptr);
}

void TestSideBarViews::panelLeavesTheCanvasesAlone()
{
    ViewsPage page;
    page.Click("gridViewBtn");
    QPointer<QWidget> containers[4];
    for (int k = 0; k < 4; ++k)
        containers[k] = CanvasesSideBarViews()->GetParentView(AtSideBarViews(k));
    QPointer<QWidget> grid = page.area.findChild<QWidget *>(QStringLiteral("gridViewContainer"));
    QVERIFY(grid && grid->layout());
    page.panel.reset();
    QVERIFY(QelCanvasManager::Exists());
    for (const QPointer<QWidget> &container : containers)
        QVERIFY(container);
    QVERIFY(grid && !grid->layout());
}

KELD_VTK_WIDGET_TEST_MAIN(TestSideBarViews)
#include "tst_side_bar_views.moc"
