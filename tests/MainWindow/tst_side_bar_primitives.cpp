// The side bar's primitives page driven by its buttons: each primitive button
// asks for its button state, arms its tool in every model view and in the
// object-settings preview, and shows the properties page with the kind's
// default dimensions in the current distance unit; the free-draw button arms
// drawing in the first canvas and switches the main window's tools off; the
// steps come in their order; the trace lines; the panel leaves the canvas
// manager alone; and inside the main window the pages the window moved into
// its side bar still follow the buttons.
#include "tests/Interfaces/ModelViewTestAccess.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelHomePagePrimitives.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

const double metresPerFoot = 0.3048;

// Looked up at each use instead of being kept in a variable, because ~PrimitivesPage deletes the
// manager and a stored pointer would dangle in the next case.
QelCanvasManager *CanvasesSideBarPrimitives()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

// An unreadable log gives an empty string, so the line counts in traceLines come out as 0 and the
// case fails. The path comes from the writer, so this must run before DeleteWriter.
QString ReadLogSideBarPrimitives()
{
    QFile file(QelLogWriter::GetWriter()->GetLogFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The side-bar form on a window of its own and a properties tab, over the
// active project's canvases; distances shown in feet unless a case says
// otherwise. Every step the panel takes is written into steps: the canvas
// manager's requests, the panel's signals and the tab's sent record.
struct PrimitivesPage
{
    // Owns the widgets that setupUi creates; form only holds raw pointers to them. The panel works
    // on form and tab by pointer, so both must outlive it.
    QMainWindow host;
    Ui_QelHomePageSideBarWidget form;
    QelPropertiesTab tab;
    std::unique_ptr<QelHomePagePrimitives> panel;
    QelProject *project = nullptr;
    QStringList steps;

    PrimitivesPage()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        // After the project, which brings its own unit.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        double limits[6] = {-50, 50, -50, 50, -50, 50};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        // The canvases get their project before the panel is built and before any button can be
        // clicked.
        CanvasesSideBarPrimitives()->SetCurrentProject(project);
        form.setupUi(&host);
        panel.reset(new QelHomePagePrimitives(&form, &tab));
        host.show();
        tab.show();
        // Installed after the setup, so steps starts empty for the first click. Only these two
        // requests are kept; anything else the manager reports would upset the exact list
        // comparisons. The recorder is static and captures this, so the destructor has to clear
        // it.
        QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &arguments) {
            if (request == QLatin1String("SetCurrentTool") || request == QLatin1String("freeDrawClicked"))
                steps << request + QLatin1Char('(') + arguments.value(0).toString() + QLatin1Char(')');
        });
        // The flags go through arg() as numbers, so a button sent with disable true and cursor
        // false is written as "setModelButtonState(cuboidPrimitiveBtn, 1, 0)". The connection ends
        // with the panel, its sender.
        QObject::connect(panel.get(), &QelHomePagePrimitives::setModelButtonState,
                         [this](QPushButton *button, bool disable, const bool &cursor) {
                             steps << QStringLiteral("setModelButtonState(%1, %2, %3)")
                                          .arg(button ? button->objectName() : QStringLiteral("null"))
                                          .arg(disable)
                                          .arg(cursor);
                         });
        QObject::connect(panel.get(), &QelHomePagePrimitives::enableTools,
                         [this](bool enable) { steps << QStringLiteral("enableTools(%1)").arg(enable); });
        QObject::connect(panel.get(), &QelHomePagePrimitives::showPropertiesTabOnPrimitivesClick,
                         [this] { steps << QStringLiteral("showPropertiesTabOnPrimitivesClick"); });
        // The kind is written as its number, with -1 standing for a null record.
        QObject::connect(&tab, &QelPropertiesTab::propertiesChanged, [this](QelPrimitiveProperties *properties) {
            steps << QStringLiteral("propertiesChanged(%1)").arg(properties ? int(properties->GetType()) : -1);
        });
    }
    // The order matters. The recorder goes first, so that nothing done during teardown is written
    // through this. The panel goes while its form, its tab and the canvas manager still exist, and
    // the canvases let go of the project before the project manager is deleted. Resetting the
    // units keeps the feet set here from leaking into the next case.
    ~PrimitivesPage()
    {
        QelCanvasManager::SetCallRecorder({});
        panel.reset();
        CanvasesSideBarPrimitives()->SetCurrentProject(nullptr);
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        QelUnitManager::ResetToDefaults();
    }

    // The name must be the widget's object name from the form; an unknown one yields null, which
    // Click would pass straight on to mouseClick.
    QPushButton *Button(const QString &name) const { return host.findChild<QPushButton *>(name); }
    void Click(const QString &name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Finds a part only while it sits inside the tab. The main window case needs its own lookup
    // because the pages have moved there.
    QWidget *TabPart(const char *name) const { return tab.findChild<QWidget *>(QLatin1String(name)); }
    // Which of the four property pages are not hidden.
    QStringList ShownPages() const
    {
        // isHidden() reports the page's own hidden state, whereas isVisible() would also depend on
        // its parents being shown. The result follows the fixed order of the list, not the order
        // in which pages were opened.
        QStringList shown;
        for (const char *name : {"extrudeWidget", "propertiesWidget", "offsetWidget", "freeDrawWidget"}) {
            if (!TabPart(name)->isHidden())
                shown << QLatin1String(name);
        }
        return shown;
    }
    // The tool of the four model views (the object-settings preview takes
    // navigation tools only).
    QList<int> Tools() const
    {
        // One entry per view in position order, so a view that missed the change stands out, as in
        // 13, 14, 14, 14.
        QList<int> tools;
        for (int k = 0; k < 4; ++k)
            tools << CanvasesSideBarPrimitives()->GetCanvas(static_cast<QEL_CANVAS_POSITION>(k))->GetCurrentTool();
        return tools;
    }
};

} // namespace

class TestSideBarPrimitives : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every case and data row, also when a failed check has returned early, so the
    // logging that traceLines switches on doesn't carry over.
    void cleanup() { QelUISettings::GetInstance()->SetEnableDebugLogs(false); }

    void pagesHiddenAtStart();
    void primitiveArmed_data();
    void primitiveArmed();
    void defaultsFollowTheDistanceUnit_data();
    void defaultsFollowTheDistanceUnit();
    void secondPrimitiveTakesOver();
    void freeDrawArmed();
    void traceLines_data();
    void traceLines();
    void panelLeavesTheCanvasManager();
    void mainWindowPagesFollowTheButtons();
};

void TestSideBarPrimitives::pagesHiddenAtStart()
{
    PrimitivesPage page;
    QCOMPARE(page.ShownPages(), QStringList());
    // Opened by hand so that HideAllProperties has something to do; the pages already start
    // hidden, and the second check would otherwise prove nothing.
    page.TabPart("offsetWidget")->show();
    page.panel->HideAllProperties();
    QCOMPARE(page.ShownPages(), QStringList());
    // Without a tab nothing is there to hide.
    QelHomePagePrimitives bare(&page.form, nullptr);
    // No comparison follows these two calls: with a null tab the case passes by getting through
    // them.
    bare.HideAllProperties();
    bare.UpdatePrimitivePropertiesTab(QEL_CUBOID);
}

void TestSideBarPrimitives::primitiveArmed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("kind");
    // The kind's defaults in metres: width, depth, height, radius, rear width.
    QTest::addColumn<QList<double>>("metres");
    // Tool and kind are separate numberings: the cuboid arms tool 14 but its record is kind 2. Its
    // row expects 10 m width, 5 m depth and 2 m height, with radius and rear width at 1 m.
    QTest::newRow("cuboid") << "cuboidPrimitiveBtn" << 14 << 2 << QList<double>{10, 5, 2, 1, 1};
    QTest::newRow("cylinder") << "cylinderPrimitiveBtn" << 13 << 5 << QList<double>{1, 1, 2, 5, 1};
    // The one row whose rear width differs from 1 m; secondPrimitiveTakesOver relies on that
    // difference.
    QTest::newRow("trapezoid") << "trapezoidBtn" << 15 << 11 << QList<double>{10, 5, 2, 1, 5};
    QTest::newRow("half octagon") << "halfOctagonBtn" << 16 << 9 << QList<double>{10, 1, 2, 1, 1};
    QTest::newRow("rectangle") << "rectangleBtn" << 17 << 6 << QList<double>{10, 5, 1, 1, 1};
    QTest::newRow("ellipse") << "ellipseBtn" << 18 << 15 << QList<double>{10, 5, 1, 1, 1};
}

void TestSideBarPrimitives::primitiveArmed()
{
    QFETCH(QString, button);
    QFETCH(int, tool);
    QFETCH(int, kind);
    QFETCH(QList<double>, metres);
    PrimitivesPage page;
    // Starts from the opposite of the expected state, with another page open and the apply button
    // hidden, so the click has to change both.
    page.TabPart("extrudeWidget")->show();
    page.TabPart("applyPrimitive")->hide();
    page.Click(button);
    // The whole list is compared, so a missing, extra or reordered step fails. The tab sends its
    // record last, after the page has been asked for.
    QCOMPARE(page.steps,
             (QStringList{QStringLiteral("setModelButtonState(%1, 1, 0)").arg(button),
                          QStringLiteral("SetCurrentTool(%1)").arg(tool), "showPropertiesTabOnPrimitivesClick",
                          QStringLiteral("propertiesChanged(%1)").arg(kind)}));
    QCOMPARE(page.Tools(), (QList<int>{tool, tool, tool, tool}));
    QCOMPARE(page.ShownPages(), QStringList{"propertiesWidget"});
    QVERIFY(!page.TabPart("applyPrimitive")->isHidden());
    const QelPrimitiveProperties *shown = page.tab.getPrimitivePropertiesOnUI();
    QCOMPARE(int(shown->GetType()), kind);
    // Same order as the metres column, since the loop below pairs them by index. The tolerance of
    // 1e-4 is in metres, a tenth of a millimetre.
    const double feet[5] = {shown->getWidth(), shown->getDepth(), shown->getHeight(), shown->getRadius(),
                            shown->GetWidth2()};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(qAbs(feet[i] * metresPerFoot - metres[i]) < 1e-4,
                 qPrintable(QStringLiteral("field %1: %2 ft").arg(i).arg(feet[i])));
    // The fields show them too.
    const char *heightField = "heightSpinBox";
    // A spin box rounds to its decimals, hence the looser tolerance: 2 m is 6.5617 ft, and shown
    // as 6.56 it converts back to 1.9995 m.
    QVERIFY(qAbs(page.tab.findChild<QDoubleSpinBox *>(heightField)->value() * metresPerFoot - metres[2]) < 0.01);
}

void TestSideBarPrimitives::defaultsFollowTheDistanceUnit_data()
{
    // The number handed to SetCurrentUnit, paired with the length of one such unit in metres. For
    // inches, 10 m must appear as about 393.7008, and 393.7008 * 0.0254 is 10.
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("metresPerUnit");
    QTest::newRow("millimetres") << 0 << 0.001;
    QTest::newRow("centimetres") << 1 << 0.01;
    QTest::newRow("metres") << 2 << 1.0;
    QTest::newRow("inches") << 4 << 0.0254;
    QTest::newRow("feet") << 5 << 0.3048;
}

void TestSideBarPrimitives::defaultsFollowTheDistanceUnit()
{
    QFETCH(int, unit);
    QFETCH(double, metresPerUnit);
    PrimitivesPage page;
    // Must come after the page is built, whose constructor sets feet, and before the click that
    // fills in the defaults.
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    page.Click("cuboidPrimitiveBtn");
    const QelPrimitiveProperties *shown = page.tab.getPrimitivePropertiesOnUI();
    // 10 m wide, 5 m deep, whatever the unit.
    QVERIFY2(qAbs(shown->getWidth() * metresPerUnit - 10.0) < 1e-4, qPrintable(QString::number(shown->getWidth())));
    QVERIFY2(qAbs(shown->getDepth() * metresPerUnit - 5.0) < 1e-4, qPrintable(QString::number(shown->getDepth())));
}

void TestSideBarPrimitives::secondPrimitiveTakesOver()
{
    PrimitivesPage page;
    page.Click("cuboidPrimitiveBtn");
    // Drops the cuboid's steps, so first() below is the trapezoid's own first step.
    page.steps.clear();
    page.Click("trapezoidBtn");
    QCOMPARE(page.steps.first(), QStringLiteral("setModelButtonState(trapezoidBtn, 1, 0)"));
    QCOMPARE(page.Tools(), (QList<int>{15, 15, 15, 15}));
    // A fresh trapezoid record, not the cuboid's values carried over.
    const QelPrimitiveProperties *shown = page.tab.getPrimitivePropertiesOnUI();
    QCOMPARE(int(shown->GetType()), 11);
    // A cuboid record has 1 m here, so a value carried over would miss the expected 5 m.
    QVERIFY(qAbs(shown->GetWidth2() * metresPerFoot - 5.0) < 1e-4);
}

void TestSideBarPrimitives::freeDrawArmed()
{
    PrimitivesPage page;
    // Puts rows in the table so that the count of 0 after the click shows they were cleared.
    page.tab.AddPointInFreedrawTable(1, 2, 3);
    page.tab.AddPointInFreedrawTable(4, 5, 6);
    QVERIFY(page.tab.GetNumberOfRowsInFreedrawPointTable() >= 2);
    page.Click("cuboidPrimitiveBtn");
    page.steps.clear();
    page.Click("freeDraw");
    // Differs from the other buttons: the tool is armed before the button state is asked for, and
    // the flags are swapped, with disable 0 and cursor 1.
    QCOMPARE(page.steps, (QStringList{"SetCurrentTool(20)", "setModelButtonState(freeDraw, 0, 1)",
                                      "showPropertiesTabOnPrimitivesClick", "freeDrawClicked(true)", "enableTools(0)",
                                      "propertiesChanged(23)"}));
    QCOMPARE(page.Tools(), (QList<int>{20, 20, 20, 20}));
    QVERIFY(page.Button("freeDraw")->isEnabled());
    QCOMPARE(page.tab.GetNumberOfRowsInFreedrawPointTable(), 0);
    QCOMPARE(page.ShownPages(), QStringList{"freeDrawWidget"});
    QVERIFY(!page.TabPart("insertElementGeometry")->isEnabled());
    QVERIFY(!page.TabPart("deleteElementGeometry")->isEnabled());
    // Every view holds tool 20, but drawing is active in the first one alone.
    QVERIFY(CanvasesSideBarPrimitives()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->IsFreeDrawActive());
    for (int k = 1; k < 4; ++k)
        QVERIFY(!CanvasesSideBarPrimitives()->GetCanvas(static_cast<QEL_CANVAS_POSITION>(k))->IsFreeDrawActive());
    QCOMPARE(int(page.tab.getPrimitivePropertiesOnUI()->GetType()), 23);
}

void TestSideBarPrimitives::traceLines_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slot");
    QTest::newRow("cuboid") << "cuboidPrimitiveBtn" << "Cuboid Primitive" << "onCuboidPrimitiveBtnClicked";
    QTest::newRow("cylinder") << "cylinderPrimitiveBtn" << "Cylinder Primitive" << "onCylinderPrimitiveBtnClicked";
    QTest::newRow("trapezoid") << "trapezoidBtn" << "Trapezoid" << "onTrapezoidBtnClicked";
    QTest::newRow("half octagon") << "halfOctagonBtn" << "Half Octagon" << "onHalfOctagonBtnClicked";
    QTest::newRow("rectangle") << "rectangleBtn" << "Rectangle" << "onRectangleBtnClicked";
    QTest::newRow("ellipse") << "ellipseBtn" << "Ellipse" << "onEllipseBtnClicked";
    QTest::newRow("free draw") << "freeDraw" << "Free Draw" << "onFreeDrawClicked";
}

void TestSideBarPrimitives::traceLines()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, slot);
    // Logging has to be on and the writer initialised before the page exists and the click writes
    // its lines.
    QelUISettings::GetInstance()->SetEnableDebugLogs(true);
    QelLogWriter::GetWriter()->Init();
    {
        PrimitivesPage page;
        page.Click(button);
    }
    // Read after the inner block has destroyed the page and before the writer, which knows the
    // path, is deleted.
    const QString log = ReadLogSideBarPrimitives();
    QelLogWriter::DeleteWriter();
    // For the first row this is "> On Cuboid Primitive Button Clicked... Method
    // QelHomePagePrimitives::onCuboidPrimitiveBtnClicked Start".
    const QString start = QStringLiteral("> On %1 Button Clicked... Method QelHomePagePrimitives::%2 Start\n")
                              .arg(name, slot);
    const QString end = QStringLiteral("> Method QelHomePagePrimitives::%1 End\n").arg(slot);
    // Exactly one: a slot connected twice would log two starts for a single click.
    QCOMPARE(log.count(start), 1);
    QCOMPARE(log.count(end), 1);
    QVERIFY(log.indexOf(start) < log.indexOf(end));
}

void TestSideBarPrimitives::panelLeavesTheCanvasManager()
{
    PrimitivesPage page;
    // A QPointer turns null when its object is deleted, so it reveals whether the canvas went away
    // together with the panel.
    QPointer<QelModelSpaceView> first = CanvasesSideBarPrimitives()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    page.panel.reset();
    QVERIFY(QelCanvasManager::Exists());
    QVERIFY(first);
    // The buttons no longer reach a panel.
    page.Click("cuboidPrimitiveBtn");
    // The recorder is still installed, so a tool request from this click would show up here.
    QVERIFY(page.steps.isEmpty());
}

void TestSideBarPrimitives::mainWindowPagesFollowTheButtons()
{
    // Both hooks are in place before the window is built, so the network check gets a fixed answer
    // and message boxes are answered with Ok instead of waiting for a user.
    QelNetworkCheck::SetHook([] { return false; });
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    {
        // The inner block destroys the window before the project manager is deleted, and while the
        // message box hook still answers.
        QelHomePage window(nullptr);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.primitivesController);
        // The window moved the tab's pages into its side bar.
        QWidget *sideBarProperties = window.sideBarUi->propertiesWidget;
        // findChild looks at descendants only, so part("propertiesWidget") returns the moved page
        // and not the side bar container of the same name.
        auto part = [sideBarProperties](const char *name) {
            return sideBarProperties->findChild<QWidget *>(QLatin1String(name));
        };
        QVERIFY(!window.propertiesTab->findChild<QWidget *>(QStringLiteral("propertiesWidget")));
        QTest::mouseClick(window.findChild<QPushButton *>("cylinderPrimitiveBtn"), Qt::LeftButton);
        QVERIFY(!part("propertiesWidget")->isHidden());
        QVERIFY(!part("applyPrimitive")->isHidden());
        QVERIFY(part("freeDrawWidget")->isHidden());
        QCOMPARE(int(CanvasesSideBarPrimitives()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetCurrentTool()), 13);
        // Clicked with the cylinder still armed, so the pages have to swap: free draw opens and
        // the properties page closes.
        QTest::mouseClick(window.findChild<QPushButton *>("freeDraw"), Qt::LeftButton);
        QVERIFY(!part("freeDrawWidget")->isHidden());
        QVERIFY(part("propertiesWidget")->isHidden());
        QCOMPARE(int(CanvasesSideBarPrimitives()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetCurrentTool()), 20);
    }
    // No PrimitivesPage is used in this case, so its destructor doesn't do this cleanup.
    QelProjectManager::DeleteInstance();
    QelMessageBox::SetHook({});
}

KELD_VTK_WIDGET_TEST_MAIN(TestSideBarPrimitives)
#include "tst_side_bar_primitives.moc"
