// What the single-loudspeaker page (also "Uncoupled Array") and the
// column-array page set up alike besides the commit work they share
// (QelSingleInsertCommit): the shared work's view of the page's form and
// the relay of its signals, the one-cabinet element row (its table, its cell
// combos, the choice of a recorded element, its end), and the rig figures of
// the chosen model. Both forms name their widgets alike, so the templates
// take either form. Free functions and plain records; GUI thread only.
#pragma once

#include "Insert/QelSingleInsertCommit.h"

#include <QString>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class QWidget;
class QelCustomComboBox;
class QelProject;
class QelSystemLoudSpeakerElement;

namespace QelSinglePageSupport {

// The page's fields as the shared work reads them; the page adds its
// callbacks.
template <class Form>
QelSingleInsertForm SharedForm(Form *ui, QWidget *content)
{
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
    shared.content = content;
    shared.insertObjectName = ui->insertObjectName;
    shared.previewLayout = ui->verticalLayout_10;
    return shared;
}

// The shared work's signals, relayed as the page's own of the same names
// (signal to signal, so each has been handled when the emitting call returns).
template <class Page>
void RelayCommitSignals(QelSingleInsertCommit *commit, Page *page)
{
    QObject::connect(commit, &QelSingleInsertCommit::individualLSInserted, page, &Page::individualLSInserted);
    QObject::connect(commit, &QelSingleInsertCommit::updateLStransform, page, &Page::updateLStransform);
    QObject::connect(commit, &QelSingleInsertCommit::UpdateApplySettings, page, &Page::UpdateApplySettings);
    QObject::connect(commit, &QelSingleInsertCommit::loudspeakerUpdatedFromObjSettings, page,
                     &Page::loudspeakerUpdatedFromObjSettings);
    QObject::connect(commit, &QelSingleInsertCommit::modelsChangedUpdate, page, &Page::modelsChangedUpdate);
    QObject::connect(commit, &QelSingleInsertCommit::electricalConsumptionValueChanged, page,
                     &Page::electricalConsumptionValueChanged);
    QObject::connect(commit, &QelSingleInsertCommit::LoudSpeakerNameChanged, page, &Page::LoudSpeakerNameChanged);
    QObject::connect(commit, &QelSingleInsertCommit::LoudspeakerLayerChanged, page, &Page::LoudspeakerLayerChanged);
    QObject::connect(commit, &QelSingleInsertCommit::IndividualSpeakerNameChanged, page,
                     &Page::IndividualSpeakerNameChanged);
}

// The row's widgets as a page keeps them: its three cell combos, their
// frames and the frames' layouts (model, processor, output channel).
struct RowWidgets
{
    QelCustomComboBox *&model;
    QelCustomComboBox *&processor;
    QelCustomComboBox *&output;
    QFrame *&modelFrame;
    QFrame *&processorFrame;
    QFrame *&outputFrame;
    QHBoxLayout *&modelLayout;
    QHBoxLayout *&processorLayout;
    QHBoxLayout *&outputLayout;
};

// The cell frames' keys of the row's combos.
extern const char *const kModelKey;
extern const char *const kProcessorKey;
extern const char *const kOutputKey;

// The one-row table's look (stretched columns, nothing editable or
// selectable, a grid, rows 35 high) and its row 0, still without cells.
void AddRow(QTableWidget *table);
// A row combo: the program's item delegate, 28 pixels high; the processor
// and output combos on the darker background.
QelCustomComboBox *NewRowCombo(QWidget *owner, bool dark);
// Puts the combo into its framed cell of row 0 and keeps frame and layout.
void PutRowCombo(QTableWidget *table, int column, QelCustomComboBox *combo, const char *key, QFrame *&frame,
                 QHBoxLayout *&layout);
// The model combo of row 0, found through its frame's key; the combo
// inside the cell of another column.
QelCustomComboBox *RowModelCombo(const QTableWidget *table);
QComboBox *RowCombo(const QTableWidget *table, int column);
// Empties a row combo; the active project, or null (the combo then stays empty).
const QelProject *EmptiedForProject(QComboBox *combo);
// "Select Channel", then the labels of the processor's outputs (other
// types than the routing rule knows give otherTypeOutputs), the first output
// chosen.
void FillOutputs(QComboBox *combo, const QelProject *project, const QString &processorName,
                 int otherTypeOutputs = 0);
// The reference points in the order of their anchor point codes, the last
// (the kind's own mounting point, whose physical-data key is "HOOK") named
// hookPoint, the first chosen.
void FillReferencePoints(QComboBox *combo, const QString &hookPoint);
// The row's model, processor and output chosen as the element has them,
// where the lists hold them; nothing without an element.
void SelectElement(const QelSystemLoudSpeakerElement *element, const RowWidgets &row);
// The end of the row: the table lets go of the row's frames first (it keeps
// no watch on cell widgets deleted behind its back), then the current row
// widgets are deleted, each once (a rebuild replaced the members). Deleting a
// combo or layout first takes it out of its frame, so the frames deleted last
// hold nothing deleted twice.
void DeleteRow(QTableWidget *table, const RowWidgets &row);

// The page's rig read-outs, as both forms name them.
struct RigLabels
{
    QLabel *quantity = nullptr;
    QLabel *quantityWithMargin = nullptr;
    QLabel *current = nullptr;
    QLabel *currentWithMargin = nullptr;
    QLabel *currentCaption = nullptr;
    QLabel *weight = nullptr;
    QLabel *referencePosition = nullptr;
};
template <class Form>
RigLabels RigLabelsOf(Form *ui)
{
    return RigLabels{ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max,  ui->ec_Max_30,
                     ui->ec_label,     ui->weight,        ui->refPos};
}
// The figures of one cabinet of the combo's model (kilograms; amperes at
// 100, 115 and 230 V), zero without a combo or for a model without data, and the read-outs showing them
// in the current units and mains voltage.
void ShowRigFigures(const RigLabels &labels, const QComboBox *modelCombo, double &weight, double &current100,
                    double &current115, double &current230);

} // namespace QelSinglePageSupport
