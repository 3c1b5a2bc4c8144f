/*
 * Drives one real main window through the events that change its inventory and side bar, then
 * checks tables, project, recorder and widgets together. Most cases act from outside, through the
 * properties mapper, a signal of the advanced properties or a mouse-enter event, so the
 * connections into the window are tested along with the result. The window and its project live
 * from initTestCase() to cleanupTestCase(), so rows, systems and processors pile up from case to
 * case. That is why cases take fresh names and compare counts with a reading made just before the
 * action. cleanup() puts back the shared tool, button, worker and selection state after each run.
 */
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelConstants.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageTools.h"
#include "Panels/QelAdvancedProperties.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelInventoryRecorder.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QTableWidgetItem *boxOf(QTableWidget *table, int row, int column)
{
    return QelInventoryBoxes::At(table, row, column);
}

// Leaves a small non-empty file at the path; the QFile closes it on leaving. A failed open marks
// the case as failed but returns only from this helper, so the caller carries on with its next
// face.
void touchMainWindowLoudspeakerUpdates(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("mesh");
}

// The face indexes whose mesh files exist.
QList<int> meshFilesLeft(QelObject *object)
{
    // Asks the disk, not the object, so the result shows which files an update really removed. The
    // indexes come out ascending, which lets a case compare the list directly with its expected
    // one.
    QList<int> left;
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        if (QFile::exists(QelProject::MeshFilePath(object->GetMeshPath(), object->GetObjectGUID(), face)))
            left << face;
    }
    return left;
}

} // namespace

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// QFETCH and addColumn need SystemKind as a metatype, and one translation unit may declare it only
// once. The guard keeps a second declaration under the same macro from clashing.
Q_DECLARE_METATYPE(SystemKind)
#endif

// Systems entering the inventory through the main window (the properties
// hub's announcement, as insert pages, copies and loading make it), the
// processor a column array asks for, the batch of singles an insert page
// replaces, the geometry boxes the advanced properties set, and the lock of
// the side bar's tools while an object's settings are edited. One window
// for the program; each case names its own systems and objects.
class TestMainWindowLoudspeakerUpdates : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Counts up for the whole run and is not reset in cleanup(), because the objects of earlier
    // cases stay in the project.
    int serial = 0;

    // These shortcuts hand out borrowed pointers into the fixture. They hold only between
    // initTestCase() and cleanupTestCase().
    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    QelProject *project() const { return f->project; }
    QTableWidget *loudspeakers() const { return ui()->LoudSpeakerTable; }
    QelInventoryRecorder *recorder() const { return project()->getInventoryRecorder(); }
    Ui_QelHomePageSideBarWidget *sideBar() const { return window()->sideBarUi; }

    // A name no earlier case used.
    QString fresh(const QString &stem) { return stem + QLatin1Char(' ') + QString::number(++serial); }

    // Makes a new layer on each call, so hiding it cannot put the systems of other cases out of
    // sight.
    QelLayer *hiddenLayer()
    {
        QelLayer *layer = f->NewLayer();
        layer->SetLayerVisibility(false, false, false, std::string());
        return layer;
    }

    // Goes through the shared mapper and not straight to the window, so a lost connection between
    // the two fails the cases too. Despite the mapper method's name, it serves visible layers as
    // well: the flag tells them apart.
    static void announce(const QString &name, const QString &type, bool visible, QEL_INVENTORY_TYPE kind)
    {
        QelObjectPropertiesMapper::GetSharedInstance()->LSInsertedInHiddenLayer(name, type, visible, kind);
    }

    QPushButton *predictButton() const { return window()->findChild<QPushButton *>(QStringLiteral("predict")); }

    // The buttons a lock disables. The orbit button is left out on purpose, since it has to stay
    // usable while locked. cleanup() enables this same list again, so a button added to the lock
    // belongs here too.
    QList<QPushButton *> lockedButtons() const
    {
        return {sideBar()->arrowBtn, sideBar()->distanceBtn, sideBar()->moveBtn, sideBar()->rotateBtn,
                sideBar()->alignBtn, sideBar()->mirrorBtn, sideBar()->arrayBtn};
    }

    QWidget *page(const char *name) const
    {
        return QelHomePageModifiers::TabWidget(window()->propertiesTab, sideBar(), name);
    }

    // Reads the first canvas only, while the cases set tools through the canvas manager.
    static QelTools firstViewTool()
    {
        return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST)->GetCurrentTool();
    }

    // The pointer enters the advanced properties' central area, as the user
    // moves to edit an object's settings: the tools lock.
    void enterObjectSettings()
    {
        // The area is found by its dynamic property "name", not by its object name. The loop has
        // no break, so the last match would win if there were several.
        QWidget *area = nullptr;
        for (QWidget *child : window()->advancedProperties->findChildren<QWidget *>()) {
            if (child->property("name").toString() == QLatin1String("CentralWidget"))
                area = child;
        }
        QVERIFY(area);
        // sendEvent() delivers at once and does not take ownership, so the event may live on the
        // stack and the caller can check the lock on the next line.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(area, &enter);
    }

    // The pointer enters model view 1: the lock ends.
    static void enterModelView()
    {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST), &enter);
    }

private slots:
    void initTestCase()
    {
        // Registered before the first data table with a SystemKind column is built; initTestCase()
        // runs ahead of them all.
        qRegisterMetaType<SystemKind>();
        f.reset(new InventoryWindow);
        QVERIFY(project());
    }

    void cleanupTestCase() { f.reset(); }

    // Qt Test calls this after each data row, also when a check has failed and left the case
    // early. State that a case resets on its own last line is therefore reset here too where later
    // cases depend on it.
    void cleanup()
    {
        // Every case starts unlocked, with the select tool and the buttons usable.
        window()->EnableToolsforObjectSettings(false);
        // lockSkippedWhileMeasuringOrDrawing() leaves a button active here, and that would keep
        // the next case's lock from happening.
        window()->toolsController->activeButton = nullptr;
        // lockingTheTools() leaves the rotate flag false, and a later unlock would then keep the
        // rotate button disabled.
        window()->rotateButtonEnabled = window()->scaleButtonEnabled = true;
        // The unlock above does nothing when the tools are not locked, so it cannot bring back a
        // button that a case disabled by hand, such as the mirror button. Each one is enabled
        // directly.
        for (QPushButton *button : lockedButtons())
            button->setEnabled(true);
        // The worker belongs to the case that made it. If that case failed before its own reset,
        // the window would still point at a destroyed object.
        window()->meshWorker = nullptr;
        ui()->GeometryTable->clearSelection();
        f->shown.clear();
    }

    // ---------------------------------------------------------------- systems

    void systemsEnterTheInventory_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("visible");
        // offeredBefore puts the system into the selector ahead of the announcement, so that its
        // removal can be seen.
        QTest::addColumn<bool>("offeredBefore");
        QTest::newRow("flown, visible layer") << SystemKind::Flown << true << false;
        QTest::newRow("point source, visible layer") << SystemKind::PointSource << true << false;
        QTest::newRow("single, hidden layer") << SystemKind::Single << false << false;
        // An identity of the system the selector offered already goes.
        QTest::newRow("gradient, hidden layer, offered before") << SystemKind::Gradient << false << true;
    }
    void systemsEnterTheInventory()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, visible);
        QFETCH(bool, offeredBefore);
        const QString name = fresh(QStringLiteral("System"));
        const QEL_INVENTORY_TYPE inventoryKind = InventoryTypeOf(kind);
        // The system has to exist in the project first; the announcement carries only its name,
        // type text, visibility and kind.
        f->System(name, kind, visible ? nullptr : hiddenLayer());
        if (offeredBefore)
            window()->AddInventorytoExpressSettings(name, inventoryKind);
        // Earlier cases have left rows behind, so the case checks growth by one. With 3 rows
        // before, the new system must be in row 3, the last of 4.
        const int rows = loudspeakers()->rowCount();
        const int counted = window()->loudspeakerCount;
        // Some object's settings are open; the Predict button's look is stale.
        window()->advancedProperties->show();
        // A marker no real style would equal: whatever style the window sets, enabled look or
        // disabled, replaces it.
        predictButton()->setStyleSheet(QStringLiteral("stale"));

        announce(name, QStringLiteral("Some System"), visible, inventoryKind);

        // The toolbar's Predict button was looked at again.
        QVERIFY(predictButton()->styleSheet() != QLatin1String("stale"));
        // A system out of sight closes the object settings (a shown one is
        // chosen in the table, whose activation decides on them).
        if (!visible)
            QVERIFY(window()->advancedProperties->isHidden());

        QCOMPARE(loudspeakers()->rowCount(), rows + 1);
        QCOMPARE(window()->loudspeakerCount, counted + 1);
        const int row = rows;
        QTableWidgetItem *nameItem = loudspeakers()->item(row, 0);
        QTableWidgetItem *typeItem = loudspeakers()->item(row, 1);
        QVERIFY(nameItem && typeItem);
        QCOMPARE(nameItem->text(), name);
        QCOMPARE(typeItem->text(), QStringLiteral("Some System"));
        for (QTableWidgetItem *item : {nameItem, typeItem})
            QCOMPARE(item->foreground().color(), QColor(QStringLiteral("#dedede")));
        // Only the name cell takes part in user input; the type cell is there to be read.
        QVERIFY(nameItem->flags() & Qt::ItemIsEnabled);
        QVERIFY(!(typeItem->flags() & Qt::ItemIsEnabled));
        QCOMPARE(loudspeakers()->isRowHidden(row), !visible);
        // A hidden row has no height; shown, it has the row's own.
        loudspeakers()->showRow(row);
        QCOMPARE(loudspeakers()->rowHeight(row), 55);
        // Puts the row back as the window left it, after it was shown just to read its height.
        loudspeakers()->setRowHidden(row, !visible);
        // A visible system is selected on arrival, and a hidden one must not be, since the user
        // could not see what is selected.
        QCOMPARE(loudspeakers()->selectionModel()->isRowSelected(row, QModelIndex()), visible);
        // A negative index means the recorder has no such entry. A hidden system is listed in the
        // table but is missing from both recorder and selector, even if it was offered there
        // before.
        const int entry = recorder()->GetComboBoxIndexOfInventory(name, inventoryKind);
        QCOMPARE(entry >= 0, visible);
        QCOMPARE(ui()->comboBoxSwitch->findText(name) >= 0, visible);
        // The recorder's index is used directly in the selector, so both must keep the same order;
        // the size check below catches an entry added to or removed from just one of them.
        if (visible)
            QCOMPARE(ui()->comboBoxSwitch->itemText(entry), name);
        // The recorder and the selector still describe the same entries.
        QCOMPARE(recorder()->GetInventoryIds().size(), ui()->comboBoxSwitch->count());
    }

    void newSystemShowsTheMenusMarkers_data()
    {
        QTest::addColumn<QList<bool>>("checked");
        // Centre lines, front and rear rig points, base, centre-of-gravity line.
        QTest::newRow("all on") << QList<bool>{true, true, true, true, true};
        // The two alternating rows catch crossed markers, which all on or all off would let
        // through: swapping front and rear changes nothing when both have the same value.
        QTest::newRow("all off") << QList<bool>{false, false, false, false, false};
        QTest::newRow("alternate") << QList<bool>{true, false, true, false, true};
        QTest::newRow("the other alternate") << QList<bool>{false, true, false, true, false};
    }
    void newSystemShowsTheMenusMarkers()
    {
        QFETCH(QList<bool>, checked);
        // The order here is the order of the "checked" column, and the list read back from the
        // system further down must follow it too.
        QAction *const actions[5] = {ui()->actionCenter_Lines_On_Off, ui()->actionFront_Rig_Point_Marker_On_Off,
                                     ui()->actionRear_Rig_Point_Marker_On_Off, ui()->actionBase_Marker_On_Off,
                                     ui()->actionCOG_On_Off};
        for (int i = 0; i < 5; ++i) {
            // Has to come before setChecked(), because the checked state of an action counts only
            // once it is checkable. setChecked() raises toggled() but not triggered().
            actions[i]->setCheckable(true);
            // The menu's state alone: no command runs.
            actions[i]->setChecked(checked[i]);
        }
        // The actions are set before the system is made and announced, so the markers it shows
        // have to come from the menu's state at that time.
        const QString name = fresh(QStringLiteral("Marked"));
        QelSystemObject *system = f->System(name, SystemKind::Flown);
        announce(name, QStringLiteral("Flown Loudspeaker System"), true, QEL_INVENTORY_TYPE_FLOWN);
        const QList<bool> shown{system->GetShowCenterLine(), system->GetShowFOLMarker(), system->GetShowROLMarker(),
                                system->GetShowBaseMarker(), system->GetShowCOGLine()};
        QCOMPARE(shown, checked);
        const QelProjectSettings *settings = project()->projectSettings;
        // The settings are compared for four markers only; mid(0, 4) drops the centre-of-gravity
        // line. For "alternate" that leaves true, false, true, false.
        QCOMPARE((QList<bool>{settings->centreLinesVisible, settings->frontRPmarkerVisible,
                              settings->rearRPmarkerVisible, settings->baseRPmarkerVisible}),
                 checked.mid(0, 4));
    }

    void insertionClearsStaleResults_data()
    {
        QTest::addColumn<bool>("mapComputed");
        // An index into the supply selector, not volts: 0 stands for 100 V, 1 for 115 V and 2 for
        // 230 V, as the row names show.
        QTest::addColumn<int>("voltage");
        QTest::newRow("map computed, 100 V") << true << 0;
        QTest::newRow("no map, 230 V") << false << 2;
        QTest::newRow("map computed, 115 V") << true << 1;
    }
    void insertionClearsStaleResults()
    {
        QFETCH(bool, mapComputed);
        QFETCH(int, voltage);
        project()->prediction->isPressureMapCalculated = mapComputed;
        auto *supply = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(supply);
        // The toolbar shows another supply than the project's (choosing one
        // there stores it in the project, so the project's comes second).
        supply->setCurrentIndex((voltage + 1) % 3);
        // With voltage 2 the selector was put at (2 + 1) % 3 = 0, so finding it at 2 afterwards
        // shows that the announcement brought it in line with the project.
        project()->projectSettings->electricalVoltage = voltage;
        const QString name = fresh(QStringLiteral("Stale"));
        f->System(name, SystemKind::Single);
        // Made after the system is set up and just before the announcement, whose canvas calls are
        // the ones in question.
        CanvasCallLog calls;
        announce(name, QStringLiteral("Individual Loudspeaker"), true, QEL_INVENTORY_TYPE_SINGLE);
        // Compared with mapComputed and not merely required: with no map computed, the clearing
        // call must be absent.
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), mapComputed);
        QCOMPARE(supply->currentIndex(), voltage);
        // cleanup() does not touch this flag, and a computed map left standing would change what
        // later insertions do.
        project()->prediction->isPressureMapCalculated = false;
    }

    void columnArrayProcessor_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("taken");
        // Empty means the processor is expected to be created. The "%1" is filled in by the test
        // itself, because the fresh name is not known while the rows are built.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new name") << QelConst::PROCESSOR_KOL_32 << false << QString();
        QTest::newRow("name taken") << QelConst::PROCESSOR_KOL_64 << true
                                    << QStringLiteral("Processor with name %1 already exists");
        QTest::newRow("unknown model") << QStringLiteral("No Such Column") << false
                                       << QStringLiteral("Processor not found");
    }
    void columnArrayProcessor()
    {
        QFETCH(QString, model);
        QFETCH(bool, taken);
        QFETCH(QString, refusal);
        const QString name = fresh(QStringLiteral("Column"));
        // The name is taken by a processor of another model, so the name alone is enough for the
        // refusal.
        if (taken)
            QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, name));
        // Read after the clashing processor was created, so both snapshots already include it and
        // a refusal must leave them exactly as they are.
        const QStringList before = project()->processorNames;
        const int processorRows = ui()->SignalProcessorTable->rowCount();
        f->shown.clear();

        QelObjectPropertiesMapper::GetSharedInstance()->InsertKOLProcessor(model, name);

        if (refusal.isEmpty()) {
            QVERIFY(f->shown.isEmpty());
            // The comparison is ordered: the new name goes at the end of the project's list.
            QCOMPARE(project()->processorNames, before + QStringList{name});
            QVERIFY(project()->processors.value(name));
            // Listed once the project has it.
            QCOMPARE(ui()->SignalProcessorTable->rowCount(), processorRows + 1);
            QCOMPARE(InventoryWindow::RowOf(ui()->SignalProcessorTable, name), processorRows);
        } else {
            QCOMPARE(f->shown.size(), 1);
            QCOMPARE(f->shown.first().kind, int(QEL_MESSAGE_WARNING));
            // arg() is called only when there is a placeholder; on a text without one it prints a
            // warning about the missing argument.
            QCOMPARE(f->shown.first().text, refusal.contains(QLatin1String("%1")) ? refusal.arg(name) : refusal);
            QCOMPARE(project()->processorNames, before);
            // Nothing is listed for a processor the project does not have.
            QCOMPARE(ui()->SignalProcessorTable->rowCount(), processorRows);
        }
    }

    // ---------------------------------------------------------------- replaced singles

    void singlesToReplace_data()
    {
        // The rule behind the rows: walk the names from the highest down as text, skip those not
        // in listedOnce, end after "first", which is taken, or before "stop", which is not.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("listedOnce");
        QTest::addColumn<QStringList>("taken");
        const QStringList four{"S2", "S4", "S1", "S3"};
        QTest::newRow("from the top down to the first") << four << "S2" << "" << four << QStringList{"S4", "S3", "S2"};
        // S4 is taken, then S3 is the stop and ends the walk before S2 is reached.
        QTest::newRow("stop above the first") << four << "S2" << "S3" << four << QStringList{"S4"};
        // S4 and S3 are taken and S3, being the first, ends the batch; the stop S1 further down
        // plays no part.
        QTest::newRow("stop below the first") << four << "S3" << "S1" << four << QStringList{"S4", "S3"};
        // When one name is both, the stop wins: S3 itself is not taken.
        QTest::newRow("stop is the first") << four << "S3" << "S3" << four << QStringList{"S4"};
        QTest::newRow("stop at the top") << four << "S1" << "S4" << four << QStringList{};
        QTest::newRow("a name listed twice passed over") << four << "S2" << "" << QStringList{"S4", "S2", "S1"}
                                                        << QStringList{"S4", "S2"};
        // S3 is missing from listedOnce, so it is not taken, yet it still ends the walk; otherwise
        // S2 and S1 would go as well.
        QTest::newRow("first listed twice still ends the batch")
            << four << "S3" << "" << QStringList{"S4", "S2", "S1"} << QStringList{"S4"};
        QTest::newRow("first unknown: every name") << four << "S9" << "" << four << QStringList{"S4", "S3", "S2", "S1"};
        // Names sort as text: "Single 10" comes below "Single 2".
        QTest::newRow("text order") << QStringList{"Single 10", "Single 9", "Single 2"} << "Single 2" << ""
                                    << QStringList{"Single 10", "Single 9", "Single 2"}
                                    << QStringList{"Single 9", "Single 2"};
        QTest::newRow("no singles") << QStringList{} << "S1" << "" << QStringList{} << QStringList{};
    }
    void singlesToReplace()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, first);
        QFETCH(QString, stop);
        QFETCH(QStringList, listedOnce);
        QFETCH(QStringList, taken);
        // Called without a window, on plain lists. The order of the result counts too, since it is
        // the order of deletion.
        QCOMPARE(QelHomePage::IndividualLoudspeakersToReplace(names, first, stop, listedOnce), taken);
    }

    // The window walks the project's singles and deletes each one taken in
    // turn, picked alone: the others stay listed and registered.
    void replacedSinglesAreDeletedInTurn()
    {
        // Above every other case's names, as text.
        const QString stem = fresh(QStringLiteral("Zeta"));
        // Singles of other cases are still in the project and the walk starts at the highest name.
        // With a stem that sorted lower, their singles would be replaced before these.
        const QStringList names{stem + QStringLiteral(" a"), stem + QStringLiteral(" b"), stem + QStringLiteral(" c")};
        QList<QelSystemObject *> systems;
        for (const QString &name : names) {
            // Drawn, the single joins the project's singles.
            systems << f->System(name, SystemKind::Single, nullptr, 2.0 * systems.size());
            QCOMPARE(project()->singleArrays.value(name), systems.last()->GetLsArray());
            announce(name, QStringLiteral("Individual Loudspeaker"), true, QEL_INVENTORY_TYPE_SINGLE);
        }
        // The identities are copied while all three systems exist; after the deletion the pointers
        // to the last two must not be used.
        const QString kept = systems[0]->GetObjectGUID();
        const QStringList gone{systems[1]->GetObjectGUID(), systems[2]->GetObjectGUID()};
        // From the highest name down to names[1]: names[2], then names[1].
        window()->UpdateIndividualLoudspeaker(names[1], QString());
        for (const QString &id : gone)
            QVERIFY(!project()->GetObjectById(id));
        QVERIFY(project()->GetObjectById(kept));
        // Each single is picked in order to be deleted, so a leftover pick would mean the last
        // round was not finished off.
        QVERIFY(project()->getPickedIdList().isEmpty());
        // The filter leaves out what other cases put there. Project and table are both checked, as
        // a single could vanish from one and remain in the other.
        QCOMPARE(project()->singleArrays.keys().filter(stem), QStringList{names[0]});
        QCOMPARE(InventoryWindow::Names(loudspeakers()).filter(stem), QStringList{names[0]});
    }

    // ---------------------------------------------------------------- geometry boxes

    void geometryBoxFollowsTheAdvancedProperties_data()
    {
        // Column 1 holds the prediction box and column 2 the through box, as the row names tell.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("meshChange");
        QTest::addColumn<bool>("clearResults");
        QTest::addColumn<bool>("meshWorker");
        QTest::addColumn<bool>("meshedAfter");
        QTest::addColumn<QList<int>>("filesLeft");
        QTest::addColumn<bool>("mapCleared");
        const QList<int> all{0, 1, 2, 3, 4, 5};
        QTest::newRow("prediction checked: meshed again") << 1 << int(Qt::Checked) << true << false << false << false
                                                          << all << false;
        // Compare with "prediction unchecked, mesh worker": both delete every file, but without a
        // worker the object still counts as meshed, while with one it does not.
        QTest::newRow("prediction unchecked with mesh change") << 1 << int(Qt::Unchecked) << true << true << false
                                                               << true << QList<int>{} << true;
        // Files of faces still listening stay.
        QTest::newRow("prediction partly checked, mesh worker") << 1 << int(Qt::PartiallyChecked) << true << false
                                                                << true << false << QList<int>{0} << false;
        QTest::newRow("prediction unchecked, mesh worker") << 1 << int(Qt::Unchecked) << true << false << true
                                                           << false << QList<int>{} << false;
        // Without a mesh change the files and the meshed mark are left alone, even though the
        // results are cleared.
        QTest::newRow("prediction unchecked, no mesh change") << 1 << int(Qt::Unchecked) << false << true << false
                                                              << true << all << true;
        // Only the prediction column clears results.
        QTest::newRow("through unchecked, results asked to clear") << 2 << int(Qt::Unchecked) << false << true
                                                                   << false << true << all << false;
    }
    void geometryBoxFollowsTheAdvancedProperties()
    {
        QFETCH(int, column);
        QFETCH(int, state);
        QFETCH(bool, meshChange);
        QFETCH(bool, clearResults);
        QFETCH(bool, meshWorker);
        QFETCH(bool, meshedAfter);
        QFETCH(QList<int>, filesLeft);
        QFETCH(bool, mapCleared);
        const QString name = fresh(QStringLiteral("Box"));
        QelObject *cuboid = f->Venue(QEL_CUBOID, name);
        QCOMPARE(cuboid->GetNumberOfFaces(), 6);
        // Face 0 is the one set up as listening, so it is the one whose file survives the partly
        // checked row; faces 1 to 5 lose theirs.
        cuboid->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
        QVERIFY(!cuboid->GetMeshPath().isEmpty());
        QVERIFY(QDir().mkpath(cuboid->GetMeshPath()));
        for (int face = 0; face < 6; ++face)
            touchMainWindowLoudspeakerUpdates(QelProject::MeshFilePath(cuboid->GetMeshPath(), cuboid->GetObjectGUID(), face));
        // Starts as meshed, so a false afterwards can only come from the update.
        cuboid->SetIsMeshed(true);
        // The case owns the worker and never starts it; only its queue matters. The window gets a
        // plain pointer.
        std::unique_ptr<QelPredictionWorkerThread> worker;
        if (meshWorker) {
            worker.reset(new QelPredictionWorkerThread);
            worker->AddtoMeshObjectList(cuboid);
            window()->meshWorker = worker.get();
        }
        // Cleared first, so that a true at the end belongs to this update and not to an earlier
        // case.
        project()->isPressureMapCleared = false;
        const int row = InventoryWindow::RowOf(ui()->GeometryTable, name);
        QVERIFY(row >= 0);
        QTableWidgetItem *box = boxOf(ui()->GeometryTable, row, column);
        QVERIFY(box);
        // Counts itemChanged to show that the box is set with the table's signals held back. An
        // emitted change would look like the user toggling the box.
        QSignalSpy toggles(ui()->GeometryTable, &QTableWidget::itemChanged);
        CanvasCallLog calls;

        // Emitted on the panel's behalf, so the connection to the window is part of what is
        // tested.
        emit window()->advancedProperties->UpdateGeometryStateInInventory(cuboid->GetObjectGUID(), column,
                                                                          Qt::CheckState(state), meshChange,
                                                                          clearResults);

        QCOMPARE(int(box->checkState()), state);
        // The remembered state has to move with the visible one, or the next toggle would be
        // compared with an outdated value.
        QCOMPARE(QelInventoryBoxes::PreviousState(box), state);
        QCOMPARE(toggles.count(), 0);
        QCOMPARE(cuboid->GetIsMeshed(), meshedAfter);
        QCOMPARE(meshFilesLeft(cuboid), filesLeft);
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), mapCleared);
        QCOMPARE(project()->isPressureMapCleared, mapCleared);
        // The object was queued above and must be gone from the queue, whichever state was set.
        if (worker)
            QVERIFY(!worker->GetQueuedMeshObjectList().contains(cuboid));
        // Must come before the worker is destroyed at the end of the function.
        window()->meshWorker = nullptr;
    }

    // Two rows naming one identity: only the first one's box changes.
    void onlyTheFirstMatchingBoxChanges()
    {
        const QString firstName = fresh(QStringLiteral("Twin")), secondName = fresh(QStringLiteral("Twin"));
        QelObject *first = f->Venue(QEL_CUBOID, firstName);
        f->Venue(QEL_CUBOID, secondName);
        QTableWidgetItem *firstBox =
            boxOf(ui()->GeometryTable, InventoryWindow::RowOf(ui()->GeometryTable, firstName), 1);
        QTableWidgetItem *secondBox =
            boxOf(ui()->GeometryTable, InventoryWindow::RowOf(ui()->GeometryTable, secondName), 1);
        QVERIFY(firstBox && secondBox);
        {
            // setData() would otherwise raise itemChanged and set off the table's own handling.
            // The inner scope ends the block before the update under test runs.
            const QSignalBlocker blocked(ui()->GeometryTable);
            secondBox->setData(QelInventoryBoxes::ObjectIdRole, first->GetObjectGUID());
        }
        const Qt::CheckState secondBefore = secondBox->checkState();
        // The opposite of the present state, so that the change shows whatever the box started
        // with.
        const Qt::CheckState wanted = firstBox->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        window()->UpdateGeometryStateInInventory(first->GetObjectGUID(), 1, wanted, false, false);
        QCOMPARE(firstBox->checkState(), wanted);
        QCOMPARE(secondBox->checkState(), secondBefore);
    }

    // A through change redraws the views with the centre lines cut anew.
    void throughChangeRedraws()
    {
        CanvasCallLog calls;
        emit window()->advancedProperties->ThroughStateChanged();
        // Only asks that a Refresh() is among the logged calls; others may stand beside it.
        QVERIFY(calls.take().contains(QStringLiteral("Refresh()")));
    }

    // ---------------------------------------------------------------- tool lock

    void lockingTheTools()
    {
        // Lock, second lock, unlock and second unlock stay in one case because each step needs the
        // state the one before it left.
        enterObjectSettings();
        QVERIFY(window()->toolsLocked);
        QCOMPARE(firstViewTool(), QEL_TOOLS_ORBIT);
        for (QPushButton *button : lockedButtons())
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(sideBar()->orbitBtn->isEnabled());

        // A second lock does nothing: neither the tool nor a button changes.
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_PAN);
        // The pan tool and this enabled button act as probes: a lock that ran again would switch
        // back to orbit and disable the button.
        sideBar()->alignBtn->setEnabled(true);
        enterObjectSettings();
        QCOMPARE(firstViewTool(), QEL_TOOLS_PAN);
        QVERIFY(sideBar()->alignBtn->isEnabled());

        // Unlocked: every button back, scale and rotate as they were kept.
        window()->rotateButtonEnabled = false;
        // The unlock takes the rotate button's state from the kept flag, so with the flag false
        // that button stays disabled while the others return.
        enterModelView();
        QVERIFY(!window()->toolsLocked);
        for (QPushButton *button : lockedButtons()) {
            if (button != sideBar()->rotateBtn)
                QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        }
        QVERIFY(!sideBar()->rotateBtn->isEnabled());
        // Back in the views the user selects again.
        QCOMPARE(firstViewTool(), QEL_TOOLS_SELECT);

        // A second unlock does nothing.
        sideBar()->mirrorBtn->setEnabled(false);
        // Probes again, now the other way round: a repeated unlock would enable the mirror button
        // and choose the select tool.
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_PAN);
        enterModelView();
        QVERIFY(!sideBar()->mirrorBtn->isEnabled());
        QCOMPARE(firstViewTool(), QEL_TOOLS_PAN);
    }

    void lockSkippedWhileMeasuringOrDrawing_data()
    {
        // Object names of the buttons, looked up in the window; a misspelt one gives null and
        // fails the case at once.
        QTest::addColumn<QString>("button");
        QTest::newRow("distance tape") << "distanceBtn";
        QTest::newRow("free draw") << "freeDraw";
    }
    void lockSkippedWhileMeasuringOrDrawing()
    {
        QFETCH(QString, button);
        auto *active = window()->findChild<QPushButton *>(button);
        QVERIFY(active);
        window()->toolsController->activeButton = active;
        // Any tool but orbit will do here, since orbit is what a lock would switch to.
        InventoryWindow::Canvases()->SetCurrentTool(QEL_TOOLS_SELECT);
        enterObjectSettings();
        QVERIFY(!window()->toolsLocked);
        QCOMPARE(firstViewTool(), QEL_TOOLS_SELECT);
        for (QPushButton *locked : lockedButtons())
            QVERIFY2(locked->isEnabled(), qPrintable(locked->objectName()));
    }

    void lockShowsTheSelectedObjectsPage_data()
    {
        QTest::addColumn<QString>("object");
        // The expected pages: a cuboid gets the properties, an open drawing the free draw page,
        // and a closed drawing both.
        QTest::addColumn<bool>("properties");
        QTest::addColumn<bool>("freeDrawPage");
        QTest::newRow("cuboid") << "cuboid" << true << false;
        QTest::newRow("open free drawing") << "open drawing" << false << true;
        QTest::newRow("closed free drawing") << "closed drawing" << true << true;
    }
    void lockShowsTheSelectedObjectsPage()
    {
        QFETCH(QString, object);
        QFETCH(bool, properties);
        QFETCH(bool, freeDrawPage);
        const QString name = fresh(QStringLiteral("Edited"));
        if (object == QLatin1String("cuboid"))
            f->Venue(QEL_CUBOID, name);
        else
            f->FreeDrawing(name, object == QLatin1String("closed drawing"));
        for (const char *shown : {"ScaleWidget", "RotateWidget"}) {
            QVERIFY(page(shown));
            page(shown)->show();
        }
        // Each page starts the other way from what the lock should leave.
        page("propertiesWidget")->setVisible(!properties);
        // Hidden for all rows: the two drawings must bring this page up, while for the cuboid it
        // has to stay hidden.
        page("freeDrawWidget")->hide();
        // The page follows the table's selection, so exactly one row must be selected before the
        // lock.
        ui()->GeometryTable->selectRow(InventoryWindow::RowOf(ui()->GeometryTable, name));
        QCOMPARE(ui()->GeometryTable->selectionModel()->selectedRows().size(), 1);

        enterObjectSettings();

        QVERIFY(window()->toolsLocked);
        // isHidden() tells whether the page itself was hidden. isVisible() would also be false
        // when a parent is not on screen, and would say nothing about the lock.
        QVERIFY(page("ScaleWidget")->isHidden());
        QVERIFY(page("RotateWidget")->isHidden());
        QCOMPARE(!page("propertiesWidget")->isHidden(), properties);
        QCOMPARE(!page("freeDrawWidget")->isHidden(), freeDrawPage);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindowLoudspeakerUpdates)
#include "tst_main_window_loudspeaker_updates.moc"
