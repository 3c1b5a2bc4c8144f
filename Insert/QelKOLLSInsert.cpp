// The column-array page: construction, destruction, the Tab wrap of its
// last rotation field, its one-cabinet element row and its rig figures.
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelInsertPageSupport.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Insert/QelSinglePageSupport.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelKOLLSInsert.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

// One set of figures for the whole program, not one per page object. RigCalculator hands them to
// ShowRigFigures together with the row's model combo.
double weight_KolIndividual = 0.0;
double ecVal_100_KolIndividual = 0.0;
double ecVal_115_KolIndividual = 0.0;
double ecVal_230_KolIndividual = 0.0;

bool QelKOLLSInsert::isAppliedButtonClicked = false;

namespace {

// The column's own processor drives it directly: no output to choose.
const QString kKolPageDirect = QStringLiteral("Direct");
// Shown as the single output entry while the processor is "Direct", and as the first entry of a
// newly built row.
const QString kKolPageNoOutput = QStringLiteral("N/A");

// Looked up afresh on each call rather than stored, because the active project can change while
// the page exists. Callers must allow for null.
QelProject *KolPageProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

// The order matters: setupUi creates the widgets, BuildRow creates the row's combos, and only then
// can the model combo be connected and the preview filled from it.
QelKOLLSInsert::QelKOLLSInsert(QWidget *parent) : QelSingleInsertPage(parent), ui(new Ui::QelKOLLSInsert)
{
    ui->setupUi(this);
    rowTable = ui->systemElements_tableWidget;
    layersComboBox = ui->layersComboBox;
    QelInsertPageSupport::UseListDelegates({ui->pageSwitch, ui->layersComboBox, ui->referencePointComboBox});
    const QelPositionFields fields{ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle};
    QelInsertPageSupport::HideSpinButtons(fields);
    // The element row: the column models, the project's processors, no output yet.
    const QelProject *project = KolPageProject();
    // Built without the "Direct" entry, which UpdateProcessorList or UpdateElementsTable brings in
    // later.
    BuildRow(project ? project->processorNames : QStringList(), kKolPageNoOutput, false);
    QelSinglePageSupport::FillReferencePoints(ui->referencePointComboBox,
                                              QStringLiteral("Column Mounting Bracket Point"));
    ui->kolLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);
    // The shared snapshot, preview and commit, its signals relayed as the page's.
    QelSingleInsertForm shared = QelSinglePageSupport::SharedForm(ui, ui->kolLoudspeakerWidget);
    // The callbacks read the page's members when they run, not now, so they keep working after the
    // row has been rebuilt with new combos. They are set before the form goes to the commit
    // object.
    shared.layers = [this] { return layersComboBox; };
    shared.rebuildRow = [this](const QList<QelSystemLoudSpeakerElement *> &elements) {
        UpdateElementsTable(elements.size(), elements);
    };
    shared.rigCalculator = [this] { RigCalculator(); };
    commit = new QelSingleInsertCommit(QelSingleInsertKind::Column, shared, this);
    QelSinglePageSupport::RelayCommitSignals(commit, this);
    connect(commit, &QelSingleInsertCommit::insertKOLSignalProcessor, this, &QelKOLLSInsert::insertKOLSignalProcessor);
    // The page's own buttons and fields (the others connect by name).
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelKOLLSInsert::SetModels);
    connect(ui->cancel, &QPushButton::clicked, this, &QelKOLLSInsert::onCancelClicked);
    connect(ui->revert, &QPushButton::clicked, this, &QelKOLLSInsert::onRevertClicked);
    QelInsertPageSupport::ConnectFieldEdits(fields, this, &QelKOLLSInsert::UpdatePreviewModelSpace);
    SetModelForPreview();
    // Tab walks the position and rotation fields; out of toe it wraps to the position panel.
    QelInsertPageSupport::ChainFields(fields, this);
}

// The row goes first because its table is reached through ui, which the second call deletes.
QelKOLLSInsert::~QelKOLLSInsert()
{
    QelSinglePageSupport::DeleteRow(ui->systemElements_tableWidget, Row());
    QelInsertPageSupport::DeleteOwned(ui);
}

QString QelKOLLSInsert::DefaultIndividualLsName()
{
    const QelProject *project = KolPageProject();
    // The number is one more than the project's count: a kolCount of 2 gives "KOL Loudspeaker 3",
    // and no project gives "KOL Loudspeaker 1".
    return QStringLiteral("KOL Loudspeaker ") + QString::number((project ? project->kolCount : 0) + 1);
}

bool QelKOLLSInsert::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event from reaching the watched widget, so the helper's result must
    // be passed on unchanged.
    return QelInsertPageSupport::FilterTabWrap(this, watched, event, ui->toeAngle, tabWrapPending, ui->widget_2);
}

// ---------------------------------------------------------------- element row

void QelKOLLSInsert::BuildRow(const QStringList &processors, const QString &firstOutput, bool direct)
{
    // Fills columns 0 to 2 with model, processor and output. The combo and frame members are
    // overwritten with the new row's widgets, so any pointer taken from an earlier row must not be
    // used afterwards.
    QTableWidget *table = ui->systemElements_tableWidget;
    QelSinglePageSupport::AddRow(table);

    modelComboBox = QelSinglePageSupport::NewRowCombo(nullptr, false);
    QelInsertPageSupport::FillModelList(modelComboBox, QelProductNames::GetKolLoudspeakerDefault());
    modelComboBox->setToolTip(modelComboBox->currentText());
    QelSinglePageSupport::PutRowCombo(table, 0, modelComboBox, QelSinglePageSupport::kModelKey, modelFrame,
                                      modelFrameLayout);

    processorComboBox = QelSinglePageSupport::NewRowCombo(nullptr, true);
    // Added before the connection below: the first item of an empty combo becomes current and
    // emits currentTextChanged, which would call PopulateOutputChannels before this row has its
    // output combo. Later items leave the current text alone and emit nothing.
    processorComboBox->addItem(QelProcessorRouting::SELECT_PROCESSOR);
    if (direct)
        processorComboBox->addItem(kKolPageDirect);
    processorComboBox->setProperty("processorName", 1);
    connect(processorComboBox, &QComboBox::currentTextChanged, this, &QelKOLLSInsert::PopulateOutputChannels);
    processorComboBox->addItems(processors);
    QelSinglePageSupport::PutRowCombo(table, 1, processorComboBox, QelSinglePageSupport::kProcessorKey,
                                      processorFrame, processorFrameLayout);

    outputChannelComboBox = QelSinglePageSupport::NewRowCombo(nullptr, true);
    outputChannelComboBox->setProperty("outputChannel", 1);
    outputChannelComboBox->addItem(firstOutput);
    QelSinglePageSupport::PutRowCombo(table, 2, outputChannelComboBox, QelSinglePageSupport::kOutputKey,
                                      outputChannelFrame, outputChannelFrameLayout);
}

// Runs when the user picks a model. The combo is set first, since the rig figures are worked out
// from the combo and not from index.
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

void QelKOLLSInsert::UpdateProcessorList()
{
    QComboBox *combo = RowCombo(1);
    if (!combo)
        return;
    const QelProject *project = KolPageProject();
    {
        // Keeps clearing and refilling from calling PopulateOutputChannels for each passing text.
        // The inner scope ends the blocking on every way out, including the early returns.
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (!project)
            return;
        combo->addItem(QelProcessorRouting::SELECT_PROCESSOR);
        combo->addItem(kKolPageDirect);
        // The first entry of the choices is dropped because the two fixed entries are added by
        // hand. "Direct" therefore always sits at index 1, where setCurrentIndex below expects it.
        combo->addItems(QelProcessorRouting::ProcessorChoices(project, false).mid(1));
        if (project->processorNames.isEmpty())
            return;
        combo->setCurrentIndex(1);
    }
    // Called by hand because the change to "Direct" was made with signals blocked; otherwise the
    // output list would still belong to the former processor.
    PopulateOutputChannels(kKolPageDirect);
}

// Serves both as the slot for a changed processor text and as a direct call from
// UpdateProcessorList. The output list is emptied first, so without a project it stays empty.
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
    // Every type but the two eight-output ones offers sixteen here.
    QelSinglePageSupport::FillOutputs(combo, project, processorName, 16);
}

// Replaces the row instead of editing it. The page has one cabinet, so only the first element is
// used and count is ignored.
void QelKOLLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements)
{
    Q_UNUSED(count)
    // The table deletes the old cell frames with their combos.
    ui->systemElements_tableWidget->removeRow(0);
    const QelProject *project = KolPageProject();
    BuildRow(project ? project->processorNames : QStringList(), kKolPageNoOutput, true);
    // value(0) yields a null pointer for an empty list, where at(0) would be out of range.
    QelSinglePageSupport::SelectElement(elements.value(0), Row());
    // The model combo is new, so the constructor's connection went with the old one. activated
    // fires only on a user's choice, so selecting the element above does not run SetModels, and
    // the figures and preview are refreshed explicitly below.
    connect(modelComboBox, QOverload<int>::of(&QComboBox::activated), this, &QelKOLLSInsert::SetModels);
    RigCalculator();
    SetModelForPreview();
}

// Must run after each change of the model combo, since the labels do not follow it by themselves.
// SetModels and UpdateElementsTable call it directly, and the commit object reaches it through its
// callback.
void QelKOLLSInsert::RigCalculator()
{
    QelSinglePageSupport::ShowRigFigures(QelSinglePageSupport::RigLabelsOf(ui), RowModelCombo(), weight_KolIndividual,
                                         ecVal_100_KolIndividual, ecVal_115_KolIndividual, ecVal_230_KolIndividual);
}
