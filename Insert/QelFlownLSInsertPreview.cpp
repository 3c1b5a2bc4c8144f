// The flown page's live preview, its revert snapshot and its front or rear
// reference point: the rows read into element records, the preview object
// made in the project's flown preview slot and drawn in the borrowed preview
// view, its rebuild after every edit of the table, the fit of the view, its
// removal, the snapshot taken once per opening, and the move of the
// reference point one top-cabinet depth back and forth.
//
// Ownership: the window owns the snapshot; the preview's record is made only
// for a preview object and linked to it, which deletes it with itself. Each
// holds element records of its own (copies), so a rebuild of the preview
// never leaves the snapshot with freed records.
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertFields.h"
#include "Insert/QelInsertPreviewPlace.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelFlownLSInsert.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <cfloat>

namespace {

// Keeps one preview object in the active project in step with the page's table and fields.
// UpdateFlownRevertData takes the snapshot and, through CreateFlownPreview, builds the object from
// it; when a snapshot is already held it only shows the existing preview again. Later edits go
// through UpdatePreviewData, which replaces the element records, or RigcalculatorSlot, which keeps
// them and only moves and turns the array. Both run RigCalculator before they read the centre of
// gravity, then redraw the markers. The preview is looked up in the project on each call instead
// of being held in a pointer here, so a missing project or preview ends most methods early.
const QString kFlownPreviewName = QStringLiteral("FLOWN_PREVIEW");
const QString kFlownPreviewKind = QStringLiteral("Flown Loudspeaker System");

// A model without rig constraints counts as a cabinet, not a grid, because the null pointer makes
// the result false.
bool FlownPreviewIsGrid(const QString &model)
{
    QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints && constraints->isGridModel();
}

// The typed angles into the preview's anchor and into its object's property
// record: the object's placement is written back into its anchor whenever it
// is placed, so a record left at the angles the preview was made with would
// turn the anchor (and the centre of gravity worked out on it) back.
void FlownPreviewTurn(QelSystemObject *preview, QelSystemLoudSpeakerAnchor *anchor, double roll, double tilt,
                      double toe)
{
    // The anchor and the object take the same three angles together, in the order roll, tilt, toe.
    // Setting only one of them would let the next placement bring the old angles back.
    anchor->setRollAngle(roll);
    anchor->setTiltAngle(tilt);
    anchor->setToeAngle(toe);
    preview->SetRotation(roll, tilt, toe);
}

} // namespace

// ---------------------------------------------------------------- reading rows

void QelFlownLSInsert::ReadElementRow(int row, FlownRowValues &values, bool snapshot) const
{
    using namespace QelCellFrame;
    // Reads one table row into values, cell by cell. A cell whose frame or named widget is missing
    // leaves its field as it was, so a caller that reuses one FlownRowValues for several rows
    // carries the previous row's value forward. The snapshot flag changes this for splay and
    // centre line only: a live read resets them to "00" and false when the frame is missing, a
    // snapshot read keeps them.
    const QTableWidget *table = form->systemElements_tableWidget;
    if (QFrame *frame = FrameAt(table, row, 1)) {
        if (auto *combo = NamedAs<QComboBox>(frame, "systemElementsModelsFrame"))
            values.model = combo->itemText(combo->currentIndex());
    }
    if (QFrame *frame = FrameAt(table, row, 2)) {
        if (auto *combo = NamedAs<QComboBox>(frame, "systemElementsSplayFrame"))
            values.splay = combo->itemText(combo->currentIndex());
    } else if (!snapshot) {
        values.splay = QStringLiteral("00");
    }
    if (QFrame *frame = FrameAt(table, row, 3)) {
        if (auto *button = NamedAs<QPushButton>(frame, "buttonFrame"))
            values.centreLine = button->isChecked();
    } else if (!snapshot) {
        values.centreLine = false;
    }
    // This has to follow the model cell, since the test uses the model just read. A grid never
    // carries a centre line, even when the button in its row is checked.
    if (FlownPreviewIsGrid(values.model))
        values.centreLine = false;
    if (QFrame *frame = FrameAt(table, row, 4)) {
        if (auto *combo = NamedAs<QComboBox>(frame, "systemElementsProcessorNameFrame"))
            values.processor = combo->itemText(combo->currentIndex());
    }
    if (QFrame *frame = FrameAt(table, row, 5)) {
        if (auto *combo = NamedAs<QComboBox>(frame, "systemElementsOutputChannelFrame"))
            values.output = combo->itemText(combo->currentIndex());
    }
}

// ---------------------------------------------------------------- rebuild

QelSystemLoudSpeakerArray *QelFlownLSInsert::LivePreviewRecord() const
{
    // The result is null when there is no project, no preview or no record on it. It is a borrowed
    // pointer, good only while the preview exists, so fetch it again after anything that may
    // replace or remove the preview.
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    return preview ? preview->GetLsArray() : nullptr;
}

// Rebuilds the preview's record from the table and fields without making a new object. The order
// matters: element records and anchor first, then the rig calculation, then the model update, and
// last the centre of gravity, centre lines and markers that are drawn on it. Without a live record
// it does nothing.
void QelFlownLSInsert::UpdatePreviewData()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    if (!record)
        return;
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> modelCount;
    // rowValues is a member and outlives the call. Clearing the splay keeps the first row from
    // starting with the splay the last row left at the previous rebuild.
    rowValues.splay.clear();
    for (int row = 0; row < elementRowCount; ++row) {
        ReadElementRow(row, rowValues, false);
        // Counts the rows of each model: rows A, A, B give A = 2 and B = 1. The first use of a key
        // starts from zero, as QMap inserts a default value.
        modelCount[rowValues.model] += 1;
        elements << new QelSystemLoudSpeakerElement(rowValues.model, rowValues.splay, rowValues.centreLine,
                                                    rowValues.processor, rowValues.output);
    }
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    if (!anchor) {
        // The new elements have not been handed to the record yet, so they must be freed here or
        // they would leak.
        qDeleteAll(elements);
        return;
    }
    // Position and angles are set before RigCalculator runs and before the model is updated, so
    // that both come after the placement now shown in the fields.
    MoveInsertAnchorToFields(anchor, form);
    FlownPreviewTurn(preview, anchor, form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value());
    anchor->setIsCenterLine(form->centreLine->isChecked());
    // The replaced records are the preview's own.
    const QList<QelSystemLoudSpeakerElement *> replaced = record->getLsSystemelement();
    // The new list goes in before the old elements are deleted, so the record never points at
    // freed ones. The old list was copied out above for this; its elements are deleted only if the
    // record owns them.
    record->setLsSystemelement(elements);
    if (record->getOwnsCabinets())
        qDeleteAll(replaced);
    record->setCountModel(modelCount);
    anchor->setFactorofSafety(QelFactorofSafetyStandard(form->refPointscomboBox->currentIndex()));
    anchor->setPickUpPoint(QelPickupPoints(form->pickUpPointscomboBox->currentIndex()));
    // Anchor point 14 stands for the rear reference point and 0 for the front one throughout these
    // methods. The click handlers compare against the same two values.
    const QelAnchorPoints point = form->rearRefPt->isChecked() ? QelAnchorPoints(14) : QelAnchorPoints(0);
    anchor->setAnchorPoint(point);
    RigCalculator();
    // Rig data and the three totals are copied from rigResult only after RigCalculator has run;
    // copying them earlier would store the figures of the previous table.
    anchor->setRigData(RigDataFromResult(false));
    anchor->setecTotal_100(rigResult.ecTotalVal_100);
    anchor->setEcTotal_115(rigResult.ecTotalVal_115);
    anchor->setEcTotal_230(rigResult.ecTotalVal_230);
    preview->UpdateDataWithChangeInModel();
    // The centre of gravity is scaled by 1000 for the object, so an xCog of 1.25 is passed as
    // 1250. RigcalculatorSlot uses the same factor, and the two must stay alike.
    const double cog[3] = {xCog * 1000.0, yCog * 1000.0, zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    RebuildPreviewMarkers(preview, point);
    RenderPreview();
}

void QelFlownLSInsert::RebuildPreviewMarkers(QelSystemObject *preview, int anchorPoint)
{
    // The anchor point is passed in instead of being read from the record, so the caller must give
    // the one that matches the radio buttons.
    MarkInsertPreview(InsertCommitProject(), preview, anchorPoint);
}

void QelFlownLSInsert::RenderPreview()
{
    RequestInsertPreviewFrame(previewView);
}

// Leaves currentModel at the model of the last row that has a model combo, because each such row
// overwrites the one before. With rows A, A, B it ends as B. Rows without the combo are passed
// over, and with no element rows currentModel stays unchanged.
void QelFlownLSInsert::SetModelForPreview()
{
    if (elementRowCount < 1)
        return;
    for (int row = 0; row < form->systemElements_tableWidget->rowCount(); ++row) {
        auto *combo = QelCellFrame::NamedAs<QComboBox>(
            QelCellFrame::FrameAt(form->systemElements_tableWidget, row, 1), "systemElementsModelsFrame");
        if (combo)
            currentModel = combo->itemText(combo->currentIndex());
    }
}

void QelFlownLSInsert::ApplyZoomToExtent()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    ZoomInsertPreviewToBounds(previewView, preview);
}

// Takes the preview out of the view and hands over a callback that empties the project's preview
// slot. Pointers to the preview or its record must not be used after this call.
void QelFlownLSInsert::ClearModelViewData()
{
    QelProject *project = InsertCommitProject();
    DropInsertPreview(previewView, project ? project->GetFlownObjecrForPreview() : nullptr,
                      [project] { project->SetFlownObjectForPreview(nullptr); });
}

// ---------------------------------------------------------------- snapshot

void QelFlownLSInsert::UpdateFlownRevertData()
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    // A snapshot already taken is kept, so edits made since then do not overwrite the state to go
    // back to. Only the preview is put back in the view.
    if (flownSnapshot) {
        AttachPreviewAgain();
        return;
    }
    // The snapshot reads into its own snapshotValues, so the live rowValues is not disturbed. The
    // splay is cleared because a snapshot read keeps the old value when a row has no splay cell.
    snapshotValues.splay.clear();
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> modelCount;
    for (int row = 0; row < elementRowCount; ++row) {
        ReadElementRow(row, snapshotValues, true);
        modelCount[snapshotValues.model] += 1;
        elements << new QelSystemLoudSpeakerElement(snapshotValues.model, snapshotValues.splay,
                                                    snapshotValues.centreLine, snapshotValues.processor,
                                                    snapshotValues.output);
    }
    const QString name = form->insertObjectName->text().trimmed();
    // Without a name or a layer no snapshot is made. The elements have no owner yet and are freed
    // here, and flownSnapshot stays null, so the next call tries again.
    if (name.isEmpty() || form->layersComboBox->count() == 0) {
        qDeleteAll(elements);
        return;
    }
    QelLayer *layer = project->layerManager
                          ? project->layerManager->GetLayerWithName(form->layersComboBox->currentText().toStdString())
                          : nullptr;
    // The position fields show the user's unit while the anchor is kept in metres, hence the
    // factor on x, y and z. The angles are passed as typed.
    const double toMetres = InsertCommitToMetres();
    auto *anchor = new QelSystemLoudSpeakerAnchor(
        name, kFlownPreviewKind, form->xRefPos->value() * toMetres, form->yRefPos->value() * toMetres,
        form->zRefPos->value() * toMetres, form->tiltAngle->value(), form->toeAngle->value(),
        form->rollAngle->value(), form->centreLine->isChecked(), true, QelFactorofSafetyStandard(0),
        QelPickupPoints(0));
    // Text that is not a number gives a bottom box angle of 0. A layer that was not found leaves
    // the GUID empty instead of stopping the snapshot.
    bool ok = false;
    const double bottomBoxAngle = form->bottomBoxAngle->text().toDouble(&ok);
    auto *flownAnchor = new QelFlownLoudSpeakerAnchor(form->frontRefPt->isChecked(), ok ? bottomBoxAngle : 0.0,
                                                      layer ? layer->GetGUID() : QString());
    flownSnapshot = new QelFlownLoudSpeakerArray(anchor, flownAnchor, elements, modelCount);
    // The anchor was built with index 0 for both settings. The combo choices are written through
    // the same pointer, which the snapshot now holds.
    anchor->setFactorofSafety(QelFactorofSafetyStandard(form->refPointscomboBox->currentIndex()));
    anchor->setPickUpPoint(QelPickupPoints(form->pickUpPointscomboBox->currentIndex()));
    CreateFlownPreview();
}

// Builds the preview object from the snapshot's elements and the current fields, then gives it a
// record of its own and shows it. It needs a snapshot, so UpdateFlownRevertData calls it last.
void QelFlownLSInsert::CreateFlownPreview()
{
    QelProject *project = InsertCommitProject();
    if (!project || !flownSnapshot)
        return;
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    // The model, splay and centre line lists are filled from the snapshot, not from the old
    // preview, so they stay good when ClearModelViewData removes that preview below.
    InsertPreviewLists(flownSnapshot->getLsSystemelement(), models, splays, centreLines);
    double position[3], rotation[3];
    InsertFieldsPosition(form, position);
    InsertFieldsRotation(form, rotation);
    const int anchorPoint = form->rearRefPt->isChecked() ? 14 : 0;
    // A preview left from before is replaced, never kept twice.
    ClearModelViewData();
    if (!project->AddLoudSpeaker(position, rotation, models, splays,
                                 form->layersComboBox->currentText().toStdString(), true, kFlownPreviewName,
                                 form->centreLine->isChecked(), centreLines, xCog * 1000.0, 0.0, yCog * 1000.0, {},
                                 false, anchorPoint, QEL_SPEAKER_TYPE(0), true, true, false, false))
        return;
    // AddLoudSpeaker reports only success, so the new object is fetched from the project's preview
    // slot.
    QelSystemObject *preview = project->GetFlownObjecrForPreview();
    if (!preview)
        return;
    auto *anchor = new QelSystemLoudSpeakerAnchor(kFlownPreviewName, kFlownPreviewKind, position[0], position[1],
                                                  position[2], form->tiltAngle->value(), form->toeAngle->value(),
                                                  form->rollAngle->value(), form->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // The object owns the record from here on.
    auto *record = new QelSystemLoudSpeakerArray(anchor, InsertPreviewCopies(flownSnapshot->getLsSystemelement()),
                                                 flownSnapshot->getCountModel());
    // The link is made in both directions: the object reaches its record for later rebuilds, and
    // the record reaches the object it describes.
    preview->ConnectToLsArray(record);
    record->ConnectToModel(preview);
    KeepInsertPreviewReference(preview);
    BorrowInsertPreviewView(previewView);
    BuildInsertPreviewInView(previewView, form->verticalLayout_308, preview);
    // The record has to be connected and its anchor placed before the model is updated from its
    // settings, and the markers come last because they are set on the updated model.
    MoveInsertAnchorToFields(anchor, form);
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    anchor->setAnchorPoint(QelAnchorPoints(anchorPoint));
    RebuildPreviewMarkers(preview, anchorPoint);
    // Without a view the object and its record still exist, and only the drawing is skipped.
    if (previewView) {
        ShowInsertPreviewActors(previewView, preview);
        RenderPreview();
    }
}

void QelFlownLSInsert::PutPreviewViewInPlace()
{
    PlaceInsertPreviewView(previewView, form->verticalLayout_308);
}

void QelFlownLSInsert::AttachPreviewAgain()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    ShowInsertPreviewAgain(previewView, form->verticalLayout_308, preview);
}

// Follows a change of position or angle: the anchor is moved and turned, the model updated, and
// the centre of gravity worked out again. The element records stay as they are, which is the
// difference from UpdatePreviewData, and the view is fitted to the preview at the end.
void QelFlownLSInsert::RigcalculatorSlot()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    if (!record || !record->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    MoveInsertAnchorToFields(anchor, form);
    FlownPreviewTurn(preview, anchor, form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value());
    preview->UpdateLSModelFromSettings();
    RigCalculator();
    const double cog[3] = {xCog * 1000.0, yCog * 1000.0, zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    RebuildPreviewMarkers(preview, form->rearRefPt->isChecked() ? 14 : 0);
    ApplyZoomToExtent();
}

void QelFlownLSInsert::on_centreLine_toggled(bool checked)
{
    QelProject *project = InsertCommitProject();
    ToggleInsertPreviewCentreLine(previewView, project ? project->GetFlownObjecrForPreview() : nullptr, checked);
}

// ---------------------------------------------------------------- reference point

void QelFlownLSInsert::on_frontRefPt_clicked(bool checked)
{
    // Only the button being switched on counts. If the record already stands at the front point
    // the click is ignored, since each run of UpdateSpeakerReferencePoint shifts the point by a
    // full cabinet depth.
    if (!checked || !InsertCommitProject())
        return;
    if (LivePreviewRecord() && LivePreviewRecord()->getAnchor() && LivePreviewRecord()->getAnchor()->getAnchorPoint() == 0)
        return;
    UpdateSpeakerReferencePoint();
}

void QelFlownLSInsert::on_rearRefPt_clicked(bool checked)
{
    if (!checked || !InsertCommitProject())
        return;
    // The same guard for the rear, so that a second click on the rear button does not move the
    // point back by another depth.
    if (LivePreviewRecord() && LivePreviewRecord()->getAnchor() && LivePreviewRecord()->getAnchor()->getAnchorPoint() == 14)
        return;
    UpdateSpeakerReferencePoint();
}

// Moves the reference point along x by the depth of the top cabinet, backwards for rear and
// forwards for front, then writes the new world position to the fields and the anchor. It acts on
// each call, so callers must check first whether a move is needed.
void QelFlownLSInsert::UpdateSpeakerReferencePoint()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    if (!preview || !LivePreviewRecord() || !LivePreviewRecord()->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *anchor = LivePreviewRecord()->getAnchor();
    const bool rear = form->rearRefPt->isChecked();
    double offset[3] = {0.0, 0.0, 0.0};
    const QList<QelSystemLoudSpeakerElement *> elements = LivePreviewRecord()->getLsSystemelement();
    // The top cabinet: the frame heading the array is no cabinet and has no depth of its own.
    QString top;
    for (const QelSystemLoudSpeakerElement *element : elements) {
        if (!FlownPreviewIsGrid(element->getModel())) {
            top = element->getModel();
            break;
        }
    }
    if (!top.isEmpty()) {
        if (LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(top)) {
            // This must run before the anchor point is changed below, as it asks for the offset of
            // the point being left. Its x is then replaced by the depth: 700 becomes -0.7 for rear
            // and +0.7 for front. If no cabinet or no data is found, the offset stays zero.
            data->GetAnchorPoint(anchor->getAnchorPoint(), offset);
            offset[0] = data->depth * 0.001 * (rear ? -1.0 : 1.0);
        }
    }
    anchor->setAnchorPoint(rear ? QelAnchorPoints(14) : QelAnchorPoints(0));
    QelActor *actor = dynamic_cast<QelActor *>(preview->GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return;
    double *p = preview->GetReferencePoint(false);
    if (!p)
        return;
    // Only x is shifted. From 0 with a depth of 700, rear gives -0.7; from -0.7, front gives 0
    // again.
    double q[3] = {p[0] + offset[0], p[1], p[2]};
    double w[3];
    InsertPreviewWorldPoint(preview, q, w);
    double reference[3] = {q[0], q[1], q[2]};
    if (!form->frontRefPt->isChecked()) {
        for (int axis = 0; axis < 3; ++axis)
            reference[axis] = offset[axis];
    }
    const double fromMetres = InsertCommitFromMetres();
    {
        // The fields are filled with signals blocked, so nothing reacts to a half-written
        // position, such as a new x with the old y and z. The blockers end with this scope.
        const QSignalBlocker x(form->xRefPos), y(form->yRefPos), z(form->zRefPos);
        form->xRefPos->setValue(w[0] * fromMetres);
        form->yRefPos->setValue(w[1] * fromMetres);
        form->zRefPos->setValue(w[2] * fromMetres);
    }
    // The anchor takes the position in metres straight from w, not from the fields, so rounding in
    // the spin boxes does not reach it.
    anchor->setX(w[0]);
    anchor->setY(w[1]);
    anchor->setZ(w[2]);
    preview->SetReferencePoint(reference);
}

void QelFlownLSInsert::UpdateModelReferencePosition()
{
    QelProject *project = InsertCommitProject();
    if (!project || !project->GetFlownObjecrForPreview() || !LivePreviewRecord() || !LivePreviewRecord()->getAnchor())
        return;
    const double fromMetres = InsertCommitFromMetres();
    // The anchor's position is saved first because UpdateSpeakerReferencePoint may overwrite both
    // anchor and fields. The saved values then go back into the fields, this time with signals on,
    // so whatever listens to them sees the change.
    const double x = LivePreviewRecord()->getAnchor()->getX() * fromMetres;
    const double y = LivePreviewRecord()->getAnchor()->getY() * fromMetres;
    const double z = LivePreviewRecord()->getAnchor()->getZ() * fromMetres;
    UpdateSpeakerReferencePoint();
    form->xRefPos->setValue(x);
    form->yRefPos->setValue(y);
    form->zRefPos->setValue(z);
}
