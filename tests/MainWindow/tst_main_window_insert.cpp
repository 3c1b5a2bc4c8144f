/*
 * Drives a main window through its insert commands and calls QelInsertGate directly, comparing the
 * warnings, the running tool and the stored points that result. One InventoryWindow with five
 * prepared layers serves the whole run: a test picks the current layer, fires a command and reads
 * the messages gathered in f->shown. cleanup puts the open layer back and empties that list after
 * each test, so a test may compare the whole list with what it expects. Table-driven tests come in
 * pairs, a _data slot that fills the rows and a slot of the plain name that QtTest runs once per
 * row.
 */
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/SpeakerData/LogTail.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelInsertGate.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <functional>

namespace {

// The tool checks read and compare the tool of this one view, before and after a command.
QelModelSpaceView *FirstViewMainWindowInsert()
{
    return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
}

// A right press on a spot of the area that none of its children takes.
void RightPressOnArea(QWidget *area)
{
    // The bottom row is searched first, then the top one, at every second pixel: with a height of
    // 200, y is 199 and then 0.
    for (int y : {area->height() - 1, 0}) {
        for (int x = 0; x < area->width(); x += 2) {
            // childAt gives null where no visible child covers the point, so the press lands on
            // the area's own ground.
            if (!area->childAt(x, y)) {
                QTest::mousePress(area, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
                return;
            }
        }
    }
    // Reached when children cover every point tried or the area has no width. The press is still
    // sent, and the caller's wait for a menu then tells whether it worked.
    QTest::mousePress(area, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
}

} // namespace

// The insert commands' gates: the layer rule with each family's texts in
// its order, the tool left before the checks, the processor command's
// freedom from layers, the insert entries of the areas' context menus, and
// what the gates decide without a widget: where a command came from, which
// page's position check applies, the current label and the windows' frames.
class TestMainWindowInsert : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Opened before the window is built; processorCommandIsTraced marks it ahead of its command
    // and reads the messages afterwards.
    LogTail tail;
    // The five layer pointers are set once in initTestCase and not deleted here. Tests change
    // which of them is current, but not their lock state.
    QelLayer *open = nullptr;
    QelLayer *locked = nullptr;
    QelLayer *dxf = nullptr;
    QelLayer *skp = nullptr;
    QelLayer *lockedDxf = nullptr;

    QelHomePage *window() const { return f->window.get(); }
    // Goes through f->project and not through window()->currentProject, so it still answers while
    // a test has set the latter to null.
    QelLayerManager *layers() const { return f->project->layerManager; }

    // Makes a drawing with the single layer "0" and returns the layer it is placed on. Two calls
    // with the same kind must give two separate layers, as dxf and lockedDxf differ only in their
    // lock.
    QelLayer *DrawingLayer(QEL_OBJECT_TYPE kind)
    {
        auto *drawing = new TestDrawing(kind);
        drawing->AddLayers({"0"});
        return PlaceTestDrawing(layers(), drawing);
    }
    // The keys are the tests' own words for the layers, not the layers' names: "open" is the layer
    // called "Layer 0". An unknown key gives null, which layerRuleRefusesWithItsFamilysText would
    // dereference, so the layer column must use these words exactly.
    QelLayer *LayerNamed(const QString &name) const
    {
        const QMap<QString, QelLayer *> byName{{"open", open},  {"locked", locked},       {"dxf", dxf},
                                               {"skp", skp},    {"locked dxf", lockedDxf}};
        return byName.value(name);
    }
    // An unknown command gives null, and the callers trigger the result without a check, so a new
    // row needs its entry here first.
    QAction *CommandAction(const QString &command) const
    {
        const QMap<QString, QAction *> actions{{"loudspeaker", window()->ui->actionLoudspeaker_System},
                                               {"free draw", window()->ui->actionFreeDrawGeometry},
                                               {"visual aid", window()->ui->actionMultilevelVisualAid},
                                               {"microphone", window()->ui->actionMicrophone},
                                               {"processor", window()->ui->actionSignal_Processor}};
        return actions.value(command);
    }
    // Joins title and text, as in "WARNING|Objects cannot be inserted in SKP layer", so one list
    // comparison covers wording, number and order of the messages. The message kind is left out
    // and has to be checked apart.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.title + QLatin1Char('|') + message.text;
        return texts;
    }
    // A tool other than selection is running in the model views.
    void ArmDistanceTool()
    {
        // A failed comparison in this helper returns from the helper only; the calling test goes
        // on with the failure already recorded.
        QTest::mouseClick(window()->sideBarUi->distanceBtn, Qt::LeftButton);
        QCOMPARE(FirstViewMainWindowInsert()->GetCurrentTool(), QEL_TOOLS_DISTANCE_TAPE);
    }

private slots:
    void initTestCase()
    {
        tail.open();
        f.reset(new InventoryWindow);
        open = layers()->GetLayerWithName("Layer 0");
        locked = NewNamedLayer(layers(), "Locked");
        dxf = DrawingLayer(QEL_DXF_MODEL);
        skp = DrawingLayer(QEL_SKP_MODEL);
        lockedDxf = DrawingLayer(QEL_DXF_MODEL);
        // Checked before the locks are set, since the next lines dereference two of these
        // pointers.
        QVERIFY(open && locked && dxf && skp && lockedDxf);
        locked->SetLockLayer(true);
        lockedDxf->SetLockLayer(true);
        // The plain DXF layer must stay unlocked, or the "dxf" and "locked dxf" rows would test
        // the same case.
        QVERIFY(locked->IsLocked() && lockedDxf->IsLocked() && !dxf->IsLocked());
    }

    // QtTest runs this after each row, also after a failed one, so a row that stopped halfway does
    // not pass its layer, messages or open windows on to the next.
    void cleanup()
    {
        layers()->SetCurrentLayer(open);
        f->shown.clear();
        // A context menu can still be open here when its test failed before choosing an entry.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // An insert window a command opened goes, as a user closes it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Only visible modal windows are closed, as these would keep input from the main
            // window in the next test. The main window is left out by pointer, and non-modal
            // windows stay as they are.
            if (top != window() && top->isVisible() && top->isWindow() && top->windowModality() != Qt::NonModal)
                top->close();
        }
    }

    void cleanupTestCase() { f.reset(); }

    void layerRuleRefusesWithItsFamilysText_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("warning");
        // Each list holds the texts in the order DXF, SKP, locked, which the loop below reads as
        // at(0), at(1) and at(2). Letter case counts: the two drawing commands expect "DXF Layer"
        // but "SKP layer" and "Locked layer".
        const QMap<QString, QStringList> texts{
            {"loudspeaker",
             {"Loudspeakers cannot be inserted in DXF Layer", "Loudspeakers cannot be inserted in SKP Layer",
              "Loudspeakers cannot be inserted in Locked Layer"}},
            {"free draw",
             {"Objects cannot be inserted in DXF Layer", "Objects cannot be inserted in SKP layer",
              "Objects cannot be inserted in Locked layer"}},
            {"visual aid",
             {"Objects cannot be inserted in DXF Layer", "Objects cannot be inserted in SKP layer",
              "Objects cannot be inserted in Locked layer"}},
            {"microphone",
             {"Microphones cannot be inserted in DXF Layer", "Microphones cannot be inserted in SKP Layer",
              "Microphones cannot be inserted in Locked Layer"}}};
        // Four families with five rows each give 20 rows, and the processor adds four more.
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QString &command = it.key();
            QTest::newRow(qPrintable(command + ", dxf")) << command << "dxf" << it.value().at(0);
            QTest::newRow(qPrintable(command + ", skp")) << command << "skp" << it.value().at(1);
            QTest::newRow(qPrintable(command + ", locked")) << command << "locked" << it.value().at(2);
            // The drawing test comes first.
            QTest::newRow(qPrintable(command + ", locked dxf")) << command << "locked dxf" << it.value().at(0);
            // An empty warning means that no message at all may appear.
            QTest::newRow(qPrintable(command + ", open")) << command << "open" << QString();
        }
        // Processors belong to no layer.
        for (const char *layer : {"dxf", "skp", "locked", "locked dxf"})
            QTest::newRow(qPrintable(QStringLiteral("processor, ") + layer)) << "processor" << layer << QString();
    }

    void layerRuleRefusesWithItsFamilysText()
    {
        QFETCH(QString, command);
        QFETCH(QString, layer);
        QFETCH(QString, warning);
        layers()->SetCurrentLayer(LayerNamed(layer));
        // Makes sure that the project sees the layer set through the manager; otherwise a row that
        // expects no warning could pass on the wrong layer.
        QCOMPARE(f->project->GetCurrentLayerName(), QString::fromStdString(LayerNamed(layer)->GetLayerName()));
        // trigger() runs directly connected slots before it returns, so the messages are compared
        // without a wait.
        CommandAction(command)->trigger();
        const QStringList expected = warning.isEmpty() ? QStringList() : QStringList{"WARNING|" + warning};
        QCOMPARE(ShownTexts(), expected);
        // first() is valid here: the comparison above returns from the test on a mismatch, so
        // exactly one message is in the list.
        if (!warning.isEmpty())
            QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
    }

    // The gate itself, outside any window: nothing without a project, and
    // each family's text for the layer the project calls current.
    void layerRefusalNeedsAProject()
    {
        // An empty text stands for "no objection", which is also the answer for a null project.
        QCOMPARE(QelInsertGate::LayerRefusal(nullptr, QelInsertTarget::Microphone), QString());
        layers()->SetCurrentLayer(skp);
        QCOMPARE(QelInsertGate::LayerRefusal(f->project, QelInsertTarget::Drawing),
                 QStringLiteral("Objects cannot be inserted in SKP layer"));
        layers()->SetCurrentLayer(open);
        QCOMPARE(QelInsertGate::LayerRefusal(f->project, QelInsertTarget::Drawing), QString());
    }

    // Every command leaves a running tool before it checks anything, so a
    // refusal finds the arrow tool back too; without a project the free-draw
    // and visual aid commands leave the tool alone.
    void commandsLeaveTheRunningTool_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<bool>("leaves");
        // These five rows run with the project in place; the five below repeat the commands
        // without one, where only the free-draw and visual aid rows expect the distance tool to
        // stay.
        for (const char *command : {"loudspeaker", "free draw", "visual aid", "microphone", "processor"})
            QTest::newRow(command) << QString(command) << true << true;
        QTest::newRow("loudspeaker, no project") << "loudspeaker" << false << true;
        QTest::newRow("microphone, no project") << "microphone" << false << true;
        QTest::newRow("processor, no project") << "processor" << false << true;
        QTest::newRow("free draw, no project") << "free draw" << false << false;
        QTest::newRow("visual aid, no project") << "visual aid" << false << false;
    }

    void commandsLeaveTheRunningTool()
    {
        QFETCH(QString, command);
        QFETCH(bool, withProject);
        QFETCH(bool, leaves);
        // On a locked layer the four layer-bound commands are refused, so the return to the arrow
        // tool cannot come from an insert that went through.
        layers()->SetCurrentLayer(locked);
        ArmDistanceTool();
        // Kept so that the project can be put back; the window is without it only during the
        // trigger.
        QelProject *project = window()->currentProject;
        if (!withProject)
            window()->currentProject = nullptr;
        CommandAction(command)->trigger();
        // Has to come before the checks: a failed comparison returns at once and would leave the
        // window without a project for all later tests.
        window()->currentProject = project;
        QCOMPARE(FirstViewMainWindowInsert()->GetCurrentTool(), leaves ? QEL_TOOLS_SELECT : QEL_TOOLS_DISTANCE_TAPE);
        // Without a project no layer is asked about.
        if (!withProject)
            QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
        // cleanup does not touch the tool, so the rows that keep the distance tool put the arrow
        // back themselves.
        if (!leaves)
            QTest::mouseClick(window()->sideBarUi->arrowBtn, Qt::LeftButton);
    }

    void processorCommandIsTraced()
    {
        tail.mark();
        window()->ui->actionSignal_Processor->trigger();
        const QStringList lines = tail.messages();
        // indexOf compares whole entries, so the blanks in both texts count, and it gives -1 for a
        // missing one. With begin 4 and end 9 the check below holds; with end -1 it fails, as -1
        // is not above 4.
        const int begin = lines.indexOf(QStringLiteral("Begin -> onActionSignalProcessorTriggered"));
        const int end = lines.indexOf(QStringLiteral("End   <- onActionSignalProcessorTriggered"));
        QVERIFY2(begin >= 0 && end > begin, qPrintable(lines.join(QLatin1Char('|'))));
    }

    // The model views' insert requests, the insert shortcut and the areas'
    // context-menu entries reach the same gates.
    void otherSendersReachTheGates_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("warning");
        QTest::newRow("view loudspeaker") << "view loudspeaker" << "Loudspeakers cannot be inserted in DXF Layer";
        QTest::newRow("view microphone") << "view microphone" << "Microphones cannot be inserted in DXF Layer";
        QTest::newRow("view free draw") << "view free draw" << "Objects cannot be inserted in DXF Layer";
        QTest::newRow("view visual aid") << "view visual aid" << "Objects cannot be inserted in DXF Layer";
        QTest::newRow("shortcut") << "shortcut" << "Loudspeakers cannot be inserted in DXF Layer";
    }

    void otherSendersReachTheGates()
    {
        QFETCH(QString, sender);
        QFETCH(QString, warning);
        // All five senders meet the same DXF layer, so the warning's wording alone tells which
        // family's gate was reached.
        layers()->SetCurrentLayer(dxf);
        QelModelSpaceView *view = FirstViewMainWindowInsert();
        // Qt signals are public, so the test can emit them on the view's behalf. A sender text
        // without an entry would give an empty function, and calling that throws.
        const QMap<QString, std::function<void()>> send{
            {"view loudspeaker", [view] { emit view->ShowInsertLoudspeakerSignal(); }},
            {"view microphone", [view] { emit view->ShowMicrophoneSignal(); }},
            {"view free draw", [view] { emit view->ShowGeometrySignal(); }},
            {"view visual aid", [view] { emit view->ShowMultilevelVisualAidSignal(); }},
            {"shortcut", [this] {
                 QTest::keyClick(window(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
             }}};
        send.value(sender)();
        // Expects a list of exactly one message, so a request that arrives twice fails as well.
        QCOMPARE(ShownTexts(), QStringList{"WARNING|" + warning});
    }

    void contextMenuEntriesRunTheCommands_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("warning");
        // The area is looked up by object name and the entry by its exact text, so renaming either
        // in the window needs a change here.
        QTest::newRow("geometry, free draw")
            << "GeometryGroup" << "Insert Free Draw Geometry" << "Objects cannot be inserted in Locked layer";
        QTest::newRow("geometry, visual aid")
            << "GeometryGroup" << "Insert Multilevel Visual Aid" << "Objects cannot be inserted in Locked layer";
        QTest::newRow("loudspeakers")
            << "LoudspeakerGroup" << "Insert Loudspeaker System" << "Loudspeakers cannot be inserted in Locked Layer";
        QTest::newRow("microphones")
            << "MicrophoneGroup" << "Insert Microphone" << "Microphones cannot be inserted in Locked Layer";
        QTest::newRow("processors") << "SignalProcessorGroup" << "Insert Processor" << QString();
    }

    void contextMenuEntriesRunTheCommands()
    {
        QFETCH(QString, area);
        QFETCH(QString, entry);
        QFETCH(QString, warning);
        layers()->SetCurrentLayer(locked);
        // Started so that the last comparison can show that the command ran: the processor entry
        // gives no warning, and its tool change is the only trace checked.
        ArmDistanceTool();
        auto *widget = window()->findChild<QWidget *>(area);
        QVERIFY(widget);
        RightPressOnArea(widget);
        // Polls with the event loop running, since the menu may open only after the press has
        // returned.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        // The guarded pointer turns null when the menu is deleted, which the wait further down
        // relies on; a plain pointer would dangle.
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == entry)
                chosen = action;
        }
        QVERIFY(chosen);
        // Clicks the middle of the entry's rectangle, in the menu's own coordinates, and does not
        // trigger the action directly, so the choice takes the route of a user's click.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        // Also requires that the menu is deleted after use and not just hidden.
        QTRY_VERIFY(menu.isNull());
        QCOMPARE(ShownTexts(), warning.isEmpty() ? QStringList() : QStringList{"WARNING|" + warning});
        QCOMPARE(FirstViewMainWindowInsert()->GetCurrentTool(), QEL_TOOLS_SELECT);
    }

    // The pages take the point stored from a model view unless the command
    // came from the Insert menu's own action; the value is compared as
    // written, and a command without a sender keeps the pages' positions.
    void storedPositionOnlyForOtherSenders_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("takes");
        QTest::newRow("insert menu loudspeaker") << "menu loudspeaker" << false;
        QTest::newRow("insert menu microphone") << "menu microphone" << false;
        QTest::newRow("model view") << "view" << true;
        QTest::newRow("insert shortcut") << "shortcut" << true;
        QTest::newRow("value in other case") << "other case" << true;
        QTest::newRow("value without its blanks") << "trimmed" << true;
        QTest::newRow("no sender") << "none" << false;
    }

    void storedPositionOnlyForOtherSenders()
    {
        QFETCH(QString, sender);
        QFETCH(bool, takes);
        QAction otherCase;
        // This action keeps the leading blanks but has a small l, the next one has the capital but
        // no blanks. Both rows expect the stored point, so a comparison that ignored case or
        // trimmed its input would fail them.
        otherCase.setProperty("LoudSpeakerAction", QStringLiteral("   loudspeaker..."));
        QAction trimmed;
        trimmed.setProperty("LoudSpeakerAction", QStringLiteral("Loudspeaker..."));
        const QMap<QString, QObject *> senders{
            {"menu loudspeaker", window()->ui->actionLoudspeaker_System},
            {"menu microphone", window()->ui->actionMicrophone},
            {"view", FirstViewMainWindowInsert()},
            {"shortcut", window()->findChild<QShortcut *>(QStringLiteral("insertLoudspeakerSystemShortcut"))},
            {"other case", &otherCase},
            {"trimmed", &trimmed},
            {"none", nullptr}};
        QObject *from = senders.value(sender);
        // Null is meant only for "none". For the other rows it shows a sender that was not found,
        // such as a shortcut with another object name, which must not be mistaken for a command
        // without a sender.
        QVERIFY(from || sender == QLatin1String("none"));
        const bool microphone = sender == QLatin1String("menu microphone");
        // Property name and menu value go together per family: "MicrophoneAction" with the
        // microphone value, "LoudSpeakerAction" with the loudspeaker value for all other rows.
        QCOMPARE(QelInsertGate::TakesStoredPosition(from, microphone ? "MicrophoneAction" : "LoudSpeakerAction",
                                                    microphone ? QelInsertGate::MicrophoneMenuValue()
                                                               : QelInsertGate::LoudspeakerMenuValue()),
                 takes);
        // The menu's action answers for its own family only.
        if (microphone)
            QVERIFY(QelInsertGate::TakesStoredPosition(from, "LoudSpeakerAction",
                                                       QelInsertGate::LoudspeakerMenuValue()));
    }

    // A model view's insert entry stores its point for the next insert of
    // its kind, loudspeakers and microphones apart.
    void viewsStoreTheirPointPerKind()
    {
        QelModelSpaceView *view = FirstViewMainWindowInsert();
        // The two points differ on every axis, so mixed-up axes or kinds would show. The values
        // fit a double exactly, which matters most for 0.0, where a relative tolerance allows no
        // deviation.
        double first[3] = {1.5, -2.0, 3.25};
        double second[3] = {-4.0, 0.5, 0.0};
        // The last argument picks the kind: false fills insertPosition[0], true fills
        // insertPosition[1]. Both are sent before the first comparison, so a shared store would
        // show -4.0 where 1.5 is expected.
        emit view->loudSpeakerPosition(first[0], first[1], first[2], false);
        emit view->loudSpeakerPosition(second[0], second[1], second[2], true);
        for (int axis = 0; axis < 3; ++axis) {
            QCOMPARE(window()->insertPosition[0][axis], first[axis]);
            QCOMPARE(window()->insertPosition[1][axis], second[axis]);
        }
    }

    void positionCheckByPageTitle_data()
    {
        QTest::addColumn<QString>("title");
        // The page travels as an int, so the enum needs no metatype declaration for the test
        // table.
        QTest::addColumn<int>("page");
        QTest::newRow("flown") << "Flown Loudspeaker System" << int(QelCheckedInsertPage::Flown);
        QTest::newRow("ground") << "Groundstacked Loudspeaker System" << int(QelCheckedInsertPage::GroundStacked);
        QTest::newRow("point") << "Point Source Array System" << int(QelCheckedInsertPage::PointSource);
        QTest::newRow("n-point") << "N-Point Source Array System" << int(QelCheckedInsertPage::NPointSource);
        QTest::newRow("gradient") << "Gradient Flown Subwoofer Array" << int(QelCheckedInsertPage::Gradient);
        QTest::newRow("individual") << "Individual Loudspeaker" << int(QelCheckedInsertPage::Individual);
        QTest::newRow("column") << "KOL Loudspeaker System" << int(QelCheckedInsertPage::KOL);
        // None is expected for a title without a check of its own, for a known title in other
        // letter case and for an empty title.
        QTest::newRow("uncoupled") << "Uncoupled Array" << int(QelCheckedInsertPage::None);
        QTest::newRow("other case") << "flown loudspeaker system" << int(QelCheckedInsertPage::None);
        QTest::newRow("empty") << "" << int(QelCheckedInsertPage::None);
    }

    void positionCheckByPageTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, page);
        QCOMPARE(int(QelInsertGate::CheckedPageOf(title)), page);
    }

    void currentLabelByMainsVoltage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("100 V") << 0 << "Current @ 100 V";
        QTest::newRow("115 V") << 1 << "Current @ 115 V";
        QTest::newRow("230 V") << 2 << "Current @ 230 V";
        // The valid indexes are 0 to 2. One step beyond either end must give an empty label and
        // not read outside the range.
        QTest::newRow("beyond") << 3 << QString();
        QTest::newRow("negative") << -1 << QString();
    }

    void currentLabelByMainsVoltage()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        QCOMPARE(QelInsertGate::MainsCurrentLabel(index), label);
    }

    // The processor window has a title bar with a close button only and
    // opens normal; the free-draw and visual aid windows block the rest of
    // the application while they are open.
    void insertWindowFrames()
    {
        QWidget processor;
        // Starts with the minimize and maximize buttons requested, so their absence afterwards is
        // the work of the gate and not a default.
        processor.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint);
        QelInsertGate::ShowWithCloseButtonOnly(&processor);
        QVERIFY(QTest::qWaitForWindowExposed(&processor));
        const Qt::WindowFlags flags = processor.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowTitleHint));
        // With this hint Qt drops its default title bar hints, so only the buttons asked for
        // count.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(processor.isVisible() && !processor.isModal());
        processor.close();

        QWidget drawing;
        // Has to return while the window is still open; a call that waited for the window to close
        // would never reach the checks below.
        QelInsertGate::ShowApplicationModal(&drawing);
        QVERIFY(QTest::qWaitForWindowExposed(&drawing));
        QCOMPARE(drawing.windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), &drawing);
        drawing.close();
        // Closing must lift the block again: null here means that no modal window is left.
        QVERIFY(!QApplication::activeModalWidget());
        // Both functions have to accept null; the test passes simply by coming back from the
        // calls.
        QelInsertGate::ShowApplicationModal(nullptr);
        QelInsertGate::ShowWithCloseButtonOnly(nullptr);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowInsert)
#include "tst_main_window_insert.moc"
