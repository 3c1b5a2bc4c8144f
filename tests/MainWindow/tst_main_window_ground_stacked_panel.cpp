// The ground-stacked settings panel in the main window: made once and filed
// in the panel table, bound by the window's request, a typed coordinate one
// undo step of the window's, a name typed there renaming the inventory row,
// the toolbar's mains voltage and the settings dialog's relabelling reaching
// its read-out and the window's model push writing its rows. One window for
// the whole program.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "MainWindow/QelDetachableTabWidget.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

// Each case builds one stack through Shown(), works the real widgets by object name, and checks
// the record behind them. The window outlives the cases, so cleanup() must bring panel, inventory,
// layers and table back to empty, otherwise the next "Stack" would meet its predecessor.
class TestMainWindowGroundStackedPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // The name the inventory lists the current stack under, which cleanup() needs to delist it.
    // Shown() sets it after the system has been added, so it stays empty when building fails. A
    // case that renames the stack has to store the new name here.
    QString shownName;

    // The three accessors read through f, so they may be called only between initTestCase() and
    // cleanupTestCase().
    QelHomePage *window() const { return f->window.get(); }
    QelGroundStackedLSObjectSettings *panel() const { return window()->groundStackedSettings; }
    QelProject *project() const { return f->project; }

    // A ground stack of two cabinets built as the insert page builds one,
    // filed, listed and shown in its panel.
    QelSystemObject *Shown(const QString &name)
    {
        // The order matters: the cabinets take their models by position, and the last model is
        // also the key of the record's {model, 2} entry.
        const QStringList models{QStringLiteral("KS118"), QStringLiteral("KS118 (front facing)")};
        // QString(QChar(0)) is a string of length one holding the null character, so it is neither
        // null nor empty; the second cabinet has a real angle text instead.
        QList<QelSystemLoudSpeakerElement *> cabinets{
            new QelSystemLoudSpeakerElement(models.at(0), QString(QChar(0)), true, QStringLiteral("Select Processor"),
                                            QStringLiteral("Select Channel")),
            new QelSystemLoudSpeakerElement(models.at(1), QStringLiteral("0\u00B0"), true,
                                            QStringLiteral("Select Processor"), QStringLiteral("Select Channel"))};
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Ground Stacked Loudspeaker System"), 1.0,
                                                      2.0, 0.0, 0.0, 0.0, 0.0, true, false, QEL_FOS_STANDARD_5_1,
                                                      QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(QelAnchorPoints(5));
        auto *record = new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(true, 0.0, QString()),
                                                     cabinets, {{models.last(), 2}});
        // The name is the key everywhere: the record here, the object in loudspeakerObjects, the
        // table row, the inventory entry and the panel request all have to use the same one.
        project()->groundStackedArrays.insert(name, record);
        QelLayer *layer = f->FirstLayer();
        // The position repeats the anchor's 1.0, 2.0, 0.0, so the record and the object added to
        // the layer start out in agreement.
        const double position[3] = {1.0, 2.0, 0.0}, rotation[3] = {0.0, 0.0, 0.0};
        // On failure the caller gets nullptr, which the cases check first. The record filed above
        // then stays until cleanup() clears the map.
        if (!project()->AddGSLoudSpeaker(position, rotation, models, {0.0, 0.0}, layer->GetLayerName(), true, name, true,
                                         {true, true}, 0, 0, 0, {}, false, true, 5))
            return nullptr;
        QelSystemObject *object = QelSystemObject::FromObject(project()->loudspeakerObjects.value(name, nullptr));
        record->getGroundAnchor()->setCurrLayerGUID(layer->GetGUID());
        InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, name, QStringLiteral("Ground Stacked Loudspeaker System"));
        window()->AddInventorytoExpressSettings(name, QEL_INVENTORY_TYPE_GROUND_STACKED);
        shownName = name;
        InventoryWindow::Canvases()->Render(false, false, false);
        window()->ShowSettingsPanel(QelSettingsPanel::GroundStacked, true, name);
        // The settings page is brought forward last, because Qt reports a widget as visible, and
        // gives it keyboard focus, only when its ancestors are shown too.
        window()->centralTabs->raiseTab(window()->objectSettingsPage);
        return object;
    }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        // These are the two models Shown() builds from. They are loaded before the window exists,
        // and a failed QVERIFY here makes Qt Test skip the cases.
        for (const QString &model : {QStringLiteral("KS118"), QStringLiteral("KS118 (front facing)")}) {
            QVERIFY(LoadModel(model));
            FillPoints(PhysicalData(model));
        }
        f.reset(new InventoryWindow);
    }
    void cleanupTestCase()
    {
        // The window goes before the registry is released, the reverse of the order in which they
        // were set up.
        f.reset();
        ReleaseChainRegistry();
    }

    void cleanup()
    {
        // The panel lets go of the stack and is hidden before the objects are deleted, so it is
        // not left bound to a record that is going away.
        panel()->ResetGSArray();
        panel()->hide();
        if (!shownName.isEmpty())
            window()->DeleteInventoryInExpressSettings(shownName, QEL_INVENTORY_TYPE_GROUND_STACKED);
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            // The list is copied because deleting objects changes the layer's own list; the copy
            // is walked from its back.
            const std::vector<QelObject *> objects = layer->GetObjectList();
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                f->Delete(*it);
        }
        project()->groundStackedArrays.clear();
        f->ui()->LoudSpeakerTable->setRowCount(0);
        shownName.clear();
        f->StartNextCase();
    }

    void panelIsFiledAndBoundByTheWindow()
    {
        QVERIFY(panel());
        QCOMPARE(window()->SettingsPanelRowOf(QelSettingsPanel::GroundStacked).panel, panel());
        QelSystemObject *stack = Shown(QStringLiteral("Stack"));
        QVERIFY(stack);
        QVERIFY(panel()->isVisible());
        // This compares pointers: the panel must edit the very record the object holds, not an
        // equal one.
        QCOMPARE(panel()->GetBoundRecord(), stack->GetLsArray());
        QCOMPARE(panel()->findChild<QLineEdit *>(QStringLiteral("insertObjectName"))->text(), QStringLiteral("Stack"));
        QCOMPARE(panel()->RowCount(), stack->GetLsArray()->getLsSystemelement().size());
    }

    void typedCoordinateIsOneUndoStep()
    {
        QelSystemObject *stack = Shown(QStringLiteral("Stack"));
        QVERIFY(stack);
        auto *y = panel()->findChild<QAbstractSpinBox *>(QStringLiteral("yRefPos"));
        QVERIFY(y);
        // The count is taken after Shown(), so steps recorded while building the stack do not
        // matter.
        const int undos = project()->getActionExe()->GetActionHistory()->UndoList().size();
        y->setFocus(Qt::OtherFocusReason);
        // Selecting the text makes the typed 4 replace the old value; without it the digit would
        // be inserted into the text already there.
        y->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(y, QStringLiteral("4"));
        QTest::keyClick(y, Qt::Key_Return);
        // The stack was built with y at 2.0, so 4.0 can only come from the typing. An exact count
        // of undos + 1 also catches an entry that is recorded twice.
        QCOMPARE(stack->GetLsArray()->getAnchor()->getY(), 4.0);
        QCOMPARE(project()->getActionExe()->GetActionHistory()->UndoList().size(), undos + 1);
    }

    void typedNameRenamesTheInventoryRow()
    {
        QelSystemObject *stack = Shown(QStringLiteral("Stack"));
        QVERIFY(stack);
        auto *name = panel()->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Stack 2"));
        QTest::keyClick(name, Qt::Key_Return);
        QTableWidget *table = f->ui()->LoudSpeakerTable;
        QVERIFY(InventoryWindow::RowOf(table, QStringLiteral("Stack 2")) >= 0);
        QCOMPARE(stack->GetLsArray()->getAnchor()->getName(), QStringLiteral("Stack 2"));
        // cleanup() delists by this name, so it has to follow the rename.
        shownName = QStringLiteral("Stack 2");
    }

    void mainsVoltageReachesTheReadout()
    {
        QVERIFY(Shown(QStringLiteral("Stack")));
        auto *selector = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(selector);
        auto *caption = panel()->findChild<QLabel *>(QStringLiteral("groundEcLabel"));
        const QStringList captions{"Current @ 100 V", "Current @ 115 V", "Current @ 230 V"};
        // Each index differs from the one before it, since QComboBox does not signal a change when
        // the same index is set again.
        for (int index : {1, 0, 2}) {
            selector->setCurrentIndex(index);
            QCOMPARE(project()->projectSettings->electricalVoltage, index);
            QCOMPARE(caption->text(), captions.at(index));
        }
        // The settings dialog's relabelling.
        window()->UpdateVoltChangedInObjSettings(1);
        QCOMPARE(caption->text(), captions.at(1));
    }

    void modelPushOfTheWindowWritesTheRows()
    {
        QelSystemObject *stack = Shown(QStringLiteral("Stack"));
        QVERIFY(stack);
        const int index = project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(
            QStringLiteral("Stack"), QEL_INVENTORY_TYPE_GROUND_STACKED);
        QVERIFY(index >= 0);
        // The push is aimed through the window's combo box, so the stack's own index has to be
        // current before it.
        f->ui()->comboBoxSwitch->setCurrentIndex(index);
        const QList<QelSystemLoudSpeakerElement *> before = stack->GetLsArray()->getLsSystemelement();
        window()->UpdateLSModel(true, false);
        const QList<QelSystemLoudSpeakerElement *> after = stack->GetLsArray()->getLsSystemelement();
        QCOMPARE(after.size(), before.size());
        // The lists hold pointers, so this asks whether the elements were replaced, while the size
        // check keeps the number of cabinets. The old pointers are only compared, never followed.
        QVERIFY(after != before);
    }
};

QTEST_MAIN(TestMainWindowGroundStackedPanel)
#include "tst_main_window_ground_stacked_panel.moc"
