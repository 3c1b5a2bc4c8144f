#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Project/SystemBuilds.h"

#include "Application/QelConstants.h"
#include "Dialogs/QelRename.h"
#include "MainWindow/QelInventoryRows.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelInventoryRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

void clickMainWindowProcessorTable(QTableWidget *table, int row, int column = 0)
{
    QTableWidgetItem *item = table->item(row, column);
    QVERIFY(item);
    table->scrollToItem(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
}

QStringList messagesOf(const QList<QelShownMessage> &shown)
{
    QStringList texts;
    for (const QelShownMessage &message : shown)
        texts << QString::number(message.kind) + QLatin1Char('|') + message.text;
    return texts;
}

} // namespace

// The processor inventory of the main window, built once for the program:
// processors added and listed, chosen in the table, renamed in place, from
// the processor window, from a column array and through the rename pop-up,
// and deleted, with a column array's processor kept in step with its array.
// Messages go through the hook; every case starts from an empty inventory.
class TestMainWindowProcessorTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    QelProject *project() const { return f->project; }
    QTableWidget *processors() const { return ui()->SignalProcessorTable; }
    QTableWidget *loudspeakers() const { return ui()->LoudSpeakerTable; }
    QComboBox *selector() const { return ui()->comboBoxSwitch; }
    QelRename *popup() const { return QelRename::GetRenameInstance(); }

    // A system with its row and selector entry, as the insert commands file
    // it, every cabinet fed by the processor given; drawn at once or with
    // the next drawing of the views.
    QelSystemObject *system(const QString &name, SystemKind kind, const QString &processor,
                            QelLayer *layer = nullptr, bool draw = true)
    {
        QelSystemObject *object = f->System(name, kind, layer, 2.0 * loudspeakers()->rowCount(), draw);
        project()->UpdateSystemObjectLayerGUID(object);
        for (QelSystemLoudSpeakerElement *cabinet : object->GetLsArray()->getLsSystemelement())
            cabinet->setProcessorName(processor);
        InventoryWindow::AddRow(loudspeakers(), name, KindTypeText(kind));
        window()->AddInventorytoExpressSettings(name, InventoryTypeOf(kind));
        return object;
    }

    // A column array with its own processor, as its insertion makes them.
    QelSystemObject *columnArray(const QString &name, const QString &type = QelConst::PROCESSOR_KOL_64,
                                 QelLayer *layer = nullptr, bool draw = true)
    {
        window()->onInsertSignalProcessor(type, name);
        return system(name, SystemKind::Column, name, layer, draw);
    }

    QStringList cabinetsProcessors(const QString &system) const
    {
        QStringList names;
        QelObject *object = project()->loudspeakerObjects.value(system);
        auto *shown = dynamic_cast<QelSystemObject *>(object);
        if (shown && shown->GetLsArray()) {
            for (QelSystemLoudSpeakerElement *cabinet : shown->GetLsArray()->getLsSystemelement())
                names << cabinet->getProcessorName();
        }
        return names;
    }

    int entryOf(const QString &name, QEL_INVENTORY_TYPE kind) const
    {
        return project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(name, kind);
    }

    // The usual design: two processors feeding a flown array, a gradient
    // (front and rear from different processors) and a single loudspeaker,
    // and two column arrays with their processors.
    void stage()
    {
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Amp 1"));
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Amp 2"));
        system(QStringLiteral("Main L"), SystemKind::Flown, QStringLiteral("Amp 1"), nullptr, false);
        QelSystemObject *subs =
            system(QStringLiteral("Subs"), SystemKind::Gradient, QStringLiteral("Amp 2"), nullptr, false);
        dynamic_cast<QelGradientLoudSpeakerArray *>(subs->GetLsArray())->setRearProcessorName(QStringLiteral("Amp 1"));
        system(QStringLiteral("Front Fill"), SystemKind::Single, QStringLiteral("Amp 1"), nullptr, false);
        columnArray(QStringLiteral("Column 1"), QelConst::PROCESSOR_KOL_64, nullptr, false);
        columnArray(QStringLiteral("Column 2"), QelConst::PROCESSOR_KOL_32, nullptr, false);
        // One drawing files all five with the project.
        InventoryWindow::Canvases()->Render(false, false, false);
        QCOMPARE(project()->loudspeakerObjects.size(), 5);
        QCOMPARE(project()->kolArrays.size(), 2);
        f->shown.clear();
    }

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }

    void cleanupTestCase() { f.reset(); }

    void init()
    {
        QCOMPARE(processors()->rowCount(), 0);
        QCOMPARE(loudspeakers()->rowCount(), 0);
        QCOMPARE(ui()->microPhonesTableWidget->rowCount(), 0);
        QVERIFY(project()->processors.isEmpty());
        QCOMPARE(selector()->count(), 0);
        f->shown.clear();
    }

    void cleanup()
    {
        popup()->OnCloseRenamePopupClicked();
        for (QelLayer *layer : project()->layerManager->GetLayerList()) {
            layer->SetLayerVisibility(true, false, false, std::string());
            layer->SetLockLayer(false);
            window()->ToggleItemVisibiltyInInventory(QString::fromStdString(layer->GetLayerName()));
        }
        for (QelObject *object : project()->loudspeakerObjects.values() + project()->microphoneObjects.values())
            f->Delete(object);
        // A system's row without its object (none here) and processors left.
        const bool blocked = loudspeakers()->blockSignals(true);
        loudspeakers()->setRowCount(0);
        loudspeakers()->blockSignals(blocked);
        for (const QString &name : project()->processors.keys())
            window()->DeleteKOLSignalProcessorSelected(name);
        // A row whose text a case wrote past the project.
        const bool processorsBlocked = processors()->blockSignals(true);
        processors()->setRowCount(0);
        processors()->blockSignals(processorsBlocked);
        project()->setPickedIdList({});
        processors()->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    // ---------------------------------------------------------------- adding

    void insertedProcessorIsListed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("inSelector");
        QTest::newRow("Orbel 408") << QelConst::PROCESSOR_ORBEL_408 << true;
        QTest::newRow("CIRROX 816") << QelConst::PROCESSOR_CIRROX_816 << true;
        QTest::newRow("Zephan 616 AES") << QelConst::PROCESSOR_ZEPHAN_616_AES << true;
        QTest::newRow("KOL 32") << QelConst::PROCESSOR_KOL_32 << false;
        QTest::newRow("KOL 64") << QelConst::PROCESSOR_KOL_64 << false;
        QTest::newRow("KOL 96") << QelConst::PROCESSOR_KOL_96 << false;
    }

    void insertedProcessorIsListed()
    {
        QFETCH(QString, type);
        QFETCH(bool, inSelector);
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("First"));
        project()->isModified = false;
        QSignalSpy changes(processors(), &QTableWidget::itemChanged);
        window()->onInsertSignalProcessor(type, QStringLiteral("Rack B"));
        QCOMPARE(InventoryWindow::Names(processors()), (QStringList{QStringLiteral("First"), QStringLiteral("Rack B")}));
        QCOMPARE(processors()->item(1, 1)->text(), type);
        QVERIFY(processors()->item(1, 0)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(processors()->item(1, 1)->flags() & Qt::ItemIsEditable));
        QCOMPARE(QelInventoryRows::SelectedRows(processors()), QList<int>{1});
        // The rows are written silently: nothing is renamed by them.
        QCOMPARE(changes.count(), 0);
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Rack B")));
        QCOMPARE(project()->processorNames, (QStringList{QStringLiteral("First"), QStringLiteral("Rack B")}));
        QCOMPARE(entryOf(QStringLiteral("Rack B"), QEL_INVENTORY_TYPE_PROCESSOR) >= 0, inSelector);
        QCOMPARE(selector()->findText(QStringLiteral("Rack B")) >= 0, inSelector);
        QVERIFY(project()->isModified);
        QVERIFY(window()->selectedProcessorName.isEmpty());
        QVERIFY(f->shown.isEmpty());
        f->Screenshot(ui()->SignalProcessorGroup, QStringLiteral("processor_table.png"));
    }

    void refusedProcessorIsNotListed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << QelConst::PROCESSOR_ORBEL_408 << "" << "Processor Name cannot be empty";
        QTest::newRow("taken name") << QelConst::PROCESSOR_ORBEL_408 << "Amp 1"
                                    << "Processor with name Amp 1 already exists";
        QTest::newRow("a type's name") << QelConst::PROCESSOR_ORBEL_408 << "CIRROX 408"
                                       << "Processor name cannot be identical to processor type";
        QTest::newRow("unknown type") << "Orbel 9000" << "Rack B" << "Processor not found";
    }

    void refusedProcessorIsNotListed()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, message);
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Amp 1"));
        project()->isModified = false;
        window()->onInsertSignalProcessor(type, name);
        QCOMPARE(InventoryWindow::Names(processors()), QStringList{QStringLiteral("Amp 1")});
        QCOMPARE(project()->processorNames, QStringList{QStringLiteral("Amp 1")});
        QCOMPARE(selector()->count(), 1);
        QCOMPARE(messagesOf(f->shown), QStringList{QStringLiteral("0|") + message});
        // Asked for is asked for: the project counts as changed all the same.
        QVERIFY(project()->isModified);
    }

    void newProjectStartsWithItsProcessor()
    {
        window()->OnProjectPreferencesChanged(true);
        QCOMPARE(InventoryWindow::Names(processors()), QStringList{QStringLiteral("CIRROX 816 1")});
        QCOMPARE(project()->GetProcessorByName(QStringLiteral("CIRROX 816 1"))->getDeviceType(),
                 QelConst::PROCESSOR_CIRROX_816);
        // Confirming the properties of a project again adds nothing.
        window()->OnProjectPreferencesChanged(false);
        QCOMPARE(processors()->rowCount(), 1);
    }

    // An added processor lets the Predict button be judged again, which
    // enables Clear; a deleted one leaves Clear to the project's readiness.
    void clearButtonAfterAdditionAndDeletion()
    {
        auto *clear = window()->findChild<QPushButton *>(QStringLiteral("clear"));
        QVERIFY(clear);
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Spare"));
        QVERIFY(!project()->IsConfigurationPredictable(QString(), false));
        QVERIFY(clear->isEnabled());
        window()->DeleteKOLSignalProcessorSelected(QStringLiteral("Spare"));
        QVERIFY(!clear->isEnabled());
    }

    // ---------------------------------------------------------------- choosing

    void clickChoosesTheProcessorsEntry()
    {
        stage();
        selector()->setCurrentIndex(0);
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Amp 2"));
        clickMainWindowProcessorTable(processors(), row, 1);
        QCOMPARE(QelInventoryRows::SelectedRows(processors()), QList<int>{row});
        QCOMPARE(selector()->currentIndex(), entryOf(QStringLiteral("Amp 2"), QEL_INVENTORY_TYPE_PROCESSOR));
        QCOMPARE(selector()->currentText(), QStringLiteral("Amp 2"));
    }

    void clickOnColumnArrayProcessorPicksItsArray()
    {
        stage();
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Column 2"));
        clickMainWindowProcessorTable(processors(), row);
        QCOMPARE(QelInventoryRows::SelectedRows(processors()), QList<int>{row});
        QCOMPARE(QelInventoryRows::SelectedRows(loudspeakers()),
                 QList<int>{InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Column 2"))});
        QCOMPARE(project()->getPickedIdList(),
                 QStringList{project()->loudspeakerObjects.value(QStringLiteral("Column 2"))->GetObjectGUID()});
    }

    // ---------------------------------------------------------------- renaming

    void inPlaceRename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a new name with blanks") << "  Delay Rack  " << "Delay Rack" << QStringList();
        QTest::newRow("the same name") << "Amp 1" << "Amp 1" << QStringList();
        QTest::newRow("blanks only") << "    " << "Amp 1" << QStringList();
        QTest::newRow("a loudspeaker's name")
            << "Main L" << "Amp 1"
            << QStringList{QStringLiteral("2| Processor name is already existing as loudspeaker name.")};
        QTest::newRow("a column array's name")
            << " Column 1 " << "Amp 1"
            << QStringList{QStringLiteral("2| Processor name is already existing as loudspeaker name.")};
        QTest::newRow("a column-array type")
            << "KOL 96" << "Amp 1"
            << QStringList{QStringLiteral("2| Processor name cannot be the same as processor type.")};
        QTest::newRow("another processor's name")
            << "Amp 2" << "Amp 1" << QStringList{QStringLiteral("0| Processor name is already exists")};
        QTest::newRow("a type the project refuses")
            << "Zephan 616" << "Amp 1"
            << QStringList{QStringLiteral("0|Processor name cannot be identical to processor type")};
    }

    void inPlaceRename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        stage();
        QelDeviceConfigurationSettings *settings = project()->GetProcessorByName(QStringLiteral("Amp 1"));
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Amp 1"));
        InventoryWindow::RenameInPlace(processors(), row, typed);

        QCOMPARE(processors()->item(row, 0)->text(), shown);
        QCOMPARE(messagesOf(f->shown), messages);
        QCOMPARE(project()->GetProcessorByName(shown), settings);
        QCOMPARE(settings->getDeviceName(), shown);
        QCOMPARE(project()->processorNames.first(), shown);
        QCOMPARE(project()->processors.size(), 4);
        // The selector's entry, every cabinet it fed and the gradient's rear cabinets.
        QVERIFY(entryOf(shown, QEL_INVENTORY_TYPE_PROCESSOR) >= 0);
        QCOMPARE(selector()->findText(QStringLiteral("Amp 1")) >= 0, shown == QLatin1String("Amp 1"));
        QCOMPARE(cabinetsProcessors(QStringLiteral("Main L")), QStringList{shown});
        QCOMPARE(cabinetsProcessors(QStringLiteral("Front Fill")), QStringList{shown});
        QCOMPARE(cabinetsProcessors(QStringLiteral("Subs")), QStringList{QStringLiteral("Amp 2")});
        auto *subs = dynamic_cast<QelSystemObject *>(project()->loudspeakerObjects.value(QStringLiteral("Subs")));
        QCOMPARE(dynamic_cast<QelGradientLoudSpeakerArray *>(subs->GetLsArray())->getRearProcessorName(), shown);
        QCOMPARE(InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Main L")), 0);
        // An edit that changed the text ends the rename (an unchanged commit
        // is no change of the cell).
        if (typed != shown)
            QVERIFY(window()->selectedProcessorName.isEmpty());
        QVERIFY(!window()->processorRenameGuards[0]);
        // The electrical read-out follows the project's voltage on every change.
        auto *voltage = window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
        QVERIFY(voltage);
        QCOMPARE(voltage->currentIndex(), project()->projectSettings->electricalVoltage);
    }

    void typeCellIsNotRenamed()
    {
        stage();
        QTableWidgetItem *type = processors()->item(0, 1);
        window()->onSignalProcessorTableItemDoubleClicked(type);
        QVERIFY(window()->selectedProcessorName.isEmpty());
        // Even with a name remembered, a change of the type cell renames nothing.
        window()->selectedProcessorName = QStringLiteral("Amp 1");
        type->setText(QStringLiteral("Renamed"));
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Amp 1")));
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Renamed")));
        QVERIFY(window()->selectedProcessorName.isEmpty());
    }

    void windowRename_data()
    {
        QTest::addColumn<bool>("rowSelected");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a new name") << true << "Delay Rack" << "Delay Rack" << QStringList();
        QTest::newRow("no row selected") << false << "Delay Rack" << "Amp 1" << QStringList();
        QTest::newRow("the column-array loudspeaker type")
            << true << "KOL Loudspeaker System" << "Amp 1"
            << QStringList{QStringLiteral("2| Processor name cannot be the same as loudspeaker type.")};
        QTest::newRow("a loudspeaker's name")
            << true << "Front Fill" << "Amp 1"
            << QStringList{QStringLiteral("2| Processor name is already existing as loudspeaker name.")};
    }

    void windowRename()
    {
        QFETCH(bool, rowSelected);
        QFETCH(QString, newName);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        stage();
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Amp 1"));
        processors()->clearSelection();
        if (rowSelected)
            processors()->selectRow(row);
        window()->RequestProcessorRename(newName, QStringLiteral("Amp 1"));
        QCOMPARE(processors()->item(row, 0)->text(), shown);
        QVERIFY(project()->GetProcessorByName(shown));
        QCOMPARE(cabinetsProcessors(QStringLiteral("Main L")), QStringList{shown});
        QCOMPARE(messagesOf(f->shown), messages);
        QVERIFY(window()->selectedProcessorName.isEmpty());
    }

    // A request whose name the cell already shows leaves no rename waiting
    // for the next writer of the cell.
    void windowRenameToTheShownNameLeavesNothingBehind()
    {
        stage();
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Amp 1"));
        processors()->selectRow(row);
        window()->RequestProcessorRename(QStringLiteral("Amp 1"), QStringLiteral("Amp 1"));
        QVERIFY(window()->selectedProcessorName.isEmpty());
        processors()->item(row, 0)->setText(QStringLiteral("Written"));
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Amp 1")));
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Written")));
    }

    void columnArrayRenameRenamesItsProcessorOnce()
    {
        stage();
        QelDeviceConfigurationSettings *settings = project()->GetProcessorByName(QStringLiteral("Column 1"));
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Column 1"));
        QSignalSpy changes(processors(), &QTableWidget::itemChanged);
        // The loudspeaker table renamed the array (its record is filed anew there).
        window()->RequestKOLProcessorRename(QStringLiteral("Column 9"), QStringLiteral("Column 1"));
        QCOMPARE(processors()->item(row, 0)->text(), QStringLiteral("Column 9"));
        QCOMPARE(project()->GetProcessorByName(QStringLiteral("Column 9")), settings);
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Column 1")));
        QCOMPARE(project()->processors.size(), 4);
        QCOMPARE(project()->processorNames.count(QStringLiteral("Column 9")), 1);
        // The cell was written once, and renamed nothing by itself.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 1")), QStringList{QStringLiteral("Column 9")});
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 2")), QStringList{QStringLiteral("Column 2")});
        QCOMPARE(cabinetsProcessors(QStringLiteral("Main L")), QStringList{QStringLiteral("Amp 1")});
        // A column-array processor never has a selector entry.
        QCOMPARE(entryOf(QStringLiteral("Column 9"), QEL_INVENTORY_TYPE_PROCESSOR), -1);
        QVERIFY(window()->selectedProcessorName.isEmpty());
        QVERIFY(!window()->processorRenameGuards[0]);
        QVERIFY(f->shown.isEmpty());
    }

    // The two tables rename a column array and its processor together,
    // from whichever side the rename starts, each once.
    void columnArrayRenamedFromEitherTable_data()
    {
        QTest::addColumn<bool>("fromProcessorTable");
        QTest::newRow("processor table") << true;
        QTest::newRow("loudspeaker table") << false;
    }

    void columnArrayRenamedFromEitherTable()
    {
        QFETCH(bool, fromProcessorTable);
        stage();
        QelObject *array = project()->loudspeakerObjects.value(QStringLiteral("Column 2"));
        QelSystemLoudSpeakerArray *record = project()->kolArrays.value(QStringLiteral("Column 2"));
        QelDeviceConfigurationSettings *settings = project()->GetProcessorByName(QStringLiteral("Column 2"));
        const int processorRow = InventoryWindow::RowOf(processors(), QStringLiteral("Column 2"));
        const int systemRow = InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Column 2"));
        QSignalSpy processorChanges(processors(), &QTableWidget::itemChanged);
        QSignalSpy systemChanges(loudspeakers(), &QTableWidget::itemChanged);
        InventoryWindow::RenameInPlace(fromProcessorTable ? processors() : loudspeakers(),
                                       fromProcessorTable ? processorRow : systemRow, QStringLiteral("  Column 8 "));

        QCOMPARE(messagesOf(f->shown), QStringList());
        QCOMPARE(processors()->item(processorRow, 0)->text(), QStringLiteral("Column 8"));
        QCOMPARE(loudspeakers()->item(systemRow, 0)->text(), QStringLiteral("Column 8"));
        // One change of each row: the other side was not asked back.
        QCOMPARE(processorChanges.count(), 1);
        QCOMPARE(systemChanges.count(), 1);
        QCOMPARE(project()->GetProcessorByName(QStringLiteral("Column 8")), settings);
        QCOMPARE(settings->getDeviceName(), QStringLiteral("Column 8"));
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Column 2")));
        QCOMPARE(project()->processors.size(), 4);
        QCOMPARE(project()->processorNames.count(QStringLiteral("Column 8")), 1);
        QCOMPARE(project()->kolArrays.value(QStringLiteral("Column 8")), record);
        QVERIFY(!project()->kolArrays.contains(QStringLiteral("Column 2")));
        QCOMPARE(project()->loudspeakerObjects.value(QStringLiteral("Column 8")), array);
        QCOMPARE(array->GetName(), QStringLiteral("Column 8"));
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 8")), QStringList{QStringLiteral("Column 8")});
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 1")), QStringList{QStringLiteral("Column 1")});
        QVERIFY(entryOf(QStringLiteral("Column 8"), QEL_INVENTORY_TYPE_SINGLE) >= 0);
        QCOMPARE(entryOf(QStringLiteral("Column 8"), QEL_INVENTORY_TYPE_PROCESSOR), -1);
        QVERIFY(!window()->processorRenameGuards[0]);
        QVERIFY(!window()->processorRenameGuards[1]);
        QVERIFY(window()->selectedProcessorName.isEmpty());
    }

    // A loudspeaker entry renamed through the pop-up goes through the
    // loudspeaker table's rename.
    void popUpRenamesALoudspeakerThroughItsTable()
    {
        stage();
        QelObject *array = project()->loudspeakerObjects.value(QStringLiteral("Main L"));
        selector()->setCurrentIndex(entryOf(QStringLiteral("Main L"), QEL_INVENTORY_TYPE_FLOWN));
        window()->OnRenameOpSuccess(QStringLiteral("Main R"), QEL_RENAME_POP_UP_NAME);
        QCOMPARE(InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Main R")), 0);
        QCOMPARE(project()->loudspeakerObjects.value(QStringLiteral("Main R")), array);
        QVERIFY(project()->flownArrays.contains(QStringLiteral("Main R")));
        QVERIFY(window()->selectedLoudspeakerName.isEmpty());
        // The cabinets keep their processor.
        QCOMPARE(cabinetsProcessors(QStringLiteral("Main R")), QStringList{QStringLiteral("Amp 1")});
    }

    void popUpRenamesAMicrophoneThroughItsTable()
    {
        stage();
        QelObject *microphone = f->Microphone(QStringLiteral("Mic 1"));
        QCOMPARE(InventoryWindow::Names(ui()->microPhonesTableWidget), QStringList{QStringLiteral("Mic 1")});
        selector()->setCurrentIndex(entryOf(QStringLiteral("Mic 1"), QEL_INVENTORY_TYPE_MICROPHONE));
        window()->OnRenameOpSuccess(QStringLiteral("Mic 9"), QEL_RENAME_POP_UP_NAME);
        QCOMPARE(InventoryWindow::Names(ui()->microPhonesTableWidget), QStringList{QStringLiteral("Mic 9")});
        QCOMPARE(project()->microphoneObjects.value(QStringLiteral("Mic 9")), microphone);
        QVERIFY(project()->microphones.contains(QStringLiteral("Mic 9")));
        QVERIFY(!project()->microphones.contains(QStringLiteral("Mic 1")));
        QVERIFY(window()->selectedMicrophoneName.isEmpty());
        // Nothing of the processors moved.
        QCOMPARE(project()->processors.size(), 4);
        QVERIFY(f->shown.isEmpty());
    }

    void columnArrayRenameThatChangesNothing_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::newRow("the same name") << "Column 1";
        // The cabinets would be fed by the other processor.
        QTest::newRow("a processor's name") << "Amp 2";
    }

    void columnArrayRenameThatChangesNothing()
    {
        QFETCH(QString, newName);
        stage();
        QSignalSpy changes(processors(), &QTableWidget::itemChanged);
        window()->RequestKOLProcessorRename(newName, QStringLiteral("Column 1"));
        QCOMPARE(changes.count(), 0);
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Column 1")));
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 1")), QStringList{QStringLiteral("Column 1")});
        QCOMPARE(InventoryWindow::RowOf(processors(), QStringLiteral("Column 1")) >= 0, true);
        QVERIFY(window()->selectedProcessorName.isEmpty());
    }

    // The loudspeaker table's rules let no processor type through; should
    // the project refuse all the same, the row keeps the processor's name.
    void columnArrayRenameRefusedByTheProject()
    {
        stage();
        window()->RequestKOLProcessorRename(QStringLiteral("Orbel 408"), QStringLiteral("Column 1"));
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Column 1")));
        QVERIFY(InventoryWindow::RowOf(processors(), QStringLiteral("Column 1")) >= 0);
        QCOMPARE(InventoryWindow::RowOf(processors(), QStringLiteral("Orbel 408")), -1);
        QCOMPARE(messagesOf(f->shown),
                 QStringList{QStringLiteral("0|Processor name cannot be identical to processor type")});
    }

    void popUpRename_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("processorAfter");
        QTest::addColumn<bool>("openAfter");
        QTest::addColumn<QString>("editAfter");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a processor renamed") << "Amp 2" << "  Rack A " << "Rack A" << false << "" << QStringList();
        QTest::newRow("the entry's own name") << "Amp 2" << "Amp 2" << "Amp 2" << false << "" << QStringList();
        QTest::newRow("a processor type")
            << "Amp 2" << "Orbel 408" << "Amp 2" << true << "Amp 2"
            << QStringList{QStringLiteral("0|Processor name cannot be same as processor type")};
        QTest::newRow("a processor type for a loudspeaker")
            << "Main L" << "Orbel 408" << "Amp 2" << true << "Main L"
            << QStringList{QStringLiteral("0|Processor name cannot be same as processor type")};
        QTest::newRow("a loudspeaker type")
            << "Amp 2" << "Point Source Array System" << "Amp 2" << true << "Amp 2"
            << QStringList{QStringLiteral("0|Loudspeaker name cannot be the same as loudspeaker type.!")};
        QTest::newRow("a loudspeaker's name")
            << "Amp 2" << "Subs" << "Amp 2" << true << "Subs"
            << QStringList{QStringLiteral("2| Processor name is already existing as loudspeaker name.")};
    }

    void popUpRename()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, processorAfter);
        QFETCH(bool, openAfter);
        QFETCH(QString, editAfter);
        QFETCH(QStringList, messages);
        stage();
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab_2);
        const QEL_INVENTORY_TYPE kind =
            entry == QLatin1String("Main L") ? QEL_INVENTORY_TYPE_FLOWN : QEL_INVENTORY_TYPE_PROCESSOR;
        selector()->setCurrentIndex(entryOf(entry, kind));
        QTest::mouseClick(ui()->expressSettingsRename, Qt::LeftButton);
        QVERIFY(popup()->isVisible());
        auto *edit = popup()->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"));
        auto *save = popup()->findChild<QPushButton *>(QStringLiteral("renameBtn"));
        QVERIFY(edit && save);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(messagesOf(f->shown), messages);
        QCOMPARE(popup()->isVisible(), openAfter);
        if (openAfter)
            QCOMPARE(edit->text(), editAfter);
        QVERIFY(project()->GetProcessorByName(processorAfter));
        QCOMPARE(project()->processors.size(), 4);
        QVERIFY(InventoryWindow::RowOf(processors(), processorAfter) >= 0);
        QCOMPARE(cabinetsProcessors(QStringLiteral("Subs")), QStringList{processorAfter});
        QVERIFY(entryOf(processorAfter, QEL_INVENTORY_TYPE_PROCESSOR) >= 0);
        QVERIFY(project()->loudspeakerObjects.contains(QStringLiteral("Main L")));
        ui()->InventoryExpressTab->setCurrentWidget(ui()->tab);
    }

    // ---------------------------------------------------------------- deleting

    void deleteFromTheProcessorWindow()
    {
        stage();
        // Another row is selected: the named processor is the one that goes.
        processors()->selectRow(InventoryWindow::RowOf(processors(), QStringLiteral("Amp 1")));
        window()->DeleteSignalProcessor(QStringLiteral("Amp 2"));
        QCOMPARE(InventoryWindow::RowOf(processors(), QStringLiteral("Amp 2")), -1);
        QVERIFY(InventoryWindow::RowOf(processors(), QStringLiteral("Amp 1")) >= 0);
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Amp 2")));
        QVERIFY(!project()->processorNames.contains(QStringLiteral("Amp 2")));
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Amp 1")));
        QCOMPARE(entryOf(QStringLiteral("Amp 2"), QEL_INVENTORY_TYPE_PROCESSOR), -1);
        QCOMPARE(selector()->findText(QStringLiteral("Amp 2")), -1);
        // A name no row shows deletes nothing.
        window()->DeleteSignalProcessor(QStringLiteral("Nowhere"));
        QCOMPARE(processors()->rowCount(), 3);
        QVERIFY(f->shown.isEmpty());
    }

    void columnArrayProcessorDeletion_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("visible, unlocked layer") << false << false << true;
        QTest::newRow("hidden layer") << true << false << false;
        QTest::newRow("locked layer") << false << true << false;
        QTest::newRow("hidden and locked layer") << true << true << false;
    }

    void columnArrayProcessorDeletion()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, locked);
        QFETCH(bool, deleted);
        stage();
        QelLayer *layer = f->NewLayer();
        QelSystemObject *column = columnArray(QStringLiteral("Column 3"), QelConst::PROCESSOR_KOL_96, layer);
        f->shown.clear();
        if (hidden) {
            layer->SetLayerVisibility(false, false, false, std::string());
            window()->ToggleItemVisibiltyInInventory(QString::fromStdString(layer->GetLayerName()));
        }
        layer->SetLockLayer(locked);
        project()->setPickedIdList({});
        const QString arrayId = column->GetObjectGUID();
        window()->DeleteSignalProcessor(QStringLiteral("Column 3"));
        QCOMPARE(project()->GetProcessorByName(QStringLiteral("Column 3")) == nullptr, deleted);
        QCOMPARE(InventoryWindow::RowOf(processors(), QStringLiteral("Column 3")) == -1, deleted);
        QCOMPARE(messagesOf(f->shown),
                 deleted ? QStringList()
                         : QStringList{QStringLiteral("0|KOL Processor cannot be Deleted in Locked/Hidden layer")});
        // The array goes with its processor, through the delete command.
        QCOMPARE(project()->GetObjectById(arrayId) == nullptr, deleted);
        QCOMPARE(project()->kolArrays.contains(QStringLiteral("Column 3")), !deleted);
        QCOMPARE(InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Column 3")) == -1, deleted);
        QVERIFY(project()->getPickedIdList().isEmpty());
        QCOMPARE(project()->processors.size(), deleted ? 4 : 5);
    }

    void severalSelectedProcessorsGo()
    {
        stage();
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_616, QStringLiteral("Amp 3"));
        processors()->setSelectionMode(QAbstractItemView::MultiSelection);
        processors()->clearSelection();
        // Rows 0 and 1 are next to each other: the second moves up when the
        // first goes.
        for (const char *name : {"Amp 1", "Amp 2", "Amp 3"})
            processors()->selectRow(InventoryWindow::RowOf(processors(), QString::fromLatin1(name)));
        window()->DeleteSignalProcessorSelected();
        QCOMPARE(InventoryWindow::Names(processors()), (QStringList{QStringLiteral("Column 1"), QStringLiteral("Column 2")}));
        QCOMPARE(project()->processorNames, (QStringList{QStringLiteral("Column 1"), QStringLiteral("Column 2")}));
        QCOMPARE(selector()->findText(QStringLiteral("Amp 1")), -1);
        QCOMPARE(selector()->findText(QStringLiteral("Amp 3")), -1);
        QVERIFY(processors()->selectedItems().isEmpty());
        // The systems keep their rows: only a column array goes with its processor.
        QCOMPARE(loudspeakers()->rowCount(), 5);
    }

    void lastProcessorDeleted()
    {
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_ORBEL_408, QStringLiteral("Only"));
        window()->DeleteSignalProcessor(QStringLiteral("Only"));
        QCOMPARE(processors()->rowCount(), 0);
        QVERIFY(project()->processors.isEmpty());
        QVERIFY(project()->processorNames.isEmpty());
        QCOMPARE(selector()->count(), 0);
        QVERIFY(selector()->isHidden());
        auto *clear = window()->findChild<QPushButton *>(QStringLiteral("clear"));
        QVERIFY(!clear->isEnabled());
    }

    // A column array of another model gets a processor of that model under
    // the array's name; the array's cabinets keep naming it.
    void columnArrayModelChangeReplacesItsProcessor()
    {
        stage();
        window()->KolModelChange(QelConst::PROCESSOR_KOL_96, QStringLiteral("Column 1"));
        QelDeviceConfigurationSettings *replaced = project()->GetProcessorByName(QStringLiteral("Column 1"));
        QVERIFY(replaced);
        QCOMPARE(replaced->getDeviceType(), QelConst::PROCESSOR_KOL_96);
        const int row = InventoryWindow::RowOf(processors(), QStringLiteral("Column 1"));
        QVERIFY(row >= 0);
        QCOMPARE(processors()->item(row, 1)->text(), QelConst::PROCESSOR_KOL_96);
        QCOMPARE(processors()->rowCount(), 4);
        QCOMPARE(project()->processors.size(), 4);
        QCOMPARE(project()->processorNames.count(QStringLiteral("Column 1")), 1);
        QCOMPARE(entryOf(QStringLiteral("Column 1"), QEL_INVENTORY_TYPE_PROCESSOR), -1);
        QCOMPARE(cabinetsProcessors(QStringLiteral("Column 1")), QStringList{QStringLiteral("Column 1")});
        QCOMPARE(project()->GetProcessorByName(QStringLiteral("Column 2"))->getDeviceType(), QelConst::PROCESSOR_KOL_32);
        // A name the processor table does not show changes nothing.
        window()->KolModelChange(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column 5"));
        QCOMPARE(project()->processors.size(), 4);
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Column 5")));
        QVERIFY(f->shown.isEmpty());
    }

    // The column array's insertion asks for its processor through the
    // properties hub: it is created and listed, without a selector entry.
    void columnArrayProcessorAskedForIsListed()
    {
        emit QelObjectPropertiesMapper::GetSharedInstance()->insertKOLProcessor(QelConst::PROCESSOR_KOL_64,
                                                                                QStringLiteral("Column 7"));
        QCOMPARE(InventoryWindow::Names(processors()), QStringList{QStringLiteral("Column 7")});
        QCOMPARE(processors()->item(0, 1)->text(), QelConst::PROCESSOR_KOL_64);
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Column 7")));
        QCOMPARE(selector()->count(), 0);
        // A refused one is not listed.
        emit QelObjectPropertiesMapper::GetSharedInstance()->insertKOLProcessor(QelConst::PROCESSOR_KOL_64,
                                                                                QStringLiteral("Column 7"));
        QCOMPARE(processors()->rowCount(), 1);
        QCOMPARE(messagesOf(f->shown), QStringList{QStringLiteral("0|Processor with name Column 7 already exists")});
    }

    void removedColumnArrayTakesItsProcessor()
    {
        stage();
        f->Delete(project()->loudspeakerObjects.value(QStringLiteral("Column 1")));
        QCOMPARE(InventoryWindow::RowOf(processors(), QStringLiteral("Column 1")), -1);
        QVERIFY(!project()->GetProcessorByName(QStringLiteral("Column 1")));
        QVERIFY(project()->GetProcessorByName(QStringLiteral("Column 2")));
        QCOMPARE(processors()->rowCount(), 3);
        // Only the named processor goes.
        window()->DeleteKOLSignalProcessorSelected(QStringLiteral("Nowhere"));
        QCOMPARE(processors()->rowCount(), 3);
        QCOMPARE(project()->processors.size(), 3);
    }
};

QTEST_MAIN(TestMainWindowProcessorTable)
#include "tst_main_window_processor_table.moc"
