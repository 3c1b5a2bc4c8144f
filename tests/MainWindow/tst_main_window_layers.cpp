/*
 * Runs a real main window under simulated mouse clicks on the layer tree and checks what the
 * layers, settings panels, inventory tables, express settings and canvas do in return. One
 * InventoryWindow in f serves the whole run; init() starts each case on it with StartNextCase()
 * and installs a message hook that records messages in f->shown and answers questions with the
 * member answer. A typical case builds layers and objects through f, makes one layer active,
 * clicks a column of a tree row with clickColumn(), then reads the state back. Where the effect is
 * a dropped pressure map, a CanvasCallLog created after the setup records the canvas calls. Cases
 * count on starting with one layer, named "Layer 0", and no recorded messages.
 */
#include "tests/MainWindow/InventoryWindow.h"

#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/CanvasCallLog.h"

#include "Dialogs/QelLayerManagement.h"
#include "Panels/QelAdvancedProperties.h"
#include "Layers/QelTreeWidget.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Systems/QelInventoryRecorder.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <memory>

namespace {

// The layer is dereferenced without a check, so callers pass a layer they know to exist.
QString nameOf(const QelLayer *layer)
{
    return QString::fromStdString(layer->GetLayerName());
}

} // namespace

// The layer tree's lock and visibility columns as the user clicks them, the
// questions for the active layer, the pressure map dropped with a layer's
// results, inventory rows and selector entries following a lock, the Add
// button and its limit, and the layer window's notifications.
class TestMainWindowLayers : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // The reply the hook gives to a question. It is read when the question appears, so a test sets
    // it before the click; init() puts it back to Yes.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    // Both accessors go through f on each call, so they work only between initTestCase() and
    // cleanupTestCase().
    QelTreeWidget *tree() const { return f->window->sideBarUi->treeWidget; }
    QelLayerManager *layers() const { return f->project->layerManager; }

    // Keeps the questions in the order shown and leaves out warnings and information. An empty
    // result therefore means that nothing was asked, not that nothing was shown.
    QStringList questions() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown) {
            if (message.kind == QEL_MESSAGE_QUESTION)
                texts << message.text;
        }
        return texts;
    }

    // The layer is picked by its name, not by its pointer.
    void makeActive(QelLayer *layer) { tree()->SetCurrentLayer(nameOf(layer), true); }

    // A user's click on a column of the layer's row.
    void clickColumn(QTreeWidgetItem *row, int column)
    {
        // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
        // test runs on with no click made.
        QVERIFY(row);
        // Must come before the coordinates are taken: visualItemRect() is relative to the
        // viewport, and a row scrolled out of sight would give a point outside it.
        tree()->scrollToItem(row);
        // The middle of the column, in viewport coordinates that already include horizontal
        // scrolling: a section starting at 120 and 30 wide gives 135.
        const int x = tree()->header()->sectionViewportPosition(column) + tree()->header()->sectionSize(column) / 2;
        const int y = tree()->visualItemRect(row).center().y();
        // Item views receive mouse events on their viewport, so the click goes there and not to
        // the tree itself.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }

    // A layer that has no row passes null on and is caught by the check in the other overload.
    void clickColumn(QelLayer *layer, int column) { clickColumn(layer->GetTreeWidgetItem(), column); }

    // A listening surface of the last prediction that came from the layer.
    void addPredictionSurface(const QString &layerName)
    {
        // Only the layer name is filled in; it is what ties the surface to a layer in these tests.
        auto *surface = new QelListeningSurefaceData;
        surface->layerName = layerName;
        f->project->prediction->AddListeningSurfaceData(surface);
    }

    // The panel of the system's kind, shown for the system, on the front
    // Object Settings page.
    QWidget *showPanel(QelSettingsPanel kind, const QString &name)
    {
        // The user is on the Object Settings page when the panel opens:
        // bringing the page forward with nothing picked closes every panel.
        f->window->centralTabs->raiseTab(f->window->objectSettingsPage);
        f->window->ShowSettingsPanel(kind, true, name);
        QWidget *panel = f->window->SettingsPanelRowOf(kind).panel;
        // A panel that exists but stayed hidden is also returned as null, so the QVERIFY on the
        // result in the tests covers both cases.
        return panel && panel->isVisible() ? panel : nullptr;
    }

    // What a user shows in each settings panel: the panel, the system kind
    // of a loudspeaker panel, the panel's list of layers.
    struct LayersPanelCase
    {
        QelSettingsPanel panel;
        // The kind of the single system, or of both members of a loudspeaker group. With
        // microphones set it is not read, and the Flown in those entries is a filler.
        SystemKind system;
        // Chooses the microphone table and microphone objects instead of the loudspeaker table and
        // systems.
        bool microphones;
        // The panel shows a group, which panelItem() builds from two members.
        bool grouped;
        // Object name of the combo box inside the panel, for findChild(). It differs between
        // panels: single, column and grouped loudspeakers use the name with the prefix.
        const char *layerList;
    };

    // The keys are the texts the _data functions put in their "kind" column, so both must be
    // spelled alike.
    static LayersPanelCase panelCase(const QString &kind)
    {
        static const QMap<QString, LayersPanelCase> cases{
            {QStringLiteral("flown"), {QelSettingsPanel::Flown, SystemKind::Flown, false, false, "layersComboBox"}},
            {QStringLiteral("ground"),
             {QelSettingsPanel::GroundStacked, SystemKind::GroundStacked, false, false, "layersComboBox"}},
            {QStringLiteral("gradient"),
             {QelSettingsPanel::Gradient, SystemKind::Gradient, false, false, "layersComboBox"}},
            {QStringLiteral("point source"),
             {QelSettingsPanel::PointSource, SystemKind::PointSource, false, false, "layersComboBox"}},
            {QStringLiteral("N-point source"),
             {QelSettingsPanel::NPointSource, SystemKind::NPointSource, false, false, "layersComboBox"}},
            {QStringLiteral("single"),
             {QelSettingsPanel::Individual, SystemKind::Single, false, false, "indiLS_layersComboBox"}},
            {QStringLiteral("column"), {QelSettingsPanel::Kol, SystemKind::Column, false, false, "indiLS_layersComboBox"}},
            {QStringLiteral("microphone"),
             {QelSettingsPanel::Microphone, SystemKind::Flown, true, false, "layersComboBox"}},
            {QStringLiteral("grouped loudspeakers"),
             {QelSettingsPanel::GroupedLoudspeakers, SystemKind::Flown, false, true, "indiLS_layersComboBox"}},
            {QStringLiteral("grouped microphones"),
             {QelSettingsPanel::GroupedMicrophones, SystemKind::Flown, true, true, "layersComboBox"}},
        };
        // An unknown kind is not reported here: value() returns a zeroed case with a null
        // layerList.
        return cases.value(kind);
    }

    // The item a panel of the kind shows, on the layer, filed and listed as
    // its insertion (or the grouping command, from two members) leaves it.
    QelObject *panelItem(const LayersPanelCase &which, const QString &name, QelLayer *layer, double x)
    {
        QTableWidget *table = which.microphones ? f->ui()->microPhonesTableWidget : f->ui()->LoudSpeakerTable;
        // Makes one object, whether it is to be shown by itself or to become a member of a group.
        // It captures by reference, which is fine because it does not outlive this call.
        const auto single = [&](const QString &itemName, double at) -> QelObject * {
            if (which.microphones) {
                QelSystemObject *made = f->Microphone(itemName, layer, at);
                // Files the microphone in the project under its name. The row is added only if the
                // table does not have one yet, so the name is not listed twice.
                f->project->microphoneObjects.insert(itemName, made);
                if (InventoryWindow::RowOf(table, itemName) < 0)
                    InventoryWindow::AddRow(table, itemName);
                return made;
            }
            QelSystemObject *made = f->System(itemName, which.system, layer, at);
            // Joins the array record and its scene object in both directions of lookup that the
            // panel code may need; the row then lists the system under its name.
            made->GetLsArray()->ConnectToModel(made);
            InventoryWindow::AddRow(table, itemName, QStringLiteral("System"));
            return made;
        };
        if (!which.grouped)
            return single(name, x);
        // For "On stage" at 0.0 the members are "On stage 1" at 0.0 and "On stage 2" at 1.0. The
        // second item of the panel test starts at 4.0, so its members at 4.0 and 5.0 stay clear of
        // the first pair.
        QelObject *group = f->Group({single(name + QStringLiteral(" 1"), x), single(name + QStringLiteral(" 2"), x + 1.0)},
                                    name);
        // Drawn, a group of loudspeakers gets its row from the window.
        if (group && !which.microphones && InventoryWindow::RowOf(table, name) < 0)
            InventoryWindow::AddRow(table, name, QStringLiteral("Grouped Loudspeakers"));
        // Null when the grouping failed; the tests check the result with QVERIFY.
        return group;
    }

    // The type under which the express selector lists the item. Grouping is tested first because a
    // group has a type of its own, whatever the kind of its members.
    static QEL_INVENTORY_TYPE selectorKind(const LayersPanelCase &which)
    {
        if (which.grouped)
            return which.microphones ? QEL_INVENTORY_TYPE_GROUPED_MICROPHONES : QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS;
        return which.microphones ? QEL_INVENTORY_TYPE_MICROPHONE : InventoryTypeOf(which.system);
    }

    // Undoes showPanel(). The window is shared, so a test that opened a panel calls this before it
    // ends, or the next case would start on the Object Settings page.
    void leaveTheSettingsPage()
    {
        f->window->HideObjectSettings();
        f->window->centralTabs->raiseTab(f->window->modelViewPage);
    }

    // The express settings' position fields of a system or of a microphone.
    QList<QWidget *> expressFields(bool microphone) const
    {
        Ui_QelExpressSettings *express = f->window->expressSettingsUi;
        if (microphone)
            return {express->x_val_Mic, express->y_val_Mic, express->z_val_Mic};
        return {express->XPos,  express->YPos,       express->ZPos,
                express->XYRot, express->XZRot,      express->YZRot,
                express->splayTable, express->centerLinesToggle};
    }

    // Asks whether the fields agree on one state, so passing false is not the opposite of passing
    // true: a mix of enabled and disabled fields gives false for both.
    static bool allEnabled(const QList<QWidget *> &fields, bool enabled)
    {
        for (const QWidget *field : fields) {
            if (field->isEnabled() != enabled)
                return false;
        }
        return true;
    }

private slots:
    // The window is built once and lives through all cases. State that a test changes and that
    // StartNextCase() does not reset is carried into the next case, so the tests put such things
    // back themselves.
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }

    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        f->StartNextCase();
        answer = QMessageBox::Yes;
        // The lambda captures this and not the reply, so a test can still change answer after
        // init() has run. Messages other than questions are closed with Ok.
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? answer : QMessageBox::Ok;
        });
    }


    // Rows that expect no question have the reply No on purpose: if a question did appear, the No
    // would keep the flag from changing and setAfter would fail as well.
    void columnClicks_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("setBefore");
        // The button travels as a plain int and is cast back before the click.
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("setAfter");
        const QString lockQuestion = QStringLiteral("Are you sure you want to lock the active layer?");
        const QString hideQuestion = QStringLiteral("Are you sure you want to hide the active layer?");
        // setBefore/setAfter: locked for column 1, hidden for column 2.
        QTest::newRow("lock active, yes") << true << 1 << false << int(QMessageBox::Yes) << lockQuestion << true;
        QTest::newRow("lock active, no") << true << 1 << false << int(QMessageBox::No) << lockQuestion << false;
        QTest::newRow("unlock active") << true << 1 << true << int(QMessageBox::No) << QString() << false;
        QTest::newRow("hide active, yes") << true << 2 << false << int(QMessageBox::Yes) << hideQuestion << true;
        QTest::newRow("hide active, no") << true << 2 << false << int(QMessageBox::No) << hideQuestion << false;
        QTest::newRow("show active") << true << 2 << true << int(QMessageBox::No) << QString() << false;
        // On a layer that is not active the click acts at once: no question, and the flag simply
        // flips.
        QTest::newRow("lock other") << false << 1 << false << int(QMessageBox::No) << QString() << true;
        QTest::newRow("unlock other") << false << 1 << true << int(QMessageBox::No) << QString() << false;
        QTest::newRow("hide other") << false << 2 << false << int(QMessageBox::No) << QString() << true;
        QTest::newRow("show other") << false << 2 << true << int(QMessageBox::No) << QString() << false;
    }

    void columnClicks()
    {
        QFETCH(bool, active);
        QFETCH(int, column);
        QFETCH(bool, setBefore);
        QFETCH(int, reply);
        QFETCH(QString, question);
        QFETCH(bool, setAfter);
        QelLayer *first = f->FirstLayer();
        QelLayer *second = f->NewLayer();
        QVERIFY(second);
        // The second layer is the active one in each row; the target is that layer or the other
        // one.
        QelLayer *target = active ? second : first;
        makeActive(second);
        // Brings the flag to its starting value through the manager, without a click. A new layer
        // is unlocked and visible, so one toggle sets it. The check on questions() further down
        // also covers this call, which must not ask.
        if (setBefore) {
            const std::string name = target->GetLayerName();
            QCOMPARE(column == 1 ? layers()->ToggleLock(name, false, false, std::string())
                                 : layers()->ToggleDisplay(name, false, false, std::string()),
                     QEL_LAYER_DONE);
        }
        answer = QMessageBox::StandardButton(reply);
        clickColumn(target, column);
        // Exactly one question with this text, or none at all.
        QCOMPARE(questions(), question.isEmpty() ? QStringList() : QStringList{question});
        // For column 2 "set" means hidden, the reverse of the visibility flag: after "hide active,
        // yes" the visibility is false, so state is true and matches setAfter.
        const bool state = column == 1 ? target->IsLocked() : !target->GetLayerVisibility();
        QCOMPARE(state, setAfter);
        // The other flag is never touched.
        QCOMPARE(column == 1 ? !target->GetLayerVisibility() : target->IsLocked(), false);
        // The row shows the layer's state.
        QCOMPARE(target->GetTreeWidgetItem()->data(column, Qt::UserRole).toBool(),
                 column == 1 ? target->IsLocked() : target->GetLayerVisibility());
    }

    // Refusing to hide keeps the layer visible, yet the canvas has already been told to drop the
    // results, so the clearing does not depend on the reply.
    void aNoStillDropsTheResultsOfAVisibleSystemLayer()
    {
        QelLayer *layer = f->FirstLayer();
        f->System(QStringLiteral("Array A"), SystemKind::Flown, layer);
        CanvasCallLog calls;
        answer = QMessageBox::No;
        clickColumn(layer, 2);
        // The layer was not made active here. That it stays visible shows the question was asked
        // and refused, since a layer that is not active is hidden without asking.
        QVERIFY(layer->GetLayerVisibility());
        const QStringList made = calls.take();
        // The calls are looked for one by one; their order and further calls are not checked.
        QVERIFY2(made.contains(QStringLiteral("ClearPressureMap(true)")), qPrintable(made.join(QLatin1Char(' '))));
        QVERIFY(made.contains(QStringLiteral("ClearHighlights(Layer 0)")));
        QVERIFY(made.contains(QStringLiteral("Refresh()")));
    }

    void hidingALayerWithoutSystemsDropsOnlyWhatUsedIt_data()
    {
        QTest::addColumn<bool>("inPrediction");
        QTest::newRow("not in the prediction") << false;
        QTest::newRow("in the prediction") << true;
    }

    void hidingALayerWithoutSystemsDropsOnlyWhatUsedIt()
    {
        QFETCH(bool, inPrediction);
        QelLayer *other = f->NewLayer();
        makeActive(f->FirstLayer());
        // A venue object but no loudspeaker system, so the prediction is the only reason left to
        // drop the pressure map.
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"), other);
        if (inPrediction)
            addPredictionSurface(nameOf(other));
        CanvasCallLog calls;
        clickColumn(other, 2);
        QVERIFY(!other->GetLayerVisibility());
        // Checked in both directions: the map is cleared with a surface of this layer in the
        // prediction and kept without one.
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), inPrediction);
        QVERIFY(questions().isEmpty());
    }

    void unlockingALayerOfThePredictionDropsThePressureMap_data()
    {
        QTest::addColumn<bool>("inPrediction");
        QTest::addColumn<bool>("locking");
        QTest::newRow("unlock, in the prediction") << true << false;
        QTest::newRow("unlock, not in the prediction") << false << false;
        QTest::newRow("lock, in the prediction") << true << true;
    }

    void unlockingALayerOfThePredictionDropsThePressureMap()
    {
        QFETCH(bool, inPrediction);
        QFETCH(bool, locking);
        QelLayer *other = f->NewLayer();
        makeActive(f->FirstLayer());
        // The unlock rows need a locked layer to start from. It is locked through the manager
        // before the call log exists, so only the click is recorded.
        if (!locking)
            QCOMPARE(layers()->ToggleLock(other->GetLayerName(), false, false, std::string()), QEL_LAYER_DONE);
        if (inPrediction)
            addPredictionSurface(nameOf(other));
        CanvasCallLog calls;
        clickColumn(other, 1);
        QCOMPARE(other->IsLocked(), locking);
        // Unlocking a layer of the prediction gives true && true and expects the call. Unlocking
        // another layer, or locking one of the prediction, gives false and expects none.
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), inPrediction && !locking);
    }

    void theLockColumnOfADrawingLayerIsInert_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active") << true;
        QTest::newRow("other") << false;
    }

    // A layer with a DXF model ignores clicks in the lock column, and does so before a question is
    // asked, even when it is the active layer.
    void theLockColumnOfADrawingLayerIsInert()
    {
        QFETCH(bool, active);
        auto *drawing = new TestDrawing(QEL_DXF_MODEL);
        drawing->AddLayers({"walls", "seats"});
        QelLayer *drawingLayer = PlaceTestDrawing(layers(), drawing);
        QVERIFY(drawingLayer && drawingLayer->HasDXFModel());
        makeActive(active ? drawingLayer : f->FirstLayer());
        clickColumn(drawingLayer, 1);
        QVERIFY(!drawingLayer->IsLocked());
        QVERIFY(questions().isEmpty());
        // Its visibility column works (asked first when active).
        clickColumn(drawingLayer, 2);
        QVERIFY(!drawingLayer->GetLayerVisibility());
        // Counted over both clicks. The active layer asks once, for hiding, and is hidden because
        // the reply is still Yes from init().
        QCOMPARE(questions().size(), active ? 1 : 0);
    }

    // Locks and unlocks a layer that is not active and follows its objects in three tables and in
    // the express selector. The lock must reach the entries of that layer alone and must not move
    // the selector's current choice.
    void lockedRowsAreGreyedAndNotSelectableUntilUnlocked()
    {
        QelLayer *stage = f->NewLayer();
        makeActive(f->FirstLayer());
        f->System(QStringLiteral("Array A"), SystemKind::Flown, stage);
        f->System(QStringLiteral("Column C"), SystemKind::Column, stage, 3.0);
        f->Microphone(QStringLiteral("Mic A"), stage);
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"), stage);
        InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, QStringLiteral("Array A"), QStringLiteral("Flown"));
        // The selector knows each entry by name and kind: the column array's
        // built-in processor comes first under the same name and has no layer.
        const QEL_INVENTORY_TYPE column = InventoryTypeOf(SystemKind::Column);
        f->window->AddInventorytoExpressSettings(QStringLiteral("Column C"), QEL_INVENTORY_TYPE_PROCESSOR);
        f->window->AddInventorytoExpressSettings(QStringLiteral("Array A"), QEL_INVENTORY_TYPE_FLOWN);
        f->window->AddInventorytoExpressSettings(QStringLiteral("Column C"), column);
        const QelInventoryRecorder *recorder = f->project->getInventoryRecorder();
        const int processorEntry =
            recorder->GetComboBoxIndexOfInventory(QStringLiteral("Column C"), QEL_INVENTORY_TYPE_PROCESSOR);
        const QList<int> systemEntries{
            recorder->GetComboBoxIndexOfInventory(QStringLiteral("Array A"), QEL_INVENTORY_TYPE_FLOWN),
            recorder->GetComboBoxIndexOfInventory(QStringLiteral("Column C"), column),
            recorder->GetComboBoxIndexOfInventory(QStringLiteral("Mic A"), QEL_INVENTORY_TYPE_MICROPHONE)};
        // Also proves that "Mic A" has an entry, although this test does not add one itself.
        // Without the check an index of -1 would be used on the model below.
        QVERIFY(processorEntry >= 0 && !systemEntries.contains(-1));
        QComboBox *selector = f->ui()->comboBoxSwitch;
        auto *entries = qobject_cast<QStandardItemModel *>(selector->model());
        QVERIFY(entries);
        // Reads the flags of the first cell. The row must exist: for a row of -1 the table has no
        // item to ask, which is why the "Riser" row is checked before the loop.
        const auto rowFlags = [](QTableWidget *table, const QString &name) {
            return table->item(InventoryWindow::RowOf(table, name), 0)->flags();
        };
        // Used as a mask: a locked row must have lost both flags, while an unlocked one needs at
        // least one of them.
        const Qt::ItemFlags editable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
        QVERIFY(InventoryWindow::RowOf(f->ui()->GeometryTable, QStringLiteral("Riser")) >= 0);
        // currentIndexChanged may be overloaded, so the int version is named explicitly.
        QSignalSpy selectorChanges(selector, QOverload<int>::of(&QComboBox::currentIndexChanged));
        // The same click twice: the first round locks, the second unlocks and expects everything
        // back.
        for (bool lock : {true, false}) {
            clickColumn(stage, 1);
            QCOMPARE(stage->IsLocked(), lock);
            for (auto *table : {f->ui()->LoudSpeakerTable, f->ui()->microPhonesTableWidget, f->ui()->GeometryTable}) {
                const QString name = table == f->ui()->LoudSpeakerTable ? QStringLiteral("Array A")
                                     : table == f->ui()->GeometryTable  ? QStringLiteral("Riser")
                                                                        : QStringLiteral("Mic A");
                QCOMPARE(bool(rowFlags(table, name) & editable), !lock);
            }
            // QStandardItem keeps an item's flags under the role Qt::UserRole - 1. 0 leaves the
            // entry neither enabled nor selectable; 33 is 32 (enabled) plus 1 (selectable).
            for (int entry : systemEntries)
                QCOMPARE(entries->item(entry)->data(Qt::UserRole - 1).toInt(), lock ? 0 : 33);
            // The processor shares the name "Column C" with the locked array. A lookup by name
            // alone would find this entry first and grey out the wrong one.
            QVERIFY(entries->item(processorEntry)->isEnabled() && entries->item(processorEntry)->isSelectable());
        }
        QCOMPARE(selectorChanges.count(), 0);
        QVERIFY(questions().isEmpty());
    }

    void lockingTheShownSystemsLayerClosesItsPanel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shownOnStage");
        QTest::newRow("flown array") << "flown" << true;
        QTest::newRow("column array") << "column" << true;
        QTest::newRow("ground stack") << "ground" << true;
        QTest::newRow("gradient array") << "gradient" << true;
        QTest::newRow("point source") << "point source" << true;
        QTest::newRow("N-point source") << "N-point source" << true;
        QTest::newRow("single loudspeaker") << "single" << true;
        QTest::newRow("microphone") << "microphone" << true;
        QTest::newRow("grouped loudspeakers") << "grouped loudspeakers" << true;
        QTest::newRow("grouped microphones") << "grouped microphones" << true;
        // In the last three rows the lock falls on the stage while the panel shows the item on the
        // first layer, so nothing shown may change.
        QTest::newRow("flown panel showing another layer's array") << "flown" << false;
        QTest::newRow("microphone panel showing another layer's") << "microphone" << false;
        QTest::newRow("grouped panel showing another layer's group") << "grouped loudspeakers" << false;
    }

    // The lock box of a layer clicked while a settings panel is open: a
    // panel that shows a system of the locked layer closes, its table row is
    // let go, the express settings' fields go off and the selector goes to
    // its first entry; a panel showing a system elsewhere leaves the fields
    // and the selector as they were. Unlocking turns the fields on again.
    void lockingTheShownSystemsLayerClosesItsPanel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shownOnStage);
        const LayersPanelCase which = panelCase(kind);
        const bool microphone = which.microphones;
        QelLayer *stage = f->NewLayer();
        makeActive(f->FirstLayer());
        // Two of the kind: one on the stage, one on the first layer.
        QStringList names{QStringLiteral("On stage"), QStringLiteral("Elsewhere")};
        QTableWidget *table = microphone ? f->ui()->microPhonesTableWidget : f->ui()->LoudSpeakerTable;
        for (const QString &name : names) {
            const bool onStage = name == names.first();
            QVERIFY(panelItem(which, name, onStage ? stage : f->FirstLayer(), onStage ? 0.0 : 4.0));
        }
        const QString shown = shownOnStage ? names.first() : names.last();
        // panelItem() adds no row for a group of microphones, so there may be nothing to select.
        if (InventoryWindow::RowOf(table, shown) >= 0)
            table->selectRow(InventoryWindow::RowOf(table, shown));
        QWidget *panel = showPanel(which.panel, shown);
        QVERIFY(panel);
        QComboBox *selector = f->ui()->comboBoxSwitch;
        // Goes in ahead of the shown item, so the shown one, added last and made current, cannot
        // be at index 0. A selector that moved to its first entry can then be told from one that
        // stayed.
        f->window->AddInventorytoExpressSettings(QStringLiteral("First"), QEL_INVENTORY_TYPE_PROCESSOR);
        f->window->AddInventorytoExpressSettings(shown, selectorKind(which));
        selector->setCurrentIndex(selector->count() - 1);
        const QList<QWidget *> fields = expressFields(microphone);
        QVERIFY(allEnabled(fields, true));

        clickColumn(stage, 1);
        QVERIFY(stage->IsLocked());
        // Both checks are needed because allEnabled() gives false for a mixed set. Shown on stage
        // expects true, then false; shown elsewhere expects false, then true; a half-disabled set
        // fails in either case.
        QCOMPARE(allEnabled(fields, false), shownOnStage);
        QCOMPARE(allEnabled(fields, true), !shownOnStage);
        if (shownOnStage) {
            QVERIFY(!panel->isVisible());
            QVERIFY(table->selectedItems().isEmpty());
            QCOMPARE(selector->currentIndex(), 0);
        } else {
            QVERIFY(selector->currentIndex() != 0);
        }

        clickColumn(stage, 1);
        QVERIFY(!stage->IsLocked());
        QVERIFY(allEnabled(fields, true));
        // Unlocking gives the fields back but does not open the panel again.
        if (shownOnStage)
            QVERIFY(!panel->isVisible());
        QVERIFY(questions().isEmpty());
        leaveTheSettingsPage();
    }

    // Without a panel open, the lock turns off the express settings' fields
    // of the system they show when it lies on the locked layer.
    void lockingTurnsOffTheExpressFieldsOfTheSystemTheyShow()
    {
        QelLayer *stage = f->NewLayer();
        makeActive(f->FirstLayer());
        QelSystemObject *object = f->System(QStringLiteral("On stage"), SystemKind::Flown, stage);
        // A missing record and one of another type both end up as null here and are caught by the
        // check below.
        auto *record = dynamic_cast<QelFlownLoudSpeakerArray *>(f->project->flownArrays.value(QStringLiteral("On stage")));
        QVERIFY(record);
        // The record knows its scene object, as an insertion joins them.
        record->ConnectToModel(object);
        f->window->expressSettingsTab->PopulateExpressLoudspeaker(record);
        // Confirms that the tab really shows this system before the fields are judged. The cast
        // gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(f->window->expressSettingsTab->CurrentSystem(), static_cast<QelSystemLoudSpeakerArray *>(record));
        const QList<QWidget *> fields = expressFields(false);
        QVERIFY(allEnabled(fields, true));
        clickColumn(stage, 1);
        QVERIFY(allEnabled(fields, false));
        clickColumn(stage, 1);
        QVERIFY(allEnabled(fields, true));
    }

    // Renaming is tried with all ten kinds, adding and deleting with three, which makes 10 + 3 * 2
    // = 16 rows.
    void aRenamedLayerReachesTheOpenPanel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        for (const char *kind : {"flown", "ground", "gradient", "point source", "N-point source", "single", "column",
                                 "microphone", "grouped loudspeakers", "grouped microphones"})
            QTest::newRow(qPrintable(QStringLiteral("%1 panel, renamed").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << "renamed";
        for (const char *kind : {"flown", "microphone", "grouped loudspeakers"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 panel, added").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << "added";
            QTest::newRow(qPrintable(QStringLiteral("%1 panel, deleted").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << "deleted";
        }
    }

    // A layer renamed in the tree, added with the Add button or deleted
    // with the Delete button while a settings panel is open: the panel's
    // layer list follows the tree.
    void aRenamedLayerReachesTheOpenPanel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        const LayersPanelCase which = panelCase(kind);
        QelLayer *stage = f->NewLayer();
        // Holds no objects and is not active; it is there to be deleted, while the shown item's
        // layer stays.
        QelLayer *spare = f->NewLayer();
        // Copied now, because after the deletion the spare pointer must not be used to ask for the
        // name.
        const QString spareName = nameOf(spare);
        makeActive(f->FirstLayer());
        const QString name = QStringLiteral("Shown");
        QVERIFY(panelItem(which, name, stage, 0.0));
        QWidget *panel = showPanel(which.panel, name);
        QVERIFY(panel);
        auto *layerList = panel->findChild<QComboBox *>(QLatin1String(which.layerList));
        QVERIFY(layerList);
        // Reads the combo box afresh on each call, so the waiting checks below see changes made in
        // the meantime.
        const auto listed = [layerList] {
            QStringList names;
            for (int index = 0; index < layerList->count(); ++index)
                names << layerList->itemText(index);
            return names;
        };
        QVERIFY(listed().contains(spareName));

        // The tree and the Add and Delete buttons are on this tab, and the clicks need them on
        // screen.
        f->ui()->propLayerWidget->raiseTab(f->window->sideBarUi->layersWidget);
        if (change == QLatin1String("added")) {
            QTest::mouseClick(f->window->findChild<QPushButton *>(QStringLiteral("layersAddBtn")), Qt::LeftButton);
            // The first layer, the stage, the spare one and the new one.
            QCOMPARE(layers()->GetNumberOfLayers(), 4);
            const QString added = nameOf(layers()->GetCurrentLayer());
            QVERIFY(added != spareName && added != nameOf(stage));
            // Evaluated repeatedly while events are processed, so a list refreshed shortly after
            // the click passes too.
            QTRY_VERIFY2(listed().contains(added), qPrintable(listed().join(QLatin1Char(','))));
            QVERIFY(panel->isVisible());
            leaveTheSettingsPage();
            return;
        }
        if (change == QLatin1String("deleted")) {
            // The user picks the spare layer's row, then Delete; Yes to the question.
            QTreeWidgetItem *row = spare->GetTreeWidgetItem();
            tree()->scrollToItem(row);
            // Column 0 holds the name; a click in column 1 or 2 would lock or hide the layer
            // instead of just picking it.
            const int x = tree()->header()->sectionViewportPosition(0) + tree()->header()->sectionSize(0) / 2;
            QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(x, tree()->visualItemRect(row).center().y()));
            QCOMPARE(tree()->currentItem(), row);
            QTest::mouseClick(f->window->sideBarUi->layersDeleteBtn, Qt::LeftButton);
            // The deletion goes through because the hook answers Yes, the value set by init().
            QCOMPARE(questions(), QStringList{QStringLiteral("Do you really want to delete the layer?")});
            QVERIFY(!layers()->GetLayerWithName(spareName.toStdString()));
            QTRY_VERIFY2(!listed().contains(spareName), qPrintable(listed().join(QLatin1Char(','))));
            QVERIFY(listed().contains(nameOf(stage)));
            QVERIFY(panel->isVisible());
            leaveTheSettingsPage();
            return;
        }
        QTreeWidgetItem *row = stage->GetTreeWidgetItem();
        tree()->scrollToItem(row);
        const QPoint at = tree()->visualItemRect(row).center();
        const int x = tree()->header()->sectionViewportPosition(0) + tree()->header()->sectionSize(0) / 2;
        // As the window system delivers one: a click, then the double-click.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, at.y()));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, at.y()));
        // The tree's inline editor is a child of its viewport. Hidden line edits are skipped,
        // since a closed editor can remain as a child until its deferred deletion.
        const auto openEditor = [this]() -> QLineEdit * {
            for (QLineEdit *editor : tree()->viewport()->findChildren<QLineEdit *>()) {
                if (editor->isVisible())
                    return editor;
            }
            return nullptr;
        };
        QLineEdit *editor = nullptr;
        // The assignment is the condition: it is repeated until an editor is found, and editor
        // then holds it. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((editor = openEditor()));
        // Selected first so that the typed name replaces the old one instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Stage left"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(nameOf(stage), QStringLiteral("Stage left"));
        // Not waited for, unlike adding and deleting: once the layer has its new name, the panel's
        // list must have it as well.
        QVERIFY2(listed().contains(QStringLiteral("Stage left")), qPrintable(listed().join(QLatin1Char(','))));
        // The stage's former name: numbering starts with "Layer 0", and the stage was the second
        // layer.
        QVERIFY(!listed().contains(QStringLiteral("Layer 1")));
        leaveTheSettingsPage();
    }

    // With nothing to pick again in the loudspeaker and microphone tables,
    // the processor the processor table selects becomes the selector's choice.
    void hidingALayerLeavesTheSelectedProcessorInTheSelector()
    {
        QelLayer *stage = f->NewLayer();
        makeActive(f->FirstLayer());
        f->Venue(QEL_CUBOID, QStringLiteral("Riser"), stage);
        InventoryWindow::AddRow(f->ui()->SignalProcessorTable, QStringLiteral("Proc 1"), QStringLiteral("Amp"));
        f->window->AddInventorytoExpressSettings(QStringLiteral("Proc 1"), QEL_INVENTORY_TYPE_PROCESSOR);
        // Just a selector entry, with no microphone and no table row behind it. Added last, it is
        // the current choice until the layer is hidden.
        f->window->AddInventorytoExpressSettings(QStringLiteral("Mic A"), QEL_INVENTORY_TYPE_MICROPHONE);
        QCOMPARE(f->ui()->comboBoxSwitch->currentText(), QStringLiteral("Mic A"));
        f->ui()->SignalProcessorTable->selectRow(0);
        clickColumn(stage, 2);
        QVERIFY(!stage->GetLayerVisibility());
        QCOMPARE(f->ui()->comboBoxSwitch->currentText(), QStringLiteral("Proc 1"));
    }

    void hidingTheLayerOfTheOnePickedObjectEmptiesTheSelection()
    {
        QelLayer *stage = f->NewLayer();
        makeActive(f->FirstLayer());
        QelObject *riser = f->Venue(QEL_CUBOID, QStringLiteral("Riser"), stage);
        QelObject *desk = f->Venue(QEL_CUBOID, QStringLiteral("Desk"));
        // Picks are kept by GUID, so the pick is set in the project directly without a click on
        // the canvas.
        f->project->setPickedIdList({riser->GetObjectGUID()});
        clickColumn(stage, 2);
        QVERIFY(!stage->GetLayerVisibility());
        QVERIFY(f->project->getPickedIdList().isEmpty());
        // Showing it again, and hiding it with a pick on another layer, leave the pick alone.
        clickColumn(stage, 2);
        // The layer is visible again at this point, so the next click hides it a second time, now
        // with the desk picked.
        f->project->setPickedIdList({desk->GetObjectGUID()});
        clickColumn(stage, 2);
        QCOMPARE(f->project->getPickedIdList(), QList<QString>{desk->GetObjectGUID()});
    }

    void aRowWithoutItsLayerIsReported()
    {
        // Put straight into the tree, so it has a row but no layer in the manager. The click
        // therefore uses the overload that takes a row.
        auto *ghost = new QTreeWidgetItem(tree(), QStringList{QStringLiteral("Ghost layer")});
        clickColumn(ghost, 2);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown.first().text, QStringLiteral("Layer not found"));
        // The destructor also takes the item out of the tree; left there, it would be a stray row
        // in the cases that follow.
        delete ghost;
    }

    void addButtonAddsAndSaysSoUntilTheLimit()
    {
        // The user brings the Layers panel to the front first.
        f->ui()->propLayerWidget->raiseTab(f->window->sideBarUi->layersWidget);
        auto *add = f->window->findChild<QPushButton *>(QStringLiteral("layersAddBtn"));
        QVERIFY(add && add->isVisible());
        // Cleared first, so that the flag found set afterwards must come from the click.
        f->project->isModified = false;
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(layers()->GetNumberOfLayers(), 2);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_INFORMATION);
        QCOMPARE(f->shown.first().text,
                 QStringLiteral("Added new layer '") + nameOf(layers()->GetCurrentLayer()) + QStringLiteral("'"));
        QCOMPARE(tree()->currentItem()->text(0), nameOf(layers()->GetCurrentLayer()));
        QVERIFY(f->project->isModified);
        // Fills up from 2 to 100 layers through the fixture instead of the button. The QVERIFY
        // also ends the loop if a layer cannot be made, which would otherwise never reach 100.
        while (layers()->GetNumberOfLayers() < 100)
            QVERIFY(f->NewLayer());
        // The first click left its information message here; the count below must cover the
        // refused click alone.
        f->shown.clear();
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(layers()->GetNumberOfLayers(), 100);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown.first().text, QStringLiteral("Cannot add new layer as the number of layers has reached "
                                                       "the maximum limit(i.e. 100 layers)"));
    }

    // The tree's notifications reach the advanced properties only while
    // they are open.
    void anAddedLayerReachesTheOpenAdvancedProperties_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << true;
        QTest::newRow("closed") << false;
    }

    void anAddedLayerReachesTheOpenAdvancedProperties()
    {
        QFETCH(bool, open);
        QelAdvancedProperties *advanced = f->window->advancedProperties;
        auto *layerList = advanced->findChild<QComboBox *>(QStringLiteral("layerComboBox"));
        QVERIFY(layerList);
        if (open) {
            advanced->show();
            QVERIFY(QTest::qWaitForWindowExposed(advanced));
        }
        // Taken after the dialog is shown, so entries it adds on opening are not mistaken for the
        // new layer.
        const int before = layerList->count();
        f->ui()->propLayerWidget->raiseTab(f->window->sideBarUi->layersWidget);
        QTest::mouseClick(f->window->findChild<QPushButton *>(QStringLiteral("layersAddBtn")), Qt::LeftButton);
        QCOMPARE(layers()->GetNumberOfLayers(), 2);
        QCOMPARE(layerList->count(), before + (open ? 1 : 0));
        // The new layer goes to the end: with one entry before, it is found at index 1.
        if (open)
            QCOMPARE(layerList->itemText(before), nameOf(layers()->GetCurrentLayer()));
        // The dialog belongs to the shared window; left open, it would spoil the "closed" row that
        // runs next.
        advanced->hide();
    }

    void layerWindowChangesReachTheMapAndTheInventory()
    {
        QelLayer *stage = f->NewLayer();
        f->System(QStringLiteral("Array A"), SystemKind::Flown, stage);
        InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, QStringLiteral("Array A"), QStringLiteral("Flown"));
        QelLayer *empty = f->NewLayer();
        CanvasCallLog calls;
        // The signal is emitted in the layer window's place, so the test covers what is connected
        // to it and not the window itself. A layer with nothing on it must cause no canvas call.
        emit f->window->layerManagementWindow->ClearPredictionOnLayerChange(empty->GetLayerName());
        QVERIFY(calls.take().isEmpty());
        emit f->window->layerManagementWindow->ClearPredictionOnLayerChange(stage->GetLayerName());
        const QStringList made = calls.take();
        // Here the position counts: clearing the pressure map has to be the first call.
        QVERIFY2(made.first() == QStringLiteral("ClearPressureMap(true)"), qPrintable(made.join(QLatin1Char(' '))));
        // The window changed the flags itself; the inventory catches up.
        stage->SetLockLayer(true);
        // Set on the layer itself, not through the tree or the manager; the table is compared only
        // after SynchInventory().
        stage->SetLayerVisibility(false, false, false, std::string());
        emit f->window->layerManagementWindow->SynchInventory();
        const int row = InventoryWindow::RowOf(f->ui()->LoudSpeakerTable, QStringLiteral("Array A"));
        // Visibility and lock show separately: the hidden layer hides the row, and the lock takes
        // the enabled flag from its cell.
        QVERIFY(f->ui()->LoudSpeakerTable->isRowHidden(row));
        QVERIFY(!(f->ui()->LoudSpeakerTable->item(row, 0)->flags() & Qt::ItemIsEnabled));
    }

    void hideAllPropertiesHidesThePrimitiveGroups()
    {
        const QStringList groups{QStringLiteral("extrudeWidget"), QStringLiteral("propertiesWidget"),
                                 QStringLiteral("offsetWidget"), QStringLiteral("freeDrawWidget")};
        // findChild() looks at descendants only, so "propertiesWidget" in the list is a widget
        // inside this panel, not the panel itself.
        QWidget *panel = f->window->sideBarUi->propertiesWidget;
        for (const QString &group : groups) {
            QWidget *widget = panel->findChild<QWidget *>(group);
            QVERIFY2(widget, qPrintable(group));
            // Shown first, so that a group found hidden afterwards was hidden by the call and not
            // from the start.
            widget->show();
        }
        f->window->HideAllProperties();
        // isHidden() tells whether the group itself was hidden. isVisible() would also be false
        // when merely a parent is off screen, and the test would then prove nothing.
        for (const QString &group : groups)
            QVERIFY2(panel->findChild<QWidget *>(group)->isHidden(), qPrintable(group));
    }
};

// Supplies main() with the application object and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindowLayers)
#include "tst_main_window_layers.moc"
