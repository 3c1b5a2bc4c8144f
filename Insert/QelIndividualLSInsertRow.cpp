// The single-loudspeaker page's element row (model, processor, output
// channel) and its rig figures.
#include "Insert/QelIndividualLSInsert.h"
#include "Insert/QelInsertPageSupport.h"
#include "Insert/QelSinglePageSupport.h"

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelIndividualLSInsert.h"

#include <QTableWidget>

namespace {

QelProject *IndividualRowProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

void QelIndividualLSInsert::ConnectProcessorCombo(QComboBox *combo)
{
    // Qt would call the slot once per connection, so connecting the same combo again on each
    // processor refresh would refill the outputs several times for one change.
    if (connectedProcessorCombo == combo)
        return;
    // currentTextChanged also fires when code changes the selection, which is how the default
    // processor chosen in UpdateProcessorList gets its output channels.
    connect(combo, &QComboBox::currentTextChanged, this, &QelIndividualLSInsert::PopulateOutputChannels);
    connectedProcessorCombo = combo;
}

// Adds a row without removing an old one and overwrites the row members, so a rebuild must remove
// the previous row first. It connects no signals; the caller does that for the new combos.
void QelIndividualLSInsert::BuildRow(const QStringList &models, const QStringList &processors)
{
    QTableWidget *table = ui->systemElements_tableWidget;
    QelSinglePageSupport::AddRow(table);

    modelComboBox = QelSinglePageSupport::NewRowCombo(nullptr, false);
    QelInsertPageSupport::FillModelList(modelComboBox, models);
    modelComboBox->setToolTip(modelComboBox->currentText());
    QelSinglePageSupport::PutRowCombo(table, 0, modelComboBox, QelSinglePageSupport::kModelKey, modelFrame,
                                      modelFrameLayout);

    processorComboBox = QelSinglePageSupport::NewRowCombo(nullptr, true);
    // The placeholder must stay at index 0: UpdateProcessorList takes only an index above 0 for a
    // real processor.
    processorComboBox->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    processorComboBox->addItems(processors);
    processorComboBox->setProperty("processorName", 1);
    QelSinglePageSupport::PutRowCombo(table, 1, processorComboBox, QelSinglePageSupport::kProcessorKey,
                                      processorFrame, processorFrameLayout);

    // Only the placeholder is entered here; the real outputs follow from PopulateOutputChannels
    // once the processor text changes.
    outputChannelComboBox = QelSinglePageSupport::NewRowCombo(nullptr, true);
    outputChannelComboBox->setProperty("outputChannel", 1);
    outputChannelComboBox->addItem(QelProcessorRouting::SELECT_CHANNEL);
    QelSinglePageSupport::PutRowCombo(table, 2, outputChannelComboBox, QelSinglePageSupport::kOutputKey,
                                      outputChannelFrame, outputChannelFrameLayout);
}

void QelIndividualLSInsert::UpdateIndividualLsModelList()
{
    QelCustomComboBox *combo = RowModelCombo();
    if (!combo)
        return;
    // The choice is kept by model, not by position: the refilled list holds
    // only the loaded models, so a position would name another model.
    const QString remembered = combo->currentText();
    QelProductNames names;
    names.fileNamesFromFolder();
    const QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    QStringList loaded;
    // A model without loaded data is left out. If A, B and C are installed and A is not loaded, B
    // moves from index 1 to 0 and is still found by its text.
    for (const QString &name : names.GetIndivividualLS()) {
        if (manager->GetLoudSpeakerInfo(name))
            loaded << name;
    }
    QelInsertPageSupport::FillModelList(combo, loaded);
    // If the remembered model is gone, findText returns -1, which clears the selection and leads
    // into the fallback below. If it is found, SetModels is not run, as the model has not changed.
    combo->setCurrentIndex(combo->findText(remembered));
    if (combo->currentIndex() < 0) {
        // Without it, the product line's default model, else the first.
        const QString defaultModel =
            QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
        // qMax turns a failed search (-1) into index 0.
        const int at = qMax(0, combo->findText(defaultModel));
        combo->setCurrentIndex(at);
        // In an empty list setCurrentIndex(0) selects nothing, so there is no model to apply.
        if (combo->count() > 0)
            SetModels(at);
    }
    combo->setToolTip(combo->currentText());
}

void QelIndividualLSInsert::SetModels(int index)
{
    QelCustomComboBox *combo = RowModelCombo();
    if (!combo)
        return;
    // This does nothing after a user's choice, where the index is already current, but other
    // callers depend on it. It must come first because the steps below take no index and
    // RigCalculator works from the combo itself.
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

void QelIndividualLSInsert::UpdateProcessorList()
{
    QComboBox *combo = RowCombo(1);
    if (!combo)
        return;
    // A null result means there is no project to list processors from, and the method ends without
    // adding the placeholder.
    const QelProject *project = QelSinglePageSupport::EmptiedForProject(combo);
    if (!project)
        return;
    combo->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    if (project->processorNames.isEmpty())
        return;
    // Connected before the selection below, so that choosing the first processor fills the output
    // combo.
    ConnectProcessorCombo(combo);
    // The choices start with the placeholder, added above.
    combo->addItems(QelProcessorRouting::ProcessorChoices(project, false).mid(1));
    const int first = combo->findText(QelProcessorRouting::FirstProcessorName(project));
    // Index 0 is the placeholder and -1 means not found; either way the selection stays put. With
    // the placeholder, P1 and P2 in the list and P1 first, index 1 is chosen and
    // PopulateOutputChannels runs with "P1".
    if (first > 0)
        combo->setCurrentIndex(first);
}

void QelIndividualLSInsert::PopulateOutputChannels(QString processorName)
{
    QComboBox *combo = RowCombo(2);
    if (!combo)
        return;
    // The old outputs are cleared before the new ones go in. As this also runs on changes made by
    // code, processorName can be the placeholder's text.
    if (const QelProject *project = QelSinglePageSupport::EmptiedForProject(combo))
        QelSinglePageSupport::FillOutputs(combo, project, processorName);
}

void QelIndividualLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements)
{
    Q_UNUSED(count)
    QTableWidget *table = ui->systemElements_tableWidget;
    // The table deletes the old cell frames with their combos.
    table->removeRow(0);
    // A new combo may be allocated at the deleted one's address. With the old pointer kept,
    // ConnectProcessorCombo would take it for already connected, and its outputs would never fill.
    connectedProcessorCombo = nullptr;
    QelProductNames names;
    names.fileNamesFromFolder();
    const QelProject *project = IndividualRowProject();
    BuildRow(names.GetIndivividualLS(), project ? project->processorNames : QStringList());
    // Connected before SelectElement, so a processor selected there also brings in its outputs.
    ConnectProcessorCombo(processorComboBox);
    // value(0) yields a null element for an empty list instead of reading out of range.
    QelSinglePageSupport::SelectElement(elements.value(0), Row());
    // The earlier connection ended with the deleted combo, so each rebuilt row needs its own.
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelIndividualLSInsert::SetModels);
    // Selections made by code do not emit activated, so SetModels has not run; the figures and
    // preview model are brought up to date here.
    RigCalculator();
    SetModelForPreview();
}

void QelIndividualLSInsert::RigCalculator()
{
    // The four figures share one type, so swapped arguments would still compile; keep the order
    // weight, 100, 115, 230 V.
    QelSinglePageSupport::ShowRigFigures(QelSinglePageSupport::RigLabelsOf(ui), RowModelCombo(), weight_Individual,
                                         ecVal_100_Individual, ecVal_115_Individual, ecVal_230_Individual);
}
