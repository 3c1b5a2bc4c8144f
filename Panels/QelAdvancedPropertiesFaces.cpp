// QelAdvancedProperties: the face table (one row per face of the shown
// object: name, listening surface, its offset, through, reflective), the
// master boxes and master offset that switch a whole column, and the
// inventory's switches for the same columns. Every change goes to the shown
// object and to the window's copy in the preview, is reported to the main
// window by signal and, unless it is part of a batch, recorded for undo as
// one entry.
#include "Panels/QelAdvancedProperties.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Undo/QelActionExecution.h"
#include "ui_QelAdvancedProperties.h"
#include "ui_QelAdvancedPropertiesSwitch.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <exception>

namespace {

// Fills one table row per face of curFocusObject and turns each edit into paired calls on that
// object and on localObject, the copy drawn in the preview. Row widgets carry their face number as
// a property that the handlers read back from sender(), so widget lists, table rows and face
// numbers must stay in step. A tick in a single row snapshots the old states, applies the change
// and then records it. Switching a whole column sets isBatchUpdate, which keeps the row handlers
// from taking snapshots of their own. Offsets are stored in metres; DisplayFactor() and
// StoringFactor() convert at the fields.
const char kDarkOffsetStyle[] = "QDoubleSpinBox{background-color:#222222;color:#dedede;border:1px solid #000000;}"
                                "QDoubleSpinBox::up-button{width:0px;}QDoubleSpinBox::down-button{width:0px;}";
// Worn by the master offset when its 0 is no common value: the faces differ, or no face accepted
// the number typed.
const char kGreyOffsetStyle[] = "QDoubleSpinBox{background-color:#6a6a6a;color:#dedede;border:1px solid #000000;}"
                                "QDoubleSpinBox::up-button{width:0px;}QDoubleSpinBox::down-button{width:0px;}";
// Picture for the reflective box of modified objects and curved faces; it changes only the look,
// since that box is disabled in every row.
const char kDisabledIndicator[] = "QCheckBox::indicator{image: url(:/Images/check_box_disabled.png);}";

QelProject *ActiveProjectAdvancedPropertiesFaces()
{
    // Null when there is no project manager; RecordFaceStateChange() then skips the undo entry.
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

void Trace(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

// An offset fixed to the display unit's decimals would store 3.28 ft as
// 0.99974 m: the offset fields keep about a hundredth of a millimetre.
void KeepOffsetPrecision(QelCustomDoubleSpinBox *field)
{
    // Five is the finest setting used here and also the fallback, so a unit code without a case of
    // its own keeps more digits instead of losing some.
    int decimals = 5;
    switch (QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE)) {
    case 0: decimals = 2; break;
    case 1: decimals = 3; break;
    case 2: decimals = 4; break;
    case 4: decimals = 4; break;
    default: break;
    }
    // Both callers run this before setValue(), so the precision is already chosen when the number
    // arrives.
    field->setProperty("PrecisionValue", QString::number(decimals));
}

// Puts a number and a style on the master offset without treating it as an edit. Unblocked,
// setValue() would run the master's handler and push the number to all rows: with faces at 1 and
// 2, merely showing 0 would try to set both to 0.
void ShowMasterOffset(QelCustomDoubleSpinBox *master, const char *style, double shown)
{
    const QSignalBlocker blocker(master);
    master->setStyleSheet(QString::fromLatin1(style));
    KeepOffsetPrecision(master);
    master->setValue(shown);
}

// The cell of a row: the control centred in a frame that the hover
// highlight and the Tab handling know by its properties.
QFrame *CellFrame(QWidget *control, int face, int leftMargin, QObject *filter)
{
    // Ownership passes along: addWidget() makes the frame the control's parent and setCellWidget()
    // gives the frame to the table, so dropping a row also deletes its control.
    auto *frame = new QFrame;
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(leftMargin, 0, 0, 0);
    layout->setAlignment(Qt::AlignHCenter);
    layout->addWidget(control);
    frame->setProperty("TableRow", face);
    frame->setProperty("name", QStringLiteral("TableItem"));
    frame->setMouseTracking(true);
    frame->installEventFilter(filter);
    return frame;
}

// The row a row widget's signal came from; -1 when the sender is no row's.
int RowOf(const QObject *sender, const char *property)
{
    // Qt property names are case-sensitive, and the rows use two spellings: "row" on the name
    // field, "Row" on boxes and offset fields. The caller must pass the one its sender carries. A
    // handler called directly, not through a signal, has no sender.
    if (!sender)
        return -1;
    const QVariant row = sender->property(property);
    return row.isValid() ? row.toInt() : -1;
}

} // namespace

// ---------------------------------------------------------------- shared steps

void QelAdvancedProperties::TakePreviousStates()
{
    // Emptied before the null test, so without an object the lists end up empty and do not keep
    // another object's states.
    previousPredictionStates.clear();
    previousThroughStates.clear();
    previousOffsets.clear();
    if (!curFocusObject)
        return;
    for (int face = 0; face < curFocusObject->GetNumberOfFaces(); ++face) {
        previousPredictionStates.append(curFocusObject->GetFacePredictionState(face));
        previousThroughStates.append(curFocusObject->GetFaceThroughState(face));
        previousOffsets.append(curFocusObject->GetLSOffsetForFace(face));
    }
}

// Snapshot for a change that starts in one row; the result tells the handler whether to record it
// afterwards. In a batch the snapshot already exists, and taking it again at the second row would
// capture the first row's new state as its old one.
bool QelAdvancedProperties::TakeStatesForRowChange()
{
    if (!curFocusObject || !localObject || isBatchUpdate)
        return false;
    TakePreviousStates();
    return true;
}

void QelAdvancedProperties::WarnOffsetsReset()
{
    QelMessageBox::ShowMessage(
        QEL_MESSAGE_WARNING,
        QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. Reseting listening surface"),
        QString());
}

// Called after the change: the object already has its new states, while the previous* lists still
// hold those from before. The new states are not passed separately.
void QelAdvancedProperties::RecordFaceStateChange()
{
    QelProject *project = ActiveProjectAdvancedPropertiesFaces();
    if (!curFocusObject || !project || !project->getActionExe())
        return;
    project->getActionExe()->RecordObjectFaceStateChange(curFocusObject, previousPredictionStates,
                                                         previousThroughStates, QList<int>(), previousOffsets);
}

void QelAdvancedProperties::RenderPreviewAndViews()
{
    if (previewView && previewView->renderWindow() && previewView->renderWindow()->GetInteractor())
        previewView->renderWindow()->GetInteractor()->Render();
    // Asked first, so a redraw without a canvas manager stops at the preview.
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
}

// The flag picks which of the face's two surfaces is meant: false for prediction, true for
// through. A face without that surface, a null object or a missing renderer is skipped, so callers
// can loop over all faces without testing.
void QelAdvancedProperties::AddListeningSurface(QelObject *object, int face, const bool &through)
{
    vtkRenderer *renderer = PreviewRenderer();
    QelActor *actor = object ? object->GetListeningSurface(face, through) : nullptr;
    if (renderer && actor)
        renderer->AddActor(actor);
}

void QelAdvancedProperties::RemoveListeningSurface(QelObject *object, int face, const bool &through)
{
    vtkRenderer *renderer = PreviewRenderer();
    QelActor *actor = object ? object->GetListeningSurface(face, through) : nullptr;
    if (renderer && actor)
        renderer->RemoveActor(actor);
}

// ---------------------------------------------------------------- filling

void QelAdvancedProperties::PopulateObjectFaceTable()
{
    // These lists hold plain pointers to widgets the table owns, so they are emptied before the
    // old rows are destroyed further down.
    predictionCheckBoxes.clear();
    throughCheckBoxes.clear();
    reflectiveCheckBoxes.clear();
    offsetSpinBoxes.clear();
    QCheckBox *masterPrediction = switchUi->masterPredictionCheckBox;
    QCheckBox *masterThrough = switchUi->masterThroughCheckBox;
    // Released on every way out: the masters must answer clicks afterwards.
    const QSignalBlocker predictionBlocker(masterPrediction);
    const QSignalBlocker throughBlocker(masterThrough);
    // Blocked, because unticking a ticked master would run ApplyMasterState(), and a mere refill
    // would then add an undo entry.
    masterPrediction->setCheckState(Qt::Unchecked);
    masterThrough->setCheckState(Qt::Unchecked);
    if (!curFocusObject)
        return;
    if (curFocusObject->GetPrimitiveType() == QEL_GROUPED_OBJECT) {
        // A group holding a loudspeaker or microphone has no faces of its own.
        QelObjectAssembly *group = QelObjectAssembly::FromObject(curFocusObject);
        if (group && !group->ContainsSystemObject()) {
            ui->objectName->setText(curFocusObject->GetName());
            return;
        }
    }
    curFocusObject->CalculateFaces();
    ui->objectName->setText(curFocusObject->GetName());

    QTableWidget *faces = switchUi->objectFaceTable;
    if (curFocusObject->getIs2D()) {
        ui->objectPropertyHeader2D->show();
        switchUi->objectPropertyHeader3D->hide();
        ui->objectPropertyData->hide();
        faces->show();
    } else {
        ui->objectPropertyHeader2D->hide();
        switchUi->objectPropertyHeader3D->show();
    }

    const int n = curFocusObject->GetNumberOfFaces();
    faceCount = n;
    // The method runs again for later objects; the table is put into the layout the first time
    // only.
    if (ui->objectPropertyDataLayout->indexOf(faces) < 0)
        ui->objectPropertyDataLayout->addWidget(faces);
    faces->clearContents();
    // Going through zero rows drops the old cell widgets even when the new object has the same
    // number of faces.
    faces->setRowCount(0);
    faces->setRowCount(n);
    QHeaderView *header = faces->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 4; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    // Column 3 keeps the width the layout of the object's kind gave it.
    header->resizeSection(1, 89);
    header->resizeSection(2, 89);
    header->resizeSection(4, 81);
    for (int face = 0; face < n; ++face)
        BuildFaceRow(face);
    header->resizeSection(0, 190);

    // Any face could serve as the reference, because the call compares all of them with it.
    // Offsets 0.5, 0.5, 0.5 give a dark master showing 0.5; offsets 0, 0, 0.5 give a grey one
    // showing 0.
    if (n > 0)
        SetStylingGlobalOffset(curFocusObject, curFocusObject->GetLSOffsetForFace(n - 1));
    // With four faces, four ticks give Checked, two give PartiallyChecked and none gives
    // Unchecked.
    const auto fromRows = [n](const QList<QCheckBox *> &boxes) {
        int checked = 0;
        for (QCheckBox *box : boxes)
            checked += box->isChecked() ? 1 : 0;
        if (checked == n)
            return Qt::Checked;
        return checked > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
    };
    // The blockers from the top still hold, so showing the result does not switch the column.
    masterPrediction->setCheckState(fromRows(predictionCheckBoxes));
    masterThrough->setCheckState(fromRows(throughCheckBoxes));
    if (n > 0)
        if (QWidget *lastOffset = faces->cellWidget(n - 1, 2))
            lastOffset->installEventFilter(this);
}

// Appends to the widget lists, so rows must be built in ascending order from face 0: the handlers
// use the face number as list index. Each control gets its value before connect(); the other way
// round, filling in a ticked face would count as a click and be recorded for undo.
void QelAdvancedProperties::BuildFaceRow(int face)
{
    QTableWidget *faces = switchUi->objectFaceTable;

    auto *name = new QLineEdit(curFocusObject->GetListeningSurfaceName(face));
    name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    name->setProperty("row", face);
    faces->setCellWidget(face, 0, CellFrame(name, face, 0, this));
    connect(name, &QLineEdit::editingFinished, this, &QelAdvancedProperties::onFaceRenamingFinished);

    auto *prediction = new QCheckBox;
    prediction->setProperty("Row", face);
    predictionCheckBoxes.append(prediction);
    prediction->setChecked(curFocusObject->GetFacePredictionState(face) >= 1);
    faces->setCellWidget(face, 1, CellFrame(prediction, face, 9, this));
    connect(prediction, &QCheckBox::stateChanged, this, &QelAdvancedProperties::PredCheckBoxChanged);

    // Built with a parent: committed values only (keyboard tracking off).
    auto *offset = new QelCustomDoubleSpinBox(faces);
    offset->setFixedSize(50, 21);
    offset->setProperty("Row", face);
    // Deliberately wide, and set before the value because setValue() clamps: a plain
    // QDoubleSpinBox ranges from 0 to 99.99 and would turn an offset of -1 into 0. The limits that
    // matter are tested in OffsetChanged().
    offset->setRange(-10000000.0, 10000000.0);
    offset->setButtonSymbols(QAbstractSpinBox::NoButtons);
    KeepOffsetPrecision(offset);
    offset->setValue(curFocusObject->GetLSOffsetForFace(face) * DisplayFactor());
    offset->setStyleSheet(QString::fromLatin1(kDarkOffsetStyle));
    offset->setAlignment(Qt::AlignHCenter);
    offset->setEnabled(true);
    offsetSpinBoxes.append(offset);
    faces->setCellWidget(face, 2, CellFrame(offset, face, 0, this));
    connect(offset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QelAdvancedProperties::OffsetChanged);

    auto *through = new QCheckBox;
    through->setProperty("Row", face);
    throughCheckBoxes.append(through);
    through->setChecked(curFocusObject->GetFaceThroughState(face) >= 1);
    faces->setCellWidget(face, 3, CellFrame(through, face, 9, this));
    connect(through, &QCheckBox::stateChanged, this, &QelAdvancedProperties::ThroughCheckBoxChanged);

    // Display only: disabled and connected to no handler, so the object's reflective property
    // cannot be changed from this row.
    auto *reflective = new QCheckBox;
    reflective->setProperty("Row", face);
    reflectiveCheckBoxes.append(reflective);
    reflective->setChecked(curFocusObject->GetReflectiveProperty(face) >= 1);
    reflective->setEnabled(false);
    if (curFocusObject->GetPrimitiveType() == QEL_MODIFIED_OBJECT || curFocusObject->CheckObjectFaceIsCurvedSurface(face))
        reflective->setStyleSheet(QString::fromLatin1(kDisabledIndicator));
    faces->setCellWidget(face, 4, CellFrame(reflective, face, 0, this));
}

// Compares all faces with the given offset and shows it in the master if they share it. This is
// more than styling: the shared value, or 0 if there is none, is also stored as the overall offset
// of the object and its copy.
void QelAdvancedProperties::SetStylingGlobalOffset(QelObject *object, double offset)
{
    QelCustomDoubleSpinBox *master = switchUi->masterOffsetSpinBox;
    if (object) {
        int same = 0;
        const int n = object->GetNumberOfFaces();
        // The comparison is exact, in metres. A face that differs by less than the fields can show
        // still turns the master grey.
        for (int face = 0; face < n; ++face)
            same += object->GetLSOffsetForFace(face) == offset ? 1 : 0;
        const bool common = same == n;
        const double kept = common ? offset : 0.0;
        ShowMasterOffset(master, common ? kDarkOffsetStyle : kGreyOffsetStyle, kept * DisplayFactor());
        object->SetListeningSurfaceOffset(kept);
        if (localObject)
            localObject->SetListeningSurfaceOffset(kept);
    }
    master->setAlignment(Qt::AlignHCenter);
}

// ---------------------------------------------------------------- one row

void QelAdvancedProperties::PredCheckBoxChanged(int val)
{
    const int face = RowOf(sender(), "Row");
    const bool taken = TakeStatesForRowChange();
    if (curFocusObject) {
        if (localObject && face >= 0 && face < offsetSpinBoxes.size()) {
            // The surface is placed at the number in the field, so that field must agree with the
            // face's stored offset at this moment.
            const double metres = offsetSpinBoxes[face]->value() * StoringFactor();
            const int state = val > 0 ? 1 : 0;
            // The order matters: the surface leaves the renderer while the face is still marked as
            // listening, and a new one is added only after the state has been set.
            if (val == 0)
                RemoveListeningSurface(localObject, face, false);
            // Throughout the file the last argument is false for the preview's copy and true for
            // the shown object; keep that pairing in new calls.
            localObject->SetFaceAsListeningSurface(face, state, metres, true, false);
            curFocusObject->SetFaceAsListeningSurface(face, state, metres, true, true);
            if (val > 0) {
                AddListeningSurface(localObject, face, false);
                // The offset is set first and tested afterwards, because isOffsetWithinBounds()
                // takes only the face and judges the offset the object holds.
                const bool changed = curFocusObject->SetOffsetForListeningSurface(face, metres);
                if (curFocusObject->isOffsetWithinBounds(face)) {
                    if (changed) {
                        curFocusObject->setIsObjPropChanged(true);
                        ClearPressureMap();
                    }
                    localObject->SetOffsetForListeningSurface(face, metres);
                } else {
                    QelMessageBox::ShowMessage(
                        QEL_MESSAGE_INFORMATION,
                        QStringLiteral("Listening surface/s has offset beyond limits. Reseting  listening surface!"),
                        QString());
                    // An offset out of bounds does not cancel the tick: the face stays a listening
                    // surface and its offset goes back to 0.
                    curFocusObject->SetOffsetForListeningSurface(face, 0.0);
                    // Its own handler gives the copy the offset too.
                    offsetSpinBoxes[face]->setValue(0.0);
                }
                RenderPreviewAndViews();
            }
        }
    }
    UpdateMasterCheckbox(1);
    RenderPreview();
    ClearPressureMap();
    emit AdvancedPropertiesChanged();
    // Comes last, after a possible reset to 0, so tick and reset fall under one undo entry.
    if (taken)
        RecordFaceStateChange();
}

void QelAdvancedProperties::ThroughCheckBoxChanged(int val)
{
    const int face = RowOf(sender(), "Row");
    const bool taken = TakeStatesForRowChange();
    if (curFocusObject) {
        if (localObject) {
            const int state = val > 0 ? 1 : 0;
            // Through works the other way round from prediction: state 1 takes this surface out of
            // the preview, state 0 puts it back.
            if (val > 0)
                RemoveListeningSurface(localObject, face, true);
            localObject->SetAsThrough(face, state, true, false);
            curFocusObject->SetAsThrough(face, state, true, true);
            if (val == 0)
                AddListeningSurface(localObject, face, true);
            emit ThroughStateChanged();
        }
    }
    UpdateMasterCheckbox(2);
    RenderPreview();
    if (taken)
        RecordFaceStateChange();
}

// Tries the new offset on the shown object, then either passes it on to the copy or puts the old
// one back. Value is in display units and is converted once, to metres, for both objects.
void QelAdvancedProperties::OffsetChanged(double value)
{
    if (!curFocusObject)
        return;
    const int face = RowOf(sender(), "Row");
    const double metres = value * StoringFactor();
    // Read before the new offset is set; a refused edit restores the face, its field and the
    // master from it.
    const double old = curFocusObject->GetLSOffsetForFace(face);
    const bool changed = curFocusObject->SetOffsetForListeningSurface(face, metres);
    const bool inVenue = curFocusObject->isOffsetWithinBounds(face);
    if (inVenue && changed) {
        curFocusObject->setIsObjPropChanged(true);
        ClearPressureMap();
    }
    const bool listening = face >= 0 && face < predictionCheckBoxes.size() && predictionCheckBoxes[face]->isChecked();
    // A ticked face must also lie strictly between the axis limits, compared with the number as
    // displayed. With limits -10 and 10, a ticked face refuses 10 and accepts 9.9, while an
    // unticked one needs only the bounds test.
    const bool accepted = inVenue && (!listening || (zAxisMin < value && value < zAxisMax));
    if (accepted) {
        if (localObject)
            localObject->SetOffsetForListeningSurface(face, metres);
    } else {
        curFocusObject->SetOffsetForListeningSurface(face, old);
        if (face >= 0 && face < offsetSpinBoxes.size()) {
            // Without the blocker, putting the old number back would enter this handler a second
            // time.
            const QSignalBlocker blocker(offsetSpinBoxes[face]);
            offsetSpinBoxes[face]->setValue(old * DisplayFactor());
        }
    }
    RenderPreviewAndViews();
    // Styled by the offset the face kept: a refused edit of faces that all
    // share one offset must not make the master field claim they differ.
    SetStylingGlobalOffset(curFocusObject, accepted ? metres : old);
}

// Derives a master box from its rows: checkBoxNumber 2 means through, any other value prediction.
// Outside a batch it also remembers the row pattern on the object and tells the inventory.
void QelAdvancedProperties::UpdateMasterCheckbox(const int &checkBoxNumber)
{
    if (!curFocusObject)
        return;
    const bool through = checkBoxNumber == 2;
    const QList<QCheckBox *> &boxes = through ? throughCheckBoxes : predictionCheckBoxes;
    QCheckBox *master = through ? switchUi->masterThroughCheckBox : switchUi->masterPredictionCheckBox;
    // Unblocked, the master's own handler would answer and switch the rows that it is only meant
    // to sum up.
    const QSignalBlocker blocker(master);
    bool mixed = false;
    // Each box is compared with the first. An empty list never enters the loop, so first() is not
    // called on it, and the master ends up unchecked.
    for (QCheckBox *box : boxes)
        mixed = mixed || box->isChecked() != boxes.first()->isChecked();
    Qt::CheckState state = Qt::Unchecked;
    if (mixed)
        state = Qt::PartiallyChecked;
    else if (!boxes.isEmpty() && boxes.first()->isChecked())
        state = Qt::Checked;
    master->setCheckState(state);
    // In a batch the remembered pattern must survive: ApplyMasterState() still reads it for the
    // rows to come, and it sends the inventory one signal at the end.
    if (isBatchUpdate)
        return;
    // The smaller count keeps the index valid for both the boxes and the object's faces.
    const int faces = std::min(int(boxes.size()), curFocusObject->GetNumberOfFaces());
    for (int face = 0; face < faces; ++face) {
        // This is the pattern that a partially checked master later brings back, for example 1, 0,
        // 1 for three faces.
        const int value = boxes[face]->isChecked() ? 1 : 0;
        if (through)
            curFocusObject->SetThroughPartialValues(face, value);
        else
            curFocusObject->SetPredictionPartialValues(face, value);
    }
    emit UpdateGeometryStateInInventory(curFocusObject->GetObjectGUID(), through ? 2 : 1, state, !through, through);
    if (!through)
        ClearPressureMap();
}

// Brings the widgets, and the copy's offsets, back in line with the shown object after its states
// were changed elsewhere. Everything is blocked, so no handler applies or records the values
// again.
void QelAdvancedProperties::UpdateCheckbox()
{
    if (!curFocusObject || curFocusObject->GetNumberOfFaces() < 1)
        return;
    for (int face = 0; face < predictionCheckBoxes.size(); ++face) {
        const QSignalBlocker blocker(predictionCheckBoxes[face]);
        predictionCheckBoxes[face]->setChecked(curFocusObject->GetFacePredictionState(face) == 1);
    }
    for (int face = 0; face < throughCheckBoxes.size(); ++face) {
        const QSignalBlocker blocker(throughCheckBoxes[face]);
        throughCheckBoxes[face]->setChecked(curFocusObject->GetFaceThroughState(face) == 1);
    }
    // Undo brings offsets back with the states: a field left showing the
    // undone offset would hand it to the face the next time it is checked,
    // and the preview would keep the surface where it no longer is.
    const int faces = std::min(int(offsetSpinBoxes.size()), curFocusObject->GetNumberOfFaces());
    for (int face = 0; face < faces; ++face) {
        const double metres = curFocusObject->GetLSOffsetForFace(face);
        if (localObject && localObject->GetLSOffsetForFace(face) != metres)
            localObject->SetOffsetForListeningSurface(face, metres);
        // Left unblocked, OffsetChanged() would test the restored offset like a typed one and
        // store it once more.
        const QSignalBlocker blocker(offsetSpinBoxes[face]);
        offsetSpinBoxes[face]->setValue(metres * DisplayFactor());
    }
    // Face 0 exists here because an object without faces has already returned at the top.
    SetStylingGlobalOffset(curFocusObject, curFocusObject->GetLSOffsetForFace(0));
}

// Takes one of two routes. A group with system objects sends ClearPrediction, and only if it has a
// loudspeaker; everything else goes through the canvas manager.
void QelAdvancedProperties::ClearPressureMap()
{
    if (!curFocusObject)
        return;
    QelObjectAssembly *group =
        curFocusObject->GetPrimitiveType() == QEL_GROUPED_OBJECT ? QelObjectAssembly::FromObject(curFocusObject) : nullptr;
    if (group && group->HasSystemObject()) {
        if (group->HasLoudSpeaker())
            emit ClearPrediction(true);
        return;
    }
    // Only the venue's own maps need the canvas manager; a group of systems
    // above is cleared by signal even when there is none (headless, shutdown).
    if (!QelCanvasManager::Exists())
        return;
    QelCanvasManager *canvas = QelCanvasManager::GetCanvasManager(nullptr);
    QList<QString> ids;
    if (group) {
        group->ClearIndependetObjectsID();
        ids = group->GetIndependetObjectsID();
    }
    // A single object gives a list with just its own id; a group adds its own id after those it
    // returned.
    ids.append(curFocusObject->GetObjectGUID());
    canvas->ClearPressureMapForObject(ids);
}

void QelAdvancedProperties::onFaceRenamingFinished()
{
    auto *field = qobject_cast<QLineEdit *>(sender());
    if (!field)
        return;
    // editingFinished is sent on Return and again when the field loses focus. The message box
    // below can take the focus, and without the blocker the same rejected name could be handled
    // twice.
    const QSignalBlocker blocker(field);
    const int face = RowOf(field, "row");
    const QString newName = field->text().trimmed();
    if (!curFocusObject)
        return;
    const QString oldName = curFocusObject->GetListeningSurfaceName(face).trimmed();
    // An empty or unchanged name counts as cancelled. Writing the old name back also removes stray
    // blanks: " Wall " typed over "Wall" becomes "Wall".
    if (newName.isEmpty() || newName == oldName) {
        field->setText(oldName);
        return;
    }
    // The object looks the face up by its old name, not its number. A false result is reported as
    // a name already in use, and the field goes back to the old one.
    if (curFocusObject->ChangeListeningSurfaceName(oldName, newName)) {
        field->setText(newName);
        return;
    }
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                               QStringLiteral("Object face name ") + newName + QStringLiteral(" already exists"),
                               QString());
    field->setText(oldName);
}

// ---------------------------------------------------------------- the preview's surfaces

void QelAdvancedProperties::AddAllListeningSurface()
{
    if (!localObject)
        return;
    vtkRenderer *renderer = PreviewRenderer();
    for (int face = 0; face < localObject->GetNumberOfFaces(); ++face) {
        AddListeningSurface(localObject, face, false);
        AddListeningSurface(localObject, face, true);
    }
    if (curFocusObject && curFocusObject->GetActor() && localObject->GetActor() && renderer)
        renderer->AddActor(localObject->GetActor());
    RenderPreview();
}

// With deleteCopy the preview's copy is destroyed as well, and pointers taken from localObject
// before the call are then invalid.
void QelAdvancedProperties::RemoveAllListeningSurface(const bool &deleteCopy)
{
    if (!localObject)
        return;
    if (deleteCopy || (curFocusObject && curFocusObject->GetActor())) {
        RemoveLocalObjectActors();
    } else {
        for (int face = 0; face < localObject->GetNumberOfFaces(); ++face) {
            RemoveListeningSurface(localObject, face, false);
            RemoveListeningSurface(localObject, face, true);
        }
    }
    // The copy goes last, once its actors and the highlight are out of the renderer. The null
    // pointer matters as much as the delete: the row handlers test localObject to learn whether
    // there is a preview to update.
    if (deleteCopy) {
        // The highlight is drawn from the copy's faces.
        RemoveHoverHighlight();
        delete localObject;
        localObject = nullptr;
    }
    RenderPreview();
}

// Resets to 0 each offset that no longer lies within bounds, judged on the copy and applied to
// copy, shown object and field. Skipped for system objects and for objects without prediction.
void QelAdvancedProperties::ValidationOfBoundsForListeningSurface()
{
    if (!localObject || localObject->GetPrimitiveType() == QEL_SYSTEM_OBJECT || !localObject->ContainsPrediction())
        return;
    bool reset = false;
    for (int face = 0; face < localObject->GetNumberOfFaces(); ++face) {
        if (localObject->isOffsetWithinBounds(face))
            continue;
        localObject->SetOffsetForListeningSurface(face, 0.0);
        if (curFocusObject)
            curFocusObject->SetOffsetForListeningSurface(face, 0.0);
        // The table may have fewer rows than the copy has faces, hence the test. The field is not
        // blocked, so OffsetChanged() follows and restyles the master.
        if (face < offsetSpinBoxes.size())
            offsetSpinBoxes[face]->setValue(0.0);
        reset = true;
    }
    // One message after the loop, however many faces were reset.
    if (reset)
        WarnOffsetsReset();
}

// ---------------------------------------------------------------- all faces at once

void QelAdvancedProperties::on_masterOffsetSpinBox_valueChanged(double value)
{
    if (!curFocusObject)
        return;
    // Each field that changes checks its own face and restyles the master.
    const QList<QelCustomDoubleSpinBox *> fields = offsetSpinBoxes;
    // Fields already at this value send no signal, so their faces are left alone.
    for (QelCustomDoubleSpinBox *offset : fields)
        offset->setValue(value);
    // Refused by every face, the value is no face's: the master must not
    // show the offset they still share as if it had been taken.
    bool taken = fields.isEmpty();
    // With three rows at 1 and 50 typed into the master, each refusing row returns to 1, none
    // equals 50, and the master turns grey with 0. If at least one row holds 50, the styling done
    // by the row handlers stands.
    for (QelCustomDoubleSpinBox *offset : fields)
        taken = taken || offset->value() == value;
    if (!taken)
        ShowMasterOffset(switchUi->masterOffsetSpinBox, kGreyOffsetStyle, 0.0);
}

// Switches a column from its master box by ticking the rows and letting their handlers do the
// work, with one snapshot before and one undo entry after. Column 2 is through, 1 is prediction.
void QelAdvancedProperties::ApplyMasterState(int column, int state)
{
    const bool through = column == 2;
    TakePreviousStates();
    if (curFocusObject) {
        const int n = curFocusObject->GetNumberOfFaces();
        const auto remembered = [&](int face) {
            return through ? curFocusObject->GetThroughPartialValues(face)
                           : curFocusObject->GetPredictionPartialValues(face);
        };
        bool mixed = false;
        for (int face = 1; face < n; ++face)
            mixed = mixed || remembered(face) != remembered(0);
        // Set before the first row changes: it stops the rows from taking snapshots, recording, or
        // overwriting the remembered pattern this loop reads.
        isBatchUpdate = true;
        const QList<QCheckBox *> boxes = through ? throughCheckBoxes : predictionCheckBoxes;
        for (int face = 0; face < boxes.size(); ++face) {
            // Checked and partially checked both start as on. With a remembered 1, 0, 1 the
            // partial state restores on, off, on; with 0, 0, 0 there is no mixture to restore and
            // all rows go on.
            bool on = state != Qt::Unchecked;
            if (state == Qt::PartiallyChecked && mixed)
                on = remembered(face) == 1;
            // Not blocked: the row's own handler applies the face change.
            boxes[face]->setChecked(on);
        }
        if (through)
            curFocusObject->SetMainThroughSwitch(true);
        else
            curFocusObject->SetMainPredictionSwitch(true);
        isBatchUpdate = false;
        // The master is read again because the row handlers may have moved it: a partial click
        // over 0, 0, 0 ticks all rows, and the inventory must hear Checked, not the state passed
        // in.
        QCheckBox *master = through ? switchUi->masterThroughCheckBox : switchUi->masterPredictionCheckBox;
        emit UpdateGeometryStateInInventory(curFocusObject->GetObjectGUID(), column, master->checkState(), !through,
                                            through);
        if (!through)
            ClearPressureMap();
    }
    RenderPreview();
    if (!through)
        emit AdvancedPropertiesChanged();
    if (curFocusObject)
        RecordFaceStateChange();
}

// The name matches Qt's on_object_signal pattern for automatic connection, so check how the slot
// is connected before renaming it or the box.
void QelAdvancedProperties::on_masterPredictionCheckBox_stateChanged(int state)
{
    ApplyMasterState(1, state);
}

void QelAdvancedProperties::on_masterThroughCheckBox_stateChanged(int state)
{
    ApplyMasterState(2, state);
}

// Applies an inventory switch to the faces directly. Both objects are used without a null test, so
// the caller must have made sure that they exist.
void QelAdvancedProperties::ToggleFaces(int kind, Qt::CheckState state)
{
    const bool through = kind == 2;
    const QList<QCheckBox *> boxes = through ? throughCheckBoxes : predictionCheckBoxes;
    const int faces = std::min(int(boxes.size()), curFocusObject->GetNumberOfFaces());
    isBatchUpdate = true;
    for (int face = 0; face < faces; ++face) {
        QCheckBox *box = boxes[face];
        // Unlike in ApplyMasterState(), the row handler must stay silent, because the code below
        // makes the face change itself.
        const QSignalBlocker blocker(box);
        if (state == Qt::PartiallyChecked)
            box->setChecked((through ? curFocusObject->GetThroughPartialValues(face)
                                     : curFocusObject->GetPredictionPartialValues(face))
                            == 1);
        else
            box->setChecked(state == Qt::Checked);
        if (!through) {
            const double metres = face < offsetSpinBoxes.size() ? offsetSpinBoxes[face]->value() * StoringFactor() : 0.0;
            // A listening face is switched off first, even if it stays ticked, and then on again
            // below, so its surface is set up anew with the offset in the field.
            if (curFocusObject->GetFacePredictionState(face) == 1) {
                Trace(QStringLiteral("Start Remove Listening Surface Prediction"));
                RemoveListeningSurface(localObject, face, false);
                curFocusObject->SetFaceAsListeningSurface(face, 0, metres, true, true);
                localObject->SetFaceAsListeningSurface(face, 0, metres, true, false);
                Trace(QStringLiteral("End Remove Listening Surface Prediction"));
            }
            if (box->isChecked()) {
                Trace(QStringLiteral("Start Add Listening Surface Prediction"));
                curFocusObject->SetFaceAsListeningSurface(face, 1, metres, true, true);
                localObject->SetFaceAsListeningSurface(face, 1, metres, true, false);
                AddListeningSurface(localObject, face, false);
                Trace(QStringLiteral("End Add Listening Surface Prediction"));
            }
            continue;
        }
        // A face that is not through is set to through first, which takes its surface out; the
        // tick then decides whether it stays so or is set back and its surface added again.
        if (curFocusObject->GetFaceThroughState(face) == 0) {
            Trace(QStringLiteral("Start Remove Listening Surface ToggleCheckbox Through"));
            RemoveListeningSurface(localObject, face, true);
            curFocusObject->SetAsThrough(face, 1, true, true);
            localObject->SetAsThrough(face, 1, true, false);
            Trace(QStringLiteral("End Remove Listening Surface ToggleCheckbox Through"));
        }
        if (box->isChecked()) {
            Trace(QStringLiteral("Start Add Listening Surface ToggleCheckbox Through True"));
            curFocusObject->SetAsThrough(face, 1, true, true);
            localObject->SetAsThrough(face, 1, true, false);
            RemoveListeningSurface(localObject, face, true);
            Trace(QStringLiteral("End Add Listening Surface ToggleCheckbox Through True"));
        } else {
            Trace(QStringLiteral("Start Add Listening Surface ToggleCheckbox Through false"));
            curFocusObject->SetAsThrough(face, 0, true, true);
            localObject->SetAsThrough(face, 0, true, false);
            AddListeningSurface(localObject, face, true);
            Trace(QStringLiteral("End Add Listening Surface ToggleCheckbox Through false"));
        }
    }
    for (QelObject *object : {curFocusObject, localObject}) {
        if (through)
            object->SetMainThroughSwitch(true);
        else
            object->SetMainPredictionSwitch(true);
    }
    isBatchUpdate = false;
}

// Entry for the inventory's switches: kind 1 is prediction, 2 is through. Without a shown object
// or a copy, only the master box follows the given state, and nothing is recorded.
void QelAdvancedProperties::ToggleCheckbox(const int &kind, Qt::CheckState state)
{
    // Exceptions end here as a log entry, because Qt does not support letting them pass from a
    // slot into its event loop.
    try {
        Trace(QStringLiteral("Begin -> ToggleCheckbox"));
        previousPredictionStates.clear();
        previousThroughStates.clear();
        previousOffsets.clear();
        const bool both = curFocusObject && localObject;
        if (both)
            TakePreviousStates();
        if (kind == 1) {
            Trace(QStringLiteral("Start ToggleCheckbox Prediction"));
            if (both)
                ToggleFaces(1, state);
            // Blocked, because the faces are already switched; the master's handler would run the
            // column a second time and record another entry.
            const QSignalBlocker blocker(switchUi->masterPredictionCheckBox);
            switchUi->masterPredictionCheckBox->setCheckState(state);
            Trace(QStringLiteral("End ToggleCheckbox Prediction"));
        } else if (kind == 2) {
            Trace(QStringLiteral("Start ToggleCheckbox Through"));
            if (both) {
                ToggleFaces(2, state);
                emit ThroughStateChanged();
            }
            const QSignalBlocker blocker(switchUi->masterThroughCheckBox);
            switchUi->masterThroughCheckBox->setCheckState(state);
            Trace(QStringLiteral("End ToggleCheckbox Through"));
        }
        if (both)
            RecordFaceStateChange();
        Trace(QStringLiteral("End -> ToggleCheckbox"));
    } catch (...) {
        // A batch that failed half-way must not leave the row handlers muted.
        isBatchUpdate = false;
        QString text = QStringLiteral("Exception occured in QelAdvancedProperties::ToggleCheckbox");
        if (kind == 2)
            text += QStringLiteral(" Through");
        else if (kind == 1)
            text += QStringLiteral(" Predict");
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
    }
}

// Answers from the patterns remembered on the object, not from the boxes in the table. Kind 1 is
// prediction, 2 through, any other value reflective.
bool QelAdvancedProperties::IsPartiallyChecked(int kind) const
{
    if (!curFocusObject)
        return false;
    const auto remembered = [&](int face) {
        if (kind == 1)
            return curFocusObject->GetPredictionPartialValues(face);
        if (kind == 2)
            return curFocusObject->GetThroughPartialValues(face);
        return curFocusObject->GetReflectivePartialValues(face);
    };
    // Comparing with face 0 is enough to find a difference: 1, 1, 0 is partial, 0, 0, 0 is not.
    // With one face or none there is nothing to compare and the result is false.
    for (int face = 1; face < curFocusObject->GetNumberOfFaces(); ++face)
        if (remembered(face) != remembered(0))
            return true;
    return false;
}
