// The point-source panel's element table: one row per cabinet (model, splay,
// centre line, processor, output), each cell a frame holding one widget; the
// fill from the system, adding within the total-splay cap and removing rows,
// the model and splay rules with the point-source lists, the reference
// loudspeaker (list, move, mid-point), and the rows' processor reactions.
#include "Panels/QelPointSourceLSObjectSettings.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelPointSourceLSObjectSettingsColumns.h"
#include "Panels/QelPointSourceRules.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPointSourceLSObjectSettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;
using PsTableRules = QelPointSourceRules;

namespace {

const char kPsTableModelKey[] = "systemElementsModelsFrame";
const char kPsTableSplayKey[] = "systemElementsSplayFrame";
const char kPsTableCentreKey[] = "buttonFrame";
const char kPsTableProcessorKey[] = "systemElementsProcessorNameFrame";
const char kPsTableOutputKey[] = "systemElementsOutputChannelFrame";
// The delete slot stops at this count, so the table keeps at least two rows when cabinets are
// removed one by one.
constexpr int kPsTableMinRows = 2;
// Zero-based position in a splay list, so the fifth entry. setModels reads it only where the list
// holds more than four entries.
constexpr int kPsTablePresetSplay = 4;

const QString kPsTableToggleStyle = QStringLiteral(
    "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}");

// The splay texts remembered per row between a model or reference change and
// the reselection that follows it, and the cap of the current first model.
QStringList pointSourceSplayList_obj_Set;
// The starting value is not compared with anything: the add slot and setRotation both set the cap
// from row 0's model just before they check it. As file-level variables, the cap and the
// remembered splays are shared by all instances of the panel.
double maxAngleOS = 320.0;

// Null stands for an empty name as well as for a model the registry does not know, so callers test
// the result before using it.
QelRigConstraints *PsTableRig(const QString &model)
{
    return model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
}

// An empty list has two meanings: the model is unknown, or nothing may hang below it. The add slot
// and setModels treat both as the end of the array; UpdateSetModels tells them apart by asking
// PsTableRig first.
QStringList PsTableAllowedNext(const QString &model)
{
    QelRigConstraints *constraints = PsTableRig(model);
    return constraints ? constraints->GetallowedNextRiggableObjectsPS() : QStringList();
}

bool PsTableHasContexts(const QString &model)
{
    QelRigConstraints *constraints = PsTableRig(model);
    return constraints && !constraints->GetRigContextMapPS().isEmpty();
}

// Gives the angles the model may take when it hangs under the named cabinet, in the order of its
// contexts. A pairing with no contexts, or an unknown model, gives an empty list, and the splay
// combo then stays empty.
QVector<double> PsTableAngles(const QString &model, const QString &above)
{
    QVector<double> angles;
    if (QelRigConstraints *constraints = PsTableRig(model)) {
        for (const QelRigContext &context : constraints->GetRigContextMapPS().value(above))
            angles << context.getSplayAngleDegrees();
    }
    return angles;
}

// The delegate is a child of the combo, so it is destroyed along with it.
QelCustomComboBox *PsTableCombo()
{
    auto *combo = new QelCustomComboBox;
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

// Selects by exact, case-sensitive text and reports whether the text was found. If it was not, the
// present selection stays, which callers use to keep the first entry of a new list or to try a
// second text.
bool PsTableSelect(QComboBox *combo, const QString &text)
{
    const int at = combo ? combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (at >= 0)
        combo->setCurrentIndex(at);
    return at >= 0;
}

} // namespace

QComboBox *QelPointSourceLSObjectSettings::RowModel(int row) const
{
    return QelCellFrame::ChildAt<QComboBox>(Table(), row, kPsTableModel);
}

QComboBox *QelPointSourceLSObjectSettings::RowSplay(int row) const
{
    return QelCellFrame::ChildAt<QComboBox>(Table(), row, kPsTableSplay);
}

void QelPointSourceLSObjectSettings::ShowError(const QString &text)
{
    QelMessageBox::ShowCritical(QStringLiteral("Error"), text);
}

// ---------------------------------------------------------------- cells

void QelPointSourceLSObjectSettings::BuildRow(int row, const QStringList &models)
{
    using namespace QelCellFrame;
    // Builds the widgets without connecting them. The caller fills and selects first and calls
    // ConnectRow afterwards, because the processor and output combos signal programmatic changes
    // too.
    QTableWidget *table = Table();
    table->insertRow(row);
    Put(table, row, kPsTableId, new QLabel(QString::number(row + 1)), nullptr, kNoMargins, Qt::AlignHCenter);
    QelCustomComboBox *model = PsTableCombo();
    Support::FillModelList(model, models);
    // Holds the row index in spite of its name; setModels reads it back from the sender. It stays
    // right because rows are added and removed only at the bottom of the table, so no row changes
    // its index.
    model->setProperty("ColumnNumber", row);
    model->setToolTip(model->currentText());
    model->setMinimumWidth(165);
    Put(table, row, kPsTableModel, model, kPsTableModelKey, kComboMargins, Qt::AlignVCenter);
    QelCustomComboBox *splay = PsTableCombo();
    // setRotation reads this from the sender to see whether the edited row belongs to the
    // mid-point pair.
    splay->setProperty("RowNumber", row);
    Put(table, row, kPsTableSplay, splay, kPsTableSplayKey, kComboMargins, Qt::AlignVCenter);
    auto *centre = new QPushButton;
    centre->setCheckable(true);
    centre->setFixedSize(60, 28);
    centre->setStyleSheet(kPsTableToggleStyle);
    centre->setProperty("id", row);
    Put(table, row, kPsTableCentre, centre, kPsTableCentreKey, kNoMargins);
    QelCustomComboBox *processor = PsTableCombo();
    processor->setProperty("processorName", row);
    Put(table, row, kPsTableProcessor, processor, kPsTableProcessorKey, kComboMargins, Qt::AlignVCenter);
    QelCustomComboBox *output = PsTableCombo();
    output->setProperty("outputChannel", row);
    Put(table, row, kPsTableOutput, output, kPsTableOutputKey, kComboMargins, Qt::AlignVCenter);
    table->verticalHeader()->setDefaultSectionSize(35);
}

void QelPointSourceLSObjectSettings::ConnectRow(int row, bool)
{
    QTableWidget *table = Table();
    // The activated signal comes only from a choice by the user, so the many programmatic
    // selections in this class do not start setModels or setRotation again. It also comes when the
    // same entry is picked once more, which is why both slots first compare the table with the
    // system's elements.
    connect(RowModel(row), QOverload<int>::of(&QComboBox::activated), this, &QelPointSourceLSObjectSettings::setModels);
    connect(RowSplay(row), QOverload<int>::of(&QComboBox::activated), this,
            &QelPointSourceLSObjectSettings::setRotation);
    // Added rows get their centre-line connection as filled ones do.
    if (auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, kPsTableCentre))
        connect(centre, &QPushButton::toggled, this, &QelPointSourceLSObjectSettings::onIndividualCenterlineToggled);
    if (auto *processor = QelCellFrame::ChildAt<QComboBox>(table, row, kPsTableProcessor))
        connect(processor, &QComboBox::currentTextChanged, this,
                &QelPointSourceLSObjectSettings::populateOutputChannels);
    // The slot takes the text while the signal carries an index, hence the lambda. An index of -1,
    // as sent when the list is cleared, gives an empty text.
    if (auto *output = QelCellFrame::ChildAt<QComboBox>(table, row, kPsTableOutput))
        connect(output, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, output](int index) { updateOutputChannel(output->itemText(index)); });
}

// Empties the cells only: the rows themselves and rowCount are left as they are.
void QelPointSourceLSObjectSettings::DeleteUIComponents()
{
    QTableWidget *table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            table->removeCellWidget(row, column);
    }
}

void QelPointSourceLSObjectSettings::RemoveRowsBelow(int row)
{
    // The given row stays and becomes the last one. Rows go from the bottom up, and rowCount falls
    // with each, so the member keeps step with the table. With five rows, an argument of 3 removes
    // row 4 and leaves rowCount at 4.
    QTableWidget *table = Table();
    while (table->rowCount() > row + 1) {
        const int last = table->rowCount() - 1;
        for (int column = 0; column < table->columnCount(); ++column)
            table->removeCellWidget(last, column);
        table->removeRow(last);
        --rowCount;
    }
}

// ---------------------------------------------------------------- splay lists

void QelPointSourceLSObjectSettings::FillRowSplays(int row)
{
    // Rebuilds one row's splay list from the models now shown and the current reference entry,
    // then selects the first entry. The earlier choice is lost, so a caller that wants to keep it
    // must remember the text and select it again.
    QComboBox *splay = RowSplay(row);
    QComboBox *model = RowModel(row);
    if (!splay || !model)
        return;
    const int entry = ui->referenceLS->currentIndex();
    const QelPointSourceRowList list = PsTableRules::RowList(row, entry);
    QStringList texts;
    switch (list.source) {
    case QelPointSourceRowList::ZeroOnly:
        texts << PsTableRules::SplayText(0.0);
        break;
    // Row 0 has no cabinet above it, so when the reference lies further down its angles are looked
    // up under the model of row 1.
    case QelPointSourceRowList::OwnUnderNext:
        if (QComboBox *next = RowModel(1))
            texts = PsTableRules::ScaledTexts(PsTableAngles(model->currentText(), next->currentText()), list.factor);
        break;
    // Both rows of a mid-point pair read the lower cabinet's angles and differ only in the factor,
    // 0.5 or -0.5. Their lists therefore have equal length and order, and setRotation relies on
    // this when it gives both rows the same index.
    case QelPointSourceRowList::LowerUnderItself:
        if (QComboBox *lower = RowModel(PsTableRules::ReferenceIndex(entry) + 1))
            texts = PsTableRules::ScaledTexts(PsTableAngles(lower->currentText(), lower->currentText()), list.factor);
        break;
    // Row 0 does not get here: RowList gives it one of the other three sources, so there is a row
    // above to read.
    case QelPointSourceRowList::OwnUnderAbove:
        if (QComboBox *above = RowModel(row - 1))
            texts = PsTableRules::ScaledTexts(PsTableAngles(model->currentText(), above->currentText()), list.factor);
        break;
    }
    // Clearing and refilling would otherwise announce an index and text change for each step.
    const QSignalBlocker blocker(splay);
    splay->clear();
    splay->addItems(texts);
    if (splay->count() > 0)
        splay->setCurrentIndex(0);
}

int QelPointSourceLSObjectSettings::GetReferenceIndex() const
{
    return PsTableRules::ReferenceIndex(ui->referenceLS->currentIndex());
}

void QelPointSourceLSObjectSettings::ChangeSplayAngelSign(int row)
{
    // The rule's lists carry their sign already; a row after the reference
    // is refilled negated about the current reference.
    if (row > GetReferenceIndex())
        FillRowSplays(row);
}

// Refills the reference row, and row 0 when the reference is lower down. Both land on their first
// entry, so setModels and on_referenceLS_activated call RetainSplay_On_ChangeinModels afterwards
// to bring the shown splays back.
void QelPointSourceLSObjectSettings::ChangeSplay(int referenceIndex)
{
    FillRowSplays(referenceIndex);
    if (referenceIndex > 0)
        FillRowSplays(0);
    if (!road.isUpdatingFields)
        emit pointSourceSpeakerSettingsChanged(true);
}

void QelPointSourceLSObjectSettings::UpdateMidPointSplayAngle(QString upper, QString lower)
{
    // The reference index names the upper cabinet of the pair; without a row below it there is no
    // pair to set.
    const int ref = GetReferenceIndex();
    if (!RowModel(ref + 1) || !RowSplay(ref + 1))
        return;
    // Both lists are rebuilt before anything is selected, because a refill puts the row back on
    // its first entry. A text missing from its new list leaves that first entry selected.
    FillRowSplays(ref + 1);
    FillRowSplays(ref);
    for (const auto &pick : {qMakePair(ref + 1, lower), qMakePair(ref, upper)}) {
        QComboBox *splay = RowSplay(pick.first);
        const QSignalBlocker blocker(splay);
        PsTableSelect(splay, pick.second);
    }
}

void QelPointSourceLSObjectSettings::RetainSplay_On_ChangeinModels()
{
    if (!GetBoundSystem())
        return;
    // The remembered list can be longer or shorter than the table after rows were removed, so the
    // loop stops at whichever ends first.
    for (int row = 0; row < Table()->rowCount() && row < pointSourceSplayList_obj_Set.size(); ++row) {
        QComboBox *splay = RowSplay(row);
        if (!splay || splay->count() == 0)
            continue;
        // A splay that changed sides with the reference is found with the
        // sign of its new side.
        const QSignalBlocker blocker(splay);
        const QString kept = pointSourceSplayList_obj_Set.at(row);
        // The text is tried as it was kept, then with the other sign. A kept "4°" in a row that
        // now lies below the reference is found there as "-4°".
        if (!PsTableSelect(splay, kept))
            PsTableSelect(splay, PsTableRules::NegatedText(kept));
    }
    const int entry = ui->referenceLS->currentIndex();
    const int lower = PsTableRules::ReferenceIndex(entry) + 1;
    // Runs after the loop because the remembered text of the lower row is the whole splay, while
    // the lists of the pair hold halves. A remembered "-8°" becomes "4°" in the upper row and
    // "-4°" in the lower one.
    if (PsTableRules::IsMidPoint(entry) && lower < pointSourceSplayList_obj_Set.size()) {
        const QStringList pair = PsTableRules::MidPointPair(pointSourceSplayList_obj_Set.at(lower));
        UpdateMidPointSplayAngle(pair.at(0), pair.at(1));
    }
}

// ---------------------------------------------------------------- fill

void QelPointSourceLSObjectSettings::updateElementsTable(int count, QList<QelSystemLoudSpeakerElement *> elements)
{
    if (elements.isEmpty())
        return;
    // Expects an empty table and a rowCount of 0: rows are inserted from index 0, and the later
    // loops use rowCount as an index limit into the elements.
    QTableWidget *table = Table();
    QelProject *project = Support::ActiveProject();
    // The caller's count may exceed the list; the smaller number keeps the element access below in
    // range.
    count = qMin(count, elements.size());
    for (int i = 0; i < count; ++i) {
        QelSystemLoudSpeakerElement *element = elements.at(i);
        // The first cabinet chooses from the default point-source models, each further one from
        // what the model above it allows.
        QStringList models = i == 0 ? QelProductNames::GetPointSourceLoudpeakerDefault()
                                    : PsTableAllowedNext(elements.at(i - 1)->getModel());
        // A model the rig registry does not know keeps its row with its own
        // model, so that no write-back drops the cabinet.
        if (!PsTableRig(element->getModel()))
            models = QStringList{element->getModel()};
        else if (!models.contains(element->getModel()))
            models << element->getModel();
        BuildRow(i, models);
        QComboBox *model = RowModel(i);
        PsTableSelect(model, element->getModel());
        model->setToolTip(model->currentText());
        auto *centre = QelCellFrame::ChildAt<QPushButton>(table, i, kPsTableCentre);
        centre->setChecked(element->getIsCenterLine());
        auto *processor = QelCellFrame::ChildAt<QComboBox>(table, i, kPsTableProcessor);
        auto *output = QelCellFrame::ChildAt<QComboBox>(table, i, kPsTableOutput);
        // Without an active project the combo holds just the placeholder. The processor is
        // selected before the outputs are listed, since the output choices depend on the processor
        // shown.
        processor->addItems(project ? Routing::ProcessorChoices(project, false) : QStringList{Routing::SELECT_PROCESSOR});
        PsTableSelect(processor, element->getProcessorName());
        output->addItems(project ? Routing::OutputChoices(project, processor->currentText())
                                 : QStringList{Routing::SELECT_CHANNEL});
        PsTableSelect(output, element->getOutputChannel());
        ++rowCount;
    }
    // The reference: the stored text where listed, else the speaker index.
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    const QString stored = system ? system->getPointSourceAnchor()->getReferenceLs() : QString();
    {
        const QSignalBlocker blocker(ui->referenceLS);
        ui->referenceLS->clear();
        ui->referenceLS->addItems(PsTableRules::ReferenceList(rowCount));
        int entry = ui->referenceLS->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Whole numbers sit at the even entries of the reference list, so speaker index 2 becomes
        // entry 4, which reads "3". The bound keeps an index beyond the last cabinet on the last
        // entry.
        if (entry < 0 && system)
            entry = qBound(0, 2 * qMax(0, system->getAnchor()->getSpeakerIndex()), ui->referenceLS->count() - 1);
        ui->referenceLS->setCurrentIndex(qMax(0, entry));
    }
    // A second pass is needed because a splay list depends on the reference entry and on
    // neighbouring models, row 0 even on the row below it. Both must be in place before the first
    // list is built.
    for (int i = 0; i < rowCount; ++i) {
        FillRowSplays(i);
        QComboBox *splay = RowSplay(i);
        const QSignalBlocker blocker(splay);
        // A model unknown to the registry has no angles and so no entries; its stored splay is
        // added as an entry of its own to keep it in the table. A known model whose stored text is
        // not listed shows the first entry instead.
        if (!PsTableSelect(splay, elements.at(i)->getSplayAngle()) && !PsTableRig(elements.at(i)->getModel())) {
            splay->addItem(elements.at(i)->getSplayAngle());
            splay->setCurrentIndex(splay->count() - 1);
        }
    }
    // Connected last, so that the processor and output selections made above do not reach their
    // slots.
    for (int i = 0; i < rowCount; ++i)
        ConnectRow(i, true);
    table->verticalHeader()->setDefaultSectionSize(35);
}

// ---------------------------------------------------------------- add and remove

void QelPointSourceLSObjectSettings::on_insertElementPointSourceArrayOS_clicked()
{
    QTableWidget *table = Table();
    if (rowCount < 1)
        return;
    const int last = rowCount - 1;
    QComboBox *lastModel = RowModel(last);
    QComboBox *lastSplay = RowSplay(last);
    const QString lastSplayText = lastSplay ? lastSplay->currentText() : QStringLiteral(" ");
    // With nothing allowed below the last model the array cannot grow, and the click ends without
    // a message.
    const QStringList models = lastModel ? PsTableAllowedNext(lastModel->currentText()) : QStringList();
    if (models.isEmpty())
        return;
    // The new row will try to take over the splay of the last one, so that angle, without its
    // sign, is what the row would add. Rows showing "0°", "-10°" and "-10°" total 20 with a
    // candidate of 10. A first allowed model without contexts adds 0.
    const double candidate =
        PsTableHasContexts(models.first()) ? std::fabs(PsTableRules::SplayNumber(lastSplayText)) : 0.0;
    QComboBox *first = RowModel(0);
    maxAngleOS = PsTableRules::Cap(QelProductDefinition::BuiltIn(), first ? first->currentText() : QString());
    QStringList shown;
    for (int row = 0; row < rowCount; ++row) {
        if (QComboBox *splay = RowSplay(row))
            shown << splay->currentText();
    }
    // Tested before any row is built, so a refusal leaves both the table and the system as they
    // were.
    if (PsTableRules::AddExceedsCap(maxAngleOS, candidate, PsTableRules::AbsoluteTotal(shown))) {
        ShowError(QStringLiteral("Maximum angle exceeded      "));
        table->scrollToBottom();
        return;
    }
    auto *lastCentre = QelCellFrame::ChildAt<QPushButton>(table, last, kPsTableCentre);
    auto *lastProcessor = QelCellFrame::ChildAt<QComboBox>(table, last, kPsTableProcessor);
    auto *lastOutput = QelCellFrame::ChildAt<QComboBox>(table, last, kPsTableOutput);
    // The new row copies the last row's centre-line state, processor and output; a row without a
    // button counts as checked.
    const bool centreState = !lastCentre || lastCentre->isChecked();
    const QString processorText = lastProcessor ? lastProcessor->currentText() : QString();
    const QString outputText = lastOutput ? lastOutput->currentText() : QString();

    const int row = rowCount;
    BuildRow(row, models);
    // Raised before UpdateReferenceLS below, which sizes the reference list from this member.
    ++rowCount;
    FillRowSplays(row);
    // If the new row's list lacks this text, as can happen when the last row is the reference and
    // shows "0°", the first entry stays selected.
    PsTableSelect(RowSplay(row), lastSplayText);
    QelProject *project = Support::ActiveProject();
    auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, kPsTableCentre);
    centre->setChecked(centreState);
    auto *processor = QelCellFrame::ChildAt<QComboBox>(table, row, kPsTableProcessor);
    auto *output = QelCellFrame::ChildAt<QComboBox>(table, row, kPsTableOutput);
    processor->addItems(project ? Routing::ProcessorChoices(project, false) : QStringList{Routing::SELECT_PROCESSOR});
    PsTableSelect(processor, processorText);
    output->addItems(project ? Routing::OutputChoices(project, processor->currentText())
                             : QStringList{Routing::SELECT_CHANNEL});
    PsTableSelect(output, outputText);
    ConnectRow(row, true);

    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (system) {
        // The element is built from what the widgets finally show, not from the texts copied
        // above, because a text missing from a list was not taken over.
        QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        elements << new QelSystemLoudSpeakerElement(RowModel(row)->currentText(), RowSplay(row)->currentText(),
                                                    centre->isChecked(), processor->currentText(),
                                                    output->currentText());
        system->setLsSystemelement(elements);
    }
    // The list gains two entries, for example from 5 to 7 when a fourth row is added, so the old
    // selection remains valid and no reference move is started.
    UpdateReferenceLS();
    UpdateLsData();
    if (!road.isUpdatingFields)
        emit pointSourceSpeakerSettingsChanged(true);
}

void QelPointSourceLSObjectSettings::on_deleteElementPointSourceArrayOS_clicked()
{
    QTableWidget *table = Table();
    if (rowCount <= kPsTableMinRows) {
        table->scrollToBottom();
        return;
    }
    // Keeps every row but the last: with five rows the argument is 3, and rowCount is 4
    // afterwards.
    RemoveRowsBelow(rowCount - 2);
    QelSystemLoudSpeakerElement *removed = nullptr;
    if (QelPointSourceLoudSpeakerArray *system = GetBoundSystem()) {
        QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        // rowCount is already lowered here, so an element is taken only if the system still holds
        // more elements than the table has rows.
        if (elements.size() > rowCount)
            removed = elements.takeLast();
        system->setLsSystemelement(elements);
    }
    UpdateReferenceLS();
    UpdateLsData();
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    // Deleted only now, after the reference and data updates have run, and only if the system's
    // current list does not contain the element.
    if (removed && (!system || !system->getLsSystemelement().contains(removed)))
        delete removed;
    if (!road.isUpdatingFields)
        emit pointSourceSpeakerSettingsChanged(true);
    table->scrollToBottom();
}

void QelPointSourceLSObjectSettings::UpdateReferenceLS()
{
    // Read before the list is cleared, since clearing drops the selection.
    const int old = ui->referenceLS->currentIndex();
    bool activate = false;
    const int selected = PsTableRules::ReselectAfterRefill(qMax(0, old), rowCount, &activate);
    {
        const QSignalBlocker blocker(ui->referenceLS);
        ui->referenceLS->clear();
        ui->referenceLS->addItems(PsTableRules::ReferenceList(rowCount));
        ui->referenceLS->setCurrentIndex(qMax(0, selected));
    }
    if (activate) {
        // Setting the index in code does not emit activated, so both slots are called by hand. The
        // index version must come first: it compares the stored reference with the new text and
        // would return at once if the text version had already stored it.
        on_referenceLS_activated(ui->referenceLS->currentIndex());
        on_referenceLS_activated(ui->referenceLS->currentText());
    }
}

// ---------------------------------------------------------------- model rules

void QelPointSourceLSObjectSettings::setModels(int)
{
    QTableWidget *table = Table();
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    auto *sent = qobject_cast<QComboBox *>(sender());
    int row = 0;
    if (sent && system) {
        // Picking the model a row already has ends here, before any list is rebuilt. Without a
        // sender or a bound system the walk starts at row 0.
        row = sent->property("ColumnNumber").toInt();
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (row >= 0 && row < elements.size() && sent->currentText() == elements.at(row)->getModel())
            return;
    }
    const QString newModel = sent ? sent->currentText() : QString();
    // The splays shown, the row below a mid-point taken as the whole splay
    // between its neighbours (it shows half of it).
    pointSourceSplayList_obj_Set.clear();
    for (int r = 0; r < table->rowCount(); ++r) {
        QComboBox *splay = RowSplay(r);
        // The filler keeps list positions equal to row numbers and reads as 0 when turned into a
        // number.
        pointSourceSplayList_obj_Set << (splay ? splay->currentText() : QStringLiteral("00"));
    }
    const int entry = ui->referenceLS->currentIndex();
    const int lower = PsTableRules::ReferenceIndex(entry) + 1;
    // A lower row showing "-4°" is remembered as "-8°"; RetainSplay_On_ChangeinModels halves it
    // again for the pair.
    if (PsTableRules::IsMidPoint(entry) && lower < pointSourceSplayList_obj_Set.size())
        pointSourceSplayList_obj_Set[lower] =
            PsTableRules::SplayText(2.0 * PsTableRules::SplayNumber(pointSourceSplayList_obj_Set[lower]));
    // For a new model with a cap of 330 degrees, the rows reset below take the fifth entry of
    // their splay list instead of their earlier splay.
    const bool preset = QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(newModel) == 330.0;
    bool reset = false;
    // Walks down from the changed row. Each step ends in one of three ways: nothing may follow, so
    // the rows below go; the next model is not allowed, so all rows below are reset and the walk
    // stops; or the next model is allowed, its list is renewed and the walk goes on.
    for (int r = qMax(0, row); r < table->rowCount() - 1; ++r) {
        QComboBox *own = RowModel(r);
        if (!own)
            break;
        own->setToolTip(own->currentText());
        const QStringList allowed = PsTableAllowedNext(own->currentText());
        if (allowed.isEmpty()) {
            RemoveRowsBelow(r);
            break;
        }
        QComboBox *next = RowModel(r + 1);
        if (next && !allowed.contains(next->currentText())) {
            // The rows below are reset to the first model each allows.
            for (int k = r + 1; k < table->rowCount(); ++k) {
                // The row above has just been reset itself, so each list follows from the new
                // model, not from the one shown before the change.
                const QStringList models = PsTableAllowedNext(RowModel(k - 1)->currentText());
                if (models.isEmpty()) {
                    RemoveRowsBelow(k - 1);
                    break;
                }
                QComboBox *model = RowModel(k);
                const QSignalBlocker blocker(model);
                Support::FillModelList(model, models);
                model->setToolTip(model->currentText());
                FillRowSplays(k);
                // Written into the remembered list rather than selected here, because all splay
                // lists are filled again further down and only the remembered texts outlast that.
                if (preset && RowSplay(k)->count() > kPsTablePresetSplay && k < pointSourceSplayList_obj_Set.size())
                    pointSourceSplayList_obj_Set[k] = RowSplay(k)->itemText(kPsTablePresetSplay);
            }
            reset = true;
            break;
        }
        if (next) {
            // The allowed list can differ although the chosen model is still in it, so the choice
            // is kept across the refill.
            const QString kept = next->currentText();
            const QSignalBlocker blocker(next);
            Support::FillModelList(next, allowed);
            PsTableSelect(next, kept);
            next->setToolTip(kept);
        }
    }
    if (rowCount != table->rowCount()) {
        rowCount = table->rowCount();
        UpdateReferenceLS();
    }
    // One changed model can alter the lists of its neighbours, so all rows are refilled. The
    // remembered splays can be selected only after this and ChangeSplay, and the rig calculation
    // and data update follow once the final splays are shown.
    for (int r = 0; r < table->rowCount(); ++r)
        FillRowSplays(r);
    ChangeSplay(GetReferenceIndex());
    RetainSplay_On_ChangeinModels();
    RigCalculator();
    UpdateLsData();
    UpdateReferenceIndex(false);
    // Only a change in row 0 that also reset rows below repositions the reference here, and only
    // for a rear reference on a whole cabinet; UpdateReferenceIndex handles the mid-points.
    if (reset && RearChosen() && row == 0 && !PsTableRules::IsMidPoint(ui->referenceLS->currentIndex()))
        UpdateModelReferencePosition();
}

void QelPointSourceLSObjectSettings::UpdateSetModels()
{
    QTableWidget *table = Table();
    for (int r = 0; r < table->rowCount() - 1; ++r) {
        QComboBox *own = RowModel(r);
        // An unknown model ends the walk and its lower rows stay. Without this test its empty
        // allowed list would look like the end of the array and those rows would be removed.
        if (!own || !PsTableRig(own->currentText()))
            break;
        const QStringList allowed = PsTableAllowedNext(own->currentText());
        if (allowed.isEmpty()) {
            RemoveRowsBelow(r);
            break;
        }
        QComboBox *next = RowModel(r + 1);
        const QString kept = next->currentText();
        const QSignalBlocker blocker(next);
        Support::FillModelList(next, allowed);
        PsTableSelect(next, kept);
    }
    // Leaves every row on its first splay; on_referenceLS_activated restores the texts afterwards
    // from the moved splays.
    for (int r = 0; r < table->rowCount(); ++r)
        FillRowSplays(r);
    RigCalculator();
}

void QelPointSourceLSObjectSettings::setRotation(int index)
{
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelPointSourceLSObjectSettings::setRotation Start"));
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    QTableWidget *table = Table();
    bool changed = false;
    // The elements still hold the last accepted splays, so one differing row is enough to go on;
    // picking the same entry again changes nothing.
    for (int row = 0; row < elements.size() && row < table->rowCount() && !changed; ++row) {
        QComboBox *splay = RowSplay(row);
        changed = splay && splay->currentText() != elements.at(row)->getSplayAngle();
    }
    if (!changed)
        return;
    const int entry = ui->referenceLS->currentIndex();
    const int ref = PsTableRules::ReferenceIndex(entry);
    const int sentRow = sender() ? sender()->property("RowNumber").toInt() : -1;
    // An edit in either row of the pair sets both. The lists run in parallel with opposite signs,
    // so the index that gives "4°" in the upper row gives "-4°" in the lower one, and the whole
    // splay stays evenly divided.
    if (PsTableRules::IsMidPoint(entry) && (sentRow == ref || sentRow == ref + 1)) {
        for (int row : {ref, ref + 1}) {
            if (QComboBox *splay = RowSplay(row)) {
                const QSignalBlocker blocker(splay);
                splay->setCurrentIndex(index);
            }
        }
    }
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QComboBox *splay = RowSplay(row))
            shown << splay->currentText();
    }
    QComboBox *first = RowModel(0);
    maxAngleOS = PsTableRules::Cap(QelProductDefinition::BuiltIn(), first ? first->currentText() : QString());
    // The total ignores signs, and the two halves of a mid-point add up to the whole splay between
    // the cabinets. The system's data is updated only on this branch, which is why the refusal
    // below can still read the old splays from the elements.
    if (PsTableRules::WithinCap(PsTableRules::AbsoluteTotal(shown), maxAngleOS)) {
        RigCalculator();
        emit loudspeakerUpdatedFromObjSettings(system);
        UpdateLsData();
        UpdateReferenceIndex(false);
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelPointSourceLSObjectSettings::setRotation End"));
        return;
    }
    // Refused: every row shows the live system's splay again.
    for (int row = 0; row < elements.size() && row < table->rowCount(); ++row) {
        if (QComboBox *splay = RowSplay(row)) {
            const QSignalBlocker blocker(splay);
            PsTableSelect(splay, elements.at(row)->getSplayAngle());
        }
    }
    RigCalculator();
    ShowError(QStringLiteral("Maximum angle exceeded       "));
}

// ---------------------------------------------------------------- reference loudspeaker

void QelPointSourceLSObjectSettings::on_referenceLS_activated(int)
{
    QelProject *project = Support::ActiveProject();
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!project || !system || !scene)
        return;
    QelSystemLoudSpeakerArray *own = scene->GetLsArray();
    // The scene object's own anchor is preferred for the old speaker index; the bound system's
    // anchor serves where the scene has no array or no anchor.
    QelSystemLoudSpeakerAnchor *sceneAnchor = own && own->getAnchor() ? own->getAnchor() : system->getAnchor();
    const int oldIndex = qMax(0, sceneAnchor->getSpeakerIndex());
    QelPointSourceLoudSpeakerAnchor *ps = system->getPointSourceAnchor();
    const QString stored = ps->getReferenceLs();
    // Relies on the stored text still being the old reference, so it must not be overwritten
    // before this slot runs.
    if (stored == ui->referenceLS->currentText())
        return;
    QStringList splays;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    for (const QelSystemLoudSpeakerElement *element : elements)
        splays << element->getSplayAngle();
    const int entry = ui->referenceLS->currentIndex();
    // Worked out from the elements' splays and the old reference before either is changed below.
    const QelPointSourceReferenceMove move = PsTableRules::MoveReference(splays, stored, oldIndex, entry);
    // Leaving a mid-point undoes its special state: the reference point is set anew, and the lower
    // cabinet's element gets its whole splay back. With "2.5" stored, the element at index 2 goes
    // from "-4°" to "-8°".
    if (PsTableRules::StoredIsMidPoint(stored)) {
        if (RearChosen()) {
            UpdateModelReferencePosition();
        } else {
            double origin[3] = {0.0, 0.0, 0.0};
            scene->SetReferencePoint(origin);
        }
        if (move.doubledElement >= 0)
            elements.at(move.doubledElement)->setSplayAngle(move.doubledText);
    }
    ps->setReferenceLs(ui->referenceLS->currentText());
    const auto point = QelAnchorPoints(PsTableRules::AnchorPoint(RearChosen(), PsTableRules::IsMidPoint(entry)));
    system->getAnchor()->setAnchorPoint(point);
    // The preview copy has an anchor of its own and is given the same anchor point, so that both
    // objects refer to the same place.
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (QelSystemLoudSpeakerArray *copied = copy->GetLsArray()) {
            if (copied->getAnchor())
                copied->getAnchor()->setAnchorPoint(point);
        }
    }
    // Hands the moved splays to RetainSplay_On_ChangeinModels. The two calls in between rebuild
    // the lists and lose the selections, so the order of these steps matters, and UpdateLsData may
    // run only after the splays are back.
    pointSourceSplayList_obj_Set = move.splays;
    UpdateSetModels();
    ChangeSplay(GetReferenceIndex());
    RetainSplay_On_ChangeinModels();
    UpdateLsData();
    RigCalculator();
    UpdateReferenceIndex(false);
}

void QelPointSourceLSObjectSettings::on_referenceLS_activated(const QString &text)
{
    // Stores the text and moves nothing; the splays and anchor points are the work of the index
    // version.
    if (QelPointSourceLoudSpeakerArray *system = GetBoundSystem())
        system->getPointSourceAnchor()->setReferenceLs(text);
}

void QelPointSourceLSObjectSettings::UpdateReferenceIndex(bool fromReferenceButtons)
{
    const int entry = ui->referenceLS->currentIndex();
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    // Does nothing for a reference on a whole cabinet, so callers can run it after any change.
    if (!PsTableRules::IsMidPoint(entry) || !Support::ActiveProject() || !system || !scene)
        return;
    QelSystemLoudSpeakerArray *own = scene->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = own && own->getAnchor() ? own->getAnchor() : system->getAnchor();
    // The position and the old reference point are read before setReference runs, since moving the
    // reference point alters them.
    const double x = anchor->getX(), y = anchor->getY(), z = anchor->getZ();
    const double *old = scene->GetReferencePoint(false);
    const double oldX = old ? old[0] : 0.0;
    const int ref = PsTableRules::ReferenceIndex(entry);
    double mid[3] = {0.0, 0.0, 0.0};
    // A rear mid-point is the average of the points of the two cabinets; a front one takes the
    // lower cabinet's point as it is. For entry 3 the reference index is 1, so the rear case
    // averages indexes 1 and 2.
    if (int(anchor->getAnchorPoint()) == PsTableRules::kAnchorRearMidPoint) {
        double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
        scene->GetPsMidRefPoint(ref, a);
        scene->GetPsMidRefPoint(ref + 1, b);
        for (int i = 0; i < 3; ++i)
            mid[i] = (a[i] + b[i]) / 2.0;
    } else {
        scene->GetPsMidRefPoint(ref + 1, mid);
    }
    const double toDisplay = QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                           QEL_UNIT_DISTANCE);
    // Moving the scene object's reference point makes the object write its
    // placement back into the anchor, which for a mid-point is not where the
    // anchor stands: the anchor is put back, only the reference point moves.
    QelSystemLoudSpeakerAnchor *const anchors[2] = {anchor, system->getAnchor()};
    const auto setReference = [this, scene, &mid, &anchors, x, y, z] {
        scene->SetReferencePoint(mid);
        if (QelSystemObject *copy = road.PreviewObject())
            copy->SetReferencePoint(mid);
        for (QelSystemLoudSpeakerAnchor *kept : anchors) {
            kept->setX(x);
            kept->setY(y);
            kept->setZ(z);
        }
    };
    if (!fromReferenceButtons) {
        ui->xRefPos->setValue(x * toDisplay);
        ui->yRefPos->setValue(y * toDisplay);
        ui->zRefPos->setValue(z * toDisplay);
        setReference();
        UpdateLsData();
        return;
    }
    setReference();
    UpdateLsData();
    // The fields show where the reference point went; the anchor stays, so
    // no edit is committed from here.
    const double shownX = int(anchor->getAnchorPoint()) == PsTableRules::kAnchorFrontMidPoint ? x - oldX : mid[0] + x;
    const QSignalBlocker blockX(ui->xRefPos);
    const QSignalBlocker blockY(ui->yRefPos);
    const QSignalBlocker blockZ(ui->zRefPos);
    ui->xRefPos->setValue(shownX * toDisplay);
    ui->yRefPos->setValue(y * toDisplay);
    ui->zRefPos->setValue(z * toDisplay);
}

void QelPointSourceLSObjectSettings::UpdateModelReferencePosition()
{
    if (GetBoundSystem() && road.Scene())
        UpdateSpeakerReferencePoint(true);
}
