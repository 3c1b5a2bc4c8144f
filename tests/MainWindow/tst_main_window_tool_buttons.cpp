// The side bar's tool and modifier buttons as the main window marks and
// enables them, driven through the real window with its default project:
// buttons clicked, the model views' own signals and keys, the panels' and the
// object-properties hub's requests. The marked state is read from the
// buttons' style sheets (the window never checks them). Covered: one marked
// tool and one marked modifier at a time with the menu actions in step, a
// trim ended by another tool or by Escape, the distance tape disabling the
// select, rotate and mirror buttons, EnableTools leaving the modifier buttons
// usable and freeing every tool button, SelectTools acting on the select tool
// only, the rotate and scale permissions under the tape and the trim, the
// mirror commands with no, one, two objects and a multilevel visual aid, the
// inventory selection handed to the tools, the newest geometry row, the
// Properties tab raised by a primitive, and the views' context-menu entries.
#include "tests/MainWindow/InventoryWindow.h"

#include "Interfaces/QelInteractorStyle.h" // declares QelTools as a meta-type
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelViewManagement.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePagePrimitives.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelHomePageViewPorts.h"
#include "MainWindow/QelStatusBar.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QThread>
#include <QWindow>

#include <memory>

namespace {

const QString toolNormal = QStringLiteral("QPushButton{background-color:#555555;border:none;color:#dedede; }");
const QString toolMarked = QStringLiteral("QPushButton{background-color:#262626;color:#ffffff; }");
const QString modifierNormal = QStringLiteral("QPushButton{background-color:#6a6a6a;color:#dedede;font-size:11px;"
                                              "border-radius:3px;border:1px solid #404040;}");
const QString modifierMarked = QStringLiteral("QPushButton{background-color:#5a85d6;        color:#ffffff;"
                                              "border:1px solid #404040;border-radius:3px;font-size:11px;}");
const QString hint = QStringLiteral("Hold Shift to pan, Space to orbit");

const char *const toolNames[] = {"arrowBtn",  "palmBtn",    "orbitBtn",   "distanceBtn",     "moveBtn",  "rotateBtn",
                                 "alignBtn",  "mirrorBtn",  "zoomIn",     "zoomOutBtn",      "zoomToExtentBtn",
                                 "arrayBtn"};
const char *const primitiveNames[] = {"cuboidPrimitiveBtn", "cylinderPrimitiveBtn", "trapezoidBtn", "halfOctagonBtn",
                                      "rectangleBtn",       "ellipseBtn",           "freeDraw"};
// The five the window frees whatever EnableTools is told; trim is apart.
const char *const modifierNames[] = {"extrudeBtn", "unionBtn", "intersectBtn", "offsetBtn", "subtractBtn"};

QelModelSpaceView *FirstView()
{
    return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
}

QelTools ViewTool()
{
    return FirstView()->GetCurrentTool();
}

} // namespace


class TestMainWindowToolButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> w;
    QList<QelObject *> placed;
    QelObject *mic = nullptr;
    QelObject *speaker = nullptr;

    QelHomePage *window() const { return w->window.get(); }
    Ui_QelHomePageSideBarWidget *bar() const { return window()->sideBarUi; }
    QPushButton *Button(const char *name) const
    {
        auto *button = window()->findChild<QPushButton *>(QLatin1String(name));
        if (!button)
            qWarning("no button %s", name);
        return button;
    }
    // The Modifiers menu action of a modifier button.
    QAction *Action(const QPushButton *button) const
    {
        const QMap<QString, QAction *> actions{{QStringLiteral("extrudeBtn"), window()->ui->actionExtrude},
                                               {QStringLiteral("trimBtn"), window()->ui->actionTrim},
                                               {QStringLiteral("offsetBtn"), window()->ui->actionOffset},
                                               {QStringLiteral("unionBtn"), window()->ui->actionUnion},
                                               {QStringLiteral("intersectBtn"), window()->ui->actionIntersect},
                                               {QStringLiteral("subtractBtn"), window()->ui->actionSubtract}};
        return actions.value(button->objectName());
    }
    QString LeftStatus() const { return QelStatusBar::GetStatusBar(nullptr)->GetLeftLabel()->text(); }
    // The status bar shows its pending texts at its next refresh.
    void WaitForStatus(const QString &text) const { QTRY_COMPARE(LeftStatus(), text); }

    // The marked buttons' names, sorted and joined by commas.
    QString MarkedButtons() const
    {
        // The viewport buttons have markings of their own.
        QList<const char *> names(std::begin(toolNames), std::end(toolNames));
        names << QList<const char *>(std::begin(primitiveNames), std::end(primitiveNames))
              << QList<const char *>(std::begin(modifierNames), std::end(modifierNames)) << "trimBtn";
        QStringList marked;
        for (const char *name : names) {
            const QString style = Button(name)->styleSheet();
            if (style == toolMarked || style == modifierMarked)
                marked << QLatin1String(name);
        }
        marked.sort();
        return marked.join(QLatin1Char(','));
    }

    // The first view's cursor is the tool's picture (20 x 20, from the
    // contrast mode's set), or the arrow for a tool without one.
    static bool ShowsToolCursor(QelTools tool, bool highContrast)
    {
        const QCursor shown = FirstView()->cursor();
        const QString image = QelHomePage::CursorImage(tool, highContrast);
        if (image.isEmpty())
            return shown.shape() == Qt::ArrowCursor;
        const QImage expected = QIcon(image).pixmap(QSize(20, 20)).toImage();
        return shown.shape() == Qt::BitmapCursor && !expected.isNull() && shown.pixmap().toImage() == expected;
    }

    void Click(QPushButton *button) const
    {
        QVERIFY(button);
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A primitive added at (x, y) by the project, drawn as an insertion draws it.
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x, double y)
    {
        QelLayer *layer = w->FirstLayer();
        const std::vector<QelObject *> before = layer->GetObjectList();
        if (!w->project->AddPrimitive(x, y, 0.0, kind, std::string()))
            return nullptr;
        InventoryWindow::Canvases()->Render(false, false, false);
        for (QelObject *object : layer->GetObjectList()) {
            if (std::find(before.begin(), before.end(), object) == before.end()) {
                placed << object;
                return object;
            }
        }
        return nullptr;
    }
    QelObject *Venue(QEL_OBJECT_TYPE kind, const QString &name)
    {
        QelObject *object = w->Venue(kind, name);
        placed << object;
        return object;
    }
    void Pick(const QList<QelObject *> &objects)
    {
        w->project->setPickedIdList({});
        for (QelObject *object : objects)
            w->project->AddToPickedList(object->GetObjectGUID(), false);
        w->project->HighLightActors(true);
    }
    // Two overlapping rectangles picked and the Trim button pressed: the
    // trim waits for the pieces to be clicked away.
    void ArmTrim(QelActor *&first, QelActor *&second)
    {
        QelObject *a = Insert(QEL_RECTANGLE, 0.0, 0.0);
        QVERIFY(a);
        double bounds[6];
        a->GetActor()->GetBounds(bounds);
        QelObject *b = Insert(QEL_RECTANGLE, (bounds[1] - bounds[0]) / 2, (bounds[3] - bounds[2]) / 2);
        QVERIFY(b);
        first = QelActor::SafeDownCast(a->GetActor());
        second = QelActor::SafeDownCast(b->GetActor());
        Pick({a, b});
        Click(bar()->trimBtn);
        QVERIFY(w->shown.isEmpty());
        QCOMPARE(ViewTool(), QEL_TOOLS_TRIM);
        QVERIFY(!first->GetVisibility() && !second->GetVisibility());
        QCOMPARE(bar()->trimBtn->styleSheet(), modifierMarked);
        QVERIFY(window()->ui->actionTrim->isChecked());
        for (const char *name : toolNames)
            QVERIFY2(!Button(name)->isEnabled(), name);
        for (const char *name : modifierNames)
            QVERIFY2(!Button(name)->isEnabled(), name);
        w->Screenshot(window(), QStringLiteral("main_window_tool_buttons_trim.png"));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QelTools>("QelTools");
        w.reset(new InventoryWindow);
    }

    void cleanupTestCase() { w.reset(); }

    // A change of the views' highlights brings the Object Settings page
    // forward, where Escape (and the pointer over a settings panel)
    // restricts the tools; the user here works on the model views, with the
    // pointer over them.
    void ShowModelViews() const
    {
        window()->centralTabs->raiseTab(window()->modelViewPage);
        window()->EnableToolsforObjectSettings(false);
    }

    void cleanup()
    {
        ShowModelViews();
        window()->OnEscapeKeyPressed();
        w->project->setPickedIdList({});
        w->project->HighLightActors(false);
        // A trim replaces what it cuts: only what the layer still holds goes.
        const std::vector<QelObject *> held = w->FirstLayer()->GetObjectList();
        for (QelObject *object : placed) {
            if (std::find(held.begin(), held.end(), object) != held.end())
                w->Delete(object);
        }
        placed.clear();
        for (QTableWidget *table : {window()->ui->GeometryTable, window()->ui->LoudSpeakerTable,
                                    window()->ui->microPhonesTableWidget}) {
            table->clearSelection();
            table->setSelectionMode(QAbstractItemView::SingleSelection);
        }
        w->shown.clear();
        ShowModelViews();
    }

    // The constructor leaves the arrow tool marked and armed, with the hint.
    void startsWithTheArrowTool()
    {
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("arrowBtn")));
        QCOMPARE(window()->toolsController->activeButton, bar()->arrowBtn);
        QCOMPARE(ViewTool(), QEL_TOOLS_SELECT);
        QVERIFY(!window()->currentModifierButton);
        // The tool reset of the constructor leaves the model views in front.
        QTabBar *pages = window()->centralTabs->tabBar();
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Model View"));
        WaitForStatus(hint);
    }

    void oneToolMarked_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("tool");
        QTest::newRow("pan after orbit") << "orbitBtn" << "palmBtn" << int(QEL_TOOLS_PAN);
        QTest::newRow("orbit after pan") << "palmBtn" << "orbitBtn" << int(QEL_TOOLS_ORBIT);
        QTest::newRow("zoom in after zoom out") << "zoomOutBtn" << "zoomIn" << int(QEL_TOOLS_ZOOM_IN);
        QTest::newRow("arrow after zoom in") << "zoomIn" << "arrowBtn" << int(QEL_TOOLS_SELECT);
        QTest::newRow("cuboid after orbit") << "orbitBtn" << "cuboidPrimitiveBtn" << int(QEL_TOOLS_CUBOID);
        QTest::newRow("orbit after cylinder") << "cylinderPrimitiveBtn" << "orbitBtn" << int(QEL_TOOLS_ORBIT);
    }

    // Marking a new tool gives the previous one its normal looks again.
    void oneToolMarked()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, tool);
        Click(Button(qPrintable(first)));
        QCOMPARE(MarkedButtons(), QString(first));
        Click(Button(qPrintable(second)));
        QCOMPARE(MarkedButtons(), QString(second));
        QCOMPARE(Button(qPrintable(first))->styleSheet(), toolNormal);
        QCOMPARE(int(ViewTool()), tool);
        QCOMPARE(window()->toolsController->activeButton, Button(qPrintable(second)));
        WaitForStatus(hint);
    }

    void oneModifierMarked_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("union then extrude") << "unionBtn" << "extrudeBtn";
        QTest::newRow("offset then subtract") << "offsetBtn" << "subtractBtn";
        QTest::newRow("intersect then offset") << "intersectBtn" << "offsetBtn";
        QTest::newRow("extrude then none") << "extrudeBtn" << "";
    }

    // The modifiers panel's marking requests: the menu action follows its
    // button, the previous pair is released.
    void oneModifierMarked()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QelHomePageModifiers *panel = window()->modifiersController;
        QPushButton *a = Button(qPrintable(first));
        QPushButton *b = second.isEmpty() ? nullptr : Button(qPrintable(second));
        emit panel->setModifiersButtonState(a);
        QCOMPARE(a->styleSheet(), modifierMarked);
        QVERIFY(Action(a)->isChecked());
        emit panel->setModifiersButtonState(b);
        QCOMPARE(a->styleSheet(), modifierNormal);
        QVERIFY(!Action(a)->isChecked());
        QCOMPARE(window()->currentModifierButton, b);
        if (b) {
            QCOMPARE(b->styleSheet(), modifierMarked);
            QVERIFY(Action(b)->isChecked());
        }
        const int actionsChecked =
            int(window()->ui->actionExtrude->isChecked()) + int(window()->ui->actionOffset->isChecked())
            + int(window()->ui->actionUnion->isChecked()) + int(window()->ui->actionIntersect->isChecked())
            + int(window()->ui->actionSubtract->isChecked()) + int(window()->ui->actionTrim->isChecked());
        QCOMPARE(actionsChecked, b ? 1 : 0);
        // Boolean modifiers never lock the tools; only trim does.
        for (const char *name : toolNames)
            QVERIFY2(Button(name)->isEnabled(), name);
    }

    // Another tool ends a trim that waits for its pieces: the pieces go,
    // the outlines come back, every button is usable again.
    void trimThenOrbit()
    {
        QelActor *first = nullptr, *second = nullptr;
        ArmTrim(first, second);
        if (QTest::currentTestFailed())
            return;
        // The orbit button is disabled: the view's context menu still offers Orbit.
        emit FirstView()->OrbitSignal();
        QCOMPARE(ViewTool(), QEL_TOOLS_ORBIT);
        QVERIFY(ShowsToolCursor(QEL_TOOLS_ORBIT, false));
        QVERIFY(first->GetVisibility() && second->GetVisibility());
        QCOMPARE(FirstView()->GetTrimPieceCount(), 0);
        QVERIFY(!window()->ui->actionTrim->isChecked());
        QCOMPARE(bar()->trimBtn->styleSheet(), modifierNormal);
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("orbitBtn")));
        for (const char *name : toolNames)
            QVERIFY2(Button(name)->isEnabled(), name);
        for (const char *name : modifierNames)
            QVERIFY2(Button(name)->isEnabled(), name);
        WaitForStatus(hint);
    }

    // Escape in the view during a trim: the trim is cancelled and the arrow
    // tool comes back with nothing else marked.
    void escapeDuringTrim()
    {
        QelActor *first = nullptr, *second = nullptr;
        ArmTrim(first, second);
        if (QTest::currentTestFailed())
            return;
        ShowModelViews();
        FirstView()->setFocus();
        QTest::keyClick(FirstView(), Qt::Key_Escape);
        QCOMPARE(ViewTool(), QEL_TOOLS_SELECT);
        QVERIFY(first->GetVisibility() && second->GetVisibility());
        QCOMPARE(FirstView()->GetTrimPieceCount(), 0);
        QVERIFY(!window()->ui->actionTrim->isChecked());
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("arrowBtn")));
        QVERIFY(!window()->currentModifierButton);
        for (const char *name : toolNames)
            QVERIFY2(Button(name)->isEnabled(), name);
    }

    void singleTrim_data()
    {
        QTest::addColumn<bool>("crossed");
        QTest::newRow("a rectangle crossing the cutter") << true;
        QTest::newRow("the cutter alone") << false;
    }

    // One picked outline cuts the ones crossing it: the window remembers the
    // cutter and hands it to the view when the trim is applied (C); with
    // nothing to cut the buttons are usable again at once.
    void singleTrim()
    {
        QFETCH(bool, crossed);
        QelObject *cutter = Insert(QEL_RECTANGLE, 0.0, 0.0);
        QVERIFY(cutter);
        double bounds[6];
        cutter->GetActor()->GetBounds(bounds);
        if (crossed)
            QVERIFY(Insert(QEL_RECTANGLE, (bounds[1] - bounds[0]) / 2, (bounds[3] - bounds[2]) / 2));
        Pick({cutter});
        Click(bar()->trimBtn);
        QCOMPARE(window()->modifiersController->getTrimValidation(), crossed);
        QCOMPARE(ViewTool() == QEL_TOOLS_TRIM, crossed);
        QVERIFY(window()->singleTrimMode);
        QCOMPARE(window()->trimSourceActor, QelActor::SafeDownCast(cutter->GetActor()));
        for (const char *name : toolNames)
            QCOMPARE(Button(name)->isEnabled(), !crossed);
        if (!crossed) {
            QCOMPARE(w->shown.size(), 1);
            return;
        }
        const auto rectangles = [this] {
            int count = 0;
            for (QelObject *object : w->FirstLayer()->GetObjectList())
                count += object->GetPrimitiveType() == QEL_RECTANGLE ? 1 : 0;
            return count;
        };
        QCOMPARE(rectangles(), 2);
        FirstView()->setFocus();
        QTest::keyClick(FirstView(), Qt::Key_C);
        // The crossed rectangle became the pieces kept; the cutter stays.
        QCOMPARE(rectangles(), 1);
        QVERIFY(w->FirstLayer()->GetObjectList().size() > 1);
        for (QelObject *object : w->FirstLayer()->GetObjectList()) {
            if (!placed.contains(object))
                placed << object;
        }
        QVERIFY(w->shown.isEmpty());
    }

    void escapeOverObjectSettings_data()
    {
        QTest::addColumn<bool>("objectSettings");
        QTest::newRow("over the Object Settings page") << true;
        QTest::newRow("over the model view") << false;
    }

    // Escape over the Object Settings page restricts the tools afresh (orbit,
    // the editing tools out), also when the escape itself brings that page
    // forward, as releasing the views' highlights does; elsewhere the
    // restriction is left as it was and the arrow comes back.
    void escapeOverObjectSettings()
    {
        QFETCH(bool, objectSettings);
        window()->centralTabs->raiseTab(objectSettings ? window()->objectSettingsPage : window()->modelViewPage);
        const auto guard = qScopeGuard([this] {
            window()->toolsLocked = false;
            window()->centralTabs->raiseTab(window()->modelViewPage);
        });
        QCOMPARE(window()->centralTabs->getCentralTabInFocus(), objectSettings ? 1 : 0);
        window()->toolsLocked = true;
        emit window()->propertiesTab->escKeyEnabled();
        QVERIFY(window()->toolsLocked);
        QCOMPARE(MarkedButtons(), objectSettings ? QStringLiteral("orbitBtn") : QStringLiteral("arrowBtn"));
        for (const char *name : {"arrowBtn", "moveBtn", "rotateBtn", "alignBtn", "mirrorBtn", "arrayBtn", "distanceBtn"})
            QCOMPARE(Button(name)->isEnabled(), !objectSettings);
    }

    // Escape forgets the marked buttons; they must not keep their marked
    // looks beside the arrow button marked afterwards.
    void escapeLeavesOnlyTheArrowMarked_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("modifier");
        QTest::newRow("orbit") << "orbitBtn" << "";
        QTest::newRow("zoom out and extrude") << "zoomOutBtn" << "extrudeBtn";
        QTest::newRow("cuboid and union") << "cuboidPrimitiveBtn" << "unionBtn";
    }

    void escapeLeavesOnlyTheArrowMarked()
    {
        QFETCH(QString, tool);
        QFETCH(QString, modifier);
        Click(Button(qPrintable(tool)));
        if (!modifier.isEmpty())
            emit window()->modifiersController->setModifiersButtonState(Button(qPrintable(modifier)));
        ShowModelViews();
        emit FirstView()->escKeyPress();
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("arrowBtn")));
        QCOMPARE(Button(qPrintable(tool))->styleSheet(), toolNormal);
        if (!modifier.isEmpty()) {
            QCOMPARE(Button(qPrintable(modifier))->styleSheet(), modifierNormal);
            QVERIFY(!Action(Button(qPrintable(modifier)))->isChecked());
        }
        QCOMPARE(ViewTool(), QEL_TOOLS_SELECT);
    }

    void tapeAfterTool_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("previousUsable");
        QTest::newRow("arrow") << "arrowBtn" << false;
        QTest::newRow("rotate") << "rotateBtn" << false;
        QTest::newRow("mirror") << "mirrorBtn" << false;
        // Scale follows the rotate and scale permissions, which the tape takes away.
        QTest::newRow("move") << "moveBtn" << false;
        QTest::newRow("zoom in") << "zoomIn" << true;
        QTest::newRow("orbit") << "orbitBtn" << true;
    }

    // The distance tape leaves pan and orbit usable; the select, rotate and
    // mirror tools stay out until the next tool change or Escape.
    void tapeAfterTool()
    {
        QFETCH(QString, previous);
        QFETCH(bool, previousUsable);
        Venue(QEL_CUBOID, QStringLiteral("Cuboid 1"));
        ShowModelViews();
        QPushButton *before = Button(qPrintable(previous));
        // The panels ask this for every tool they arm.
        emit window()->toolsController->setModelButtonStateTools(before, false, true);
        QCOMPARE(MarkedButtons(), QString(previous));
        Click(bar()->distanceBtn);
        QCOMPARE(ViewTool(), QEL_TOOLS_DISTANCE_TAPE);
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("distanceBtn")));
        QCOMPARE(before->isEnabled(), previousUsable);
        QVERIFY(!bar()->distanceBtn->isEnabled());
        QVERIFY(bar()->palmBtn->isEnabled() && bar()->orbitBtn->isEnabled());
        for (const char *name : primitiveNames)
            QVERIFY2(!Button(name)->isEnabled(), name);
        QVERIFY(!window()->ui->menuEdit->isEnabled() && !window()->ui->GeometryTable->isEnabled());
        // While the tape is out the picked object cannot be rotated or scaled.
        emit QelObjectPropertiesMapper::GetSharedInstance()->ToggleRotateScaleBtnSignal(true, true);
        QVERIFY(!bar()->rotateBtn->isEnabled() && !bar()->moveBtn->isEnabled());
        QVERIFY(!window()->rotateButtonEnabled && !window()->scaleButtonEnabled);

        ShowModelViews();
        emit FirstView()->escKeyPress();
        QVERIFY(before->isEnabled() && bar()->distanceBtn->isEnabled());
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("arrowBtn")));
        QVERIFY(window()->ui->menuEdit->isEnabled() && window()->ui->GeometryTable->isEnabled());
    }

    // A trim that disabled the tool buttons, then the tools switched off and
    // on again: every tool button is usable; the five modifier buttons stay
    // usable while the rest is off.
    void enableToolsOffThenOn()
    {
        QelActor *first = nullptr, *second = nullptr;
        ArmTrim(first, second);
        if (QTest::currentTestFailed())
            return;
        emit window()->primitivesController->enableTools(false);
        for (const char *name : toolNames)
            QVERIFY2(!Button(name)->isEnabled(), name);
        for (const char *name : primitiveNames)
            QVERIFY2(!Button(name)->isEnabled(), name);
        for (const char *name : modifierNames)
            QVERIFY2(Button(name)->isEnabled(), name);
        for (QWidget *widget : {static_cast<QWidget *>(window()->ui->menuInsert),
                                static_cast<QWidget *>(window()->ui->LoudSpeakerTable),
                                static_cast<QWidget *>(bar()->layersAddBtn), bar()->viewportWidget})
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        QVERIFY(window()->ui->actionExtrude->isEnabled());

        emit FirstView()->EnableToolsAndMenus(true);
        for (const char *name : toolNames)
            QVERIFY2(Button(name)->isEnabled(), name);
        for (const char *name : primitiveNames)
            QVERIFY2(Button(name)->isEnabled(), name);
        QVERIFY(window()->ui->menuInsert->isEnabled() && bar()->layersAddBtn->isEnabled());
    }

    void selectToolsActsOnSelectOnly_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("returns");
        QTest::newRow("select") << int(QEL_TOOLS_SELECT) << false << true;
        QTest::newRow("select, tools locked") << int(QEL_TOOLS_SELECT) << true << false;
        QTest::newRow("pan") << int(QEL_TOOLS_PAN) << false << false;
        QTest::newRow("move") << int(QEL_TOOLS_MOVE) << false << false;
        QTest::newRow("none") << int(QEL_TOOLS_NONE) << false << false;
    }

    // The views ask for the select tool after insertions and trims.
    void selectToolsActsOnSelectOnly()
    {
        QFETCH(int, asked);
        QFETCH(bool, locked);
        QFETCH(bool, returns);
        Click(bar()->orbitBtn);
        window()->toolsLocked = locked;
        emit FirstView()->selectTool(QelTools(asked));
        window()->toolsLocked = false;
        QCOMPARE(ViewTool(), returns ? QEL_TOOLS_SELECT : QEL_TOOLS_ORBIT);
        QCOMPARE(MarkedButtons(), QString(returns ? QStringLiteral("arrowBtn") : QStringLiteral("orbitBtn")));
    }

    // Back to the select tool from scale, the properties page returns in
    // place of the scale page.
    void selectToolsLeavesTheScalePage()
    {
        QelObject *cuboid = Venue(QEL_CUBOID, QStringLiteral("Cuboid 1"));
        Pick({cuboid});
        ShowModelViews();
        Click(bar()->moveBtn);
        QCOMPARE(ViewTool(), QEL_TOOLS_MOVE);
        QWidget *scale = QelHomePageModifiers::TabWidget(window()->propertiesTab, bar(), "ScaleWidget");
        QWidget *properties = QelHomePageModifiers::TabWidget(window()->propertiesTab, bar(), "propertiesWidget");
        QVERIFY(scale && properties);
        QVERIFY(!scale->isHidden());
        // The pages as they are when the select tool is set: what the panels
        // do afterwards for the selection is theirs.
        int selects = 0;
        bool scaleHidden = false, propertiesShown = false;
        QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &arguments) {
            if (request == QLatin1String("SetCurrentTool") && arguments.value(0).toInt() == QEL_TOOLS_SELECT
                && selects++ == 0) {
                scaleHidden = scale->isHidden();
                propertiesShown = !properties->isHidden();
            }
        });
        const auto recorder = qScopeGuard([] { QelCanvasManager::SetCallRecorder({}); });
        emit FirstView()->selectTool(QEL_TOOLS_SELECT);
        QVERIFY(selects >= 1);
        QVERIFY(scaleHidden);
        QVERIFY(propertiesShown);
        QCOMPARE(ViewTool(), QEL_TOOLS_SELECT);
        QCOMPARE(MarkedButtons(), QString(QStringLiteral("arrowBtn")));
    }

    void rotateScalePermissions_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("scale");
        QTest::addColumn<bool>("rotateUsable");
        QTest::addColumn<bool>("scaleUsable");
        QTest::addColumn<bool>("kept");
        QTest::newRow("select, both") << int(QEL_TOOLS_SELECT) << true << true << true << true << true;
        QTest::newRow("select, rotate only") << int(QEL_TOOLS_SELECT) << true << false << true << false << true;
        QTest::newRow("select, scale only") << int(QEL_TOOLS_SELECT) << false << true << false << true << true;
        QTest::newRow("tape") << int(QEL_TOOLS_DISTANCE_TAPE) << true << true << false << false << false;
        QTest::newRow("trim") << int(QEL_TOOLS_TRIM) << true << true << false << false << true;
    }

    void rotateScalePermissions()
    {
        QFETCH(int, tool);
        QFETCH(bool, rotate);
        QFETCH(bool, scale);
        QFETCH(bool, rotateUsable);
        QFETCH(bool, scaleUsable);
        QFETCH(bool, kept);
        InventoryWindow::Canvases()->SetCurrentTool(QelTools(tool));
        emit QelObjectPropertiesMapper::GetSharedInstance()->ToggleRotateScaleBtnSignal(rotate, scale);
        QCOMPARE(bar()->rotateBtn->isEnabled(), rotateUsable);
        QCOMPARE(bar()->moveBtn->isEnabled(), scaleUsable);
        // What was asked is remembered, except what the tape forbade.
        QCOMPARE(window()->rotateButtonEnabled, kept && rotate);
        QCOMPARE(window()->scaleButtonEnabled, kept && scale);
    }

    void mirror_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("visualAid");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("viewMirrors");
        QTest::newRow("nothing selected") << 0 << false << 0 << 0;
        QTest::newRow("two selected") << 2 << false << 0 << 0;
        QTest::newRow("one cuboid") << 1 << false << 1 << 1;
        QTest::newRow("one visual aid") << 1 << true << 0 << 0;
    }

    // The mirror entries: the view mirrors the one selected object (and
    // hands the user back to the arrow); a visual aid is the window's own.
    void mirror()
    {
        QFETCH(int, selected);
        QFETCH(bool, visualAid);
        QFETCH(int, copies);
        QFETCH(int, viewMirrors);
        QelObject *a = Venue(QEL_CUBOID, QStringLiteral("Cuboid 1"));
        QelObject *b = Venue(QEL_CUBOID, QStringLiteral("Cuboid 2"));
        a->setIsMultiLevelVA(visualAid);
        QList<QelObject *> picked;
        if (selected >= 1)
            picked << a;
        if (selected >= 2)
            picked << b;
        Pick(picked);
        FirstView()->setSelectedObject(a);
        const int before = int(w->FirstLayer()->GetObjectList().size());
        QSignalSpy escapes(FirstView(), &QelModelSpaceView::escKeyPress);
        emit window()->toolsController->xMirrorTool();
        const int after = int(w->FirstLayer()->GetObjectList().size());
        // The mirrored copy is the test's to remove.
        for (QelObject *object : w->FirstLayer()->GetObjectList()) {
            if (!placed.contains(object))
                placed << object;
        }
        a->setIsMultiLevelVA(false);
        QCOMPARE(after - before, copies);
        QCOMPARE(escapes.size(), viewMirrors);
    }

    void selectionHandedToTheTools_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one geometry row") << QStringList{QStringLiteral("g:Cuboid 1")} << "Cuboid 1";
        QTest::newRow("one microphone row") << QStringList{QStringLiteral("m:Mic 1")} << "Mic 1";
        QTest::newRow("one loudspeaker row") << QStringList{QStringLiteral("l:Speaker 1")} << "Speaker 1";
        QTest::newRow("loudspeaker and geometry")
            << QStringList{QStringLiteral("l:Speaker 1"), QStringLiteral("g:Cuboid 1")} << "";
        QTest::newRow("two geometry rows")
            << QStringList{QStringLiteral("g:Cuboid 1"), QStringLiteral("g:Cuboid 2")} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }

    // The rows chosen in the tables (Control-clicks across tables) become the
    // tools panel's object only when exactly one is chosen.
    void selectionHandedToTheTools()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        QMap<QString, QelObject *> objects;
        objects.insert(QStringLiteral("Cuboid 1"), Venue(QEL_CUBOID, QStringLiteral("Cuboid 1")));
        objects.insert(QStringLiteral("Cuboid 2"), Venue(QEL_CUBOID, QStringLiteral("Cuboid 2")));
        // The two systems stay for the program: their rows are the test's.
        if (!mic) {
            mic = w->Microphone(QStringLiteral("Mic 1"), nullptr, 3.0);
            speaker = w->System(QStringLiteral("Speaker 1"), SystemKind::Single, nullptr, 6.0);
            // A microphone brings its own row; a loudspeaker's comes with its insertion.
            if (InventoryWindow::RowOf(window()->ui->microPhonesTableWidget, QStringLiteral("Mic 1")) < 0)
                InventoryWindow::AddRow(window()->ui->microPhonesTableWidget, QStringLiteral("Mic 1"));
            if (InventoryWindow::RowOf(window()->ui->LoudSpeakerTable, QStringLiteral("Speaker 1")) < 0)
                InventoryWindow::AddRow(window()->ui->LoudSpeakerTable, QStringLiteral("Speaker 1"),
                                        QStringLiteral("Single"));
            for (QTableWidget *table : {window()->ui->GeometryTable, window()->ui->LoudSpeakerTable,
                                        window()->ui->microPhonesTableWidget})
                table->clearSelection();
        }
        objects.insert(QStringLiteral("Mic 1"), mic);
        objects.insert(QStringLiteral("Speaker 1"), speaker);
        // A stale object must be replaced, also by null.
        window()->toolsController->setCurrentObj(objects.value(QStringLiteral("Cuboid 2")));
        for (const QString &row : rows) {
            QTableWidget *table = row.startsWith(QLatin1String("g:"))   ? window()->ui->GeometryTable
                                  : row.startsWith(QLatin1String("m:")) ? window()->ui->microPhonesTableWidget
                                                                        : window()->ui->LoudSpeakerTable;
            const int index = InventoryWindow::RowOf(table, row.mid(2));
            QVERIFY2(index >= 0, qPrintable(row));
            QTableWidgetItem *item = table->item(index, 0);
            table->scrollToItem(item);
            QTest::keyPress(table, Qt::Key_Control);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              table->visualItemRect(item).center());
            QTest::keyRelease(table, Qt::Key_Control);
        }
        emit window()->toolsController->selectedObject();
        QelObject *wanted = expected.isEmpty() ? nullptr : objects.value(expected);
        QCOMPARE(window()->toolsController->getCurrentObj(), wanted);
        QCOMPARE(FirstView()->getSelectedObject(), wanted);
        if (wanted)
            QCOMPARE(window()->propertiesTab->getObjSelected(), wanted);
    }

    void systemTurnedOnThePropertiesTab_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("axis");
        QTest::newRow("about x") << "horizontalSlider" << 0;
        QTest::newRow("about y") << "horizontalSlider_3" << 1;
        QTest::newRow("about z") << "horizontalSlider_2" << 2;
    }

    // A loudspeaker system chosen in its table and turned with the
    // properties tab's rotation slider: the express settings' field of that
    // axis follows, the other two stay; a venue object's turn leaves them.
    void systemTurnedOnThePropertiesTab()
    {
        QFETCH(QString, slider);
        QFETCH(int, axis);
        if (!speaker) {
            mic = w->Microphone(QStringLiteral("Mic 1"), nullptr, 3.0);
            speaker = w->System(QStringLiteral("Speaker 1"), SystemKind::Single, nullptr, 6.0);
            if (InventoryWindow::RowOf(window()->ui->LoudSpeakerTable, QStringLiteral("Speaker 1")) < 0)
                InventoryWindow::AddRow(window()->ui->LoudSpeakerTable, QStringLiteral("Speaker 1"),
                                        QStringLiteral("Single"));
        }
        Ui_QelExpressSettings *express = window()->expressSettingsUi;
        QelCustomDoubleSpinBox *const fields[3] = {express->YZRot, express->XZRot, express->XYRot};
        for (QelCustomDoubleSpinBox *field : fields) {
            const QSignalBlocker blocker(field);
            field->setValue(0.0);
        }
        for (QTableWidget *table :
             {window()->ui->GeometryTable, window()->ui->LoudSpeakerTable, window()->ui->microPhonesTableWidget})
            table->clearSelection();
        QTableWidget *speakers = window()->ui->LoudSpeakerTable;
        QTableWidgetItem *row = speakers->item(InventoryWindow::RowOf(speakers, QStringLiteral("Speaker 1")), 0);
        QVERIFY(row);
        speakers->scrollToItem(row);
        QTest::mouseClick(speakers->viewport(), Qt::LeftButton, Qt::NoModifier, speakers->visualItemRect(row).center());
        QelPropertiesTab *tab = window()->propertiesTab;
        window()->ui->propLayerWidget->raiseTab(bar()->propertiesWidget);
        // The rotate tool shows the sliders.
        QWidget *rotate = QelHomePageModifiers::TabWidget(tab, bar(), "RotateWidget");
        QVERIFY(rotate);
        rotate->show();
        auto *turn = rotate->findChild<QSlider *>(slider);
        QVERIFY(turn);
        QTRY_VERIFY(turn->isVisible());
        turn->setFocus();
        const int before = turn->value();
        for (int step = 0; step < 5; ++step)
            QTest::keyClick(turn, Qt::Key_Right);
        QVERIFY(turn->value() != before);
        QCOMPARE(tab->getObjSelected(), static_cast<QelObject *>(speaker));
        for (int other = 0; other < 3; ++other)
            QCOMPARE(fields[other]->value(), other == axis ? double(turn->value()) : 0.0);

        // A venue object turns itself: the express fields are left alone.
        QelObject *riser = Venue(QEL_CUBOID, QStringLiteral("Riser"));
        speakers->clearSelection();
        tab->setObjSelected(riser);
        const double shown = fields[axis]->value();
        QTest::keyClick(turn, Qt::Key_Right);
        QCOMPARE(tab->getObjSelected(), riser);
        QCOMPARE(fields[axis]->value(), shown);
        tab->setObjSelected(nullptr);
        rotate->hide();
        {
            const QSignalBlocker blocker(turn);
            turn->setValue(before);
        }
    }

    // The views' request after an insertion: the newest geometry row is
    // selected; a free drawing is then moved by its first point.
    void newestGeometryRowHighlighted()
    {
        Venue(QEL_CUBOID, QStringLiteral("Cuboid 1"));
        QelObject *drawing = w->FreeDrawing(QStringLiteral("Drawing 1"), true);
        placed << drawing;
        QTableWidget *geometry = window()->ui->GeometryTable;
        QCOMPARE(geometry->item(geometry->rowCount() - 1, 0)->text(), QStringLiteral("Drawing 1"));
        auto *actor = QelActor::SafeDownCast(drawing->GetActor());
        QVERIFY(actor);
        QCOMPARE(actor->GetRefPointId(), -1LL);
        emit InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_SECOND)->HighlightInsertedObject();
        const QList<QTableWidgetItem *> items = geometry->selectedItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->text(), QStringLiteral("Drawing 1"));
        QCOMPARE(geometry->currentItem(), items.first());
        QCOMPARE(actor->GetRefPointId(), 0LL);
        // The click handling put the row's object into the selection.
        QCOMPARE(w->project->GetSelectedObjects(), QList<QelObject *>{drawing});
    }

    // A primitive button brings the Properties tab forward over Layers,
    // unless one of the two pages floats.
    void primitiveRaisesThePropertiesTab_data()
    {
        QTest::addColumn<bool>("layersFloating");
        QTest::newRow("both docked") << false;
        QTest::newRow("layers floating") << true;
    }

    void primitiveRaisesThePropertiesTab()
    {
        QFETCH(bool, layersFloating);
        QelDetachableTabWidget *pages = window()->ui->propLayerWidget;
        pages->raiseTab(bar()->layersWidget);
        if (layersFloating)
            pages->detachWidget(bar()->layersWidget);
        const auto guard = qScopeGuard([&] {
            if (layersFloating)
                pages->attachWidget(bar()->layersWidget);
        });
        QTabBar *tabs = pages->tabBar();
        const QString before = tabs->tabText(tabs->currentIndex());
        Click(bar()->cuboidPrimitiveBtn);
        QCOMPARE(tabs->tabText(tabs->currentIndex()),
                 layersFloating ? before : QStringLiteral("Properties"));
        if (!layersFloating)
            QCOMPARE(before, QStringLiteral("Layers"));
    }

    // Switching the layout brings the export frame onto the views it shows.
    void exportFrameFollowsTheLayout()
    {
        QelProjectSettings *settings = w->project->projectSettings;
        QVERIFY(settings);
        const bool wasVisible = settings->exportOverlayVisible;
        const auto guard = qScopeGuard([&] {
            settings->exportOverlayVisible = false;
            Click(bar()->isoBtn);
            settings->exportOverlayVisible = wasVisible;
        });
        settings->exportOverlayVisible = true;
        Click(bar()->gridViewBtn);
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION(position));
            QVERIFY(view && view->GetBorderWidget());
            QVERIFY2(view->GetBorderWidget()->GetEnabled(), qPrintable(QString::number(position)));
        }
        settings->exportOverlayVisible = false;
        Click(bar()->isoBtn);
        QVERIFY(!FirstView()->GetBorderWidget()->GetEnabled());
    }

    // The views panel's refresh paints its six layout buttons before it
    // returns, all in one pass over the panel: the window holds OpenGL views,
    // so every separate repaint composes and flushes the whole window.
    void viewportButtonsPaintedAtOnceInOnePass()
    {
        struct Paints : QObject {
            QHash<QObject *, int> count;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    ++count[watched];
                return false;
            }
        } paints;
        QWidget *panel = bar()->viewportWidget;
        const QList<QWidget *> buttons = {bar()->topBtn,      bar()->isoBtn,      bar()->frontBtn,
                                          bar()->sideBtn,     bar()->gridViewBtn, bar()->createViewBtn};
        QVERIFY(panel->isVisible());
        QApplication::processEvents();
        // Qt makes a repaint of a window it composes with OpenGL a later update when the
        // window was composed less than a frame ago; a fast machine is still inside that frame
        // after the pass above. Two frames go by without event processing, so nothing composes
        // meanwhile and the refresh's repaint is one that paints at once.
        const qreal refresh = window()->windowHandle()->screen()->refreshRate();
        QThread::msleep(static_cast<unsigned long>(2000.0 / (refresh > 0 ? refresh : 60.0)) + 1);
        panel->installEventFilter(&paints);
        for (QWidget *button : buttons) {
            QVERIFY(button->isVisible());
            button->installEventFilter(&paints);
        }
        emit window()->viewPortsController->refreshViewportButton();
        for (QWidget *button : buttons)
            QVERIFY2(paints.count.value(button) == 1,
                     qPrintable(button->objectName() + QStringLiteral(" painted %1 times").arg(paints.count.value(button))));
        QCOMPARE(paints.count.value(panel), 1);
    }

    // A view saved by the viewports panel is listed in Camera Management.
    void savedViewListed()
    {
        QelViewManagement *cameras = window()->viewManagement;
        const int rows = cameras->GetRowCount();
        emit window()->viewPortsController->addViewEntrytoViewManagement(QStringLiteral("Camera 7"),
                                                                        QStringLiteral("{view-7}"));
        QCOMPARE(cameras->GetRowCount(), rows + 1);
        auto *table = cameras->findChild<QTableWidget *>();
        QVERIFY(table);
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (table->item(row, column))
                    names << table->item(row, column)->text();
            }
        }
        QVERIFY2(names.contains(QStringLiteral("Camera 7")), qPrintable(names.join(QLatin1Char('|'))));
        cameras->ClearAllEntries();
    }

    void contextMenuEntries_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("highContrast");
        QTest::newRow("Select") << QByteArray("SelectSignal") << "arrowBtn" << int(QEL_TOOLS_SELECT) << false;
        QTest::newRow("Pan") << QByteArray("PanSignal") << "palmBtn" << int(QEL_TOOLS_PAN) << false;
        QTest::newRow("Orbit") << QByteArray("OrbitSignal") << "orbitBtn" << int(QEL_TOOLS_ORBIT) << false;
        QTest::newRow("Orbit, high contrast") << QByteArray("OrbitSignal") << "orbitBtn" << int(QEL_TOOLS_ORBIT)
                                              << true;
        QTest::newRow("Zoom In") << QByteArray("ZoomInSignal") << "zoomIn" << int(QEL_TOOLS_ZOOM_IN) << false;
        QTest::newRow("Zoom Out, high contrast") << QByteArray("ZoomOutSignal") << "zoomOutBtn"
                                                 << int(QEL_TOOLS_ZOOM_OUT) << true;
        QTest::newRow("Cuboid") << QByteArray("CuboidInsertSignal") << "cuboidPrimitiveBtn" << int(QEL_TOOLS_CUBOID)
                                << false;
        QTest::newRow("Cylinder") << QByteArray("CylinderInsertSignal") << "cylinderPrimitiveBtn"
                                  << int(QEL_TOOLS_CYLINDER) << false;
        QTest::newRow("Half octagon") << QByteArray("HalfOctagonInsertSignal") << "halfOctagonBtn"
                                      << int(QEL_TOOLS_HALF_OCTAGON) << false;
        QTest::newRow("Rectangle") << QByteArray("RectangleInsertSignal") << "rectangleBtn"
                                   << int(QEL_TOOLS_RECTANGLE) << false;
        QTest::newRow("Trapezoid") << QByteArray("TrapezoidInsertSignal") << "trapezoidBtn"
                                   << int(QEL_TOOLS_TRAPEZOID) << false;
        QTest::newRow("Ellipse") << QByteArray("EllipseInsertSignal") << "ellipseBtn" << int(QEL_TOOLS_ELLIPSE)
                                 << false;
        QTest::newRow("Free draw") << QByteArray("FreeDrawInsertSignal") << "freeDraw" << int(QEL_TOOLS_FREE_DRAW)
                                   << false;
    }

    // Each entry of a view's context menu does what its side-bar button does.
    void contextMenuEntries()
    {
        QFETCH(QByteArray, signal);
        QFETCH(QString, button);
        QFETCH(int, tool);
        QFETCH(bool, highContrast);
        QelProjectSettings *settings = w->project->projectSettings;
        // The white background is the high-contrast scheme.
        settings->backgroundMode = !highContrast;
        const auto guard = qScopeGuard([settings] { settings->backgroundMode = true; });
        // From a tool none of the rows arms.
        Click(bar()->palmBtn);
        if (button == QLatin1String("palmBtn"))
            Click(bar()->orbitBtn);
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(QMetaObject::invokeMethod(view, signal.constData()));
        QCOMPARE(int(ViewTool()), tool);
        QCOMPARE(MarkedButtons(), QString(button));
        // The primitives keep the arrow; the other tools show their picture.
        const bool primitive = button.contains(QLatin1String("Primitive")) || button == QLatin1String("halfOctagonBtn")
                               || button == QLatin1String("rectangleBtn") || button == QLatin1String("trapezoidBtn")
                               || button == QLatin1String("ellipseBtn");
        QVERIFY(ShowsToolCursor(primitive ? QEL_TOOLS_NONE : QelTools(tool), highContrast));
    }

    void modifierEntriesWarn_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("warning");
        QTest::newRow("Trim") << QByteArray("TrimSignal")
                              << "Select two intersecting 2D objects to perform Trim";
        QTest::newRow("Subtract") << QByteArray("SubtractSignal") << "";
        QTest::newRow("Union") << QByteArray("UnionSignal") << "";
        QTest::newRow("Intersect") << QByteArray("IntersectSignal") << "";
        QTest::newRow("Extrude") << QByteArray("ExtrudeSignal") << "";
        QTest::newRow("Offset") << QByteArray("OffsetSignal") << "";
    }

    // The modifier entries of a view's menu reach the modifiers panel, which
    // refuses an empty selection with its own warning.
    void modifierEntriesWarn()
    {
        QFETCH(QByteArray, signal);
        QFETCH(QString, warning);
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_THIRD);
        QVERIFY(QMetaObject::invokeMethod(view, signal.constData()));
        QCOMPARE(w->shown.size(), 1);
        if (!warning.isEmpty())
            QCOMPARE(w->shown.first().text, warning);
        QCOMPARE(w->shown.first().kind, QEL_MESSAGE_WARNING);
    }
};

QTEST_MAIN(TestMainWindowToolButtons)
#include "tst_main_window_tool_buttons.moc"
