// The set-up the single-loudspeaker and column-array pages share (see the header).
#include "Insert/QelSinglePageSupport.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace QelSinglePageSupport {

// The header's extern declaration gives these external linkage; a const pointer at namespace scope
// is otherwise local to its source file. RowModelCombo searches by kModelKey, so the model cell
// has to be put under that same key.
const char *const kModelKey = "systemElementsModelsFrame";
const char *const kProcessorKey = "systemElementsProcessorNameFrame";
const char *const kOutputKey = "systemElementsOutputChannelFrame";

namespace {

constexpr int kSinglePageKilograms = 1;
const char *const kSinglePageDarkCombo = "background: #6c6c6c;";
// The position in this list is the index the preview code casts to QelAnchorPoints, so moving or
// inserting an entry changes which point a choice sets. "Front of Loudspeaker" is 0, "Rear Right
// Bottom" is 12, and the hook point FillReferencePoints appends becomes 13.
const char *const kSinglePageReferencePoints[] = {
    "Front of Loudspeaker", "Front Left Top",     "Front Center Top", "Front Right Top", "Front Left Bottom",
    "Front Center Bottom",  "Front Right Bottom", "Rear Left Top",    "Rear Center Top", "Rear Right Top",
    "Rear Left Bottom",     "Rear Center Bottom", "Rear Right Bottom"};

} // namespace

void AddRow(QTableWidget *table)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->verticalHeader()->setDefaultSectionSize(35);
    // The other helpers address row 0 only, so a second call with the old row still there would
    // push that row to 1, out of their reach.
    table->insertRow(0);
}

QelCustomComboBox *NewRowCombo(QWidget *owner, bool dark)
{
    auto *combo = new QelCustomComboBox(owner);
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    if (dark)
        combo->setStyleSheet(QString::fromLatin1(kSinglePageDarkCombo));
    return combo;
}

void PutRowCombo(QTableWidget *table, int column, QelCustomComboBox *combo, const char *key, QFrame *&frame,
                 QHBoxLayout *&layout)
{
    // Both references are the caller's own pointers, filled here so that DeleteRow can free the
    // objects later. The layout becomes null if the frame's layout is not a QHBoxLayout.
    frame = QelCellFrame::Put(table, 0, column, combo, key, QelCellFrame::kComboMargins, Qt::AlignVCenter);
    layout = qobject_cast<QHBoxLayout *>(frame->layout());
}

QelCustomComboBox *RowModelCombo(const QTableWidget *table)
{
    return dynamic_cast<QelCustomComboBox *>(QelCellFrame::Named(QelCellFrame::FrameAt(table, 0, 0), kModelKey));
}

QComboBox *RowCombo(const QTableWidget *table, int column)
{
    return QelCellFrame::ChildAt<QComboBox>(table, 0, column);
}

const QelProject *EmptiedForProject(QComboBox *combo)
{
    combo->clear();
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

void FillOutputs(QComboBox *combo, const QelProject *project, const QString &processorName,
                 int otherTypeOutputs)
{
    // Nothing is cleared here, so the combo has to come in empty for the prompt to sit at index 0.
    combo->addItem(QelProcessorRouting::SELECT_CHANNEL);
    const QStringList labels = QelProcessorRouting::OutputLabels(project, processorName, otherTypeOutputs);
    combo->addItems(labels);
    if (!labels.isEmpty()) {
        const int first = combo->findText(labels.first());
        // Index 0 is the prompt and -1 means not found, so only a higher index is an output.
        // Labels A and B give prompt, A, B, and A is chosen at 1; without labels the prompt stays
        // chosen.
        if (first > 0)
            combo->setCurrentIndex(first);
    }
}

void FillReferencePoints(QComboBox *combo, const QString &hookPoint)
{
    for (const char *point : kSinglePageReferencePoints)
        combo->addItem(QString::fromLatin1(point));
    combo->addItem(hookPoint);
    combo->setCurrentIndex(0);
}

void SelectElement(const QelSystemLoudSpeakerElement *element, const RowWidgets &row)
{
    if (!element)
        return;
    const int model = row.model->findText(element->getModel());
    // findText gives -1 for a model the list lacks; setting that would blank the combo, so the
    // current choice is kept.
    if (model >= 0)
        row.model->setCurrentIndex(model);
    row.model->setToolTip(row.model->currentText());
    const int processor = row.processor->findText(element->getProcessorName());
    if (processor >= 0)
        row.processor->setCurrentIndex(processor);
    // Looked up after the processor is set, because setCurrentIndex signals at once and a directly
    // connected slot may refill the output list.
    const int output = row.output->findText(element->getOutputChannel());
    if (output >= 0)
        row.output->setCurrentIndex(output);
}

void DeleteRow(QTableWidget *table, const RowWidgets &row)
{
    // Only the cell widgets go; row 0 itself stays in the table. removeCellWidget merely schedules
    // each frame's deletion, and the direct delete further down cancels that pending event.
    for (int column = 0; column < table->columnCount() && table->rowCount() > 0; ++column)
        table->removeCellWidget(0, column);
    delete row.output;
    // The members are references, so this resets the page's pointer although row is const, and a
    // repeated call deletes only nulls.
    row.output = nullptr;
    delete row.model;
    row.model = nullptr;
    delete row.processor;
    row.processor = nullptr;
    delete row.outputLayout;
    row.outputLayout = nullptr;
    delete row.processorLayout;
    row.processorLayout = nullptr;
    delete row.modelLayout;
    row.modelLayout = nullptr;
    delete row.processorFrame;
    row.processorFrame = nullptr;
    delete row.modelFrame;
    row.modelFrame = nullptr;
    delete row.outputFrame;
    row.outputFrame = nullptr;
}

void ShowRigFigures(const RigLabels &labels, const QComboBox *modelCombo, double &weight, double &current100,
                    double &current115, double &current230)
{
    // Zeroed first, so a null combo or an unknown model leaves no figures from the previous
    // choice.
    weight = current100 = current115 = current230 = 0.0;
    for (QLabel *label : {labels.quantity, labels.quantityWithMargin, labels.current, labels.currentWithMargin,
                          labels.weight, labels.referencePosition})
        label->clear();
    const QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    const int mains = project && project->projectSettings ? project->projectSettings->electricalVoltage : 0;
    if (modelCombo) {
        if (const LoudSpeakerData *data =
                QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(modelCombo->currentText())) {
            weight = data->weight;
            current100 = data->ecMc100;
            current115 = data->ecMc115;
            current230 = data->ecMc230;
        }
    }
    // The factor serves the label only; weight goes back to the caller in kilograms. The first
    // argument is a unit code, not an amount.
    const double toWeight = QelUnitManager::GetUnitFactor(
        kSinglePageKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    labels.weight->setText(
        ReadoutWithUnit(weight * toWeight, QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false)));
    // One cabinet, with or without the margin.
    labels.quantity->setText(QStringLiteral("1"));
    labels.quantityWithMargin->setText(QStringLiteral("1"));
    const QelCurrentReadout currents = CurrentReadout(mains, current100, current115, current230);
    // Without a valid readout the two current labels stay empty from the clearing above, while the
    // caption keeps its earlier text.
    if (currents.valid) {
        labels.current->setText(currents.total);
        labels.currentCaption->setText(currents.caption);
        labels.currentWithMargin->setText(currents.totalWithMargin);
    }
    labels.referencePosition->setText(QStringLiteral("Reference Point Position (")
                                      + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false)
                                      + QLatin1Char(')'));
}

} // namespace QelSinglePageSupport
