// The main window's connections to its services, panels and windows, kept
// whole: every row of the window's list (sender, signal, receiver, slot) is
// either made exactly as listed, or waits for the issue that brings one of
// its ends and fails here once both ends are in the program. And the
// connections mended with it, driven as a user drives them: a group moved in
// its settings panel clears the map; Undo of an insertion or of a paste lets
// every settings panel go of what left the project (run under
// AddressSanitizer too); a model view's "Zoom to Extents" entry and its key
// move the camera as the side bar's button does. One main window for the
// whole program; the connection checks come last, since they disconnect and
// connect again what they find.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Systems/CabinetChainFixture.h"

#include "DataManager/Window/QelLoudspeakerSystemReport.h"
#include "DataManager/Window/QelScreenShotPreview.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Dialogs/QelProjectPreferences.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Dialogs/QelRename.h"
#include "Insert/QelAutoSplay.h"
#include "Insert/QelGeometryInsert.h"
#include "Insert/QelMultilevelVisualAidInsert.h"
#include "Insert/QelProcessorInsert.h"
#include "Import/Window/QelImportGraphics.h"
#include "Import/Window/QelImportKeldXT.h"
#include "Insert/QelFlownLSInsert.h"
#include "Interfaces/QelCustomMenu.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Dialogs/QelLayerManagement.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Processor/Window/QelSignalProcessorManagement.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/Window/QelTraceManagement.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <functional>
#include <vector>
#include <memory>

namespace {

// ---- The rows that wait, each with the issue (or two) that brings one of its ends.

// A row whose sender or receiver (or its signal or slot) is not in the
// program yet: the member and class of each end, the signal and slot in
// normalised form, and the issue or issues that bring the missing ends.
struct WaitingRow
{
    // The row's number in the window's list. everyRowIsCheckedOrWaiting puts it together with the
    // checked rows' numbers and compares the lot with AllRowNumbers(), so a number given both here
    // and in buildCheckedRows() fails just as one given in neither place does.
    int number;
    // FindEnd() compares this member name with an object's name only when the class beside it is
    // one of Qt's own. For a class of the program the class name alone decides, and the member
    // name is there for the reader and the test row's name.
    const char *sender;
    const char *senderClass;
    // Written without the code digit that the SIGNAL() macro puts in front. It goes through
    // QMetaObject::normalizedSignature() before the lookup, because indexOfSignal() compares plain
    // text: "f( const QString & )" has to become "f(QString)" to be found.
    const char *signal;
    const char *receiver;
    // The exact name that the receiver's meta object reports. An object of a subclass with its own
    // Q_OBJECT macro reports another name and is not taken for this end.
    const char *receiverClass;
    // Empty: the row's receiver is a function without an object of its own.
    const char *slot;
    // Text for the failure message in rowStillWaits; no lookup depends on it.
    const char *issue;
    // Null when one issue alone brings what is missing. rowStillWaits tests the pointer and not
    // the text before it appends " / " and this name, so an empty string here would still leave
    // the separator in the message. A row written without this member gets null from aggregate
    // initialisation.
    const char *secondIssue;
};

// None waits today: every row's two ends are in the program.
const std::vector<WaitingRow> kWaitingRows;

// Every row number of the window's list of connections to its services,
// panels and windows (the numbers between them belong to the menus, the
// side bar and the inventory).
QList<int> AllRowNumbers()
{
    // The list has to come out in ascending order and without duplicates, because
    // everyRowIsCheckedOrWaiting sorts its own numbers and compares the two lists element by
    // element. The ranges below ascend and do not overlap, which gives 236 numbers.
    QList<int> numbers;
    // Pairs of first and last number, both included: {273, 273} stands for one row, {213, 215} for
    // the three rows 213, 214 and 215. A row added to the window's list outside these pairs needs
    // a change here as well as its entry in buildCheckedRows(), otherwise the two lists no longer
    // agree.
    const int ranges[][2] = {{1, 60}, {62, 73}, {76, 100}, {106, 157}, {160, 205}, {213, 215}, {273, 273},
                             {313, 314}, {317, 317}, {319, 332}, {349, 350}, {357, 374}};
    for (const auto &range : ranges) {
        for (int n = range[0]; n <= range[1]; ++n)
            numbers << n;
    }
    // Within the ranges, rows of the menus', side bar's and inventory's list.
    for (int missing : {61, 158, 159, 318})
        numbers.removeAll(missing);
    return numbers;
}

// A row whose ends are both in the program: true when the connection is
// made (it is disconnected and made again to tell), false when not; an end
// that the window did not create fails the row as well.
struct CheckedRow
{
    // 0 marks a connection that has no number in the window's list. Such a row is still run by
    // rowIsConnected, but everyRowIsCheckedOrWaiting leaves it out of the comparison, so several
    // rows may carry it.
    int number = 0;
    // Label for the test row's name and so for the failure report. The check itself works with
    // pointers and does not read this text, which is why some labels can shorten their arguments
    // to "(...)".
    QString text;
    // Gives 1 when the connection was found, 0 when it was not, and -1 when the sender (or, for
    // the rows that name one, the receiver) is null. Running it can change the window for a
    // moment, since the usual check cuts the connection and makes it again.
    std::function<int()> check;
};

// Tells Qt's classes from the program's by the first three letters: "QPushButton" gives true,
// "QelToolBar" gives false, and so does a name that does not begin with Q. The letters are tested
// from left to right and the test stops early, so a very short name is not read beyond its end.
bool IsQtClass(const char *className)
{
    return className[0] == 'Q' && !(className[1] == 'e' && className[2] == 'l');
}

// Every object of the running program that a row can name: the window and
// what it holds, the top-level windows and what they hold, the properties
// hub and the status bar.
QList<QObject *> ProgramObjects(QelHomePage *window)
{
    // The window is put in by hand because findChildren() does not return the object it is called
    // on. The hub and the status bar are put in by hand as well, as they need not be children of
    // the window and would then be missed.
    QList<QObject *> objects{window, QelObjectPropertiesMapper::GetSharedInstance(),
                             QelStatusBar::GetStatusBar(nullptr)};
    // The search is recursive by default, so widgets deep inside pages and panels are found, along
    // with actions, timers and other objects that are no widgets.
    objects += window->findChildren<QObject *>();
    // A dialog with the window as its parent is a top-level widget too, so it can be in the list
    // already and then stands there twice. That makes no difference to FindEnd(), which stops at
    // the first match, but the length of this list is no count of objects.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == window)
            continue;
        objects << top;
        objects += top->findChildren<QObject *>();
    }
    return objects;
}

// The object standing for a row's end: one of its class (a widget of a form
// by its object name too).
QObject *FindEnd(const QList<QObject *> &objects, const char *member, const char *className)
{
    // The first match in list order wins. Where a class of the program has several objects, as the
    // model view has, the member name does not tell them apart and the one returned is simply the
    // first that was collected.
    for (QObject *object : objects) {
        // Compares the text of the class name and not the inheritance, so an object of a derived
        // class with its own meta object is passed over when its base class is asked for.
        if (qstrcmp(object->metaObject()->className(), className) != 0)
            continue;
        // Forms hold many widgets of the same Qt class, so the class alone would return some
        // arbitrary button. A QPushButton asked for as "predict" has to bear that object name too.
        if (IsQtClass(className) && object->objectName() != QLatin1String(member))
            continue;
        return object;
    }
    return nullptr;
}

// The windows the main window makes on first need, made now: the rows of
// their connections are looked at once they are there.
bool MakeWindowsMadeOnFirstNeed(QelHomePage *window)
{
    // The calls are joined by &&, so the first one that gives null ends the chain and the windows
    // after it are not made. True therefore means that all eleven are there; false leaves open how
    // many are.
    return window->ProcessorSettingsWindow() && window->ProjectPreferencesDialog() && window->AboutDialog()
           && window->LicenceAgreementWindow() && window->VersionUpdateWindow() && window->ProjectPropertiesDialog()
           && window->ImportGraphicsDialog() && window->ImportKeldXTDialog() && window->MicrophoneInsertWindow()
           && window->ScreenShotPreviewDialog() && window->ArrayToolDialog();
}

// The largest difference in a single component, not a length in space: {0, 0, 0} and {3, 4, 0}
// give 4 and not 5. That lets the camera's positions and its scale be compared in one go, with one
// limit that holds for each of the numbers.
double Distance(const QVector<double> &a, const QVector<double> &b)
{
    double largest = 0.0;
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        largest = qMax(largest, qAbs(a[i] - b[i]));
    // Lists of different length count as endlessly far apart. Without this a "smaller than" check
    // could pass on the components that the two happen to share, or on an empty list, whose loop
    // above leaves 0.
    return a.size() == b.size() ? largest : 1e300;
}

} // namespace

// The test functions share one window and one project, held by f from initTestCase to
// cleanupTestCase, and cleanup() takes away what a test built before the next test or data row
// starts. QTest runs private slots in the order of their declaration, so the place of a test in
// this class matters: the connection checks stand at the end because they cut and remake the
// connections that the driven tests above depend on.
class TestMainWindowConnections : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Loaded once in initTestCase and handed to InsertSystem() wherever a test needs a loudspeaker
    // system.
    SystemModels models;
    // Filled by buildCheckedRows(). rowIsConnected gets an index into this list as its test data,
    // so the list must stay as it is between the data function and the last of its rows. The
    // checks keep plain pointers to objects of the window and are good for as long as that window
    // lives.
    QList<CheckedRow> checkedRows;

    // f is empty before initTestCase and after cleanupTestCase, and this accessor does not test
    // for it, so it may be used only between the two.
    QelHomePage *window() const { return f->window.get(); }
    QelProject *project() const { return f->project; }
    static QelModelSpaceView *view(int position)
    {
        // The number is cast without a range check. The callers in this class pass 0 to 3 or a
        // named position.
        return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION(position));
    }
    QelActionExecution *executor() const { return project()->getActionExe(); }
    // The tests compare this count with one taken earlier instead of expecting a fixed number,
    // because setting up the scene can add undo steps of its own.
    int undoCount() const { return executor()->GetActionHistory()->UndoList().size(); }

    QList<QelObject *> objects() const
    {
        // The list is a copy made at the moment of the call. cleanup() relies on that: it deletes
        // the objects one after the other while the layers' own lists change. For the same reason
        // a list taken before a paste can be compared with the state after it.
        QList<QelObject *> all;
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            for (QelObject *object : layer->GetObjectList())
                all << object;
        }
        return all;
    }
    // The one object that is not among those (with groupsOnly, the one
    // group).
    QelObject *addedSince(const QList<QelObject *> &before, bool groupsOnly = false) const
    {
        // Objects are told apart by their address and not by their name, so a pasted copy counts
        // as new whatever name it was given. With groupsOnly the members that come along with a
        // group are passed over: a new group with two new members gives three additions, of which
        // one is a group.
        QList<QelObject *> added;
        for (QelObject *object : objects()) {
            if (!before.contains(object)
                && (!groupsOnly || QelObjectAssembly::IsGroupKind(object->GetPrimitiveType())))
                added << object;
        }
        // Null for no addition as well as for several. A caller that checks the result for null
        // thus also notices a paste that brought more than it should.
        return added.size() == 1 ? added.first() : nullptr;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The key goes to the main window, with Control unless the caller says otherwise. The
        // tests use it for page changes (1 and 2), copy and paste (C and V) and undo (Z), so they
        // run through the same shortcuts as a user's keys.
        QTest::keyClick(window(), Qt::Key(key), modifiers);
        // Lets events that the shortcut posted be handled before the caller looks at the result.
        QApplication::processEvents();
    }
    // A user's click on the name in the table.
    void clickRow(QTableWidget *table, const QString &name)
    {
        const int row = InventoryWindow::RowOf(table, name);
        // A failed check in a helper returns from the helper only. The test is marked as failed at
        // that point, but its function goes on after the call, so the statements behind a call of
        // clickRow() can run without the click having happened.
        QVERIFY2(row >= 0, qPrintable(name));
        QTableWidgetItem *cell = table->item(row, 0);
        // The row has to be scrolled into view first. visualItemRect() gives its place in viewport
        // coordinates, and for a row outside the visible part the centre would lie outside the
        // viewport, where a click does not reach the cell.
        table->scrollToItem(cell);
        // The click goes to the viewport, since that is the widget which receives mouse events for
        // the cells and whose coordinates visualItemRect() uses.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
        QApplication::processEvents();
    }

    // A microphone inserted as the insert window inserts it (one undo step).
    QelObject *insertMicrophone(const QString &name)
    {
        // The record gets the same place, 1.0, 2.0 and 1.5, as is passed to AddLoudSpeaker()
        // below. Change one and the other has to follow, or record and drawn object disagree about
        // where the microphone stands.
        auto *record = new QelMicrophone(name, 2, f->FirstLayer()->GetGUID(), 1.0f, 2.0f, 1.5f);
        // Record and name are filed before the object is added, so that they can be found under
        // the name while AddLoudSpeaker() runs.
        project()->microphones.insert(name, record);
        project()->microphoneNames << name;
        const double at[3] = {1.0, 2.0, 1.5}, zero[3] = {0.0, 0.0, 0.0};
        // A microphone goes through the same call as the loudspeakers; the type at the end of the
        // arguments makes the difference. A false result leads to the branch that withdraws what
        // was filed above.
        if (!project()->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0},
                                       f->FirstLayer()->GetLayerName(), false, name, false, {false}, 0, 0, 0, {},
                                       false, 0, QEL_SPEAKER_MICROPHONE)) {
            // Withdraws both entries before the record is deleted. Left in the map, the entry
            // would point to freed memory, and the name would stay taken for the next test. On
            // success the record stays filed in the project and is not deleted here.
            project()->microphones.remove(name);
            project()->microphoneNames.removeAll(name);
            delete record;
            return nullptr;
        }
        InventoryWindow::Canvases()->Render(false, false, false);
        // Looks the object up by name, so the caller gets null when the project has no object
        // filed for it. The caller checks this once for both kinds of failure.
        return project()->microphoneObjects.value(name, nullptr);
    }

    // Two systems or two microphones (from x) grouped by the Group command,
    // listed as the command lists the group.
    QelObject *group(bool loudspeakers, const QString &name, double x = 0.0)
    {
        // The members are collected in the order in which they are made and handed to the Group
        // command in that order.
        QList<QelObject *> members;
        if (loudspeakers) {
            // Built and filed as the insert page builds them, listed as the
            // page's "inserted" signal lists them.
            for (const QString &side : {QStringLiteral(" L"), QStringLiteral(" R")}) {
                // Two flown systems with the side added to the group's name: "Stage" gives "Stage
                // L" and "Stage R". The names have to differ from each other and from the group's,
                // as tables and project maps find things by name.
                QelSystemObject *system = InsertSystem(project(), models, SystemKind::Flown, name + side, "Layer 0");
                if (!system)
                    return nullptr;
                // Drawn before the system is listed, once for each system and not once for both.
                InventoryWindow::Canvases()->Render(false, false, false);
                // Called directly with the arguments that the insert page's signal would carry,
                // because InsertSystem() works without the page and so sends no such signal to the
                // window.
                window()->UpdateLoudspeaker(system->GetName(), KindTypeText(SystemKind::Flown), true,
                                            InventoryTypeOf(SystemKind::Flown));
                members << system;
            }
        } else {
            // Named after the group with " 1" and " 2", the second half a unit further along x, so
            // that the two do not stand in the same place.
            members = {f->Microphone(name + QStringLiteral(" 1"), nullptr, x),
                       f->Microphone(name + QStringLiteral(" 2"), nullptr, x + 0.5)};
        }
        // Null when the grouping did not come about. The row below is then not added, and the
        // caller's own check ends the test.
        QelObject *made = f->Group(members, name);
        // Drawn, a group of loudspeakers gets its row from the window.
        if (made && loudspeakers && InventoryWindow::RowOf(f->ui()->LoudSpeakerTable, name) < 0)
            InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, name, QStringLiteral("Grouped Loudspeakers"));
        return made;
    }

    QVector<double> cameraOf(QelModelSpaceView *modelView) const
    {
        // Takes the camera of the renderer that the view uses at the moment of the call, so two
        // calls compare the view's present state and not a camera kept from earlier.
        vtkCamera *camera = modelView->GetCurrentRenderer()->GetActiveCamera();
        double position[3], focus[3];
        camera->GetPosition(position);
        camera->GetFocalPoint(focus);
        // Seven numbers: the position, the point looked at, and the parallel scale, which carries
        // the zoom of a parallel projection. Roll and view angle are not among them, so a change
        // in those alone goes unnoticed by Distance().
        return {position[0], position[1], position[2], focus[0], focus[1], focus[2], camera->GetParallelScale()};
    }
    void moveCameraAway(QelModelSpaceView *modelView) const
    {
        // Puts the camera at fixed coordinates far from what is drawn. The values are absolute, so
        // a second call leads back to the same numbers, and the zoom test can start twice from one
        // place.
        vtkCamera *camera = modelView->GetCurrentRenderer()->GetActiveCamera();
        camera->SetFocalPoint(40.0, -25.0, 0.0);
        camera->SetPosition(40.0, -25.0, 90.0);
        camera->SetParallelScale(200.0);
        // In a parallel projection the zoom divides the scale: 200 / 0.25 = 800. The scale has to
        // be set before it, as the factor works on the present value; without that line each
        // further call would multiply the scale by four.
        camera->Zoom(0.25);
        // Draws the moved camera at once, so that the view on screen agrees with it before the
        // test clicks or presses a key.
        modelView->renderWindow()->Render();
    }

    void buildCheckedRows();

private slots:
    void initTestCase()
    {
        // A failure here ends the run: QTest executes no test function when initTestCase has
        // failed. The tests can therefore use f, its project and the models without checking them
        // again.
        QVERIFY(models.Load());
        f.reset(new InventoryWindow);
        QVERIFY(f->project);
    }

    void cleanupTestCase()
    {
        // The window goes first and the registry is released after it, so that the release happens
        // when no window and no project of this test are left to use it.
        f.reset();
        ReleaseChainRegistry();
    }

    void cleanup()
    {
        // Runs after every test function and after every single data row, also when the test has
        // failed halfway. It must therefore cope with whatever state the test was in and must not
        // expect a panel, a selection or a menu to be there.
        QelHomePage *w = window();
        // A context menu that a failed test left open would still take the mouse input of the next
        // one, so it is closed before anything else.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // groupMovedInItsPanelClearsTheMap sets this flag by hand; left true, it would make later
        // edits behave as if a map were on screen. The prediction may not exist yet, hence the
        // test for null.
        if (project()->prediction)
            project()->prediction->isPressureMapCalculated = false;
        // The panels are hidden and let go of their objects before the objects are deleted further
        // down. In the other order a panel could still hold a pointer to a freed object when the
        // next test shows it.
        w->HideSettingsPanelsExcept(QelSettingsPanel::Count);
        w->microphoneSettings->ResetMicrophone();
        w->groupedLSSettings->ResetGroupedSystemObject();
        w->groupedMicSettings->ResetMicrophone();
        // The next test starts from the model view page, whichever page this one brought forward
        // with its keys.
        w->centralTabs->raiseTab(w->modelViewPage);
        // The selection is emptied before the objects go, so that no picked identifier stands for
        // an object that no longer exists.
        project()->setPickedIdList({});
        for (QelObject *object : objects())
            f->Delete(object);
        // After the deletions and not before them, so that steps which a deletion might leave in
        // the history are dropped as well and an undo in the next test cannot reach back into this
        // one.
        executor()->ClearActionHistory();
        for (QTableWidget *table : {f->ui()->LoudSpeakerTable, f->ui()->microPhonesTableWidget,
                                    f->ui()->GeometryTable}) {
            // Keeps the table's own signals quiet while it is emptied. The window's slots would
            // otherwise react to the changes for objects that have just been deleted.
            const QSignalBlocker blocker(table);
            table->clearSelection();
            // Removes the rows and not just their text. The tests find their rows by name, and a
            // stale row named "Desk" would be found in place of the new one.
            table->setRowCount(0);
        }
        // The names and records left from the test are forgotten, so that the next data row can
        // use the same names again: "Desk" and "Side" come up in several rows of
        // undoLetsEveryPanelGo.
        project()->microphones.clear();
        project()->microphoneNames.clear();
        project()->microphoneObjects.clear();
        project()->loudspeakerObjects.clear();
        project()->flownArrays.clear();
    }

    // ---- A group moved in its settings panel.

    void groupMovedInItsPanelClearsTheMap_data()
    {
        // One row with the flag for a calculated map set and one without, so the test tells
        // "clears the map when there is one" from "clears on every move".
        QTest::addColumn<bool>("mapShown");
        QTest::newRow("a map on screen goes") << true;
        QTest::newRow("nothing to clear without a map") << false;
    }
    void groupMovedInItsPanelClearsTheMap()
    {
        // The same steps run for both rows; the flag set on the prediction and the expected number
        // of calls are what differ.
        QFETCH(bool, mapShown);
        QelObject *made = group(true, QStringLiteral("Stage"));
        QVERIFY(made);
        // The Object Settings page brought forward as the user does.
        press(Qt::Key_2);
        // The panel is opened by the group's name, and the two checks below make sure that it is
        // on screen and holds this very group. An edit in a panel that shows something else would
        // prove nothing.
        window()->ShowSettingsPanel(QelSettingsPanel::GroupedLoudspeakers, true, made->GetName());
        QelGroupedLSObjectSettings *panel = window()->groupedLSSettings;
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->GetGroupedObject(), made);
        QVERIFY(project()->prediction);
        // The flag is set directly, as the test needs the state "a map is shown" and not a real
        // prediction.
        project()->prediction->isPressureMapCalculated = mapShown;
        // Looked up by object name and taken as the general spin box class, so the test does not
        // depend on which kind of spin box the form uses.
        auto *x = panel->findChild<QAbstractSpinBox *>(QStringLiteral("xRefPos"));
        QVERIFY(x);
        // Read from the group's own properties and not from the field, so that the check below
        // tells whether the move reached the object.
        const float before = made->GetPrimitiveProperties()->getX();
        // Made right before the typing, after the panel has been opened, so that the calls counted
        // are those of the edit and not those of the preparation.
        CanvasCallLog calls;
        CommitTyped(x, QStringLiteral("3"));
        // Comes before the count on purpose. If the typed value did not move the group, no map
        // would be cleared either, and the row without a map would pass without having tested
        // anything.
        QVERIFY(made->GetPrimitiveProperties()->getX() != before);
        // Compares the exact number, so clearing twice for one move fails as well as not clearing
        // at all.
        QCOMPARE(calls.take().count(QStringLiteral("ClearPressureMap(true)")), mapShown ? 1 : 0);
    }

    // ---- Undo lets the panels go of what it takes away.

    void undoLetsEveryPanelGo_data()
    {
        // The panel kind travels as an int, because a test data column needs a type known to Qt's
        // meta type system. The test casts it back to the enumeration.
        QTest::addColumn<int>("panelKind");
        QTest::addColumn<bool>("paste");
        QTest::newRow("microphone panel, insertion undone") << int(QelSettingsPanel::Microphone) << false;
        QTest::newRow("microphone panel, paste undone") << int(QelSettingsPanel::Microphone) << true;
        // For the two groups the step undone is the grouping itself. The members are made before
        // it and stay in the project; it is the group shown in the panel that goes.
        QTest::newRow("grouped loudspeakers panel, grouping undone")
            << int(QelSettingsPanel::GroupedLoudspeakers) << false;
        QTest::newRow("grouped loudspeakers panel, paste undone") << int(QelSettingsPanel::GroupedLoudspeakers) << true;
        QTest::newRow("grouped microphones panel, grouping undone") << int(QelSettingsPanel::GroupedMicrophones)
                                                                    << false;
        QTest::newRow("grouped microphones panel, paste undone") << int(QelSettingsPanel::GroupedMicrophones) << true;
    }
    // The object shown in the panel is the one the undone step brought: no
    // panel may keep it once it is gone, and the panel shows something
    // else afterwards without touching it.
    void undoLetsEveryPanelGo()
    {
        QFETCH(int, panelKind);
        QFETCH(bool, paste);
        // The three flags and values that follow steer both the building of the object and the
        // choice of table, so a further panel kind has to be considered in each of them.
        const auto kind = QelSettingsPanel(panelKind);
        const bool microphone = kind == QelSettingsPanel::Microphone;
        const bool loudspeakers = kind == QelSettingsPanel::GroupedLoudspeakers;
        // Grouped microphones are listed in the microphone table together with the single ones, so
        // two of the three panel kinds share it.
        QTableWidget *table = loudspeakers ? f->ui()->LoudSpeakerTable : f->ui()->microPhonesTableWidget;
        QelHomePage *w = window();
        // Asks the panel afresh at each call, which makes the same lambda good for the time before
        // the undo, after it and after the unknown name. The result is a plain const void pointer
        // because the panels hand out different types and the test needs only null or not null.
        const auto bound = [w, kind]() -> const void * {
            // The default branch stands for the grouped microphones panel, the third kind in the
            // data. A new kind without its own case would silently be answered by that panel.
            switch (kind) {
            case QelSettingsPanel::Microphone: return w->microphoneSettings->GetCurrentMicrophone();
            case QelSettingsPanel::GroupedLoudspeakers: return w->groupedLSSettings->GetGroupedObject();
            default: return w->groupedMicSettings->GetGroupedObject();
            }
        };

        // The name under which the panel is opened later. It is read from the object that was
        // made, since a pasted copy has a name that the test does not choose.
        QString shownName;
        if (microphone && !paste) {
            // This way of making the microphone matters here, as the insertion itself has to be
            // the last undo step. In the paste row the step to undo is the paste, and the original
            // may come from the fixture.
            QelObject *inserted = insertMicrophone(QStringLiteral("Desk"));
            QVERIFY(inserted);
            shownName = inserted->GetName();
        } else {
            // Counted before the members are made. The members may add steps too, so the check
            // after the grouping asks for more steps than before and not for exactly one more.
            const int steps = undoCount();
            QelObject *original = microphone ? f->Microphone(QStringLiteral("Desk"))
                                             : group(loudspeakers, QStringLiteral("Side"));
            QVERIFY(original);
            if (paste) {
                // Waits for the row instead of expecting it at once; the macro keeps the event
                // loop running and gives up after its time limit.
                QTRY_VERIFY(InventoryWindow::RowOf(table, original->GetName()) >= 0);
                // Copy works on the selection, so the original is picked in its table first, the
                // way a user would do it.
                clickRow(table, original->GetName());
                press(Qt::Key_C);
                // Has to be taken between copy and paste. Taken earlier it could miss the
                // original, which would then count as an addition and make addedSince() return
                // null.
                const QList<QelObject *> before = objects();
                press(Qt::Key_V);
                // For a group only the added group is asked for, since its members are additions
                // as well. A single microphone is no group and would be passed over that way,
                // hence the negated flag.
                QelObject *copy = addedSince(before, !microphone);
                QVERIFY(copy);
                shownName = copy->GetName();
            } else {
                // Makes sure that there is a step to undo which belongs to this object. Without it
                // the undo below might take back something else and the panel would rightly keep
                // its group.
                QVERIFY(undoCount() > steps);
                shownName = original->GetName();
            }
        }
        // Taken after the object is complete, so that the later check can ask for exactly one step
        // less.
        const int stepsBefore = undoCount();
        QVERIFY(stepsBefore > 0);
        press(Qt::Key_2);
        w->ShowSettingsPanel(kind, true, shownName);
        QVERIFY(w->SettingsPanelRowOf(kind).panel->isVisible());
        // The panel has to hold the object before the undo. Otherwise the check for an empty panel
        // afterwards would pass without the panel ever having let go of anything.
        QVERIFY(bound());

        // Undo as the user gives it.
        w->ui->actionUndo->setEnabled(true);
        // Undo by its shortcut and not by a call of the slot. A disabled action does not answer
        // its shortcut, which is why the action is switched on first, whatever state the window
        // had left it in.
        press(Qt::Key_Z);
        // One step exactly: an undo that did nothing or took back two steps would make the
        // following checks meaningless.
        QCOMPARE(undoCount(), stepsBefore - 1);
        // The undo alone has to empty the panel, so this is asked before anything else is shown in
        // it.
        QVERIFY2(!bound(), "the panel still holds the object that the undo took away");
        // Another object shown afterwards, whatever the lookup finds.
        w->ShowSettingsPanel(kind, true, QStringLiteral("No Such Object"));
        // A name that no object has must leave the panel empty. It must not fall back to the
        // object shown before.
        QVERIFY(!bound());
        // What reads a panel's object again finds none (a kept pointer
        // would be read here after it was freed).
        w->UndoRedoSyncForObjectSettings();
        w->onZoomToExtentBtnClicked();
    }

    // ---- Undo of a system's insertion lets its settings panel go.

    void undoOfAnInsertionLetsTheSystemPanelGo_data()
    {
        // Two columns, as the kind of system and its settings panel are two separate enumerations.
        // Each row pairs them by hand, and both go as int and are cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("panelKind");
        // A wrong pair would open a panel that cannot show the system, so a new system kind needs
        // its own panel named here and a case for it in the lambda of the test.
        QTest::newRow("flown") << int(SystemKind::Flown) << int(QelSettingsPanel::Flown);
        QTest::newRow("ground-stacked") << int(SystemKind::GroundStacked) << int(QelSettingsPanel::GroundStacked);
        QTest::newRow("point source") << int(SystemKind::PointSource) << int(QelSettingsPanel::PointSource);
        QTest::newRow("N-point source") << int(SystemKind::NPointSource) << int(QelSettingsPanel::NPointSource);
        QTest::newRow("gradient") << int(SystemKind::Gradient) << int(QelSettingsPanel::Gradient);
        QTest::newRow("single") << int(SystemKind::Single) << int(QelSettingsPanel::Individual);
    }
    // The panel shows the system the undone step inserted: once the record
    // has left the project the panel is hidden and holds nothing, and a
    // later look at its record finds none.
    void undoOfAnInsertionLetsTheSystemPanelGo()
    {
        QFETCH(int, kind);
        QFETCH(int, panelKind);
        const auto systemKind = SystemKind(kind);
        const auto panel = QelSettingsPanel(panelKind);
        QelHomePage *w = window();
        // Taken before the insertion, so that the count has to rise by one and then come back to
        // this very number.
        const int steps = undoCount();
        const QString name = QStringLiteral("Undone");
        QelSystemObject *system = InsertSystem(project(), models, systemKind, name, "Layer 0");
        QVERIFY(system);
        InventoryWindow::Canvases()->Render(false, false, false);
        // Lists the system in the window's table as the insert page's signal would. The count
        // checked right after shows that insertion, drawing and listing together make up one undo
        // step.
        w->UpdateLoudspeaker(system->GetName(), KindTypeText(systemKind), true, InventoryTypeOf(systemKind));
        QCOMPARE(undoCount(), steps + 1);
        press(Qt::Key_2);
        w->ShowSettingsPanel(panel, true, name);
        // The widget is kept as a plain pointer for the checks after the undo. The panel belongs
        // to the window and is hidden by the undo, not destroyed.
        QWidget *shown = w->SettingsPanelRowOf(panel).panel;
        QVERIFY(shown && shown->isVisible());
        // Each panel class has its own function for this, so the lambda picks the panel by kind;
        // the default branch serves the individual panel. It asks at the time of the call and can
        // be used before and after the undo.
        const auto lost = [w, panel]() {
            switch (panel) {
            case QelSettingsPanel::Flown: return w->flownSettings->LostBoundRecord();
            case QelSettingsPanel::GroundStacked: return w->groundStackedSettings->LostBoundRecord();
            case QelSettingsPanel::PointSource: return w->pointSourceSettings->LostBoundRecord();
            case QelSettingsPanel::NPointSource: return w->nPointSourceSettings->LostBoundRecord();
            case QelSettingsPanel::Gradient: return w->gradientSettings->LostBoundRecord();
            default: return w->individualSettings->LostBoundRecord();
            }
        };
        // Expected false here as well as after the undo, for two different reasons: now the panel
        // holds a record that is still filed, later it must hold none. True would mean that it
        // clings to a record which has left the project.
        QVERIFY(!lost());

        w->ui->actionUndo->setEnabled(true);
        press(Qt::Key_Z);
        // Back to the count before the insertion, which proves that the step undone is the
        // insertion and not a later one.
        QCOMPARE(undoCount(), steps);
        // Looks into the project's own map for this kind of system. It separates an undo that
        // failed to remove the record from a panel that failed to notice the removal.
        QVERIFY2(!MapOf(project(), systemKind).contains(name), "the undo left the record filed");
        QVERIFY2(!lost(), "the panel still holds the record that the undo took away");
        // isHidden() tells whether the panel itself was hidden. !isVisible() would also be true if
        // merely the page around it had gone to the back, and would let a panel pass that still
        // shows the lost system there.
        QVERIFY2(shown->isHidden(), "the panel still shows the system that the undo took away");
        w->UndoRedoSyncForObjectSettings();
    }

    // ---- The point-source panel follows undo.

    // The panel open on a point source, the array moved in it and the move
    // undone: the panel shows the undone place, and a cabinet row changed in
    // it afterwards keeps the array there.
    void pointSourcePanelKeepsTheUndonePlace()
    {
        QelHomePage *w = window();
        const QString name = QStringLiteral("Arc");
        // The project's map for point sources is what this test reads the place from, so the kind
        // given here and the map used in the lambda below belong together.
        QelSystemObject *system = InsertSystem(project(), models, SystemKind::PointSource, name, "Layer 0");
        QVERIFY(system);
        InventoryWindow::Canvases()->Render(false, false, false);
        w->UpdateLoudspeaker(system->GetName(), KindTypeText(SystemKind::PointSource), true,
                             InventoryTypeOf(SystemKind::PointSource));
        // Picked in the loudspeaker table, as the user opens its panel.
        QTRY_VERIFY(InventoryWindow::RowOf(f->ui()->LoudSpeakerTable, name) >= 0);
        // The selection opens the panel here, with no call of ShowSettingsPanel(), so the test
        // also covers the way from the table to the panel.
        clickRow(f->ui()->LoudSpeakerTable, name);
        press(Qt::Key_2);
        QelPointSourceLSObjectSettings *panel = w->pointSourceSettings;
        QVERIFY(panel->isVisible());
        // Reads the record out of the project at each call instead of keeping a pointer, as an
        // undo might replace the record or its anchor. With no record or no anchor it gives -1e9,
        // a place that no array in this test has, so the comparison fails instead of crashing.
        const auto anchorX = [this, &name]() {
            QelSystemLoudSpeakerArray *record = project()->pointSourceArrays.value(name, nullptr);
            return record && record->getAnchor() ? record->getAnchor()->getX() : -1e9;
        };
        const double before = anchorX();
        auto *x = panel->findChild<QAbstractSpinBox *>(QStringLiteral("xRefPos"));
        QVERIFY(x);
        // The text is kept as well as the anchor's value. The anchor shows what the system holds,
        // the text what the panel shows, and the test is about the two agreeing.
        const QString shownBefore = x->text();
        const int steps = undoCount();
        CommitTyped(x, QStringLiteral("7"));
        // The typed number is in the unit of the field, which need not be that of the anchor, so
        // the test asks for a change and not for 7.
        QVERIFY(qAbs(anchorX() - before) > 1e-6);
        // One committed edit makes one undo step. With two, the single undo below would bring back
        // a half-way state.
        QCOMPARE(undoCount(), steps + 1);

        w->ui->actionUndo->setEnabled(true);
        press(Qt::Key_Z);
        QCOMPARE(undoCount(), steps);
        // The system itself is back at its old place. This is checked before the panel's text, so
        // that a failure shows whether the undo or the panel is at fault.
        QCOMPARE(anchorX(), before);
        // The undo let go of the selection, which hides the panels; the
        // panel open at the step re-read its system all the same: its fields
        // hold the undone place, not the one typed before.
        QCOMPARE(x->text(), shownBefore);
        // Picks the system again, since the undo dropped the selection and with it the visible
        // panel. The field must show the same text after this second opening.
        clickRow(f->ui()->LoudSpeakerTable, name);
        QVERIFY(panel->isVisible());
        QCOMPARE(x->text(), shownBefore);
        // A step that moves the array behind the panel's back (nothing fills
        // the panel on its way): the sync after the step shows the new place.
        auto *xBox = qobject_cast<QDoubleSpinBox *>(x);
        // The value is used as a divisor in the next statement, so a place at zero has to be ruled
        // out.
        QVERIFY(xBox && qAbs(before) > 1e-9);
        // Ratio between the number in the field and the one in the anchor, so the test works in
        // whichever unit is shown. With an anchor at 2.0 and 5.0 in the field the ratio is 2.5,
        // and after the move to 4.0 the field has to show 10.0.
        const double toDisplay = xBox->value() / before;
        // Written straight into the anchor. No signal of the panel is involved, so the field can
        // only learn of the new place through the sync that follows.
        project()->pointSourceArrays.value(name)->getAnchor()->setX(before + 2.0);
        w->UndoRedoSyncForObjectSettings();
        QCOMPARE(xBox->value(), (before + 2.0) * toDisplay);

        // An edit of the cabinet rows, which stores the rows and the fields
        // into the system: the first cabinet's centre line switched (the
        // splay lists need the models' data, which these systems do without).
        auto *table = panel->findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        QVERIFY(table);
        // The cell holds a widget inside a frame, so the button is fetched through the frame's
        // helper and not as the cell widget itself. Row 0, column 3 is the centre line of the
        // first cabinet.
        auto *centreLine = QelCellFrame::ChildAt<QAbstractButton>(table, 0, 3);
        QVERIFY(centreLine);
        const bool was = centreLine->isChecked();
        // click() toggles the button and sends its signals as a mouse click would, which sets off
        // the storing of rows and fields.
        centreLine->click();
        // Confirms that the edit took place. With an unchanged button nothing would have been
        // stored, and the last check would pass for no reason.
        QCOMPARE(centreLine->isChecked(), !was);
        QApplication::processEvents();
        // Storing writes the fields back into the system along with the rows. Had the panel kept
        // an old number in its x field, this edit would have moved the array back there without
        // the user touching the position.
        QCOMPARE(anchorX(), before + 2.0);
    }

    // ---- Zoom to Extents from a model view.

    void zoomToExtentsFromAModelView_data()
    {
        // Both ways must end where the side bar's button ends. The test first records that result
        // and then starts again from the same place with the menu or the key.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the context menu's entry") << false;
        QTest::newRow("Control+0 in the view") << true;
    }
    void zoomToExtentsFromAModelView()
    {
        QFETCH(bool, byKey);
        // Something has to be in the scene for the camera to fit; the cuboid gives the view an
        // extent that does not change during the test.
        QVERIFY(f->Venue(QEL_CUBOID, QStringLiteral("Stage")));
        // The Model View page brought forward as the user does.
        press(Qt::Key_1);
        QelModelSpaceView *first = view(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(first && first->isVisible());
        // A click on a hidden or disabled button has no effect, so both are checked before the
        // button serves as the reference.
        auto *button = window()->findChild<QPushButton *>(QStringLiteral("zoomToExtentBtn"));
        QVERIFY(button && button->isVisible() && button->isEnabled());

        // What the side bar's button does.
        moveCameraAway(first);
        // The starting place, kept so that the second way can be shown to begin at the same
        // numbers.
        const QVector<double> away = cameraOf(first);
        QTest::mouseClick(button, Qt::LeftButton);
        // The reference result. The test does not work out for itself where the camera belongs, it
        // takes the button's answer and asks the other ways for the same.
        const QVector<double> fitted = cameraOf(first);
        // If the button did nothing, the reference would equal the starting place, and a menu
        // entry or key that did nothing either would pass the final check.
        QVERIFY2(Distance(away, fitted) > 1.0, "the button left the camera where it was");

        moveCameraAway(first);
        // Compared with 0.0 the macro leaves no room for rounding, so the seven numbers have to be
        // exactly those of the first start.
        QCOMPARE(Distance(cameraOf(first), away), 0.0);
        // The key is sent to the view itself and not through press(), which would send it to the
        // main window.
        if (byKey) {
            first->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(first, Qt::Key_0, Qt::ControlModifier);
        } else {
            // A right press in the view, as its interactor hands it on, then
            // Tools > Zoom to Extents.
            first->SetCurrentTool(QEL_TOOLS_SELECT);
            // The events are put in at the interactor, one level below Qt's mouse handling, so the
            // view's own observers open the menu.
            vtkRenderWindowInteractor *interactor = first->interactor();
            // The middle of the view, in pixels, with Control and Shift given as not pressed. The
            // position has to be set before the events are invoked, as the observers read it from
            // the interactor.
            interactor->SetEventInformation(first->width() / 2, first->height() / 2, 0, 0);
            interactor->InvokeEvent(vtkCommand::RightButtonPressEvent);
            interactor->InvokeEvent(vtkCommand::RightButtonReleaseEvent);
            // A guarded pointer, because the menu is deleted while the test still looks at it. It
            // turns null by itself at that moment, which the wait at the end uses as its signal.
            QPointer<QelCustomMenu> menu;
            // The assignment is the condition: the macro repeats it until the active popup is a
            // menu of this class. The extra parentheses keep the assignment together as one
            // expression.
            QTRY_VERIFY((menu = qobject_cast<QelCustomMenu *>(QApplication::activePopupWidget())));
            QAction *tools = nullptr;
            for (QAction *action : menu->actions()) {
                // The text is compared with its leading blanks, as the menu uses them for
                // indentation. Asking for a submenu as well rules out a plain entry with the same
                // text.
                if (action->menu() && action->text() == QLatin1String("      Tools"))
                    tools = action;
            }
            QVERIFY(tools);
            // Opens the submenu by a click in the middle of its entry, in the menu's own
            // coordinates.
            QTest::mouseClick(menu.data(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(tools).center());
            QMenu *sub = tools->menu();
            QTRY_VERIFY(sub->isVisible());
            // Found by object name and not by text, so a change of the wording does not break the
            // test.
            QAction *entry = sub->findChild<QAction *>(QStringLiteral("OnZoomToExtentsContextMenuClick"));
            QVERIFY(entry);
            QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, sub->actionGeometry(entry).center());
            // Null once the menu has been destroyed, not merely hidden. Only then is the camera
            // looked at.
            QTRY_VERIFY(!menu);
        }
        // A small tolerance is enough here because both ways start from identical numbers and
        // should run the same fitting.
        QVERIFY2(Distance(cameraOf(first), fitted) < 1e-9, "the camera is not where the button puts it");
    }

    // ---- The window's connections, kept whole (these come last).

    // Every row of the list is here once: made, or waiting.
    void everyRowIsCheckedOrWaiting()
    {
        // Builds the rows anew, so this test needs no other test to have run before it.
        buildCheckedRows();
        QList<int> listed;
        // qAsConst() keeps the loop from detaching the list, which would copy the rows and their
        // checks.
        for (const CheckedRow &row : qAsConst(checkedRows)) {
            if (row.number > 0)
                listed << row.number;
        }
        for (const WaitingRow &row : kWaitingRows)
            listed << row.number;
        // Rows 0 are the window's connections outside its numbered list.
        listed.removeAll(0);
        // The checked rows stand in the order of their senders and not of their numbers, while
        // AllRowNumbers() ascends.
        std::sort(listed.begin(), listed.end());
        // The lists are compared whole. A row that is missing, one that is listed twice and one
        // whose number is not in the list all make them differ, the first two already by their
        // length.
        QCOMPARE(listed, AllRowNumbers());
    }

    void rowIsConnected_data()
    {
        // Builds the rows here as well, so that rowIsConnected can be run alone by its name. QTest
        // calls the data function once before the rows, so the indices stay good for all of them.
        buildCheckedRows();
        // The row is handed over as an index because its check is a std::function, which is no
        // ready-made type for a test data column.
        QTest::addColumn<int>("index");
        for (int i = 0; i < checkedRows.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("row %1: %2").arg(checkedRows[i].number).arg(checkedRows[i].text)))
                << i;
    }
    void rowIsConnected()
    {
        QFETCH(int, index);
        // Runs the check once and keeps the outcome, as the check itself cuts and remakes the
        // connection.
        const int outcome = checkedRows[index].check();
        // Two checks for one outcome, to give two different messages: -1 is a missing object, 0 an
        // object that is there but not connected.
        QVERIFY2(outcome >= 0, "an end of the row was not created by the window");
        QVERIFY2(outcome == 1, "the window does not make this connection");
    }

    void rowStillWaits_data()
    {
        // As in rowIsConnected the row goes by index, here into kWaitingRows. The index -1 stands
        // for "no row" and makes the test skip.
        QTest::addColumn<int>("index");
        // A table without rows would run the check once without data.
        if (kWaitingRows.empty())
            QTest::newRow("no row waits") << -1;
        for (int i = 0; i < int(kWaitingRows.size()); ++i)
            QTest::newRow(qPrintable(QStringLiteral("row %1: %2 %3").arg(kWaitingRows[i].number)
                                         .arg(QLatin1String(kWaitingRows[i].sender), QLatin1String(kWaitingRows[i].signal))))
                << i;
    }
    // A waiting row's ends, looked for in the running program: once both
    // are there, the row belongs with the checked ones (and its connection
    // with the window's).
    void rowStillWaits()
    {
        QFETCH(int, index);
        if (index < 0)
            QSKIP("every row's ends are in the program");
        const WaitingRow &row = kWaitingRows[index];
        // Every end the window makes on first need is there.
        QVERIFY(MakeWindowsMadeOnFirstNeed(window()));
        // Collected after the windows made on first need are there; before that their objects
        // could not be found, and a row would go on waiting although its end exists.
        const QList<QObject *> all = ProgramObjects(window());
        QObject *sender = FindEnd(all, row.sender, row.senderClass);
        QObject *receiver = FindEnd(all, row.receiver, row.receiverClass);
        // A sender alone is not enough, the signal must be declared in its class or a base class
        // too. The null test comes first and guards the access to the meta object.
        const bool signalThere =
            sender && sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(row.signal)) >= 0;
        // With an empty slot the receiver's presence is enough, since there is no method to look
        // for. Otherwise the lookup covers every kind of method known to the meta object and not
        // just slots.
        const bool slotThere = receiver && (!*row.slot
                                            || receiver->metaObject()->indexOfMethod(
                                                   QMetaObject::normalizedSignature(row.slot))
                                                   >= 0);
        // Joins one or two issues for the message: "A" alone or "A / B".
        const QString brought = QLatin1String(row.issue)
                                + (row.secondIssue ? QStringLiteral(" / ") + QLatin1String(row.secondIssue) : QString());
        QVERIFY2(!(signalThere && slotThere),
                 qPrintable(QStringLiteral("both ends of row %1 exist now (brought by \"%2\"): connect it and move it "
                                           "to the checked rows")
                                .arg(row.number)
                                .arg(brought)));
        // A connection from the signal to that receiver says the same, unless
        // a checked row connects that signal to the receiver's other slot
        // (row 92 beside row 93); the check would also cut that connection.
        const bool sharedWithCheckedRow = row.number == 93;
        if (signalThere && receiver && !sharedWithCheckedRow) {
            // The signal is taken as a QMetaMethod by its index, because the row holds it as text
            // and no member pointer is available.
            const QMetaMethod signal =
                sender->metaObject()->method(sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(row.signal)));
            // An invalid method in place of the slot means "whichever slot of this receiver".
            // disconnect() gives true when it has cut something, so true means that a connection
            // existed. It is not made again, and the check fails in that case.
            QVERIFY2(!QObject::disconnect(sender, signal, receiver, QMetaMethod()),
                     qPrintable(QStringLiteral("row %1 is connected: move it to the checked rows").arg(row.number)));
        }
    }
};

// Fills checkedRows with one entry for each connection that the window has to make. An entry added
// here is tested by rowIsConnected without further work; a numbered one must also be covered by
// AllRowNumbers(). Ends are fetched when the list is built, so an object that does not exist by
// then is kept as null and its row reports -1.
void TestMainWindowConnections::buildCheckedRows()
{
    // The function is called from two places; without this the second call would append every row
    // again and double the numbers.
    checkedRows.clear();
    QelHomePage *w = window();
    // The windows made on first need: their rows are looked at once they
    // are there.
    QVERIFY(MakeWindowsMadeOnFirstNeed(w));
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QelStatusBar *statusBar = QelStatusBar::GetStatusBar(nullptr);
    // The two tool bar buttons are found by object name. If one is missing the pointer is null,
    // and the row that uses it fails with its own message and without a crash.
    auto *predictButton = w->findChild<QPushButton *>(QStringLiteral("predict"));
    auto *clearButton = w->findChild<QPushButton *>(QStringLiteral("clear"));
    // A generic lambda, so that signal and slot keep their exact member pointer types; connect()
    // then checks at compile time that their arguments fit. It serves connections to a named slot
    // of the receiver, as disconnect() has to be able to name the slot again.
    const auto add = [this](int number, const char *text, auto *sender, auto signal, auto *receiver, auto slot) {
        CheckedRow row;
        row.number = number;
        row.text = QLatin1String(text);
        // Everything is captured by value, because the check runs long after this function has
        // returned and its local variables are gone.
        row.check = [sender, signal, receiver, slot]() {
            if (!sender || !receiver)
                return -1;
            // Qt offers no direct question for a connection between two given methods, but
            // disconnect() answers it: it gives false when there was nothing to cut. Naming the
            // slot keeps the receiver's other connections to the same signal in place.
            if (!QObject::disconnect(sender, signal, receiver, slot))
                return 0;
            // Puts back what was cut, so later rows and a second run find it again. The new
            // connection has the default type and comes last among the slots of the signal, so the
            // order in which slots run can differ afterwards; this is why the driven tests come
            // first.
            QObject::connect(sender, signal, receiver, slot);
            return 1;
        };
        checkedRows << row;
    };
    // For a signal that the window receives through a lambda or adapter. Such a connection has no
    // slot that disconnect() could name, so the row only asks whether the signal has a receiver at
    // all; it does not cut anything and cannot tell which object listens.
    const auto addAdapted = [this](int number, const char *text, QObject *sender, const QMetaMethod &signal) {
        CheckedRow row;
        row.number = number;
        row.text = QLatin1String(text);
        row.check = [sender, signal]() {
            // The digit 2 is the code that the SIGNAL() macro puts before a signature, and the
            // count of receivers expects it. The nested conditions read: no sender gives -1, at
            // least one receiver gives 1, none gives 0.
            return !sender ? -1 : ReceiverCount::Of(sender, QByteArray("2") + signal.methodSignature()) > 0 ? 1 : 0;
        };
        checkedRows << row;
    };
        // The label names sender, signal, receiver and slot in that order, and the pointers below
        // it follow the same order. They are written twice, so a change of one needs a change of
        // the other, or the failure report names the wrong connection.
        add(7, "processorSettings processorRenameRequested(QString, QString) -> window RequestProcessorRename(QString, QString)",
            w->processorSettings, &QelProcessorSettings::processorRenameRequested, w, &QelHomePage::RequestProcessorRename);
        add(8, "processorSettings processorInView(QString, int) -> window ChangeSelectedProcessor(QString, int)",
            w->processorSettings, &QelProcessorSettings::processorInView, w, &QelHomePage::ChangeSelectedProcessor);
        add(9, "processorSettings deleteTriggered(QString) -> window DeleteSignalProcessor(QString)",
            w->processorSettings, &QelProcessorSettings::deleteTriggered, w, &QelHomePage::DeleteSignalProcessor);
        add(11, "processorSettings updateKOLBeamLines(QString) -> window UpdateKOLBeamLines(QString)",
            w->processorSettings, &QelProcessorSettings::updateKOLBeamLines, w, &QelHomePage::UpdateKOLBeamLines);
        add(22, "processorSettings RefreshInventoryTables() -> window RefreshInventoryTables()",
            w->processorSettings, &QelProcessorSettings::RefreshInventoryTables, w, &QelHomePage::RefreshInventoryTables);
        add(23, "processorSettings InsertProcessorMenu(QMouseEvent*) -> window InsertProcessorMenu(QMouseEvent*)",
            w->processorSettings, &QelProcessorSettings::InsertProcessorMenu, w, &QelHomePage::InsertProcessorMenu);
        add(94, "processorSettings ClearModelViewPressureMap(QString) -> window ClearModelViewPressureMap(QString)",
            w->processorSettings, &QelProcessorSettings::ClearModelViewPressureMap, w, &QelHomePage::ClearModelViewPressureMap);
        add(99, "processorSettings autoPredict() -> window autoPredictOnGain()",
            w->processorSettings, &QelProcessorSettings::autoPredict, w, &QelHomePage::autoPredictOnGain);
        add(91, "processorSettings UpdateOutputChannelsInLS(QString, QString) -> window UpdateProcessorListInLS(QString, QString)",
            w->processorSettings, &QelProcessorSettings::UpdateOutputChannelsInLS, w, &QelHomePage::UpdateProcessorListInLS);
        // One of two rows on the same signal: this one refreshes the object settings, row 93 the
        // measurement viewer's side. Each check names its slot and so leaves the other connection
        // alone.
        add(92, "processorSettings UpdateOutputChannels() -> window UpdateProcessorListInObjSet()",
            w->processorSettings, &QelProcessorSettings::UpdateOutputChannels, w, &QelHomePage::UpdateProcessorListInObjSet);
        // Many senders share this slot of the window: the panels for loudspeakers and microphones,
        // the groups and the advanced properties each send their own signal with one bool to it.
        // Each pair needs its own row, as one missing connection would not show in the others.
        add(28, "individualSettings IndividualSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->individualSettings, &QelIndividualLSObjectSettings::IndividualSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(29, "kolSettings IndividualSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->kolSettings, &QelKOLLSObjectSettings::IndividualSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        // The panels' property changes lead to one recording slot, together with those of the
        // express settings tab. The signals have different names in the different panel classes,
        // so the rows cannot be built in a loop over the panels.
        add(122, "individualSettings individualPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->individualSettings, &QelIndividualLSObjectSettings::individualPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(123, "kolSettings individualPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->kolSettings, &QelKOLLSObjectSettings::individualPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(126, "kolSettings kolModelChanged(QString, QString) -> window KolModelChange(QString, QString)",
            w->kolSettings, &QelKOLLSObjectSettings::kolModelChanged, w, &QelHomePage::KolModelChange);
        add(133, "individualSettings individualNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->individualSettings, &QelIndividualLSObjectSettings::individualNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(134, "kolSettings individualNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->kolSettings, &QelKOLLSObjectSettings::individualNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(155, "individualSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->individualSettings, &QelIndividualLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(156, "kolSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->kolSettings, &QelKOLLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        // One of the rows in which the window just joins two others: the insert page talks to the
        // processor window directly. Row 185 brings the gradient panel to the same slot.
        add(184, "loudspeakerInsert DelayCheckBoxClicked(bool, double, QString, QString, QString, QString) -> processorSettings DelayCheckBoxClickedGradient(bool, double, QString, QString, QString, QString)",
            w->loudspeakerInsert, &QelFlownLSInsert::DelayCheckBoxClicked, w->processorSettings,
            &QelProcessorSettings::DelayCheckBoxClickedGradient);
        add(186, "kolSettings UpdateBeamPreview() -> processorSettings UpdateBeamPreviewModel()",
            w->kolSettings, &QelKOLLSObjectSettings::UpdateBeamPreview, w->processorSettings,
            &QelProcessorSettings::UpdateBeamPreviewModel);
        add(187, "kolSettings UpdatePreviewBeamLines(bool) -> window OnBeamLinePreviewUpdate(bool)",
            w->kolSettings, &QelKOLLSObjectSettings::UpdatePreviewBeamLines, w, &QelHomePage::OnBeamLinePreviewUpdate);
        add(201, "individualSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->individualSettings, &QelIndividualLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(202, "kolSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->kolSettings, &QelKOLLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        // Runs from the tool bar to the window, while rows such as 324 and 325 run from the panels
        // to the tool bar. Together they carry the electrical consumption in both directions.
        add(319, "predictionToolBar UpdateLsOnEcIndexChanged() -> window UpdateLsOnEcIndexChanged()",
            w->predictionToolBar, &QelToolBar::UpdateLsOnEcIndexChanged, w, &QelHomePage::UpdateLsOnEcIndexChanged);
        add(324, "individualSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->individualSettings, &QelIndividualLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(325, "kolSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->kolSettings, &QelKOLLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(25, "flownSettings FlownSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->flownSettings, &QelFlownLSObjectSettings::FlownSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(119, "flownSettings flownPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->flownSettings, &QelFlownLSObjectSettings::flownPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(128, "flownSettings flownNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->flownSettings, &QelFlownLSObjectSettings::flownNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(145, "flownSettings ModelChanged(QelSystemLoudSpeakerArray*, double, double, double) -> window UpdateSystemModel(QelSystemLoudSpeakerArray*, double, double, double)",
            w->flownSettings, &QelFlownLSObjectSettings::ModelChanged, w, &QelHomePage::UpdateSystemModel);
        add(150, "flownSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->flownSettings, &QelFlownLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(198, "flownSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->flownSettings, &QelFlownLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(323, "flownSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->flownSettings, &QelFlownLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(27, "nPointSourceSettings nPointSourceSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::nPointSourceSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(121, "nPointSourceSettings nPointSourcePropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::nPointSourcePropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(131, "nPointSourceSettings nPointSourceNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::nPointSourceNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        // The label shortens the slot's arguments. The pointers decide what is checked, and here
        // they name the same slot as rows 145 to 147.
        add(148, "nPointSourceSettings ModelChanged(QelSystemLoudSpeakerArray*, double, double, double) -> window UpdateSystemModel(...)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::ModelChanged, w, &QelHomePage::UpdateSystemModel);
        add(153, "nPointSourceSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(200, "nPointSourceSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(329, "nPointSourceSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        // The express-settings tab and its partners.
        QelExpressSettingsTab *tab = w->expressSettingsTab;
        // Rows 88 and 89 run from the processor window to the express settings tab, row 90 runs
        // back. The two are kept in step by this pair of directions, so losing one of them leaves
        // one side with old values.
        add(88, "processorSettings deviceUpdated(QelDeviceConfigurationSettings*) -> expressSettingsTab on_processor_updated_externally(QelDeviceConfigurationSettings*)",
            w->processorSettings, &QelProcessorSettings::deviceUpdated, tab, &QelExpressSettingsTab::on_processor_updated_externally);
        add(89, "processorSettings processorUpdated(QelDeviceConfigurationSettings*, QEL_CHANNEL_SETTINGS, int) -> expressSettingsTab updateExpressSettingsTable(QelDeviceConfigurationSettings*, QEL_CHANNEL_SETTINGS, int)",
            w->processorSettings, &QelProcessorSettings::processorUpdated, tab, &QelExpressSettingsTab::updateExpressSettingsTable);
        add(90, "expressSettingsTab expressSettingsProcessorUpdated(int, QEL_CHANNEL_SETTINGS) -> processorSettings onExpressSettingsChanged(int, QEL_CHANNEL_SETTINGS)",
            tab, &QelExpressSettingsTab::expressSettingsProcessorUpdated, w->processorSettings, &QelProcessorSettings::onExpressSettingsChanged);
        // The processor window's rows whose receiver is the response viewer's side of the window.
        add(10, "processorSettings processorSettingsChanged(QString) -> window ClearMeasurementViewTraces(QString)",
            w->processorSettings, &QelProcessorSettings::processorSettingsChanged, w, &QelHomePage::ClearMeasurementViewTraces);
        add(14, "processorSettings ChannelInView(int) -> window ChangeSelectedChannelPS(int)",
            w->processorSettings, &QelProcessorSettings::ChannelInView, w, &QelHomePage::ChangeSelectedChannelPS);
        // The second slot on the signal of row 92, named as the shared case in rowStillWaits.
        add(93, "processorSettings UpdateOutputChannels() -> window UpdateProcessorListInMV()",
            w->processorSettings, &QelProcessorSettings::UpdateOutputChannels, w, &QelHomePage::UpdateProcessorListInMV);
        add(95, "processorSettings ClearMeasurementLiveTrace(QString) -> window ClearMeasurementLiveTrace(QString)",
            w->processorSettings, &QelProcessorSettings::ClearMeasurementLiveTrace, w, &QelHomePage::ClearMeasurementLiveTrace);
        add(96, "processorSettings ClearMVTrace() -> window ClearMVTrace()",
            w->processorSettings, &QelProcessorSettings::ClearMVTrace, w, &QelHomePage::ClearMVTrace);
        // The response viewer's.
        QelMeasurementViewer *viewer = w->measurementViewer;
        add(12, "measurementViewer processorInView(int) -> window ChangeSelectedProcessorMVComboChange(int)",
            viewer, &QelMeasurementViewer::processorInView, w, &QelHomePage::ChangeSelectedProcessorMVComboChange);
        add(13, "measurementViewer ChannelInView(int) -> window ChangeSelectedChannelMVComboChange(int)",
            viewer, &QelMeasurementViewer::ChannelInView, w, &QelHomePage::ChangeSelectedChannelMVComboChange);
        // Counted and not cut: the signal has no arguments while the slot named in the label takes
        // a bool, so the two cannot be joined by plain member pointers.
        addAdapted(15, "measurementViewer predict() -> window autoPredictMvTraces()",
                   viewer, QMetaMethod::fromSignal(&QelMeasurementViewer::predict));
        add(16, "measurementViewer clearModelViewPressureMap() -> window clearModelViewPreassureMap()",
            viewer, &QelMeasurementViewer::clearModelViewPressureMap, w, &QelHomePage::clearModelViewPreassureMap);
        add(17, "measurementViewer micIndexChanged(QString) -> window micIndexChanged(QString)",
            viewer, &QelMeasurementViewer::micIndexChanged, w, &QelHomePage::micIndexChanged);
        add(18, "measurementViewer ChannelDropDownSetPScurrentSelection() -> window ChannelDropDownSetPScurrentSelection()",
            viewer, &QelMeasurementViewer::ChannelDropDownSetPScurrentSelection, w, &QelHomePage::ChannelDropDownSetPScurrentSelection);
        add(19, "measurementViewer mvMicrophoneIndexChanged(int) -> window onComboBoxSwitchActivated(int)",
            viewer, &QelMeasurementViewer::mvMicrophoneIndexChanged, w, &QelHomePage::onComboBoxSwitchActivated);
        // The receiver is a lambda, which has no name that disconnect() could use; a receiver
        // count above zero is what can be asked.
        addAdapted(20, "measurementViewer autoPredictWhenTabFloating() -> window (lambda) autoPredictArmed",
                   viewer, QMetaMethod::fromSignal(&QelMeasurementViewer::autoPredictWhenTabFloating));
        add(21, "measurementViewer setGenLevelTextColor(QColor) -> window changeGenLevelTextColor(QColor)",
            viewer, &QelMeasurementViewer::setGenLevelTextColor, w, &QelHomePage::changeGenLevelTextColor);
        add(80, "measurementViewer SetCurrentMicrophone(QString) -> window SetCurrentMicrophone(QString)",
            viewer, &QelMeasurementViewer::SetCurrentMicrophone, w, &QelHomePage::SetCurrentMicrophone);
        add(81, "measurementViewer MVProcessorChanged(QString, bool) -> window EnablePredictOnMVProcessorChange(QString, bool)",
            viewer, &QelMeasurementViewer::MVProcessorChanged, w, &QelHomePage::EnablePredictOnMVProcessorChange);
        add(97, "processorSettings processorSettingsMuteButtonClicked(bool, int, QEL_CHANNEL_SETTINGS) -> window clearProcessorTracesOnMuteClicked(bool, int, QEL_CHANNEL_SETTINGS)",
            w->processorSettings, &QelProcessorSettings::processorSettingsMuteButtonClicked, w, &QelHomePage::clearProcessorTracesOnMuteClicked);
        add(98, "expressSettingsTab expressSettingsMuteButtonClicked(bool, int, QEL_CHANNEL_SETTINGS) -> window clearProcessorTracesOnMuteClicked(bool, int, QEL_CHANNEL_SETTINGS)",
            tab, &QelExpressSettingsTab::expressSettingsMuteButtonClicked, w, &QelHomePage::clearProcessorTracesOnMuteClicked);
        add(100, "expressSettingsTab autoPredict() -> window autoPredictOnGain()",
            tab, &QelExpressSettingsTab::autoPredict, w, &QelHomePage::autoPredictOnGain);
        add(108, "microphoneSettings microphoneUpdated(QelMicrophone*) -> expressSettingsTab on_microphone_updated_externally(QelMicrophone*)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::microphoneUpdated, tab, &QelExpressSettingsTab::on_microphone_updated_externally);
        add(113, "expressSettingsTab expressSettingsMicrophoneUpdates() -> microphoneSettings onExpressSettingsChanged()",
            tab, &QelExpressSettingsTab::expressSettingsMicrophoneUpdates, w->microphoneSettings, &QelMicrophoneObjectSettings::onExpressSettingsChanged);
        add(116, "groupedMicSettings microphoneUpdated(QelObject*) -> expressSettingsTab on_grouped_object_updated_externally(QelObject*)",
            w->groupedMicSettings, &QelGroupedMicObjectSettings::microphoneUpdated, tab, &QelExpressSettingsTab::on_grouped_object_updated_externally);
        add(142, "individualSettings loudspeakerUpdatedFromObjSettings(QelIndividualLoudSpeakerArray*) -> expressSettingsTab on_individual_loudspeaker_updated_externally(QelIndividualLoudSpeakerArray*)",
            w->individualSettings, &QelIndividualLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_individual_loudspeaker_updated_externally);
        add(143, "kolSettings loudspeakerUpdatedFromObjSettings(QelKolLoudSpeakerArray*) -> expressSettingsTab on_kol_loudspeaker_updated_externally(QelKolLoudSpeakerArray*)",
            w->kolSettings, &QelKOLLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_kol_loudspeaker_updated_externally);
        add(144, "groupedLSSettings loudspeakerUpdatedFromObjSettings(QelObject*) -> expressSettingsTab on_grouped_object_updated_externally(QelObject*)",
            w->groupedLSSettings, &QelGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_grouped_object_updated_externally);
        // The slot has two overloads, so the bare name would be ambiguous. QOverload picks the one
        // for a system with two flags; the next row picks the one for a single object.
        add(160, "expressSettingsTab expressSettingsLoudspeakerUpdated(QelSystemLoudSpeakerArray*, bool, bool) -> window UpdateLSObjectSettings(QelSystemLoudSpeakerArray*, bool, bool)",
            tab, &QelExpressSettingsTab::expressSettingsLoudspeakerUpdated, w, QOverload<QelSystemLoudSpeakerArray *, bool, bool>::of(&QelHomePage::UpdateLSObjectSettings));
        add(161, "expressSettingsTab expressSettingsGroupedObjUpdated(QelObject*) -> window UpdateLSObjectSettings(QelObject*)",
            tab, &QelExpressSettingsTab::expressSettingsGroupedObjUpdated, w, QOverload<QelObject *>::of(&QelHomePage::UpdateLSObjectSettings));
        add(162, "expressSettingsTab updateModel(bool, bool) -> window UpdateLSModel(bool, bool)",
            tab, &QelExpressSettingsTab::updateModel, w, &QelHomePage::UpdateLSModel);
        add(163, "expressSettingsTab loudSpeakerPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            tab, &QelExpressSettingsTab::loudSpeakerPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(164, "expressSettingsTab microphonePropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            tab, &QelExpressSettingsTab::microphonePropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(178, "loudspeakerInsert loudspeakerUpdatedFromObjSettings(QelFlownLoudSpeakerArray*) -> expressSettingsTab on_flown_loudspeaker_updated_externally(QelFlownLoudSpeakerArray*)",
            w->loudspeakerInsert, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_flown_loudspeaker_updated_externally);
        add(179, "loudspeakerInsert loudspeakerUpdatedFromObjSettingsPS(QelPointSourceLoudSpeakerArray*) -> expressSettingsTab on_pointSource_loudspeaker_updated_externally(QelPointSourceLoudSpeakerArray*)",
            w->loudspeakerInsert, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettingsPS, tab, &QelExpressSettingsTab::on_pointSource_loudspeaker_updated_externally);
        add(180, "loudspeakerInsert loudspeakerUpdatedFromObjSettingsGS(QelGroundLoudSpeakerArray*) -> expressSettingsTab on_groundStacked_loudspeaker_updated_externally(QelGroundLoudSpeakerArray*)",
            w->loudspeakerInsert, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettingsGS, tab, &QelExpressSettingsTab::on_groundStacked_loudspeaker_updated_externally);
        // The signal of row 160 again, with another slot. This slot takes the system alone: a slot
        // may take fewer arguments than the signal sends, and the two flags are dropped.
        add(363, "expressSettingsTab expressSettingsLoudspeakerUpdated(QelSystemLoudSpeakerArray*, bool, bool) -> window OnloudSpeakerPropertiesChanged(QelSystemLoudSpeakerArray*)",
            tab, &QelExpressSettingsTab::expressSettingsLoudspeakerUpdated, w, &QelHomePage::OnloudSpeakerPropertiesChanged);
        add(137, "flownSettings loudspeakerUpdatedFromObjSettings(QelFlownLoudSpeakerArray*) -> expressSettingsTab on_flown_loudspeaker_updated_externally(QelFlownLoudSpeakerArray*)",
            w->flownSettings, &QelFlownLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_flown_loudspeaker_updated_externally);
        add(138, "groundStackedSettings loudspeakerUpdatedFromObjSettings(QelGroundLoudSpeakerArray*) -> expressSettingsTab on_groundStacked_loudspeaker_updated_externally(QelGroundLoudSpeakerArray*)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_groundStacked_loudspeaker_updated_externally);
        add(26, "pointSourceSettings pointSourceSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::pointSourceSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(120, "pointSourceSettings pointSourcePropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::pointSourcePropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(130, "pointSourceSettings pointSourceNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::pointSourceNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(139, "pointSourceSettings loudspeakerUpdatedFromObjSettings(QelPointSourceLoudSpeakerArray*) -> expressSettingsTab on_pointSource_loudspeaker_updated_externally(QelPointSourceLoudSpeakerArray*)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_pointSource_loudspeaker_updated_externally);
        add(147, "pointSourceSettings ModelChanged(QelSystemLoudSpeakerArray*, double, double, double) -> window UpdateSystemModel(QelSystemLoudSpeakerArray*, double, double, double)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::ModelChanged, w, &QelHomePage::UpdateSystemModel);
        add(152, "pointSourceSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(199, "pointSourceSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(328, "pointSourceSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->pointSourceSettings, &QelPointSourceLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(24, "gradientSettings GradientSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->gradientSettings, &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(124, "gradientSettings gradientPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->gradientSettings, &QelGradientLSObjectSettings::gradientPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(132, "gradientSettings gradientNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->gradientSettings, &QelGradientLSObjectSettings::gradientNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(141, "gradientSettings loudspeakerUpdatedFromObjSettings(QelGradientLoudSpeakerArray*) -> expressSettingsTab on_gradient_loudspeaker_updated_externally(QelGradientLoudSpeakerArray*)",
            w->gradientSettings, &QelGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_gradient_loudspeaker_updated_externally);
        add(149, "gradientSettings ModelChangedGradient(QelSystemLoudSpeakerArray*, double, double, double) -> window UpdateSystemModel(QelSystemLoudSpeakerArray*, double, double, double)",
            w->gradientSettings, &QelGradientLSObjectSettings::ModelChangedGradient, w, &QelHomePage::UpdateSystemModel);
        add(154, "gradientSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->gradientSettings, &QelGradientLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(185, "gradientSettings DelayCheckBoxClicked(bool, double, QString, QString, QString, QString) -> processorSettings DelayCheckBoxClickedGradient(bool, double, QString, QString, QString, QString)",
            w->gradientSettings, &QelGradientLSObjectSettings::DelayCheckBoxClicked, w->processorSettings,
            &QelProcessorSettings::DelayCheckBoxClickedGradient);
        add(203, "gradientSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->gradientSettings, &QelGradientLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(327, "gradientSettings ElectricalConsumptionValueChangedGradientObjectSettings(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->gradientSettings, &QelGradientLSObjectSettings::ElectricalConsumptionValueChangedGradientObjectSettings, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(140, "nPointSourceSettings loudspeakerUpdatedFromObjSettings(QelNPointSourceLoudSpeakerArray*) -> expressSettingsTab on_nPointSource_loudspeaker_updated_externally(QelNPointSourceLoudSpeakerArray*)",
            w->nPointSourceSettings, &QelNPointSourceLSObjectSettings::loudspeakerUpdatedFromObjSettings, tab, &QelExpressSettingsTab::on_nPointSource_loudspeaker_updated_externally);
        add(30, "groundStackedSettings GroundStackSpeakerSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(125, "groundStackedSettings groundStackedPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::groundStackedPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(129, "groundStackedSettings groundNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::groundNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(146, "groundStackedSettings ModelChanged(QelSystemLoudSpeakerArray*, double, double, double) -> window UpdateSystemModel(QelSystemLoudSpeakerArray*, double, double, double)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::ModelChanged, w, &QelHomePage::UpdateSystemModel);
        add(151, "groundStackedSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(204, "groundStackedSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(326, "groundStackedSettings electricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            w->groundStackedSettings, &QelGroundStackedLSObjectSettings::electricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(31, "groupedLSSettings GroupedObjectSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->groupedLSSettings, &QelGroupedLSObjectSettings::GroupedObjectSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        // The button sends its checked state, the slot takes nothing, and Qt drops the argument.
        // The tool bar's button has a slot of its own, while the other predict buttons and dialogs
        // in this list go to OnPredictButtonClicked().
        add(32, "predictButton clicked(bool) -> window OnPredictButtonClickedToolBar()",
            predictButton, &QPushButton::clicked, w, &QelHomePage::OnPredictButtonClickedToolBar);
        add(33, "clearButton clicked(bool) -> window OnClearButtonClicked()",
            clearButton, &QPushButton::clicked, w, &QelHomePage::OnClearButtonClicked);
        add(34, "predictionToolBar CurrentFrequencyChanged(double, int) -> window OnFrequencyValueChanged(double, int)",
            w->predictionToolBar, &QelToolBar::CurrentFrequencyChanged, w, &QelHomePage::OnFrequencyValueChanged);
        add(35, "predictionToolBar BandwidthChanged(int) -> window OnBandwidthChanged(int)",
            w->predictionToolBar, &QelToolBar::BandwidthChanged, w, &QelHomePage::OnBandwidthChanged);
        add(36, "predictionToolBar OctaveRangeChanged(int) -> window OnOctaveRangeChanged(int)",
            w->predictionToolBar, &QelToolBar::OctaveRangeChanged, w, &QelHomePage::OnOctaveRangeChanged);
        add(37, "predictionToolBar onBtuCalculatorButtonClicked() -> window onBtuCalculatorButtonClicked()",
            w->predictionToolBar, &QelToolBar::onBtuCalculatorButtonClicked, w, &QelHomePage::onBtuCalculatorButtonClicked);
        // The map goes by reference. In a direct connection the slot therefore works on the
        // sender's own map, and what it changes there is seen by the dialog after the signal
        // returns.
        add(38, "autoSplayDialog PerformAutosplay(std::vector<QelObject*>, std::map<QString, std::vector<LSIntersectionData>>&) -> window PerformAutosplay(std::vector<QelObject*>, std::map<QString, std::vector<LSIntersectionData>>&)",
            w->autoSplayDialog, &QelAutoSplay::PerformAutosplay, w, &QelHomePage::PerformAutosplay);
        add(39, "autoSplayDialog UpdateSpeakerFromAutosplay(QString, double, double, double, double) -> window UpdateSpeakerFromAutosplay(QString, double, double, double, double)",
            w->autoSplayDialog, &QelAutoSplay::UpdateSpeakerFromAutosplay, w, &QelHomePage::UpdateSpeakerFromAutosplay);
        add(41, "autoSplayDialog AutoSplayPredictBtnClicked() -> window OnPredictButtonClicked()",
            w->autoSplayDialog, &QelAutoSplay::AutoSplayPredictBtnClicked, w, &QelHomePage::OnPredictButtonClicked);
        // The hub is a shared object and not a member of the window, so parts of the program that
        // do not know the window can reach it by these signals.
        add(40, "hub updateObjectSettings(bool) -> window UpdateObjectSettings(bool)",
            hub, &QelObjectPropertiesMapper::updateObjectSettings, w, &QelHomePage::UpdateObjectSettings);
        add(45, "hub ClearMVTrace() -> window ClearMVTrace()",
            hub, &QelObjectPropertiesMapper::ClearMVTrace, w, &QelHomePage::ClearMVTrace);
        add(42, "groundPlanePrediction GroundPlanePredictBtnClicked() -> window OnPredictButtonClicked()",
            w->groundPlanePrediction, &QelGroundPlanePrediction::GroundPlanePredictBtnClicked, w, &QelHomePage::OnPredictButtonClicked);
        add(43, "groundPlanePrediction clearPrediction() -> window OnClearButtonClicked()",
            w->groundPlanePrediction, &QelGroundPlanePrediction::clearPrediction, w, &QelHomePage::OnClearButtonClicked);
        add(44, "groundPlanePrediction predictButtonNameUpdate() -> window predictButtonNameUpdate()",
            w->groundPlanePrediction, &QelGroundPlanePrediction::predictButtonNameUpdate, w, &QelHomePage::predictButtonNameUpdate);
        add(46, "hub onUndoRedoGeometryRefresh(QString) -> window onUndoRedoGeometryRefresh(QString)",
            hub, &QelObjectPropertiesMapper::onUndoRedoGeometryRefresh, w, &QelHomePage::onUndoRedoGeometryRefresh);
        add(47, "hub updateFreeDrawPoints(vtkPoints*, bool) -> window UpdateFreeDrawPointsUI(vtkPoints*, bool)",
            hub, &QelObjectPropertiesMapper::updateFreeDrawPoints, w, &QelHomePage::UpdateFreeDrawPointsUI);
        add(48, "hub UpdateMultiLevelPoints() -> window UpdateMultiLevelUI()",
            hub, &QelObjectPropertiesMapper::UpdateMultiLevelPoints, w, &QelHomePage::UpdateMultiLevelUI);
        add(49, "hub clearLoudSpeakerArray() -> window ClearLoudSpeakerArray()",
            hub, &QelObjectPropertiesMapper::clearLoudSpeakerArray, w, &QelHomePage::ClearLoudSpeakerArray);
        // Leads to the same slot as the insert page's rows 165 to 170 and 172. The tests in this
        // class call that slot directly when they list a system they have built.
        add(50, "hub LSInserted(QString, QString, bool, QEL_INVENTORY_TYPE) -> window UpdateLoudspeaker(QString, QString, bool, QEL_INVENTORY_TYPE)",
            hub, &QelObjectPropertiesMapper::LSInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(51, "hub micInserted(QString, bool, QEL_INVENTORY_TYPE) -> window UpdateMicrophoneTable(QString, bool, QEL_INVENTORY_TYPE)",
            hub, &QelObjectPropertiesMapper::micInserted, w, &QelHomePage::UpdateMicrophoneTable);
        add(52, "hub addObjToMeshList(QelObject*) -> window AddObjectToMeshList(QelObject*)",
            hub, &QelObjectPropertiesMapper::addObjToMeshList, w, &QelHomePage::AddObjectToMeshList);
        add(53, "hub removeObjFromMeshList(QelObject*) -> window RemoveObjectFromMeshList(QelObject*)",
            hub, &QelObjectPropertiesMapper::removeObjFromMeshList, w, &QelHomePage::RemoveObjectFromMeshList);
        add(54, "hub insertKOLProcessor(QString, QString) -> window onInsertKOLSignalProcessor(QString, QString)",
            hub, &QelObjectPropertiesMapper::insertKOLProcessor, w, &QelHomePage::onInsertKOLSignalProcessor);
        add(55, "hub toggleObjectsInInventory(QString) -> window ToggleItemVisibiltyInInventory(QString)",
            hub, &QelObjectPropertiesMapper::toggleObjectsInInventory, w, &QelHomePage::ToggleItemVisibiltyInInventory);
        add(56, "hub removeKmicFromInventory(QString) -> window RemoveKmic(QString)",
            hub, &QelObjectPropertiesMapper::removeKmicFromInventory, w, &QelHomePage::RemoveKmic);
        add(57, "hub ToggleRotateScaleBtnSignal(bool, bool) -> window ToggleRotateScaleButton(bool, bool)",
            hub, &QelObjectPropertiesMapper::ToggleRotateScaleBtnSignal, w, &QelHomePage::ToggleRotateScaleButton);
        add(58, "layerManagementWindow RenderObject(bool) -> window RenderObjects(bool)",
            w->layerManagementWindow, &QelLayerManagement::RenderObject, w, &QelHomePage::RenderObjects);
        add(59, "layerManagementWindow SynchInventory() -> window UpdateLayerStates()",
            w->layerManagementWindow, &QelLayerManagement::SynchInventory, w, &QelHomePage::UpdateLayerStates);
        add(60, "layerManagementWindow ClearPredictionOnLayerChange(std::string) -> window ClearPredictionOnLayerChange(std::string)",
            w->layerManagementWindow, &QelLayerManagement::ClearPredictionOnLayerChange, w, &QelHomePage::ClearPredictionOnLayerChange);
        add(76, "propertiesTab propertiesChanged(QelPrimitiveProperties*) -> window OnObjectPropertiesChanged(QelPrimitiveProperties*)",
            w->propertiesTab, &QelPropertiesTab::propertiesChanged, w, &QelHomePage::OnObjectPropertiesChanged);
        add(77, "renamePopup renameOpSuccess(QString, QEL_CUSTOM_RENAME_POP_UP) -> window OnRenameOpSuccess(QString, QEL_CUSTOM_RENAME_POP_UP)",
            w->renamePopup, &QelRename::renameOpSuccess, w, &QelHomePage::OnRenameOpSuccess);
        add(78, "propertiesTab showAdvancedProperties() -> window ShowAdvancedProperties()",
            w->propertiesTab, &QelPropertiesTab::showAdvancedProperties, w, &QelHomePage::ShowAdvancedProperties);
        add(79, "propertiesTab clearPressureMap() -> window OnClearButtonClicked()",
            w->propertiesTab, &QelPropertiesTab::clearPressureMap, w, &QelHomePage::OnClearButtonClicked);
        add(82, "hub disableModifierButton() -> window OnDisableModifierButton()",
            hub, &QelObjectPropertiesMapper::disableModifierButton, w, &QelHomePage::OnDisableModifierButton);
        add(83, "hub ArraySignal() -> window onArrayBtnClicked()",
            hub, &QelObjectPropertiesMapper::ArraySignal, w, &QelHomePage::onArrayBtnClicked);
        add(84, "hub showAdvancedProp() -> window ShowAdvancedProperties()",
            hub, &QelObjectPropertiesMapper::showAdvancedProp, w, &QelHomePage::ShowAdvancedProperties);
        add(85, "hub updatePredictionAndThroughCheckBoxesInUI(QelObject*, bool) -> window UpdatePredictionAndThroughCheckBoxesInUI(QelObject*, bool)",
            hub, &QelObjectPropertiesMapper::updatePredictionAndThroughCheckBoxesInUI, w, &QelHomePage::UpdatePredictionAndThroughCheckBoxesInUI);
        add(86, "hub hidePropertiesWidgetUI() -> window HidePropertiesWidget()",
            hub, &QelObjectPropertiesMapper::hidePropertiesWidgetUI, w, &QelHomePage::HidePropertiesWidget);
        // Cutting and remaking this connection does not touch the timer itself: whether it runs
        // and when it is due stay as they were.
        add(87, "autoSaveTimer timeout() -> window AutoSaveTask()",
            w->autoSaveTimer, &QTimer::timeout, w, &QelHomePage::AutoSaveTask);
        add(106, "microphoneSettings microphoneChanged(QString, QString) -> window UpdateTableUponMicDataChanges(QString, QString)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::microphoneChanged, w, &QelHomePage::UpdateTableUponMicDataChanges);
        add(107, "microphoneSettings microphonePropertiesChangedFromObjectSettings(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::microphonePropertiesChangedFromObjectSettings, w, &QelHomePage::RecordSystemObjectTransform);
        add(109, "microphoneSettings MicroPhoneSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::MicroPhoneSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(110, "microphoneSettings predictOnMicPosChange() -> window predictOnMicPosChange()",
            w->microphoneSettings, &QelMicrophoneObjectSettings::predictOnMicPosChange, w, &QelHomePage::predictOnMicPosChange);
        add(111, "microphoneSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(114, "groupedMicSettings microphoneChanged(QString, QString) -> window UpdateTableUponMicDataChanges(QString, QString)",
            w->groupedMicSettings, &QelGroupedMicObjectSettings::microphoneChanged, w, &QelHomePage::UpdateTableUponMicDataChanges);
        add(115, "groupedMicSettings microphonePropertiesChangedFromObjectSettings(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->groupedMicSettings, &QelGroupedMicObjectSettings::microphonePropertiesChangedFromObjectSettings, w, &QelHomePage::RecordSystemObjectTransform);
        add(117, "groupedMicSettings MicroPhoneSettingsChanged(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->groupedMicSettings, &QelGroupedMicObjectSettings::MicroPhoneSettingsChanged, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(118, "groupedMicSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->groupedMicSettings, &QelGroupedMicObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(127, "groupedLSSettings individualPropertiesChanged(QString, bool) -> window RecordSystemObjectTransform(QString, bool)",
            w->groupedLSSettings, &QelGroupedLSObjectSettings::individualPropertiesChanged, w, &QelHomePage::RecordSystemObjectTransform);
        add(135, "groupedLSSettings groupedObjectNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            w->groupedLSSettings, &QelGroupedLSObjectSettings::groupedObjectNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        add(157, "groupedLSSettings ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->groupedLSSettings, &QelGroupedLSObjectSettings::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        // Fetched through the function that makes the window on first need. It has been called by
        // MakeWindowsMadeOnFirstNeed() before, like those of the other dialogs used below.
        add(189, "versionUpdate render(QStringList) -> window SystemObjectsRefresh(QStringList)",
            w->VersionUpdateWindow(), &QelVersionUpdate::render, w, &QelHomePage::SystemObjectsRefresh);
        add(332, "systemReport updateRigging(QString) -> window LSRiggingData(QString)",
            w->systemReport, &QelLoudspeakerSystemReport::updateRigging, w, &QelHomePage::LSRiggingData);
        // The panel names the old name first and the slot the new one first:
        // the window joins them through an adapter, so the row is told by
        // the signal being received at all.
        addAdapted(190, "advancedProperties nameChanged(QString, QString) -> window OnGeometryNameUpdated(QString, QString)",
                   w->advancedProperties, QMetaMethod::fromSignal(&QelAdvancedProperties::nameChanged));
        add(191, "advancedProperties AdvancedPropertiesChanged() -> window ToggleToolbarControls()",
            w->advancedProperties, &QelAdvancedProperties::AdvancedPropertiesChanged, w, &QelHomePage::ToggleToolbarControls);
        add(192, "advancedProperties ClearPrediction(bool) -> window ClearMVTracesOnLSSettingsChanged(bool)",
            w->advancedProperties, &QelAdvancedProperties::ClearPrediction, w, &QelHomePage::ClearMVTracesOnLSSettingsChanged);
        add(193, "advancedProperties UpdateGeometryStateInInventory(QString, int, Qt::CheckState, bool, bool) -> window UpdateGeometryStateInInventory(QString, int, Qt::CheckState, bool, bool)",
            w->advancedProperties, &QelAdvancedProperties::UpdateGeometryStateInInventory, w, &QelHomePage::UpdateGeometryStateInInventory);
        add(194, "advancedProperties ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            w->advancedProperties, &QelAdvancedProperties::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(195, "advancedProperties ThroughStateChanged() -> window UpdateLoudpeakerCenterLine()",
            w->advancedProperties, &QelAdvancedProperties::ThroughStateChanged, w, &QelHomePage::UpdateLoudpeakerCenterLine);
        add(196, "advancedProperties enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->advancedProperties, &QelAdvancedProperties::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(205, "microphoneSettings enableToolsForOS(bool) -> window EnableToolsforObjectSettings(bool)",
            w->microphoneSettings, &QelMicrophoneObjectSettings::enableToolsForOS, w, &QelHomePage::EnableToolsforObjectSettings);
        add(214, "importKeldXTDialog ImportKeldXTClicked(QString) -> window loadKeldXTProject(QString)",
            w->ImportKeldXTDialog(), &QelImportKeldXT::ImportKeldXTClicked, w, &QelHomePage::loadKeldXTProject);
        add(313, "predictionToolBar onNoiseComboBoxCurrentIndexChanged(QString) -> window onNoiseComboBoxCurrentIndexChanged(QString)",
            w->predictionToolBar, &QelToolBar::onNoiseComboBoxCurrentIndexChanged, w, &QelHomePage::onNoiseComboBoxCurrentIndexChanged);
        add(314, "predictionToolBar onGenLevelValueChanged(float) -> window onGenLevelValueChanged(float)",
            w->predictionToolBar, &QelToolBar::onGenLevelValueChanged, w, &QelHomePage::onGenLevelValueChanged);
        // The sender is the shared status bar fetched above and not a member of the window.
        add(317, "statusBar StatusHelp(QMouseEvent*) -> window ShowStatusBarHelp(QMouseEvent*)",
            statusBar, &QelStatusBar::StatusHelp, w, &QelHomePage::ShowStatusBarHelp);
        add(320, "centralTabs ModelSpaceTabVisibilityChanged(bool) -> window ToolBarVisible(bool)",
            w->centralTabs, &QelDetachableTabWidget::ModelSpaceTabVisibilityChanged, w, &QelHomePage::ToolBarVisible);
        add(321, "centralTabs MeasurementViewTabVisibilityChanged(bool, bool) -> window PredictClearActiveforMV(bool, bool)",
            w->centralTabs, &QelDetachableTabWidget::MeasurementViewTabVisibilityChanged, w, &QelHomePage::PredictClearActiveforMV);
        // The direction is turned round here: the window sends and the tool bar receives.
        add(330, "window electricalConsumptionConvertToIndividual(int) -> predictionToolBar EcValuesInHomePgConvertToIndividual(int)",
            w, &QelHomePage::electricalConsumptionConvertToIndividual, w->predictionToolBar, &QelToolBar::EcValuesInHomePgConvertToIndividual);
        add(357, "propertiesTab selectedObject() -> window selectedObjectFromTable()",
            w->propertiesTab, &QelPropertiesTab::selectedObject, w, &QelHomePage::selectedObjectFromTable);
        add(358, "propertiesTab selectObject() -> window HighlightInsertedObject()",
            w->propertiesTab, &QelPropertiesTab::selectObject, w, &QelHomePage::HighlightInsertedObject);
        add(359, "propertiesTab yzRotateValue(int) -> window onYZRotateValueChanged(int)",
            w->propertiesTab, &QelPropertiesTab::yzRotateValue, w, &QelHomePage::onYZRotateValueChanged);
        add(360, "propertiesTab xzRotateValue(int) -> window onXZRotateValueChanged(int)",
            w->propertiesTab, &QelPropertiesTab::xzRotateValue, w, &QelHomePage::onXZRotateValueChanged);
        add(361, "propertiesTab xyRotateValue(int) -> window onXYRotateValueChanged(int)",
            w->propertiesTab, &QelPropertiesTab::xyRotateValue, w, &QelHomePage::onXYRotateValueChanged);
        add(362, "propertiesTab escKeyEnabled() -> window OnEscapeKeyPressed()",
            w->propertiesTab, &QelPropertiesTab::escKeyEnabled, w, &QelHomePage::OnEscapeKeyPressed);
        add(364, "propertiesTab selectedSystemObjectRotUpdate(QelSystemLoudSpeakerArray*) -> window OnloudSpeakerPropertiesChanged(QelSystemLoudSpeakerArray*)",
            w->propertiesTab, &QelPropertiesTab::selectedSystemObjectRotUpdate, w, &QelHomePage::OnloudSpeakerPropertiesChanged);
        // This row and the next ask the first view alone. The rows after them repeat one signal
        // for the views 0 to 3, since each view is an object of its own and has to be connected
        // separately.
        add(365, "view0 singleTrim() -> window singleTrimActor()",
            view(0), &QelModelSpaceView::singleTrim, w, &QelHomePage::singleTrimActor);
        add(366, "view0 subtractResult(int) -> window DoSubtractModifiers(int)",
            view(0), &QelModelSpaceView::subtractResult, w, &QelHomePage::DoSubtractModifiers);
        add(367, "view0 showPropertiesTabOnPrimitivesClick() -> window showPropertiesTabOnPrimitivesClick()",
            view(0), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick, w, &QelHomePage::showPropertiesTabOnPrimitivesClick);
        add(368, "view1 showPropertiesTabOnPrimitivesClick() -> window showPropertiesTabOnPrimitivesClick()",
            view(1), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick, w, &QelHomePage::showPropertiesTabOnPrimitivesClick);
        add(369, "view2 showPropertiesTabOnPrimitivesClick() -> window showPropertiesTabOnPrimitivesClick()",
            view(2), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick, w, &QelHomePage::showPropertiesTabOnPrimitivesClick);
        add(370, "view3 showPropertiesTabOnPrimitivesClick() -> window showPropertiesTabOnPrimitivesClick()",
            view(3), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick, w, &QelHomePage::showPropertiesTabOnPrimitivesClick);
        add(371, "view0 HighlightInsertedObject() -> window HighlightInsertedObject()",
            view(0), &QelModelSpaceView::HighlightInsertedObject, w, &QelHomePage::HighlightInsertedObject);
        add(372, "view1 HighlightInsertedObject() -> window HighlightInsertedObject()",
            view(1), &QelModelSpaceView::HighlightInsertedObject, w, &QelHomePage::HighlightInsertedObject);
        add(373, "view2 HighlightInsertedObject() -> window HighlightInsertedObject()",
            view(2), &QelModelSpaceView::HighlightInsertedObject, w, &QelHomePage::HighlightInsertedObject);
        add(374, "view3 HighlightInsertedObject() -> window HighlightInsertedObject()",
            view(3), &QelModelSpaceView::HighlightInsertedObject, w, &QelHomePage::HighlightInsertedObject);

        // The microphone insert window's: the table's and the prediction's
        // slots take arguments the window does not send, so the window
        // reaches them through lambdas of its own.
        addAdapted(112, "microphoneInsert microPhoneInserted(QString, bool) -> window UpdateMicrophoneTable(QString, bool)",
                   w->MicrophoneInsertWindow(), QMetaMethod::fromSignal(&QelMicrophoneInsert::microPhoneInserted));
        QelFlownLSInsert *insert = w->loudspeakerInsert;
        add(136, "loudspeakerInsert FlownNameChanged(QString, QString) -> window UpdateLsTableUponLsNameChange(QString, QString)",
            insert, &QelFlownLSInsert::FlownNameChanged, w, &QelHomePage::UpdateLsTableUponLsNameChange);
        // The insert page has a signal for each kind of system, and they end in one slot. A kind
        // whose connection is missing would be inserted but not listed in the window's table,
        // while the other kinds go on working.
        add(165, "loudspeakerInsert FlownInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::FlownInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(166, "loudspeakerInsert groundLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::groundLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(167, "loudspeakerInsert gradientLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::gradientLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(168, "loudspeakerInsert pointSourceLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::pointSourceLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(169, "loudspeakerInsert nPointSourceLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::nPointSourceLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(170, "loudspeakerInsert individualLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::individualLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(171, "loudspeakerInsert insertKOLSignalProcessor(QString, QString) -> window onInsertKOLSignalProcessor(QString, QString)",
            insert, &QelFlownLSInsert::insertKOLSignalProcessor, w, &QelHomePage::onInsertKOLSignalProcessor);
        add(172, "loudspeakerInsert kolLoudspeakerInserted(...) -> window UpdateLoudspeaker(...)",
            insert, &QelFlownLSInsert::kolLoudspeakerInserted, w, &QelHomePage::UpdateLoudspeaker);
        add(173, "loudspeakerInsert individualLoudspeakerApply(QString, QString) -> window UpdateIndividualLoudspeaker(QString, QString)",
            insert, &QelFlownLSInsert::individualLoudspeakerApply, w, &QelHomePage::UpdateIndividualLoudspeaker);
        add(177, "loudspeakerInsert updateLStransform(QString) -> window UpdateLsTransform(QString)",
            insert, &QelFlownLSInsert::updateLStransform, w, &QelHomePage::UpdateLsTransform);
        add(181, "loudspeakerInsert UpdateApplySettings(bool) -> window UpdateApplySettings(bool)",
            insert, &QelFlownLSInsert::UpdateApplySettings, w, &QelHomePage::UpdateApplySettings);
        add(182, "loudspeakerInsert modelsChangedUpdate(QelSystemLoudSpeakerArray*) -> window SetModelsChanged(QelSystemLoudSpeakerArray*)",
            insert, &QelFlownLSInsert::modelsChangedUpdate, w, &QelHomePage::SetModelsChanged);
        add(183, "loudspeakerInsert ObjectLayerChanged(std::string) -> window OnObjectLayerChanged(std::string)",
            insert, &QelFlownLSInsert::ObjectLayerChanged, w, &QelHomePage::OnObjectLayerChanged);
        add(188, "loudspeakerInsert modelsChangedUpdateKol(QString, QString) -> window KolModelChange(QString, QString)",
            insert, &QelFlownLSInsert::modelsChangedUpdateKol, w, &QelHomePage::KolModelChange);
        add(331, "loudspeakerInsert ElectricalConsumptionValueChanged(int) -> predictionToolBar ECValuesInHomePg(int)",
            insert, &QelFlownLSInsert::ElectricalConsumptionValueChanged, w->predictionToolBar, &QelToolBar::ECValuesInHomePg);
        add(174, "microphoneInsert micIndex() -> window micIndex()",
            w->MicrophoneInsertWindow(), &QelMicrophoneInsert::micIndex, w, &QelHomePage::micIndex);
        // The count of receivers is used although signal and slot both carry a bool in the label,
        // because the window reaches the slot through a lambda. Row 176 connects the processor
        // insert window's signal to the same slot directly.
        addAdapted(175, "microphoneInsert micInsertedFromInsertMicMenu(bool) -> window autoPredictMvTraces(bool)",
                   w->MicrophoneInsertWindow(), QMetaMethod::fromSignal(&QelMicrophoneInsert::micInsertedFromInsertMicMenu));

        // The processor, free-draw and multilevel visual aid insert windows'.
        add(1, "processorInsert insertSignalProcessor(QString, QString) -> window onInsertSignalProcessor(QString, QString)",
            w->processorInsert, &QelProcessorInsert::insertSignalProcessor, w, &QelHomePage::onInsertSignalProcessor);
        add(176, "processorInsert procInsertedFromInsertMicMenu(bool) -> window autoPredictMvTraces(bool)",
            w->processorInsert, &QelProcessorInsert::procInsertedFromInsertMicMenu, w, &QelHomePage::autoPredictMvTraces);
        // The vector goes by reference, as it does in the next row, where the multilevel window
        // sends the same kind of signal to the same slot.
        add(2, "geometryInsert geometryAdded(std::vector<float>&) -> window OnGeometryAddedFromUI(std::vector<float>&)",
            w->geometryInsert, &QelGeometryInsert::geometryAdded, w, &QelHomePage::OnGeometryAddedFromUI);
        add(3, "multilevelInsert geometryAdded(std::vector<float>&) -> window OnGeometryAddedFromUI(std::vector<float>&)",
            w->multilevelInsert, &QelMultilevelVisualAidInsert::geometryAdded, w, &QelHomePage::OnGeometryAddedFromUI);
        add(4, "multilevelInsert groupObject(QString) -> window onMultilevelVisualAidTrigerred(QString)",
            w->multilevelInsert, &QelMultilevelVisualAidInsert::groupObject, w, &QelHomePage::onMultilevelVisualAidTrigerred);
        add(5, "multilevelInsert deleteObject() -> window onMultilevelVisualAidDeleteTrigerred()",
            w->multilevelInsert, &QelMultilevelVisualAidInsert::deleteObject, w,
            &QelHomePage::onMultilevelVisualAidDeleteTrigerred);
        // Connected directly, unlike row 190, which reaches the same slot through an adapter
        // because there the two names come in the other order.
        add(273, "multilevelInsert GeometryNameChanged(QString, QString) -> window OnGeometryNameUpdated(QString, QString)",
            w->multilevelInsert, &QelMultilevelVisualAidInsert::GeometryNameChanged, w, &QelHomePage::OnGeometryNameUpdated);
        add(197, "advancedProperties getMLTablepoints(QList<double>, QString, double) -> window OnGetMLpoints(QList<double>, QString, double)",
            w->advancedProperties, &QelAdvancedProperties::getMLTablepoints, w, &QelHomePage::OnGetMLpoints);

        // The project settings dialog's.
        QelProjectPreferences *prefs = w->ProjectPreferencesDialog();
        // One signal with two slots: this row, and further down an unnumbered one to
        // ElectricalConsumptionValueChanged(). Both have to be there for a change of voltage to
        // reach everything.
        add(6, "projectPreferences ecVoltageChanged(int) -> window UpdateVoltChangedInObjSettings(int)",
            prefs, &QelProjectPreferences::ecVoltageChanged, w, &QelHomePage::UpdateVoltChangedInObjSettings);
        // Sends straight to the viewer. Row 350 is on the same signal with another slot of the
        // viewer, and either can fail by itself.
        add(349, "projectPreferences measurementViewColorSchemeUpdated() -> measurementViewer RefreshGraphs()",
            prefs, &QelProjectPreferences::measurementViewColorSchemeUpdated, w->measurementViewer, &QelMeasurementViewer::RefreshGraphs);
        add(350, "projectPreferences measurementViewColorSchemeUpdated() -> measurementViewer SetHeadRoomBackgroundModeData()",
            prefs, &QelProjectPreferences::measurementViewColorSchemeUpdated, w->measurementViewer, &QelMeasurementViewer::SetHeadRoomBackgroundModeData);
        add(0, "projectPreferences HeadRoomColorUpdate() -> window HeadRoomColorUpdate()",
            prefs, &QelProjectPreferences::HeadRoomColorUpdate, w, &QelHomePage::HeadRoomColorUpdate);
        add(0, "projectPreferences MeasurementViewerUpdate() -> window MeasurementViewerUpdate()",
            prefs, &QelProjectPreferences::MeasurementViewerUpdate, w, &QelHomePage::MeasurementViewerUpdate);
        add(0, "projectPreferences ProcessorSettingsUpdate() -> window ProcessorSettingsUpdate()",
            prefs, &QelProjectPreferences::ProcessorSettingsUpdate, w, &QelHomePage::ProcessorSettingsUpdate);
        add(0, "projectPreferences ProcessorHandlesUpdate() -> window ProcessorHandlesUpdate()",
            prefs, &QelProjectPreferences::ProcessorHandlesUpdate, w, &QelHomePage::ProcessorHandlesUpdate);
        // The trace-management window, made by its command (and hidden again).
        if (!w->traceManagementWindow) {
            // Triggers the menu command and so relies on the command being connected. If it makes
            // no window, the pointer stays null and the rows below report a missing end. The guard
            // around it matters because this function runs more than once and the window is there
            // from the second time on.
            w->findChild<QAction *>(QStringLiteral("action_Trace_Management"))->trigger();
            if (w->traceManagementWindow)
                w->traceManagementWindow->hide();
        }
        // The pointer is read after the command has run. Moved above it, the row would keep a null
        // pointer and fail.
        add(0, "traceManagementWindow RenameMVStoreTraces(QList<QString>, QList<QString>) -> window RenameMVStoredList(QList<QString>, QList<QString>)",
            w->traceManagementWindow, &QelTraceManagement::RenameMVStoreTraces, w, &QelHomePage::RenameMVStoredList);
        add(0, "traceManagementWindow DeleteTraces(QList<QString>) -> window UpdateMVTraceTable(QList<QString>)",
            w->traceManagementWindow, &QelTraceManagement::DeleteTraces, w, &QelHomePage::UpdateMVTraceTable);
        add(0, "traceManagementWindow deleteTraceManagement() -> window DeleteMVTraceManagement()",
            w->traceManagementWindow, &QelTraceManagement::deleteTraceManagement, w, &QelHomePage::DeleteMVTraceManagement);
        // From one dialog to a panel, without a slot of the window in between.
        add(322, "projectPreferences ZaxisLimitValueChanged(double, double) -> advancedProperties ZaxisLimitValueChanged(double, double)",
            prefs, &QelProjectPreferences::ZaxisLimitValueChanged, w->advancedProperties, &QelAdvancedProperties::ZaxisLimitValueChanged);
        // The welcome page's.
        QelWelcomePage *welcome = w->welcomePage;
        add(62, "welcomePage WelcomePageCreateNewProject() -> window OnWelcomeNewProjectClicked()",
            welcome, &QelWelcomePage::WelcomePageCreateNewProject, w, &QelHomePage::OnWelcomeNewProjectClicked);
        add(63, "welcomePage recentProjectClicked(QString) -> window OnRecentProjectsBtnClicked(QString)",
            welcome, &QelWelcomePage::recentProjectClicked, w, &QelHomePage::OnRecentProjectsBtnClicked);
        add(64, "welcomePage OnWelcomePageOpenClicked() -> window OnWelcomePageOpenClicked()",
            welcome, &QelWelcomePage::OnWelcomePageOpenClicked, w, &QelHomePage::OnWelcomePageOpenClicked);
        add(65, "welcomePage openTemplate1ProjectClicked(QString) -> window OpenTemplate1(QString)",
            welcome, &QelWelcomePage::openTemplate1ProjectClicked, w, &QelHomePage::OpenTemplate1);
        // The sender is the check box inside the welcome page and not the page itself, so the
        // connection reaches into the page through its accessor.
        add(66, "doNotShowWelcomePage toggled(bool) -> window UpdateShowWelcomePageValue(bool)",
            welcome->ShowOnLaunchBox(), &QCheckBox::toggled, w, &QelHomePage::UpdateShowWelcomePageValue);
        add(67, "welcomePage closeApp() -> window ExitApplication()",
            welcome, &QelWelcomePage::closeApp, w, &QelHomePage::ExitApplication);
        // The project-properties form's.
        QelProjectProperties *properties = w->ProjectPropertiesDialog();
        add(68, "projectProperties okButtonClicked(bool) -> window OnProjectPreferencesChanged(bool)",
            properties, &QelProjectProperties::okButtonClicked, w, &QelHomePage::OnProjectPreferencesChanged);
        add(69, "projectProperties createNewProj() -> window CreateNewProject()",
            properties, &QelProjectProperties::createNewProj, w, &QelHomePage::CreateNewProject);
        add(70, "projectProperties closeButtonClicked() -> window ProjPropertiesCloseButtonClicked()",
            properties, &QelProjectProperties::closeButtonClicked, w, &QelHomePage::ProjPropertiesCloseButtonClicked);
        add(71, "projectProperties onDisableEditMenuTabs() -> window DisableEditMenuTabs()",
            properties, &QelProjectProperties::onDisableEditMenuTabs, w, &QelHomePage::DisableEditMenuTabs);
        add(72, "screenShotPreview SaveScreenshot(QString, QEL_IMAGE_TYPES, QelScreenShotContents, bool, QString, bool, QelExportResolution) -> window ExportScreenshot(...)",
            w->ScreenShotPreviewDialog(), &QelScreenShotPreview::SaveScreenshot, w, &QelHomePage::ExportScreenshot);
        add(73, "screenShotPreview updatePreviewImage(QImage, QImage, QImage, QImage) -> window updateMultiplePreviewImage(QImage, QImage, QImage, QImage)",
            w->ScreenShotPreviewDialog(), &QelScreenShotPreview::updatePreviewImage, w, &QelHomePage::updateMultiplePreviewImage);
        add(213, "importGraphicsDialog ImportClicked(QString, bool, bool, bool) -> window OnImportClicked(QString, bool, bool, bool)",
            w->ImportGraphicsDialog(), &QelImportGraphics::ImportClicked, w, &QelHomePage::OnImportClicked);
        // Shares its slot with the project properties' close button, row 70.
        add(215, "importKeldXTDialog raiseWelcomepage() -> window ProjPropertiesCloseButtonClicked()",
            w->ImportKeldXTDialog(), &QelImportKeldXT::raiseWelcomepage, w, &QelHomePage::ProjPropertiesCloseButtonClicked);
        // The processor management window, made by its command's first use
        // (and hidden again): its two signals, and the command's menu entry.
        if (!w->signalProcessorManagement) {
            // The same way as for the trace window: the command makes the window at its first use,
            // and the guard keeps a second call of this function from opening it again.
            w->findChild<QAction *>(QStringLiteral("actionSignalProcessorManagement"))->trigger();
            if (w->signalProcessorManagement)
                w->signalProcessorManagement->hide();
        }
        // The command used above to make the window is checked itself here. Were it not connected,
        // this row would give 0 and the two rows after it -1.
        add(0, "actionSignalProcessorManagement triggered(bool) -> window onActionSignalProcessorManagementTriggered()",
            w->findChild<QAction *>(QStringLiteral("actionSignalProcessorManagement")), &QAction::triggered, w,
            &QelHomePage::onActionSignalProcessorManagementTriggered);
        add(0, "signalProcessorManagement addProcessor() -> window onActionSignalProcessorTriggered()",
            w->signalProcessorManagement, &QelSignalProcessorManagement::addProcessor, w,
            &QelHomePage::onActionSignalProcessorTriggered);
        add(0, "signalProcessorManagement updateCirroxNodeInProcessorSettings() -> window OnUpdateCirroxNodeInProcessorSettings()",
            w->signalProcessorManagement, &QelSignalProcessorManagement::updateCirroxNodeInProcessorSettings, w,
            &QelHomePage::OnUpdateCirroxNodeInProcessorSettings);
        add(0, "actionEULA triggered(bool) -> window onActionEULATriggered()",
            w->findChild<QAction *>(QStringLiteral("actionEULA")), &QAction::triggered, w, &QelHomePage::onActionEULATriggered);
        add(0, "actionPreferences triggered(bool) -> window onActionPreferencesTriggered()",
            w->findChild<QAction *>(QStringLiteral("actionPreferences")), &QAction::triggered, w, &QelHomePage::onActionPreferencesTriggered);
        // One row for each button the dialog hands out, all with the same label. If the list were
        // empty no row would come of it, so this loop does not prove that the dialog has such
        // buttons.
        for (QPushButton *button : prefs->PredictButtons())
            add(0, "projectPreferences Predict clicked(bool) -> window OnPredictButtonClicked()",
                button, &QPushButton::clicked, w, &QelHomePage::OnPredictButtonClicked);
        add(0, "projectPreferences UpdateProjectSettings(bool, bool, bool) -> window ApplyProjectSettings(bool, bool, bool)",
            prefs, &QelProjectPreferences::UpdateProjectSettings, w, &QelHomePage::ApplyProjectSettings);
        add(0, "projectPreferences UpdateSPLSettings(bool, bool, bool) -> window ApplySPLSettings(bool, bool, bool)",
            prefs, &QelProjectPreferences::UpdateSPLSettings, w, &QelHomePage::ApplySPLSettings);
        add(0, "projectPreferences UpdateGrid() -> window UpdateGrid()",
            prefs, &QelProjectPreferences::UpdateGrid, w, &QelHomePage::UpdateGrid);
        add(0, "projectPreferences UpdateAxis(bool) -> window UpdateAxis(bool)",
            prefs, &QelProjectPreferences::UpdateAxis, w, &QelHomePage::UpdateAxis);
        add(0, "projectPreferences RenderObjects(bool) -> window RenderObjects(bool)",
            prefs, &QelProjectPreferences::RenderObjects, w, &QelHomePage::RenderObjects);
        add(0, "projectPreferences ecVoltageChanged(int) -> window ElectricalConsumptionValueChanged(int)",
            prefs, &QelProjectPreferences::ecVoltageChanged, w, &QelHomePage::ElectricalConsumptionValueChanged);
        add(0, "projectPreferences UpdateMeshDensity() -> window UpdateMeshDensity()",
            prefs, &QelProjectPreferences::UpdateMeshDensity, w, &QelHomePage::UpdateMeshDensity);
        add(0, "projectPreferences ContrastModeUpdate() -> window UpdateContrastMode()",
            prefs, &QelProjectPreferences::ContrastModeUpdate, w, &QelHomePage::UpdateContrastMode);
        add(0, "projectPreferences ClearPrediction() -> window ClearPredictionOnProjectSettingChanges()",
            prefs, &QelProjectPreferences::ClearPrediction, w, &QelHomePage::ClearPredictionOnProjectSettingChanges);
        // The slot is the one that undoLetsEveryPanelGo calls directly at its end.
        add(0, "projectPreferences applyZoom() -> window onZoomToExtentBtnClicked()",
            prefs, &QelProjectPreferences::applyZoom, w, &QelHomePage::onZoomToExtentBtnClicked);
        // Four rows with the same label, in the order of the positions; a failure is told apart by
        // its place among them.
        for (int position = 0; position < 4; ++position)
            add(0, "view ShowLoudspeakerDataSignal() -> window ShowExportLoudspeakerDataTab()",
                view(position), &QelModelSpaceView::ShowLoudspeakerDataSignal, w, &QelHomePage::ShowExportLoudspeakerDataTab);
        for (int position = 0; position < 4; ++position)
            add(0, "view ShowMaxSPLSignal() -> window ShowMaxSPLTab()",
                view(position), &QelModelSpaceView::ShowMaxSPLSignal, w, &QelHomePage::ShowMaxSPLTab);
        add(0, "projectPreferences StartPrediction() -> window KeyEventTriggerPrediction()",
            prefs, &QelProjectPreferences::StartPrediction, w, &QelHomePage::KeyEventTriggerPrediction);
        // The views' own wiring to the window (unnumbered: 0): Control+R and
        // Control+Shift+R of every view.
        for (int position = 0; position < 4; ++position) {
            // Two rows for each view, so eight in all. The slot is also reached from the project
            // preferences in the row just before this loop.
            add(0, "view startPrediction() -> window KeyEventTriggerPrediction()",
                view(position), &QelModelSpaceView::startPrediction, w, &QelHomePage::KeyEventTriggerPrediction);
            add(0, "view clearPrediction() -> window OnClearButtonClicked()",
                view(position), &QelModelSpaceView::clearPrediction, w, &QelHomePage::OnClearButtonClicked);
        }
}

// Makes a QApplication, runs the private slots and returns the number of failures as the exit
// code. The class is declared in a source file, so the generated meta object code has to be
// included in the line after this, once the class is complete.
QTEST_MAIN(TestMainWindowConnections)
#include "tst_main_window_connections.moc"
