// The processor window's device overview: one table row of controls per
// output, the channel-plot highlights, the output-select buttons and the
// renaming of an output from its label edit.
#include "Processor/Window/QelProcessorSettings.h"

#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Network/QelCirroxNode.h"
#include "Plots/QelPlot.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/Window/QelLookSheet.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "ui_QelProcessorSettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const char *const kOverviewGreyButtonStyle =
    "QPushButton{background:#6a6a6a; border:1px solid #404040; color:#dedede; border-radius:3px; font-size:10px;}";
const char *const kOverviewUnitButtonStyle =
    "QPushButton{background:#535353; border:none; color:#dedede; border-radius:3px; font-size:10px;}";
const char *const kOverviewDelayBoxStyle =
    "QDoubleSpinBox{background:#222222; color:#dedede; border:1px solid #000000;}"
    "QDoubleSpinBox::up-button, QDoubleSpinBox::down-button{width:0px;}";
const char *const kOverviewGainBoxStyle =
    "QelDoubleSpinBox{background:#222222; color:#dedede; border:1px solid #000000;}"
    "QelDoubleSpinBox::up-button, QelDoubleSpinBox::down-button{width:0px;}";
const char *const kOverviewLabelStyle = "QLineEdit{background:#222222; margin-right: 5px;}";
const char *const kOverviewMarkedStyle = "background:#333333;";
const char *const kOverviewUnmarkedStyle = "background:none;";

QString OverviewObjectName(const char *prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row);
}

} // namespace

void QelProcessorSettings::CreateDeviceOverView()
{
    QTableWidget *table = ui->deviceTable;
    {
        const QSignalBlocker blocker(table);
        table->horizontalHeader()->setVisible(true);
        // The rows are numbered by the CH column: the row headers, whose
        // items read "New Row", stay out of sight.
        table->verticalHeader()->setVisible(false);
    }
    for (int i = 0; i < kOverviewRows; ++i) {
        QelPlot *plot = new QelPlot();
        plot->SetBackgroundColor(QColor(0, 0, 0));
        plot->setMinimumHeight(28);
        plot->setProperty("plotNumber", i);
        plot->setObjectName(QStringLiteral("DeviceOverview"));
        // Listing or changing a processor redraws every preview many times
        // over, with the window hidden or between two paints: only the last
        // one is seen.
        plot->SetDrawsOnlyWhenShown(true);
        plot->SetDrawsAtPaint(true);
        previewPlots[i] = plot;
        connect(plot, &QelPlot::deviceOverviewPlotClicked, this, &QelProcessorSettings::OnGraphPreviewClicked);

        QPushButton *eq = new QPushButton(QStringLiteral("Enabled"));
        eq->setCheckable(true);
        eq->setChecked(true);
        eq->setFixedHeight(28);
        eq->setMinimumWidth(80);
        eq->setProperty("EqNumber", i);
        eq->setProperty("ButtonType", QStringLiteral("eqEnable"));
        eq->setObjectName(OverviewObjectName("equalization_", i));
        eqEnableButtons[i] = eq;

        QPushButton *edit = new QPushButton(QStringLiteral("Edit"));
        edit->setAccessibleName(QStringLiteral("OpEnabledButtons"));
        edit->setFixedHeight(28);
        edit->setMinimumWidth(140);
        edit->setProperty("edit", i);
        edit->setObjectName(OverviewObjectName("edit_", i));
        editButtons[i] = edit;
        connect(edit, &QPushButton::clicked, this, &QelProcessorSettings::OnEditClicked);

        QPushButton *polarity = new QPushButton(QStringLiteral("Normal"));
        polarity->setCheckable(true);
        polarity->setChecked(true);
        polarity->setFixedHeight(28);
        polarity->setMinimumWidth(70);
        polarity->setProperty("NormalNumber", i);
        polarity->setProperty("ButtonType", QStringLiteral("polarity"));
        polarity->setObjectName(OverviewObjectName("polarity_", i));
        polarityButtons[i] = polarity;

        QPushButton *mute = new QPushButton(QStringLiteral("Mute"));
        mute->setCheckable(true);
        mute->setChecked(false);
        mute->setFixedHeight(28);
        mute->setMinimumWidth(60);
        mute->setProperty("MuteNumber", i);
        mute->setProperty("ButtonType", QStringLiteral("mute"));
        mute->setObjectName(OverviewObjectName("mute_", i));
        muteButtons[i] = mute;

        QPushButton *delayIntegration = new QPushButton(QStringLiteral("Off"));
        delayIntegration->setFixedSize(140, 28);
        delayIntegration->setProperty("RowNumber", i);
        delayIntegration->setObjectName(OverviewObjectName("delayIntegration_", i));
        delayIntegrationButtons[i] = delayIntegration;

        QelCustomDoubleSpinBox *delay = new QelCustomDoubleSpinBox();
        delay->setRange(0.0, 192000.0);
        delay->setDecimals(2);
        delay->setSingleStep(0.01);
        delay->setKeyboardTracking(false);
        delay->setButtonSymbols(QAbstractSpinBox::NoButtons);
        delay->setAlignment(Qt::AlignHCenter);
        delay->setValue(0.0);
        delay->setFixedSize(65, 22);
        delay->setProperty("DelayNumber", i);
        delay->setProperty("PrecisionValue", QStringLiteral("2"));
        delay->setObjectName(OverviewObjectName("delayNumber_", i));
        delaySpinBoxes[i] = delay;

        QPushButton *unit = new QPushButton();
        unit->setFixedSize(30, 22);
        unit->setObjectName(OverviewObjectName("delayUnit_", i));
        delayUnitButtons[i] = unit;

        QelDoubleSpinBox *gain = new QelDoubleSpinBox();
        gain->setMinimum(-89.9f);
        gain->setMaximum(10.0f);
        gain->setDecimals(1);
        gain->setSingleStep(0.1f);
        gain->setButtonSymbols(QAbstractSpinBox::NoButtons);
        gain->setAlignment(Qt::AlignHCenter);
        gain->setValue(0.0f);
        gain->setFixedSize(65, 22);
        gain->setProperty("GainNumber", i);
        gain->setObjectName(OverviewObjectName("gain_", i));
        gainSpinBoxes[i] = gain;

        QLineEdit *label = new QLineEdit(QStringLiteral("Output CH name"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setFixedHeight(28);
        label->setMinimumWidth(150);
        label->setProperty("OutputLabel", i);
        label->setObjectName(OverviewObjectName("outputChannelLabel_", i));
        outputLabelEdits[i] = label;
        connect(label, &QLineEdit::editingFinished, this, &QelProcessorSettings::RenameOutputChannel);
    }
    AssignDeviceOverViewTableWidgets();
    // The cells take their own sheets once they sit in their frames: a widget
    // with a sheet of its own is parsed and polished again, with its children,
    // each time it moves into a styled parent. In the hidden table the sheets
    // only wait for the first polish.
    const QString greyButton = QString::fromLatin1(kOverviewGreyButtonStyle);
    const QString delayBox = QString::fromLatin1(kOverviewDelayBoxStyle);
    const QString unitButton = QString::fromLatin1(kOverviewUnitButtonStyle);
    const QString gainBox = QString::fromLatin1(kOverviewGainBoxStyle);
    const QString labelEdit = QString::fromLatin1(kOverviewLabelStyle);
    for (int i = 0; i < kOverviewRows; ++i) {
        delayIntegrationButtons[i]->setStyleSheet(greyButton);
        delaySpinBoxes[i]->setStyleSheet(delayBox);
        delayUnitButtons[i]->setStyleSheet(unitButton);
        gainSpinBoxes[i]->setStyleSheet(gainBox);
        outputLabelEdits[i]->setStyleSheet(labelEdit);
    }
}

void QelProcessorSettings::AssignDeviceOverViewTableWidgets()
{
    QTableWidget *table = ui->deviceTable;
    for (int i = 0; i < kOverviewRows; ++i) {
        {
            const QSignalBlocker blocker(table);
            table->setCellWidget(i, 1, previewPlots[i]);
        }
        // Table columns 2 to 9; column 6 holds the delay box and its unit.
        QWidget *const single[kOverviewFrameColumns] = {eqEnableButtons[i], delayIntegrationButtons[i],
                                                        editButtons[i],     polarityButtons[i],
                                                        delaySpinBoxes[i],  gainSpinBoxes[i],
                                                        muteButtons[i],     outputLabelEdits[i]};
        for (int c = 0; c < kOverviewFrameColumns; ++c) {
            const int column = c + 2;
            const QMargins margins = column == 9 ? QMargins(4, 0, 0, 0) : QelCellFrame::kNoMargins;
            const QSignalBlocker blocker(table);
            QFrame *frame = QelCellFrame::Put(table, i, column, single[c], nullptr, margins, Qt::AlignCenter);
            QHBoxLayout *layout = qobject_cast<QHBoxLayout *>(frame->layout());
            if (column == 6) {
                layout->setSpacing(1);
                layout->addWidget(delayUnitButtons[i], 0, Qt::AlignCenter);
            }
            overviewCellFrames[c][i] = frame;
            overviewCellLayouts[c][i] = layout;
        }
    }
    QHeaderView *header = table->horizontalHeader();
    // The form's minimum section width would hold the narrow "CH" column wider.
    header->setMinimumSectionSize(qMin(header->minimumSectionSize(), 40));
    const int fixedWidths[][2] = {{0, 40}, {2, 90}, {3, 150}, {4, 150}, {5, 80}, {6, 100}, {7, 70}, {8, 70}};
    for (const auto &width : fixedWidths) {
        header->setSectionResizeMode(width[0], QHeaderView::Fixed);
        header->resizeSection(width[0], width[1]);
    }
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(9, QHeaderView::Stretch);
}

void QelProcessorSettings::on_deviceOverviewButton_clicked()
{
    currentPageName = QStringLiteral("Device Overview");
    ui->deviceConfigTabWidget->setCurrentIndex(0);
    MarkOverviewPageButton();
    RefreshDelayUnitTexts();
    update();
}

void QelProcessorSettings::HighLightContainer(QWidget *const *containers, int count, int marked)
{
    for (int k = 0; k < count; ++k)
        QelSetLookSheet(containers[k], QString::fromLatin1(k == marked ? kOverviewMarkedStyle : kOverviewUnmarkedStyle));
}

void QelProcessorSettings::HighLightFirstOutput()
{
    QWidget *const containers[4] = {ui->op1Container_2, ui->op2Container_2, ui->op3Container_2, ui->op4Container_2};
    HighLightContainer(containers, 4, 0);
}

void QelProcessorSettings::HighLightSecondOutput()
{
    QWidget *const containers[4] = {ui->op1Container_2, ui->op2Container_2, ui->op3Container_2, ui->op4Container_2};
    HighLightContainer(containers, 4, 1);
}

void QelProcessorSettings::HighLightThirdOutput()
{
    QWidget *const containers[4] = {ui->op1Container_2, ui->op2Container_2, ui->op3Container_2, ui->op4Container_2};
    HighLightContainer(containers, 4, 2);
}

void QelProcessorSettings::HighLightFourthOutput()
{
    QWidget *const containers[4] = {ui->op1Container_2, ui->op2Container_2, ui->op3Container_2, ui->op4Container_2};
    HighLightContainer(containers, 4, 3);
}

void QelProcessorSettings::HighLightFirstBeamOutput()
{
    QWidget *const containers[2] = {ui->BeamOutput1, ui->BeamOutput2};
    HighLightContainer(containers, 2, 0);
}

void QelProcessorSettings::HighLightSecondBeamOutput()
{
    QWidget *const containers[2] = {ui->BeamOutput1, ui->BeamOutput2};
    HighLightContainer(containers, 2, 1);
}

void QelProcessorSettings::ResetChannelButtons()
{
    for (QPushButton *button : outputSelectButtons)
        button->setChecked(false);
    for (QLabel *label : {ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3, ui->G_graphLabel_4})
        label->clear();
}

void QelProcessorSettings::RenameOutputChannel()
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    const int n = edit->property("OutputLabel").toInt();
    lastModifiedChannel = n;
    ForgetGoneProcessor();
    QelOutputProcessingItem *processing = deviceSettings ? deviceSettings->getOutputProcessing() : nullptr;
    QelOutputChannel *channel = processing ? processing->GetChannelAt(n) : nullptr;
    QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr;
    if (!settings)
        return;
    const QString old = settings->getLabel();
    const QString trimmed = edit->text().trimmed();
    if (trimmed == old) {
        edit->setText(trimmed);
        return;
    }
    if (trimmed.isEmpty()) {
        edit->setText(old);
        return;
    }
    edit->setText(trimmed);
    if (n == activeChannel) {
        {
            const QSignalBlocker blocker(ui->channelName_LineEdit);
            ui->channelName_LineEdit->setText(trimmed);
        }
        ui->G_graphLabel_1->setText(graphLabelPrefix + QStringLiteral(": ") + trimmed);
    }
    settings->setLabel(trimmed);
    emit UpdateOutputChannelsInLS(old, trimmed);
    emit UpdateOutputChannels();
    const QString type = deviceSettings->getDeviceType();
    if ((type == QLatin1String("CIRROX 408") || type == QLatin1String("CIRROX 816") ||
         type == QLatin1String("CIRROX 816 AES")) &&
        cirroxNode && cirroxNode->IsConnected())
        cirroxNode->OutputLabelControlPointData(n);
}
