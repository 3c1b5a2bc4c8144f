// The ground-stacked page's elements table: the rows and their cell frames,
// the rows built from the bound record, a cabinet put on top and the top one
// taken away, the numbering, the write-back into the record (bottom first),
// the splay and per-cabinet centre-line slots and the processor and output
// combos of every row.
#include "Panels/QelGroundStackedLSObjectSettings.h"

#include "Insert/QelGroundStackRules.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Rigging/QelRigConstraints.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelRigCalculatorSupport.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Application/QelLogWriter.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGroundStackedLSObjectSettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace GsRowRules = QelGroundStackRules;
namespace GsRowRouting = QelProcessorRouting;

namespace {

// BuildRow hands these keys to Put and the combo getters hand the same ones to NamedAs, so a
// widget is found again only under the key it was stored with. kGsRowButtonKey is different: it
// names a property that holds the button's address.
const char *const kGsRowModelKey = "systemElementsModelsFrame";
const char *const kGsRowSplayKey = "systemElementsSplayFrame";
const char *const kGsRowButtonKey = "buttonFrame";
const char *const kGsRowProcessorKey = "systemElementsProcessorNameFrame";
const char *const kGsRowOutputKey = "systemElementsOutputChannelFrame";
const QString kGsRowCentreLineStyle = QStringLiteral(
    "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}");

// Makes the combo shared by the model, splay, processor and output columns. It has no parent until
// Put places it in a cell.
QelCustomComboBox *GsRowCombo()
{
    auto *combo = new QelCustomComboBox;
    // The delegate is a child of the combo because setItemDelegate takes no ownership; this way it
    // goes when the combo goes.
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

// The current item's text read by index: an empty combo gives "".
QString GsRowItemText(const QComboBox *combo)
{
    return combo && combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

// Selects a text only if the list offers it, otherwise the current choice stays. A stored splay
// that the new pair of cabinets no longer allows thus leaves a freshly filled combo on its first
// item. The change is made in code, so activated and textActivated stay silent, while
// currentIndexChanged and currentTextChanged still fire.
void GsRowSelect(QComboBox *combo, const QString &text)
{
    if (!combo)
        return;
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// ---------------------------------------------------------------- cells

QTableWidget *QelGroundStackedLSObjectSettings::Table() const
{
    return ui->systemElements_tableWidget;
}

// Rows count from the top, with row 0 the highest cabinet. The columns are 0 id, 1 model, 2 splay,
// 3 centre line, 4 processor and 5 output. Callers test the result for null, as a row number
// worked out from an element may lie outside the table.
QComboBox *QelGroundStackedLSObjectSettings::ModelCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, 1), kGsRowModelKey);
}

// The bottom row is built without a splay combo, and the callers read null as "this cabinet adds
// no splay", so keep null distinct from an empty combo.
QComboBox *QelGroundStackedLSObjectSettings::SplayCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, 2), kGsRowSplayKey);
}

QPushButton *QelGroundStackedLSObjectSettings::CentreButton(int row) const
{
    return QelCellFrame::ChildAt<QPushButton>(Table(), row, 3);
}

QComboBox *QelGroundStackedLSObjectSettings::ProcessorCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, 4), kGsRowProcessorKey);
}

QComboBox *QelGroundStackedLSObjectSettings::OutputCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, 5), kGsRowOutputKey);
}

QLabel *QelGroundStackedLSObjectSettings::IdLabel(int row) const
{
    return QelCellFrame::ChildAt<QLabel>(Table(), row, 0);
}

// Puts one row on top of the table. Its element number, the cabinet's index in the bottom-first
// record, is stored on the widgets, where the slots read it back through sender(). With three rows
// standing, the new row is element 3 in row 0 and element 0 moves down to row 3. Since rows come
// and go at the top, the numbers stored in the other rows stay right.
void QelGroundStackedLSObjectSettings::BuildRow(const GsPanelRow &row)
{
    using namespace QelCellFrame;
    QTableWidget *table = Table();
    // Taken before rowCount grows at the end, so the first row built is element 0.
    const int element = rowCount;
    table->insertRow(0);
    // Column 0.
    auto *id = new QLabel(row.idText);
    QFrame *idFrame = Put(table, 0, 0, id, nullptr, kNoMargins, Qt::AlignHCenter);
    // Column 1.
    QelCustomComboBox *model = GsRowCombo();
    if (row.minimumModelWidth)
        model->setMinimumWidth(165);
    QelObjectSettingsSupport::FillModelList(model, row.models);
    GsRowSelect(model, row.model);
    // A null text means that no tooltip was given, which differs from an empty one; the bottom row
    // built from the record has none.
    if (!row.modelToolTip.isNull())
        model->setToolTip(row.modelToolTip);
    model->setProperty("ColumnNumber", element);
    // The activated signal comes from a user's pick alone, so the refills in setModels cannot call
    // setModels again.
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &QelGroundStackedLSObjectSettings::setModels);
    Put(table, 0, 1, model, kGsRowModelKey, kComboMargins, Qt::AlignVCenter);
    // Column 2: none in the bottom row.
    if (row.withSplay) {
        QelCustomComboBox *splay = GsRowCombo();
        splay->addItems(row.splays);
        GsRowSelect(splay, row.splay);
        Put(table, 0, 2, splay, kGsRowSplayKey, kComboMargins, Qt::AlignVCenter);
        // textActivated, for the same reason: selecting a splay in code does not start a
        // write-back through setRotation.
        connect(splay, &QComboBox::textActivated, this,
                &QelGroundStackedLSObjectSettings::setRotation);
    }
    // Column 3: wired only once the button has its state.
    auto *button = new QPushButton;
    button->setCheckable(true);
    button->setChecked(row.centreLine);
    button->setFixedSize(60, 28);
    button->setStyleSheet(kGsRowCentreLineStyle);
    button->setProperty("id", element);
    connect(button, &QPushButton::toggled, this, &QelGroundStackedLSObjectSettings::onIndividualCenterlineToggled);
    // The address is kept as a plain number on the id frame or on the button's own frame, as the
    // row asks. It owns nothing and is good only while the button lives.
    QFrame *buttonFrame = Put(table, 0, 3, button, nullptr, kNoMargins);
    (row.buttonOnIdFrame ? idFrame : buttonFrame)
        ->setProperty(kGsRowButtonKey, QVariant::fromValue<quint64>(quint64(reinterpret_cast<quintptr>(button))));
    // Column 4: the pick comes after the connection, so that it fills the
    // row's outputs the way a user's pick does (nothing while binding).
    QelCustomComboBox *processor = GsRowCombo();
    processor->setProperty("processorName", element);
    processor->addItems(row.processors);
    if (row.stored) {
        connect(processor, &QComboBox::currentTextChanged, this,
                &QelGroundStackedLSObjectSettings::populateOutputChannels);
        GsRowSelect(processor, row.processor);
        processor->setProperty("currentProcessor", row.processor);
    } else {
        // In a new row the pick comes before the connection, because the cabinet's record is
        // appended only after BuildRow returns and there is no element yet to take the processor.
        GsRowSelect(processor, row.processor);
        connect(processor, &QComboBox::currentTextChanged, this,
                &QelGroundStackedLSObjectSettings::populateOutputChannels);
    }
    Put(table, 0, 4, processor, kGsRowProcessorKey, kComboMargins, Qt::AlignVCenter);
    // Column 5.
    QelCustomComboBox *output = GsRowCombo();
    output->setProperty("outputChannel", element);
    // The "no channel" entry holds index 0, so real outputs start at index 1;
    // populateOutputChannels relies on this when it picks the first one.
    output->addItem(GsRowRouting::SELECT_CHANNEL);
    output->addItems(row.outputs);
    Put(table, 0, 5, output, kGsRowOutputKey, kComboMargins, Qt::AlignVCenter);
    if (row.stored) {
        // The panel is the lambda's context, so sender() inside updateOutputChannel is still this
        // combo and its element number can be read. Clearing the list gives index -1, for which
        // itemText returns an empty text, and that is then written as the channel.
        connect(output, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, output](int index) { updateOutputChannel(output->itemText(index)); });
        GsRowSelect(output, row.output);
        output->setProperty("currentOutput", row.output);
    } else {
        GsRowSelect(output, row.output);
        if (row.outputConnected)
            connect(output, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    [this, output](int index) { updateOutputChannel(output->itemText(index)); });
    }
    table->verticalHeader()->setDefaultSectionSize(35);
    // From here on element k stands in row rowCount - 1 - k. This count is kept beside the table's
    // own, so rows must be added and removed through BuildRow and RemoveTopRow to keep the two
    // equal.
    ++rowCount;
}

// Takes the row away from the table alone; the record keeps its cabinet until the caller runs
// UpdateLsData. The check for an empty table keeps rowCount from going below zero.
void QelGroundStackedLSObjectSettings::RemoveTopRow()
{
    if (Table()->rowCount() == 0)
        return;
    Table()->removeRow(0);
    --rowCount;
}

// Leaves the model and splay cells as they are, so a grid can still be exchanged for another model
// while its other cells are hidden.
void QelGroundStackedLSObjectSettings::SetRowCellsVisible(int row, bool visible)
{
    QWidget *cells[] = {IdLabel(row), CentreButton(row), ProcessorCombo(row), OutputCombo(row)};
    for (QWidget *cell : cells) {
        if (cell)
            cell->setVisible(visible);
    }
}

// ---------------------------------------------------------------- building

void QelGroundStackedLSObjectSettings::updateElementsTable(int count, QList<QelSystemLoudSpeakerElement *> elements)
{
    // Builds the rows from the bottom cabinet up. Existing rows are not cleared here: the element
    // numbers match the list only when the table is empty and rowCount is 0 at the start. A count
    // larger than the list is cut to the list's size, and without a project no row is built.
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    const int n = qMin(count, int(elements.size()));
    for (int k = 0; project && k < n; ++k) {
        const QelSystemLoudSpeakerElement *element = elements.at(k);
        // Stops instead of skipping, since a gap would shift the element numbers of the rows above
        // against their places in the record.
        if (!element)
            break;
        GsPanelRow row;
        row.idText = QString::number(k + 1);
        // The models that may stand on what the row below now shows.
        QComboBox *below = k > 0 ? ModelCombo(0) : nullptr;
        // Row 0 is still the cabinet below, because the new row is not inserted yet. The list
        // follows the model that row shows, which may differ from the stored one when that was not
        // on offer.
        row.models = k == 0 ? QelProductNames::GetGroundStackLoudpeakerDefault()
                            : GsRowRules::AllowedNext(GsRowRules::Constraints(GsRowItemText(below)));
        row.model = element->getModel();
        if (k > 0)
            row.modelToolTip = element->getModel();
        row.minimumModelWidth = true;
        row.withSplay = k > 0;
        if (k > 0 && elements.at(k - 1)) {
            row.splays = GsRowRules::SplayItems(GsRowRules::Constraints(element->getModel()),
                                                elements.at(k - 1)->getModel());
            row.splay = element->getSplayAngle();
        }
        row.centreLine = element->getIsCenterLine();
        row.buttonOnIdFrame = true;
        row.processors = GsRowRouting::ProcessorChoices(project, false);
        row.processor = element->getProcessorName();
        // A stored processor that the project does not know adds no outputs, so the row offers
        // just the "no channel" entry.
        if (project->GetProcessorByName(element->getProcessorName()))
            row.outputs = GsRowRouting::OutputLabels(project, element->getProcessorName());
        row.output = element->getOutputChannel();
        row.stored = true;
        BuildRow(row);
    }
    // Runs once after the loop, as the calculator reads the complete set of rows from the table
    // rather than the list passed in.
    RigCalculator();
    updateID();
}

// Numbers the cabinets from the bottom up and passes over grids, whose id, centre-line, processor
// and output cells are hidden. A grid under two cabinets gives them 1 and 2 and leaves idCounter
// at 3, the number for the next cabinet. The shown id is therefore not the element number: the
// cabinet labelled 1 is element 1 here, but element 0 without the grid.
void QelGroundStackedLSObjectSettings::updateID()
{
    idCounter = 1;
    for (int row = Table()->rowCount() - 1; row >= 0; --row) {
        QelRigConstraints *constraints = GsRowRules::Constraints(GsRowItemText(ModelCombo(row)));
        // A model without constraints ends the numbering; the rows above it keep the labels and
        // visibility they had.
        if (!constraints)
            return;
        const bool grid = GsRowRules::IsGrid(GsRowItemText(ModelCombo(row)));
        SetRowCellsVisible(row, !grid);
        if (grid)
            continue;
        if (QLabel *id = IdLabel(row))
            id->setText(QString::number(idCounter));
        ++idCounter;
    }
}

// ---------------------------------------------------------------- insert and delete

void QelGroundStackedLSObjectSettings::on_insertElementGroundStackLS_clicked()
{
    QTableWidget *table = Table();
    // A full stack takes no more cabinets.
    if (rowCount >= kMostRows) {
        table->scrollToTop();
        return;
    }
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!project || !system || table->rowCount() == 0)
        return;
    // The top cabinet as it stands.
    const QString model = GsRowItemText(ModelCombo(0));
    // The old top cabinet's settings must be read before BuildRow, after which row 0 is the new
    // cabinet.
    const QString splay = SplayCombo(0) ? SplayCombo(0)->currentText() : QStringLiteral(" ");
    const bool centreLine = CentreButton(0) && CentreButton(0)->isChecked();
    const QString processor = ProcessorCombo(0) ? ProcessorCombo(0)->currentText() : QStringLiteral(" ");
    const QString output = OutputCombo(0) ? OutputCombo(0)->currentText() : QStringLiteral(" ");
    // Only a model that carries another may get a cabinet on top.
    QelRigConstraints *constraints = GsRowRules::Constraints(model);
    const QStringList allowed = GsRowRules::AllowedNext(constraints);
    // The test for null also protects the isGridModel call further down.
    if (!constraints || allowed.isEmpty())
        return;
    // The new top row offers what may stand on the old top cabinet.
    GsPanelRow row;
    // updateID left idCounter one past the highest number given, which is the new cabinet's. The
    // numbering is done again once the row stands.
    row.idText = QString::number(idCounter);
    row.models = allowed;
    row.model = allowed.first();
    row.modelToolTip = allowed.first();
    row.splays = GsRowRules::SplayItems(GsRowRules::Constraints(allowed.first()), model);
    row.processors = GsRowRouting::ProcessorChoices(project, true);
    const QString first = GsRowRouting::FirstProcessorName(project);
    row.processor = first;
    if (!first.isEmpty() && project->GetProcessorByName(first)) {
        row.outputs = GsRowRouting::OutputLabels(project, first);
        // value(0) gives an empty text when the processor has no outputs, where first() would need
        // a non-empty list.
        row.output = row.outputs.value(0);
    }
    // Connected also in a project without processors, so that a processor
    // picked later still reaches the record.
    row.outputConnected = true;
    BuildRow(row);
    // The new top cabinet's record, so that the row's slots find it.
    QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // Appended at the end because the record is bottom first, which makes its index equal to the
    // element number BuildRow stored. It must be there before the selections below, whose signals
    // write the processor and the channel into it.
    elements.append(new QelSystemLoudSpeakerElement(GsRowItemText(ModelCombo(0)), GsRowItemText(SplayCombo(0)),
                                                    CentreButton(0)->isChecked(), GsRowItemText(ProcessorCombo(0)),
                                                    GsRowItemText(OutputCombo(0))));
    system->setLsSystemelement(elements);
    // What the cabinet below carried, where the new row offers it.
    if (!constraints->isGridModel()) {
        // The splay is taken over only if the new pair of cabinets offers it; otherwise the row
        // keeps its present one. A grid below has nothing to hand on, as its own cells are hidden.
        GsRowSelect(SplayCombo(0), splay);
        if (QPushButton *button = CentreButton(0)) {
            // Without the blocker, toggled would run onIndividualCenterlineToggled, which can
            // start a full write-back before the processor and the output are set.
            const QSignalBlocker blocker(button);
            button->setChecked(centreLine);
        }
        // Processor before output: a changed processor makes populateOutputChannels refill the
        // output list and pick its first output, which would overwrite an output chosen earlier.
        GsRowSelect(ProcessorCombo(0), processor);
        GsRowSelect(OutputCombo(0), output);
    }
    updateID();
    UpdateLsData();
    if (!road.isUpdatingFields)
        emit GroundStackSpeakerSettingsChanged(true);
    table->scrollToTop();
}

// A stack at kFewestRows keeps its cabinets and the table just scrolls to the top. The ids are
// renumbered before the write-back, as the removed row held the highest one.
void QelGroundStackedLSObjectSettings::on_deleteElementGroundStackLS_clicked()
{
    if (rowCount > kFewestRows && road.Bound()) {
        // The write-back gives every row a fresh record and frees the
        // replaced ones, the top cabinet's among them.
        RemoveTopRow();
        updateID();
        UpdateLsData();
        if (!road.isUpdatingFields)
            emit GroundStackSpeakerSettingsChanged(true);
    }
    Table()->scrollToTop();
}

// ---------------------------------------------------------------- write-back

void QelGroundStackedLSObjectSettings::UpdateLsData()
{
    // Rebuilds the bound stack's record from what the table shows, then the figures, the scene
    // object and the preview from that record. The existing elements are replaced, not edited, so
    // element pointers fetched before a call must not be used after it.
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    // A panel bound by name only finds its stack now.
    if (!road.Bound() && project)
        road.boundSystem = project->groundStackedArrays.value(road.systemName, nullptr);
    QelGroundLoudSpeakerArray *system = GetBoundSystem();
    QelSystemLoudSpeakerAnchor *anchor = system ? system->getAnchor() : nullptr;
    // Leaves before any element is created, so none is allocated without a stack to hold it.
    if (!anchor)
        return;
    // The rows as fresh records, top row first; each record goes to the front, so the list is bottom first.
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    // One entry for each row, top row first, while the elements list runs bottom first; for three
    // rows, entry 0 here belongs to element 2.
    QList<QList<double>> allowedSplays;
    const int rows = Table()->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString model = GsRowItemText(ModelCombo(row));
        QComboBox *splayCombo = SplayCombo(row);
        // The bottom cabinet's splay: one U+0000 under others (the project
        // writer drops the last character), empty alone.
        const QString splay = splayCombo ? GsRowItemText(splayCombo) : rows > 1 ? QString(QChar(0)) : QString();
        // A grid's button is hidden but may still be checked from the model shown before, so its
        // state is not stored.
        const bool centreLine = CentreButton(row) && CentreButton(row)->isChecked() && !GsRowRules::IsGrid(model);
        elements.prepend(new QelSystemLoudSpeakerElement(model, splay, centreLine, GsRowItemText(ProcessorCombo(row)),
                                                         GsRowItemText(OutputCombo(row))));
        counts[model] += 1;
        QList<double> options;
        for (int i = 0; splayCombo && i < splayCombo->count(); ++i)
            options << InsertCommitSplay(splayCombo->itemText(i));
        // The bottom row gets the single angle 0.0, which keeps the lists in step with the rows.
        allowedSplays << (splayCombo ? options : QList<double>{0.0});
    }
    // Placement, the reference side and the rows into the stack.
    road.FieldsToAnchor(anchor);
    if (QelGroundLoudSpeakerAnchor *ground = system->getGroundAnchor())
        ground->setIsFront(ui->frontRefPt->isChecked());
    // The old elements are remembered here and freed at the very end, because the preview copy
    // still points to them until it receives the new list.
    const QList<QelSystemLoudSpeakerElement *> replaced = system->getLsSystemelement();
    system->setLsSystemelement(elements);
    system->setCountModel(counts);
    // The figures of the rows just stored; the currents go onto the anchor.
    RigCalculator();
    // These are globals that the RigCalculator call just above has filled; read any earlier, they
    // would put the previous run's currents on the anchor.
    anchor->setecTotal_100(ecTotalVal_100_GroundLS_OS);
    anchor->setEcTotal_115(ecTotalVal_115_GroundLS_OS);
    anchor->setEcTotal_230(ecTotalVal_230_GroundLS_OS);
    // The consumption just stored is announced to whoever shows it.
    if (project && project->projectSettings)
        emit electricalConsumptionValueChanged(project->projectSettings->electricalVoltage);
    // The scene object is rebuilt from the new rows.
    QelSystemObject *scene = system->GetModelObject();
    if (scene) {
        // The splay lists are handed over before the scene is rebuilt, and only when they differ
        // from the ones it holds.
        if (scene->GetAllowedSplayLists() != allowedSplays)
            scene->SetAllowedSplayLists(allowedSplays);
        scene->UpdateDataWithChangeInModelForGS();
        // The property records take the size of the new mesh, as the object
        // built from the same record when the project is reopened is sized.
        scene->Initialize();
        emit ModelChanged(system, xCog_GroundLS_OS, yCog_GroundLS_OS, zCog_GroundLS_OS);
    }
    // The preview copy borrows the record's list: it takes the new one
    // before the replaced records go.
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            // FieldsToAnchor was given the stack's anchor, so the preview's own anchor gets the
            // centre-line state separately.
            if (own->getAnchor())
                own->getAnchor()->setIsCenterLine(ui->centreLine->isChecked());
            own->setLsSystemelement(elements);
        }
        if (scene)
            PlacePreviewByFields(true);
        road.preview.Render();
    }
    // Comes last, when both the stack and the preview hold the new list. A stack that does not own
    // its cabinets leaves the old elements alone.
    if (system->getOwnsCabinets())
        DeleteReplacedElements(replaced, elements);
}

// ---------------------------------------------------------------- row slots

void QelGroundStackedLSObjectSettings::setRotation(QString)
{
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelGroundStackedLSObjectSettings::setRotation Start"));
    // The text passed in is not used; instead the rows are compared with the record until one
    // differs. Picking the splay that is already stored thus causes no rebuild and no change
    // signal.
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!system)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const int n = elements.size();
    bool differs = false;
    for (int row = 0; row < Table()->rowCount() && !differs; ++row) {
        QComboBox *splay = SplayCombo(row);
        // With four elements, row 0 is element 3 and row 3 is element 0. That bottom row has no
        // splay combo and is skipped, so the special text stored as its splay is never compared.
        const int k = n - 1 - row;
        if (!splay || k < 0 || !elements.at(k))
            continue;
        differs = splay->currentText() != elements.at(k)->getSplayAngle();
    }
    if (!differs)
        return;
    // The write-back may free the elements compared above, so the local list must not be read
    // after this call.
    UpdateLsData();
    if (!road.isUpdatingFields)
        emit GroundStackSpeakerSettingsChanged(true);
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelGroundStackedLSObjectSettings::setRotation End"));
}

void QelGroundStackedLSObjectSettings::onIndividualCenterlineToggled(bool toggled)
{
    // Works only as a slot of a row's button, since the cabinet is found through the sender's "id"
    // property; a direct call returns without effect.
    auto *button = qobject_cast<QPushButton *>(sender());
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!button || !system || !button->property("id").isValid())
        return;
    const int k = button->property("id").toInt();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    if (k < 0 || k >= elements.size() || !elements.at(k))
        return;
    // The flag goes into the element before the scene and the preview are redrawn. The preview
    // borrows the same elements from the record, so it needs no copy of the flag.
    elements.at(k)->setIsCenterLine(toggled);
    if (QelSystemObject *scene = road.Scene())
        scene->UpdateCenterLinesToggle();
    QelSystemObject *copy = road.PreviewObject();
    QelSystemLoudSpeakerArray *own = copy ? copy->GetLsArray() : nullptr;
    if (!own || k >= own->getLsSystemelement().size())
        return;
    copy->UpdateCenterLinesToggle();
    road.preview.Render();
    UpdateLsData();
}

// ---------------------------------------------------------------- processors and outputs

void QelGroundStackedLSObjectSettings::populateOutputChannels(QString processorName)
{
    // Ignores processor changes while the panel is hidden or has no stack, and calls that do not
    // come from a processor combo, as the element number is read from the sender.
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (isHidden() || !system)
        return;
    const QVariant property = sender() ? sender()->property("processorName") : QVariant();
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (!property.isValid() || !project)
        return;
    const int k = property.toInt();
    if (!road.isUpdatingFields)
        emit GroundStackSpeakerSettingsChanged(true);
    // Turns the element number back into a row: with five rows, element 4 is row 0 and element 0
    // is row 4.
    QComboBox *output = OutputCombo(rowCount - 1 - k);
    if (system->getLsSystemelement().isEmpty() || !output)
        return;
    // Live signals: every change of the list reaches the record through updateOutputChannel.
    output->clear();
    output->addItem(GsRowRouting::SELECT_CHANNEL);
    if (project->GetProcessorByName(processorName)) {
        const QStringList labels = GsRowRouting::OutputLabels(project, processorName);
        output->addItems(labels);
        // Index 1 is the first real output. For a connected row the channel in the record passes
        // from empty, through the "no channel" entry, to this output; a processor the project does
        // not know leaves it at the "no channel" entry.
        if (!labels.isEmpty())
            output->setCurrentIndex(1);
    }
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    if (k >= 0 && k < elements.size() && elements.at(k)) {
        // Written directly as well, because an output combo is connected only when its row was
        // built that way.
        elements.at(k)->setOutputChannel(output->currentText());
        elements.at(k)->setProcessorName(processorName);
    }
    emit SpeakerProcessorChannelChange();
}

void QelGroundStackedLSObjectSettings::updateOutputChannel(QString opChName)
{
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!system)
        return;
    const QVariant property = sender() ? sender()->property("outputChannel") : QVariant();
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // Without a sender that carries the property, k is -1 and no element is written, yet the
    // signals below still go out.
    const int k = property.isValid() ? property.toInt() : -1;
    if (k >= 0 && k < elements.size() && elements.at(k))
        elements.at(k)->setOutputChannel(opChName);
    emit SpeakerProcessorChannelChange();
    if (!road.isUpdatingFields)
        emit GroundStackSpeakerSettingsChanged(true);
}

// Refreshes the names in the processor combos while the rows keep their choices. Both positions
// are read before the clearing, which resets the current index.
void QelGroundStackedLSObjectSettings::UpdateProcessorList()
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (!project || !road.Bound() || Table()->rowCount() == 0)
        return;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        QComboBox *processor = ProcessorCombo(row);
        QComboBox *output = OutputCombo(row);
        if (!processor)
            continue;
        const int processorIndex = processor->currentIndex();
        const int outputIndex = output ? output->currentIndex() : -1;
        // Blocked, because clearing the processor combo would otherwise run populateOutputChannels
        // and replace the row's output. QSignalBlocker accepts null, so a row without an output
        // combo needs no test here.
        const QSignalBlocker processors(processor);
        const QSignalBlocker outputs(output);
        processor->clear();
        processor->addItems(GsRowRouting::ProcessorChoices(project, false));
        // Positions, not texts: a renamed processor keeps its place.
        if (!project->processorNames.isEmpty()) {
            processor->setCurrentIndex(processorIndex);
            if (output)
                output->setCurrentIndex(outputIndex);
        }
    }
}

void QelGroundStackedLSObjectSettings::UpdateOutputChannelList()
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (!project || !road.Bound())
        return;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        QComboBox *processor = ProcessorCombo(row);
        QComboBox *output = OutputCombo(row);
        if (!processor || !output)
            continue;
        // The output is kept by position. If the new list is shorter than that position, or stays
        // empty because the processor is unknown, the combo ends with nothing selected.
        const int outputIndex = output->currentIndex();
        const QSignalBlocker blocker(output);
        output->clear();
        if (project->GetProcessorByName(processor->currentText())) {
            output->addItem(GsRowRouting::SELECT_CHANNEL);
            output->addItems(GsRowRouting::OutputLabels(project, processor->currentText(), 16));
        }
        output->setCurrentIndex(outputIndex);
    }
}

void QelGroundStackedLSObjectSettings::DeleteFromProcessorList()
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (!project)
        return;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        QComboBox *processor = ProcessorCombo(row);
        QComboBox *output = OutputCombo(row);
        if (!processor)
            continue;
        // Live signals: the records follow what is left.
        const QString processorText = processor->currentText();
        // Both texts are read before the clearing, whose signal already makes
        // populateOutputChannels rebuild this row's outputs.
        const QString outputText = output ? output->currentText() : QString();
        processor->clear();
        processor->addItems(GsRowRouting::ProcessorChoices(project, true));
        // Matches by text, since positions shift after a deletion: with A, B and C, a row on C
        // finds it again one place higher once B is gone. The output follows the processor, whose
        // selection refills the output list. A row whose processor is gone stays on the first
        // choice of the new list.
        if (project->processorNames.contains(processorText)) {
            GsRowSelect(processor, processorText);
            GsRowSelect(output, outputText);
        }
    }
}
