/*
 * Proposes, previews and inserts one microphone, working on the active project, which is looked up
 * afresh in each operation because it may be absent. The fields hold lengths in the current
 * distance unit, while the project, the venue limiter and the microphone records take metres, so
 * values are converted on each crossing. While the window is open a preview object and its record
 * stand in the project under a reserved name; field edits rewrite that record and the object
 * redraws from it. Insert checks the input, registers a second, real record, has the project build
 * the object from it and then clears the preview. Closing clears the preview too and takes back
 * the step of the name counter.
 */
#include "Dialogs/QelMicrophoneInsert.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelWindowTeardown.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelMicrophoneInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <limits>
#include <vector>

namespace {

// The value that stands for metres in the unit manager's factor calls: ToMetres passes it as the
// target, SetMousePosition as the source.
constexpr int kMicInsertMetres = 2;

// Null when no project is active; the callers test for that before they use the result.
QelProject *MicInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

// Also null when the project has no layer manager. Callers must expect null for a name too: Insert
// refuses it, the preview goes on with an empty layer GUID.
QelLayer *MicInsertLayerNamed(QelProject *project, const QString &name)
{
    if (!project || !project->layerManager)
        return nullptr;
    return project->layerManager->GetLayerWithName(name.toStdString());
}

} // namespace

QelMicrophoneInsert::QelMicrophoneInsert(QWidget *parent) : QMainWindow(parent), form(new Ui::QelMicrophoneInsert)
{
    // setupUi also connects the on_<object>_<signal> slots by name. They have no connect call
    // here, so renaming such a slot or its widget breaks the link without a compile error.
    form->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    form->layersComboBox->setItemDelegate(new QelComboBoxDelegate(form->layersComboBox));
    // Each change of value runs UpdatePreview, those made by code included. That is why the
    // methods that fill several fields block the signals first.
    for (QelCustomDoubleSpinBox *field : {form->xValue, form->yValue, form->zValue}) {
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &QelMicrophoneInsert::UpdatePreview);
    }
    form->insertButton->setFocus();
    // A click on the empty background takes the focus out of a field, which ends the edit there.
    form->centralwidget->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(form->microphoneLbl, form->xValue);
    setTabOrder(form->xValue, form->yValue);
    setTabOrder(form->yValue, form->zValue);
    // The tab chain set above ends at Z; from there eventFilter decides where Tab leads.
    form->zValue->installEventFilter(this);
}

QelMicrophoneInsert::~QelMicrophoneInsert()
{
    // A shown window destroyed hides in QWidget's destructor, after this body:
    // a field with the focus then commits its open edit, and the preview's
    // update would run on this half-destroyed window and its deleted form.
    QelWindowTeardown::DisconnectChildren(this);
    // The borrowed view is the canvas manager's: it leaves the layout, never
    // goes with the window.
    if (previewView && form->onlyForBorder_5->isAncestorOf(previewView)) {
        // Taken out of the layout and given no parent, the view is no longer a child, so the
        // destruction of this window's children passes it by. The test above leaves it alone when
        // another window has borrowed it since.
        form->microphonePreviewLayout->removeWidget(previewView);
        previewView->hide();
        previewView->setParent(nullptr);
    }
    // A record still linked belongs to the preview object that holds it.
    if (previewRecord && !previewRecord->systemObject)
        delete previewRecord;
    // Last, since the steps above reach the layout and the frame through it. This frees only the
    // struct of pointers; the widgets are children of the window and go with it.
    delete form;
}

double QelMicrophoneInsert::ToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kMicInsertMetres,
                                         QEL_UNIT_DISTANCE);
}

// Works from the displayed text, so the result is the figure the user sees, with the decimals
// shown. With feet as the unit, "10.00" gives 10 * 0.3048 = 3.048. A text that does not parse as a
// number counts as 0. The caller supplies room for three floats.
void QelMicrophoneInsert::FieldsInMetres(float *metres) const
{
    const double factor = ToMetres();
    const QelCustomDoubleSpinBox *fields[3] = {form->xValue, form->yValue, form->zValue};
    for (int axis = 0; axis < 3; ++axis)
        metres[axis] = float(fields[axis]->text().toFloat() * factor);
}

// ---------------------------------------------------------------- fields

void QelMicrophoneInsert::UpdateLayersList()
{
    QelProject *project = MicInsertProject();
    // Clearing and refilling move the current index; blocked, those moves do not recolour a
    // standing preview with layers nobody chose.
    const QSignalBlocker blocker(form->layersComboBox);
    form->layersComboBox->clear();
    if (project) {
        form->layersComboBox->addItems(project->GetLayerNames());
        // The result is -1 when the project's current layer is not among the names offered; the
        // combo box then stays on the entry it selected while being filled.
        const int current = form->layersComboBox->findText(project->GetCurrentLayerName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (current >= 0)
            form->layersComboBox->setCurrentIndex(current);
    }
}

void QelMicrophoneInsert::DefaultMicName()
{
    QelProject *project = MicInsertProject();
    if (!project)
        return;
    // The counter rises by one per opening as ever; the proposal passes over
    // the names the project's microphones (composites included) hold.
    int number = project->microphoneCount + 1;
    // Rises by one however many names the loop skips. With the counter at 4 and "Microphone 5"
    // taken, the loop proposes "Microphone 6" and the counter stands at 5; closeEvent brings it
    // back to 4.
    ++project->microphoneCount;
    QString name;
    do {
        name = QStringLiteral("Microphone ") + QString::number(number++);
    } while (project->GetMicrophoneByName(name));
    form->microphoneLbl->setText(name);
}

void QelMicrophoneInsert::SetMousePosition(const double *point)
{
    if (!point)
        return;
    const double toUnit = QelUnitManager::GetUnitFactor(kMicInsertMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                        QEL_UNIT_DISTANCE);
    QelCustomDoubleSpinBox *fields[3] = {form->xValue, form->yValue, form->zValue};
    for (int axis = 0; axis < 3; ++axis) {
        // Unblocked, the preview would be moved after each axis, at first to points that mix new
        // and old coordinates.
        const QSignalBlocker blocker(fields[axis]);
        fields[axis]->setValue(point[axis] * toUnit);
    }
}

// Converts the fields' values to metres for the limiter and leaves the fields untouched when the
// point is refused.
bool QelMicrophoneInsert::ValidatePositions()
{
    const double factor = ToMetres();
    const bool valid = QelVenueLimiter::GetLimiterInstance()->IsValidPosition(
        form->xValue->value() * factor, form->yValue->value() * factor, form->zValue->value() * factor);
    if (valid) {
        for (QelCustomDoubleSpinBox *field : {form->xValue, form->yValue, form->zValue})
            field->setValue(field->value());
    }
    return valid;
}

void QelMicrophoneInsert::UpdateLableWithUnit()
{
    form->label->setText(QStringLiteral("Reference Point Position (")
                         + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QStringLiteral(")"));
}

// Call it once the fields, name and layer are filled for the opening. The position is kept in the
// display unit, not in metres, so the numbers mean the same point only while that unit stays.
// Insert also falls back on the stored name when it refuses the typed one.
void QelMicrophoneInsert::UpdateRevertData()
{
    revertX = form->xValue->value();
    revertY = form->yValue->value();
    revertZ = form->zValue->value();
    revertName = form->microphoneLbl->text().trimmed();
    revertLayerName = form->layersComboBox->currentText();
}

// Needs no unit factor, as zero is the same in each length unit. A standing preview does not
// follow until the next UpdatePreview.
void QelMicrophoneInsert::SetPositionToZero()
{
    for (QelCustomDoubleSpinBox *field : {form->xValue, form->yValue, form->zValue}) {
        const QSignalBlocker blocker(field);
        field->setValue(0.0);
    }
}

void QelMicrophoneInsert::on_revertButton_clicked()
{
    {
        // The blockers last to the end of the inner scope, so the preview does not jump through
        // points with one or two axes reverted.
        const QSignalBlocker bx(form->xValue), by(form->yValue), bz(form->zValue);
        form->xValue->setValue(revertX);
        form->yValue->setValue(revertY);
        form->zValue->setValue(revertZ);
        form->microphoneLbl->setText(revertName);
        // Not blocked: a change of layer recolours the preview.
        form->layersComboBox->setCurrentText(revertLayerName);
        // The blocked fields did not report their change, so the preview is moved here, once for
        // all three axes.
        UpdatePreview();
    }
}

// ---------------------------------------------------------------- insert

void QelMicrophoneInsert::on_insertButton_clicked()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted Microphone"));
    // Single-precision metres for the record and the scene object. The limit check below converts
    // the same texts in double precision.
    float at[3];
    FieldsInMetres(at);
    const double factor = ToMetres();
    // The checks on position, layer and name come before the project is touched, so a refusal has
    // nothing to undo and leaves the window open.
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(form->xValue->text().toDouble() * factor,
                                                                form->yValue->text().toDouble() * factor,
                                                                form->zValue->text().toDouble() * factor)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QString());
        form->xValue->setFocus(Qt::OtherFocusReason);
        return;
    }
    QelProject *project = MicInsertProject();
    if (!project)
        return;
    const QString name = form->microphoneLbl->text().trimmed();
    const QString layerName = form->layersComboBox->currentText();
    QelLayer *layer = MicInsertLayerNamed(project, layerName);
    // A layer the project no longer has is refused like no layer at all.
    if (name.isEmpty() || form->layersComboBox->count() == 0 || !layer) {
        QelMessageBox::ShowMessage(
            QEL_MESSAGE_WARNING,
            QStringLiteral("Microphone name cannot be empty.! or At least one layer should be unlocked!"), QString());
        form->microphoneLbl->setText(revertName);
        return;
    }
    // The preview's name stays reserved even while no preview stands under it.
    if (project->microphones.contains(name) || name == PreviewName()) {
        QelMessageBox::MicInsertErrMsg();
        form->microphoneLbl->setText(revertName);
        return;
    }
    // The project finds the record by name when it makes the scene object.
    auto *record = new QelMicrophone(name, 2, layer->GetGUID(), at[0], at[1], at[2]);
    // Map and name list hold the name together; the failure branch below takes it out of both.
    project->microphones.insert(name, record);
    project->microphoneNames.append(name);
    const double position[3] = {double(at[0]), double(at[1]), double(at[2])};
    const double rotation[3] = {0.0, 0.0, 0.0};
    // The position is in metres. The flag after QEL_SPEAKER_MICROPHONE is false here and true in
    // CreateAndUpdatePreview: it tells a real microphone from the preview.
    const bool made = project->AddLoudSpeaker(position, rotation, {QStringLiteral("Microphone")}, {0.0},
                                              layerName.toStdString(), false, name, false, {false}, 0.0, 0.0, 0.0,
                                              {}, false, 0, QEL_SPEAKER_MICROPHONE, false, true, false, false);
    // Undoes the registration by steps. The map entry goes only if it is still this record, and
    // the record is deleted last, once nothing compares against it.
    if (!made) {
        const int listed = project->microphoneNames.indexOf(name);
        if (listed >= 0)
            project->microphoneNames.removeAt(listed);
        if (project->microphones.value(name, nullptr) == record)
            project->microphones.remove(name);
        delete record;
        form->xValue->setFocus(Qt::OtherFocusReason);
        return;
    }
    emit microPhoneInserted(name, layer->GetLayerVisibility());
    emit micIndex();
    // The new microphone becomes the picked one; it is found by name, under which the project
    // listed its scene object.
    if (QelObject *object = project->microphoneObjects.value(name, nullptr)) {
        project->AddToPickedList(object->GetObjectGUID(), true);
        project->HighLightActors(true);
    }
    // hide() and not close(): closeEvent would lower the microphone counter, which a finished
    // insertion has to keep.
    hide();
    ClearPreviewData();
    // Sent last, when the window is hidden and the preview's name is out of the project's map and
    // list, so a receiver that walks the microphones does not meet it.
    emit micInsertedFromInsertMicMenu(false);
}

// ---------------------------------------------------------------- preview

void QelMicrophoneInsert::RenderPreview()
{
    if (previewView && previewView->renderWindow())
        previewView->renderWindow()->Render();
}

// The order is the reverse of Insert: the project makes the object first, then the record is
// registered under the preview's name, and only then is the object updated, since it takes its
// position from the record. Without a view the object and record are still made, just not drawn.
void QelMicrophoneInsert::CreateAndUpdatePreview()
{
    QelProject *project = MicInsertProject();
    if (!project)
        return;
    // A preview left over (the window was reopened without closing) goes first.
    ClearPreviewData();
    // A microphone of the project under the preview's name (renamed so
    // elsewhere) keeps its record: the preview would take its place in the
    // map and its object would claim the record, so there is no preview.
    if (project->microphones.contains(PreviewName())) {
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Microphone insert: a microphone is named ") + PreviewName() + QStringLiteral("; no preview"));
        return;
    }
    float at[3];
    FieldsInMetres(at);
    const double position[3] = {double(at[0]), double(at[1]), double(at[2])};
    const double rotation[3] = {0.0, 0.0, 0.0};
    const QString layerName = form->layersComboBox->currentText();
    const bool made = project->AddLoudSpeaker(position, rotation, {QStringLiteral("Microphone")}, {0.0},
                                              layerName.toStdString(), false, PreviewName(), false, {false}, 0.0,
                                              0.0, 0.0, {}, false, 0, QEL_SPEAKER_MICROPHONE, true, true, false,
                                              false);
    QelSystemObject *preview = project->GetMicObjectPreview();
    if (made && preview) {
        // Borrowed at the first preview and kept for later ones. The QPointer turns null if the
        // canvas manager deletes the view, and the next preview then asks again.
        if (!previewView && QelCanvasManager::Exists())
            previewView = QelCanvasManager::GetCanvasManager(nullptr)->previewForFlownInsert;
        if (previewView) {
            // A negative index means the shared view sits elsewhere, perhaps in another window. It
            // leaves that layout before it joins this one.
            if (form->microphonePreviewLayout->indexOf(previewView) < 0) {
                if (QWidget *holder = previewView->parentWidget()) {
                    if (holder->layout())
                        holder->layout()->removeWidget(previewView);
                }
                form->microphonePreviewLayout->addWidget(previewView);
            }
            // Other windows may have drawn in the shared view; what they left goes before the
            // preview's actors are added.
            if (vtkRenderer *renderer = previewView->GetCurrentRenderer())
                renderer->RemoveAllViewProps();
            previewView->show();
        }
        QelLayer *layer = MicInsertLayerNamed(project, layerName);
        previewRecord = new QelMicrophone(PreviewName(), 2, layer ? layer->GetGUID() : QString(), at[0], at[1], at[2]);
        project->microphones.insert(PreviewName(), previewRecord);
        project->microphoneNames.append(PreviewName());
        std::vector<vtkRenderWindowInteractor *> interactors;
        if (previewView && previewView->interactor())
            interactors.push_back(previewView->interactor());
        preview->Update(interactors, true);
        preview->SetName(PreviewName());
        // The object takes the record's position (the typed point).
        preview->UpdateMicModelFromSettings();
        if (previewView) {
            if (vtkRenderer *renderer = previewView->GetCurrentRenderer()) {
                for (vtkActor *actor : preview->GetViewPort1ActorList())
                    renderer->AddActor(actor);
            }
            RenderPreview();
        }
    }
    // Also reached when no preview was made; ApplyZoomToExtent then returns without doing
    // anything.
    ApplyZoomToExtent();
}

// Does nothing until the preview object has its record and a view is borrowed, so a field may
// change before that. The new point is written to the linked record first, then the model is moved
// from it, then the camera is fitted.
void QelMicrophoneInsert::UpdatePreview()
{
    QelProject *project = MicInsertProject();
    QelSystemObject *preview = project ? project->GetMicObjectPreview() : nullptr;
    QelMicrophone *record = preview ? preview->getMicrophone() : nullptr;
    if (!record || !previewView)
        return;
    const double factor = ToMetres();
    record->x = float(form->xValue->value() * factor);
    record->y = float(form->yValue->value() * factor);
    record->z = float(form->zValue->value() * factor);
    preview->UpdateMicModelFromSettings();
    ApplyZoomToExtent();
    RenderPreview();
}

// Moves the preview to the chosen layer and repaints it. It returns early without a preview or
// when the combo box names no layer the project knows.
void QelMicrophoneInsert::UpdatePreviewForLayerChange()
{
    QelProject *project = MicInsertProject();
    QelSystemObject *preview = project ? project->GetMicObjectPreview() : nullptr;
    QelLayer *layer = MicInsertLayerNamed(project, form->layersComboBox->currentText());
    if (!preview || !layer)
        return;
    preview->SetLayer(layer);
    const double *colour = layer->GetLayerColor();
    for (vtkActor *actor : preview->GetViewPort1ActorList()) {
        // SafeDownCast gives null for an actor of another class, which keeps its own colour.
        if (QelActor *drawn = QelActor::SafeDownCast(actor))
            drawn->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
    }
    RenderPreview();
}

void QelMicrophoneInsert::ApplyZoomToExtent()
{
    QelProject *project = MicInsertProject();
    QelSystemObject *preview = project ? project->GetMicObjectPreview() : nullptr;
    if (!preview || !previewView)
        return;
    double bounds[6];
    // Starts with an inside-out box, each minimum at the largest double and each maximum at its
    // negative, so the first point replaces both: a point at 1.5 makes that axis 1.5 to 1.5.
    // numeric_limits<double>::min() would not do for the maximum, being the smallest positive
    // number.
    for (int axis = 0; axis < 3; ++axis) {
        bounds[2 * axis] = std::numeric_limits<double>::max();
        bounds[2 * axis + 1] = -std::numeric_limits<double>::max();
    }
    preview->CalculateBoundingBox(bounds);
    previewView->ResetPreviewCanvas(previewView->GetCurrentRenderer(), bounds, false, true);
    RenderPreview();
}

// May be called at any time and repeatedly: with no preview left it takes the first branch and
// just resets previewRecord. It runs before a new preview is made, after an insertion and on
// closing.
void QelMicrophoneInsert::ClearPreviewData()
{
    QelProject *project = MicInsertProject();
    QelSystemObject *preview = project ? project->GetMicObjectPreview() : nullptr;
    if (!preview) {
        // The preview went without us: a record still registered and linked
        // to no object is ours to take back; any other is not ours any more.
        if (previewRecord && project && project->microphones.value(PreviewName(), nullptr) == previewRecord
            && !previewRecord->systemObject) {
            project->microphones.remove(PreviewName());
            const int listed = project->microphoneNames.indexOf(PreviewName());
            if (listed >= 0)
                project->microphoneNames.removeAt(listed);
            delete previewRecord;
        }
        previewRecord = nullptr;
        return;
    }
    // The renderer holds references to the actors, so they must leave it while the preview can
    // still list them.
    if (previewView) {
        if (vtkRenderer *renderer = previewView->GetCurrentRenderer()) {
            for (vtkActor *actor : preview->GetViewPort1ActorList())
                renderer->RemoveActor(actor);
        }
    }
    // Removed only if the entry is the preview's own record; a microphone that has come to bear
    // this name stays in the map.
    if (project->microphones.value(PreviewName(), nullptr) == previewRecord)
        project->microphones.remove(PreviewName());
    const int listed = project->microphoneNames.indexOf(PreviewName());
    if (listed >= 0)
        project->microphoneNames.removeAt(listed);
    if (project->microphoneObjects.value(PreviewName(), nullptr) == preview)
        project->microphoneObjects.remove(PreviewName());
    // The preview object deletes the record it linked; one it never looked
    // up stays ours to delete.
    const bool linked = previewRecord && previewRecord->systemObject == preview;
    // The project lets go of the pointer before the object dies, so GetMicObjectPreview cannot
    // return a deleted object. Whether the record was linked had to be settled above, as the
    // delete may take the record along.
    project->SetMicObjectPreview(nullptr);
    delete preview;
    if (!linked)
        delete previewRecord;
    previewRecord = nullptr;
    RenderPreview();
}

void QelMicrophoneInsert::on_layersComboBox_currentIndexChanged(int)
{
    UpdatePreviewForLayerChange();
}

void QelMicrophoneInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}

void QelMicrophoneInsert::on_layersComboBox_highlighted(const QString &)
{
    // The list takes the release that would end a drag.
    dragging = false;
}

void QelMicrophoneInsert::on_cancelButton_clicked()
{
    // Goes through closeEvent, so Cancel clears the preview and lowers the counter just as the
    // title bar's close button does.
    close();
}

// ---------------------------------------------------------------- events

void QelMicrophoneInsert::closeEvent(QCloseEvent *event)
{
    // Takes back the step DefaultMicName made for this opening, since no microphone came of it.
    if (QelProject *project = MicInsertProject())
        --project->microphoneCount;
    ClearPreviewData();
    hide();
    event->ignore();
}

void QelMicrophoneInsert::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The camera is fitted in view pixels: once more when the shown window
    // has given the borrowed view its size.
    QTimer::singleShot(0, this, [this]() {
        // The timer fires after the pending events, by when the window may be hidden again. With
        // this as context object the call is dropped if the window is destroyed first.
        if (isVisible())
            ApplyZoomToExtent();
    });
}

void QelMicrophoneInsert::keyPressEvent(QKeyEvent *event)
{
    if (!MicInsertProject())
        return;
    // The numeric pad's Enter carries KeypadModifier, which would spoil the exact comparisons
    // below. Return inserts without modifiers, the pad's Enter together with Shift.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && modifiers == Qt::ShiftModifier))
        on_insertButton_clicked();
}

bool QelMicrophoneInsert::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == form->zValue && key && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // Qt sends a ShortcutOverride ahead of the KeyPress, so one press of Tab comes here twice:
        // the first event arms, the second moves the focus to widget_6 and disarms. Both are
        // swallowed, so Qt's own tab order does not act on them.
        if (tabArmed) {
            form->widget_6->setFocus(Qt::OtherFocusReason);
            tabArmed = false;
        } else {
            tabArmed = true;
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void QelMicrophoneInsert::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressPosition = event->pos();
        dragging = true;
    }
    QMainWindow::mousePressEvent(event);
}

void QelMicrophoneInsert::mouseMoveEvent(QMouseEvent *event)
{
    // The window shifts by the distance from the press point. Pressed at (40, 10) and now at (55,
    // 18), it moves by (15, 8), which puts the cursor back over (40, 10) of the window.
    if (dragging)
        move(pos() + event->pos() - pressPosition);
    QMainWindow::mouseMoveEvent(event);
}

void QelMicrophoneInsert::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        pressPosition = QPoint();
    }
    QMainWindow::mouseReleaseEvent(event);
}
