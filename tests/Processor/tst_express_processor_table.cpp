// The express settings' processor table: row counts by processor type, a
// shrinking table and its Tab cycle, the delay field per delay unit, each
// edit with its signals, the pressure-map rule and a change made in the
// processor window moving a field without an edit.
#include "tests/Processor/ExpressSettingsCase.h"

// Works on the real tab inside a host window, with processors taken from the fixture. Each test
// first calls CreateProcessorTable, which lays out the rows, and then PopulateExpressProcessor,
// which fills them; fields are looked up by zero-based row after that. Edits are checked in two
// places, the channel record and the signals gathered by TabSignalLog. QObject has to stay the
// first base class, as moc requires.
class TestExpressProcessorTable : public QObject, public ExpressCaseBase
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LoadModels()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    // Qt Test calls this before every test and every data row, so no row sees the edits of the one
    // before.
    void init() { StartCase(); }
    void cleanup() { EndCase(); }

    // ---- The processor table.

    void rowCounts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::newRow("Orbel 408") << "Orbel 408" << 8;
        QTest::newRow("CIRROX 816 AES") << "CIRROX 816 AES" << 16;
        QTest::newRow("Zephan 616") << "Zephan 616" << 16;
        // -1 is no count but a mark: the expected number is then worked out from the processor in
        // rowCounts.
        QTest::newRow("another type") << QelConst::PROCESSOR_CIRROX_408 << -1;
    }
    void rowCounts()
    {
        QFETCH(QString, type);
        QFETCH(int, rows);
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), type);
        QVERIFY(settings);
        // One row per output, with 16 as the upper bound: 8 outputs give 8 rows, 24 would give 16.
        if (rows < 0)
            rows = qMin(settings->getOutputProcessing()->getChannelListSize(), 16);
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(form().label_114->text(), "Type : " + type);
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(QelCellFrame::ChildAt<QLabel>(table, row, 0)->text(), QString::number(row + 1));
            QVERIFY(tab()->DelayField(row) && tab()->GainField(row));
            // The stored row counts from zero while the label beside it counts from one: row 0
            // shows "1" and carries 0.
            QCOMPARE(tab()->GainField(row)->property("GainRow").toInt(), row);
        }
        // One past the last row must give null, not a field left from somewhere else.
        QVERIFY(!tab()->GainField(rows));
    }

    // From 16 rows to 8: the rows left show the new processor, and the Tab
    // cycle watches the eighth gain field.
    void shrinkingTableAndItsCycle()
    {
        // Keyboard focus needs a visible window, and the other two pages are hidden so that their
        // fields take no part in the Tab order.
        QVERIFY(host->Show());
        form().processorWidget->show();
        form().LoudspeakerWidget->hide();
        form().microphoneWidget->hide();
        QelDeviceConfigurationSettings *big = d->Processor(QStringLiteral("Big"), QStringLiteral("Orbel 616"));
        QelDeviceConfigurationSettings *small = d->Processor(QStringLiteral("Small"), QStringLiteral("Orbel 408"));
        // Given only to the small processor's last output, so row 7 can show -3.5 only if it was
        // filled again after the table shrank.
        small->getOutputProcessing()->GetChannelAt(7)->getChannelSettings()->setGain(-3.5f);
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(big, table);
        tab()->PopulateExpressProcessor(big);
        tab()->CreateProcessorTable(small, table);
        tab()->PopulateExpressProcessor(small);
        // Called after the second fill, so that the cycle is set up on the eight-row table; the
        // last field is now in row 7, no longer in row 15.
        tab()->EnableCircularTabbing();
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(tab()->GainField(7)->value(), -3.5f);
        QelDoubleSpinBox *last = tab()->GainField(7);
        last->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop once the window is active, so the check waits
        // instead of comparing at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
        PressTabKey();
        // The cycle lands on the number label of the first row, in front of that row's fields.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(QelCellFrame::ChildAt<QLabel>(table, 0, 0)));
    }

    void delayUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("step");
        QTest::newRow("milliseconds") << "milliseconds" << 2000.0 << "" << 0.01;
        QTest::newRow("feet") << "feet" << 2252.0 << "" << 0.01;
        QTest::newRow("meters") << "meters" << 687.0 << "" << 0.01;
        // The three frame units are the ones with a prefix; the expected suffix is empty for every
        // unit.
        QTest::newRow("24 frames") << "frames (24fps)" << 49.0 << "0:" << 0.01;
        QTest::newRow("25 frames") << "frames (25fps)" << 50.0 << "0:" << 0.01;
        QTest::newRow("30 frames") << "frames (30fps)" << 61.0 << "0:" << 0.01;
        QTest::newRow("48 kHz samples") << "samples (48kHz)" << 24000.0 << "" << 0.01;
        // The one unit stepped in whole numbers; the others move by 0.01.
        QTest::newRow("96 kHz samples") << "samples (96kHz)" << 192000.0 << "" << 1.0;
        // An unrecognised unit gets the same limits as milliseconds.
        QTest::newRow("unknown") << "furlongs" << 2000.0 << "" << 0.01;
    }
    void delayUnits()
    {
        QFETCH(QString, unit);
        QFETCH(double, maximum);
        QFETCH(QString, prefix);
        QFETCH(double, step);
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(1)->getChannelSettings();
        output->setdelayTimeUnit(unit);
        // 12 lies below the smallest maximum in the table, 49, so no unit's range can cut the
        // value down.
        output->setDelay(12.0f);
        tab()->CreateProcessorTable(settings, form().processorTableWidget);
        // Attached before the fill: setting range, prefix, step and value on the fields must not
        // look like an edit.
        TabSignalLog log(tab());
        tab()->PopulateExpressProcessor(settings);
        QelCustomDoubleSpinBox *field = tab()->DelayField(1);
        QCOMPARE(field->maximum(), maximum);
        QCOMPARE(field->prefix(), prefix);
        QCOMPARE(field->suffix(), QString());
        QCOMPARE(field->singleStep(), step);
        QCOMPARE(field->value(), 12.0);
        QCOMPARE(log.Take(), QStringList());
    }

    // Each edit of a row: the value stored, then its signals; gain and delay
    // ask for a prediction, polarity and mute do not.
    void outputEdits()
    {
        form().LoudspeakerWidget->hide();
        form().microphoneWidget->hide();
        QVERIFY(host->Show());
        form().processorWidget->show();
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(2)->getChannelSettings();
        TabSignalLog log(tab());
        // Row 2 is the third output; a row other than the first shows up an edit that lands on the
        // wrong output.
        CommitTyped(tab()->GainField(2), QStringLiteral("-6.5"));
        QCOMPARE(output->getGain(), -6.5f);
        // The line gives the row and then the column edited. Through this test that is 2 for gain,
        // 1 for delay, 0 for polarity and 3 for mute.
        QCOMPARE(log.Take(), (QStringList{"output 2 2", "predict"}));
        CommitTyped(tab()->DelayField(2), QStringLiteral("3.25"));
        QCOMPARE(output->getDelay(), 3.25f);
        const QStringList delayed = log.Take();
        QVERIFY2(delayed == (QStringList{"output 2 1", "predict"}), qPrintable(delayed.join(", ")));
        // Read before the click, so the check holds whichever polarity a new output starts with.
        const bool normal = output->getIsPolarityNormal();
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 1), Qt::LeftButton);
        QCOMPARE(output->getIsPolarityNormal(), !normal);
        QCOMPARE(log.Take(), (QStringList{"output 2 0"}));
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 4), Qt::LeftButton);
        QVERIFY(output->getIsMuted());
        // Mute adds a second line of its own, but no prediction.
        QCOMPARE(log.Take(), (QStringList{"output 2 3", "mute 1 2 3"}));
        SaveWidgetPicture(form().processorWidget, QStringLiteral("express_processor_table"));
    }

    // Muting clears the pressure map only where the processor feeds a
    // loudspeaker that is shown.
    void pressureMapRule_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("feeding a loudspeaker") << true;
        QTest::newRow("feeding nothing") << false;
    }
    void pressureMapRule()
    {
        QFETCH(bool, linked);
        QVERIFY(host->Show());
        form().processorWidget->show();
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        const QString label = settings->getOutputProcessing()->GetChannelAt(2)->getChannelSettings()->getLabel();
        // The link is made by processor name and output label, and the label is that of row 2, the
        // row whose buttons are clicked below.
        d->System(SystemKind::Single, QStringLiteral("S"), {linked ? Plain("P", label) : Plain()});
        QelCanvasManager::GetCanvasManager(nullptr);
        CanvasCallLog calls;
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        // Empties the log of whatever creating and filling the table caused, so the counts below
        // belong to the clicks alone.
        calls.take();
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 4), Qt::LeftButton);
        QCOMPARE(calls.take().filter(QStringLiteral("ClearPressureMap(")).size(), linked ? 1 : 0);
        // Polarity follows the same rule as mute: exactly one clear when linked, none otherwise.
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 1), Qt::LeftButton);
        QCOMPARE(calls.take().filter(QStringLiteral("ClearPressureMap(")).size(), linked ? 1 : 0);
        QelCanvasManager::DeleteCanvasManager();
    }

    // A change made in the processor window moves the field, no edit runs.
    void externalChangeMovesTheField()
    {
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        tab()->CreateProcessorTable(settings, form().processorTableWidget);
        tab()->PopulateExpressProcessor(settings);
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(4)->getChannelSettings();
        TabSignalLog log(tab());
        output->setGain(4.5f);
        output->setIsMuted(true);
        output->setDelay(8.0f);
        // The setters above change only the record. Each of these calls names one column and one
        // row, and the page reads that value again.
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_GAIN, 4);
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_MUTE, 4);
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_DELAY, 4);
        QCOMPARE(tab()->GainField(4)->value(), 4.5f);
        QVERIFY(QelCellFrame::ChildAt<QPushButton>(form().processorTableWidget, 4, 4)->isChecked());
        QCOMPARE(tab()->DelayField(4)->value(), 8.0);
        QCOMPARE(log.Take(), QStringList());
        // A processor gone from the window: the edits find none.
        tab()->on_processor_updated_externally(nullptr);
        QCOMPARE(tab()->CurrentProcessor(), nullptr);
    }
};

// Needs a full QApplication, because the tests create widgets and move the focus.
QTEST_MAIN(TestExpressProcessorTable)
#include "tst_express_processor_table.moc"
