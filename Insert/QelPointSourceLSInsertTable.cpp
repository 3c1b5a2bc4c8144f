// The point-source page's element table: one row per cabinet (row i is
// element i), each cell a frame holding one widget; the default rows, adding
// within the total-splay cap and deleting, the sign, reference-row and
// mid-point rules of the splay lists, the model changes walking down from the
// changed row, the reference loudspeaker (list, move, mid-point point), the
// rebuild from a record and the rows' processor lists.
#include "Insert/QelPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"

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

namespace {

enum PsInsertColumn { kPsInsertId, kPsInsertModel, kPsInsertSplay, kPsInsertCentre, kPsInsertProcessor, kPsInsertOutput };

const char kPsInsertModelKey[] = "systemElementsModelsFrame";
const char kPsInsertSplayKey[] = "systemElementsSplayFrame";
const char kPsInsertCentreKey[] = "buttonFrame";
const char kPsInsertProcessorKey[] = "systemElementsProcessorNameFrame";
const char kPsInsertOutputKey[] = "systemElementsOutputChannelFrame";
constexpr int kPsInsertMinRows = 2;
constexpr int kPsInsertPresetItem = 4;
constexpr double kPsInsertPresetCap = 330.0;
constexpr int kPsInsertMetres = 2;
const QString kPsInsertCapWarning = QStringLiteral("Maximum angle exceeded      ");

const QString kPsInsertToggleStyle = QStringLiteral(
    "QPushButton{background: url(:/Images/Toggle_button_OFF.png);border:none;}"
    "QPushButton:checked{background: url(:/Images/Toggle_button_ON.png);}");

QelRigConstraints *PsInsertRig(const QString &model)
{
    return model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
}

QStringList PsInsertAllowedNext(const QString &model)
{
    QelRigConstraints *constraints = PsInsertRig(model);
    return constraints ? constraints->GetallowedNextRiggableObjectsPS() : QStringList();
}

// The splay items of model's contexts under key, as they enter a row's list
// before the sign rule: the product data keeps point-source contexts with
// that sign already (downward negative), so they enter as stored, and the
// rows below the reference are then flipped to positive.
QStringList PsInsertContextItems(const QString &model, const QString &key)
{
    QVector<double> angles;
    if (QelRigConstraints *constraints = PsInsertRig(model)) {
        for (const QelRigContext &context : constraints->GetRigContextMapPS().value(key))
            angles << context.getSplayAngleDegrees();
    }
    return PsInsertRules::ScaledTexts(angles, 1.0);
}

bool PsInsertSelect(QComboBox *combo, const QString &text)
{
    const int at = combo ? combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (at >= 0)
        combo->setCurrentIndex(at);
    return at >= 0;
}

void PsInsertFill(QComboBox *combo, const QStringList &items)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

QStringList PsInsertItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QelCustomComboBox *PsInsertCombo()
{
    auto *combo = new QelCustomComboBox;
    combo->setItemDelegate(new QelComboBoxDelegate(combo));
    combo->setFixedHeight(28);
    return combo;
}

double PsInsertToDisplay()
{
    return QelUnitManager::GetUnitFactor(kPsInsertMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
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
    model->addItems(spec.models);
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
    // 1.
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
    // 2-5. The new row is taken to repeat the last row's splay.
    const QStringList allowed = PsInsertAllowedNext(lastModel);
    const double extra = allowed.isEmpty() ? 0.0 : std::fabs(PsInsertRules::SplayNumber(lastSplayText));
    TakeMaxAngle();
    if (PsInsertRules::AddExceedsCap(maxAngle, extra, PsInsertRules::AbsoluteTotal(ShownSplays()))) {
        InsertCommitWarn(0, kPsInsertCapWarning);
        return;
    }
    // 6.
    if (allowed.isEmpty())
        return;
    // 7-8.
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
    // 9. Taken over where the new row offers it.
    QelRigConstraints *lastRig = PsInsertRig(lastModel);
    if (lastRig && !lastRig->isGridModel()) {
        PsInsertSelect(SplayCombo(row), lastSplayText);
        if (QPushButton *centre = CentreButton(row))
            centre->setChecked(lastCentreState);
        PsInsertSelect(ProcessorCombo(row), lastProcessorText);
        PsInsertSelect(OutputCombo(row), lastOutputText);
    }
    // 10.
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

// ---------------------------------------------------------------- reference list and signs

int QelPointSourceLSInsert::GetReferenceIndex() const
{
    return PsInsertRules::ReferenceIndex(form->referenceLS->currentIndex());
}

void QelPointSourceLSInsert::UpdateReferenceLS()
{
    const int old = qMax(0, form->referenceLS->currentIndex());
    bool activate = false;
    int selected = PsInsertRules::ReselectAfterRefill(old, elementRowCount, &activate);
    // A model change may take several rows at once: the last item then.
    selected = qMin(selected, PsInsertRules::ReferenceList(elementRowCount).size() - 1);
    {
        const QSignalBlocker blocker(form->referenceLS);
        form->referenceLS->clear();
        form->referenceLS->addItems(PsInsertRules::ReferenceList(elementRowCount));
        form->referenceLS->setCurrentIndex(qMax(0, selected));
    }
    if (activate)
        on_referenceLS_activated(form->referenceLS->currentIndex());
}

void QelPointSourceLSInsert::ChangeSplayAngelSign(int row)
{
    if (row <= GetReferenceIndex())
        return;
    QComboBox *splay = SplayCombo(row);
    if (!splay)
        return;
    QStringList flipped;
    for (const QString &item : PsInsertItems(splay))
        flipped << PsInsertRules::NegatedText(item);
    PsInsertFill(splay, flipped);
}

void QelPointSourceLSInsert::ChangeSplay(int row)
{
    PsInsertFill(SplayCombo(row), QStringList{PsInsertRules::SplayText(0.0)});
    if (row == 0)
        return;
    QComboBox *model0 = ModelCombo(0);
    QComboBox *model1 = ModelCombo(1);
    QComboBox *splay0 = SplayCombo(0);
    if (!model0 || !model1 || !splay0)
        return;
    QelRigConstraints *constraints = PsInsertRig(model0->currentText());
    if (!constraints || constraints->GetRigContextMapPS().isEmpty())
        return;
    // Row 0 above the reference: its own model keyed by the model below.
    PsInsertFill(splay0, PsInsertContextItems(model0->currentText(), model1->currentText()));
}

void QelPointSourceLSInsert::RebuildSplay(int row)
{
    QComboBox *splay = SplayCombo(row);
    if (row == 0 || !splay)
        return;
    QComboBox *model = ModelCombo(row);
    QComboBox *above = ModelCombo(row - 1);
    const QStringList items =
        model && above ? PsInsertContextItems(model->currentText(), above->currentText()) : QStringList();
    PsInsertFill(splay, items);
    if (!items.isEmpty())
        ChangeSplayAngelSign(row);
}

void QelPointSourceLSInsert::UpdateMidPointSplayAngle(const QString &upperText, const QString &lowerText)
{
    const int ref = GetReferenceIndex();
    QComboBox *lower = SplayCombo(ref + 1);
    if (!lower)
        return;
    QStringList halves;
    for (const QString &item : PsInsertItems(lower))
        halves << PsInsertRules::SplayText(PsInsertRules::SplayNumber(item) * 0.5);
    PsInsertFill(lower, halves);
    {
        const QSignalBlocker blocker(lower);
        PsInsertSelect(lower, lowerText);
    }
    if (QComboBox *upper = SplayCombo(ref)) {
        QStringList mirrored;
        for (const QString &item : halves)
            mirrored << PsInsertRules::NegatedText(item);
        PsInsertFill(upper, mirrored);
        const QSignalBlocker blocker(upper);
        PsInsertSelect(upper, upperText);
    }
}

void QelPointSourceLSInsert::RetainSplay_On_ChangeinModels()
{
    for (int row = 0; row < elementRowCount && row < pointSourceSplayList.size(); ++row) {
        QComboBox *splay = SplayCombo(row);
        if (!splay || splay->count() == 0)
            continue;
        const QSignalBlocker blocker(splay);
        PsInsertSelect(splay, pointSourceSplayList.at(row));
    }
    const int entry = form->referenceLS->currentIndex();
    const int lower = PsInsertRules::ReferenceIndex(entry) + 1;
    if (!PsInsertRules::IsMidPoint(entry) || lower >= pointSourceSplayList.size())
        return;
    // The record holds the pair's whole angle; the lower row's list is made
    // whole again first, so that the pair is halved once.
    RebuildSplay(lower);
    const QStringList pair = PsInsertRules::MidPointPair(pointSourceSplayList.at(lower));
    UpdateMidPointSplayAngle(pair.at(0), pair.at(1));
}

// ---------------------------------------------------------------- splay choice

void QelPointSourceLSInsert::SetRotation(int index)
{
    // 1-2.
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
    // 3-4.
    TakeMaxAngle();
    if (PsInsertRules::WithinCap(PsInsertRules::AbsoluteTotal(ShownSplays()), maxAngle)) {
        RigCalculator();
        UpdatePreviewData();
        UpdateReferenceIndex(false);
        return;
    }
    // 5. Refused: the splays of the last rig run again.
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
        // 1.
        own->setToolTip(own->currentText());
        if (!PsInsertRig(own->currentText()))
            return PsWalkEnd::NoConstraints;
        // 2.
        const QStringList allowed = PsInsertAllowedNext(own->currentText());
        if (u == elementRowCount - 1) {
            RebuildSplay(u);
            return PsWalkEnd::LastRow;
        }
        // 3. Nothing may hang below: row u becomes the last.
        if (allowed.isEmpty()) {
            RemoveRowsBelow(u);
            RebuildSplay(u);
            return PsWalkEnd::RowsRemoved;
        }
        QComboBox *next = ModelCombo(u + 1);
        // 4.
        if (next && allowed.contains(next->currentText())) {
            RebuildSplay(u);
            const QString kept = next->currentText();
            PsInsertFill(next, allowed);
            PsInsertSelect(next, kept);
            next->setToolTip(kept);
            continue;
        }
        // 5. Every row below takes the first model its upper neighbour allows.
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
                PsInsertFill(model, models);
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
    // 1. The splays shown; the lower row of a mid-point pair recorded as the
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
    // 2.
    auto *sent = qobject_cast<QComboBox *>(sender());
    const int changed = sent ? sent->property("ColumnNumber").toInt() : 0;
    const QString model = sent ? sent->currentText() : QelProductNames::GetPointSourceLoudpeakerDefault().value(0);
    // 3-4.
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
    PsInsertFill(model, QelProductNames::GetPointSourceLoudpeakerDefault());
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

// ---------------------------------------------------------------- reference loudspeaker

void QelPointSourceLSInsert::on_referenceLS_activated(int)
{
    // 1.
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetPointObjectForPreview() : nullptr;
    if (!project || !revertSnapshot || !preview)
        return;
    // 2.
    QelSystemLoudSpeakerArray *record = preview->GetLsArray();
    QelSystemLoudSpeakerAnchor *recordAnchor = record ? record->getAnchor() : nullptr;
    const int oldIndex = recordAnchor ? qMax(0, recordAnchor->getSpeakerIndex()) : 0;
    // 3.
    QelPointSourceLoudSpeakerAnchor *snapshotAnchor = revertSnapshot->getPointSourceAnchor();
    const QString previous = snapshotAnchor ? snapshotAnchor->getReferenceLs() : QString();
    if (previous == form->referenceLS->currentText())
        return;
    const int entry = form->referenceLS->currentIndex();
    QStringList splays;
    const QList<QelSystemLoudSpeakerElement *> elements =
        record ? record->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    for (const QelSystemLoudSpeakerElement *element : elements)
        splays << element->getSplayAngle();
    const QelPointSourceReferenceMove move = PsInsertRules::MoveReference(splays, previous, oldIndex, entry);
    // 4.
    if (PsInsertRules::StoredIsMidPoint(previous)) {
        if (form->rearRefPt->isChecked()) {
            UpdateModelReferencePosition();
        } else {
            double origin[3] = {0.0, 0.0, 0.0};
            preview->SetReferencePoint(origin);
        }
        if (move.doubledElement >= 0 && move.doubledElement < elements.size())
            elements.at(move.doubledElement)->setSplayAngle(move.doubledText);
    }
    // 5.
    if (snapshotAnchor)
        snapshotAnchor->setReferenceLs(form->referenceLS->currentText());
    const auto point = QelAnchorPoints(CurrentAnchorPoint());
    if (recordAnchor)
        recordAnchor->setAnchorPoint(point);
    if (revertSnapshot->getAnchor())
        revertSnapshot->getAnchor()->setAnchorPoint(point);
    // 6-8.
    pointSourceSplayList = move.splays;
    // 9.
    UpdateSetModels();
    ChangeSplay(GetReferenceIndex());
    RetainSplay_On_ChangeinModels();
    RigCalculator();
    UpdatePreviewData();
    UpdateReferenceIndex(false);
}

int QelPointSourceLSInsert::CurrentAnchorPoint() const
{
    return PsInsertRules::AnchorPoint(form->rearRefPt->isChecked(),
                                      PsInsertRules::IsMidPoint(form->referenceLS->currentIndex()));
}

void QelPointSourceLSInsert::UpdateReferenceIndex(bool shiftFields)
{
    // 1.
    const int entry = form->referenceLS->currentIndex();
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!PsInsertRules::IsMidPoint(entry) || !anchor)
        return;
    // 2.
    const double ax = anchor->getX(), ay = anchor->getY(), az = anchor->getZ();
    const double *stored = preview->GetReferencePoint(false);
    const double rx = stored ? stored[0] : 0.0;
    // 3-4.
    const int ref = PsInsertRules::ReferenceIndex(entry);
    double mid[3] = {0.0, 0.0, 0.0};
    if (int(anchor->getAnchorPoint()) == PsInsertRules::kAnchorRearMidPoint) {
        double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
        preview->GetPsMidRefPoint(double(ref), a);
        preview->GetPsMidRefPoint(double(ref + 1), b);
        for (int i = 0; i < 3; ++i)
            mid[i] = (a[i] + b[i]) / 2.0;
    } else {
        preview->GetPsMidRefPoint(double(ref + 1), mid);
    }
    preview->SetReferencePoint(mid);
    // 5.
    const double f = PsInsertToDisplay();
    if (shiftFields) {
        // 6. The fields show where the reference point went; the anchor
        // stays, so nothing is committed from here.
        UpdatePreviewData();
        const double shownX =
            int(anchor->getAnchorPoint()) == PsInsertRules::kAnchorFrontMidPoint ? ax - rx : mid[0] + ax;
        const QSignalBlocker x(form->xRefPos), y(form->yRefPos), z(form->zRefPos);
        form->xRefPos->setValue(shownX * f);
        form->yRefPos->setValue(ay * f);
        form->zRefPos->setValue(az * f);
        return;
    }
    // 7.
    form->xRefPos->setValue(ax * f);
    form->yRefPos->setValue(ay * f);
    form->zRefPos->setValue(az * f);
    UpdatePreviewData();
}

void QelPointSourceLSInsert::UpdateModelReferencePosition()
{
    QelSystemLoudSpeakerArray *record = PreviewRecord();
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!InsertCommitProject() || !anchor)
        return;
    const double f = PsInsertToDisplay();
    const double kept[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    UpdateSpeakerReferencePoint();
    form->xRefPos->setValue(kept[0] * f);
    form->yRefPos->setValue(kept[1] * f);
    form->zRefPos->setValue(kept[2] * f);
}

// ---------------------------------------------------------------- rebuild from a record

void QelPointSourceLSInsert::UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements,
                                                 bool fromApplied)
{
    const QelPointSourceLoudSpeakerArray *source = fromApplied ? appliedArray : revertSnapshot;
    const QelSystemLoudSpeakerAnchor *sourceAnchor = source ? source->getAnchor() : nullptr;
    // 1.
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
    // 2.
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
        // 2.3.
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
    // 3.
    for (int row = ref; row < elementRowCount; ++row)
        ChangeSplayAngelSign(row);
    // 4. Every row gets its record's splay back; the rows above the
    // reference too, whose lists the reference row's step refilled.
    if (count == elements.size()) {
        for (int row = 0; row < elementRowCount; ++row) {
            if (QComboBox *splay = SplayCombo(row)) {
                const QSignalBlocker blocker(splay);
                PsInsertSelect(splay, elements.at(row)->getSplayAngle());
            }
        }
    }
    // 5. A mid-point reference: the stored half doubled, then split again.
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
