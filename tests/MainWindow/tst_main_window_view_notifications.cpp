// What the model views, the properties hub and the central tabs tell the
// main window, sent as those senders send it, and the window's panel
// toggles clicked as a user clicks them. One main window for the program.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageViewPorts.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelGridLimits.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <vtkBorderRepresentation.h>
#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkRenderWindow.h>

#include <memory>

namespace {

constexpr int kMetres = 2;
constexpr int kFeet = 5;
constexpr double kFeetPerMetre = 1.0 / 0.3048;

const char selectedViewStyleMark[] = "#5a85d6";

struct Point {
    double x, y, z;
};

} // namespace

class TestMainWindowViewNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void mousePositionOnTheGrid_data();
    void mousePositionOnTheGrid();
    void mouseUpIsThePastePosition();
    void freeDrawStepsInFeet();
    void freeDrawPointsFromTheHubInFeet_data();
    void freeDrawPointsFromTheHubInFeet();
    void loadedFreeDrawPoints();
    void modelViewTabLeftWithTwoObjectsSelected();
    void modelViewTabShownWithOneObjectSelected();
    void viewpointChangedMarksCreateView_data();
    void viewpointChangedMarksCreateView();
    void standardViewSelectedMarksItsButton_data();
    void standardViewSelectedMarksItsButton();
    void cameraRequestSavesThatCanvas_data();
    void cameraRequestSavesThatCanvas();
    void slidersToggleTheirPanels_data();
    void slidersToggleTheirPanels();
    void shortcutsRaiseTheirPages();
    void hideObjectSettings();
    void insertPrimitiveEntryArmsTheTool();
    void repeatedResizesKeepOneObserver();
    void gridAndAxesRequests();
    void exportOverlayOnViewportSwitch_data();
    void exportOverlayOnViewportSwitch();

private:
    QelModelSpaceView *View(int position = 0) const
    {
        return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION(position));
    }
    QelViewport *FirstViewport() const
    {
        QelViewManager *manager = f->project->viewManager;
        return manager->GetViewportSettings(manager->getIdOfView1());
    }
    QelPropertiesTab *Tab() const { return f->window->propertiesTab; }
    QWidget *TabPart(const char *name) const
    {
        return QelHomePageModifiers::TabWidget(Tab(), f->window->sideBarUi, name);
    }
    QList<Point> TableRows() const;
    QelObject *Cuboid(const QString &name);

    std::unique_ptr<InventoryWindow> f;
    QelGridLimits savedGrid;
    QEL_VIEW_TYPES savedViewType = QEL_VIEW_TYPES_ISOMETRIC_1;
    QList<QelObject *> placed;
};

void TestMainWindowViewNotifications::initTestCase()
{
    f.reset(new InventoryWindow);
    QVERIFY(f->project && f->project->gridLimits && f->project->viewManager);
    QVERIFY(FirstViewport());
    savedGrid = *f->project->gridLimits;
    savedViewType = FirstViewport()->cameraViewType;
}

void TestMainWindowViewNotifications::cleanupTestCase()
{
    f.reset();
}

void TestMainWindowViewNotifications::cleanup()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kMetres);
    *f->project->gridLimits = savedGrid;
    FirstViewport()->cameraViewType = savedViewType;
    f->project->setPickedIdList({});
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        f->Delete(*it);
    placed.clear();
    f->window->advancedProperties->hide();
    f->ui()->InventoryExpressTab->show();
    f->ui()->rightWidget->show();
    f->window->modelSpaceShortcut();
}

QList<Point> TestMainWindowViewNotifications::TableRows() const
{
    QList<Point> rows;
    for (int row = 0; row < Tab()->GetNumberOfRowsInFreedrawPointTable(); ++row) {
        float values[3] = {0.0f, 0.0f, 0.0f};
        Tab()->GetValuesInFreedrawTable(row, values);
        rows << Point{values[0], values[1], values[2]};
    }
    return rows;
}

QelObject *TestMainWindowViewNotifications::Cuboid(const QString &name)
{
    QelObject *cuboid = f->Venue(QEL_CUBOID, name);
    placed << cuboid;
    return cuboid;
}

// The coordinate the first view cannot show goes to the grid's extent
// along that axis when the extent lies wholly on one side of zero.
void TestMainWindowViewNotifications::mousePositionOnTheGrid_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    // The position reported is (1.5, 2.5, 3.5) in the display unit.
    QTest::newRow("top, extent across zero") << 1 << 2 << -20.0 << 100.0 << kMetres << 3.5;
    QTest::newRow("top, extent above zero") << 1 << 2 << 5.0 << 100.0 << kMetres << 5.0;
    QTest::newRow("top, extent below zero") << 1 << 2 << -105.0 << 100.0 << kMetres << -5.0;
    QTest::newRow("top, fractional ends truncated") << 1 << 2 << 5.7 << 100.0 << kMetres << 5.0;
    QTest::newRow("top, extent starting at zero") << 1 << 2 << 0.0 << 100.0 << kMetres << 3.5;
    QTest::newRow("isometric, above zero") << 0 << 2 << 5.0 << 100.0 << kMetres << 5.0;
    QTest::newRow("bottom, below zero") << 2 << 2 << -105.0 << 100.0 << kMetres << -5.0;
    QTest::newRow("fourth isometric, above zero") << 10 << 2 << 8.0 << 2.0 << kMetres << 8.0;
    QTest::newRow("front, x above zero") << 3 << 0 << 5.0 << 100.0 << kMetres << 5.0;
    QTest::newRow("back, x below zero") << 4 << 0 << -105.0 << 100.0 << kMetres << -5.0;
    QTest::newRow("left, y above zero") << 5 << 1 << 7.0 << 10.0 << kMetres << 7.0;
    QTest::newRow("right, y across zero") << 6 << 1 << -7.0 << 10.0 << kMetres << 2.5;
    // The extent is kept in metres; the position comes in the display unit.
    QTest::newRow("top in feet, above zero") << 1 << 2 << 5.0 << 100.0 << kFeet << 16.0;
    QTest::newRow("not a standard view") << 11 << 2 << 5.0 << 100.0 << kMetres << 3.5;
}

void TestMainWindowViewNotifications::mousePositionOnTheGrid()
{
    QFETCH(int, viewType);
    QFETCH(int, axis);
    QFETCH(double, origin);
    QFETCH(double, size);
    QFETCH(int, unit);
    QFETCH(double, expected);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    QelGridLimits *grid = f->project->gridLimits;
    double *origins[3] = {&grid->xMin, &grid->yMin, &grid->zMin};
    double *sizes[3] = {&grid->xLength, &grid->yLength, &grid->zLength};
    // The other axes span zero: nothing moves them.
    for (int other = 0; other < 3; ++other) {
        *origins[other] = other == axis ? origin : -50.0;
        *sizes[other] = other == axis ? size : 100.0;
    }
    FirstViewport()->cameraViewType = QEL_VIEW_TYPES(viewType);
    // Any view reports; the first view's type decides.
    emit View(2)->GetInteractorStyle()->mousePosChanged(1.5f, 2.5f, 3.5f);
    double reported[3] = {1.5, 2.5, 3.5};
    reported[axis] = expected;
    const float stored[3] = {f->window->mousePosX, f->window->mousePosY, f->window->mousePosZ};
    QelPrimitiveProperties *shown = Tab()->getPrimitivePropertiesOnUI();
    const float inTab[3] = {shown->getX(), shown->getY(), shown->getZ()};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(double(stored[i]), reported[i]);
        QCOMPARE(double(inTab[i]), reported[i]);
    }
}

void TestMainWindowViewNotifications::mouseUpIsThePastePosition()
{
    const float before[3] = {f->window->mousePosX, f->window->mousePosY, f->window->mousePosZ};
    emit View(0)->GetInteractorStyle()->leftUpMousePos(4.0f, -2.0f, 0.5f);
    QCOMPARE(f->window->pastePositionX, 4.0f);
    QCOMPARE(f->window->pastePositionY, -2.0f);
    QCOMPARE(f->window->pastePositionZ, 0.5f);
    QCOMPARE(f->window->mousePosX, before[0]);
    QCOMPARE(f->window->mousePosY, before[1]);
    QCOMPARE(f->window->mousePosZ, before[2]);
}

// A square drawn in metres, shown in feet step by step: the placed points,
// then the row that follows the pointer.
void TestMainWindowViewNotifications::freeDrawStepsInFeet()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kFeet);
    QWidget *table = TabPart("freeDrawGeometryTable");
    QVERIFY(table);
    const auto step = [&](double x, double y, double z, QEL_FREE_DRAW_OPERATIONS operation) {
        emit View(0)->AddPointSignal(x, y, z, operation);
    };
    const auto rows = [&](const QList<Point> &metres) {
        const QList<Point> shown = TableRows();
        if (shown.size() != metres.size())
            return false;
        for (int i = 0; i < shown.size(); ++i) {
            const double expected[3] = {metres[i].x * kFeetPerMetre, metres[i].y * kFeetPerMetre,
                                        metres[i].z * kFeetPerMetre};
            const double got[3] = {shown[i].x, shown[i].y, shown[i].z};
            for (int c = 0; c < 3; ++c)
                if (qAbs(got[c] - expected[c]) > 1e-2)
                    return false;
        }
        return true;
    };
    step(1.0, 2.0, 0.5, QEL_FREE_DRAW_OPERATIONS_START);
    QVERIFY(rows({{1.0, 2.0, 0.5}}));
    QVERIFY(!table->isEnabled());
    step(3.0, 2.0, 0.5, QEL_FREE_DRAW_OPERATIONS_MOVE);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {3.0, 2.0, 0.5}}));
    step(4.0, 2.0, 0.5, QEL_FREE_DRAW_OPERATIONS_MOVE);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {4.0, 2.0, 0.5}}));
    step(4.0, 2.0, 0.5, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {4.0, 2.0, 0.5}, {4.0, 2.0, 0.5}}));
    step(4.0, 5.0, 0.5, QEL_FREE_DRAW_OPERATIONS_MOVE);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {4.0, 2.0, 0.5}, {4.0, 5.0, 0.5}}));
    // A click with no move before it places the point where it is.
    step(4.0, 5.0, 0.5, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    step(1.0, 5.0, 0.5, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {4.0, 2.0, 0.5}, {4.0, 5.0, 0.5}, {1.0, 5.0, 0.5}, {1.0, 5.0, 0.5}}));
    QVERIFY(!table->isEnabled());
    step(1.0, 5.0, 0.5, QEL_FREE_DRAW_OPERATIONS_CLOSE);
    QVERIFY(rows({{1.0, 2.0, 0.5}, {4.0, 2.0, 0.5}, {4.0, 5.0, 0.5}, {1.0, 5.0, 0.5}, {1.0, 2.0, 0.5}}));
    QVERIFY(table->isEnabled());
    for (const char *name : {"insertElementGeometry", "deleteElementGeometry"})
        QVERIFY(TabPart(name)->isEnabled());

    // An open drawing stopped: the pointer's row goes, the placed ones stay.
    step(0.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_START);
    QVERIFY(rows({{0.0, 0.0, 0.0}}));
    step(2.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE);
    step(2.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    step(2.0, 3.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE);
    step(2.0, 3.0, 0.0, QEL_FREE_DRAW_OPERATIONS_STOP);
    QVERIFY(rows({{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}}));
    QVERIFY(table->isEnabled());
}

void TestMainWindowViewNotifications::freeDrawPointsFromTheHubInFeet_data()
{
    QTest::addColumn<bool>("keepExtraRow");
    QTest::newRow("the points alone") << false;
    QTest::newRow("with the pointer's row") << true;
}

void TestMainWindowViewNotifications::freeDrawPointsFromTheHubInFeet()
{
    QFETCH(bool, keepExtraRow);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kFeet);
    f->window->mousePosX = 10.0f;
    f->window->mousePosY = 20.0f;
    f->window->mousePosZ = 0.0f;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(1.0, 0.0, 0.0);
    points->InsertNextPoint(1.0, 2.0, 0.3048);
    emit QelObjectPropertiesMapper::GetSharedInstance()->updateFreeDrawPoints(points, keepExtraRow);
    const QList<Point> rows = TableRows();
    QCOMPARE(rows.size(), keepExtraRow ? 3 : 2);
    // The cells show two decimals.
    QVERIFY(qAbs(rows[0].x - kFeetPerMetre) < 1e-2);
    QVERIFY(qAbs(rows[1].y - 2.0 * kFeetPerMetre) < 1e-2);
    QVERIFY(qAbs(rows[1].z - 1.0) < 1e-2);
    if (keepExtraRow) {
        // The pointer's position is already in the display unit.
        QCOMPARE(rows[2].x, 10.0);
        QCOMPARE(rows[2].y, 20.0);
    }
    // The points reach the table in metres, untouched.
    QCOMPARE(points->GetPoint(1)[1], 2.0);

    vtkNew<vtkPoints> none;
    emit QelObjectPropertiesMapper::GetSharedInstance()->updateFreeDrawPoints(none, keepExtraRow);
    QVERIFY(TableRows().isEmpty());
}

void TestMainWindowViewNotifications::loadedFreeDrawPoints()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kFeet);
    std::vector<float> points{0.3048f, 0.6096f, 0.0f, 0.9144f, 0.0f, 0.0f};
    emit View(0)->LoadFreeDrawPointsSignal(points);
    const QList<Point> rows = TableRows();
    QCOMPARE(rows.size(), 2);
    QVERIFY(qAbs(rows[0].x - 1.0) < 1e-2 && qAbs(rows[0].y - 2.0) < 1e-2 && qAbs(rows[1].x - 3.0) < 1e-2);
    std::vector<float> none;
    emit View(0)->LoadFreeDrawPointsSignal(none);
    QVERIFY(TableRows().isEmpty());
}

void TestMainWindowViewNotifications::modelViewTabLeftWithTwoObjectsSelected()
{
    QelObject *a = Cuboid(QStringLiteral("A"));
    QelObject *b = Cuboid(QStringLiteral("B"));
    QelAdvancedProperties *advanced = f->window->advancedProperties;
    f->window->objectSettingsShortcut();
    advanced->Synch();
    f->window->objectSettingsLayout->addWidget(advanced);
    advanced->AddToModelSpace(a);
    advanced->show();
    QVERIFY(advanced->isVisible());
    f->ui()->actionLoudSpeaker_Report->setEnabled(true);
    f->project->AddToPickedList(a->GetObjectGUID(), true);
    f->project->AddToPickedList(b->GetObjectGUID(), false);
    QCOMPARE(f->project->GetNumberOfHighlightedItems(), 2);
    f->window->pressureMapPrediction = false;

    emit f->window->centralTabs->ModelSpaceTabVisibilityChanged(false);
    QVERIFY(!advanced->isVisible());
    QVERIFY(!f->ui()->actionLoudSpeaker_Report->isEnabled());
    for (const char *name : {"bandwidth", "freqRange", "predictionFreq"}) {
        QWidget *combo = f->window->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(combo && !combo->isEnabled(), name);
    }
    QVERIFY(f->window->pressureMapPrediction);
    emit f->window->centralTabs->ModelSpaceTabVisibilityChanged(true);
    for (const char *name : {"bandwidth", "freqRange", "predictionFreq"})
        QVERIFY(f->window->findChild<QWidget *>(QLatin1String(name))->isEnabled());
}

void TestMainWindowViewNotifications::modelViewTabShownWithOneObjectSelected()
{
    QelObject *a = Cuboid(QStringLiteral("A"));
    f->project->AddToPickedList(a->GetObjectGUID(), true);
    QelAdvancedProperties *advanced = f->window->advancedProperties;
    advanced->AddToModelSpace(nullptr);
    QVERIFY(!advanced->IsValidObject(a->GetObjectGUID()));
    emit f->window->centralTabs->ModelSpaceTabVisibilityChanged(true);
    QVERIFY(advanced->IsValidObject(a->GetObjectGUID()));
    QCOMPARE(advanced->parentWidget(), f->window->objectSettingsPage);
}

void TestMainWindowViewNotifications::viewpointChangedMarksCreateView_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("single view") << false;
    QTest::newRow("four-view grid") << true;
}

void TestMainWindowViewNotifications::viewpointChangedMarksCreateView()
{
    QFETCH(bool, grid);
    QelHomePageViewPorts *panel = f->window->viewPortsController;
    QPushButton *create = f->window->sideBarUi->createViewBtn;
    if (grid)
        QTest::mouseClick(f->window->sideBarUi->gridViewBtn, Qt::LeftButton);
    else
        QTest::mouseClick(f->window->sideBarUi->isoBtn, Qt::LeftButton);
    const bool enabledBefore = create->isEnabled();
    const QString styleBefore = create->styleSheet();
    panel->unsavedViewShown = false;
    emit View(0)->viewPointModified(View(0)->GetCurrentViewSettings(), true, QEL_CANVAS_POSITION_FIRST);
    if (grid) {
        QCOMPARE(create->isEnabled(), enabledBefore);
        QCOMPARE(create->styleSheet(), styleBefore);
        QVERIFY(!panel->unsavedViewShown);
        QTest::mouseClick(f->window->sideBarUi->isoBtn, Qt::LeftButton);
    } else {
        QVERIFY(create->isEnabled());
        QVERIFY(create->styleSheet().contains(QLatin1String(selectedViewStyleMark)));
        QVERIFY(panel->unsavedViewShown);
    }
    QVERIFY(f->project->viewManager->GetUnsavedTopLeftView());
    // The view's combo box leaves the unsaved view: the manager drops it.
    emit View(0)->deleteUnsavedView(QEL_CANVAS_POSITION_FIRST);
    QVERIFY(!f->project->viewManager->GetUnsavedTopLeftView());
}

void TestMainWindowViewNotifications::standardViewSelectedMarksItsButton_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("button");
    QTest::newRow("first slot") << "Viewport 1" << "isoBtn";
    QTest::newRow("second slot") << "Viewport 2" << "topBtn";
    QTest::newRow("third slot") << "Viewport 3" << "frontBtn";
    QTest::newRow("fourth slot") << "Viewport 4" << "sideBtn";
}

void TestMainWindowViewNotifications::standardViewSelectedMarksItsButton()
{
    QFETCH(QString, slot);
    QFETCH(QString, button);
    QelViewManager *manager = f->project->viewManager;
    const QString before = manager->getCurrentViewport();
    manager->setCurrentViewport(slot);
    QPushButton *create = f->window->sideBarUi->createViewBtn;
    create->setEnabled(true);
    f->window->viewPortsController->unsavedViewShown = true;
    QelViewport *standard = manager->GetViewportSettings(manager->getIdOfView1());
    QVERIFY(manager->IsAStandardView(standard));
    emit View(0)->viewPointChangedInCombo(standard, QEL_CANVAS_POSITION_FIRST);
    auto *marked = f->window->findChild<QPushButton *>(button);
    QVERIFY(marked);
    QVERIFY2(marked->styleSheet().contains(QLatin1String(selectedViewStyleMark)), qPrintable(marked->styleSheet()));
    for (const char *other : {"isoBtn", "topBtn", "frontBtn", "sideBtn"}) {
        if (button != QLatin1String(other))
            QVERIFY(!f->window->findChild<QPushButton *>(QLatin1String(other))
                         ->styleSheet()
                         .contains(QLatin1String(selectedViewStyleMark)));
    }
    QVERIFY(!create->isEnabled());
    QCOMPARE(create->styleSheet(), QStringLiteral("QPushButton{background-color: #404040;font-size: 10px;color: "
                                                  "#dedede;border: 1px solid #222222;border-radius: 3px;}"));
    QVERIFY(!f->window->viewPortsController->unsavedViewShown);
    manager->setCurrentViewport(before);
}

void TestMainWindowViewNotifications::cameraRequestSavesThatCanvas_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("canvas");
    QTest::addColumn<int>("saved");
    QTest::newRow("a canvas of the grid") << true << 2 << 1;
    // The single view saves only a view the user changed and did not save.
    QTest::newRow("single view, nothing changed") << false << 0 << 0;
}

void TestMainWindowViewNotifications::cameraRequestSavesThatCanvas()
{
    QFETCH(bool, grid);
    QFETCH(int, canvas);
    QFETCH(int, saved);
    QTest::mouseClick(grid ? f->window->sideBarUi->gridViewBtn : f->window->sideBarUi->isoBtn, Qt::LeftButton);
    QelViewManager *manager = f->project->viewManager;
    const int viewsBefore = manager->GetListOfViews().size();
    emit View(canvas)->ShowCameraSignal(QEL_CANVAS_POSITION(canvas));
    QCOMPARE(int(f->window->viewpointCanvasPosition), canvas);
    QCOMPARE(manager->GetListOfViews().size(), viewsBefore + saved);
    // The request is used up: a later click saves nothing from that canvas.
    QVERIFY(!f->window->viewPortsController->viewpointActive);
    QTest::mouseClick(f->window->sideBarUi->isoBtn, Qt::LeftButton);
}

void TestMainWindowViewNotifications::slidersToggleTheirPanels_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("left") << "leftSliderButton" << "InventoryExpressTab";
    QTest::newRow("right") << "rightSliderButton" << "rightWidget";
}

void TestMainWindowViewNotifications::slidersToggleTheirPanels()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    auto *slider = f->window->findChild<QPushButton *>(button);
    QWidget *toggled = f->window->findChild<QWidget *>(panel);
    QVERIFY(slider && toggled);
    QVERIFY(!toggled->isHidden());
    QTest::mouseClick(slider, Qt::LeftButton);
    QVERIFY(toggled->isHidden());
    QTest::mouseClick(slider, Qt::LeftButton);
    QVERIFY(!toggled->isHidden());
}

void TestMainWindowViewNotifications::shortcutsRaiseTheirPages()
{
    QelDetachableTabWidget *tabs = f->window->centralTabs;
    QPushButton *arrow = f->window->sideBarUi->arrowBtn;
    emit View(0)->EditPrimitiveSignal();
    QCOMPARE(tabs->getCentralTabInFocus(), 1);
    // The tabs report the Model View tab left: the side-bar tools lock while
    // the object settings are in front.
    emit tabs->ModelSpaceTabVisibilityChanged(false);
    QVERIFY(f->window->toolsLocked);
    QVERIFY(!arrow->isEnabled());
    f->window->modelSpaceShortcut();
    QCOMPARE(tabs->getCentralTabInFocus(), 0);
    QVERIFY(!f->window->toolsLocked);
    QVERIFY(arrow->isEnabled());
    f->window->objectSettingsShortcut();
    QCOMPARE(tabs->getCentralTabInFocus(), 1);
    f->window->modelSpaceShortcut();
}

// The views' "clear all inventory selections" hides the object settings too.
void TestMainWindowViewNotifications::hideObjectSettings()
{
    QelAdvancedProperties *advanced = f->window->advancedProperties;
    f->window->objectSettingsShortcut();
    const QList<QWidget *> panels{advanced, f->window->microphoneSettings, f->window->groupedLSSettings,
                                  f->window->groupedMicSettings};
    for (QWidget *panel : panels) {
        QVERIFY(panel);
        f->window->objectSettingsLayout->addWidget(panel);
        panel->show();
    }
    f->ui()->actionLoudSpeaker_Report->setEnabled(true);
    emit View(0)->clearAllInventorySelections();
    for (QWidget *panel : panels)
        QVERIFY2(panel->isHidden(), qPrintable(panel->objectName()));
    QVERIFY(!f->ui()->actionLoudSpeaker_Report->isEnabled());
    f->window->modelSpaceShortcut();
}

void TestMainWindowViewNotifications::insertPrimitiveEntryArmsTheTool()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kFeet);
    emit View(1)->UpdateProperties(QEL_CYLINDER);
    for (int position = 0; position < 4; ++position)
        QCOMPARE(View(position)->GetCurrentTool(), QEL_TOOLS_CYLINDER);
    QWidget *apply = TabPart("applyPrimitive");
    QVERIFY(apply && apply->isHidden());
    // The kind's defaults, from metres to feet.
    QelPrimitiveProperties *shown = Tab()->getPrimitivePropertiesOnUI();
    QCOMPARE(shown->GetType(), QEL_CYLINDER);
    const float feetRadius = shown->getRadius();
    QVERIFY(feetRadius > 0.0f);
    emit View(1)->UpdateProperties(QEL_CUBOID);
    QCOMPARE(View(0)->GetCurrentTool(), QEL_TOOLS_CUBOID);
    QCOMPARE(Tab()->getPrimitivePropertiesOnUI()->GetType(), QEL_CUBOID);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, kMetres);
    emit View(1)->UpdateProperties(QEL_CYLINDER);
    QVERIFY(qAbs(feetRadius * 0.3048 - Tab()->getPrimitivePropertiesOnUI()->getRadius()) < 1e-3);
    InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SELECT);
}

// However many times the window is resized, view 0's render window calls
// the legend placement once per resize of its own.
void TestMainWindowViewNotifications::repeatedResizesKeepOneObserver()
{
    for (int i = 0; i < 6; ++i) {
        f->window->resize(1400 + 10 * (i % 2), 900);
        QApplication::processEvents();
    }
    vtkRenderWindow *render = View(0)->renderWindow();
    QVERIFY(render);
    int observers = 0;
    // Observer tags are handed out one by one from 1.
    for (unsigned long tag = 1; tag < 4096; ++tag) {
        auto *callback = vtkCallbackCommand::SafeDownCast(render->GetCommand(tag));
        if (callback && callback->Callback == &QelColourLegendPlacement::WindowModifiedCallback)
            ++observers;
    }
    QCOMPARE(observers, 1);
    QVERIFY(render->HasObserver(vtkCommand::WindowResizeEvent));
}

// The overlay follows the project's setting and the Export Overlay menu, on
// the views the layout shows.
void TestMainWindowViewNotifications::exportOverlayOnViewportSwitch_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("portrait");
    QTest::newRow("single view, landscape") << false << false;
    QTest::newRow("single view, portrait") << false << true;
    QTest::newRow("four-view grid, portrait") << true << true;
}

void TestMainWindowViewNotifications::exportOverlayOnViewportSwitch()
{
    QFETCH(bool, grid);
    QFETCH(bool, portrait);
    // Views that never showed an overlay have no frame yet.
    const auto shown = [&](int position) {
        QelBorderWidget *frame = View(position)->GetBorderWidget();
        return frame && frame->GetEnabled() != 0;
    };
    QTest::mouseClick(grid ? f->window->sideBarUi->gridViewBtn : f->window->sideBarUi->isoBtn, Qt::LeftButton);
    f->ui()->actionPortrait->setChecked(portrait);
    f->ui()->actionDIN_A4->setChecked(true);
    f->project->projectSettings->exportOverlayVisible = true;
    f->window->UpdateExportOverlayOnViewportSwitch();
    QVERIFY(shown(0));
    for (int position = 1; position < 4; ++position)
        QCOMPARE(shown(position), grid);
    vtkBorderRepresentation *frame = View(0)->GetBorderWidget()->GetBorderRep();
    const double *size = frame->GetPosition2();
    QCOMPARE(size[0] < size[1], portrait);

    f->project->projectSettings->exportOverlayVisible = false;
    f->window->UpdateExportOverlayOnViewportSwitch();
    for (int position = 0; position < 4; ++position)
        QVERIFY(!shown(position));
    QTest::mouseClick(f->window->sideBarUi->isoBtn, Qt::LeftButton);
}

void TestMainWindowViewNotifications::gridAndAxesRequests()
{
    CanvasCallLog calls;
    f->window->UpdateGrid();
    QCOMPARE(calls.take(), (QStringList{QStringLiteral("UpdateGrid()"), QStringLiteral("Render(false, false, false)")}));
    f->window->UpdateAxis(false);
    QCOMPARE(calls.take(), (QStringList{QStringLiteral("UpdateAxis(false)"), QStringLiteral("Refresh()")}));
    emit View(3)->RefreshCanvas();
    QCOMPARE(calls.take(), QStringList{QStringLiteral("Refresh()")});
    f->window->UpdateAxis(true);
}

QTEST_MAIN(TestMainWindowViewNotifications)
#include "tst_main_window_view_notifications.moc"
