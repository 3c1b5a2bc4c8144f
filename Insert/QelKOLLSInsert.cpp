// The column-array page: construction, destruction, the Tab wrap of its
// last rotation field, its one-cabinet element row and its rig figures.
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelSingleInsertCommit.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelKOLLSInsert.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

double weight_KolIndividual = 0.0;
double ecVal_100_KolIndividual = 0.0;
double ecVal_115_KolIndividual = 0.0;
double ecVal_230_KolIndividual = 0.0;

bool QelKOLLSInsert::isAppliedButtonClicked = false;

namespace {

constexpr int kKolPageKilograms = 1;
const char *const kKolPageModelKey = "systemElementsModelsFrame";
const char *const kKolPageProcessorKey = "systemElementsProcessorNameFrame";
const char *const kKolPageOutputKey = "systemElementsOutputChannelFrame";
const char *const kKolPageComboStyle = "background: #6c6c6c;";
// The column's own processor drives it directly: no output to choose.
const QString kKolPageDirect = QStringLiteral("Direct");
const QString kKolPageNoOutput = QStringLiteral("N/A");

// The reference points in the order of their anchor point codes; the last is
// the rigging-accessory point, whose physical-data key is "HOOK".
const char *const kKolPageReferencePoints[] = {
    "Front of Loudspeaker", "Front Left Top",    "Front Center Top",    "Front Right Top",  "Front Left Bottom",
    "Front Center Bottom",  "Front Right Bottom", "Rear Left Top",      "Rear Center Top",  "Rear Right Top",
    "Rear Left Bottom",     "Rear Center Bottom", "Rear Right Bottom",  "Column Mounting Bracket Point"};

QelProject *KolPageProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelCustomComboBox *KolPageCombo()
{
    auto *combo = new QelCustomComboBox(nullptr);
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

} // namespace

QelKOLLSInsert::QelKOLLSInsert(QWidget *parent) : QMainWindow(parent), ui(new Ui::QelKOLLSInsert)
{
    // 2.
    ui->setupUi(this);
    layersComboBox = ui->layersComboBox;
    // 3.
    for (QComboBox *combo : {static_cast<QComboBox *>(ui->pageSwitch), static_cast<QComboBox *>(ui->layersComboBox),
                             static_cast<QComboBox *>(ui->referencePointComboBox)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    // 4.
    for (QAbstractSpinBox *field : {static_cast<QAbstractSpinBox *>(ui->xRefPos), static_cast<QAbstractSpinBox *>(ui->yRefPos),
                                    static_cast<QAbstractSpinBox *>(ui->zRefPos), static_cast<QAbstractSpinBox *>(ui->tiltAngle),
                                    static_cast<QAbstractSpinBox *>(ui->toeAngle), static_cast<QAbstractSpinBox *>(ui->rollAngle)})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // 5.-8.
    const QelProject *project = KolPageProject();
    BuildRow(project ? project->processorNames : QStringList(), kKolPageNoOutput, false);
    // 9.
    for (const char *point : kKolPageReferencePoints)
        ui->referencePointComboBox->addItem(QString::fromLatin1(point));
    // 10.
    ui->kolLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);
    // The shared snapshot, preview and commit, its signals relayed as the page's.
    QelSingleInsertForm shared;
    shared.xRefPos = ui->xRefPos;
    shared.yRefPos = ui->yRefPos;
    shared.zRefPos = ui->zRefPos;
    shared.rollAngle = ui->rollAngle;
    shared.tiltAngle = ui->tiltAngle;
    shared.toeAngle = ui->toeAngle;
    shared.centreLine = ui->centreLine;
    shared.referencePointComboBox = ui->referencePointComboBox;
    shared.systemElements_tableWidget = ui->systemElements_tableWidget;
    shared.content = ui->kolLoudspeakerWidget;
    shared.insertObjectName = ui->insertObjectName;
    shared.previewLayout = ui->verticalLayout_10;
    shared.layers = [this] { return layersComboBox; };
    shared.rebuildRow = [this](const QList<QelSystemLoudSpeakerElement *> &elements) {
        UpdateElementsTable(elements.size(), elements);
    };
    shared.rigCalculator = [this] { RigCalculator(); };
    commit = new QelSingleInsertCommit(QelSingleInsertKind::Column, shared, this);
    connect(commit, &QelSingleInsertCommit::individualLSInserted, this, &QelKOLLSInsert::individualLSInserted);
    connect(commit, &QelSingleInsertCommit::updateLStransform, this, &QelKOLLSInsert::updateLStransform);
    connect(commit, &QelSingleInsertCommit::UpdateApplySettings, this, &QelKOLLSInsert::UpdateApplySettings);
    connect(commit, &QelSingleInsertCommit::loudspeakerUpdatedFromObjSettings, this,
            &QelKOLLSInsert::loudspeakerUpdatedFromObjSettings);
    connect(commit, &QelSingleInsertCommit::modelsChangedUpdate, this, &QelKOLLSInsert::modelsChangedUpdate);
    connect(commit, &QelSingleInsertCommit::electricalConsumptionValueChanged, this,
            &QelKOLLSInsert::electricalConsumptionValueChanged);
    connect(commit, &QelSingleInsertCommit::LoudSpeakerNameChanged, this, &QelKOLLSInsert::LoudSpeakerNameChanged);
    connect(commit, &QelSingleInsertCommit::LoudspeakerLayerChanged, this, &QelKOLLSInsert::LoudspeakerLayerChanged);
    connect(commit, &QelSingleInsertCommit::IndividualSpeakerNameChanged, this,
            &QelKOLLSInsert::IndividualSpeakerNameChanged);
    connect(commit, &QelSingleInsertCommit::insertKOLSignalProcessor, this, &QelKOLLSInsert::insertKOLSignalProcessor);
    // 11. The connections of the operations this page has (the others by name).
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelKOLLSInsert::SetModels);
    connect(ui->cancel, &QPushButton::clicked, this, &QelKOLLSInsert::onCancelClicked);
    connect(ui->revert, &QPushButton::clicked, this, &QelKOLLSInsert::onRevertClicked);
    for (QelCustomDoubleSpinBox *field : {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                                          ui->toeAngle})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelKOLLSInsert::UpdatePreviewModelSpace);
    // 12.
    SetModelForPreview();
    // 13.
    tabWrapPending = false;
    // 14.
    QelObjectSettingsSupport::ChainFocus(
        {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle});
    // 15.
    ui->toeAngle->installEventFilter(this);
}

QelKOLLSInsert::~QelKOLLSInsert()
{
    // The table lets go of the row's frames first: it keeps no watch on
    // cell widgets deleted behind its back.
    QTableWidget *table = ui->systemElements_tableWidget;
    for (int column = 0; column < table->columnCount() && table->rowCount() > 0; ++column)
        table->removeCellWidget(0, column);
    delete ui;
    ui = nullptr;
    delete outputChannelComboBox;
    outputChannelComboBox = nullptr;
    delete modelComboBox;
    modelComboBox = nullptr;
    delete processorComboBox;
    processorComboBox = nullptr;
    delete outputChannelFrameLayout;
    outputChannelFrameLayout = nullptr;
    delete processorFrameLayout;
    processorFrameLayout = nullptr;
    delete modelFrameLayout;
    modelFrameLayout = nullptr;
    delete processorFrame;
    processorFrame = nullptr;
    delete modelFrame;
    modelFrame = nullptr;
    delete outputChannelFrame;
    outputChannelFrame = nullptr;
}

QString QelKOLLSInsert::DefaultIndividualLsName()
{
    const QelProject *project = KolPageProject();
    return QStringLiteral("KOL Loudspeaker ") + QString::number((project ? project->kolCount : 0) + 1);
}

bool QelKOLLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    if (QelObjectSettingsSupport::HandleTabWrap(watched, event, ui->toeAngle, tabWrapPending, ui->widget_2))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- element row

QelCustomComboBox *QelKOLLSInsert::RowModelCombo() const
{
    return dynamic_cast<QelCustomComboBox *>(
        QelCellFrame::Named(QelCellFrame::FrameAt(ui->systemElements_tableWidget, 0, 0), kKolPageModelKey));
}

QComboBox *QelKOLLSInsert::RowCombo(int column) const
{
    return QelCellFrame::ChildAt<QComboBox>(ui->systemElements_tableWidget, 0, column);
}

void QelKOLLSInsert::BuildRow(const QStringList &processors, const QString &firstOutput, bool direct)
{
    QTableWidget *table = ui->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->insertRow(0);

    modelComboBox = KolPageCombo();
    modelComboBox->addItems(QelProductNames::GetKolLoudspeakerDefault());
    modelComboBox->setToolTip(modelComboBox->currentText());
    modelFrame = QelCellFrame::Put(table, 0, 0, modelComboBox, kKolPageModelKey, QelCellFrame::kComboMargins,
                                   Qt::AlignVCenter);
    modelFrameLayout = qobject_cast<QHBoxLayout *>(modelFrame->layout());

    processorComboBox = KolPageCombo();
    processorComboBox->setStyleSheet(QString::fromLatin1(kKolPageComboStyle));
    processorComboBox->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    if (direct)
        processorComboBox->addItem(kKolPageDirect);
    processorComboBox->setProperty("processorName", 1);
    connect(processorComboBox, &QComboBox::currentTextChanged, this, &QelKOLLSInsert::PopulateOutputChannels);
    processorComboBox->addItems(processors);
    processorFrame = QelCellFrame::Put(table, 0, 1, processorComboBox, kKolPageProcessorKey,
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter);
    processorFrameLayout = qobject_cast<QHBoxLayout *>(processorFrame->layout());

    outputChannelComboBox = KolPageCombo();
    outputChannelComboBox->setStyleSheet(QString::fromLatin1(kKolPageComboStyle));
    outputChannelComboBox->setProperty("outputChannel", 1);
    outputChannelComboBox->addItem(firstOutput);
    outputChannelFrame = QelCellFrame::Put(table, 0, 2, outputChannelComboBox, kKolPageOutputKey,
                                           QelCellFrame::kComboMargins, Qt::AlignVCenter);
    outputChannelFrameLayout = qobject_cast<QHBoxLayout *>(outputChannelFrame->layout());
}

void QelKOLLSInsert::SetModels(int index)
{
    QelCustomComboBox *combo = RowModelCombo();
    if (!combo)
        return;
    combo->setCurrentIndex(index);
    combo->setToolTip(combo->currentText());
    RigCalculator();
    SetModelForPreview();
    UpdatePreviewData();
}

void QelKOLLSInsert::SetModelForPreview()
{
    const QelCustomComboBox *combo = RowModelCombo();
    modelName = combo ? combo->currentText() : QString();
}

void QelKOLLSInsert::UpdateProcessorList()
{
    QComboBox *combo = RowCombo(1);
    if (!combo)
        return;
    const QelProject *project = KolPageProject();
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (!project)
            return;
        combo->addItem(QelProcessorRouting::SELECT_PROCESSOR);
        combo->addItem(kKolPageDirect);
        combo->addItems(QelProcessorRouting::ProcessorChoices(project, false).mid(1));
        if (project->processorNames.isEmpty())
            return;
        combo->setCurrentIndex(1);
    }
    PopulateOutputChannels(kKolPageDirect);
}

void QelKOLLSInsert::PopulateOutputChannels(QString processorName)
{
    QComboBox *combo = RowCombo(2);
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    const QelProject *project = KolPageProject();
    if (!project)
        return;
    if (processorName == kKolPageDirect) {
        combo->addItem(kKolPageNoOutput);
        combo->setCurrentIndex(0);
        return;
    }
    combo->addItem(QelProcessorRouting::SELECT_CHANNEL);
    // Every type but the two eight-output ones offers sixteen here.
    const QStringList labels = QelProcessorRouting::OutputLabels(project, processorName, 16);
    combo->addItems(labels);
    if (!labels.isEmpty()) {
        const int first = combo->findText(labels.first());
        if (first > 0)
            combo->setCurrentIndex(first);
    }
}

void QelKOLLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements)
{
    Q_UNUSED(count)
    // The table deletes the old cell frames with their combos.
    ui->systemElements_tableWidget->removeRow(0);
    const QelProject *project = KolPageProject();
    BuildRow(project ? project->processorNames : QStringList(), kKolPageNoOutput, true);
    if (const QelSystemLoudSpeakerElement *first = elements.value(0)) {
        const int model = modelComboBox->findText(first->getModel());
        if (model >= 0)
            modelComboBox->setCurrentIndex(model);
        modelComboBox->setToolTip(modelComboBox->currentText());
        const int processor = processorComboBox->findText(first->getProcessorName());
        if (processor >= 0)
            processorComboBox->setCurrentIndex(processor);
        const int output = outputChannelComboBox->findText(first->getOutputChannel());
        if (output >= 0)
            outputChannelComboBox->setCurrentIndex(output);
    }
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelKOLLSInsert::SetModels);
    RigCalculator();
    SetModelForPreview();
}

void QelKOLLSInsert::RigCalculator()
{
    weight_KolIndividual = ecVal_100_KolIndividual = ecVal_115_KolIndividual = ecVal_230_KolIndividual = 0.0;
    for (QLabel *label : {ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max, ui->ec_Max_30, ui->weight, ui->refPos})
        label->clear();
    const QelProject *project = KolPageProject();
    const int mains = project && project->projectSettings ? project->projectSettings->electricalVoltage : 0;
    if (const QelCustomComboBox *combo = RowModelCombo()) {
        if (const LoudSpeakerData *data =
                QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(combo->currentText())) {
            weight_KolIndividual = data->weight;
            ecVal_100_KolIndividual = data->ecMc100;
            ecVal_115_KolIndividual = data->ecMc115;
            ecVal_230_KolIndividual = data->ecMc230;
        }
    }
    const double toWeight = QelUnitManager::GetUnitFactor(kKolPageKilograms,
                                                          QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT),
                                                          QEL_UNIT_WEIGHT);
    ui->weight->setText(ReadoutWithUnit(weight_KolIndividual * toWeight,
                                        QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false)));
    ui->ec_Qty_Total->setText(QStringLiteral("1"));
    ui->ec_Qty_Tot_30->setText(QStringLiteral("1"));
    const QelCurrentReadout currents =
        CurrentReadout(mains, ecVal_100_KolIndividual, ecVal_115_KolIndividual, ecVal_230_KolIndividual);
    if (currents.valid) {
        ui->ec_Max->setText(currents.total);
        ui->ec_label->setText(currents.caption);
        ui->ec_Max_30->setText(currents.totalWithMargin);
    }
    ui->refPos->setText(QStringLiteral("Reference Point Position (")
                        + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QLatin1Char(')'));
}
