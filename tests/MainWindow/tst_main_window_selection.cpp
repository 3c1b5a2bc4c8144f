/*
 * Drives one main window through table clicks, selector choices and direct calls, and checks that
 * the selected inventory rows, the project's picked ids, the selector's current entry and the
 * central page agree afterwards. A single InventoryWindow is built in initTestCase() and shared by
 * the cases, so init() starts a fresh case on it and cleanup() undoes what a case may leave
 * behind. A recorder installed in init() writes the name of each canvas request to canvasCalls,
 * which the cases clear just before the step they measure. The helpers that add loudspeakers,
 * microphones and processors fix row numbers and selector positions by the order of their calls,
 * and the cases then use those numbers as literals.
 */
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelConstants.h"
#include "Dialogs/QelRename.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelInventoryRows.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelMicrophone.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTabBar>
#include <QThread>

namespace {

// The cases compare these texts with styleSheet() as a whole, so a single changed space in the
// style the window writes makes them fail.
const char boldStyle[] = "QTableWidget{text-align:left;border-top:none;} QHeaderView::section {font-weight: bold;}";
// Differs from the bold text in the header's font weight alone. The table has it when no row
// counts as selected, which emptySelectionDisablesAndUnbolds() checks.
const char normalStyle[] =
    "QTableWidget{text-align:left;border-top:none;} QHeaderView::section {font-weight: normal;}";

// Clicks a cell as the user does, scrolled into view first; with Control the
// key is held over the table, so the window's filter sees it too.
void clickMainWindowSelection(QTableWidget *table, int row, int column = 0, bool control = false)
{
    // item() gives null for a row or cell that does not exist. QVERIFY returns from this helper
    // alone: the failure is recorded, but the calling case runs on to its next line.
    QTableWidgetItem *item = table->item(row, column);
    QVERIFY(item);
    // Needed before the rectangle is read below: the centre of a row that is scrolled out of sight
    // lies outside the viewport, and the click would miss it.
    table->scrollToItem(item);
    if (control)
        QTest::keyPress(table, Qt::Key_Control);
    // An item view takes its mouse events on the viewport, and visualItemRect() answers in
    // viewport coordinates, so target and position belong together. The modifier here marks the
    // mouse event itself; the key press above is a separate event sent to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                      table->visualItemRect(item).center());
    if (control)
        QTest::keyRelease(table, Qt::Key_Control);
}

// Control held over the table across several clicks.
void controlClicks(QTableWidget *table, const QList<int> &rows)
{
    // One press and one release enclose all the clicks, where clickMainWindowSelection() with
    // control sends a pair for each click. A filter on the table therefore sees a single stretch
    // with the key held.
    QTest::keyPress(table, Qt::Key_Control);
    for (int row : rows) {
        // The item is used unchecked, so each row passed in must exist and hold an item in column
        // 0.
        QTableWidgetItem *item = table->item(row, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, table->visualItemRect(item).center());
    }
    QTest::keyRelease(table, Qt::Key_Control);
}

// Names the page by its tab text, so the cases do not depend on tab positions. With no current
// tab, currentIndex() is -1 and tabText() gives an empty string, which matches no expected page.
QString currentCentralPageMainWindowSelection(QelHomePage *window)
{
    QTabBar *bar = window->centralTabs->tabBar();
    return bar->tabText(bar->currentIndex());
}

// Puts the window on a known page before a step that should bring another one forward, or leave it
// alone. Without this, a check for "Object Settings" could pass because that page was in front
// already.
void showModelViewPage(QelHomePage *window)
{
    window->centralTabs->raiseTab(window->modelViewPage);
    QCOMPARE(currentCentralPageMainWindowSelection(window), QStringLiteral("Model View"));
}

// A name with its kind, as fillSelector() takes them. The name alone does not identify an entry: a
// column array and its processor share one and differ in kind.
struct Entry
{
    QString name;
    QEL_INVENTORY_TYPE kind;
};

} // namespace

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// Lets SystemKind travel through addColumn() and QFETCH. The guard matters because declaring the
// same metatype twice in one translation unit does not compile.
Q_DECLARE_METATYPE(SystemKind)
#endif

// One selection in the model views, the inventory tables and the
// express-settings selector, driven through the main window with its
// default project: clicks and Control-clicks in the loudspeaker table, the
// views' picks mirrored back, the selector's entries beside the inventory
// recorder and the pages they show, and picking a table's rows again.
class TestMainWindowSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // The names of the canvas requests in the order they came; their arguments are dropped.
    // renders() and refreshes() count in it, and withoutAProjectTheSelectorIsLeftAlone() compares
    // the whole list.
    QStringList canvasCalls;

    // The window belongs to the fixture. This and the accessors below that go through f are valid
    // from initTestCase() until cleanupTestCase() resets it.
    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    QComboBox *selector() const { return ui()->comboBoxSwitch; }
    // Goes through the fixture's project and not the window's currentProject, so it still answers
    // after a case has set that pointer to null.
    QelInventoryRecorder *recorder() const { return f->project->getInventoryRecorder(); }
    QTableWidget *loudspeakerTable() const { return ui()->LoudSpeakerTable; }

    // A row as the loudspeaker-row operation writes it: the name editable,
    // the type cell disabled.
    static void addRow(QTableWidget *table, const QString &name, const QString &type = QString())
    {
        InventoryWindow::AddRow(table, name, type);
        if (table->columnCount() > 1) {
            // Takes the row just added to be the table's last one. Tables with a single column
            // have no type cell, hence the check on the column count.
            QTableWidgetItem *typeItem = table->item(table->rowCount() - 1, 1);
            // setFlags() makes the table emit itemChanged, which handlers would take for an edit
            // of the row. The previous state is put back, not plain false, so a caller that had
            // blocked the signals keeps them blocked.
            const bool wasBlocked = table->blockSignals(true);
            typeItem->setFlags(typeItem->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable));
            table->blockSignals(wasBlocked);
        }
    }

    // A system drawn in the views, with its row and its selector entry.
    QelSystemObject *loudspeaker(const QString &name, SystemKind kind = SystemKind::Flown, QelLayer *layer = nullptr)
    {
        // The last argument grows with the rows already in the table: 0.0 for the first system,
        // 2.0 for the second, 4.0 for the third. It must be worked out before addRow() below adds
        // this system's own row.
        QelSystemObject *object = f->System(name, kind, layer, 2.0 * ui()->LoudSpeakerTable->rowCount());
        addRow(loudspeakerTable(), name, QStringLiteral("System"));
        // The new entry becomes the current one, unless an earlier entry has the same name, in
        // which case that one does. Cases that expect a click to move the selector rely on the
        // last system added being current.
        window()->AddInventorytoExpressSettings(name, InventoryTypeOf(kind));
        return object;
    }

    // Adds neither row nor entry itself, unlike loudspeaker(); an addRow() here would give the
    // microphone a second row. The last argument is 0.0 for the first microphone, 0.5 for the
    // second and so on.
    QelSystemObject *microphone(const QString &name, QelLayer *layer = nullptr)
    {
        // Drawn on a visible layer, it brings its row and its selector entry.
        return f->Microphone(name, layer, 0.5 * ui()->microPhonesTableWidget->rowCount());
    }

    // Makes a row and a selector entry but no object in the views, since a processor is not drawn.
    void processor(const QString &name, const QString &type)
    {
        addRow(ui()->SignalProcessorTable, name, type);
        window()->AddInventorytoExpressSettings(name, QEL_INVENTORY_TYPE_PROCESSOR);
    }

    // The cases compare this list with its order, so {first, second} and {second, first} are
    // different results.
    QStringList picked() const { return f->project->getPickedIdList(); }

    // Keeps the order of the objects, so the result can be compared directly with picked().
    static QStringList idsOf(const QList<QelObject *> &objects)
    {
        QStringList ids;
        for (QelObject *object : objects)
            ids << object->GetObjectGUID();
        return ids;
    }

    // The texts in selector order, without the kind. Two entries that share a name look alike
    // here, and the recorder's ids tell them apart.
    QStringList selectorTexts() const
    {
        QStringList texts;
        for (int i = 0; i < selector()->count(); ++i)
            texts << selector()->itemText(i);
        return texts;
    }

    // Adds in list order, so in an empty selector the entry at index i of the list gets position
    // i, as long as no name and kind occur twice.
    void fillSelector(const QList<Entry> &entries)
    {
        for (const Entry &entry : entries)
            window()->AddInventorytoExpressSettings(entry.name, entry.kind);
    }

    // The user picks an entry from the selector's list: the list makes it
    // current, then reports the choice.
    void choose(int position)
    {
        // Stops this helper alone on a bad position, such as the -1 that exactIndexOf() gives for
        // a missing text; the calling case goes on.
        QVERIFY(position >= 0 && position < selector()->count());
        // setCurrentIndex() emits currentIndexChanged when the index changes, but not activated(),
        // which Qt keeps for a choice made by the user. That is why the signal is sent by hand
        // afterwards, also when the position was current already.
        selector()->setCurrentIndex(position);
        emit selector()->activated(position);
    }

    // Gives the first match when several entries share the text, and -1 when there is none. Case
    // counts, so "column" does not find "Column".
    int exactIndexOf(const QString &text) const
    {
        return selector()->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }

    // Counts whole request names since the last clear, so "Refresh" does not add to the renders.
    int renders() const { return canvasCalls.count(QStringLiteral("Render")); }
    int refreshes() const { return canvasCalls.count(QStringLiteral("Refresh")); }

    // One popup instance is shared by the cases, which is why cleanup() closes it. It may be null
    // there, so that call checks the pointer first.
    QelRename *renamePopup() const { return QelRename::GetRenameInstance(); }

private slots:
    // Runs once before the first case. The window is not rebuilt between cases, so whatever state
    // a case changes has to be put back by init(), cleanup() or the case itself.
    void initTestCase()
    {
        qRegisterMetaType<SystemKind>();
        f.reset(new InventoryWindow);
    }

    void cleanupTestCase() { f.reset(); }

    void init()
    {
        // Comes before the recorder is installed: cleanup() removed the last one, so requests made
        // while the window is reset do not reach canvasCalls.
        f->StartNextCase();
        canvasCalls.clear();
        // The function holds a pointer to this test object and is called for canvas requests until
        // cleanup() replaces it with an empty one.
        QelCanvasManager::SetCallRecorder(
            [this](const QString &request, const QVariantList &) { canvasCalls << request; });
    }

    // Qt Test runs this after each case, also after one that returned early from a failed check,
    // so the next case starts without a recorder and with the popup closed.
    void cleanup()
    {
        // Removed before the popup is closed, so nothing that closing asks of the canvases is
        // recorded.
        QelCanvasManager::SetCallRecorder({});
        if (QelRename *popup = renamePopup())
            popup->OnCloseRenamePopupClicked();
    }

    // The loudspeaker table takes its style only when it changes: the same
    // text again would repolish the whole table for nothing.
    void loudspeakerTableStyleOnlyOnChange()
    {
        QTableWidget *table = loudspeakerTable();
        // Counts style changes as the table receives them. Comparing the text alone could not show
        // that a second, equal style was left out, since the text is the same either way.
        struct StyleChanges : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::StyleChange)
                    ++count;
                // False lets the event go on to the table, so watching does not alter what is
                // watched.
                return false;
            }
        } changes;
        // Brings the table to a known style, whatever an earlier case left. The filter goes in
        // after this line, so this change is not in the count.
        QelInventoryRows::SetLoudspeakerTableStyle(table, true);
        QCOMPARE(table->styleSheet(), QLatin1String(boldStyle));
        table->installEventFilter(&changes);
        QelInventoryRows::SetLoudspeakerTableStyle(table, true);
        // Zero events for an equal style. The opposite style below must give at least one, which
        // also proves that the filter is able to see a change.
        QCOMPARE(changes.count, 0);
        QelInventoryRows::SetLoudspeakerTableStyle(table, false);
        QCOMPARE(table->styleSheet(), QLatin1String(normalStyle));
        QVERIFY(changes.count > 0);
        table->removeEventFilter(&changes);
    }

    // ---------------------------------------------------------------- clicks

    void clickSelectsTheSystemAloneEverywhere_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("name cell") << 0;
        // The type cell is disabled: a click on it chooses the whole row.
        QTest::newRow("type cell") << 1;
    }

    // The second system is the current entry when the clicks begin, so the click on row 0 has to
    // move the selector as well as the picks. Both data rows expect the same results, whichever
    // cell is clicked.
    void clickSelectsTheSystemAloneEverywhere()
    {
        QFETCH(int, column);
        QelSystemObject *first = loudspeaker(QStringLiteral("Main L"));
        QelSystemObject *second = loudspeaker(QStringLiteral("Main R"), SystemKind::PointSource);
        showModelViewPage(window());
        QCOMPARE(selector()->currentText(), QStringLiteral("Main R"));

        // The setup above may have made requests of its own; from here on the list holds those of
        // the click alone.
        canvasCalls.clear();
        clickMainWindowSelection(loudspeakerTable(), 0, column);
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        // Looks at the name cell even when the type cell was clicked: the type cell is not
        // selectable, so the click has to select its neighbour in the row.
        QVERIFY(loudspeakerTable()->item(0, 0)->isSelected());
        QCOMPARE(picked(), QStringList{first->GetObjectGUID()});
        // The recorder finds an entry by name and kind and the selector by position, so this also
        // checks that both hold their entries in the same order.
        QCOMPARE(selector()->currentIndex(), recorder()->GetComboBoxIndexOfInventory(QStringLiteral("Main L"),
                                                                                       QEL_INVENTORY_TYPE_FLOWN));
        QCOMPARE(selector()->currentText(), QStringLiteral("Main L"));
        QCOMPARE(window()->currentSystemName, QStringLiteral("Main L"));
        QCOMPARE(window()->selectedLoudspeakerName, QStringLiteral("Main L"));
        QCOMPARE(loudspeakerTable()->styleSheet(), QLatin1String(boldStyle));
        // At least one and not exactly one: the settings page that comes forward may render the
        // views too.
        QVERIFY(renders() >= 1);
        QCOMPARE(currentCentralPageMainWindowSelection(window()), QStringLiteral("Object Settings"));

        // A plain click on another row makes that system the only one.
        clickMainWindowSelection(loudspeakerTable(), 1, column);
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{1});
        QCOMPARE(picked(), QStringList{second->GetObjectGUID()});
        QCOMPARE(selector()->currentText(), QStringLiteral("Main R"));
        // The same result read as objects, so the picked id and the project's selected object
        // cannot drift apart unnoticed.
        QCOMPARE(f->project->GetSelectedObjects(), QList<QelObject *>{second});
        f->Screenshot(ui()->InventoryExpressTab, QStringLiteral("selection_clicked.png"));
    }

    // The selected rows go from {0} after the plain click to {0, 1} after the first Control-click
    // and to {1} after the second, and the picks must follow at each step.
    void controlClicksAddAndTakeOut()
    {
        QelSystemObject *first = loudspeaker(QStringLiteral("Left"));
        QelSystemObject *second = loudspeaker(QStringLiteral("Right"), SystemKind::Gradient);
        clickMainWindowSelection(loudspeakerTable(), 0);
        QCOMPARE(picked(), QStringList{first->GetObjectGUID()});

        controlClicks(loudspeakerTable(), {1});
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), (QList<int>{0, 1}));
        // The pick order matches the click order here, the system clicked first being first in the
        // list.
        QCOMPARE(picked(), (QStringList{first->GetObjectGUID(), second->GetObjectGUID()}));
        // Two systems: no report, and the gradient still offers its conversions.
        QVERIFY(!ui()->actionLoudSpeaker_Report->isEnabled());
        QVERIFY(ui()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled());

        // Taking the first out leaves the second selected, picked and chosen.
        showModelViewPage(window());
        controlClicks(loudspeakerTable(), {0});
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{1});
        QCOMPARE(picked(), QStringList{second->GetObjectGUID()});
        QCOMPARE(selector()->currentIndex(),
                 recorder()->GetComboBoxIndexOfInventory(QStringLiteral("Right"), QEL_INVENTORY_TYPE_GRADIENT));
        // The page was set to Model View just before, so this shows that taking a row out also
        // brings the settings of the remaining system forward.
        QCOMPARE(currentCentralPageMainWindowSelection(window()), QStringLiteral("Object Settings"));
        QVERIFY(ui()->actionLoudSpeaker_Report->isEnabled());
    }

    // A click on an inventory row ends a trim in progress and, for an object
    // in the views, gives way to selecting; a move, rotation or subtraction
    // goes on with a picked geometry object, and a processor row leaves any
    // tool but the trim alone. The response viewer floats in a window of its
    // own here: beside its docked page, the settings page a row brings
    // forward locks the tools (tabsLockTheToolsBehindTheSettings).
    void clickOnARowLeavesTheRunningTool_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Test data is typed: a column declared as int does not take an enum value. These
        // constants, and the int() casts below, turn the tools into the type of the "before" and
        // "after" columns.
        const int tape = QEL_TOOLS_DISTANCE_TAPE, trim = QEL_TOOLS_TRIM, select = QEL_TOOLS_SELECT;
        QTest::newRow("geometry, tape") << "geometry" << tape << select;
        QTest::newRow("geometry, trim") << "geometry" << trim << select;
        QTest::newRow("geometry, rotate") << "geometry" << int(QEL_TOOLS_ROTATE) << int(QEL_TOOLS_ROTATE);
        QTest::newRow("geometry, move") << "geometry" << int(QEL_TOOLS_MOVE) << int(QEL_TOOLS_MOVE);
        QTest::newRow("loudspeaker, tape") << "loudspeaker" << tape << select;
        QTest::newRow("loudspeaker, trim") << "loudspeaker" << trim << select;
        QTest::newRow("microphone, tape") << "microphone" << tape << select;
        QTest::newRow("microphone, trim") << "microphone" << trim << select;
        QTest::newRow("processor, tape") << "processor" << tape << tape;
        QTest::newRow("processor, trim") << "processor" << trim << select;
    }
    void clickOnARowLeavesTheRunningTool()
    {
        QFETCH(QString, table);
        QFETCH(int, before);
        QFETCH(int, after);
        QelDetachableTabWidget *tabs = window()->centralTabs;
        // value() gives null when nothing is docked under 3. The title check below guards the
        // literal, so that the case ends there if a different page holds that place.
        QWidget *viewer = tabs->dockedWidgets().value(3);
        QVERIFY(viewer && viewer->windowTitle() == QLatin1String("Measurement View"));
        tabs->detachWidget(viewer);
        QVERIFY(tabs->isFloating(viewer));
        // The window is shared, so the page has to be docked again however this case ends,
        // including an early return from a failed check.
        const auto docked = qScopeGuard([tabs, viewer] { tabs->attachWidget(viewer); });
        // Each branch below sets this to the table that holds the one object it makes, so the
        // click on row 0 hits that object.
        QTableWidget *clicked = nullptr;
        if (table == QLatin1String("geometry")) {
            f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
            clicked = ui()->GeometryTable;
        } else if (table == QLatin1String("loudspeaker")) {
            loudspeaker(QStringLiteral("Main L"));
            clicked = loudspeakerTable();
        } else if (table == QLatin1String("microphone")) {
            microphone(QStringLiteral("Mic 1"));
            clicked = ui()->microPhonesTableWidget;
        } else {
            processor(QStringLiteral("Amp 1"), QStringLiteral("Cirrox 816"));
            clicked = ui()->SignalProcessorTable;
        }
        // Confirms that nothing else is listed, since the click below goes to row 0.
        QCOMPARE(clicked->rowCount(), 1);
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        // The tool is set through the canvas manager and read back from the first view, which
        // shows before the click that the view has really taken it.
        InventoryWindow::Canvases()->SetCurrentTool(static_cast<QelTools>(before));
        // A trim holds the modifier buttons until it ends.
        const bool trimming = before == QEL_TOOLS_TRIM;
        // Puts the side bar in the state a running trim leaves it in. In the trim rows the check
        // on unionBtn further down then shows that the click released the buttons; in the other
        // rows they were never held.
        if (trimming)
            window()->EnableModifiersButton(false);
        QCOMPARE(int(view->GetCurrentTool()), before);

        clickMainWindowSelection(clicked, 0);
        QCOMPARE(int(view->GetCurrentTool()), after);
        QCOMPARE(window()->sideBarUi->unionBtn->isEnabled(), true);
        // With the viewer floating, the settings page coming forward does not lock the tools, so
        // the tool compared above is the outcome of the click itself.
        QVERIFY(!window()->toolsLocked);
    }

    // A row that opens its object's settings brings the docked Object
    // Settings page forward, beside the response viewer's page: the side
    // bar's editing tools are locked and the views orbit until the user goes
    // back to the model views.
    void tabsLockTheToolsBehindTheSettings_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("geometry") << "geometry";
        QTest::newRow("loudspeaker") << "loudspeaker";
        QTest::newRow("microphone") << "microphone";
    }
    void tabsLockTheToolsBehindTheSettings()
    {
        QFETCH(QString, table);
        // Starts as the geometry table, so the geometry branch only needs to make the object; the
        // other two replace it.
        QTableWidget *clicked = ui()->GeometryTable;
        if (table == QLatin1String("geometry")) {
            f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        } else if (table == QLatin1String("loudspeaker")) {
            loudspeaker(QStringLiteral("Main L"));
            clicked = loudspeakerTable();
        } else {
            microphone(QStringLiteral("Mic 1"));
            clicked = ui()->microPhonesTableWidget;
        }
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        Ui_QelHomePageSideBarWidget *bar = window()->sideBarUi;
        QTabBar *tabBar = window()->centralTabs->tabBar();
        // A new system or microphone shows its settings: the user goes back
        // to the model views first.
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
        // The starting point has to be unlocked, or the locked state checked after the click would
        // prove nothing.
        QVERIFY(!window()->toolsLocked && bar->arrowBtn->isEnabled());
        // Making the object may have left its row selected. Cleared, the row is newly selected by
        // the click.
        clicked->clearSelection();
        clickMainWindowSelection(clicked, 0);
        QCOMPARE(currentCentralPageMainWindowSelection(window()), QStringLiteral("Object Settings"));
        QVERIFY(window()->toolsLocked);
        // Only requires that the view has left the select tool. Clicking the Model View tab
        // further down has to bring that tool back.
        QVERIFY(int(view->GetCurrentTool()) != int(QEL_TOOLS_SELECT));
        // QVERIFY2 adds the button's object name to the message, since the line number is the same
        // for each button in the loop.
        for (QPushButton *tool : {bar->arrowBtn, bar->distanceBtn, bar->moveBtn, bar->rotateBtn, bar->alignBtn,
                                  bar->mirrorBtn, bar->arrayBtn})
            QVERIFY2(!tool->isEnabled(), qPrintable(tool->objectName()));
        // The Model View tab, clicked: selecting again.
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
        QCOMPARE(currentCentralPageMainWindowSelection(window()), QStringLiteral("Model View"));
        QVERIFY(!window()->toolsLocked);
        QCOMPARE(int(view->GetCurrentTool()), int(QEL_TOOLS_SELECT));
        QVERIFY(bar->arrowBtn->isEnabled() && bar->distanceBtn->isEnabled());
    }

    // What the activation enables for one selected row, by kind.
    void actionsFollowTheSelectedKind_data()
    {
        // Works because SystemKind is declared as a metatype near the top; without that this line
        // does not compile.
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("toIndividual");
        QTest::addColumn<bool>("toFlown");
        QTest::addColumn<bool>("report");
        // The three flags are, in order, conversion to individual loudspeakers, conversion to a
        // flown system, and the report. "single" reads false, false, true: it cannot be converted
        // but has a report. Of the kinds listed, the gradient alone has all three.
        QTest::newRow("flown") << SystemKind::Flown << true << false << true;
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked << true << false << true;
        QTest::newRow("point source") << SystemKind::PointSource << true << false << true;
        QTest::newRow("N-point source") << SystemKind::NPointSource << true << false << true;
        QTest::newRow("gradient") << SystemKind::Gradient << true << true << true;
        QTest::newRow("single") << SystemKind::Single << false << false << true;
        QTest::newRow("column array") << SystemKind::Column << false << false << false;
    }

    void actionsFollowTheSelectedKind()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, toIndividual);
        QFETCH(bool, toFlown);
        QFETCH(bool, report);
        // A gradient array first, so that every action starts enabled.
        loudspeaker(QStringLiteral("Sub"), SystemKind::Gradient);
        loudspeaker(QStringLiteral("Chosen"), kind);
        // Row 0 is the gradient. Its three actions are checked as enabled first, so an expected
        // false after the second click means that the click turned the action off.
        clickMainWindowSelection(loudspeakerTable(), 0);
        QVERIFY(ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QVERIFY(ui()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled());
        QVERIFY(ui()->actionLoudSpeaker_Report->isEnabled());

        clickMainWindowSelection(loudspeakerTable(), 1);
        QCOMPARE(ui()->actionConvert_to_individual_Loudspeakers->isEnabled(), toIndividual);
        QCOMPARE(ui()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled(), toFlown);
        QCOMPARE(ui()->actionLoudSpeaker_Report->isEnabled(), report);
        // These do not depend on the kind: they stay enabled for each system in the data, even for
        // the column array, which has neither conversion nor report.
        for (QAction *action : {ui()->actionUndo, ui()->actionDelete, ui()->actionDuplicate, ui()->actionGroup,
                                ui()->actionExplode, ui()->action_Copy, ui()->action_Cut})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }

    void emptySelectionDisablesAndUnbolds()
    {
        loudspeaker(QStringLiteral("Main"));
        clickMainWindowSelection(loudspeakerTable(), 0);
        QVERIFY(ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        // No mouse is involved: clearing the rows makes the table emit its selection signal, and
        // the actions and the style have to follow from that.
        loudspeakerTable()->clearSelection();
        QVERIFY(!ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QVERIFY(!ui()->actionLoudSpeaker_Report->isEnabled());
        QCOMPARE(loudspeakerTable()->styleSheet(), QLatin1String(normalStyle));
    }

    void clickOnALockedSystemChangesNothing()
    {
        // The layer is locked only after both systems have their rows and the open one is picked,
        // so the case has a selection that must survive.
        QelLayer *lockedLayer = f->NewLayer();
        QelSystemObject *open = loudspeaker(QStringLiteral("Open"));
        loudspeaker(QStringLiteral("Locked"), SystemKind::Flown, lockedLayer);
        clickMainWindowSelection(loudspeakerTable(), 0);
        QCOMPARE(picked(), QStringList{open->GetObjectGUID()});
        // Kept from before the lock, so that the last check shows the selector staying on the open
        // system's entry.
        const int chosen = selector()->currentIndex();
        lockedLayer->SetLockLayer(true);
        // Locking the layer and telling the inventory are two separate steps here; the inventory
        // is told by the layer's name.
        window()->ToggleItemSelectionInInventory(QString::fromStdString(lockedLayer->GetLayerName()));

        // Cleared after the lock, so that the zero renders expected at the end speak for the
        // clicks alone.
        canvasCalls.clear();
        clickMainWindowSelection(loudspeakerTable(), 1);
        // Whatever the table did with the disabled row, the handler itself
        // picks nothing for a locked system.
        window()->onLoudSpeakerTableClicked(loudspeakerTable()->model()->index(1, 0));
        QCOMPARE(picked(), QStringList{open->GetObjectGUID()});
        QCOMPARE(selector()->currentIndex(), chosen);
        QCOMPARE(renders(), 0);
    }

    void busyWindowIgnoresSelection_data()
    {
        QTest::addColumn<bool>("predicting");
        QTest::newRow("prediction thread running") << true;
        QTest::newRow("array dialog shown") << false;
    }

    void busyWindowIgnoresSelection()
    {
        QFETCH(bool, predicting);
        loudspeaker(QStringLiteral("Main"));
        loudspeakerTable()->clearSelection();
        QVERIFY(!ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        // The style for an empty selection. It has to stay although a row is selected below,
        // because a busy window leaves the whole reaction out.
        const QString style = loudspeakerTable()->styleSheet();
        QThread worker;
        // However the case ends, the worker stops before it goes.
        const auto stopWorker = qScopeGuard([&] {
            // Reset first, so the shared window keeps no pointer to a thread object that lives on
            // this function's stack.
            window()->progressThread = nullptr;
            worker.quit();
            worker.wait(5000);
        });
        if (predicting) {
            // A plain QThread runs an event loop, so it counts as running until quit() is called
            // and needs no work to do.
            worker.start();
            window()->progressThread = &worker;
        } else {
            // The dialog is asked for through the accessor first; the arrayToolDialog member is
            // read only after that call.
            window()->ArrayToolDialog()->show();
            QVERIFY(QTest::qWaitForWindowExposed(window()->arrayToolDialog));
        }
        // selectRow() makes the table emit its selection signal without a click, so the window's
        // handler runs and has to decide on its own that it is busy.
        loudspeakerTable()->selectRow(0);
        // The table itself does take the selection; what must not happen is the window's answer to
        // it.
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        QVERIFY(!ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QVERIFY(!ui()->actionLoudSpeaker_Report->isEnabled());
        QCOMPARE(loudspeakerTable()->styleSheet(), style);

        // Once the window is free again the same selection counts.
        if (predicting) {
            // progressThread still points at the worker from here on, now finished. The checks
            // below therefore require that a thread which no longer runs does not count as busy,
            // though the pointer is not null.
            worker.quit();
            QVERIFY(worker.wait(5000));
        } else {
            window()->arrayToolDialog->hide();
        }
        // Row 0 is still selected, and selecting it again would emit nothing. It has to be cleared
        // first for the handler to run once more.
        loudspeakerTable()->clearSelection();
        loudspeakerTable()->selectRow(0);
        QVERIFY(ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QCOMPARE(loudspeakerTable()->styleSheet(), QLatin1String(boldStyle));
    }

    // ---------------------------------------------------------------- column arrays

    void columnArrayBringsItsProcessorForward_data()
    {
        QTest::addColumn<bool>("othersPicked");
        QTest::addColumn<QString>("processorType");
        QTest::addColumn<bool>("forward");
        // The last column says whether the processor's row is expected to become the selected one.
        // That takes two things: the array picked alone and a column processor under its name. The
        // last two rows each break one of them.
        QTest::newRow("alone") << false << QelConst::PROCESSOR_KOL_64 << true;
        QTest::newRow("largest model") << false << QelConst::PROCESSOR_KOL_96 << true;
        QTest::newRow("with two picks") << true << QelConst::PROCESSOR_KOL_32 << false;
        QTest::newRow("not a column processor") << false << QelConst::PROCESSOR_ORBEL_408 << false;
    }

    void columnArrayBringsItsProcessorForward()
    {
        QFETCH(bool, othersPicked);
        QFETCH(QString, processorType);
        QFETCH(bool, forward);
        // Stands in row 0 of the processor table and has no selector entry. It is the row that
        // stays selected when nothing is brought forward.
        addRow(ui()->SignalProcessorTable, QStringLiteral("Rack"), QelConst::PROCESSOR_ORBEL_408);
        QelSystemObject *left = loudspeaker(QStringLiteral("Left"));
        QelSystemObject *right = loudspeaker(QStringLiteral("Right"));
        // The third loudspeaker, so row 2. Its selector entry is kept as
        // QEL_INVENTORY_TYPE_SINGLE, the kind the last check of this case asks the recorder for.
        QelSystemObject *column = loudspeaker(QStringLiteral("Column"), SystemKind::Column);
        processor(QStringLiteral("Column"), processorType);
        // Row 1, after "Rack". The name is looked up in this table alone, so the array's row of
        // the same name in the loudspeaker table does not matter.
        const int processorRow = InventoryWindow::RowOf(ui()->SignalProcessorTable, QStringLiteral("Column"));
        // Gives the table a selection before the clicks, so both outcomes can be told apart: {1}
        // when the processor comes forward, {0} when it does not.
        ui()->SignalProcessorTable->selectRow(0);

        if (othersPicked) {
            clickMainWindowSelection(loudspeakerTable(), 0);
            // Adds rows 1 and 2 to the plain click on row 0, so the column array is the last of
            // three picks.
            controlClicks(loudspeakerTable(), {1, 2});
            QCOMPARE(picked(), (QStringList{left->GetObjectGUID(), right->GetObjectGUID(), column->GetObjectGUID()}));
        } else {
            clickMainWindowSelection(loudspeakerTable(), 2);
            QCOMPARE(picked(), QStringList{column->GetObjectGUID()});
        }
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->SignalProcessorTable), QList<int>{forward ? processorRow : 0});
        // The array's entry comes before its processor's: the shared name chooses it.
        QCOMPARE(selector()->currentIndex(),
                 recorder()->GetComboBoxIndexOfInventory(QStringLiteral("Column"), QEL_INVENTORY_TYPE_SINGLE));
    }

    void changeSelectedProcessorSetsTheSelectorEvenWithoutARow()
    {
        // Both processors have an entry, but only "Rack B" gets a row, at position 0.
        fillSelector({{QStringLiteral("Rack A"), QEL_INVENTORY_TYPE_PROCESSOR},
                      {QStringLiteral("Rack B"), QEL_INVENTORY_TYPE_PROCESSOR}});
        addRow(ui()->SignalProcessorTable, QStringLiteral("Rack B"), QelConst::PROCESSOR_ORBEL_408);
        // The second argument is a table row, and row 3 does not exist here. The selector still
        // has to move to the name, while the table is left with no selected row.
        window()->ChangeSelectedProcessor(QStringLiteral("Rack A"), 3);
        QCOMPARE(selector()->currentText(), QStringLiteral("Rack A"));
        QVERIFY(QelInventoryRows::SelectedRows(ui()->SignalProcessorTable).isEmpty());
        window()->ChangeSelectedProcessor(QStringLiteral("Rack B"), 0);
        QCOMPARE(selector()->currentText(), QStringLiteral("Rack B"));
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->SignalProcessorTable), QList<int>{0});
        // An unknown name changes neither.
        window()->ChangeSelectedProcessor(QStringLiteral("Nowhere"), 0);
        QCOMPARE(selector()->currentText(), QStringLiteral("Rack B"));
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->SignalProcessorTable), QList<int>{0});
    }

    // ---------------------------------------------------------------- highlight

    void highlightAddsOnlyWhatIsNotPicked()
    {
        QelSystemObject *first = loudspeaker(QStringLiteral("One"));
        QelSystemObject *second = loudspeaker(QStringLiteral("Two"));
        // The flags stand, in order, for a loudspeaker, a microphone, adding to what is picked,
        // picking at all, and geometry. This call picks "One" alone; the next has the third flag
        // set and so keeps it.
        window()->HighlightSystemObject(QStringLiteral("One"), true, false, false, true, false);
        window()->HighlightSystemObject(QStringLiteral("Two"), true, false, true, true, false);
        QCOMPARE(picked(), (QStringList{first->GetObjectGUID(), second->GetObjectGUID()}));
        // Asked to add what is picked already (the row shown already, so no
        // settings panel comes up to render the views): nothing more happens.
        canvasCalls.clear();
        window()->HighlightSystemObject(QStringLiteral("Two"), true, false, true, true, false);
        QCOMPARE(picked(), (QStringList{first->GetObjectGUID(), second->GetObjectGUID()}));
        QCOMPARE(renders(), 0);
        // Without adding, the object becomes the only one.
        window()->HighlightSystemObject(QStringLiteral("Two"), true, false, false, true, false);
        QCOMPARE(picked(), QStringList{second->GetObjectGUID()});
        // Nothing was rendered between the clear and this highlight, so the count belongs to this
        // one call: replacing the picks renders the views once.
        QCOMPARE(renders(), 1);
        // Without pick only the tables and the selector follow.
        window()->HighlightSystemObject(QStringLiteral("One"), true, false, false, false, false);
        // The picks stay on "Two" while the selector and the table move to "One", the one place in
        // this case where they are meant to differ.
        QCOMPARE(picked(), QStringList{second->GetObjectGUID()});
        QCOMPARE(selector()->currentText(), QStringLiteral("One"));
        QVERIFY(loudspeakerTable()->item(0, 0)->isSelected());
    }

    void highlightByKind_data()
    {
        QTest::addColumn<QString>("name");
        // 0 asks for a loudspeaker, 1 for a microphone, 2 for geometry, and 3 sets none of the
        // three flags. The number is also the index into the arrays of the test below.
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("found");
        QTest::newRow("loudspeaker") << "Main" << 0 << true;
        QTest::newRow("microphone") << "Mic 1" << 1 << true;
        QTest::newRow("geometry") << "Stage" << 2 << true;
        // The object exists but is of another kind, so the lookup has to go by kind as well as by
        // name.
        QTest::newRow("microphone asked as loudspeaker") << "Mic 1" << 0 << false;
        QTest::newRow("loudspeaker asked as geometry") << "Main" << 2 << false;
        QTest::newRow("unknown name") << "Nobody" << 1 << false;
        QTest::newRow("no flag") << "Main" << 3 << false;
    }

    void highlightByKind()
    {
        QFETCH(QString, name);
        QFETCH(int, flag);
        QFETCH(bool, found);
        // A braced list is evaluated from left to right, so the objects are made in this order and
        // each one's index equals its flag. tables[] below follows the same order.
        QelObject *objects[3] = {loudspeaker(QStringLiteral("Main")), microphone(QStringLiteral("Mic 1")),
                                 f->Venue(QEL_CUBOID, QStringLiteral("Stage"))};
        QTableWidget *tables[3] = {loudspeakerTable(), ui()->microPhonesTableWidget, ui()->GeometryTable};
        for (QTableWidget *table : tables)
            table->clearSelection();
        // Reset by hand, so the check further down sees the mark of this one highlight and nothing
        // left from making the microphone.
        window()->micIndexChangePending = false;
        window()->HighlightSystemObject(name, flag == 0, flag == 1, false, true, flag == 2);
        // The guard must be released on each way out, including the searches that find nothing;
        // left set, it would block the next highlight.
        QVERIFY(!window()->highlightGuard);
        // Asking for a microphone marks it whether or not one is found.
        QCOMPARE(window()->micIndexChangePending, flag == 1);
        if (found) {
            // The data row with flag 3 expects nothing found, so it does not come here and the
            // arrays of three are not read past their end.
            QCOMPARE(picked(), QStringList{objects[flag]->GetObjectGUID()});
            QCOMPARE(QelInventoryRows::SelectedRows(tables[flag]), QList<int>{0});
        } else {
            QVERIFY(picked().isEmpty());
        }
        // Geometry leaves the selector alone; the others choose their entry.
        const QStringList chosen = {QStringLiteral("Main"), QStringLiteral("Mic 1")};
        // Geometry has no entry in the selector, hence the limit: chosen holds two names, for
        // flags 0 and 1.
        if (found && flag < 2)
            QCOMPARE(selector()->currentText(), chosen[flag]);
        // The guard was let go: the next highlight is carried out.
        window()->HighlightSystemObject(QStringLiteral("Main"), true, false, false, true, false);
        QCOMPARE(picked(), QStringList{objects[0]->GetObjectGUID()});
    }

    void highlightOfAnUnrecordedSystemLeavesNoEntry()
    {
        loudspeaker(QStringLiteral("Listed"));
        // Drawn by the fixture directly and not by loudspeaker(), so it gets no selector entry;
        // the row is added by hand on the next line.
        f->System(QStringLiteral("Unlisted"), SystemKind::Flown);
        addRow(loudspeakerTable(), QStringLiteral("Unlisted"));
        QCOMPARE(selector()->currentText(), QStringLiteral("Listed"));
        window()->HighlightSystemObject(QStringLiteral("Unlisted"), true, false, false, true, false);
        // An index of -1 means no current entry. Staying on "Listed" would show one system's
        // settings while another is picked.
        QCOMPARE(selector()->currentIndex(), -1);
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{1});
    }

    void reentrantHighlightDoesNothing()
    {
        QelSystemObject *first = loudspeaker(QStringLiteral("First"));
        loudspeaker(QStringLiteral("Second"));
        // The selector has to stand on the other entry at first: highlighting "First" then changes
        // the index, which is what sets off the nested call.
        QCOMPARE(selector()->currentText(), QStringLiteral("Second"));
        // A change handler that tries to highlight something else meanwhile.
        int nestedCalls = 0;
        QMetaObject::Connection nested =
            connect(selector(), QOverload<int>::of(&QComboBox::currentIndexChanged), this, [&](int) {
                ++nestedCalls;
                // Comes while the outer highlight is still at work. Were it carried out, it would
                // move the selector to "Second" and so run this handler again.
                window()->HighlightSystemObject(QStringLiteral("Second"), true, false, false, true, false);
            });
        window()->HighlightSystemObject(QStringLiteral("First"), true, false, false, true, false);
        // Disconnected at once, because the handler refers to a local counter and the selector
        // outlives this function.
        disconnect(nested);
        // Exactly one call: the handler ran for the outer change, and the highlight inside it
        // changed no index.
        QCOMPARE(nestedCalls, 1);
        QCOMPARE(picked(), QStringList{first->GetObjectGUID()});
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        QCOMPARE(selector()->currentText(), QStringLiteral("First"));
        QVERIFY(!window()->highlightGuard);
    }

    // ---------------------------------------------------------------- views to tables

    void viewsPicksReachTheTables()
    {
        // Made in this order, "Left" has row 0 and "Right" row 1 of the loudspeaker table, while
        // the picks below run from right to left.
        QelSystemObject *left = loudspeaker(QStringLiteral("Left"));
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QelSystemObject *mic = microphone(QStringLiteral("Mic 1"));
        QelSystemObject *right = loudspeaker(QStringLiteral("Right"));
        for (QTableWidget *table : {loudspeakerTable(), ui()->microPhonesTableWidget, ui()->GeometryTable})
            table->clearSelection();
        const QList<QelObject *> chosen = {right, mic, left};
        // True for the first object starts a new list of picks, and false adds to it. The result
        // is right, microphone, left.
        for (QelObject *object : chosen)
            f->project->AddToPickedList(object->GetObjectGUID(), object == chosen.first());
        f->project->HighLightActors(true);
        // Saved with its order, so that mirroring the picks into the tables can be shown not to
        // have changed or reordered them.
        const QStringList before = picked();
        // Made after the tables were cleared, so the signals of that step are not counted.
        QSignalSpy loudspeakerSignals(loudspeakerTable(), &QTableWidget::itemSelectionChanged);
        QSignalSpy microphoneSignals(ui()->microPhonesTableWidget, &QTableWidget::itemSelectionChanged);
        canvasCalls.clear();

        // Sent in place of the view, the way a pick in the canvas would arrive. It has to reach
        // the window through its connection; later steps call OnObjectsHighlighted() directly.
        emit InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->objectsHighlighted();

        // Rows come back in table order, {0, 1}, though "Right" was picked before "Left".
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), (QList<int>{0, 1}));
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->microPhonesTableWidget), QList<int>{0});
        QVERIFY(QelInventoryRows::SelectedRows(ui()->GeometryTable).isEmpty());
        QCOMPARE(picked(), before);
        QCOMPARE(renders(), 0);
        // The tables have to stay silent while their rows are set from the views. A selection
        // signal would be taken for a choice in the table and act on the picks it was copied from.
        QCOMPARE(loudspeakerSignals.count(), 0);
        QCOMPARE(microphoneSignals.count(), 0);
        for (QTableWidget *table : {loudspeakerTable(), ui()->microPhonesTableWidget, ui()->GeometryTable}) {
            // Two rows are selected in a table whose mode allows one, so the mode has to be
            // widened for the copying and then put back. The signals likewise must not stay
            // blocked.
            QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
            QVERIFY(!table->signalsBlocked());
        }
        // The activation ran for the two systems: no report for two.
        QVERIFY(ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
        QVERIFY(!ui()->actionLoudSpeaker_Report->isEnabled());

        // A geometry pick alone selects its row and no system's.
        f->project->AddToPickedList(stage->GetObjectGUID(), true);
        // The new list holds the stage alone, since true started it afresh, so the system rows
        // selected above have to go.
        f->project->HighLightActors(true);
        window()->OnObjectsHighlighted();
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->GeometryTable), QList<int>{InventoryWindow::RowOf(ui()->GeometryTable, "Stage")});
        QVERIFY(QelInventoryRows::SelectedRows(loudspeakerTable()).isEmpty());
        QVERIFY(!ui()->actionConvert_to_individual_Loudspeakers->isEnabled());
    }

    void viewsPickOnALockedLayerGetsNoRow()
    {
        QelLayer *lockedLayer = f->NewLayer();
        QelSystemObject *open = loudspeaker(QStringLiteral("Open"));
        QelSystemObject *locked = loudspeaker(QStringLiteral("Locked"), SystemKind::Flown, lockedLayer);
        // The locked system is put first in the picks on purpose: the window has to pass over it
        // and go on to the next one, not give up at the first.
        f->project->AddToPickedList(locked->GetObjectGUID(), true);
        f->project->AddToPickedList(open->GetObjectGUID(), false);
        lockedLayer->SetLockLayer(true);
        window()->OnObjectsHighlighted();
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        // "Locked" was the last entry added and so the current one; the selector has to move away
        // from it.
        QCOMPARE(selector()->currentText(), QStringLiteral("Open"));
    }

    void viewsGroupIsClassedByItsFirstMember_data()
    {
        QTest::addColumn<bool>("microphones");
        QTest::newRow("first member a microphone") << true;
        QTest::newRow("loudspeakers") << false;
    }

    void viewsGroupIsClassedByItsFirstMember()
    {
        QFETCH(bool, microphones);
        QList<QelObject *> members;
        if (microphones)
            members = {microphone(QStringLiteral("Mic 1")), microphone(QStringLiteral("Mic 2"))};
        else
            members = {loudspeaker(QStringLiteral("Left")), loudspeaker(QStringLiteral("Right"))};
        QelObject *group = f->Group(members, QStringLiteral("Group 1"));
        QVERIFY(group);
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_SYSTEM_OBJECT);
        // The group's row and entry, as the table operations add them.
        QTableWidget *own = microphones ? ui()->microPhonesTableWidget : loudspeakerTable();
        // The table of the other class, in which no row may become selected.
        QTableWidget *other = microphones ? loudspeakerTable() : ui()->microPhonesTableWidget;
        const QEL_INVENTORY_TYPE kind =
            microphones ? QEL_INVENTORY_TYPE_GROUPED_MICROPHONES : QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS;
        // The type text is the same in both data rows, also for microphones, so the group's class
        // cannot be read from it and has to come from the members.
        addRow(own, QStringLiteral("Group 1"), QStringLiteral("Grouped Loudspeakers"));
        // Gives the other table a row that could be selected by mistake; if it were empty, the
        // check that nothing is selected there would be weaker.
        addRow(other, QStringLiteral("Decoy"));
        window()->AddInventorytoExpressSettings(QStringLiteral("Other"), QEL_INVENTORY_TYPE_PROCESSOR);
        window()->AddInventorytoExpressSettings(QStringLiteral("Group 1"), kind);
        // The group's entry was added last and is current already. Moving to "Other" makes the
        // highlight do the work of choosing it.
        selector()->setCurrentIndex(exactIndexOf(QStringLiteral("Other")));
        for (QTableWidget *table : {own, other})
            table->clearSelection();

        f->project->AddToPickedList(group->GetObjectGUID(), true);
        window()->micIndexChangePending = false;
        window()->OnObjectsHighlighted();
        // Looked up by name, because the members may have rows of their own in the same table.
        QCOMPARE(QelInventoryRows::SelectedRows(own), QList<int>{InventoryWindow::RowOf(own, "Group 1")});
        QVERIFY(QelInventoryRows::SelectedRows(other).isEmpty());
        QCOMPARE(selector()->currentIndex(), recorder()->GetComboBoxIndexOfInventory(QStringLiteral("Group 1"), kind));
        // Only a highlight asked for a microphone marks the microphone change.
        QCOMPARE(window()->micIndexChangePending, microphones);
        QCOMPARE(picked(), QStringList{group->GetObjectGUID()});
    }

    // ---------------------------------------------------------------- selector entries

    void addingAnEntry()
    {
        // Counts changes of the current entry. Two additions give two: from none to position 0,
        // then from 0 to 1.
        QSignalSpy changes(selector(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        fillSelector({{QStringLiteral("Column"), QEL_INVENTORY_TYPE_SINGLE},
                      {QStringLiteral("Main"), QEL_INVENTORY_TYPE_FLOWN}});
        // isHidden() and not isVisible(): the second is also false for a widget that is itself
        // shown but lies on a tab behind another.
        QVERIFY(!selector()->isHidden());
        QVERIFY(!ui()->expressSettingsRename->isHidden());
        QCOMPARE(selector()->currentText(), QStringLiteral("Main"));
        QCOMPARE(changes.count(), 2);
        // The column array's processor shares its name: the earlier entry becomes current.
        window()->AddInventorytoExpressSettings(QStringLiteral("Column"), QEL_INVENTORY_TYPE_PROCESSOR);
        // An id is the name, a bar and the number of the kind, here 2 for the column array, 1 for
        // flown and 7 for the processor. The ids stand in the order of the selector's entries.
        QCOMPARE(recorder()->GetInventoryIds(), (QStringList{"Column|2", "Main|1", "Column|7"}));
        QCOMPARE(selectorTexts(), (QStringList{"Column", "Main", "Column"}));
        // The processor was added at position 2, but its name is found first at 0, so the current
        // entry goes from 1 to 0.
        QCOMPARE(selector()->currentIndex(), 0);

        // An entry the recorder has already: only the selector shows again.
        selector()->hide();
        ui()->expressSettingsRename->hide();
        window()->AddInventorytoExpressSettings(QStringLiteral("Main"), QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(selector()->count(), 3);
        // Adding a known entry does not make it current: "Main" is at position 1, and the selector
        // stays at 0.
        QCOMPARE(selector()->currentIndex(), 0);
        QVERIFY(!selector()->isHidden());
        QVERIFY(!ui()->expressSettingsRename->isHidden());
    }

    void deletingMovesTheCurrentEntry_data()
    {
        QTest::addColumn<int>("currentBefore");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("currentAfter");
        // Entries: A B C D E; the one before a deleted entry becomes current.
        QTest::newRow("fourth, first current") << 0 << 3 << "C";
        // Deleting D at position 3 makes C at position 2 current, even when the user was on E.
        QTest::newRow("fourth, last current") << 4 << 3 << "C";
        QTest::newRow("fourth, itself current") << 3 << 3 << "C";
        // Deleting the first keeps what the selector itself keeps.
        QTest::newRow("first, another current") << 2 << 0 << "C";
        // No entry stands before the first, so the selector's own rule decides: with A gone, B
        // takes position 0 and is current.
        QTest::newRow("first, itself current") << 0 << 0 << "B";
    }

    void deletingMovesTheCurrentEntry()
    {
        QFETCH(int, currentBefore);
        QFETCH(int, deleted);
        QFETCH(QString, currentAfter);
        const QStringList names = {"A", "B", "C", "D", "E"};
        for (const QString &name : names)
            window()->AddInventorytoExpressSettings(name, QEL_INVENTORY_TYPE_MICROPHONE);
        selector()->setCurrentIndex(currentBefore);
        window()->DeleteInventoryInExpressSettings(names[deleted], QEL_INVENTORY_TYPE_MICROPHONE);
        QStringList left = names;
        left.removeAt(deleted);
        QCOMPARE(selectorTexts(), left);
        QCOMPARE(recorder()->GetInventoryIds().size(), 4);
        // Rebuilds the expected ids from the names: with D deleted, join() gives "A|0,B|0,C|0,E"
        // and the last "|0" completes it. The 0 is the number of the microphone kind.
        QCOMPARE(recorder()->GetInventoryIds().join(','), left.join("|0,") + "|0");
        QCOMPARE(selector()->currentText(), currentAfter);
    }

    void deletingNeedsNameAndKind()
    {
        // Two entries share the name with "Other" between them, so a search that stops at the
        // first "Column" would find the processor at position 0.
        fillSelector({{QStringLiteral("Column"), QEL_INVENTORY_TYPE_PROCESSOR},
                      {QStringLiteral("Other"), QEL_INVENTORY_TYPE_FLOWN},
                      {QStringLiteral("Column"), QEL_INVENTORY_TYPE_SINGLE}});
        // The name fits and the kind does not; on the next line the kind fits and the name differs
        // in case. Neither call may remove anything.
        window()->DeleteInventoryInExpressSettings(QStringLiteral("Column"), QEL_INVENTORY_TYPE_FLOWN);
        window()->DeleteInventoryInExpressSettings(QStringLiteral("column"), QEL_INVENTORY_TYPE_PROCESSOR);
        QCOMPARE(selector()->count(), 3);
        // The second entry of the name is found past the first.
        window()->DeleteInventoryInExpressSettings(QStringLiteral("Column"), QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(recorder()->GetInventoryIds(), (QStringList{"Column|7", "Other|1"}));
        QCOMPARE(selectorTexts(), (QStringList{"Column", "Other"}));
    }

    void deletingTheOnlyEntryHidesEverything()
    {
        window()->AddInventorytoExpressSettings(QStringLiteral("Main"), QEL_INVENTORY_TYPE_FLOWN);
        Ui_QelExpressSettings *form = window()->expressSettingsUi;
        // The page has to be showing before the deletion, or finding it hidden afterwards would
        // prove nothing.
        QVERIFY(!form->LoudspeakerWidget->isHidden());
        window()->DeleteInventoryInExpressSettings(QStringLiteral("Main"), QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(selector()->count(), 0);
        QVERIFY(recorder()->GetInventoryIds().isEmpty());
        QVERIFY(selector()->isHidden());
        QVERIFY(ui()->expressSettingsRename->isHidden());
        // With no entry left there is nothing to show settings for, so none of the three pages may
        // stay.
        for (QWidget *page : {form->LoudspeakerWidget, form->processorWidget, form->microphoneWidget})
            QVERIFY(page->isHidden());
    }

    void renamingAnEntry_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("newName");
        // The ids expected afterwards in full, which also shows that the renamed entry keeps its
        // place. The two key columns are the names under which the project then holds its
        // loudspeaker and its microphone.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("loudspeakerKey");
        QTest::addColumn<QString>("microphoneKey");
        QTest::addColumn<bool>("popupClosed");
        // The setup of the test below gives these three ids in this order; the row with no such
        // entry expects them unchanged.
        const QStringList all = {"Column|2", "Column|7", "Mic 1|0"};
        QTest::newRow("column array, not its processor")
            << "Column" << 2 << "Array" << QStringList{"Array|2", "Column|7", "Mic 1|0"} << "Array" << "Mic 1" << true;
        // Renaming the processor touches its entry alone: the column array keeps its name and its
        // key, and the popup stays open, as it does when no entry is found.
        QTest::newRow("processor, not its array")
            << "Column" << 7 << "Rack" << QStringList{"Column|2", "Rack|7", "Mic 1|0"} << "Column" << "Mic 1" << false;
        QTest::newRow("microphone")
            << "Mic 1" << 0 << "Mic 9" << QStringList{"Column|2", "Column|7", "Mic 9|0"} << "Column" << "Mic 9" << true;
        QTest::newRow("no such entry") << "Mic 1" << 7 << "Other" << all << "Column" << "Mic 1" << false;
    }

    void renamingAnEntry()
    {
        QFETCH(QString, oldName);
        QFETCH(int, kind);
        QFETCH(QString, newName);
        QFETCH(QStringList, ids);
        QFETCH(QString, loudspeakerKey);
        QFETCH(QString, microphoneKey);
        QFETCH(bool, popupClosed);
        QelSystemObject *column = loudspeaker(QStringLiteral("Column"), SystemKind::Column);
        processor(QStringLiteral("Column"), QelConst::PROCESSOR_KOL_32);
        QelSystemObject *mic = microphone(QStringLiteral("Mic 1"));
        // The popup has to be open beforehand, so that popupClosed can tell a popup that was
        // closed from one that was never shown.
        QVERIFY(renamePopup()->Show(QEL_RENAME_POP_UP_NAME, oldName));
        canvasCalls.clear();

        // The new name comes first and the old one second.
        window()->RenameInventoryInExpressSettings(newName, oldName, QEL_INVENTORY_TYPE(kind));
        QCOMPARE(recorder()->GetInventoryIds(), ids);
        // Cuts the names out of the expected ids: "Array|2" gives "Array". The selector and the
        // recorder must stay in step after a rename.
        QStringList texts;
        for (const QString &id : ids)
            texts << id.section('|', 0, 0);
        QCOMPARE(selectorTexts(), texts);
        // Comparing the complete list of keys shows that the old key has gone and that no second
        // one was left beside the new.
        QCOMPARE(f->project->loudspeakerObjects.keys(), QStringList{loudspeakerKey});
        // The same object has to stand under the new key: it is moved in the map and not made
        // again.
        QCOMPARE(f->project->loudspeakerObjects.value(loudspeakerKey), column);
        QCOMPARE(column->GetName(), loudspeakerKey);
        QCOMPARE(f->project->microphoneObjects.keys(), QStringList{microphoneKey});
        QCOMPARE(mic->GetName(), microphoneKey);
        QCOMPARE(renamePopup()->isVisible(), !popupClosed);
        // One refresh in each data row, also when no entry was found and nothing was renamed.
        QCOMPARE(refreshes(), 1);
    }

    void renamingToAShownNameIsRefused_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::newRow("name of another kind") << "Mic 1";
        QTest::newRow("name of the same kind") << "Main";
        QTest::newRow("its own name") << "Column";
    }

    void renamingToAShownNameIsRefused()
    {
        QFETCH(QString, newName);
        loudspeaker(QStringLiteral("Column"), SystemKind::Column);
        loudspeaker(QStringLiteral("Main"), SystemKind::Column);
        microphone(QStringLiteral("Mic 1"));
        const QStringList before = recorder()->GetInventoryIds();
        canvasCalls.clear();
        // The names taken belong to a microphone, to a second column array and to the entry
        // itself. Each is refused, whatever its kind.
        window()->RenameInventoryInExpressSettings(newName, QStringLiteral("Column"), QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(recorder()->GetInventoryIds(), before);
        QVERIFY(f->project->loudspeakerObjects.contains(QStringLiteral("Column")));
        // A refused name ends the call before the views are refreshed, unlike an entry that is not
        // found, which still gives one refresh.
        QCOMPARE(refreshes(), 0);
    }

    void withoutAProjectTheSelectorIsLeftAlone()
    {
        loudspeaker(QStringLiteral("Main"));
        // Kept so that the window can have it back; the fixture and later cases go on using the
        // same project.
        QelProject *project = f->project;
        window()->currentProject = nullptr;
        canvasCalls.clear();
        window()->AddInventorytoExpressSettings(QStringLiteral("Other"), QEL_INVENTORY_TYPE_FLOWN);
        emit selector()->activated(0);
        window()->onExpressSettingsRenameClicked();
        window()->DeleteInventoryInExpressSettings(QStringLiteral("Main"), QEL_INVENTORY_TYPE_FLOWN);
        window()->HighlightSystemObject(QStringLiteral("Main"), true, false, false, true, false);
        // Renaming without a project only redraws.
        window()->RenameInventoryInExpressSettings(QStringLiteral("New"), QStringLiteral("Main"),
                                                   QEL_INVENTORY_TYPE_FLOWN);
        // Put back before the first check: a failing QCOMPARE returns at once, and the shared
        // window would otherwise stay without a project for the cases that follow.
        window()->currentProject = project;
        QCOMPARE(selectorTexts(), QStringList{"Main"});
        QCOMPARE(recorder()->GetInventoryIds(), QStringList{"Main|1"});
        QVERIFY(picked().isEmpty());
        QVERIFY(!renamePopup()->isVisible());
        // The list is compared as a whole, so the five calls before the rename must have asked
        // nothing of the canvases, and the rename a single refresh.
        QCOMPARE(canvasCalls, QStringList{"Refresh"});
    }

    // ---------------------------------------------------------------- pages

    void pageFollowsTheChosenKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("splays");
        // The size policies as numbers, to fit the int columns. The value -1 stands in the rows
        // for microphones and processors, where the test does not look at the spacer.
        QTest::addColumn<int>("spacerHorizontal");
        QTest::addColumn<int>("spacerVertical");
        const int ignored = QSizePolicy::Ignored;
        const int expanding = QSizePolicy::Expanding;
        const int fixed = QSizePolicy::Fixed;
        QTest::newRow("flown") << 1 << "LoudspeakerWidget" << true << ignored << ignored;
        QTest::newRow("ground-stacked") << 4 << "LoudspeakerWidget" << true << ignored << ignored;
        QTest::newRow("point source") << 5 << "LoudspeakerWidget" << true << ignored << ignored;
        QTest::newRow("N-point source") << 6 << "LoudspeakerWidget" << true << ignored << ignored;
        QTest::newRow("single") << 2 << "LoudspeakerWidget" << false << ignored << expanding;
        QTest::newRow("gradient") << 3 << "LoudspeakerWidget" << false << fixed << expanding;
        QTest::newRow("grouped loudspeakers") << 9 << "LoudspeakerWidget" << false << ignored << expanding;
        QTest::newRow("microphone") << 0 << "microphoneWidget" << false << -1 << -1;
        QTest::newRow("grouped microphones") << 10 << "microphoneWidget" << false << -1 << -1;
        QTest::newRow("processor") << 7 << "processorWidget" << false << -1 << -1;
    }

    void pageFollowsTheChosenKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, page);
        QFETCH(bool, splays);
        QFETCH(int, spacerHorizontal);
        QFETCH(int, spacerVertical);
        Ui_QelExpressSettings *form = window()->expressSettingsUi;
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab_2);
        // Two processor rows with "Other" selected: choosing the processor entry has to move the
        // selection from 0 to 1, and the other kinds have to leave it at 0.
        addRow(ui()->SignalProcessorTable, QStringLiteral("Other"), QelConst::PROCESSOR_ORBEL_408);
        addRow(ui()->SignalProcessorTable, QStringLiteral("Chosen"), QelConst::PROCESSOR_ORBEL_408);
        ui()->SignalProcessorTable->selectRow(0);
        // The entry shown before sets the splay table the other way.
        fillSelector({{QStringLiteral("First"), splays ? QEL_INVENTORY_TYPE_GRADIENT : QEL_INVENTORY_TYPE_FLOWN},
                      {QStringLiteral("Chosen"), QEL_INVENTORY_TYPE(kind)}});
        // "Chosen" became current when it was added. Going back to "First" applies that entry's
        // layout, so that the choice below has something to turn round.
        selector()->setCurrentIndex(0);
        // For a kind that shows splays, "First" is a gradient and the table starts hidden; for the
        // others "First" is flown and it starts shown.
        QCOMPARE(form->splayTable->isHidden(), splays);
        showModelViewPage(window());

        choose(1);
        // Exactly one of the three pages may be showing, the one whose object name is given in the
        // data.
        for (QWidget *widget : {form->LoudspeakerWidget, form->microphoneWidget, form->processorWidget})
            QCOMPARE(!widget->isHidden(), widget->objectName() == page);
        if (page == QLatin1String("LoudspeakerWidget")) {
            QCOMPARE(!form->splayTable->isHidden(), splays);
            QCOMPARE(int(form->splayTableSpacer->sizePolicy().horizontalPolicy()), spacerHorizontal);
            QCOMPARE(int(form->splayTableSpacer->sizePolicy().verticalPolicy()), spacerVertical);
            QCOMPARE(form->splayTableSpacer->sizeHint(), QSize(0, 0));
        }
        if (kind == QEL_INVENTORY_TYPE_GRADIENT) {
            // Checked for the gradient alone; the data says nothing about this widget for the
            // other kinds.
            QCOMPARE(form->widget_119->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(form->widget_119->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }
        // A processor is edited in its window: its row is chosen, the
        // settings page is not brought forward.
        const bool processor = kind == QEL_INVENTORY_TYPE_PROCESSOR;
        QCOMPARE(currentCentralPageMainWindowSelection(window()), processor ? QStringLiteral("Model View") : QStringLiteral("Object Settings"));
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->SignalProcessorTable), QList<int>{processor ? 1 : 0});
        // The kind's number is part of the name, so the rows of the data do not overwrite each
        // other's pictures.
        f->Screenshot(ui()->InventoryExpressTab, QStringLiteral("selector_%1.png").arg(kind));
    }

    void choosingAnEntryPicksItsObject()
    {
        QelSystemObject *main = loudspeaker(QStringLiteral("Main"));
        QelSystemObject *mic = microphone(QStringLiteral("Mic 1"));
        QelSystemObject *fill = loudspeaker(QStringLiteral("Fill"), SystemKind::Single);
        choose(0);
        QCOMPARE(picked(), QStringList{main->GetObjectGUID()});
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        // A loudspeaker does not mark a microphone change, so the mark is absent here because it
        // was never set, while after the microphone it has been set and used up.
        QVERIFY(!window()->micIndexChangePending);
        choose(1);
        QCOMPARE(picked(), QStringList{mic->GetObjectGUID()});
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->microPhonesTableWidget), QList<int>{0});
        // The highlight marked the microphone change; the page's
        // microphone-change prediction took it.
        QVERIFY(!window()->micIndexChangePending);
        choose(2);
        QCOMPARE(picked(), QStringList{fill->GetObjectGUID()});
        // Entry 2 of the selector, but row 1 of its table: the microphone between the two systems
        // has its row elsewhere. Positions in the selector cannot be used as table rows.
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{1});
    }

    void choosingAKMicrophonePicksItsMembers()
    {
        QelSystemObject *first = microphone(QStringLiteral("Mic 1"));
        QelSystemObject *second = microphone(QStringLiteral("Mic 2"));
        microphone(QStringLiteral("Mic 3"));
        // Two of the three microphones are picked, and the picks become the members of the
        // composite. "Mic 3" stays out, so picking every microphone would show up as a failure.
        f->project->AddToPickedList(first->GetObjectGUID(), true);
        f->project->AddToPickedList(second->GetObjectGUID(), false);
        QCOMPARE(f->project->CreateK_Microphone(), 0);
        const QString composite = QStringLiteral("K-Microphone 1");
        QVERIFY(f->project->GetMicrophoneByName(composite));
        f->project->HighLightActors(false);
        // The composite's row and entry arrived with the project's announcement.
        QCOMPARE(InventoryWindow::RowOf(ui()->microPhonesTableWidget, composite), 3);
        QCOMPARE(exactIndexOf(composite), 3);
        // Starts from a single known pick, so the two picks expected below must come from choosing
        // the composite.
        choose(0);
        QCOMPARE(picked(), QStringList{first->GetObjectGUID()});
        QSignalSpy microphoneSignals(ui()->microPhonesTableWidget, &QTableWidget::itemSelectionChanged);

        choose(3);
        // The picks are the members and not the composite, while the table and the selector stay
        // on the composite itself.
        QCOMPARE(picked(), (QStringList{first->GetObjectGUID(), second->GetObjectGUID()}));
        QCOMPARE(QelInventoryRows::SelectedRows(ui()->microPhonesTableWidget), QList<int>{3});
        QCOMPARE(selector()->currentText(), composite);
        QCOMPARE(selector()->currentIndex(), 3);
        // Only the composite's own row was selected with the table's signals on.
        QCOMPARE(microphoneSignals.count(), 1);
    }

    void kMicrophoneWithADeletedMemberPicksTheOthers()
    {
        QelSystemObject *first = microphone(QStringLiteral("Mic 1"));
        QelSystemObject *second = microphone(QStringLiteral("Mic 2"));
        QelSystemObject *third = microphone(QStringLiteral("Mic 3"));
        // True for the first member only: it starts the list, and the other two are added to it.
        for (QelSystemObject *member : {first, second, third})
            f->project->AddToPickedList(member->GetObjectGUID(), member == first);
        QCOMPARE(f->project->CreateK_Microphone(), 0);
        f->project->HighLightActors(false);
        const QString composite = QStringLiteral("K-Microphone 1");
        // The deleted member leaves the record (a sanitizer build reports
        // any read of the freed object); the other two stay.
        f->Delete(second);
        // The record is checked before the composite is chosen. The remaining members keep their
        // order, which the picks below then follow.
        QCOMPARE(f->project->GetMicrophoneByName(composite)->kMicMembers, (QList<QelSystemObject *>{first, third}));
        choose(exactIndexOf(composite));
        QCOMPARE(picked(), (QStringList{first->GetObjectGUID(), third->GetObjectGUID()}));
        QCOMPARE(selector()->currentText(), composite);
    }

    void renameButtonOpensThePopup_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("opens");
        // Entries: unlocked system, locked system, processor, microphone, K-Microphone.
        QTest::newRow("loudspeaker") << 0 << true;
        QTest::newRow("loudspeaker on a locked layer") << 1 << false;
        QTest::newRow("processor") << 2 << true;
        QTest::newRow("microphone") << 3 << true;
        QTest::newRow("K-Microphone, no scene object") << 4 << false;
    }

    // The entries stand in the order they are added here, so the number in the data is the
    // selector position. The layer is locked after its system exists.
    void renameButtonOpensThePopup()
    {
        QFETCH(int, entry);
        QFETCH(bool, opens);
        QelLayer *lockedLayer = f->NewLayer();
        loudspeaker(QStringLiteral("Open"));
        loudspeaker(QStringLiteral("Locked"), SystemKind::Flown, lockedLayer);
        processor(QStringLiteral("Rack"), QelConst::PROCESSOR_ORBEL_408);
        microphone(QStringLiteral("Mic 1"));
        // Adds the name alone, with no microphone behind it, so there is no object the popup could
        // be opened for.
        window()->AddInventorytoExpressSettings(QStringLiteral("K-Microphone 1"), QEL_INVENTORY_TYPE_MICROPHONE);
        lockedLayer->SetLockLayer(true);
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab_2);
        selector()->setCurrentIndex(entry);
        QTest::mouseClick(ui()->expressSettingsRename, Qt::LeftButton);
        QCOMPARE(renamePopup()->isVisible(), opens);
        if (opens) {
            // The edit field is found by its object name inside the popup. It has to offer the
            // current entry's name as the text to start from.
            auto *edit = renamePopup()->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"));
            QVERIFY(edit);
            QCOMPARE(edit->text(), selector()->currentText());
            QCOMPARE(renamePopup()->GetKind(), QEL_RENAME_POP_UP_NAME);
        }
    }

    // ---------------------------------------------------------------- picking again

    void selectedRowsArePickedAgain_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("single");
        // Leaves out row 2, so the rows picked again must be the selected ones and not a range
        // from the first to the last.
        QTest::newRow("three rows") << QList<int>{0, 1, 3} << false;
        QTest::newRow("one row, multi-selection") << QList<int>{2} << false;
        // Has the same row selected as the line above. The difference lies in the table's mode,
        // which decides both the return value and whether the selector moves.
        QTest::newRow("one row, single selection") << QList<int>{2} << true;
    }

    void selectedRowsArePickedAgain()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, single);
        QList<QelObject *> systems;
        for (const char *name : {"One", "Two", "Three", "Four"})
            systems << loudspeaker(QString::fromLatin1(name));
        selector()->setCurrentIndex(0);
        if (single)
            clickMainWindowSelection(loudspeakerTable(), rows.first());
        else
            controlClicks(loudspeakerTable(), rows);
        // Turns row numbers into systems, which works because the systems were added in row order:
        // {0, 1, 3} gives One, Two and Four.
        QList<QelObject *> expected;
        for (int row : rows)
            expected << systems[row];
        QCOMPARE(f->project->GetSelectedObjects(), expected);
        // A deletion (or a layer toggle) left the project with nothing picked.
        f->project->HighLightActors(false);
        QVERIFY(picked().isEmpty());
        // Set after the clicks, so the call under test finds the selected rows in the mode the
        // data row asks for.
        loudspeakerTable()->setSelectionMode(single ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::MultiSelection);
        // Away from the entry of row 2: in single selection the call has to move the selector to
        // "Three", otherwise it has to leave it at "One".
        selector()->setCurrentIndex(0);

        // True says that the table is in single selection and its row was taken as the current
        // one; false says that the rows were only added to the picks.
        QCOMPARE(window()->SelectPreviousLSTableItems(), single);
        QCOMPARE(picked(), idsOf(expected));
        QCOMPARE(selector()->currentText(), single ? systems[rows.first()]->GetName() : QStringLiteral("One"));
    }

    void selectedMicrophoneRowsArePickedAgain()
    {
        QList<QelObject *> microphones;
        for (const char *name : {"Mic 1", "Mic 2", "Mic 3"})
            microphones << microphone(QString::fromLatin1(name));
        loudspeaker(QStringLiteral("Main"));
        // A loudspeaker row chosen alone clears the other tables: first.
        loudspeakerTable()->selectRow(0);
        QTableWidget *table = ui()->microPhonesTableWidget;
        // Set so that the three selectRow() calls add up; in single selection each would replace
        // the one before.
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row = 0; row < 3; ++row)
            table->selectRow(row);
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakerTable()), QList<int>{0});
        // Rows selected from code do not reach the project's picks here, so the picks checked
        // below come from the call under test.
        QVERIFY(picked().isEmpty());
        // Microphones only: the loudspeaker row is the other table's.
        QVERIFY(!window()->SelectPreviousMicTableItems());
        QCOMPARE(picked(), idsOf(microphones));
        // In single selection the one row is picked alone and chosen.
        f->project->HighLightActors(false);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        // In single selection this replaces the three rows with row 1, so "Mic 2" is the one
        // expected below.
        table->selectRow(1);
        selector()->setCurrentIndex(0);
        QVERIFY(window()->SelectPreviousMicTableItems());
        QCOMPARE(picked(), QStringList{microphones[1]->GetObjectGUID()});
        QCOMPARE(selector()->currentText(), QStringLiteral("Mic 2"));
    }

    void rowsWithoutSystemsAreNotPicked()
    {
        loudspeaker(QStringLiteral("One"));
        // A row with no system behind its name, as a leftover row would be.
        addRow(loudspeakerTable(), QStringLiteral("Gone"));
        controlClicks(loudspeakerTable(), {0, 1});
        f->project->HighLightActors(false);
        loudspeakerTable()->setSelectionMode(QAbstractItemView::SingleSelection);
        QVERIFY(window()->SelectPreviousLSTableItems());
        // Of the two selected rows only "One" names a system. "Gone" is passed over without adding
        // an empty id and without stopping the call.
        QCOMPARE(picked(), QStringList{f->project->loudspeakerObjects.value("One")->GetObjectGUID()});
    }

    // ---------------------------------------------------------------- the inventory's calls

    void geometryClickPicksTheObject()
    {
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QelObject *riser = f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        QTableWidget *geometry = ui()->GeometryTable;
        // The rows are looked up by name, so the case does not depend on where the fixture puts
        // new geometry in the table.
        clickMainWindowSelection(geometry, InventoryWindow::RowOf(geometry, "Stage"));
        QCOMPARE(picked(), QStringList{stage->GetObjectGUID()});
        controlClicks(geometry, {InventoryWindow::RowOf(geometry, "Riser")});
        QCOMPARE(picked(), (QStringList{stage->GetObjectGUID(), riser->GetObjectGUID()}));
    }

    void removedObjectsLeaveTheSelector()
    {
        QelSystemObject *column = loudspeaker(QStringLiteral("Column"), SystemKind::Column);
        processor(QStringLiteral("Column"), QelConst::PROCESSOR_KOL_32);
        QelSystemObject *mic = microphone(QStringLiteral("Mic 1"));
        QelSystemObject *main = loudspeaker(QStringLiteral("Main"));
        QCOMPARE(selector()->count(), 4);
        f->Delete(column);
        // One deletion takes out two entries: the column array's and that of the processor sharing
        // its name. Four entries become two, and the others keep their order.
        QCOMPARE(recorder()->GetInventoryIds(), (QStringList{"Mic 1|0", "Main|1"}));
        f->Delete(mic);
        QCOMPARE(recorder()->GetInventoryIds(), QStringList{"Main|1"});
        f->Delete(main);
        QVERIFY(recorder()->GetInventoryIds().isEmpty());
        // The last deletion leaves the selector empty, and it is hidden as in
        // deletingTheOnlyEntryHidesEverything().
        QVERIFY(selector()->isHidden());
    }

    void hiddenLayersLeaveTheSelector()
    {
        // Holds one system and one microphone, so both kinds have to leave and return with it,
        // while "Main" on another layer stays throughout.
        QelLayer *layer = f->NewLayer();
        const QString layerName = QString::fromStdString(layer->GetLayerName());
        loudspeaker(QStringLiteral("Main"));
        loudspeaker(QStringLiteral("Delay"), SystemKind::PointSource, layer);
        microphone(QStringLiteral("Mic 1"), layer);
        layer->SetLayerVisibility(false, false, false, std::string());
        // As with locking, changing the layer and telling the inventory by the layer's name are
        // two steps, and they are repeated below to show the layer again.
        window()->ToggleItemVisibiltyInInventory(layerName);
        QCOMPARE(recorder()->GetInventoryIds(), QStringList{"Main|1"});
        QCOMPARE(selectorTexts(), QStringList{"Main"});
        layer->SetLayerVisibility(true, false, false, std::string());
        window()->ToggleItemVisibiltyInInventory(layerName);
        // They come back in the layer's order of its objects, after the others.
        QStringList ids = recorder()->GetInventoryIds();
        QCOMPARE(ids.takeFirst(), QStringLiteral("Main|1"));
        // Sorted because only the place of "Main" is fixed here; the order of the two returning
        // entries is the layer's own affair. Sorting puts "Delay|5" before "Mic 1|0".
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QStringList{"Delay|5", "Mic 1|0"}));
        QCOMPARE(selector()->count(), 3);
    }
};

QTEST_MAIN(TestMainWindowSelection)
#include "tst_main_window_selection.moc"
