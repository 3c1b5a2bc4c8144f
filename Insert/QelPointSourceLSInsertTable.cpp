// The point-source page's element table: one row per cabinet (row i is
// element i), each cell a frame holding one widget; the default rows, adding
// within the total-splay cap and deleting, the splay choice, the model
// changes walking down from the changed row, the rebuild from a record and
// the rows' processor lists. The reference loudspeaker and the splay-sign
// rules on either side of it are in QelPointSourceLSInsertReference.cpp.
#include "Insert/QelInsertPageSupport.h"
#include "Insert/QelPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelPointSourceLSInsertCells.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelProject.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPointSourceLSInsert.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace Routing = QelProcessorRouting;
using PsInsertRules = QelPointSourceRules;
using namespace QelPsInsertCells;

namespace {

// A model combo filled quietly as PsInsertFill fills a combo (its first entry
// current), its models marked as every model list is (FillModelList).
void PsInsertFillModels(QComboBox *combo, const QStringList &models)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    QelInsertPageSupport::FillModelList(combo, models);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

// ---------------------------------------------------------------- cells

QTableWidget *QelPointSourceLSInsert::Table() const
{
    return form->systemElements_tableWidget;
}

QComboBox *QelPointSourceLSInsert::ModelCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, kPsInsertModel), kPsInsertModelKey);
}

QComboBox *QelPointSourceLSInsert::SplayCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, kPsInsertSplay), kPsInsertSplayKey);
}

QPushButton *QelPointSourceLSInsert::CentreButton(int row) const
{
    return QelCellFrame::NamedAs<QPushButton>(QelCellFrame::FrameAt(Table(), row, kPsInsertCentre),
                                              kPsInsertCentreKey);
}

QComboBox *QelPointSourceLSInsert::ProcessorCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, kPsInsertProcessor),
                                            kPsInsertProcessorKey);
}

QComboBox *QelPointSourceLSInsert::OutputCombo(int row) const
{
    return QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(Table(), row, kPsInsertOutput),
                                            kPsInsertOutputKey);
}

void QelPointSourceLSInsert::BuildRow(const PsNewRow &spec)
{
    using namespace QelCellFrame;
    QTableWidget *table = Table();
    const int row = elementRowCount;
    table->insertRow(row);
    Put(table, row, kPsInsertId, new QLabel(tr("%1").arg(row + 1)), nullptr, kNoMargins, Qt::AlignHCenter);
    QelCustomComboBox *model = PsInsertCombo();
    QelInsertPageSupport::FillModelList(model, spec.models);
    if (spec.modelIndex < model->count())
        model->setCurrentIndex(spec.modelIndex);
    model->setToolTip(model->currentText());
    model->setProperty("ColumnNumber", row);
    Put(table, row, kPsInsertModel, model, kPsInsertModelKey, kComboMargins, Qt::AlignVCenter);
    QelCustomComboBox *splay = PsInsertCombo();
    splay->addItems(spec.splays);
    if (spec.splayIndex < splay->count())
        splay->setCurrentIndex(spec.splayIndex);
    splay->setProperty("RowNumber", row);
    Put(table, row, kPsInsertSplay, splay, kPsInsertSplayKey, kComboMargins, Qt::AlignVCenter);
    auto *centre = new QPushButton;
    centre->setCheckable(true);
    centre->setChecked(true);
    centre->setFixedSize(60, 28);
    centre->setStyleSheet(kPsInsertToggleStyle);
    centre->setProperty("id", row);
    Put(table, row, kPsInsertCentre, centre, kPsInsertCentreKey, kNoMargins);
    QelProject *project = InsertCommitProject();
    QelCustomComboBox *processor = PsInsertCombo();
    processor->addItems(project ? Routing::ProcessorChoices(project, true) : QStringList{Routing::SELECT_PROCESSOR});
    processor->setProperty("processorName", row);
    Put(table, row, kPsInsertProcessor, processor, kPsInsertProcessorKey, kComboMargins, Qt::AlignVCenter);
    QelCustomComboBox *output = PsInsertCombo();
    output->addItem(Routing::SELECT_CHANNEL);
    output->setProperty("outputChannel", row);
    Put(table, row, kPsInsertOutput, output, kPsInsertOutputKey, kComboMargins, Qt::AlignVCenter);
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &QelPointSourceLSInsert::SetModels);
    connect(splay, QOverload<int>::of(&QComboBox::activated), this, &QelPointSourceLSInsert::SetRotation);
    connect(centre, &QPushButton::toggled, this, &QelPointSourceLSInsert::onIndividualCenterlineToggled);
    connect(processor, &QComboBox::currentTextChanged, this, &QelPointSourceLSInsert::PopulateOutputChannels);
    table->verticalHeader()->setDefaultSectionSize(35);
    ++elementRowCount;
}

void QelPointSourceLSInsert::DeleteUIComponents()
{
    QTableWidget *table = Table();
    if (table->rowCount() > 0)
        table->removeRow(table->rowCount() - 1);
}

void QelPointSourceLSInsert::DeleteAllUIComponents()
{
    Table()->setRowCount(0);
}

void QelPointSourceLSInsert::RemoveRowsBelow(int row)
{
    while (elementRowCount > row + 1) {
        --elementRowCount;
        DeleteUIComponents();
    }
}

// ---------------------------------------------------------------- default rows, adding, deleting

void QelPointSourceLSInsert::PopulateDefaultValues()
{
    if (QelRigConstraintsHash::GetRegisteredNames().isEmpty())
        QelRigConstraintsHash::UpdaterigConstraints();
    PsNewRow first;
    first.models = QelProductNames::GetPointSourceLoudpeakerDefault();
    first.splays = QStringList{PsInsertRules::SplayText(0.0)};
    BuildRow(first);
    const QString defaultModel = first.models.value(0);
    const QStringList below = PsInsertAllowedNext(defaultModel);
    if (below.isEmpty())
        return;
    PsNewRow second;
    second.models = below;
    // Row 1's list is the context map of its own model at its own key.
    second.splays = PsInsertContextItems(below.first(), below.first());
    BuildRow(second);
}

void QelPointSourceLSInsert::TakeMaxAngle()
{
    QComboBox *first = ModelCombo(0);
    maxAngle = PsInsertRules::Cap(QelProductDefinition::BuiltIn(), first ? first->currentText() : QString());
}

QStringList QelPointSourceLSInsert::ShownSplays() const
{
    QStringList shown;
    for (int row = 0; row < elementRowCount; ++row) {
        if (QComboBox *splay = SplayCombo(row))
            shown << splay->currentText();
    }
    return shown;
}

void QelPointSourceLSInsert::on_insertElementpoitSourceArray_clicked()
{
    QTableWidget *table = Table();
    if (elementRowCount < 1)
        return;
    // The last row as it stands: the new row may take its choices over.
    const int last = elementRowCount - 1;
    QComboBox *lastModelCombo = ModelCombo(last);
    const QString lastModel = lastModelCombo ? lastModelCombo->currentText() : QString();
    QComboBox *lastSplay = SplayCombo(last);
    const QString lastSplayText = lastSplay ? lastSplay->currentText() : QStringLiteral(" ");
    QComboBox *lastProcessor = ProcessorCombo(last);
    const QString lastProcessorText = lastProcessor ? lastProcessor->currentText() : QStringLiteral(" ");
    QComboBox *lastOutput = OutputCombo(last);
    const QString lastOutputText = lastOutput ? lastOutput->currentText() : QStringLiteral(" ");
    QPushButton *lastCentre = CentreButton(last);
    const bool lastCentreState = lastCentre && lastCentre->isChecked();
    // The new row is taken to repeat the last row's splay: refused when that
    // would pass the model's total-splay cap.
    const QStringList allowed = PsInsertAllowedNext(lastModel);
    const double extra = allowed.isEmpty() ? 0.0 : std::fabs(PsInsertRules::SplayNumber(lastSplayText));
    TakeMaxAngle();
    if (PsInsertRules::AddExceedsCap(maxAngle, extra, PsInsertRules::AbsoluteTotal(ShownSplays()))) {
        InsertCommitWarn(0, kPsInsertCapWarning);
        return;
    }
    // A last model that allows nothing below it adds no row.
    if (allowed.isEmpty())
        return;
    // The new row offers what the last model allows below it, its splays signed
    // for a row below the reference, and the first processor with its first output.
    PsNewRow spec;
    spec.models = allowed;
    spec.splays = PsInsertContextItems(allowed.first(), lastModel);
    BuildRow(spec);
    const int row = elementRowCount - 1;
    ChangeSplayAngelSign(row);
    QelProject *project = InsertCommitProject();
    const QString firstProcessor = Routing::FirstProcessorName(project);
    if (QComboBox *processor = ProcessorCombo(row); processor && !firstProcessor.isEmpty()) {
        PsInsertSelect(processor, firstProcessor);
        if (QComboBox *output = OutputCombo(row); output && output->count() > 1)
            output->setCurrentIndex(1);
    }
    UpdateReferenceLS();
    // The last row's splay, centre line, processor and output taken over where
    // the new row offers them (a grid model's row keeps its own).
    QelRigConstraints *lastRig = PsInsertRig(lastModel);
    if (lastRig && !lastRig->isGridModel()) {
        PsInsertSelect(SplayCombo(row), lastSplayText);
        if (QPushButton *centre = CentreButton(row))
            centre->setChecked(lastCentreState);
        PsInsertSelect(ProcessorCombo(row), lastProcessorText);
        PsInsertSelect(OutputCombo(row), lastOutputText);
    }
    // The rig and the preview follow the new row.
    RigCalculator();
    UpdatePreviewData();
    table->scrollToBottom();
}

void QelPointSourceLSInsert::on_deleteElementpoitSourceArray_clicked()
{
    QTableWidget *table = Table();
    if (elementRowCount > kPsInsertMinRows) {
        --elementRowCount;
        DeleteUIComponents();
        UpdateReferenceLS();
        RigCalculator();
        UpdatePreviewData();
    }
    table->scrollToBottom();
}

// ---------------------------------------------------------------- splay choice

void QelPointSourceLSInsert::SetRotation(int index)
{
    // A mid-point reference shows one angle halved in both rows of its pair: a
    // choice in either row goes to the other.
    const int entry = form->referenceLS->currentIndex();
    const int ref = PsInsertRules::ReferenceIndex(entry);
    const int sentRow = sender() ? sender()->property("RowNumber").toInt() : -1;
    if (PsInsertRules::IsMidPoint(entry) && (sentRow == ref || sentRow == ref + 1)) {
        for (int row : {ref, ref + 1}) {
            if (QComboBox *splay = SplayCombo(row)) {
                const QSignalBlocker blocker(splay);
                splay->setCurrentIndex(index);
            }
        }
    }
    // Within the cap the rig and preview follow the choice.
    TakeMaxAngle();
    if (PsInsertRules::WithinCap(PsInsertRules::AbsoluteTotal(ShownSplays()), maxAngle)) {
        RigCalculator();
        UpdatePreviewData();
        UpdateReferenceIndex(false);
        return;
    }
    // Refused: the splays of the last rig run again.
    for (int row = 0; row < elementRowCount && row < splayList.size(); ++row) {
        if (QComboBox *splay = SplayCombo(row)) {
            const QSignalBlocker blocker(splay);
            PsInsertSelect(splay, splayList.at(row));
        }
    }
    RigCalculator();
    UpdatePreviewData();
    InsertCommitWarn(0, kPsInsertCapWarning);
}

// ---------------------------------------------------------------- model rules

QelPointSourceLSInsert::PsWalkEnd QelPointSourceLSInsert::WalkModels(int start, bool presetFifth,
                                                                     const QString &changedModel)
{
    const bool fifth = presetFifth
                       && QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(changedModel) == kPsInsertPresetCap;
    for (int u = qMax(0, start); u < elementRowCount; ++u) {
        QComboBox *own = ModelCombo(u);
        if (!own)
            return PsWalkEnd::NoConstraints;
        // The row's own model named on its tool tip; a model without rig rules ends
        // the walk.
        own->setToolTip(own->currentText());
        if (!PsInsertRig(own->currentText()))
            return PsWalkEnd::NoConstraints;
        const QStringList allowed = PsInsertAllowedNext(own->currentText());
        if (u == elementRowCount - 1) {
            RebuildSplay(u);
            return PsWalkEnd::LastRow;
        }
        // Nothing may hang below: row u becomes the last.
        if (allowed.isEmpty()) {
            RemoveRowsBelow(u);
            RebuildSplay(u);
            return PsWalkEnd::RowsRemoved;
        }
        QComboBox *next = ModelCombo(u + 1);
        // The next row keeps its model where it is still allowed below this one;
        // the walk goes on from there.
        if (next && allowed.contains(next->currentText())) {
            RebuildSplay(u);
            const QString kept = next->currentText();
            PsInsertFillModels(next, allowed);
            PsInsertSelect(next, kept);
            next->setToolTip(kept);
            continue;
        }
        // Every row below takes the first model its upper neighbour allows.
        RebuildSplay(u);
        for (int v = u + 1; v < elementRowCount; ++v) {
            QComboBox *above = ModelCombo(v - 1);
            const QStringList models = above ? PsInsertAllowedNext(above->currentText()) : QStringList();
            if (models.isEmpty()) {
                // The row above allows nothing (or has no constraints): it ends the array.
                RemoveRowsBelow(v - 1);
                break;
            }
            const QString first = models.first();
            QComboBox *splay = SplayCombo(v);
            const QStringList items = PsInsertContextItems(first, above->currentText());
            PsInsertFill(splay, items);
            if (!items.isEmpty()) {
                ChangeSplayAngelSign(v);
                if (fifth && splay && splay->count() > kPsInsertPresetItem) {
                    const QSignalBlocker blocker(splay);
                    splay->setCurrentIndex(kPsInsertPresetItem);
                }
            }
            if (QComboBox *model = ModelCombo(v)) {
                PsInsertFillModels(model, models);
                model->setToolTip(first);
            }
            if (PsInsertAllowedNext(first).isEmpty()) {
                RemoveRowsBelow(v);
                break;
            }
        }
        return PsWalkEnd::RowsReset;
    }
    return PsWalkEnd::LastRow;
}

void QelPointSourceLSInsert::FinishModelChange()
{
    ChangeSplay(GetReferenceIndex());
    RetainSplay_On_ChangeinModels();
    RigCalculator();
    UpdatePreviewData();
    UpdateReferenceIndex(false);
}

void QelPointSourceLSInsert::SetModels(int)
{
    // The splays shown; the lower row of a mid-point pair recorded as the
    // pair's whole angle (it shows half of it).
    pointSourceSplayList.clear();
    for (int row = 0; row < elementRowCount; ++row) {
        QComboBox *splay = SplayCombo(row);
        pointSourceSplayList << (splay ? splay->currentText() : QStringLiteral("00"));
    }
    const int entry = form->referenceLS->currentIndex();
    const int lower = PsInsertRules::ReferenceIndex(entry) + 1;
    if (PsInsertRules::IsMidPoint(entry) && lower < pointSourceSplayList.size())
        pointSourceSplayList[lower] =
            PsInsertRules::SplayText(2.0 * PsInsertRules::SplayNumber(pointSourceSplayList.at(lower)));
    // The changed row: the model combo that sent the signal (row 0 without one).
    auto *sent = qobject_cast<QComboBox *>(sender());
    const int changed = sent ? sent->property("ColumnNumber").toInt() : 0;
    const QString model = sent ? sent->currentText() : QelProductNames::GetPointSourceLoudpeakerDefault().value(0);
    // The rows from the changed one down follow the new model.
    const int rowsBefore = elementRowCount;
    const PsWalkEnd end = WalkModels(changed, true, model);
    if (end == PsWalkEnd::NoConstraints)
        return;
    // Removed rows take their reference entries with them.
    if (elementRowCount != rowsBefore)
        UpdateReferenceLS();
    FinishModelChange();
    if (end == PsWalkEnd::RowsReset && form->rearRefPt->isChecked() && changed == 0
        && !PsInsertRules::IsMidPoint(form->referenceLS->currentIndex()))
        UpdateModelReferencePosition();
}

void QelPointSourceLSInsert::UpdateSetModels()
{
    // Row 0's own list is left alone.
    const int rowsBefore = elementRowCount;
    const PsWalkEnd end = WalkModels(0, false, QString());
    if (end == PsWalkEnd::NoConstraints)
        return;
    if (elementRowCount != rowsBefore) {
        const QSignalBlocker blocker(form->referenceLS);
        bool activate = false;
        const int selected =
            PsInsertRules::ReselectAfterRefill(qMax(0, form->referenceLS->currentIndex()), elementRowCount, &activate);
        form->referenceLS->clear();
        form->referenceLS->addItems(PsInsertRules::ReferenceList(elementRowCount));
        form->referenceLS->setCurrentIndex(qMax(0, qMin(selected, form->referenceLS->count() - 1)));
    }
    RigCalculator();
}

void QelPointSourceLSInsert::UpdatePSLsModelList()
{
    QComboBox *model = ModelCombo(0);
    if (!model)
        return;
    const int at = model->currentIndex();
    QelProductNames names;
    names.fileNamesFromFolder();
    PsInsertFillModels(model, QelProductNames::GetPointSourceLoudpeakerDefault());
    {
        const QSignalBlocker blocker(model);
        model->setCurrentIndex(at < model->count() ? at : -1);
    }
    if (model->currentIndex() < 0) {
        const QSignalBlocker blocker(model);
        model->setCurrentIndex(0);
        SetModels(0);
    }
    model->setToolTip(model->currentText());
}

// ---------------------------------------------------------------- rebuild from a record

void QelPointSourceLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements,
                                                 bool fromApplied)
{
    const QelPointSourceLoudSpeakerArray *source = fromApplied ? appliedArray : revertSnapshot;
    const QelSystemLoudSpeakerAnchor *sourceAnchor = source ? source->getAnchor() : nullptr;
    // The table emptied; the counts clamped to the elements there are.
    DeleteAllUIComponents();
    elementRowCount = 0;
    count = qMax(0, qMin(count, elements.size()));
    // The records keep the reference cabinet's index; a mid-point is told
    // by the anchor point (the snapshot's by the reference it was taken
    // with: its anchor follows the reference last previewed).
    const int speakerIndex = sourceAnchor ? qMax(0, sourceAnchor->getSpeakerIndex()) : 0;
    const int anchorPoint = sourceAnchor ? int(sourceAnchor->getAnchorPoint()) : 0;
    const bool midPoint = fromApplied ? anchorPoint == PsInsertRules::kAnchorFrontMidPoint
                                            || anchorPoint == PsInsertRules::kAnchorRearMidPoint
                                      : PsInsertRules::StoredIsMidPoint(snapshotReference);
    const int sourceEntry = 2 * speakerIndex + (midPoint ? 1 : 0);
    QelProject *project = InsertCommitProject();
    // One row per element with the models and splays its upper neighbour allows
    // and the element's centre line, processor and output.
    for (int n = 0; n < count; ++n) {
        const QelSystemLoudSpeakerElement *element = elements.at(n);
        PsNewRow spec;
        if (n == 0) {
            spec.models = QelProductNames::GetPointSourceLoudpeakerDefault();
            spec.splays = QStringList{PsInsertRules::SplayText(0.0)};
        } else {
            const QString above = elements.at(n - 1)->getModel();
            spec.models = PsInsertAllowedNext(above);
            spec.splays = PsInsertContextItems(element->getModel(), above);
        }
        spec.modelIndex = qMax(0, spec.models.indexOf(element->getModel()));
        spec.splayIndex = qMax(0, spec.splays.indexOf(element->getSplayAngle()));
        BuildRow(spec);
        if (QComboBox *model = ModelCombo(n))
            model->setToolTip(n == 0 ? model->currentText() : QString());
        if (QPushButton *centre = CentreButton(n)) {
            const QSignalBlocker blocker(centre);
            centre->setChecked(element->getIsCenterLine());
        }
        if (QComboBox *processor = ProcessorCombo(n)) {
            const QSignalBlocker blocker(processor);
            PsInsertSelect(processor, element->getProcessorName());
            if (QComboBox *output = OutputCombo(n)) {
                PsInsertFill(output, project ? Routing::OutputChoices(project, processor->currentText())
                                             : QStringList{Routing::SELECT_CHANNEL});
                if (output->count() == 0)
                    output->addItem(Routing::SELECT_CHANNEL);
                PsInsertSelect(output, element->getOutputChannel());
            }
        }
        // The reference list grows with the rows; the record's entry is chosen as
        // soon as the list holds it.
        {
            const QSignalBlocker blocker(form->referenceLS);
            form->referenceLS->clear();
            form->referenceLS->addItems(PsInsertRules::ReferenceList(elementRowCount));
            form->referenceLS->setCurrentIndex(sourceEntry < form->referenceLS->count() ? sourceEntry : -1);
        }
        // Rows still missing are left alone: the reference row's list is
        // made when its row is built.
        ChangeSplay(speakerIndex);
    }
    const int ref = GetReferenceIndex();
    // The rows below the reference show positive splays.
    for (int row = ref; row < elementRowCount; ++row)
        ChangeSplayAngelSign(row);
    // Every row gets its record's splay back; the rows above the
    // reference too, whose lists the reference row's step refilled.
    if (count == elements.size()) {
        for (int row = 0; row < elementRowCount; ++row) {
            if (QComboBox *splay = SplayCombo(row)) {
                const QSignalBlocker blocker(splay);
                PsInsertSelect(splay, elements.at(row)->getSplayAngle());
            }
        }
    }
    // A mid-point reference: the stored half doubled, then split again.
    const QelPointSourceLoudSpeakerAnchor *stored = source ? source->getPointSourceAnchor() : nullptr;
    const QString storedText = !fromApplied ? snapshotReference : stored ? stored->getReferenceLs() : QString();
    const int storedEntry = form->referenceLS->findText(storedText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (storedEntry < 0 || !PsInsertRules::IsMidPoint(storedEntry))
        return;
    const int below = int(std::floor(storedText.toDouble()));
    if (below < 1 || below >= count)
        return;
    {
        const QSignalBlocker blocker(form->referenceLS);
        form->referenceLS->setCurrentIndex(storedEntry);
    }
    const double half = PsInsertRules::SplayNumber(elements.at(below)->getSplayAngle());
    // The lower row's list whole, with the whole angle chosen.
    RebuildSplay(below);
    if (QComboBox *splay = SplayCombo(below)) {
        const QSignalBlocker blocker(splay);
        PsInsertSelect(splay, PsInsertRules::SplayText(2.0 * half));
    }
    UpdateMidPointSplayAngle(PsInsertRules::SplayText(-half), PsInsertRules::SplayText(half));
}

// ---------------------------------------------------------------- processors

void QelPointSourceLSInsert::PopulateOutputChannels(QString processorName)
{
    const QVariant row = sender() ? sender()->property("processorName") : QVariant();
    QComboBox *output = row.isValid() ? OutputCombo(row.toInt()) : nullptr;
    if (!output)
        return;
    const QSignalBlocker blocker(output);
    output->clear();
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    const QStringList choices = Routing::OutputChoices(project, processorName);
    output->addItems(choices.isEmpty() ? QStringList{Routing::SELECT_CHANNEL} : choices);
    if (output->count() > 1)
        output->setCurrentIndex(1);
}

void QelPointSourceLSInsert::UpdateProcessorList()
{
    QelProject *project = InsertCommitProject();
    const QString first = Routing::FirstProcessorName(project);
    for (int row = 0; row < elementRowCount; ++row) {
        QComboBox *processor = ProcessorCombo(row);
        if (!processor)
            continue;
        processor->clear();
        if (!project)
            continue;
        processor->addItems(Routing::ProcessorChoices(project, false));
        if (!first.isEmpty())
            PsInsertSelect(processor, first);
    }
}
