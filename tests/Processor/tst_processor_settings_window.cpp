// The processor settings window built over the form: construction without a
// processor (no connect warning, nothing loaded, the auxiliary windows made),
// the widget arrays and their index properties, the sixteen device-overview
// rows with their cells, the page button, the channel-plot highlights and the
// renaming of an output from its label edit, typed as a user would; the
// hidden tool windows, polished only when first shown, under the program's
// style sheet.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Plots/QelPlot.h"
#include "Dialogs/QelRename.h"
#include "Dialogs/QelSaveOutputChannels.h"
#include "Prediction/QelCalculation.h"
#include "Processor/Window/QelArrayCorrectionTab.h"
#include "Processor/Window/QelChannelClipboardOptions.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/Window/QelDelayIntegrationAlert.h"
#include "Processor/Window/QelDelayIntegrationPopUp.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/Window/QelPlotClipboardOptions.h"
#include "Processor/Window/QelVarskTab.h"
#include "ui_QelProcessorSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList processorSettingsWindowWarnings;
QtMessageHandler processorSettingsWindowPrevious = nullptr;

void ProcessorSettingsWindowMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (text.contains(QLatin1String("connect")) || text.contains(QLatin1String("No such"))))
        processorSettingsWindowWarnings << text;
    if (processorSettingsWindowPrevious)
        processorSettingsWindowPrevious(type, context, text);
}

QString ProcessorSettingsLabelOf(QelDeviceConfigurationSettings *processor, int channel)
{
    return processor->getOutputProcessing()->GetChannelAt(channel)->getChannelSettings()->getLabel();
}

} // namespace

class TestProcessorSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
        processorSettingsWindowPrevious = qInstallMessageHandler(ProcessorSettingsWindowMessages);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(processorSettingsWindowPrevious);
        QelMessageBox::SetHook(nullptr);
    }
    void init() { processorSettingsWindowWarnings.clear(); }
    void cleanup() { QVERIFY2(processorSettingsWindowWarnings.isEmpty(), qPrintable(processorSettingsWindowWarnings.join('\n'))); }

    void constructedWithoutProcessor()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QVERIFY(!window.deviceSettings);
        QVERIFY(!window.isProcessorLoaded);
        QVERIFY(window.ui->centralwidget->isHidden());
        QCOMPARE(window.currentPageName, QStringLiteral("Device Overview"));
        QCOMPARE(window.graphLabelPrefix, QStringLiteral("Output 1 "));
        QCOMPARE(window.snapshotIdCursor, -1);
        QCOMPARE(window.parametricBandCount, 10);
        QCOMPARE(window.clickedRow, -1);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(window.channelOrder[i], i + 1);
        QVERIFY(window.calculation && window.calculation->allPassResponsesEnabled);
        // So is the steering tab, parentless, its table going into its page.
        QVERIFY(!window.varskTab);
        QVERIFY(!window.FormChild<QWidget>(QStringLiteral("varskWidget")));
        QelVarskTab *steeringTab = window.VarskTab();
        QVERIFY(steeringTab && !steeringTab->parent() && window.varskTab == steeringTab &&
                window.VarskTab() == steeringTab);
        // The array-correction tab is made when first asked for, parentless.
        QVERIFY(!window.arrayCorrectionTab);
        QelArrayCorrectionTab *tab = window.ArrayCorrection();
        QVERIFY(tab && !tab->parent() && window.arrayCorrectionTab == tab && window.ArrayCorrection() == tab);
        QVERIFY(window.beamPreview);
        // So are the tool windows, each parentless and hidden, on its first call.
        QVERIFY(!window.delayIntegrationPopUp && !window.saveOutputChannelsPopUp && !window.channelClipboard &&
                !window.eqClipboard);
        QelDelayIntegrationPopUp *delayPopUp = window.DelayIntegrationPopUp();
        QVERIFY(!window.saveOutputChannelsPopUp && !window.channelClipboard && !window.eqClipboard);
        QelSaveOutputChannels *channelsPopUp = window.SaveOutputChannelsPopUp();
        QelChannelClipboardOptions *channelTool = window.ChannelClipboard();
        QVERIFY(!window.eqClipboard);
        QelPlotClipboardOptions *eqTool = window.EqClipboard();
        QVERIFY(delayPopUp && window.delayIntegrationPopUp == delayPopUp && window.DelayIntegrationPopUp() == delayPopUp);
        QVERIFY(channelsPopUp && window.saveOutputChannelsPopUp == channelsPopUp &&
                window.SaveOutputChannelsPopUp() == channelsPopUp);
        QVERIFY(channelTool && window.channelClipboard == channelTool && window.ChannelClipboard() == channelTool);
        QVERIFY(eqTool && window.eqClipboard == eqTool && window.EqClipboard() == eqTool);
        for (QWidget *tool : {static_cast<QWidget *>(delayPopUp), static_cast<QWidget *>(delayPopUp->Alert()),
                              static_cast<QWidget *>(channelsPopUp), static_cast<QWidget *>(channelTool),
                              static_cast<QWidget *>(eqTool)})
            QVERIFY2(!tool->parent() && !tool->isVisible(), tool->metaObject()->className());
        QVERIFY(window.renamePopUp->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.renamePopUp->testAttribute(Qt::WA_TranslucentBackground));
        // The steering table lives on the low-mid page of the window.
        QWidget *steering = window.FormChild<QWidget>(QStringLiteral("varskWidget"));
        QVERIFY(steering && window.ui->extraTabLayout->indexOf(steering) >= 0);
        QCOMPARE(window.ui->shapeSlope1->objectName(), QStringLiteral("dropDownCombo"));
        QVERIFY(!window.FormChild<QObject>(QStringLiteral("shapeSlope1")));
        // The delay-unit slots' first call: milliseconds' range for the
        // output delays, the 48 kHz samples' for the beams.
        QCOMPARE(window.ui->zeph_CS_Delay->maximum(), 2000.0);
        QCOMPARE(window.ui->zeph_CS_Delay->minimum(), 0.0);
        QCOMPARE(window.ui->beam_channel_delay->maximum(), 24000.0);
        QCOMPARE(window.ui->beam_channel_delay_2->maximum(), 24000.0);
        QCOMPARE(window.ui->beamMasterGain->minimum(), -59.9f);
        QCOMPARE(window.ui->VRSKQ->value(), 2.0f);
        QCOMPARE(window.ui->deviceConfigTabWidget->currentIndex(), 0);
        QCOMPARE(window.ui->pushButton_16->text(), QStringLiteral("<<<"));
        QVERIFY(!window.ui->BeamControlLowerMute->isEnabled());
        QVERIFY(!window.ui->BeamControlUpperMute->isEnabled());
        QVERIFY(!window.ui->deviceTable->tabKeyNavigation());
        QCOMPARE(window.ui->deviceTable->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(window.ui->singleBeamAngle->property("PrecisionValue").toString(), QStringLiteral("0"));
        QCOMPARE(window.singleBeamPreview, window.ui->singleBeamPlotPreview);
        QCOMPARE(window.dualBeamPreview->property("plotNumber").toInt(), 1);
        QVERIFY(window.ui->midShapeIndicationLabel->isHidden());
        // Typing a label without a processor changes nothing but the last edited output.
        window.ui->centralwidget->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui->deviceTable->scrollToItem(window.ui->deviceTable->item(0, 0));
        QSignalSpy renamed(&window, &QelProcessorSettings::UpdateOutputChannelsInLS);
        window.outputLabelEdits[2]->setFocus();
        QTest::keyClicks(window.outputLabelEdits[2], "X");
        QTest::keyClick(window.outputLabelEdits[2], Qt::Key_Return);
        QCOMPARE(window.lastModifiedChannel, 2);
        QCOMPARE(renamed.count(), 0);
    }

    void formArrays_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("count");
        QTest::newRow("parametric switches") << "parameter1EnabledButton" << "parameter10EnabledButton" << "EnableBtnNumber" << 0 << 10;
        QTest::newRow("parametric frequencies") << "G_sliderDoubleSpinBox_1" << "G_sliderDoubleSpinBox_15" << "ParametricFreqBoxNum" << 0 << 10;
        QTest::newRow("parametric bandwidths") << "bandwidthValue1" << "bandwidthValue10" << "ParametricBandWidthNumber" << 0 << 10;
        QTest::newRow("parametric gains") << "gainValue1" << "gainValue10" << "ParametricGainBoxNumber" << 0 << 10;
        QTest::newRow("beam switches") << "beamParameter1EnabledButton_4" << "beamParameter5EnabledButton_4" << "EnableBeamBtnNumber" << 0 << 5;
        QTest::newRow("beam frequencies") << "G_sliderBeamDoubleSpinBox_1" << "G_sliderBeamDoubleSpinBox_5" << "ParametricBeamFreqBoxNum" << 0 << 5;
        QTest::newRow("delay-integration switches") << "pushButton" << "pushButton_3" << "AllPassEnableBtnNo" << 1 << 14;
        QTest::newRow("delay-integration frequencies") << "G_sliderDoubleSpinBox_31" << "G_sliderDoubleSpinBox_33" << "AllPassFreqDSBNo" << 0 << 14;
        QTest::newRow("delay-integration Q") << "doubleSpinBox" << "doubleSpinBox_3" << "AllPassQDSBNo" << 0 << 14;
        QTest::newRow("all-pass switches") << "pushButton_16" << "pushButton_19" << "NewAllPassEnableBtnNo" << 0 << 4;
        QTest::newRow("all-pass frequencies") << "G_sliderDoubleSpinBox_32" << "G_sliderDoubleSpinBox_47" << "AllPassFreqDSBNo" << 0 << 3;
        QTest::newRow("all-pass Q") << "doubleSpinBox_2" << "doubleSpinBox_17" << "AllPassQDSBNo" << 0 << 3;
        QTest::newRow("shaping gains") << "shapeGain1" << "shapeGain5" << "ShapeGainBoxNum" << 0 << 5;
        QTest::newRow("shaping frequencies") << "shapeFreq1" << "shapeFreq4" << "shapeFreq" << 0 << 4;
        QTest::newRow("shaping slopes") << "dropDownCombo" << "shapeSlope4" << "ShapeSlopeBoxNum" << 0 << 4;
        QTest::newRow("beam angles") << "singleBeamAngle" << "lowerBeamAngle" << "BeamControlAngleNo" << 0 << 2;
        QTest::newRow("output buttons") << "outputProcessingChannel1" << "outputProcessingChannel16" << "activeBtnNumber" << 0 << 16;
    }
    void formArrays()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, property);
        QFETCH(int, firstNumber);
        QFETCH(int, count);
        ProcessorSettingsFixture fixture;
        QWidget *head = fixture.window->FormChild<QWidget>(first);
        QWidget *tail = fixture.window->FormChild<QWidget>(last);
        QVERIFY(head && tail);
        QCOMPARE(head->property(property.toLatin1()).toInt(), firstNumber);
        QCOMPARE(tail->property(property.toLatin1()).toInt(), firstNumber + count - 1);
    }

    void arraySettings()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QCOMPARE(window.parametricFreqBoxes[8], window.ui->G_sliderDoubleSpinBox_13);
        QCOMPARE(window.delayIntApfFreqBoxes[4], window.ui->G_sliderDoubleSpinBox_42);
        QCOMPARE(window.delayIntApfQBoxes[13], window.ui->doubleSpinBox_3);
        QCOMPARE(window.outputSelectButtons[18], window.ui->outputProcessingChannel3_2);
        QCOMPARE(window.outputSelectButtons[18]->property("activeBtnNumber").toInt(), 2);
        for (QPushButton *button : window.outputSelectButtons)
            QVERIFY(button->isCheckable());
        QVERIFY(window.parametricFreqBoxes[0]->getIsLogStep());
        QCOMPARE(window.parametricBandwidthBoxes[3]->maximum(), 2.0f);
        QCOMPARE(window.delayIntApfQBoxes[0]->minimum(), 0.5f);
        QCOMPARE(window.shapingGainBoxes[4]->minimum(), -15.0f);
        const float shapeMinimum[4] = {20.0f, 40.0f, 80.0f, 160.0f};
        const float shapeMaximum[4] = {2500.0f, 5000.0f, 10000.0f, 20000.0f};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(window.shapingFreqBoxes[k]->minimum(), shapeMinimum[k]);
            QCOMPARE(window.shapingFreqBoxes[k]->maximum(), shapeMaximum[k]);
            QCOMPARE(window.shapingFreqBoxes[k]->accessibleName(), QStringLiteral("shapeFreq"));
        }
    }

    void overviewRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 7;
        QTest::newRow("last") << 15;
    }
    void overviewRows()
    {
        QFETCH(int, row);
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QTableWidget *table = window.ui->deviceTable;
        const QString n = QString::number(row);

        QCOMPARE(table->cellWidget(row, 1), static_cast<QWidget *>(window.previewPlots[row]));
        QCOMPARE(window.previewPlots[row]->objectName(), QStringLiteral("DeviceOverview"));
        QCOMPARE(window.previewPlots[row]->property("plotNumber").toInt(), row);
        QCOMPARE(window.previewPlots[row]->GetBackgroundColor(), QColor(0, 0, 0));

        struct Cell { int column; QWidget *widget; QString name; QString text; const char *property; };
        const Cell cells[] = {
            {2, window.eqEnableButtons[row], "equalization_" + n, "Enabled", "EqNumber"},
            {3, window.delayIntegrationButtons[row], "delayIntegration_" + n, "Off", "RowNumber"},
            {4, window.editButtons[row], "edit_" + n, "Edit", "edit"},
            {5, window.polarityButtons[row], "polarity_" + n, "Normal", "NormalNumber"},
            {6, window.delaySpinBoxes[row], "delayNumber_" + n, QString(), "DelayNumber"},
            {7, window.gainSpinBoxes[row], "gain_" + n, QString(), "GainNumber"},
            {8, window.muteButtons[row], "mute_" + n, "Mute", "MuteNumber"},
            {9, window.outputLabelEdits[row], "outputChannelLabel_" + n, "Output CH name", "OutputLabel"},
        };
        for (const Cell &cell : cells) {
            QFrame *frame = QelCellFrame::FrameAt(table, row, cell.column);
            QVERIFY2(frame, qPrintable(cell.name));
            QCOMPARE(frame, window.overviewCellFrames[cell.column - 2][row]);
            QCOMPARE(frame->layout(), static_cast<QLayout *>(window.overviewCellLayouts[cell.column - 2][row]));
            QCOMPARE(cell.widget->parentWidget(), static_cast<QWidget *>(frame));
            QCOMPARE(cell.widget->objectName(), cell.name);
            QCOMPARE(cell.widget->property(cell.property).toInt(), row);
            if (auto *button = qobject_cast<QPushButton *>(cell.widget))
                QCOMPARE(button->text(), cell.text);
            if (auto *edit = qobject_cast<QLineEdit *>(cell.widget))
                QCOMPARE(edit->text(), cell.text);
            QCOMPARE(frame->layout()->contentsMargins().left(), cell.column == 9 ? 4 : 0);
        }
        QVERIFY(window.eqEnableButtons[row]->isChecked());
        QVERIFY(window.polarityButtons[row]->isChecked());
        QVERIFY(!window.muteButtons[row]->isChecked());
        QVERIFY(!window.delayIntegrationButtons[row]->isCheckable());
        QCOMPARE(window.eqEnableButtons[row]->property("ButtonType").toString(), QStringLiteral("eqEnable"));
        QCOMPARE(window.muteButtons[row]->property("ButtonType").toString(), QStringLiteral("mute"));
        QCOMPARE(window.editButtons[row]->accessibleName(), QStringLiteral("OpEnabledButtons"));
        QCOMPARE(window.delayIntegrationButtons[row]->size(), QSize(140, 28));
        QVERIFY(window.delayIntegrationButtons[row]->styleSheet().contains("#6a6a6a"));
        QCOMPARE(window.delaySpinBoxes[row]->maximum(), 2000.0);
        QCOMPARE(window.delaySpinBoxes[row]->decimals(), 2);
        QVERIFY(!window.delaySpinBoxes[row]->keyboardTracking());
        QCOMPARE(window.delaySpinBoxes[row]->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(window.delaySpinBoxes[row]->property("PrecisionValue").toString(), QStringLiteral("2"));
        QVERIFY(window.delaySpinBoxes[row]->styleSheet().startsWith("QDoubleSpinBox{"));
        QCOMPARE(window.gainSpinBoxes[row]->minimum(), -89.9f);
        QVERIFY(window.gainSpinBoxes[row]->styleSheet().startsWith("QelDoubleSpinBox{"));
        // The delay cell holds the delay box, then its unit button, one pixel apart.
        QHBoxLayout *delayLayout = window.overviewCellLayouts[4][row];
        QCOMPARE(delayLayout->count(), 2);
        QCOMPARE(delayLayout->itemAt(1)->widget(), static_cast<QWidget *>(window.delayUnitButtons[row]));
        QCOMPARE(delayLayout->spacing(), 1);
        QCOMPARE(window.delayUnitButtons[row]->objectName(), "delayUnit_" + n);
        QCOMPARE(window.delayUnitButtons[row]->size(), QSize(30, 22));
        QCOMPARE(window.outputLabelEdits[row]->styleSheet(),
                 QStringLiteral("QLineEdit{background:#222222; margin-right: 5px;}"));
    }

    void overviewColumns()
    {
        ProcessorSettingsFixture fixture;
        QHeaderView *header = fixture.window->ui->deviceTable->horizontalHeader();
        const int widths[][2] = {{0, 40}, {2, 90}, {3, 150}, {4, 150}, {5, 80}, {6, 100}, {7, 70}, {8, 70}};
        for (const auto &width : widths) {
            QCOMPARE(header->sectionResizeMode(width[0]), QHeaderView::Fixed);
            QCOMPARE(header->sectionSize(width[0]), width[1]);
        }
        QCOMPARE(header->sectionResizeMode(1), QHeaderView::Fixed);
        QCOMPARE(header->sectionResizeMode(9), QHeaderView::Stretch);
        QVERIFY(header->isVisible() || !fixture.window->isVisible());
    }

    void overviewPageButton()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        window.ui->centralwidget->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui->deviceConfigTabWidget->setCurrentIndex(3);
        window.currentPageName = QStringLiteral("Output Processing");
        QTest::mouseClick(window.ui->deviceOverviewButton, Qt::LeftButton);
        QCOMPARE(window.ui->deviceConfigTabWidget->currentIndex(), 0);
        QCOMPARE(window.currentPageName, QStringLiteral("Device Overview"));
        QDir().mkpath(QDir::tempPath() + "/keld-processor-settings");
        QVERIFY(window.grab().save(QDir::tempPath() + "/keld-processor-settings/overview.png"));
    }

    void highlightsAndOutputButtons()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QWidget *const containers[4] = {window.ui->op1Container_2, window.ui->op2Container_2,
                                        window.ui->op3Container_2, window.ui->op4Container_2};
        void (QelProcessorSettings::*const marks[4])() = {
            &QelProcessorSettings::HighLightFirstOutput, &QelProcessorSettings::HighLightSecondOutput,
            &QelProcessorSettings::HighLightThirdOutput, &QelProcessorSettings::HighLightFourthOutput};
        for (int p = 0; p < 4; ++p) {
            (window.*marks[p])();
            for (int k = 0; k < 4; ++k)
                QCOMPARE(containers[k]->styleSheet(),
                         QString(k == p ? "background:#333333;" : "background:none;"));
        }
        window.HighLightSecondBeamOutput();
        QCOMPARE(window.ui->BeamOutput2->styleSheet(), QStringLiteral("background:#333333;"));
        QCOMPARE(window.ui->BeamOutput1->styleSheet(), QStringLiteral("background:none;"));
        window.outputSelectButtons[5]->setChecked(true);
        window.outputSelectButtons[17]->setChecked(true);
        window.ui->G_graphLabel_3->setText("Output 7: x");
        window.ResetChannelButtons();
        for (QPushButton *button : window.outputSelectButtons)
            QVERIFY(!button->isChecked());
        QVERIFY(window.ui->G_graphLabel_3->text().isEmpty());
    }

    void renameOutput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("emitted");
        QTest::newRow("trimmed") << "  Sub left  " << "Sub left" << "Sub left" << 1;
        QTest::newRow("spaces only") << "   " << "old" << "old" << 0;
        QTest::newRow("unchanged with spaces") << " old " << "old" << "old" << 0;
    }
    void renameOutput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, emitted);
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QelDeviceConfigurationSettings *processor = fixture.Processor("CIRROX 816");
        processor->getOutputProcessing()->GetChannelAt(3)->getChannelSettings()->setLabel("old");
        window.deviceSettings = processor;
        window.ui->centralwidget->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy inSystems(&window, &QelProcessorSettings::UpdateOutputChannelsInLS);
        QSignalSpy lists(&window, &QelProcessorSettings::UpdateOutputChannels);
        QLineEdit *edit = window.outputLabelEdits[3];
        window.ui->deviceTable->scrollToItem(window.ui->deviceTable->item(3, 0));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(ProcessorSettingsLabelOf(processor, 3), stored);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(inSystems.count(), emitted);
        QCOMPARE(lists.count(), emitted);
        QCOMPARE(window.lastModifiedChannel, 3);
        if (emitted) {
            QCOMPARE(inSystems.first().at(0).toString(), QStringLiteral("old"));
            QCOMPARE(inSystems.first().at(1).toString(), stored);
        }
        window.deviceSettings = nullptr;
    }

    void destroyedWhileTyping()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QelDeviceConfigurationSettings *processor = fixture.Processor("Orbel 616");
        processor->getOutputProcessing()->GetChannelAt(1)->getChannelSettings()->setLabel("kept");
        window.deviceSettings = processor;
        window.ui->centralwidget->show();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit *edit = window.outputLabelEdits[1];
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "half typed");
        // The edit loses the focus while the window goes: nothing is renamed.
        fixture.window.reset();
        QCOMPARE(ProcessorSettingsLabelOf(processor, 1), QStringLiteral("kept"));
    }

    // Under the program's style sheet the hidden tool windows wait unpolished
    // while the window opens and its event loop turns; shown, each looks as
    // the same tool made and shown on its own.
    void toolWindowsPolishedWhenShown()
    {
        QFile file(QStringLiteral(":/QSS/MacStylesheet.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString programSheet = QString::fromLatin1(file.readAll());
        // The sheet goes back however the test ends.
        struct SheetBack {
            QString sheet;
            ~SheetBack() { qApp->setStyleSheet(sheet); }
        } back{qApp->styleSheet()};
        qApp->setStyleSheet(programSheet);
        {
            ProcessorSettingsFixture fixture;
            QelProcessorSettings &window = *fixture.window;
            window.ui->centralwidget->show();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Made while the window shows, as a first use makes them, then given
            // the event loop's turns that would polish them.
            const QList<QWidget *> tools = {window.ArrayCorrection(), window.DelayIntegrationPopUp(),
                                            window.DelayIntegrationPopUp()->Alert(), window.SaveOutputChannelsPopUp(),
                                            window.ChannelClipboard(), window.EqClipboard()};
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            for (QWidget *tool : tools)
                QVERIFY2(!tool->testAttribute(Qt::WA_WState_Polished), tool->metaObject()->className());
            // The controls of the tab's rows too (their cell frames were polished empty as the table took
            // them).
            for (int row = 0; row < QelArrayCorrectionTab::kRowCount; ++row) {
                QVERIFY(!window.arrayCorrectionTab->arrayNameEdits[row]->testAttribute(Qt::WA_WState_Polished));
                QVERIFY(!window.arrayCorrectionTab->arrayStatusButtons[row]->testAttribute(Qt::WA_WState_Polished));
            }
            // The window's own widgets are polished as ever.
            QVERIFY(window.ui->deviceTable->testAttribute(Qt::WA_WState_Polished));

            QelDelayIntegrationPopUp delayAlone;
            QelChannelClipboardOptions channelAlone;
            QelPlotClipboardOptions plotAlone;
            const QList<QPair<QWidget *, QWidget *>> pairs = {{window.DelayIntegrationPopUp(), &delayAlone},
                                                              {window.ChannelClipboard(), &channelAlone},
                                                              {window.EqClipboard(), &plotAlone}};
            // Each shown alone, so that both are grabbed with the keyboard: a loaded X server
            // activates a window shown a little after it is exposed, and a grab before that
            // draws its fields without the focus the other has.
            const auto shownGrab = [](QWidget *tool) {
                tool->show();
                if (!QTest::qWaitForWindowExposed(tool) || !tool->testAttribute(Qt::WA_WState_Polished))
                    return QImage();
                tool->activateWindow();
                if (!QTest::qWaitForWindowActive(tool))
                    return QImage();
                QCoreApplication::processEvents();
                const QImage picture = tool->grab().toImage();
                tool->hide();
                return picture;
            };
            for (const auto &pair : pairs) {
                const QImage inWindow = shownGrab(pair.first);
                const QImage alone = shownGrab(pair.second);
                QVERIFY2(!inWindow.isNull() && !alone.isNull(), pair.first->metaObject()->className());
                QVERIFY2(inWindow == alone, pair.first->metaObject()->className());
            }
        }
    }

    void renameActiveOutput()
    {
        ProcessorSettingsFixture fixture;
        QelProcessorSettings &window = *fixture.window;
        QelDeviceConfigurationSettings *processor = fixture.Processor("Zephan 616");
        window.deviceSettings = processor;
        window.activeChannel = 0;
        QSignalSpy nameEdits(window.ui->channelName_LineEdit, &QLineEdit::textChanged);
        window.outputLabelEdits[0]->setText("Main L");
        emit window.outputLabelEdits[0]->editingFinished();
        QCOMPARE(window.ui->channelName_LineEdit->text(), QStringLiteral("Main L"));
        QCOMPARE(nameEdits.count(), 0);
        QCOMPARE(window.ui->G_graphLabel_1->text(), QStringLiteral("Output 1 : Main L"));
        QCOMPARE(ProcessorSettingsLabelOf(processor, 0), QStringLiteral("Main L"));
        // Another output leaves the channel page alone.
        window.outputLabelEdits[5]->setText("Fill");
        emit window.outputLabelEdits[5]->editingFinished();
        QCOMPARE(window.ui->channelName_LineEdit->text(), QStringLiteral("Main L"));
        QCOMPARE(ProcessorSettingsLabelOf(processor, 5), QStringLiteral("Fill"));
        window.deviceSettings = nullptr;
    }
};

QTEST_MAIN(TestProcessorSettingsWindow)
#include "tst_processor_settings_window.moc"
