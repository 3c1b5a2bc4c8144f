#include "Panels/QelToolBar.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectElectricalConsumption.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelToolBar.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int kRangeCount = 10;

const char *const kRangeItems[kRangeCount] = {
    "20 Hz to 40 Hz",    "40 Hz to 80 Hz",      "80 Hz to 160 Hz",     "160 Hz to 315 Hz", "315 Hz to 630 Hz",
    "630 Hz to 1.25 kHz", "1.25 kHz to 2.5 kHz", "2.5 kHz to 5 kHz", "5 kHz to 10 kHz",  "10 kHz to 20 kHz"};

// Upper bounds of the octave ranges; each range starts where the one before ends.
const double kRangeBounds[kRangeCount + 1] = {20, 40, 80, 160, 315, 630, 1250, 2500, 5000, 10000, 20000};

// A member of the base-2 series, rounded to 0.1 Hz as the lists write it.
double SeriesValue(int k, int bandsPerOctave)
{
    return std::round(1000.0 * std::pow(2.0, double(k) / bandsPerOctave) * 10.0) / 10.0;
}

// The list text of a value already rounded to 0.1 Hz: a zero decimal dropped.
QString SeriesEntry(double rounded)
{
    QString text = QString::number(rounded, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QLatin1String(" Hz");
}

void BuildFractionalLists(int b, QStringList (&lists)[kRangeCount])
{
    const int first = b * 34 / 6;
    for (int range = 0; range < kRangeCount - 1; ++range) {
        lists[range].clear();
        for (int i = 0; i < b; ++i)
            lists[range] << SeriesEntry(SeriesValue(b * range - first + i, b));
    }
    // The top range adds the whole kilohertz values to the series members;
    // 16000 Hz is both and is listed once.
    std::vector<double> top;
    for (int i = 0; i < b; ++i)
        top.push_back(SeriesValue(20 * b / 6 + i, b));
    for (int khz = 10; khz <= 20; ++khz)
        top.push_back(khz * 1000.0);
    std::sort(top.begin(), top.end());
    top.erase(std::unique(top.begin(), top.end()), top.end());
    QStringList &last = lists[kRangeCount - 1];
    last.clear();
    for (double value : top)
        last << SeriesEntry(value);
}

double EntryValue(const QString &entry)
{
    double value = 0.0;
    QelToolBar::ReadFrequencyEntry(entry, value);
    return value;
}

// A frequency above the top of a coarser list of ranges 0 to 8, up to the top
// of the 1/24-octave list of that range, is pulled back to the coarser top, so
// that a frequency chosen near the top of a 1/24-octave range is found in the
// coarser list of that range.
double PulledBack(double frequency, const QStringList (&coarser)[kRangeCount],
                  const QStringList (&finest)[kRangeCount])
{
    for (int range = 0; range < kRangeCount - 1; ++range) {
        const double from = EntryValue(coarser[range].last());
        if (frequency > from && frequency <= EntryValue(finest[range].last()))
            return from;
    }
    return frequency;
}

const char *const kVoltageTexts[3] = {"100 V", "115 V", "230 V"};

int VoltageIndexOfText(const QString &text)
{
    for (int i = 0; i < 3; ++i)
        if (text == QLatin1String(kVoltageTexts[i]))
            return i;
    return -1;
}

// A system adds to the consumption when it is drawn in the scene: it has a
// scene object, that object is not a hidden copy kept for pasting, and its
// layer is visible. A record without an anchor carries no currents at all, so
// it neither adds nor stands for a system that cannot run at the voltage.
bool SystemCounts(const QelSystemLoudSpeakerArray *array)
{
    const QelSystemObject *object = array ? array->GetModelObject() : nullptr;
    if (!object || object->IsInClipboard() || !array->getAnchor())
        return false;
    const QelLayer *layer = object->GetLayer();
    return layer && layer->GetLayerVisibility();
}

double AnchorTotal(const QelSystemLoudSpeakerArray *array, int voltage)
{
    const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    switch (voltage) {
    case 0:
        return anchor->getecTotal_100();
    case 1:
        return anchor->getEcTotal_115();
    default:
        return anchor->getEcTotal_230();
    }
}

} // namespace

const float QelToolBar::processorCurrent[3] = {0.7f, 0.6f, 0.3f};

QelToolBar::QelToolBar(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelToolBar)
{
    ui->setupUi(this);

    for (QComboBox *combo : {static_cast<QComboBox *>(ui->bandwidth), static_cast<QComboBox *>(ui->freqRange),
                             static_cast<QComboBox *>(ui->predictionFreq),
                             static_cast<QComboBox *>(ui->electricalConsumption),
                             static_cast<QComboBox *>(ui->NoiseComboBox)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));

    currentFrequency = 4000.0;
    InitializeCentralFrequencies();
    ui->bandwidth->setCurrentIndex(0);
    ui->freqRange->setCurrentIndex(0);

    ui->VoltageOutOfRange->setIcon(QIcon(QStringLiteral(":/Images/Alert.png")));
    ui->VoltageOutOfRange->hide();

    ui->genLevelValue->setMaximum(50.0f);
    ui->genLevelValue->setMinimum(-90.0f);
    ui->genLevelValue->setDecimals(1);
    ui->genLevelValue->setSingleStep(0.1f);
    ui->genLevelValue->setAlignment(Qt::AlignCenter);
    ui->genLevelValue->setValue(0.0f);
    ui->genLevelValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->genLevelValue->setStyleSheet(
        QStringLiteral("background-color: #222222; color: #dedede; border: 1px solid black;"));
    ui->genLevelValue->installEventFilter(this);

    ui->clear->hide();
    ui->horizontalSpacer_2->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);

    ui->NoiseComboBox->clear();
    ui->NoiseComboBox->addItems({QStringLiteral("Pink Noise - dB(V)"), QStringLiteral("Dask - dB"),
                                 QStringLiteral("Vorl - dB")});

    ui->ElectricalValues->hide();
    ui->EcWidget->hide();
}

QelToolBar::~QelToolBar()
{
    delete ui;
}

void QelToolBar::InitializeCentralFrequencies()
{
    octaveList = QStringList{"31.5 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz",
                             "1 kHz",   "2 kHz", "4 kHz",  "8 kHz",  "16 kHz"};
    thirdOctaveList = QStringList{"20 Hz",    "25 Hz",    "31.5 Hz",  "40 Hz",   "50 Hz",    "63 Hz",
                                  "80 Hz",    "100 Hz",   "125 Hz",   "160 Hz",  "200 Hz",   "250 Hz",
                                  "315 Hz",   "400 Hz",   "500 Hz",   "630 Hz",  "800 Hz",   "1 kHz",
                                  "1.25 kHz", "1.6 kHz",  "2 kHz",    "2.5 kHz", "3.15 kHz", "4 kHz",
                                  "5 kHz",    "6.3 kHz",  "8 kHz",    "10 kHz",  "12.5 kHz", "16 kHz"};
    BuildFractionalLists(6, sixthOctaveLists);
    BuildFractionalLists(12, twelfthOctaveLists);
    BuildFractionalLists(24, twentyFourthOctaveLists);
}

QStringList QelToolBar::GetFractionalOctaveList(int bandsPerOctave, int range) const
{
    if (range < 0 || range >= kRangeCount)
        return {};
    switch (bandsPerOctave) {
    case 6:
        return sixthOctaveLists[range];
    case 12:
        return twelfthOctaveLists[range];
    case 24:
        return twentyFourthOctaveLists[range];
    default:
        return {};
    }
}

bool QelToolBar::ReadFrequencyEntry(const QString &entry, double &value)
{
    const int blank = entry.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    value = entry.left(blank).toDouble();
    if (entry.mid(blank + 1) == QLatin1String("kHz"))
        value *= 1000.0;
    return true;
}

int QelToolBar::FindFrequencyIndexFromList(double frequency, const QStringList &list)
{
    if (list.isEmpty())
        return -1;
    if (list.size() == 1)
        return 0;
    double lower = 0.0;
    ReadFrequencyEntry(list.at(0), lower);
    for (int i = 1; i < list.size(); ++i) {
        double upper = 0.0;
        ReadFrequencyEntry(list.at(i), upper);
        if (lower <= frequency && frequency <= upper)
            return frequency < (lower + upper) / 2.0 ? i - 1 : i;
        lower = upper;
    }
    return -1;
}

int QelToolBar::FindRangeIndexFromFrequency(double frequency) const
{
    if (ui->bandwidth->currentIndex() < 0)
        return 0;
    for (int range = 0; range < kRangeCount; ++range)
        if (kRangeBounds[range] <= frequency && frequency <= kRangeBounds[range + 1])
            return range;
    return 0;
}

void QelToolBar::UpdateFrequencyList(double frequency)
{
    QComboBox *combo = ui->predictionFreq;
    const auto fillAndSelect = [combo](const QStringList &list, int index) {
        combo->clear();
        combo->addItems(list);
        combo->setCurrentIndex(index);
    };
    const int bandwidth = ui->bandwidth->currentIndex();
    if (bandwidth == 0 || bandwidth == 1) {
        const double lowest = bandwidth == 0 ? 31.5 : 20.0;
        if (frequency <= lowest)
            frequency = lowest;
        else if (frequency > 16000.0 && frequency <= 20000.0)
            frequency = 16000.0;
        const QStringList &list = bandwidth == 0 ? octaveList : thirdOctaveList;
        fillAndSelect(list, FindFrequencyIndexFromList(frequency, list));
        return;
    }
    const QStringList *lists = nullptr;
    if (bandwidth == 2) {
        frequency = PulledBack(frequency, sixthOctaveLists, twentyFourthOctaveLists);
        lists = sixthOctaveLists;
    } else if (bandwidth == 3) {
        frequency = PulledBack(frequency, twelfthOctaveLists, twentyFourthOctaveLists);
        lists = twelfthOctaveLists;
    } else if (bandwidth == 4) {
        lists = twentyFourthOctaveLists;
    } else {
        return;
    }
    for (int range = 0; range < kRangeCount; ++range) {
        const int index = FindFrequencyIndexFromList(frequency, lists[range]);
        if (index >= 0) {
            fillAndSelect(lists[range], index);
            return;
        }
    }
    combo->clear();
}

void QelToolBar::on_bandwidth_currentIndexChanged(int index)
{
    ui->freqRange->blockSignals(true);
    ui->predictionFreq->blockSignals(true);

    ui->freqRange->clear();
    if (index >= 2 && index <= 4) {
        for (const char *item : kRangeItems)
            ui->freqRange->addItem(QString::fromLatin1(item));
    } else if (index == 0 || index == 1) {
        ui->freqRange->addItem(QStringLiteral("20 Hz to 20 kHz"));
    }

    emit BandwidthChanged(index);

    int range = FindRangeIndexFromFrequency(currentFrequency);
    if (range >= ui->freqRange->count())
        range = 0;
    ui->freqRange->setCurrentIndex(range);
    if (ui->freqRange->currentIndex() < 0)
        ui->freqRange->setCurrentIndex(0);

    UpdateFrequencyList(currentFrequency);

    ui->freqRange->blockSignals(false);
    ui->predictionFreq->blockSignals(false);
    emit OctaveRangeChanged(range);
}

void QelToolBar::on_freqRange_currentIndexChanged(int index)
{
    if (index == -1)
        return;
    emit OctaveRangeChanged(index);
    QStringList list;
    switch (ui->bandwidth->currentIndex()) {
    case 0:
        list = octaveList;
        break;
    case 1:
        list = thirdOctaveList;
        break;
    case 2:
    case 3:
    case 4:
        list = GetFractionalOctaveList(6 << (ui->bandwidth->currentIndex() - 2), index);
        break;
    default:
        return;
    }
    ui->predictionFreq->clear();
    ui->predictionFreq->addItems(list);
}

void QelToolBar::on_predictionFreq_currentIndexChanged(const QString &text)
{
    int cIndex = 0;
    if (sender() == ui->predictionFreq) {
        const int range = ui->freqRange->currentIndex();
        const int entry = ui->predictionFreq->currentIndex();
        cIndex = range > 0 ? 24 * range + entry + 1 : entry;
    }
    double value = 0.0;
    if (!ReadFrequencyEntry(text, value))
        return;
    currentFrequency = value;
    emit CurrentFrequencyChanged(value, cIndex);
}

void QelToolBar::on_genLevelValue_valueChanged(float value)
{
    emit onGenLevelValueChanged(value);
    const QString colour = QStringLiteral("color:#dedede;");
    ui->label_2->setStyleSheet(colour);
    ui->label_6->setStyleSheet(colour);
    ui->genLevelValue->setStyleSheet(colour);
}

void QelToolBar::on_NoiseComboBox_currentIndexChanged(const QString &text)
{
    emit onNoiseComboBoxCurrentIndexChanged(text);
}

void QelToolBar::on_BtuCalculator_clicked()
{
    emit onBtuCalculatorButtonClicked();
}

bool QelToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->genLevelValue && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        ui->genLevelValue->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QelToolBar::DisplayEcValues(const QString &voltage)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return;

    for (auto &kind : kindTotals)
        for (double &total : kind)
            total = 0.0;
    ecMaxCont = 0.0;
    ecMaxContPlus30 = 0.0;
    ui->ecMaxValue->setText(QString());
    ui->ecMaxVal_Plus_30Percent->setText(QString());

    const int index = VoltageIndexOfText(voltage);
    if (index < 0) {
        ui->VoltageOutOfRange->hide();
    } else {
        bool someCannotRun = false;
        const QList<const QMap<QString, QelSystemLoudSpeakerArray *> *> maps =
            static_cast<const QelProject *>(project)->SystemRecordMaps();
        for (int kind = 0; kind < maps.size() && kind < 7; ++kind) {
            for (const QelSystemLoudSpeakerArray *array : *maps.at(kind)) {
                if (!SystemCounts(array))
                    continue;
                const double total = AnchorTotal(array, index);
                kindTotals[kind][index] += total;
                if (total == 0.0)
                    someCannotRun = true;
            }
        }
        const int processorCount = project->processors.size();
        double sum = 0.0;
        if (processorCount > 0)
            sum = float(processorCount) * processorCurrent[index];
        // Flown, ground-stacked, point source, N-point source, single, gradient, column.
        for (int kind : {0, 1, 2, 3, 4, 6, 5})
            sum += kindTotals[kind][index];
        ecMaxCont = sum;
        ecMaxContPlus30 = 0.3 * sum + sum;
        ui->VoltageOutOfRange->setVisible(someCannotRun);
    }

    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG,
        QStringLiteral("Electrical consumption (Max Continous) calculated for all the objects in the current project : ")
            + QString::number(ecMaxCont));

    QelProjectElectricalConsumption *record = project->getProjectElectricalConsumption();
    if (!record)
        return;
    record->setEcMaxCont(ecMaxCont);
    record->setEcMaxContPlus30(ecMaxContPlus30);
    ui->ecMaxValue->setText(QString::number(record->getEcMaxCont()));
    ui->ecMaxVal_Plus_30Percent->setText(QString::number(record->getEcMaxContPlus30()));
}

void QelToolBar::ECValuesInHomePg(int index)
{
    if (index < 0 || index > 2)
        return;
    if (ui->electricalConsumption->currentIndex() != index)
        ui->electricalConsumption->setCurrentIndex(index);
    DisplayEcValues(QString::fromLatin1(kVoltageTexts[index]));
}

void QelToolBar::EcValuesInHomePgConvertToIndividual(int index)
{
    if (index < 0 || index > 2)
        return;
    DisplayEcValues(QString::fromLatin1(kVoltageTexts[index]));
}

void QelToolBar::on_electricalConsumption_currentIndexChanged(int index)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (project && project->projectSettings)
        project->projectSettings->electricalVoltage = index;
}

void QelToolBar::on_electricalConsumption_currentIndexChanged(const QString &text)
{
    DisplayEcValues(text);
    emit UpdateLsOnEcIndexChanged();
}

void QelToolBar::on_electricalConsumption_activated(const QString &text)
{
    DisplayEcValues(text);
}

void QelToolBar::on_VoltageOutOfRange_clicked()
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                               QStringLiteral("Some speakers will not work in this voltage range and may require "
                                              "either a QDX Distribution Module or an PVW Power Supply"),
                               QString());
}
