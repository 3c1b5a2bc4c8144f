// The single-loudspeaker page's element row (model, processor, output
// channel) and its rig figures.
#include "Insert/QelIndividualLSInsert.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelIndividualLSInsert.h"

#include <QHBoxLayout>
#include <QHeaderView>

namespace {

constexpr int kIndividualRowKilograms = 1;
const char *const kIndividualModelKey = "systemElementsModelsFrame";
const char *const kIndividualProcessorKey = "systemElementsProcessorNameFrame";
const char *const kIndividualOutputKey = "systemElementsOutputChannelFrame";
const char *const kIndividualComboStyle = "background: #6c6c6c;";

QelProject *IndividualRowProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelCustomComboBox *IndividualRowCombo(QWidget *owner)
{
    auto *combo = new QelCustomComboBox(owner);
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

} // namespace

QelCustomComboBox *QelIndividualLSInsert::RowModelCombo() const
{
    return dynamic_cast<QelCustomComboBox *>(
        QelCellFrame::Named(QelCellFrame::FrameAt(ui->systemElements_tableWidget, 0, 0), kIndividualModelKey));
}

QComboBox *QelIndividualLSInsert::RowCombo(int column) const
{
    return QelCellFrame::ChildAt<QComboBox>(ui->systemElements_tableWidget, 0, column);
}

void QelIndividualLSInsert::ConnectProcessorCombo(QComboBox *combo)
{
    if (connectedProcessorCombo == combo)
        return;
    connect(combo, &QComboBox::currentTextChanged, this, &QelIndividualLSInsert::PopulateOutputChannels);
    connectedProcessorCombo = combo;
}

void QelIndividualLSInsert::BuildRow(const QStringList &models, const QStringList &processors)
{
    QTableWidget *table = ui->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->insertRow(0);

    modelComboBox = IndividualRowCombo(nullptr);
    modelComboBox->addItems(models);
    modelComboBox->setToolTip(modelComboBox->currentText());
    modelFrame = QelCellFrame::Put(table, 0, 0, modelComboBox, kIndividualModelKey, QelCellFrame::kComboMargins,
                                   Qt::AlignVCenter);
    modelFrameLayout = qobject_cast<QHBoxLayout *>(modelFrame->layout());

    processorComboBox = IndividualRowCombo(nullptr);
    processorComboBox->setStyleSheet(QString::fromLatin1(kIndividualComboStyle));
    processorComboBox->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    processorComboBox->addItems(processors);
    processorComboBox->setProperty("processorName", 1);
    processorFrame = QelCellFrame::Put(table, 0, 1, processorComboBox, kIndividualProcessorKey,
                                       QelCellFrame::kComboMargins, Qt::AlignVCenter);
    processorFrameLayout = qobject_cast<QHBoxLayout *>(processorFrame->layout());

    outputChannelComboBox = IndividualRowCombo(nullptr);
    outputChannelComboBox->setStyleSheet(QString::fromLatin1(kIndividualComboStyle));
    outputChannelComboBox->setProperty("outputChannel", 1);
    outputChannelComboBox->addItem(QelProcessorRouting::SELECT_CHANNEL);
    outputChannelFrame = QelCellFrame::Put(table, 0, 2, outputChannelComboBox, kIndividualOutputKey,
                                           QelCellFrame::kComboMargins, Qt::AlignVCenter);
    outputChannelFrameLayout = qobject_cast<QHBoxLayout *>(outputChannelFrame->layout());
}

void QelIndividualLSInsert::UpdateIndividualLsModelList()
{
    QelCustomComboBox *combo = RowModelCombo();
    if (!combo)
        return;
    const int remembered = combo->currentIndex();
    combo->clear();
    QelProductNames names;
    names.fileNamesFromFolder();
    const QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    QStringList loaded;
    for (const QString &name : names.GetIndivividualLS()) {
        if (manager->GetLoudSpeakerInfo(name))
            loaded << name;
    }
    combo->addItems(loaded);
    combo->setCurrentIndex(remembered);
    if (combo->currentIndex() < 0) {
        combo->setCurrentIndex(0);
        if (combo->count() > 0)
            SetModels(0);
    }
    combo->setToolTip(combo->currentText());
}

void QelIndividualLSInsert::SetModels(int index)
{
    QelCustomComboBox *combo = RowModelCombo();
    if (!combo)
        return;
    combo->setCurrentIndex(index);
    combo->setToolTip(combo->currentText());
    RigCalculator();
    SetModelForPreview();
    UpdatePreviewData();
    // The reference point moves to the new model's point; the fields keep
    // what was typed.
    if (IndividualRowProject())
        UpdateModelReferencePosition(QString(), modelName);
}

void QelIndividualLSInsert::SetModelForPreview()
{
    const QelCustomComboBox *combo = RowModelCombo();
    modelName = combo ? combo->currentText() : QString();
}

void QelIndividualLSInsert::UpdateProcessorList()
{
    QComboBox *combo = RowCombo(1);
    if (!combo)
        return;
    combo->clear();
    const QelProject *project = IndividualRowProject();
    if (!project)
        return;
    combo->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    if (project->processorNames.isEmpty())
        return;
    ConnectProcessorCombo(combo);
    // The choices start with the placeholder, added above.
    combo->addItems(QelProcessorRouting::ProcessorChoices(project, false).mid(1));
    const int first = combo->findText(QelProcessorRouting::FirstProcessorName(project));
    if (first > 0)
        combo->setCurrentIndex(first);
}

void QelIndividualLSInsert::PopulateOutputChannels(QString processorName)
{
    QComboBox *combo = RowCombo(2);
    if (!combo)
        return;
    combo->clear();
    const QelProject *project = IndividualRowProject();
    if (!project)
        return;
    combo->addItem(QelProcessorRouting::SELECT_CHANNEL);
    const QStringList labels = QelProcessorRouting::OutputLabels(project, processorName);
    combo->addItems(labels);
    if (!labels.isEmpty()) {
        const int first = combo->findText(labels.first());
        if (first > 0)
            combo->setCurrentIndex(first);
    }
}

void QelIndividualLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements)
{
    Q_UNUSED(count)
    QTableWidget *table = ui->systemElements_tableWidget;
    // The table deletes the old cell frames with their combos.
    table->removeRow(0);
    connectedProcessorCombo = nullptr;
    QelProductNames names;
    names.fileNamesFromFolder();
    const QelProject *project = IndividualRowProject();
    BuildRow(names.GetIndivividualLS(), project ? project->processorNames : QStringList());
    ConnectProcessorCombo(processorComboBox);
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
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelIndividualLSInsert::SetModels);
    RigCalculator();
    SetModelForPreview();
}

void QelIndividualLSInsert::RigCalculator()
{
    // 1.
    weight_Individual = ecVal_100_Individual = ecVal_115_Individual = ecVal_230_Individual = 0.0;
    for (QLabel *label : {ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max, ui->ec_Max_30, ui->weight, ui->refPos})
        label->clear();
    // 2.
    const QelProject *project = IndividualRowProject();
    const int mains = project && project->projectSettings ? project->projectSettings->electricalVoltage : 0;
    // 3.
    const QelCustomComboBox *combo = RowModelCombo();
    if (combo) {
        if (const LoudSpeakerData *data =
                QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(combo->currentText())) {
            weight_Individual = data->weight;
            ecVal_100_Individual = data->ecMc100;
            ecVal_115_Individual = data->ecMc115;
            ecVal_230_Individual = data->ecMc230;
        }
    }
    // 4.
    const double toWeight = QelUnitManager::GetUnitFactor(
        kIndividualRowKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    ui->weight->setText(
        ReadoutWithUnit(weight_Individual * toWeight, QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false)));
    // 5.
    ui->ec_Qty_Total->setText(QStringLiteral("1"));
    ui->ec_Qty_Tot_30->setText(QStringLiteral("1"));
    // 6.
    const QelCurrentReadout currents =
        CurrentReadout(mains, ecVal_100_Individual, ecVal_115_Individual, ecVal_230_Individual);
    if (currents.valid) {
        ui->ec_Max->setText(currents.total);
        ui->ec_label->setText(currents.caption);
        ui->ec_Max_30->setText(currents.totalWithMargin);
    }
    // 7.
    ui->refPos->setText(QStringLiteral("Reference Point Position (")
                        + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QLatin1Char(')'));
}
