// The flown panel's element table: one row per element of the bound system
// (model, splay, centre line, processor, output), each cell a frame holding
// one widget; the fill from the system, adding and removing rows (and the
// live system's elements) within the array's limits, the numbering, the
// counts, and the rows' reactions to a pick.
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelSettingsRowRouting.h"

#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelFlownLSObjectSettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;

namespace {

// Fills and maintains the flown panel's element table and keeps the live system's elements in step
// with it. A fill builds one row per element; afterwards rows are added and removed only at the
// bottom, so the row index stored on each widget as a property stays right. A pick in a row runs a
// handler that adjusts dependent cells, renumbers where needed and mostly ends in UpdateLsData,
// which builds new elements from the rows and replaces the old ones. The member rowCount and the
// table's own row count must therefore move together. While road.isUpdatingFields is set, changes
// are not announced as edits.
enum FlownPanelColumn { kFlownPanelId, kFlownPanelModel, kFlownPanelSplay, kFlownPanelCentre, kFlownPanelProcessor,
                        kFlownPanelOutput };

// The rig calculator and the write-back look the cell widgets up by these same strings, together
// with the column numbers 1 to 5. If a key or the column order changes here alone,
// ElementsFromRows no longer finds the widgets and reads default values instead.
const char kFlownPanelModelKey[] = "systemElementsModelsFrame";
const char kFlownPanelSplayKey[] = "systemElementsSplayFrame";
const char kFlownPanelCentreKey[] = "buttonFrame";
const char kFlownPanelProcessorKey[] = "systemElementsProcessorNameFrame";
const char kFlownPanelOutputKey[] = "systemElementsOutputChannelFrame";
constexpr int kFlownPanelMaxRows = QelRigConstraintsHash::MAX_ARRAY_ELEMENTS_VT;
// The delete button stops at this count. Removals caused by a model change do not check it.
constexpr int kFlownPanelMinRows = 2;
// The shared routing helpers find the centre line, processor and output cells of this panel
// through these numbers, so the order must match the Columns fields.
const QelSettingsRowRouting::Columns kFlownRoutingColumns = {kFlownPanelCentre, kFlownPanelProcessor,
                                                             kFlownPanelOutput};

const QString kFlownPanelToggleStyle = QStringLiteral(
    "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}");

// Gives the text used both for display and for matching: 2.5 becomes "2.5°" and 0.0 becomes "0°".
// Splays are compared as text with what the elements hold, so another precision or a missing sign
// would make those lookups fail. The rig calculator also drops the last character before it reads
// the number.
QString FlownPanelSplayText(double degrees)
{
    return QString::number(degrees, 'g', 6) + QChar(0x00B0);
}

// Null stands for an empty name as well as for a model the registry does not know, so callers test
// the result before using it.
QelRigConstraints *FlownPanelRig(const QString &model)
{
    return model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
}

// An unknown model and a model with nothing allowed below it both give an empty list, and callers
// treat the two alike.
QStringList FlownPanelAllowedNext(const QString &model)
{
    QelRigConstraints *constraints = FlownPanelRig(model);
    return constraints ? constraints->getallowedNextRiggableObjectsVt() : QStringList();
}

// The contexts model allows below above, in list order.
QList<QelRigContext> FlownPanelContexts(const QString &model, const QString &above)
{
    QelRigConstraints *constraints = FlownPanelRig(model);
    return constraints ? constraints->getrigContextMap().value(above) : QList<QelRigContext>();
}

// Splay choices depend on the pair of models, not on the row's own model alone. A change in either
// row therefore calls for a refill of the lower row's splay.
QStringList FlownPanelSplays(const QString &model, const QString &above)
{
    QStringList splays;
    for (const QelRigContext &context : FlownPanelContexts(model, above))
        splays << FlownPanelSplayText(context.getSplayAngleDegrees());
    return splays;
}

// The combo starts without a parent; BuildRowCells hands it to the table through Put.
QelCustomComboBox *FlownPanelCombo()
{
    auto *combo = new QelCustomComboBox;
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

// Case counts in the match. A text that is not in the list, or a null combo, leaves the selection
// as it was, which is why callers can pass a blank or outdated text and keep the default.
void FlownPanelSelect(QComboBox *combo, const QString &text)
{
    const int at = combo ? combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (at >= 0)
        combo->setCurrentIndex(at);
}

// The rows' processor choices: the first row lists every processor, the
// others leave the column-array processors out.
QStringList FlownPanelProcessors(const QelProject *project, bool everyKind)
{
    // Without a project the list still holds the placeholder, so the combo is not left empty.
    return project ? Routing::ProcessorChoices(project, everyKind) : QStringList{Routing::SELECT_PROCESSOR};
}

} // namespace

// ---------------------------------------------------------------- cells

void QelFlownLSObjectSettings::BuildRowCells(int row, const QStringList &models, bool withSplay)
{
    using namespace QelCellFrame;
    QTableWidget *table = Table();
    // The row must be the table's end. Inserting higher up would push existing rows down while
    // their stored row properties kept the old index.
    table->insertRow(row);
    // The label shows the counter as it stands now. updateID writes it afresh after rows or models
    // change.
    Put(table, row, kFlownPanelId, new QLabel(QStringLiteral("%1").arg(rowIdCounter)), nullptr, kNoMargins,
        Qt::AlignHCenter);
    QelCustomComboBox *model = FlownPanelCombo();
    Support::FillModelList(model, models);
    // Despite its name the property holds the row. setModels reads it back from the sender to know
    // where its walk starts.
    model->setProperty("ColumnNumber", row);
    model->setToolTip(model->currentText());
    Put(table, row, kFlownPanelModel, model, kFlownPanelModelKey, kComboMargins, Qt::AlignVCenter);
    if (withSplay)
        Put(table, row, kFlownPanelSplay, FlownPanelCombo(), kFlownPanelSplayKey, kComboMargins, Qt::AlignVCenter);
    auto *centre = new QPushButton;
    centre->setCheckable(true);
    centre->setFixedSize(60, 28);
    centre->setStyleSheet(kFlownPanelToggleStyle);
    // onIndividualCenterlineToggled finds the element through this property, as the processor and
    // output handlers do through theirs.
    centre->setProperty("id", row);
    Put(table, row, kFlownPanelCentre, centre, kFlownPanelCentreKey, kNoMargins);
    QelCustomComboBox *processor = FlownPanelCombo();
    processor->setProperty("processorName", row);
    Put(table, row, kFlownPanelProcessor, processor, kFlownPanelProcessorKey, kComboMargins, Qt::AlignVCenter);
    QelCustomComboBox *output = FlownPanelCombo();
    output->setProperty("outputChannel", row);
    Put(table, row, kFlownPanelOutput, output, kFlownPanelOutputKey, kComboMargins, Qt::AlignVCenter);
    table->verticalHeader()->setDefaultSectionSize(35);
}

// Hides or shows the number, centre line, processor and output of a row; model and splay stay
// visible. Hiding changes no value, and the write-back still reads the hidden combos. A frame's
// hidden centre line button is masked separately by the grid test there.
void QelFlownLSObjectSettings::SetRowLinkVisible(int row, bool visible)
{
    QTableWidget *table = Table();
    if (auto *id = QelCellFrame::ChildAt<QLabel>(table, row, kFlownPanelId))
        id->setVisible(visible);
    if (auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, kFlownPanelCentre))
        centre->setVisible(visible);
    for (int column : {kFlownPanelProcessor, kFlownPanelOutput}) {
        if (auto *combo = QelCellFrame::ChildAt<QComboBox>(table, row, column))
            combo->setVisible(visible);
    }
}

// Empties the cells only. The rows themselves, rowCount and rowIdCounter stay as they are and are
// left to the caller.
void QelFlownLSObjectSettings::DeleteUIComponents()
{
    // The table owns the frames; removing a cell widget deletes it (later, so
    // that a row whose combo is reporting may remove itself).
    QTableWidget *table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            table->removeCellWidget(row, column);
    }
}

// Works on the table's own last row, so it has to run before removeRow; called afterwards it would
// clear the row above. With an empty table last is -1 and the loop does not run.
void QelFlownLSObjectSettings::DeleteUIElementComponents()
{
    QTableWidget *table = Table();
    const int last = table->rowCount() - 1;
    for (int column = 0; last >= 0 && column < table->columnCount(); ++column)
        table->removeCellWidget(last, column);
}

// ---------------------------------------------------------------- fill

void QelFlownLSObjectSettings::updateElementsTable(int count, QList<QelSystemLoudSpeakerElement *> elements)
{
    QTableWidget *table = Table();
    QelProject *project = Support::ActiveProject();
    // Only the shown numbering restarts here. rowCount is merely incremented below, so the caller
    // must have set it to zero and removed the old rows before the fill.
    rowIdCounter = 1;
    // A count larger than the list is cut to the list's size, so elements.at(i) stays in range.
    count = qMin(count, elements.size());
    for (int i = 0; i < count; ++i) {
        QelSystemLoudSpeakerElement *element = elements.at(i);
        // These are copied before any widget is touched, because the picks further down can write
        // into this very element through the connected handlers.
        const QString keptProcessor = element->getProcessorName();
        const QString keptOutput = element->getOutputChannel();
        QelRigConstraints *own = FlownPanelRig(element->getModel());
        // The top row hangs from nothing, so it offers the default list and has no splay. Each
        // later row offers what the model above it allows.
        QStringList models = i == 0 ? QelProductNames::GetFlownLoudpeakerDefault()
                                    : FlownPanelAllowedNext(elements.at(i - 1)->getModel());
        QStringList splays = i == 0 ? QStringList() : FlownPanelSplays(element->getModel(), elements.at(i - 1)->getModel());
        // A model the rig registry does not know keeps its row with its own
        // model and splay only, so that no write-back drops the cabinet.
        if (!own) {
            models = QStringList{element->getModel()};
            splays = QStringList{element->getSplayAngle()};
        } else if (!models.contains(element->getModel()) && (i == 0 || !FlownPanelRig(elements.at(i - 1)->getModel()))) {
            // Keeps the element's own model selectable in the top row, or below a model the
            // registry does not know, where the list from above would be empty. Below a known
            // model the list stays as that model gives it.
            models << element->getModel();
        }
        BuildRowCells(i, models, i > 0);
        auto *model = QelCellFrame::ChildAt<QComboBox>(table, i, kFlownPanelModel);
        FlownPanelSelect(model, element->getModel());
        model->setToolTip(i == 0 ? model->currentText() : element->getModel());
        model->setMinimumWidth(165);
        auto *splay = QelCellFrame::ChildAt<QComboBox>(table, i, kFlownPanelSplay);
        // Row 0 was built without a splay combo, so this is null there.
        if (splay) {
            splay->addItems(splays);
            FlownPanelSelect(splay, element->getSplayAngle());
        }
        auto *centre = QelCellFrame::ChildAt<QPushButton>(table, i, kFlownPanelCentre);
        centre->setChecked(element->getIsCenterLine());
        auto *processor = QelCellFrame::ChildAt<QComboBox>(table, i, kFlownPanelProcessor);
        auto *output = QelCellFrame::ChildAt<QComboBox>(table, i, kFlownPanelOutput);
        {
            const QSignalBlocker blocker(processor);
            processor->addItems(FlownPanelProcessors(project, i == 0));
        }
        output->addItem(Routing::SELECT_CHANNEL);
        // Processor and output are connected before their picks, so that the
        // output list follows the processor.
        connect(processor, &QComboBox::currentTextChanged, this, &QelFlownLSObjectSettings::populateOutputChannels);
        // The lambda runs with this panel as its context, so sender() inside updateOutputChannel
        // is still the output combo, and its outputChannel property gives the row.
        connect(output, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, output](int index) { updateOutputChannel(output->itemText(index)); });
        FlownPanelSelect(processor, keptProcessor);
        {
            // populateOutputChannels returns early while the panel is hidden or unbound, so the
            // fill lists the outputs itself. The blocker keeps clear and addItems from reaching
            // updateOutputChannel, which would announce each step as a change.
            const QSignalBlocker blocker(output);
            output->clear();
            output->addItems(project ? Routing::OutputChoices(project, processor->currentText())
                                     : QStringList{Routing::SELECT_CHANNEL});
        }
        FlownPanelSelect(output, keptOutput);
        // The fill's own picks moved the processor's element on; it keeps what it held.
        element->setProcessorName(keptProcessor);
        element->setOutputChannel(keptOutput);
        // The activated signal comes from a user's pick only, so the fills and selections made in
        // code do not start the walk in setModels.
        connect(model, QOverload<int>::of(&QComboBox::activated), this, &QelFlownLSObjectSettings::setModels);
        if (i > 0)
            connect(model, &QComboBox::currentTextChanged, this, &QelFlownLSObjectSettings::ModelComboTextChanged);
        if (splay) {
            // Connected after the combo was filled, so neither the items nor the kept splay count
            // as a change.
            connect(splay, &QComboBox::textActivated, this,
                    &QelFlownLSObjectSettings::setRotation);
            connect(splay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &QelFlownLSObjectSettings::SplayComboIndexChange);
        }
        connect(centre, &QPushButton::toggled, this, &QelFlownLSObjectSettings::onIndividualCenterlineToggled);
        ++rowCount;
        // Only known cabinets use up a number. For a frame followed by two cabinets the labels are
        // built as 1, 1 and 2, with the frame's label hidden, so the user sees 1 and 2.
        const bool cabinet = own && !own->isGridModel();
        SetRowLinkVisible(i, !own || cabinet);
        if (cabinet)
            ++rowIdCounter;
    }
    table->verticalHeader()->setDefaultSectionSize(35);
}

// ---------------------------------------------------------------- add and remove

void QelFlownLSObjectSettings::on_insertElementFlownLSOS_clicked()
{
    QTableWidget *table = Table();
    if (rowCount >= kFlownPanelMaxRows) {
        table->scrollToBottom();
        return;
    }
    // A new row's choices come from the row above it, so an empty table has nothing to hang it
    // from.
    if (rowCount < 1)
        return;
    // A model limited in number that already shows its limit blocks every addition.
    QMap<QString, int> shown;
    for (int row = 0; row < rowCount; ++row) {
        if (auto *model = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelModel))
            ++shown[model->currentText()];
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // A maximum of zero means no limit. With a maximum of 2, two rows of that model stop the
        // addition, whichever model the new row would have shown.
        QelRigConstraints *constraints = FlownPanelRig(it.key());
        if (constraints && constraints->getMaxInFlownArray() > 0 && it.value() >= constraints->getMaxInFlownArray())
            return;
    }
    const int last = rowCount - 1;
    auto *lastModel = QelCellFrame::ChildAt<QComboBox>(table, last, kFlownPanelModel);
    auto *lastSplay = QelCellFrame::ChildAt<QComboBox>(table, last, kFlownPanelSplay);
    auto *lastCentre = QelCellFrame::ChildAt<QPushButton>(table, last, kFlownPanelCentre);
    auto *lastProcessor = QelCellFrame::ChildAt<QComboBox>(table, last, kFlownPanelProcessor);
    auto *lastOutput = QelCellFrame::ChildAt<QComboBox>(table, last, kFlownPanelOutput);
    const QString blank = QStringLiteral(" ");
    // The last row's settings are read before the new row is built and are applied at the end if
    // that row is a cabinet. The blank stands in for a missing combo.
    const QString splayText = lastSplay ? lastSplay->currentText() : blank;
    const bool centreState = lastCentre && lastCentre->isChecked();
    const QString processorText = lastProcessor ? lastProcessor->currentText() : blank;
    const QString outputText = lastOutput ? lastOutput->currentText() : blank;
    QelRigConstraints *lastConstraints = lastModel ? FlownPanelRig(lastModel->currentText()) : nullptr;
    // This list is empty for an unknown last model as well as for one that allows nothing. Past
    // the check below, lastModel and lastConstraints are therefore known to be non-null, and the
    // code further down uses both without testing them.
    const QStringList models = lastConstraints ? lastConstraints->getallowedNextRiggableObjectsVt() : QStringList();
    if (models.isEmpty())
        return;

    const int row = rowCount;
    BuildRowCells(row, models, true);
    QelProject *project = Support::ActiveProject();
    auto *model = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelModel);
    auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelSplay);
    auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, kFlownPanelCentre);
    auto *processor = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelProcessor);
    auto *output = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelOutput);
    model->setToolTip(model->currentText());
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &QelFlownLSObjectSettings::setModels);
    // The splay choices are those of the first allowed model below the current last row's model,
    // since that is the model the new row starts with.
    const QList<QelRigContext> contexts = FlownPanelContexts(models.first(), lastModel->currentText());
    int zero = -1;
    QList<double> allowed;
    for (int i = 0; i < contexts.size(); ++i) {
        splay->addItem(FlownPanelSplayText(contexts[i].getSplayAngleDegrees()));
        allowed << contexts[i].getSplayAngleDegrees();
        if (contexts[i].getSplayAngleDegrees() == 0.0)
            zero = i;
    }
    // Straight is preferred. For choices 2, 1 and 0 degrees zero is 2 and the third entry is
    // picked; for 1 and 2 degrees it stays -1 and the first entry is taken.
    splay->setCurrentIndex(zero >= 0 ? zero : 0);
    connect(splay, &QComboBox::textActivated, this, &QelFlownLSObjectSettings::setRotation);
    connect(splay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QelFlownLSObjectSettings::SplayComboIndexChange);
    connect(model, &QComboBox::currentTextChanged, this, &QelFlownLSObjectSettings::ModelComboTextChanged);
    centre->setChecked(true);
    connect(centre, &QPushButton::toggled, this, &QelFlownLSObjectSettings::onIndividualCenterlineToggled);
    processor->addItems(FlownPanelProcessors(project, true));
    const QString first = Routing::FirstProcessorName(project);
    if (!first.isEmpty())
        FlownPanelSelect(processor, first);
    // Connected after the first processor was picked, so that pick does not run the handler; the
    // output list is filled by hand below instead.
    connect(processor, &QComboBox::currentTextChanged, this, &QelFlownLSObjectSettings::populateOutputChannels);
    output->addItem(Routing::SELECT_CHANNEL);
    if (!first.isEmpty()) {
        const QStringList labels = Routing::OutputLabels(project, first);
        output->addItems(labels);
        // The placeholder stays at the head of the list, but the new row starts on the processor's
        // first real output.
        if (!labels.isEmpty())
            FlownPanelSelect(output, labels.first());
    }
    connect(output, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, output](int index) { updateOutputChannel(output->itemText(index)); });
    ++rowCount;

    // The live system grows by the new row's element and its splay choices.
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (system) {
        // The element has to be in the system before the last row's settings are picked below,
        // because updateOutputChannel ignores a row index beyond the element list. The list is a
        // local copy, so it must be set back. UpdateLsData later replaces this element with one
        // built from the finished row.
        QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        elements << new QelSystemLoudSpeakerElement(model->currentText(), splay->currentText(), centre->isChecked(),
                                                    processor->currentText(), output->currentText());
        system->setLsSystemelement(elements);
        if (QelSystemObject *scene = system->GetModelObject()) {
            QList<QList<double>> lists = scene->GetAllowedSplayLists();
            lists << allowed;
            scene->SetAllowedSplayLists(lists);
        }
    }
    // Below a cabinet the new row takes its settings; below a frame the defaults stay.
    if (!lastConstraints->isGridModel()) {
        // A splay the new pair of models does not offer is not found, and the straight or first
        // entry chosen above remains.
        FlownPanelSelect(splay, splayText);
        {
            // Without the blocker the toggle handler would run for this copy and could start a
            // write-back before processor and output are set.
            const QSignalBlocker blocker(centre);
            centre->setChecked(centreState);
        }
        // The processor goes first, because its handler updates the output list in which the next
        // line looks for the output text.
        FlownPanelSelect(processor, processorText);
        FlownPanelSelect(output, outputText);
    }
    updateID();
    UpdateLsData();
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
}

void QelFlownLSObjectSettings::on_deleteElementFlownLSOS_clicked()
{
    QTableWidget *table = Table();
    if (rowCount <= kFlownPanelMinRows) {
        table->scrollToBottom();
        return;
    }
    // After the decrement rowCount is the index of the last row: with five rows it becomes 4, and
    // row 4 is the one removed below.
    --rowCount;
    DeleteUIElementComponents();
    table->removeRow(rowCount);
    // The removed element goes once the copy that borrows it was rebuilt.
    QelSystemLoudSpeakerElement *removed = nullptr;
    if (QelFlownLoudSpeakerArray *system = GetBoundSystem()) {
        // The element leaves the system's list before UpdateLsData runs, so the write-back does
        // not count it among the records it replaces and deletes. It is kept in removed and freed
        // afterwards by this method.
        QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (!elements.isEmpty())
            removed = elements.takeLast();
        system->setLsSystemelement(elements);
        if (QelSystemObject *scene = system->GetModelObject()) {
            QList<QList<double>> lists = scene->GetAllowedSplayLists();
            if (!lists.isEmpty())
                lists.removeLast();
            scene->SetAllowedSplayLists(lists);
        }
    }
    UpdateLsData();
    // removed is set only when a system was bound, so the bound system can be used here. The test
    // on the list keeps a record that is still in use from being deleted.
    if (removed && !GetBoundSystem()->getLsSystemelement().contains(removed))
        delete removed;
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
    table->scrollToBottom();
}

// ---------------------------------------------------------------- numbering and counts

void QelFlownLSObjectSettings::updateID()
{
    // Numbers run over cabinets only: frame, cabinet, cabinet, frame, cabinet reads blank, 1, 2,
    // blank, 3. The pass ends at the first row whose model is missing or unknown, and the rows
    // from there on keep their present labels and visibility.
    rowIdCounter = 1;
    QTableWidget *table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *model = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelModel);
        QelRigConstraints *constraints = model ? FlownPanelRig(model->currentText()) : nullptr;
        if (!constraints)
            return;
        if (constraints->isGridModel()) {
            SetRowLinkVisible(row, false);
            continue;
        }
        SetRowLinkVisible(row, true);
        if (auto *id = QelCellFrame::ChildAt<QLabel>(table, row, kFlownPanelId))
            id->setText(QString::number(rowIdCounter));
        ++rowIdCounter;
    }
}

// Counts the rows whose model has a maximum in a flown array, taking all such models together
// rather than each one by itself.
int QelFlownLSObjectSettings::GetWideArrayCount() const
{
    int count = 0;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        auto *model = QelCellFrame::ChildAt<QComboBox>(Table(), row, kFlownPanelModel);
        QelRigConstraints *constraints = model ? FlownPanelRig(model->currentText()) : nullptr;
        if (constraints && constraints->getMaxInFlownArray() > 0)
            ++count;
    }
    return count;
}

// Brings the count down to two by removing count - 2 rows from the bottom: 3 removes one row and 4
// removes two. Counts below 3 do nothing.
void QelFlownLSObjectSettings::DeleteRowsForWideArray(int count)
{
    for (int i = 0; count >= 3 && i < count - 2 && Table()->rowCount() > 0; ++i) {
        DeleteUIElementComponents();
        --rowCount;
        if (rowIdCounter > 0)
            --rowIdCounter;
        Table()->removeRow(rowCount);
    }
}

// Adds to the value passed in, so the caller sets it to zero first. Frames and unknown models are
// not counted.
void QelFlownLSObjectSettings::GetSpeakerCount(int &count, QStringList models) const
{
    for (const QString &model : models) {
        QelRigConstraints *constraints = FlownPanelRig(model);
        if (constraints && !constraints->isGridModel())
            ++count;
    }
}

// ---------------------------------------------------------------- row reactions

void QelFlownLSObjectSettings::RemoveRowsBelow(int row)
{
    // The given row stays. With six rows and row 2, rows 5, 4 and 3 go in that order, and rowCount
    // is lowered with each one.
    QTableWidget *table = Table();
    while (table->rowCount() > row + 1) {
        DeleteUIElementComponents();
        table->removeRow(table->rowCount() - 1);
        --rowCount;
    }
}

// Clearing loses the selected splay, and the first choice is shown afterwards. Callers restore the
// old one with RetainSplay_On_ChangeinModels. Row 0 has no splay and is left alone.
void QelFlownLSObjectSettings::RefillSplays(int row)
{
    QTableWidget *table = Table();
    auto *splay = row > 0 ? QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelSplay) : nullptr;
    auto *own = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelModel);
    auto *above = QelCellFrame::ChildAt<QComboBox>(table, row - 1, kFlownPanelModel);
    if (!splay || !own || !above)
        return;
    splay->clear();
    splay->addItems(FlownPanelSplays(own->currentText(), above->currentText()));
}

void QelFlownLSObjectSettings::ApplyWideArrayRule()
{
    const int wide = GetWideArrayCount();
    if (wide > 2)
        DeleteRowsForWideArray(wide);
}

void QelFlownLSObjectSettings::setModels(int index)
{
    Q_UNUSED(index)
    QTableWidget *table = Table();
    // The system still holds the elements from before the pick. They supply the old model here and
    // the old splays in RetainSplay_On_ChangeinModels, so each path must restore the splays before
    // it calls UpdateLsData.
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    // The start row and the model it showed; an unchanged model ends here.
    auto *sent = qobject_cast<QComboBox *>(sender());
    int row = 0;
    QString oldModel;
    // Without a sending combo or a bound system there is nothing to compare with, and the walk
    // starts at the top row.
    if (sent && system) {
        row = sent->property("ColumnNumber").toInt();
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (row >= 0 && row < elements.size()) {
            oldModel = elements.at(row)->getModel();
            if (sent->currentText() == oldModel)
                return;
        }
    }
    const QString newModel = sent ? sent->currentText() : QString();
    const bool fromTop = row == 0;
    // The walk down from the start row: each row's model decides what may hang below it.
    for (int r = qMax(0, row); r < table->rowCount(); ++r) {
        auto *own = QelCellFrame::ChildAt<QComboBox>(table, r, kFlownPanelModel);
        if (!own)
            break;
        own->setToolTip(own->currentText());
        // A model the registry does not know allows nothing below it.
        const QStringList allowed = FlownPanelAllowedNext(own->currentText());
        // The last row has nothing below it to check, so the walk leaves for the common steps
        // after the loop.
        if (r == table->rowCount() - 1)
            break;
        if (allowed.isEmpty()) {
            // Nothing may hang below: the rows below go.
            RemoveRowsBelow(r);
            // The model in this row has changed, so its own splay choices must be listed again for
            // the new pair with the row above.
            RefillSplays(r);
            RetainSplay_On_ChangeinModels();
            updateID();
            UpdateLsData();
            return;
        }
        auto *next = QelCellFrame::ChildAt<QComboBox>(table, r + 1, kFlownPanelModel);
        if (next && !allowed.contains(next->currentText())) {
            // The rows below are reset to the first model each allows.
            RefillSplays(r);
            // Each reset row decides the next. If the new model in row 1 allows C and D, row 2 is
            // set to C, and row 3 then gets the first model C allows. If C allows nothing, rows 3
            // and below are removed.
            for (int k = r + 1; k < table->rowCount(); ++k) {
                auto *above = QelCellFrame::ChildAt<QComboBox>(table, k - 1, kFlownPanelModel);
                const QStringList models = above ? FlownPanelAllowedNext(above->currentText()) : QStringList();
                if (models.isEmpty()) {
                    RemoveRowsBelow(k - 1);
                    break;
                }
                // The splays are listed for models.first() because the model combo still shows its
                // old text at this point and is refilled only below.
                if (auto *splay = QelCellFrame::ChildAt<QComboBox>(table, k, kFlownPanelSplay)) {
                    splay->clear();
                    splay->addItems(FlownPanelSplays(models.first(), above->currentText()));
                }
                auto *model = QelCellFrame::ChildAt<QComboBox>(table, k, kFlownPanelModel);
                if (!model)
                    continue;
                Support::FillModelList(model, models);
                model->setToolTip(model->currentText());
            }
            RetainSplay_On_ChangeinModels();
            ApplyWideArrayRule();
            updateID();
            UpdateLsData();
            // Done after UpdateLsData, which has rebuilt the scene object with the new top model,
            // since the rear reference point belongs to the top of the array.
            if (ui->rearRefPt->isChecked() && fromTop)
                UpdateModelReferencePosition(newModel, oldModel);
            return;
        }
        // The model below is still allowed: its list is rebuilt.
        RefillSplays(r);
        if (next) {
            // FillModelList replaces the choices, so the current model is remembered and picked
            // again. It is certain to be found, because a model outside allowed was handled in the
            // branch above.
            const QString kept = next->currentText();
            Support::FillModelList(next, allowed);
            FlownPanelSelect(next, kept);
            next->setToolTip(kept);
        }
    }
    // The walk reached the last row.
    if (table->rowCount() > 0)
        RefillSplays(table->rowCount() - 1);
    // Numbering can come before the wide-array rule here: the rule takes rows from the bottom
    // only, so the numbers above stay right.
    updateID();
    RetainSplay_On_ChangeinModels();
    ApplyWideArrayRule();
    UpdateLsData();
}

// Puts back each row's splay from the system's elements after the combos were refilled. If the new
// list lacks the old angle, "0°" is tried, and if that is missing too the current entry stays. An
// old "3°" with choices 0, 1 and 2 thus becomes "0°".
void QelFlownLSObjectSettings::RetainSplay_On_ChangeinModels()
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    const QList<QelSystemLoudSpeakerElement *> elements =
        system ? system->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    for (int row = 0; row < elements.size() && row < Table()->rowCount(); ++row) {
        auto *splay = QelCellFrame::ChildAt<QComboBox>(Table(), row, kFlownPanelSplay);
        if (!splay || splay->count() == 0)
            continue;
        int at = splay->findText(elements.at(row)->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at < 0)
            at = splay->findText(FlownPanelSplayText(0.0), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0)
            splay->setCurrentIndex(at);
    }
}

void QelFlownLSObjectSettings::setRotation()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Update Splay Angle... QelFlownLSObjectSettings::setRotation Start"));
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    QTableWidget *table = Table();
    bool changed = false;
    // A user can pick the entry that is already shown. The search ends at the first row that
    // differs, and if no row does, no calculation or rebuild follows.
    for (int row = 1; row < elements.size() && row < table->rowCount() && !changed; ++row) {
        auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelSplay);
        changed = splay && splay->currentText() != elements.at(row)->getSplayAngle();
    }
    if (!changed)
        return;
    // Every row's splay from row 1 on, degree sign and all.
    for (int row = 1; row < table->rowCount() && row < elements.size(); ++row) {
        if (auto *splay = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelSplay))
            elements.at(row)->setSplayAngle(splay->currentText());
    }
    // The centre of gravity set on the scene below is read from rigResult, so the calculation has
    // to come first. RigCalculator reads the rows, which already show the new splay.
    RigCalculator();
    if (QelSystemObject *scene = system->GetModelObject()) {
        // Converts with the same pair of units as the write-back, metres to millimetres, so 1.5
        // becomes 1500.
        const double toMillimetres = QelUnitManager::GetUnitFactor(2, 0, QEL_UNIT_DISTANCE);
        const double cog[3] = {rigResult->xCog * toMillimetres, rigResult->yCog * toMillimetres,
                               rigResult->zCog * toMillimetres};
        scene->SetCOGPosition(cog);
    }
    emit loudspeakerUpdatedFromObjSettings(system);
    // Comes last because it replaces the system's elements; the pointers in the local list must
    // not be used after it.
    UpdateLsData();
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Update Splay Angle... QelFlownLSObjectSettings::setRotation End"));
}

// Works from the elements to the rows, the reverse of a user's pick. Setting an index here does
// not run setRotation, which listens to user picks only.
void QelFlownLSObjectSettings::UpdateOnAutosplay(QelSystemLoudSpeakerArray *system)
{
    const QList<QelSystemLoudSpeakerElement *> elements =
        system ? system->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    for (int row = 1; row < elements.size() && row < Table()->rowCount(); ++row) {
        auto *splay = QelCellFrame::ChildAt<QComboBox>(Table(), row, kFlownPanelSplay);
        if (!splay)
            continue;
        const int at = splay->findText(elements.at(row)->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An angle the row does not offer falls back to the first choice, and the write-back below
        // then stores that choice in the new element.
        splay->setCurrentIndex(at >= 0 ? at : 0);
    }
    if (QelFlownLoudSpeakerArray *bound = GetBoundSystem()) {
        // The fields show the placement as the anchor has it now: the tilt
        // Auto-Splay gave it, and the position and toe the Auto-Splay window
        // moved it to. Showing them is no edit (nor their rounding one); the
        // write-back below would otherwise put the panel's older placement
        // back into the anchor.
        road.ShowPlacement(false);
        emit loudspeakerUpdatedFromObjSettings(bound);
    }
    UpdateLsData();
}

// Only announces the edit. The work for a new model is done by setModels, which runs on a user's
// pick.
void QelFlownLSObjectSettings::ModelComboTextChanged(QString)
{
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
}

void QelFlownLSObjectSettings::SplayComboIndexChange(int)
{
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
}

// UpdateLsData calls this after it has stored the new elements, so it writes into those and not
// into the replaced ones. It covers rowCount rows, which must match the table by then.
void QelFlownLSObjectSettings::UpdateCenetrLineData()
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    QTableWidget *table = Table();
    // A rigging frame never carries a centre line, whatever its hidden button says.
    const auto isFrame = [table](int row) {
        auto *model = QelCellFrame::ChildAt<QComboBox>(table, row, kFlownPanelModel);
        QelRigConstraints *constraints = model ? FlownPanelRig(model->currentText()) : nullptr;
        return constraints && constraints->isGridModel();
    };
    QelSettingsRowRouting::RowsIntoElements(table, kFlownRoutingColumns, rowCount, system->getLsSystemelement(),
                                            isFrame);
}

void QelFlownLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    // The anchor moves to the rear reference point of the new top cabinet;
    // the fields show where it went.
    if (GetBoundSystem() && road.Scene())
        UpdateSpeakerReferencePoint(true);
}

void QelFlownLSObjectSettings::onIndividualCenterlineToggled(bool checked)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!system || !button)
        return;
    const int row = button->property("id").toInt();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    if (row < 0 || row >= elements.size())
        return;
    // The element is set before the scene and the preview copy are told to update, since both show
    // lines for the same element records.
    elements.at(row)->setIsCenterLine(checked);
    if (QelSystemObject *scene = system->GetModelObject())
        scene->UpdateCenterLinesToggle();
    // The copy lists the same element records: its lines follow, then the
    // rows go back into the system.
    QelSystemObject *copy = road.PreviewObject();
    QelSystemLoudSpeakerArray *own = copy ? copy->GetLsArray() : nullptr;
    // The write-back happens only when a preview copy lists this row. Otherwise the toggle ends
    // with the element and the scene object updated.
    if (own && row < own->getLsSystemelement().size()) {
        copy->UpdateCenterLinesToggle();
        road.preview.Render();
        UpdateLsData();
    }
}

void QelFlownLSObjectSettings::populateOutputChannels(QString processorName)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (isHidden() || !system)
        return;
    // A direct call has no sender and so no row: the change is still announced, but no output list
    // is refilled.
    const QVariant row = sender() ? sender()->property("processorName") : QVariant();
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
    auto *output = row.isValid() ? QelCellFrame::ChildAt<QComboBox>(Table(), row.toInt(), kFlownPanelOutput) : nullptr;
    if (!output)
        return;
    QelSettingsRowRouting::OutputsAfterProcessor(output, Support::ActiveProject(), processorName,
                                                 system->getLsSystemelement(), row.toInt());
}

void QelFlownLSObjectSettings::updateOutputChannel(QString opChName)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    // "Select Channel" leaves the element's channel as it was.
    const QVariant row = sender() ? sender()->property("outputChannel") : QVariant();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // Takes the empty text that a cleared combo reports, and the placeholder, as no choice. The
    // row is also checked against the element list, because a combo can report before its element
    // exists.
    if (!opChName.isEmpty() && opChName != Routing::SELECT_CHANNEL && row.isValid() && row.toInt() >= 0
        && row.toInt() < elements.size())
        elements.at(row.toInt())->setOutputChannel(opChName);
    if (!road.isUpdatingFields)
        emit FlownSpeakerSettingsChanged(true);
}

void QelFlownLSObjectSettings::UpdateProcessorList()
{
    QelSettingsRowRouting::RefillProcessorsByPosition(Table(), kFlownRoutingColumns, GetBoundSystem() != nullptr);
}

void QelFlownLSObjectSettings::UpdateOutputChannelList()
{
    QelSettingsRowRouting::RefillOutputs(Table(), kFlownRoutingColumns, GetBoundSystem() != nullptr);
}

void QelFlownLSObjectSettings::DeleteFromProcessorList()
{
    QelSettingsRowRouting::RefillProcessorsByName(Table(), kFlownRoutingColumns);
}
