/*
 * Drives one real main window through Qt Test and checks which object settings panel comes
 * forward, what it is filled with and which canvas calls that causes. The fixture window lives
 * from the first case to the last, so state would carry over if cleanup() did not take it back
 * after each row. A typical case makes objects through the helpers, picks one in the express
 * settings selector, calls a window operation or emits a signal, then compares panels, fields,
 * remembered names and the call log. The helpers record the selector entries they cause, and
 * cleanup() removes them by that record. Declaration order matters for the first case, which needs
 * panels that have not been used yet.
 */
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Layers/QelLayerManager.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabBar>
#include <QThread>
#include <QVBoxLayout>

#include <vtkActor.h>
#include <vtkRenderer.h>

#include <functional>

namespace {

// The page is identified by the caption of its tab, so the comparisons with "Model View" and
// "Object Settings" depend on those captions and not on page positions. With no current tab,
// tabText(-1) gives an empty string, which fails a comparison without crashing.
QString currentCentralPageMainWindowObjectSettings(QelHomePage *window)
{
    QTabBar *bar = window->centralTabs->tabBar();
    return bar->tabText(bar->currentIndex());
}

// The search goes down through the whole widget tree of the panel. A field that is not found
// yields a marker text instead of a null dereference, so a renamed widget shows up as a readable
// mismatch in the test output and the remaining cases still run.
QString lineEditText(QWidget *panel, const char *name)
{
    const auto *edit = panel->findChild<QLineEdit *>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<no field>");
}

// A thread that runs until it is told to stop, standing for a prediction run.
struct RunningThread
{
    QThread thread;
    // The default QThread::run() enters an event loop, so the thread stays running with no work of
    // its own. That is enough for code that asks a thread whether it is running.
    RunningThread() { thread.start(); }
    ~RunningThread()
    {
        // quit() ends the event loop and wait() blocks until the thread has finished. Both are
        // needed, because destroying a QThread that is still running aborts the program. As this
        // happens in the destructor, a case that returns early from a failed check still stops its
        // thread.
        thread.quit();
        thread.wait();
    }
};

// The kinds that the data-driven cases run over. A new value needs a branch in panelOf(),
// kindOf(), request() and chosenItem(), and group() treats whatever is not GroupedLoudspeakers as
// microphones. The numeric values also end up in the screenshot file names.
enum class Item { Microphone, GroupedMicrophones, GroupedLoudspeakers };

} // namespace

// Test columns travel inside a QVariant, which accepts a custom type only once it is declared as a
// metatype. The macro specialises a Qt template and so has to stand at global scope, after the
// unnamed namespace has closed.
Q_DECLARE_METATYPE(Item)
#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
Q_DECLARE_METATYPE(SystemKind)
#endif

// Routing the item chosen in the express-settings selector to its
// object-settings panel: the panel requests and their show rules, the two
// entry points of the views and the express settings, the routing after an
// edit with its clear rule, panels of objects on hidden layers, and the
// advanced properties of venue objects. One window for the whole program;
// each case leaves the project as it found it.
class TestMainWindowObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Name and kind of the selector entries made during the current row, whether through entry()
    // or by the window itself. cleanup() deletes by this list, so an entry that is not recorded
    // here stays in the shared selector for the next case.
    QList<QPair<QString, QEL_INVENTORY_TYPE>> entries;

    // These accessors go through the fixture pointer, which is null before initTestCase() and
    // after cleanupTestCase(). They are valid inside the cases and in cleanup(), but not in a
    // constructor or destructor of this class.
    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    QComboBox *selector() const { return ui()->comboBoxSwitch; }
    QelProject *project() const { return f->project; }
    QelInventoryRecorder *recorder() const { return project()->getInventoryRecorder(); }

    // Has to name the same panel that kindOf() gives as a kind and that request() asks for, since
    // cases mix the three freely. The null at the end is reached just for a value outside the
    // enumeration.
    QWidget *panelOf(Item item) const
    {
        switch (item) {
        case Item::Microphone: return window()->microphoneSettings;
        case Item::GroupedMicrophones: return window()->groupedMicSettings;
        case Item::GroupedLoudspeakers: return window()->groupedLSSettings;
        }
        return nullptr;
    }

    // Count is the fallback because it is no real panel kind; missingPanelsChangeNothing() uses
    // the same value for a kind that has no panel.
    static QelSettingsPanel kindOf(Item item)
    {
        switch (item) {
        case Item::Microphone: return QelSettingsPanel::Microphone;
        case Item::GroupedMicrophones: return QelSettingsPanel::GroupedMicrophones;
        case Item::GroupedLoudspeakers: return QelSettingsPanel::GroupedLoudspeakers;
        }
        return QelSettingsPanel::Count;
    }

    // The window's own request operation of the item's panel.
    void request(Item item, bool show, const QString &name) const
    {
        // The flag is handed on unchanged, but the three slots do not treat it alike. For the two
        // microphone kinds false hides the panel, while the grouped loudspeaker slot shows its
        // panel with either value, which showFlagFalse() pins down.
        switch (item) {
        case Item::Microphone:
            window()->onMicrophoneAdvancedSettingsButtonClicked(show, name);
            break;
        case Item::GroupedMicrophones:
            window()->onGroupedMicAdvancedSettingsButtonClicked(show, name);
            break;
        case Item::GroupedLoudspeakers:
            window()->onGroupedLSAdvancedSettingsButtonClicked(show, name);
            break;
        }
    }

    // The flown, point-source, gradient, N-point, single and column panels are not in this list.
    // An empty visiblePanels() therefore says nothing about them: a click on a single
    // loudspeaker's row leaves it empty although that system's own panel is showing. The order is
    // fixed too, since panelsJoinThePageWhenFirstUsed() compares layout positions index by index.
    QList<QWidget *> allPanels() const
    {
        return {window()->microphoneSettings, window()->groupedMicSettings, window()->groupedLSSettings,
                window()->advancedProperties};
    }

    // isVisible() is false as long as an ancestor is hidden, so a panel that was shown on a page
    // in the background does not count. This is why cases raise the object settings page before
    // they ask. The result keeps the order of allPanels(), and comparing it with a one-element
    // list checks both that the expected panel shows and that the other three do not.
    QList<QWidget *> visiblePanels() const
    {
        QList<QWidget *> visible;
        for (QWidget *panel : allPanels()) {
            if (panel->isVisible())
                visible << panel;
        }
        return visible;
    }

    // indexOf() gives -1 for a widget the layout does not hold, so position 0 counts as being on
    // the page.
    bool onPage(QWidget *panel) const { return window()->objectSettingsLayout->indexOf(panel) >= 0; }

    // Adds a selector entry without creating a row or a scene object. Used directly, it produces
    // names such as "Processor", "Ghost" or "Gone" that can be chosen although nothing is drawn
    // for them.
    void entry(const QString &name, QEL_INVENTORY_TYPE kind)
    {
        window()->AddInventorytoExpressSettings(name, kind);
        entries << qMakePair(name, kind);
    }

    // A failed QVERIFY returns from this helper alone; the calling case goes on with the old
    // selection and is still reported as failed. Setting the index emits currentIndexChanged if
    // the index differs, but not activated, which Qt reserves for a user's pick. Cases that need
    // the pick itself call onComboBoxSwitchActivated() afterwards.
    void choose(const QString &name, QEL_INVENTORY_TYPE kind)
    {
        const int index = recorder()->GetComboBoxIndexOfInventory(name, kind);
        QVERIFY(index >= 0);
        selector()->setCurrentIndex(index);
    }

    // Drawn on a visible layer, a microphone gets its row and selector entry
    // from the window itself.
    QelSystemObject *microphone(const QString &name, QelLayer *layer = nullptr)
    {
        // The last argument grows with the number of microphones the project holds, 0 for none and
        // 0.5 for one, so microphones made one after another do not get the same value.
        QelSystemObject *object = f->Microphone(name, layer, 0.5 * project()->microphones.size());
        // Recorded here without a call to entry(), because that would put a second entry of the
        // same name into the selector.
        entries << qMakePair(name, QEL_INVENTORY_TYPE_MICROPHONE);
        return object;
    }

    // A system drawn in the views with its record filed under its kind.
    QelSystemObject *loudspeaker(const QString &name, SystemKind kind = SystemKind::Flown, QelLayer *layer = nullptr)
    {
        // The row count is read before this system gets its own row, so the first system gets 0.0,
        // the second 2.0 and the third 4.0. A group's row counts as well.
        QelSystemObject *object = f->System(name, kind, layer, 2.0 * ui()->LoudSpeakerTable->rowCount());
        // Joined both ways, as an insertion joins them.
        object->GetLsArray()->ConnectToModel(object);
        // Filing the record under its name is what makes the project hold the system. The clear
        // rule and the express page's forgetting of deleted systems both depend on this map, and
        // the cases about missing systems work by leaving a name out of it or taking it out again.
        MapOf(project(), kind).insert(name, object->GetLsArray());
        // The type column gets a neutral text. Cases that click the row and expect the panel of a
        // particular kind first overwrite that column with the caption belonging to the kind.
        InventoryWindow::AddRow(ui()->LoudSpeakerTable, name, QStringLiteral("System"));
        entry(name, InventoryTypeOf(kind));
        return object;
    }

    // Creates the members first and then groups them, so a group called "Group" also leaves "Group
    // L" and "Group R", or "Group 1" and "Group 2" for microphones, with rows and selector entries
    // of their own. The result is null when the fixture makes no group, and in that case no entry
    // is recorded for the group's name.
    QelObject *group(Item item, const QString &name, QelLayer *layer = nullptr)
    {
        // The braced lists below are evaluated from left to right, which fixes the order of
        // creation: the L or 1 member exists before the R or 2 member, and the offsets given by
        // the helpers follow that order.
        QList<QelObject *> members;
        if (item == Item::GroupedLoudspeakers)
            members = {loudspeaker(name + QStringLiteral(" L"), SystemKind::Flown, layer),
                       loudspeaker(name + QStringLiteral(" R"), SystemKind::Flown, layer)};
        else
            members = {microphone(name + QStringLiteral(" 1"), layer), microphone(name + QStringLiteral(" 2"), layer)};
        QelObject *object = f->Group(members, name);
        if (!object)
            return nullptr;
        // A group gets its row and selector entry from the window as it is
        // drawn, a group of loudspeakers as "Grouped Loudspeakers".
        if (item == Item::GroupedLoudspeakers) {
            // A negative row means the window has not written one for the group. The check keeps
            // the table at one row per name, which the lookups by name in the row-click cases
            // need.
            if (InventoryWindow::RowOf(ui()->LoudSpeakerTable, name) < 0)
                InventoryWindow::AddRow(ui()->LoudSpeakerTable, name, QStringLiteral("Grouped Loudspeakers"));
            entry(name, QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        } else {
            // The window has already made this selector entry, so it is just noted for cleanup().
            entries << qMakePair(name, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        }
        return object;
    }

    // The item of the kind, made and chosen in the selector.
    QelObject *chosenItem(Item item, const QString &name)
    {
        // The kind starts as the microphone's, so the first branch has only to create its object.
        // The group branches must set it themselves, because choose() looks an entry up by name
        // and kind together and would not find a group under the microphone kind.
        QelObject *object = nullptr;
        QEL_INVENTORY_TYPE kind = QEL_INVENTORY_TYPE_MICROPHONE;
        switch (item) {
        case Item::Microphone:
            object = microphone(name);
            break;
        case Item::GroupedMicrophones:
            object = group(item, name);
            kind = QEL_INVENTORY_TYPE_GROUPED_MICROPHONES;
            break;
        case Item::GroupedLoudspeakers:
            object = group(item, name);
            kind = QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS;
            break;
        }
        choose(name, kind);
        // Whatever the new rows' selection brought forward goes again.
        window()->HideObjectSettings();
        return object;
    }

    // Puts the window on a page other than the settings page, so that a later check for "Object
    // Settings" proves that the operation under test switched pages.
    void showModelView() { window()->centralTabs->raiseTab(window()->modelViewPage); }

private slots:
    // Runs once before the first case. The window is then shared by all rows, which keeps the run
    // short but makes cleanup() responsible for their independence.
    void initTestCase()
    {
        qRegisterMetaType<Item>();
        f.reset(new InventoryWindow);
    }

    // The cleanup() of the last row has run by now, so the window is destroyed with an emptied
    // project and panels that no longer point at scene objects.
    void cleanupTestCase() { f.reset(); }

    // Qt Test calls this after each data row, also after one that failed halfway, so nothing here
    // may rely on a case having reached its end. The order counts: panels release their objects,
    // then picks and selector entries go, then the objects on the layers, and last the maps and
    // table rows that refer to them by name.
    void cleanup()
    {
        QelHomePage *w = window();
        // A case can fail while the window still points at a RunningThread on its stack. That
        // thread is gone by the time this runs, so the pointer has to be cleared before any window
        // operation below could consult it.
        w->progressThread = nullptr;
        w->pressureMapPrediction = true;
        project()->isPressureMapCleared = false;
        // Unit 2 is the metre. A case that leaves feet or millimetres behind would otherwise
        // change the numbers the next one reads from the fields.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        // The panels let go of what they show before it goes.
        w->groupedLSSettings->ResetGroupedSystemObject();
        w->groupedMicSettings->ResetMicrophone();
        w->microphoneSettings->ResetMicrophone();
        w->individualSettings->ResetIndividual();
        w->kolSettings->ResetIndividual();
        w->individualSettings->hide();
        w->kolSettings->hide();
        w->nPointSourceSettings->ResetNPSArray();
        w->nPointSourceSettings->hide();
        w->advancedProperties->Synch();
        w->advancedProperties->AddToModelSpace(nullptr);
        for (QWidget *panel : allPanels())
            panel->hide();
        // Picks are kept as object identifiers, so they are dropped while the objects they name
        // still exist.
        project()->setPickedIdList({});
        // A rename leaves both the earlier and the later name in the list, so a name may be passed
        // here that the selector no longer has.
        for (const auto &item : entries)
            w->DeleteInventoryInExpressSettings(item.first, item.second);
        entries.clear();
        // Layers created by a case are emptied but not removed, and they are set back to visible
        // and unlocked before their objects go. The number of layers thus differs from row to row,
        // and cases have to compare it with a count taken at their own start.
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            layer->SetLayerVisibility(true, false, false, std::string());
            layer->SetLockLayer(false);
            // Taken by value, so a deletion that alters the layer's own list cannot invalidate the
            // iterators of this loop, which walks the copy from its end to its start.
            const std::vector<QelObject *> objects = layer->GetObjectList();
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                f->Delete(*it);
        }
        for (auto *map : {&project()->flownArrays, &project()->groundStackedArrays, &project()->pointSourceArrays,
                          &project()->nPointSourceArrays, &project()->singleArrays, &project()->kolArrays,
                          &project()->gradientArrays})
            map->clear();
        // Records still filed belong to objects deleted above, or are left
        // to the project: only the map lets go of them.
        project()->microphones.clear();
        // These two lists are emptied after the deletions above, so the next case does not start
        // with entries for objects of this one.
        project()->loudspeakerObjects.clear();
        project()->microphoneObjects.clear();
        for (QTableWidget *table : {ui()->LoudSpeakerTable, ui()->microPhonesTableWidget, ui()->GeometryTable}) {
            // Clearing the selection and the rows would emit selection signals, and the window
            // would then look for panels of objects that no longer exist. The blocker silences one
            // table for one turn of the loop.
            const QSignalBlocker blocker(table);
            table->clearSelection();
            table->setRowCount(0);
        }
        // Empty names are a starting condition: loudspeakerEntryPointWaitsForAPredictionRun()
        // takes an empty system name as proof that the request did nothing.
        w->currentSystemName.clear();
        w->currentMicrophoneName.clear();
        showModelView();
    }

    // ---------------------------------------------------------------- panel requests

    // Runs first: no panel is on the page before its first use, and a panel
    // used again keeps its place.
    void panelsJoinThePageWhenFirstUsed()
    {
        // Qt Test runs the slots in the order of their declaration, and a panel that has joined
        // the page stays there in the shared window. If another case that shows one of these
        // panels were placed above this one, this loop would fail.
        for (QWidget *panel : allPanels())
            QVERIFY2(!onPage(panel), qPrintable(panel->objectName()));
        chosenItem(Item::Microphone, QStringLiteral("Mic"));
        // Four different ways of using a panel follow, one per panel: the routing after an edit, a
        // panel request, the loudspeaker entry point and the call for the advanced properties.
        // Each has to put its panel on the page by itself.
        window()->UpdateObjectSettings(false);
        group(Item::GroupedMicrophones, QStringLiteral("Mics"));
        window()->onGroupedMicAdvancedSettingsButtonClicked(true, QStringLiteral("Mics"));
        group(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        choose(QStringLiteral("Group"), QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        window()->onLSAdvancedSettingsButtonClicked();
        window()->ShowAdvancedProperties();
        // The positions are noted in the order of allPanels(). After the microphone panels have
        // been used a second time, the list must come out identical; a panel added again or moved
        // to the end would shift at least one number.
        QList<int> places;
        for (QWidget *panel : allPanels()) {
            QVERIFY2(onPage(panel), qPrintable(panel->objectName()));
            places << window()->objectSettingsLayout->indexOf(panel);
        }
        choose(QStringLiteral("Mic"), QEL_INVENTORY_TYPE_MICROPHONE);
        window()->MicrophoneAdvancedSettings();
        window()->onGroupedMicAdvancedSettingsButtonClicked(true, QStringLiteral("Mics"));
        QList<int> again;
        for (QWidget *panel : allPanels())
            again << window()->objectSettingsLayout->indexOf(panel);
        QCOMPARE(again, places);
    }

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that slot once
    // per row. The column names and types here must match the QFETCH lines there. The last column
    // is needed because both microphone panels call their name field "microphoneLbl" while the
    // loudspeaker group's is "insertObjectName".
    void requestShowsOnePanelFilledForTheName_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("nameField");
        QTest::newRow("microphone") << Item::Microphone << "microphoneLbl";
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones << "microphoneLbl";
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers << "insertObjectName";
    }

    void requestShowsOnePanelFilledForTheName()
    {
        QFETCH(Item, item);
        QFETCH(QString, nameField);
        chosenItem(item, QStringLiteral("Chosen"));
        // Another panel and the advanced properties were showing.
        QWidget *other = item == Item::Microphone ? static_cast<QWidget *>(window()->groupedLSSettings)
                                                  : static_cast<QWidget *>(window()->microphoneSettings);
        // The page is raised before the other panels are shown, since they would not count as
        // visible behind another tab and the request would then have nothing to hide.
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        other->show();
        window()->advancedProperties->show();
        // Created after the preparations, so redraws caused by making and choosing the item are
        // not mistaken for the request's own.
        CanvasCallLog calls;
        request(item, true, QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        QVERIFY(onPage(panel));
        QCOMPARE(visiblePanels(), QList<QWidget *>{panel});
        QCOMPARE(lineEditText(panel, nameField.toLatin1().constData()), QStringLiteral("Chosen"));
        // The loudspeaker panels and the microphone panels remember their last name in separate
        // fields of the window, so the field to check depends on the item.
        const QString &remembered =
            item == Item::GroupedLoudspeakers ? window()->currentSystemName : window()->currentMicrophoneName;
        QCOMPARE(remembered, QStringLiteral("Chosen"));
        // The views are drawn again before the panel fills.
        QVERIFY(calls.take().contains(QStringLiteral("Render(false, false, false)")));
        // The enumeration value numbers the pictures: 0 for the microphone, 1 for grouped
        // microphones, 2 for grouped loudspeakers. Reordering Item would give the same file name
        // to a different panel.
        f->Screenshot(window()->objectSettingsPage, QStringLiteral("object_settings_%1.png").arg(int(item)));
    }

    void showFlagFalse_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<bool>("hides");
        QTest::newRow("microphone hides") << Item::Microphone << true;
        QTest::newRow("grouped microphones hide") << Item::GroupedMicrophones << true;
        QTest::newRow("grouped loudspeakers ignore it") << Item::GroupedLoudspeakers << false;
    }

    void showFlagFalse()
    {
        QFETCH(Item, item);
        QFETCH(bool, hides);
        chosenItem(item, QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        window()->ShowSettingsPanel(kindOf(item), true, QStringLiteral("Chosen"));
        QVERIFY(panel->isVisible());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        // Both fields get a text that no item uses. Afterwards "Before" means the request did not
        // write the name, and a different text means it did.
        window()->currentSystemName = window()->currentMicrophoneName = QStringLiteral("Before");
        // The flag-ignoring panel is asked for its own item, the others for another.
        request(item, false, hides ? QStringLiteral("Other") : QStringLiteral("Chosen"));
        // In the hiding rows the request named "Other" closes the panel and returns to the model
        // view without remembering "Other". In the remaining row the panel stays, the page stays
        // in front and "Chosen" replaces "Before".
        if (hides) {
            QVERIFY(!panel->isVisible());
            QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), QStringLiteral("Model View"));
            // Nothing else of the request happens.
            QCOMPARE(window()->currentMicrophoneName, QStringLiteral("Before"));
        } else {
            QVERIFY(panel->isVisible());
            QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), QStringLiteral("Object Settings"));
            QCOMPARE(window()->currentSystemName, QStringLiteral("Chosen"));
        }
    }

    void microphoneFlagFalseHidesEvenWhenAnotherPanelShows()
    {
        // No microphone named "Mic" exists in this case. With the flag false the request has no
        // need of one: it goes back to the model view even though the panel in front belongs to
        // the loudspeaker group.
        chosenItem(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        // False still shows the panel here, because the grouped loudspeaker request ignores the
        // flag; the line sets up the panel that is in front.
        window()->onGroupedLSAdvancedSettingsButtonClicked(false, QStringLiteral("Group"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        window()->onMicrophoneAdvancedSettingsButtonClicked(false, QStringLiteral("Mic"));
        QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), QStringLiteral("Model View"));
        QVERIFY(!window()->microphoneSettings->isVisible());
    }

    void missingPanelsChangeNothing_data()
    {
        QTest::addColumn<int>("panel");
        // Every kind has its panel now; a kind past the table stands for one without.
        for (QelSettingsPanel kind :
             {QelSettingsPanel::Count})
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(int(kind)))) << int(kind);
    }

    void missingPanelsChangeNothing()
    {
        QFETCH(int, panel);
        // An empty name is enough to get the microphone panel out. It serves as the state that the
        // two calls with the unknown kind must leave as it is.
        window()->ShowSettingsPanel(QelSettingsPanel::Microphone, true, QString());
        window()->currentSystemName = QStringLiteral("Before");
        const int onPageBefore = window()->objectSettingsLayout->count();
        CanvasCallLog calls;
        window()->ShowSettingsPanel(QelSettingsPanel(panel), true, QStringLiteral("Name"));
        window()->FillSettingsPanel(QelSettingsPanel(panel), QStringLiteral("Name"));
        // isHidden() reads the panel's own flag and does not depend on which tab is in front,
        // unlike isVisible().
        QVERIFY(!window()->microphoneSettings->isHidden());
        QCOMPARE(window()->currentSystemName, QStringLiteral("Before"));
        QCOMPARE(window()->objectSettingsLayout->count(), onPageBefore);
        QVERIFY(calls.take().isEmpty());
    }

    // The flown panel has its row: the request shows it alone and fills it
    // (a name the project does not hold binds nothing).
    void flownPanelHasItsRow()
    {
        QVERIFY(window()->flownSettings);
        window()->ShowSettingsPanel(QelSettingsPanel::Microphone, true, QString());
        window()->ShowSettingsPanel(QelSettingsPanel::Flown, true, QStringLiteral("Name"));
        // The panel's own hidden flag is checked, so no page has to be raised first. The name is
        // remembered even though no system answers to it; remembering and binding are separate
        // results of the request.
        QVERIFY(!window()->flownSettings->isHidden());
        QVERIFY(window()->microphoneSettings->isHidden());
        QCOMPARE(window()->currentSystemName, QStringLiteral("Name"));
        QVERIFY(window()->objectSettingsLayout->indexOf(window()->flownSettings) >= 0);
        QVERIFY(!window()->flownSettings->GetBoundSystem());
    }

    // The point-source panel has its row too: shown alone, and a name the
    // project's point-source map does not hold binds nothing.
    void pointSourcePanelHasItsRow()
    {
        QVERIFY(window()->pointSourceSettings);
        window()->ShowSettingsPanel(QelSettingsPanel::Microphone, true, QString());
        window()->ShowSettingsPanel(QelSettingsPanel::PointSource, true, QStringLiteral("Name"));
        QVERIFY(!window()->pointSourceSettings->isHidden());
        QVERIFY(window()->microphoneSettings->isHidden());
        QCOMPARE(window()->currentSystemName, QStringLiteral("Name"));
        QVERIFY(window()->objectSettingsLayout->indexOf(window()->pointSourceSettings) >= 0);
        // The fill is asked for once more on its own. It must leave the panel unbound as the
        // request did, so neither way picks up a system for an unknown name.
        window()->FillSettingsPanel(QelSettingsPanel::PointSource, QStringLiteral("Name"));
        QVERIFY(!window()->pointSourceSettings->GetBoundSystem());
    }

    // The gradient panel has its row (gradient names only) and takes the
    // mains-voltage caption of the settings dialog's relabelling.
    void gradientPanelHasItsRow()
    {
        QVERIFY(window()->gradientSettings);
        window()->ShowSettingsPanel(QelSettingsPanel::Microphone, true, QString());
        window()->ShowSettingsPanel(QelSettingsPanel::Gradient, true, QStringLiteral("Name"));
        QVERIFY(!window()->gradientSettings->isHidden());
        QVERIFY(window()->microphoneSettings->isHidden());
        QCOMPARE(window()->currentSystemName, QStringLiteral("Name"));
        QVERIFY(window()->objectSettingsLayout->indexOf(window()->gradientSettings) >= 0);
        window()->FillSettingsPanel(QelSettingsPanel::Gradient, QStringLiteral("Name"));
        QVERIFY(!window()->gradientSettings->GetBoundSystem());
        auto *caption = window()->gradientSettings->findChild<QLabel *>(QStringLiteral("gradientEcLabel"));
        QVERIFY(caption);
        // The three selector positions are run through in turn and the caption is compared after
        // each one. The expected text comes from the support function, so this loop checks that
        // the panel is relabelled and not how the text is worded.
        for (int index : {0, 1, 2}) {
            window()->UpdateVoltChangedInObjSettings(index);
            QCOMPARE(caption->text(), QelObjectSettingsSupport::VoltageCaption(index));
        }
    }

    // ---------------------------------------------------------------- entry points

    void loudspeakerEntryPoint_data()
    {
        // The rows separate two effects of the entry point. The chosen name is remembered in all
        // three, but the settings page comes forward just for the group, since nothing is drawn
        // for the processor and the ghost entry.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("shown");
        QTest::newRow("grouped loudspeakers") << "Group" << true;
        QTest::newRow("processor") << "Processor" << false;
        QTest::newRow("single without scene object") << "Ghost" << false;
    }

    void loudspeakerEntryPoint()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, shown);
        // The group, the processor entry and the ghost entry are made in each row, so rows differ
        // in the selection alone. setCurrentText() selects the entry with that exact text.
        QelObject *grouped = group(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        QVERIFY(grouped);
        entry(QStringLiteral("Processor"), QEL_INVENTORY_TYPE_PROCESSOR);
        entry(QStringLiteral("Ghost"), QEL_INVENTORY_TYPE_SINGLE);
        selector()->setCurrentText(chosen);
        showModelView();
        // The view's menu is opened over the group the user picked there;
        // the settings page that comes forward keeps the panel of one pick.
        if (chosen == QLatin1String("Group")) {
            project()->AddToPickedList(grouped->GetObjectGUID(), true);
            project()->HighLightActors(true);
        }
        // The request a view's "Edit Loudspeaker Properties" sends.
        emit f->Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->EditLoudSpeakerSignal();
        QCOMPARE(window()->currentSystemName, chosen);
        QCOMPARE(window()->groupedLSSettings->isVisible(), shown);
        QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), shown ? QStringLiteral("Object Settings") : QStringLiteral("Model View"));
        if (shown)
            QCOMPARE(lineEditText(window()->groupedLSSettings, "insertObjectName"), chosen);
    }

    void loudspeakerEntryPointWaitsForAPredictionRun()
    {
        // Both objects are made before the thread is set, so their rows and entries come about
        // under normal conditions and just the two entry points meet the running thread.
        group(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        microphone(QStringLiteral("Mic"));
        choose(QStringLiteral("Group"), QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        RunningThread run;
        window()->progressThread = &run.thread;
        showModelView();
        window()->onLSAdvancedSettingsButtonClicked();
        // The name stays empty because the request stops before it remembers anything. Together
        // with the hidden panel and the unchanged page this shows that the whole request is
        // dropped and not merely its redraw.
        QVERIFY(window()->currentSystemName.isEmpty());
        QVERIFY(window()->groupedLSSettings->isHidden());
        QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), QStringLiteral("Model View"));
        // The microphone entry point has no such guard.
        choose(QStringLiteral("Mic"), QEL_INVENTORY_TYPE_MICROPHONE);
        window()->MicrophoneAdvancedSettings();
        QVERIFY(window()->microphoneSettings->isVisible());
        // The thread object is destroyed when the case returns, so the window has to let go of its
        // address first.
        window()->progressThread = nullptr;
    }

    void microphoneEntryPoint_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("groupPanel");
        QTest::newRow("microphone") << "Mic" << false;
        QTest::newRow("group of microphones") << "Mics" << true;
        // A K-Microphone has no scene object of its own.
        QTest::newRow("no scene object") << "K-Microphone 1" << false;
    }

    void microphoneEntryPoint()
    {
        // Microphone, group and ghost entry exist in each row, and a loudspeaker group's panel is
        // in front beforehand. The microphone entry point therefore also has to replace a panel of
        // the other family. For the name without a scene object it still shows the single
        // microphone panel and remembers the name, but the name field is left unchecked.
        QFETCH(QString, chosen);
        QFETCH(bool, groupPanel);
        microphone(QStringLiteral("Mic"));
        group(Item::GroupedMicrophones, QStringLiteral("Mics"));
        entry(QStringLiteral("K-Microphone 1"), QEL_INVENTORY_TYPE_MICROPHONE);
        chosenItem(Item::GroupedLoudspeakers, QStringLiteral("Loud"));
        window()->onGroupedLSAdvancedSettingsButtonClicked(false, QStringLiteral("Loud"));
        selector()->setCurrentText(chosen);
        CanvasCallLog calls;
        emit f->Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->EditMicSignal();
        QWidget *expected = groupPanel ? static_cast<QWidget *>(window()->groupedMicSettings)
                                       : static_cast<QWidget *>(window()->microphoneSettings);
        QCOMPARE(visiblePanels(), QList<QWidget *>{expected});
        QCOMPARE(window()->currentMicrophoneName, chosen);
        QCOMPARE(currentCentralPageMainWindowObjectSettings(window()), QStringLiteral("Object Settings"));
        if (chosen != QStringLiteral("K-Microphone 1"))
            QCOMPARE(lineEditText(expected, "microphoneLbl"), chosen);
        // Unlike the panel requests, no redraw of the views.
        QVERIFY(!calls.take().contains(QStringLiteral("Render(false, false, false)")));
    }

    // ---------------------------------------------------------------- routing after an edit

    void routingFillsThePanelOfTheChosenItem_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("microphone") << Item::Microphone;
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones;
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers;
    }

    void routingFillsThePanelOfTheChosenItem()
    {
        QFETCH(Item, item);
        // chosenItem() hides the panels again after choosing, so the panel starts hidden and must
        // still be hidden after the fill.
        chosenItem(item, QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        // The hub's signal, as an edit of the model sends it.
        QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnObjectSettings(false);
        QVERIFY(onPage(panel));
        const char *field = item == Item::GroupedLoudspeakers ? "insertObjectName" : "microphoneLbl";
        QCOMPARE(lineEditText(panel, field), QStringLiteral("Chosen"));
        // Filled, not brought forward: which panel shows is the requests' business.
        QVERIFY(panel->isHidden());
        // The signal carried false, which asks for the fields to be refreshed without clearing the
        // pressure map.
        QVERIFY(!project()->isPressureMapCleared);
    }

    // A model view's rigging-report request: only one selected item whose
    // system is flown reaches the flown panel's export (its file dialog).
    void riggingReportRequest_data()
    {
        // The request counts selected items and not systems. Choosing the whole row of "Hang"
        // selects two cells of a single flown system, and this is refused just like two systems
        // with one cell each. The last two rows have exactly one item but a system of another
        // kind.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("wholeRow");
        QTest::addColumn<bool>("exported");
        QTest::newRow("nothing selected") << QStringList() << false << false;
        QTest::newRow("one flown item") << QStringList{"Hang"} << false << true;
        QTest::newRow("a flown row of two items") << QStringList{"Hang"} << true << false;
        QTest::newRow("two flown systems") << QStringList{"Hang", "Hang 2"} << false << false;
        QTest::newRow("ground-stacked") << QStringList{"Stack"} << false << false;
        QTest::newRow("gradient") << QStringList{"Sub"} << false << false;
    }

    void riggingReportRequest()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, wholeRow);
        QFETCH(bool, exported);
        // All four systems are present in each row, and the flown panel is bound to "Hang"
        // beforehand. A refusal can therefore be put down to the selection and not to an unbound
        // panel.
        loudspeaker(QStringLiteral("Hang"));
        loudspeaker(QStringLiteral("Hang 2"));
        loudspeaker(QStringLiteral("Stack"), SystemKind::GroundStacked);
        loudspeaker(QStringLiteral("Sub"), SystemKind::Gradient);
        window()->ShowSettingsPanel(QelSettingsPanel::Flown, true, QStringLiteral("Hang"));
        QTableWidget *table = ui()->LoudSpeakerTable;
        table->clearSelection();
        for (int row = 0; row < table->rowCount(); ++row) {
            // Rows are matched by the text of the name cell, so the order in which the systems
            // were added does not matter.
            if (!selected.contains(table->item(row, 0)->text()))
                continue;
            if (wholeRow)
                table->selectRow(row);
            else
                table->item(row, 0)->setSelected(true);
        }
        int asked = 0;
        // The hook takes the place of the file dialog. It counts the requests and returns an empty
        // path, as a cancelled dialog would, so the test does not stop at a modal window and no
        // report file is named.
        QelFileDialog::SetHook([&asked](const QelFileDialogRequest &) {
            ++asked;
            return QString();
        });
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        emit view->ExportRiggingReportSignal();
        // The hook holds a reference to the local counter, so it is removed before the comparison,
        // which could return from this function and end the counter's lifetime.
        QelFileDialog::SetHook({});
        QCOMPARE(asked, exported ? 1 : 0);
        table->clearSelection();
    }

    // The map is cleared when three conditions meet: the last prediction was made for the model
    // view, the caller asks for clearing, and the chosen name is not that of a flown system
    // missing from the project. "Mic" with true and true clears, and turning either value to false
    // stops it. "Gone" fails the third condition, while the ghost single and the processor do not
    // fall under it.
    void clearRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("modelViewPrediction");
        QTest::addColumn<bool>("clearFlag");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("model-view prediction") << "Mic" << true << true << true;
        QTest::newRow("viewer-only prediction") << "Mic" << false << true << false;
        QTest::newRow("no clear asked") << "Mic" << true << false << false;
        QTest::newRow("flown array the project holds") << "Flown" << true << true << true;
        QTest::newRow("flown name no longer in the project") << "Gone" << true << true << false;
        QTest::newRow("single without a scene object") << "Ghost" << true << true << true;
        QTest::newRow("processor") << "Processor" << true << true << true;
    }

    void clearRule()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, modelViewPrediction);
        QFETCH(bool, clearFlag);
        QFETCH(bool, cleared);
        microphone(QStringLiteral("Mic"));
        loudspeaker(QStringLiteral("Flown"));
        // This name gets a selector entry of the flown kind but no record in the project's map,
        // unlike "Flown" above it, which loudspeaker() has filed.
        entry(QStringLiteral("Gone"), QEL_INVENTORY_TYPE_FLOWN);
        entry(QStringLiteral("Ghost"), QEL_INVENTORY_TYPE_SINGLE);
        entry(QStringLiteral("Processor"), QEL_INVENTORY_TYPE_PROCESSOR);
        selector()->setCurrentText(chosen);
        // Set after the selection, so that the value is in place for the call under test whatever
        // the change of entry has done before.
        window()->pressureMapPrediction = modelViewPrediction;
        CanvasCallLog calls;
        window()->UpdateObjectSettings(clearFlag);
        // Clearing has two traces, the call to the canvases and the flag in the project. Checking
        // both against the same value keeps them from drifting apart.
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), cleared);
        QCOMPARE(project()->isPressureMapCleared, cleared);
    }

    void nothingWhileThePredictionThreadRuns()
    {
        microphone(QStringLiteral("Shown Mic"));
        microphone(QStringLiteral("Waiting Mic"));
        window()->FillSettingsPanel(QelSettingsPanel::Microphone, QStringLiteral("Shown Mic"));
        choose(QStringLiteral("Waiting Mic"), QEL_INVENTORY_TYPE_MICROPHONE);
        // A condition for the rest of the case: choosing the second microphone must not refill the
        // panel by itself. Otherwise the old name further down could not show that the calls were
        // held back.
        QCOMPARE(lineEditText(window()->microphoneSettings, "microphoneLbl"), QStringLiteral("Shown Mic"));
        RunningThread run;
        window()->progressThread = &run.thread;
        CanvasCallLog calls;
        window()->UpdateObjectSettings(true);
        window()->UpdateApplySettings(true);
        QVERIFY(calls.take().isEmpty());
        QVERIFY(!project()->isPressureMapCleared);
        QCOMPARE(lineEditText(window()->microphoneSettings, "microphoneLbl"), QStringLiteral("Shown Mic"));
        // Once the run is over the same request goes through.
        window()->progressThread = nullptr;
        // Nothing was queued during the run, so the request has to be made again. The name
        // changing from "Shown Mic" to "Waiting Mic" and the cleared flag show that the thread
        // alone had stopped it.
        window()->UpdateApplySettings(true);
        QVERIFY(project()->isPressureMapCleared);
        QCOMPARE(lineEditText(window()->microphoneSettings, "microphoneLbl"), QStringLiteral("Waiting Mic"));
    }

    void expressEditsReachTheGroupPanel_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones;
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers;
    }

    void expressEditsReachTheGroupPanel()
    {
        QFETCH(Item, item);
        QelObject *object = chosenItem(item, QStringLiteral("Chosen"));
        QVERIFY(object);
        window()->FillSettingsPanel(kindOf(item), QStringLiteral("Chosen"));
        // Both spies are attached after the panel has been filled, so signals sent while filling
        // are not counted.
        QSignalSpy groupLS(window()->groupedLSSettings, &QelGroupedLSObjectSettings::GroupedObjectSettingsChanged);
        QSignalSpy groupMic(window()->groupedMicSettings, &QelGroupedMicObjectSettings::MicroPhoneSettingsChanged);
        window()->UpdateLSObjectSettings(object);
        QCOMPARE(groupLS.count(), item == Item::GroupedLoudspeakers ? 1 : 0);
        QCOMPARE(groupMic.count(), item == Item::GroupedMicrophones ? 1 : 0);
        // Another kind in the selector reaches neither.
        microphone(QStringLiteral("Mic"));
        // The second call passes the same group object again, yet neither panel reacts. What
        // decides is the kind chosen in the selector and not the object handed over, so the sum of
        // the two counts stays at the 1 from the first call.
        choose(QStringLiteral("Mic"), QEL_INVENTORY_TYPE_MICROPHONE);
        window()->UpdateLSObjectSettings(object);
        QCOMPARE(groupLS.count() + groupMic.count(), 1);
    }

    void expressModelEditsReachTheGroupPanel_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("xField");
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones << "xValue";
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers << "xRefPos";
    }

    void expressModelEditsReachTheGroupPanel()
    {
        QFETCH(Item, item);
        QFETCH(QString, xField);
        chosenItem(item, QStringLiteral("Chosen"));
        const bool microphones = item == Item::GroupedMicrophones;
        window()->FillSettingsPanel(kindOf(item), QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        auto *x = panel->findChild<QDoubleSpinBox *>(xField);
        QVERIFY(x);
        // With its signals blocked the spin box changes its value without telling the panel. A new
        // position in the preview can then come from UpdateLSModel() alone and not from the
        // panel's own reaction to the field.
        const auto typeX = [x](double value) {
            const QSignalBlocker blocker(x);
            x->setValue(value);
        };
        // Reads the x position of the preview copy. A missing copy or missing properties give
        // -999, a number no step of this case types in, so that situation fails the comparison
        // instead of crashing.
        const auto previewX = [this, microphones] {
            QelObject *copy = microphones ? window()->groupedMicSettings->GetPreviewObject()
                                          : window()->groupedLSSettings->GetPreviewObject();
            return copy && copy->GetPrimitiveProperties() ? copy->GetPrimitiveProperties()->getX() : -999.0f;
        };
        typeX(4.0);
        window()->UpdateLSModel(false, true);
        QCOMPARE(previewX(), 4.0f);
        // With another kind in the selector the panel is left alone.
        microphone(QStringLiteral("Mic"));
        choose(QStringLiteral("Mic"), QEL_INVENTORY_TYPE_MICROPHONE);
        // The field now says 6.0 while the preview must still say 4.0, which shows that the panel
        // was not asked to apply its fields.
        typeX(6.0);
        window()->UpdateLSModel(false, true);
        QCOMPARE(previewX(), 4.0f);
    }


    // ---------------------------------------------------------------- the express settings

    // A single loudspeaker or column chosen in the selector fills the
    // express page; a move typed there reaches the panel of its kind through
    // the array routing, and one undo step records it.
    void expressEditsReachTheSinglePanels_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::newRow("single loudspeaker") << false;
        QTest::newRow("column array") << true;
    }
    void expressEditsReachTheSinglePanels()
    {
        QFETCH(bool, isColumn);
        QelSystemObject *system = loudspeaker(QStringLiteral("Solo"), isColumn ? SystemKind::Column : SystemKind::Single);
        QVERIFY(system);
        // The value is put into the record before the system is picked. Finding 1.5 in the express
        // field later shows that the page was filled from this record and not left at an earlier
        // value.
        system->GetLsArray()->getAnchor()->setY(1.5);
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab_2);
        // The user's pick of the entry (the new entry was already current).
        choose(QStringLiteral("Solo"), QEL_INVENTORY_TYPE_SINGLE);
        // setCurrentIndex() does not emit the activated signal, so the slot for a user's pick is
        // called directly with the same index.
        window()->onComboBoxSwitchActivated(selector()->currentIndex());
        Ui_QelExpressSettings *express = window()->expressSettingsUi;
        QCOMPARE(window()->expressSettingsTab->CurrentSystem(), system->GetLsArray());
        QCOMPARE(express->LSType->text(),
                 isColumn ? QStringLiteral("KOL Loudspeaker System") : QStringLiteral("Individual Loudspeaker"));
        QCOMPARE(express->YPos->value(), 1.5);
        QVERIFY(express->splayTable->isHidden());
        window()->FillSettingsPanel(isColumn ? QelSettingsPanel::Kol : QelSettingsPanel::Individual,
                                    QStringLiteral("Solo"));
        // The cast in each line brings both branches of the conditional to one pointer type, as
        // the two panels are unrelated classes below QWidget.
        QWidget *panel = isColumn ? static_cast<QWidget *>(window()->kolSettings) : window()->individualSettings;
        QWidget *other = isColumn ? static_cast<QWidget *>(window()->individualSettings) : window()->kolSettings;
        auto *panelY = panel->findChild<QDoubleSpinBox *>(QStringLiteral("yRefPos"));
        auto *otherY = other->findChild<QDoubleSpinBox *>(QStringLiteral("yRefPos"));
        QVERIFY(panelY && otherY);
        const double otherBefore = otherY->value();
        // cleanup() does not touch the history, so steps from earlier rows are still in it. Checks
        // use the growth from this number and not an absolute size.
        const int undos = project()->getActionExe()->GetActionHistory()->UndoList().size();
        express->YPos->setFocus(Qt::OtherFocusReason);
        // Selecting the text first makes the typed "4" replace the shown number. Without it the
        // digit would be inserted into the existing text and a different value would be committed
        // by Return.
        express->YPos->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(express->YPos, QStringLiteral("4"));
        QTest::keyClick(express->YPos, Qt::Key_Return);
        QCOMPARE(system->GetLsArray()->getAnchor()->getY(), 4.0);
        QCOMPARE(panelY->value(), 4.0);
        // The other panel has a field with the same object name. Its unchanged value shows that
        // the edit went to the panel of the system's kind alone.
        QCOMPARE(otherY->value(), otherBefore);
        QCOMPARE(project()->getActionExe()->GetActionHistory()->UndoList().size(), undos + 1);
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab);
    }

    // Every kind the express page shows: a move typed there and committed
    // with Return is one undo step as soon as the key is handled (what the
    // test checks next, or the user's next Undo, finds it), nothing more is
    // recorded once control is back in the event loop, and the step is the
    // system's update. Each kind is the first system of its row, so no step an
    // earlier row left open can stand in for its own.
    void expressMoveIsOneStepPerKind_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::newRow("single") << SystemKind::Single;
        QTest::newRow("column") << SystemKind::Column;
        QTest::newRow("flown") << SystemKind::Flown;
        QTest::newRow("ground-stack") << SystemKind::GroundStacked;
        QTest::newRow("point-source") << SystemKind::PointSource;
        QTest::newRow("N-point") << SystemKind::NPointSource;
        QTest::newRow("gradient") << SystemKind::Gradient;
    }
    void expressMoveIsOneStepPerKind()
    {
        // The test is the same for each kind; loudspeaker() files the record in the map of the
        // kind and InventoryTypeOf() gives the matching selector kind, so adding a kind takes just
        // one more data row.
        QFETCH(SystemKind, kind);
        const QString name = QStringLiteral("Moved");
        QelSystemObject *system = loudspeaker(name, kind);
        QVERIFY(system);
        system->GetLsArray()->getAnchor()->setY(1.5);
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab_2);
        choose(name, InventoryTypeOf(kind));
        window()->onComboBoxSwitchActivated(selector()->currentIndex());
        Ui_QelExpressSettings *express = window()->expressSettingsUi;
        QCOMPARE(window()->expressSettingsTab->CurrentSystem(), system->GetLsArray());
        QCOMPARE(express->YPos->value(), 1.5);
        const QelActionHistory *history = project()->getActionExe()->GetActionHistory();
        const int undos = history->UndoList().size();
        express->YPos->setFocus(Qt::OtherFocusReason);
        express->YPos->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(express->YPos, QStringLiteral("4"));
        QTest::keyClick(express->YPos, Qt::Key_Return);
        QCOMPARE(system->GetLsArray()->getAnchor()->getY(), 4.0);
        QCOMPARE(history->UndoList().size(), undos + 1);
        // Delivers signals and calls that were queued while the key was handled. The count is
        // compared before and after: the first check shows that the step is not late, the second
        // that no further step follows from the deferred work.
        QCoreApplication::processEvents();
        QCOMPARE(history->UndoList().size(), undos + 1);
        // The step is the update of this system: its record before and after.
        const QelAction *step = history->UndoList().first();
        QCOMPARE(step->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_UPDATED);
        QCOMPARE(step->GetObjectOperands().size(), 2);
        for (const QelObjectProperties *record : step->GetObjectOperands())
            QCOMPARE(record->objectGUID, system->GetObjectGUID());
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab);
    }

    // The quick-edit fields of an item on a locked layer are disabled when
    // it is chosen, and enabled again for an item on an unlocked one.
    void expressFieldsFollowTheLayerLock()
    {
        QelLayer *locked = f->NewLayer();
        loudspeaker(QStringLiteral("Locked"), SystemKind::Single, locked);
        loudspeaker(QStringLiteral("Free"), SystemKind::Single);
        locked->SetLockLayer(true);
        Ui_QelExpressSettings *express = window()->expressSettingsUi;
        choose(QStringLiteral("Locked"), QEL_INVENTORY_TYPE_SINGLE);
        window()->onComboBoxSwitchActivated(selector()->currentIndex());
        QVERIFY(!express->XPos->isEnabled());
        QVERIFY(!express->centerLinesToggle->isEnabled());
        // The free item is chosen second on purpose of order: the fields have just been found
        // disabled, so finding them enabled now shows that the choice switched them back on.
        choose(QStringLiteral("Free"), QEL_INVENTORY_TYPE_SINGLE);
        window()->onComboBoxSwitchActivated(selector()->currentIndex());
        QVERIFY(express->XPos->isEnabled());
        QVERIFY(express->splayTable->isEnabled());
        locked->SetLockLayer(false);
    }

    // The routing fills the express page too; a flown array on a locked
    // layer leaves its quick-edit fields disabled.
    void routingFillsTheExpressPage_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("unlocked layer") << false;
        QTest::newRow("locked layer") << true;
    }
    void routingFillsTheExpressPage()
    {
        QFETCH(bool, locked);
        QelLayer *layer = f->NewLayer();
        QelSystemObject *system = loudspeaker(QStringLiteral("Hung"), SystemKind::Flown, layer);
        // The cast is needed to reach the flown anchor, which the base record does not offer. It
        // gives null for a record of another class, and the check below stops the case then.
        auto *record = dynamic_cast<QelFlownLoudSpeakerArray *>(system->GetLsArray());
        QVERIFY(record);
        // The anchor keeps a layer identifier of its own beside the layer the object is drawn on.
        // It is filled in here because loudspeaker() does not do so.
        record->getFlownAnchor()->setCurrLayerGUID(layer->GetGUID());
        record->getAnchor()->setZ(7.25);
        layer->SetLockLayer(locked);
        choose(QStringLiteral("Hung"), QEL_INVENTORY_TYPE_FLOWN);
        // No pick by the user is imitated in this case. The page has to be filled by the routing,
        // and 7.25 is a value the record was given a moment ago.
        window()->UpdateObjectSettings(false);
        Ui_QelExpressSettings *express = window()->expressSettingsUi;
        QCOMPARE(window()->expressSettingsTab->CurrentSystem(), system->GetLsArray());
        QCOMPARE(express->ZPos->value(), 7.25);
        QCOMPARE(express->LSType->text(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(express->XPos->isEnabled(), !locked);
        QCOMPARE(express->splayTable->isEnabled(), !locked);
        layer->SetLockLayer(false);
        // The express fields belong to the shared window, so the locked row has to give them back
        // enabled. Unlocking the layer by itself does not go through the page.
        window()->expressSettingsTab->EnableExpressSettingsData();
    }

    // A system that left the project is let go of, so that a later edit in
    // the express fields reaches nothing.
    void expressSettingsForgetDeletedSystems()
    {
        QelSystemObject *system = loudspeaker(QStringLiteral("Gone"), SystemKind::Single);
        choose(QStringLiteral("Gone"), QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(window()->expressSettingsTab->CurrentSystem(), system->GetLsArray());
        // The record is taken out of the map but not destroyed, so it can still be compared and
        // put back. From the project's point of view the system has left.
        project()->singleArrays.remove(QStringLiteral("Gone"));
        window()->ForgetDeletedObjects();
        QCOMPARE(window()->expressSettingsTab->CurrentSystem(), nullptr);
        // Restores what loudspeaker() had set up, so cleanup() meets the usual state in which
        // object and record are both known to the project.
        project()->singleArrays.insert(QStringLiteral("Gone"), system->GetLsArray());
    }

    // A processor chosen in the selector: its outputs in the express table;
    // a change the processor window announces moves the field there without
    // an express edit; the unit caption follows the project's unit.
    void expressProcessorPageFollowsTheProcessorWindow()
    {
        QVERIFY(project()->CreateProcessor(QStringLiteral("Orbel 408"), QStringLiteral("Rack")));
        QelDeviceConfigurationSettings *settings = project()->GetProcessorByName(QStringLiteral("Rack"));
        QVERIFY(settings);
        entry(QStringLiteral("Rack"), QEL_INVENTORY_TYPE_PROCESSOR);
        choose(QStringLiteral("Rack"), QEL_INVENTORY_TYPE_PROCESSOR);
        QelExpressSettingsTab *tab = window()->expressSettingsTab;
        // The page keeps track of a processor separately from a loudspeaker system; here the
        // former must be set by the choice in the selector. The table then has one line per
        // output, eight for this processor.
        QCOMPARE(tab->CurrentProcessor(), settings);
        QCOMPARE(window()->expressSettingsUi->processorTableWidget->rowCount(), 8);
        QSignalSpy edits(tab, &QelExpressSettingsTab::expressSettingsProcessorUpdated);
        // The model is changed first and the signal is sent afterwards, in the order the processor
        // window works. The signal names just the setting and the channel, 3, and the field for
        // that channel must then show -7.5.
        settings->getOutputProcessing()->GetChannelAt(3)->getChannelSettings()->setGain(-7.5f);
        emit window()->ProcessorSettingsWindow()->processorUpdated(settings, QEL_CHANNEL_GAIN, 3);
        QCOMPARE(tab->GainField(3)->value(), -7.5f);
        // The field moved because of an announcement and not because of a user. If it reported
        // this as an edit, the change would travel back to the place it came from.
        QCOMPARE(edits.count(), 0);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QelUnitManager::ConvertStringToUnits(QStringLiteral("Feet"), QEL_UNIT_DISTANCE));
        window()->ApplyProjectSettings(false, false, false);
        QCOMPARE(window()->expressSettingsUi->label_91->text(), QStringLiteral("Position (ft)"));
        // The case deletes the processor itself, so the selector entry goes first and is also
        // struck from the list that cleanup() works through. After the deletion the page has to be
        // told to let go of its pointer.
        window()->DeleteInventoryInExpressSettings(QStringLiteral("Rack"), QEL_INVENTORY_TYPE_PROCESSOR);
        entries.removeAll(qMakePair(QStringLiteral("Rack"), QEL_INVENTORY_TYPE_PROCESSOR));
        project()->DeleteProcessor(QStringLiteral("Rack"));
        window()->ForgetDeletedObjects();
        QCOMPARE(tab->CurrentProcessor(), nullptr);
    }

    // ---------------------------------------------------------------- hidden layers

    void panelOfAnObjectOnAHiddenLayerGoes_data()
    {
        // Rows with the flag false hide a second, unrelated layer. They guard against a check that
        // would close the panel as soon as some layer is hidden.
        QTest::addColumn<Item>("item");
        QTest::addColumn<bool>("hideItsLayer");
        QTest::newRow("microphone, its layer hidden") << Item::Microphone << true;
        QTest::newRow("microphone, another layer hidden") << Item::Microphone << false;
        QTest::newRow("grouped microphones, its layer hidden") << Item::GroupedMicrophones << true;
        QTest::newRow("grouped loudspeakers, its layer hidden") << Item::GroupedLoudspeakers << true;
        QTest::newRow("grouped loudspeakers, another layer hidden") << Item::GroupedLoudspeakers << false;
    }

    void panelOfAnObjectOnAHiddenLayerGoes()
    {
        QFETCH(Item, item);
        QFETCH(bool, hideItsLayer);
        // Both layers are new, so no object of the fixture or of an earlier case lies on them. The
        // item and, for groups, both members are created on the first one.
        QelLayer *own = f->NewLayer();
        QelLayer *other = f->NewLayer();
        if (item == Item::Microphone)
            microphone(QStringLiteral("Chosen"), own);
        else
            group(item, QStringLiteral("Chosen"), own);
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        window()->ShowSettingsPanel(kindOf(item), true, QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        QVERIFY(panel->isVisible());
        QelLayer *hidden = hideItsLayer ? own : other;
        hidden->SetLayerVisibility(false, false, false, std::string());
        // Changing the layer does not by itself update the panels in this case; the check is
        // called explicitly once the new visibility is in place.
        window()->ObjectSettingsVisibility();
        QCOMPARE(panel->isVisible(), !hideItsLayer);
        // The name shown is remembered, for the microphone panels too.
        QCOMPARE(window()->currentSystemName, QStringLiteral("Chosen"));
    }

    void advancedPropertiesOfAnObjectOnAHiddenLayerGo()
    {
        QelLayer *own = f->NewLayer();
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"), own);
        // The picked object is what the advanced properties show, so the pick has to come before
        // the call that brings them forward.
        project()->AddToPickedList(stage->GetObjectGUID(), true);
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        window()->ShowAdvancedProperties();
        QVERIFY(window()->advancedProperties->isVisible());
        own->SetLayerVisibility(false, false, false, std::string());
        // A layer move of an object reaches the check as the panels report it.
        emit window()->microphoneSettings->ObjectLayerChanged(own->GetLayerName());
        QVERIFY(!window()->advancedProperties->isVisible());
    }

    // ---------------------------------------------------------------- advanced properties

    void advancedPropertiesFollowTheSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("one object") << 1;
        QTest::newRow("two objects") << 2;
        QTest::newRow("none") << 0;
    }

    void advancedPropertiesFollowTheSelection()
    {
        QFETCH(int, selected);
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        QelObject *riser = f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        // The first pick passes true and the second false, so that the second object joins the
        // first in the list instead of replacing it.
        if (selected > 0)
            project()->AddToPickedList(stage->GetObjectGUID(), true);
        if (selected > 1)
            project()->AddToPickedList(riser->GetObjectGUID(), false);
        microphone(QStringLiteral("Mic"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        window()->onMicrophoneAdvancedSettingsButtonClicked(true, QStringLiteral("Mic"));
        // The hub's request, as the views send it.
        QelObjectPropertiesMapper::GetSharedInstance()->ShowAdvancedProperites();
        QCOMPARE(visiblePanels(), QList<QWidget *>{window()->advancedProperties});
        QVERIFY(onPage(window()->advancedProperties));
        // The panel comes forward for any number of picked objects but takes a focus object just
        // when there is exactly one. With two or none it shows without a subject, and its preview
        // must be missing or hidden.
        QCOMPARE(window()->advancedProperties->GetCurFocusObject(), selected == 1 ? stage : nullptr);
        if (selected == 1) {
            QCOMPARE(window()->advancedProperties->GetObjectName(), QStringLiteral("Stage"));
        } else {
            QelModelSpaceView *preview = window()->advancedProperties->GetPreviewView();
            QVERIFY(!preview || !preview->isVisible());
        }
    }

    void geometryRowShowsTheAdvancedPropertiesAlone()
    {
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        chosenItem(Item::Microphone, QStringLiteral("Mic"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        window()->onMicrophoneAdvancedSettingsButtonClicked(true, QStringLiteral("Mic"));
        QTableWidget *table = ui()->GeometryTable;
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Stage"));
        QVERIFY(row >= 0);
        QTableWidgetItem *item = table->item(row, 0);
        // visualItemRect() is given in viewport coordinates. A row scrolled out of sight would
        // have a rectangle outside the viewport and the click would miss it, so the item is
        // scrolled into view first. The click likewise goes to the viewport and not to the table.
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QCOMPARE(visiblePanels(), QList<QWidget *>{window()->advancedProperties});
        // The microphone's panel was in front with a microphone chosen in the selector. The click
        // on the venue row has to override both and hand the clicked object to the advanced
        // properties.
        QCOMPARE(window()->advancedProperties->GetCurFocusObject(), stage);
    }

    void loudspeakerRowOfAGroupShowsItsPanel()
    {
        group(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        QTableWidget *table = ui()->LoudSpeakerTable;
        // The two members have rows of their own, "Group L" and "Group R", so the row is found by
        // the group's name and not taken by position.
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Group"));
        QVERIFY(row >= 0);
        QTableWidgetItem *item = table->item(row, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QCOMPARE(visiblePanels(), QList<QWidget *>{window()->groupedLSSettings});
        QCOMPARE(window()->currentSystemName, QStringLiteral("Group"));
        QCOMPARE(lineEditText(window()->groupedLSSettings, "insertObjectName"), QStringLiteral("Group"));
    }

    // A click on a single loudspeaker's or a column's row brings its panel,
    // bound to the system; a position typed there is one undo step of the
    // window's, and the name typed there renames the row.
    void loudspeakerRowOfASingleSystemShowsItsPanel_data()
    {
        QTest::addColumn<bool>("isColumn");
        QTest::newRow("single loudspeaker") << false;
        QTest::newRow("column array") << true;
    }
    void loudspeakerRowOfASingleSystemShowsItsPanel()
    {
        QFETCH(bool, isColumn);
        QelSystemObject *system = loudspeaker(QStringLiteral("Solo"), isColumn ? SystemKind::Column : SystemKind::Single);
        QVERIFY(system);
        QTableWidget *table = ui()->LoudSpeakerTable;
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Solo"));
        QVERIFY(row >= 0);
        {
            // The type the insert page writes beside the name.
            const QSignalBlocker blocker(table);
            table->item(row, 1)->setText(isColumn ? QStringLiteral("KOL Loudspeaker System")
                                                  : QStringLiteral("Individual Loudspeaker"));
        }
        QTableWidgetItem *item = table->item(row, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QWidget *panel = isColumn ? static_cast<QWidget *>(window()->kolSettings) : window()->individualSettings;
        QWidget *other = isColumn ? static_cast<QWidget *>(window()->individualSettings) : window()->kolSettings;
        QVERIFY(panel->isVisible());
        QVERIFY(!other->isVisible());
        // The four panels of allPanels() must all be closed. The single and column panels are not
        // part of that list and are checked separately above.
        QVERIFY(visiblePanels().isEmpty());
        // The two panels return pointers to different record classes, so both branches are brought
        // to the common base. The comparison with the scene object's record then checks identity
        // and not merely an equal name.
        const QelSystemLoudSpeakerArray *bound = isColumn
                                                     ? static_cast<QelSystemLoudSpeakerArray *>(window()->kolSettings->GetBoundSystem())
                                                     : window()->individualSettings->GetBoundSystem();
        QCOMPARE(bound, system->GetLsArray());
        QCOMPARE(lineEditText(panel, "insertObjectName"), QStringLiteral("Solo"));
        auto *y = panel->findChild<QAbstractSpinBox *>(QStringLiteral("yRefPos"));
        QVERIFY(y);
        const int undos = project()->getActionExe()->GetActionHistory()->UndoList().size();
        y->setFocus(Qt::OtherFocusReason);
        y->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(y, QStringLiteral("4"));
        QTest::keyClick(y, Qt::Key_Return);
        QCOMPARE(system->GetLsArray()->getAnchor()->getY(), 4.0);
        QCOMPARE(project()->getActionExe()->GetActionHistory()->UndoList().size(), undos + 1);
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Solo 2"));
        QTest::keyClick(name, Qt::Key_Return);
        // The row number found before the rename is used again, so the check also shows that the
        // row was renamed in place and not removed and added.
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("Solo 2"));
        // The record moved to its new key with the row.
        QVERIFY(MapOf(project(), isColumn ? SystemKind::Column : SystemKind::Single).contains(QStringLiteral("Solo 2")));
        QCOMPARE(system->GetLsArray()->getAnchor()->getName(), QStringLiteral("Solo 2"));
    }

    // An N-point-source row shows its panel bound to the array: a typed
    // coordinate is one undo step, a rename moves the row and the map key,
    // and the mains-voltage selector relabels the panel's read-out.
    // A gradient array chosen in the express settings: a model view's edit
    // request brings the gradient panel forward bound to the array, as the
    // window's gradient request does for a name.
    void gradientRequestShowsItsPanel()
    {
        // loudspeaker() makes the object, the map entry and the selector entry, so both routes of
        // this case, by the selected entry and by name, have the same system to find.
        QelSystemObject *system = loudspeaker(QStringLiteral("Sub Row"), SystemKind::Gradient);
        QVERIFY(system);
        choose(QStringLiteral("Sub Row"), QEL_INVENTORY_TYPE_GRADIENT);
        QelGradientLSObjectSettings *panel = window()->gradientSettings;
        panel->hide();
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view);
        emit view->EditLoudSpeakerSignal();
        QVERIFY(panel->isVisible());
        QCOMPARE(window()->centralTabs->getCentralTabInFocus(), 1);
        QCOMPARE(static_cast<QelSystemLoudSpeakerArray *>(panel->GetBoundSystem()), system->GetLsArray());
        QCOMPARE(lineEditText(panel, "insertObjectName"), QStringLiteral("Sub Row"));

        // Unbinds and hides the panel, so that the second route starts from nothing. A panel still
        // bound from the first request would make the checks below pass without any work.
        panel->ResetGradient();
        panel->hide();
        // The flag is false and the panel is expected to show all the same, as with the
        // loudspeaker group's request.
        window()->onGradientLSAdvancedSettingsButtonClicked(false, QStringLiteral("Sub Row"));
        QVERIFY(!panel->isHidden());
        QCOMPARE(static_cast<QelSystemLoudSpeakerArray *>(panel->GetBoundSystem()), system->GetLsArray());
        QVERIFY(!window()->flownSettings->isVisible());
    }

    void loudspeakerRowOfAnNPointSourceShowsItsPanel()
    {
        QelSystemObject *system = loudspeaker(QStringLiteral("Arc"), SystemKind::NPointSource);
        QVERIFY(system);
        QTableWidget *table = ui()->LoudSpeakerTable;
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Arc"));
        QVERIFY(row >= 0);
        {
            // The window reads a row's texts when it is clicked. The type is written with signals
            // blocked, so that the change of the cell is not taken for an edit by the user.
            const QSignalBlocker blocker(table);
            table->item(row, 1)->setText(QStringLiteral("N-Point Source Array System"));
        }
        QTableWidgetItem *item = table->item(row, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QWidget *panel = window()->nPointSourceSettings;
        QVERIFY(panel->isVisible());
        QVERIFY(!window()->individualSettings->isVisible());
        QCOMPARE(static_cast<QelSystemLoudSpeakerArray *>(window()->nPointSourceSettings->GetBoundArray()),
                 system->GetLsArray());
        QCOMPARE(lineEditText(panel, "insertObjectName"), QStringLiteral("Arc"));
        auto *y = panel->findChild<QAbstractSpinBox *>(QStringLiteral("yRefPos"));
        QVERIFY(y);
        // The coordinate and the name are committed one after the other. The count is taken before
        // the first and compared before the second, so a step recorded by the rename cannot enter
        // into it.
        const int undos = project()->getActionExe()->GetActionHistory()->UndoList().size();
        y->setFocus(Qt::OtherFocusReason);
        y->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(y, QStringLiteral("4"));
        QTest::keyClick(y, Qt::Key_Return);
        QCOMPARE(system->GetLsArray()->getAnchor()->getY(), 4.0);
        QCOMPARE(project()->getActionExe()->GetActionHistory()->UndoList().size(), undos + 1);
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Arc 2"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("Arc 2"));
        QVERIFY(project()->nPointSourceArrays.contains(QStringLiteral("Arc 2")));
        QCOMPARE(system->GetLsArray()->getAnchor()->getName(), QStringLiteral("Arc 2"));
        auto *selector = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(selector);
        // The positions 0, 1 and 2 of the selector stand for 100, 115 and 230 volts. Position 1,
        // for example, must give "Current @ 115 V" on the panel.
        for (int index : {0, 1, 2}) {
            selector->setCurrentIndex(index);
            QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("pointSrcEcLabel"))->text(),
                     QStringList({"Current @ 100 V", "Current @ 115 V", "Current @ 230 V"}).at(index));
        }
    }

    // The toolbar's mains-voltage selector rewrites the read-out of the
    // single panel on show; a panel not on show keeps its caption.
    void mainsVoltageReachesTheShownSinglePanel()
    {
        QelSystemObject *system = loudspeaker(QStringLiteral("Solo"), SystemKind::Single);
        QVERIFY(system);
        window()->ShowSettingsPanel(QelSettingsPanel::Individual, true, QStringLiteral("Solo"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QVERIFY(window()->individualSettings->isVisible());
        auto *selector = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(selector);
        // The single panel and the column panel both name their read-out "indivEcLabel", so one
        // function serves for either; the panel passed in decides which label is read.
        const auto caption = [](QWidget *panel) {
            return panel->findChild<QLabel *>(QStringLiteral("indivEcLabel"))->text();
        };
        // Read before the selector moves. Comparing it after three changes shows that the hidden
        // column panel was passed over each time.
        const QString columnCaption = caption(window()->kolSettings);
        for (int index : {0, 1, 2}) {
            selector->setCurrentIndex(index);
            // The choice reaches the project as the plain index, so 2 is stored for 230 V, not the
            // voltage.
            QCOMPARE(project()->projectSettings->electricalVoltage, index);
            QCOMPARE(caption(window()->individualSettings),
                     QStringList({"Current @ 100 V", "Current @ 115 V", "Current @ 230 V"}).at(index));
        }
        QCOMPARE(caption(window()->kolSettings), columnCaption);
    }

    // A layer added or deleted with the side bar's buttons reaches the layer
    // list of the panel on show; a panel not on show is left alone.
    void layerChangesReachTheShownPanel_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("microphone") << Item::Microphone << "layersComboBox" << true;
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones << "layersComboBox" << true;
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers << "indiLS_layersComboBox" << true;
        QTest::newRow("microphone, panel hidden") << Item::Microphone << "layersComboBox" << false;
    }

    void layerChangesReachTheShownPanel()
    {
        QFETCH(Item, item);
        QFETCH(QString, listName);
        QFETCH(bool, shown);
        chosenItem(item, QStringLiteral("Chosen"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        request(item, true, QStringLiteral("Chosen"));
        QWidget *panel = panelOf(item);
        QVERIFY(panel->isVisible());
        auto *list = panel->findChild<QComboBox *>(listName);
        QVERIFY(list);
        // The texts are read afresh from the list at each call, so the same function gives the
        // state before the change, after the addition and after the deletion.
        const auto names = [list] {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        };
        const QStringList before = names();
        QVERIFY(!before.isEmpty());
        // The panel was shown and filled by the request before it is hidden. Its layer list
        // therefore has content that must stay as it was.
        if (!shown)
            panel->hide();
        // The layer buttons are on another page of the side bar, which has to be in front for the
        // clicks to reach visible buttons.
        f->ui()->propLayerWidget->raiseTab(window()->sideBarUi->layersWidget);
        QelLayerManager *layers = project()->layerManager;
        const int layerCount = layers->GetNumberOfLayers();
        QTest::mouseClick(window()->sideBarUi->layersAddBtn, Qt::LeftButton);
        QCOMPARE(layers->GetNumberOfLayers(), layerCount + 1);
        const QString added = QString::fromStdString(layers->GetCurrentLayer()->GetLayerName());
        // A new layer must appear at the end of the shown panel's list, after the existing names
        // in their old order. For the hidden panel the comparison is with the untouched list.
        QCOMPARE(names(), shown ? before + QStringList{added} : before);
        // The added layer is the tree's current row: Delete takes it away
        // (the question answered Yes), and the list follows once it is gone.
        QTest::mouseClick(window()->sideBarUi->layersDeleteBtn, Qt::LeftButton);
        QCOMPARE(layers->GetNumberOfLayers(), layerCount);
        QVERIFY(!layers->GetLayerWithName(added.toStdString()));
        // QTRY_COMPARE keeps the event loop turning and repeats the comparison until it holds or a
        // time limit passes, as the list is refilled after the click has returned. The hidden
        // panel's list has nothing to wait for and is compared once.
        if (shown)
            QTRY_COMPARE(names(), before);
        else
            QCOMPARE(names(), before);
        // The panel still shows its item.
        QCOMPARE(panel->isVisible(), shown);
    }

    void microphoneRowShowsItsPanel_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("microphone") << Item::Microphone;
        QTest::newRow("group of microphones") << Item::GroupedMicrophones;
    }

    void microphoneRowShowsItsPanel()
    {
        QFETCH(Item, item);
        // Nothing is picked in the selector here, and chosenItem() is not used. The click on the
        // row has to bring the panel, its name field and the remembered name by itself.
        if (item == Item::Microphone)
            microphone(QStringLiteral("Chosen"));
        else
            group(item, QStringLiteral("Chosen"));
        QTableWidget *table = ui()->microPhonesTableWidget;
        const int row = InventoryWindow::RowOf(table, QStringLiteral("Chosen"));
        QVERIFY(row >= 0);
        QTableWidgetItem *cell = table->item(row, 0);
        table->scrollToItem(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        QCOMPARE(visiblePanels(), QList<QWidget *>{panelOf(item)});
        QCOMPARE(window()->currentMicrophoneName, QStringLiteral("Chosen"));
        QCOMPARE(lineEditText(panelOf(item), "microphoneLbl"), QStringLiteral("Chosen"));
    }

    void panelRenameReachesTheRow_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("nameField");
        QTest::newRow("microphone") << Item::Microphone << "microphoneLbl";
        QTest::newRow("group of loudspeakers") << Item::GroupedLoudspeakers << "insertObjectName";
    }

    void panelRenameReachesTheRow()
    {
        QFETCH(Item, item);
        QFETCH(QString, nameField);
        // The chosen item is the last one in the list of entries, because group() records the
        // members before the group. The final line of this case takes the item's kind from there.
        chosenItem(item, QStringLiteral("Before"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        request(item, true, QStringLiteral("Before"));
        auto *edit = panelOf(item)->findChild<QLineEdit *>(nameField);
        QVERIFY(edit && edit->isVisible());
        // Typed as the user types it, finished with Return.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("After"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTableWidget *table = item == Item::Microphone ? ui()->microPhonesTableWidget : ui()->LoudSpeakerTable;
        // RowOf() gives -1 when no row has the name. Checking both names shows a replacement, not
        // a second row beside the old one.
        QCOMPARE(InventoryWindow::RowOf(table, QStringLiteral("Before")), -1);
        QVERIFY(InventoryWindow::RowOf(table, QStringLiteral("After")) >= 0);
        // The selector entries follow the rename; cleanup takes the new one out.
        entries << qMakePair(QStringLiteral("After"), entries.last().second);
    }

    void propertiesTabEditsReachThePickedObjectInMetres_data()
    {
        // Typed values are in the display unit and the object must hold metres: 250 cm become 2.5,
        // 1200 mm become 1.2, and 10 ft become 3.048 at 0.3048 m per foot. In the first row the
        // two numbers agree, as the unit already is the metre.
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("metres");
        // Unit numbers as the unit manager counts them: 0 mm, 1 cm, 2 m, 4 in, 5 ft.
        QTest::newRow("metres") << 2 << 3.0 << 3.0;
        QTest::newRow("centimetres") << 1 << 250.0 << 2.5;
        QTest::newRow("millimetres") << 0 << 1200.0 << 1.2;
        QTest::newRow("feet") << 5 << 10.0 << 3.048;
    }

    void propertiesTabEditsReachThePickedObjectInMetres()
    {
        QFETCH(int, unit);
        QFETCH(double, typed);
        QFETCH(double, metres);
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        project()->AddToPickedList(stage->GetObjectGUID(), true);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        // Stands for the record the properties tab sends. It is a separate copy of the object's
        // properties, so changing it does not yet change the object.
        QelPrimitiveProperties edited;
        edited.SetType(QEL_CUBOID);
        edited.DeepCopy(stage->GetPrimitiveProperties());
        // The copied numbers are in metres and the tab works in the display unit, so they are
        // converted the opposite way. For centimetres the unit factor to metres is 0.01, its
        // inverse is 100, and a width of 1 m becomes 100 in the record.
        edited.ApplyFactor(1.0 / QelUnitManager::GetUnitFactor(unit, 2, QEL_UNIT_DISTANCE));
        edited.setWidth(float(typed));
        edited.setX(float(typed));
        // The record lives on the stack. Passing its address works because the signal is handled
        // before emit returns.
        emit window()->propertiesTab->propertiesChanged(&edited);
        QCOMPARE(stage->GetPrimitiveProperties()->getWidth(), float(metres));
        QCOMPARE(stage->GetPrimitiveProperties()->getX(), float(metres));
        // The tab's own record keeps the display unit.
        QCOMPARE(edited.getWidth(), float(typed));
    }

    void nullPropertiesChangeNothing()
    {
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        project()->AddToPickedList(stage->GetObjectGUID(), true);
        const float before = stage->GetPrimitiveProperties()->getWidth();
        // Started after the pick, so the empty log at the end refers to the call with null alone:
        // no property changes and the views are not redrawn.
        CanvasCallLog calls;
        window()->OnObjectPropertiesChanged(nullptr);
        QCOMPARE(stage->GetPrimitiveProperties()->getWidth(), before);
        QVERIFY(calls.take().isEmpty());
    }

    void hidingTheObjectSettingsHidesEveryPanel_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("microphone") << Item::Microphone;
        QTest::newRow("grouped microphones") << Item::GroupedMicrophones;
        QTest::newRow("grouped loudspeakers") << Item::GroupedLoudspeakers;
    }

    void hidingTheObjectSettingsHidesEveryPanel()
    {
        QFETCH(Item, item);
        chosenItem(item, QStringLiteral("Chosen"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        request(item, true, QStringLiteral("Chosen"));
        // A check of the starting state: without a panel in front, the empty list after the call
        // would prove nothing.
        QCOMPARE(visiblePanels(), QList<QWidget *>{panelOf(item)});
        window()->HideObjectSettings();
        QVERIFY(visiblePanels().isEmpty());
    }

    void modelViewTabBackShowsTheAdvancedPropertiesAlone()
    {
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        chosenItem(Item::Microphone, QStringLiteral("Mic"));
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        request(Item::Microphone, true, QStringLiteral("Mic"));
        // The object is picked while the microphone's panel is still showing. Making the tool bar
        // visible again is what has to swap the panels, in favour of the picked object over the
        // item in the selector.
        project()->AddToPickedList(stage->GetObjectGUID(), true);
        window()->ToolBarVisible(true);
        QCOMPARE(visiblePanels(), QList<QWidget *>{window()->advancedProperties});
        QCOMPARE(window()->advancedProperties->GetCurFocusObject(), stage);
    }

    void switchingProjectsClearsTheGroupPreview()
    {
        chosenItem(Item::GroupedLoudspeakers, QStringLiteral("Group"));
        // Filling the panel creates the preview copy and puts its actors into the preview's
        // renderer; the panel does not have to be visible for this.
        window()->FillSettingsPanel(QelSettingsPanel::GroupedLoudspeakers, QStringLiteral("Group"));
        QelObject *copy = window()->groupedLSSettings->GetPreviewObject();
        QVERIFY(copy);
        QVERIFY(!copy->GetViewPort1ActorList().empty());
        // The address is taken before the clearing, while the copy still exists. Afterwards it is
        // just looked up in the renderer's list, so the actor itself need not be alive any more.
        vtkActor *actor = copy->GetViewPort1ActorList().front();
        vtkRenderer *renderer = f->Canvases()->previewForObjectSettings->GetCurrentRenderer();
        QVERIFY(renderer->HasViewProp(actor));
        window()->ClearObjectSettingsPreviewData();
        QVERIFY(!renderer->HasViewProp(actor));
    }

    // ---------------------------------------------------------------- models and markers

    void systemModelKeepsTheCentreOfGravityInMillimetres_data()
    {
        // The window is given metres and the scene object holds millimetres, a factor of 1000:
        // 2.25 becomes 2250 and -0.5 becomes -500. The zero and the negative value show that the
        // sign is kept and that 0 is a valid coordinate.
        QTest::addColumn<QList<double>>("metres");
        QTest::addColumn<QList<double>>("millimetres");
        QTest::newRow("whole metres") << QList<double>{1.0, 2.0, 3.0} << QList<double>{1000.0, 2000.0, 3000.0};
        QTest::newRow("fractions and signs") << QList<double>{-0.5, 0.0, 2.25} << QList<double>{-500.0, 0.0, 2250.0};
    }

    void systemModelKeepsTheCentreOfGravityInMillimetres()
    {
        QFETCH(QList<double>, metres);
        QFETCH(QList<double>, millimetres);
        QelSystemObject *object = loudspeaker(QStringLiteral("Flown"));
        // The window finds the scene object through the record. Without this link the update would
        // do nothing, as systemWithoutSceneObjectChangesNothing() shows.
        QVERIFY(object->GetLsArray()->GetModelObject() == object);
        CanvasCallLog calls;
        window()->UpdateSystemModel(object->GetLsArray(), metres[0], metres[1], metres[2]);
        const double *cog = object->GetCOGPosition();
        QCOMPARE(QList<double>({cog[0], cog[1], cog[2]}), millimetres);
        // The whole log is compared and not searched, so exactly one redraw is allowed and no
        // other canvas call.
        QCOMPARE(calls.take(), QStringList{QStringLiteral("Render(false, false, false)")});
    }

    void modelsChangedRedrawsWithTheVenueCheck()
    {
        QelSystemObject *object = loudspeaker(QStringLiteral("Flown"));
        // A recognisable centre of gravity is stored first. It must come out unchanged, since this
        // slot redraws but does not recompute the position.
        const double kept[3] = {10.0, 20.0, 30.0};
        object->SetCOGPosition(kept);
        CanvasCallLog calls;
        window()->SetModelsChanged(object->GetLsArray());
        QCOMPARE(calls.take(), QStringList{QStringLiteral("Render(true, false, false)")});
        const double *cog = object->GetCOGPosition();
        QCOMPARE(QList<double>({cog[0], cog[1], cog[2]}), QList<double>({10.0, 20.0, 30.0}));
    }

    void systemWithoutSceneObjectChangesNothing()
    {
        // The record is neither drawn nor filed in the project, so the test owns it and frees it
        // at the end of the case.
        std::unique_ptr<QelSystemLoudSpeakerArray> record(NewRecord(SystemKind::Flown, QStringLiteral("Loose")));
        QVERIFY(!record->GetModelObject());
        CanvasCallLog calls;
        window()->UpdateSystemModel(record.get(), 1.0, 2.0, 3.0);
        window()->SetModelsChanged(record.get());
        // A null record is accepted by both slots and has the same result as a record without a
        // scene object: the views are not called.
        window()->UpdateSystemModel(nullptr, 1.0, 2.0, 3.0);
        window()->SetModelsChanged(nullptr);
        QVERIFY(calls.take().isEmpty());
    }

    void beamLinesOnlyForColumnArrays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("column array") << "Column" << true;
        QTest::newRow("single loudspeaker") << "Single" << false;
        QTest::newRow("name not in the project") << "Nobody" << false;
    }

    void beamLinesOnlyForColumnArrays()
    {
        QFETCH(QString, name);
        QFETCH(bool, refreshed);
        // The column and the single loudspeaker are there in each row, and the name alone decides.
        // A refresh is expected when the name belongs to a column, not when some column merely
        // exists in the project.
        loudspeaker(QStringLiteral("Column"), SystemKind::Column);
        loudspeaker(QStringLiteral("Single"), SystemKind::Single);
        CanvasCallLog calls;
        window()->UpdateKOLBeamLines(name);
        QCOMPARE(calls.take().contains(QStringLiteral("RefreshDisplay()")), refreshed);
    }

    // ---------------------------------------------------------------- small slots

    void insertPositionsComeFromTheViews_data()
    {
        QTest::addColumn<bool>("forMicrophone");
        QTest::newRow("loudspeaker") << false;
        QTest::newRow("microphone") << true;
    }

    void insertPositionsComeFromTheViews()
    {
        QFETCH(bool, forMicrophone);
        // Both stored positions get -1 throughout, a value that the signal below does not carry. A
        // coordinate that is still -1 was not written.
        for (auto &position : window()->insertPosition)
            position[0] = position[1] = position[2] = -1.0;
        double x = 1.5, y = -2.0, z = 0.25;
        emit f->Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->loudSpeakerPosition(x, y, z, forMicrophone);
        // Index 0 belongs to loudspeakers and index 1 to microphones. With the flag true the
        // values 1.5, -2.0 and 0.25 must arrive at index 1 while index 0 keeps its -1, and with
        // false the other way round.
        const double *set = window()->insertPosition[forMicrophone ? 1 : 0];
        const double *kept = window()->insertPosition[forMicrophone ? 0 : 1];
        QCOMPARE(QList<double>({set[0], set[1], set[2]}), QList<double>({1.5, -2.0, 0.25}));
        QCOMPARE(QList<double>({kept[0], kept[1], kept[2]}), QList<double>({-1.0, -1.0, -1.0}));
    }

    void supplyVoltageReachesTheToolbar_data()
    {
        // An index past the last voltage falls back to the first one, so 3 is expected to show as
        // 0.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("115 V") << 1 << 1;
        QTest::newRow("230 V") << 2 << 2;
        QTest::newRow("no such voltage") << 3 << 0;
    }

    void supplyVoltageReachesTheToolbar()
    {
        QFETCH(int, index);
        QFETCH(int, shown);
        // Wherever the toolbar's parts are: in the main toolbar or still its own.
        auto *voltage = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        if (!voltage)
            voltage = window()->predictionToolBar->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(voltage);
        // Starts from position 0 so that the rows for 1 and 2 have to move the selector; the row
        // for 3 has to end at 0.
        voltage->setCurrentIndex(0);
        window()->ElectricalConsumptionValueChanged(index);
        QCOMPARE(voltage->currentIndex(), shown);
    }

    void viewerClearsTheMapOnlyAfterViewerPredictions_data()
    {
        QTest::addColumn<bool>("modelViewPrediction");
        QTest::newRow("after a model-view prediction") << true;
        QTest::newRow("after a viewer-only prediction") << false;
    }

    void viewerClearsTheMapOnlyAfterViewerPredictions()
    {
        QFETCH(bool, modelViewPrediction);
        // The flag says what the last prediction was made for. A map from a model-view prediction
        // is kept, with no canvas call at all, while a viewer-only one is cleared by a single
        // call. UpdateObjectSettings() reads the same flag the other way round, as the rows of
        // clearRule() show.
        window()->pressureMapPrediction = modelViewPrediction;
        CanvasCallLog calls;
        window()->clearModelViewPreassureMap();
        QCOMPARE(calls.take(), modelViewPrediction ? QStringList() : QStringList{QStringLiteral("ClearPressureMap(true)")});
    }
};

// Provides main() with a QApplication, which the widgets need before the window is built. The
// class is declared in a source file, so the generated moc code has to be included after it for
// the slots to be found.
QTEST_MAIN(TestMainWindowObjectSettings)
#include "tst_main_window_object_settings.moc"
