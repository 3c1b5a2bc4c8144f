/*
 * Moves, renames and re-layers one live group of microphones from the page's fields, and reads the
 * group back into them. The three coordinate slots meet in EditPosition, which checks the typed
 * point, writes one record slot between a begin and an end signal, and calls UpdateModel to update
 * the group and its preview copy. FillFields works in the other direction with the fields' signals
 * blocked, and that alone keeps a refresh from becoming an edit. What ties the methods together is
 * groupedObject: updatingValues sets or clears it, and edits do nothing while it is null.
 */
#include "Panels/QelGroupedMicObjectSettings.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelObjectPanelSupport.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Panels/QelSystemPanelEditStep.h"
#include "Project/QelProject.h"
#include "ui_QelGroupedMicObjectSettings.h"

#include <QEvent>
#include <QSignalBlocker>

namespace Support = QelObjectSettingsSupport;

QelGroupedMicObjectSettings::QelGroupedMicObjectSettings(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelGroupedMicObjectSettings)
{
    // Creates the widgets that Field returns and connects the on_... slots by object name, so it
    // precedes everything else here.
    ui->setupUi(this);
    for (int axis = 0; axis < 3; ++axis)
        Field(axis)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(ui->layersComboBox, &QComboBox::currentTextChanged, this,
            &QelGroupedMicObjectSettings::MoveGroupedObjectToDifferentLayer);
    Support::MarkCentralWidget(ui->widget, this);
    // zValue is the last field of the focus chain below and is the one handed to FilterPanelEvent,
    // together with the layer box.
    ui->zValue->installEventFilter(this);
    ui->layersComboBox->installEventFilter(this);
    Support::ChainFocus({ui->microphoneLbl, ui->xValue, ui->yValue, ui->zValue});
    // Reads the member at each call, so a rebind or an unbind needs no notice to the helper.
    editStep = new QelSystemPanelEditStep(this, [this] { return groupedObject; });
}

QelGroupedMicObjectSettings::~QelGroupedMicObjectSettings()
{
    // Goes first because its callback still reaches into this panel.
    delete editStep;
    editStep = nullptr;
    delete ui;
}

// Axis 0 is x and 1 is y; any other number gives z, so callers stay within 0..2.
QelCustomDoubleSpinBox *QelGroupedMicObjectSettings::Field(int axis) const
{
    return axis == 0 ? ui->xValue : axis == 1 ? ui->yValue : ui->zValue;
}

// The object must not be null. If it has no record, the old numbers stay in the fields.
void QelGroupedMicObjectSettings::FillFields(QelObject *object)
{
    const QelPrimitiveProperties *record = object->GetPrimitiveProperties();
    if (!record)
        return;
    const double factor = Support::ToDisplay();
    for (int axis = 0; axis < 3; ++axis) {
        // Keeps setValue from calling EditPosition, which would treat the refreshed number as
        // typed and send the begin and end signals for it.
        const QSignalBlocker blocker(Field(axis));
        Field(axis)->setValue(Support::RecordValue(*record, axis) * factor);
    }
}

void QelGroupedMicObjectSettings::updatingValues(QString name)
{
    QelProject *project = Support::ActiveProject();
    Support::FillLayers(ui->layersComboBox, project, nullptr);
    // The result is stored even when null. In that case the name, coordinates and preview stay as
    // they were on screen, but edits no longer reach a group. The last argument is false for
    // microphone groups, true on the loudspeaker page.
    groupedObject = Support::FindSystemGroup(project, name, false);
    if (!groupedObject)
        return;
    groupName = groupedObject->GetName();
    ui->microphoneLbl->setText(groupName);
    Support::FillLayers(ui->layersComboBox, project, groupedObject->GetLayer());
    FillFields(groupedObject);
    UpdateObjectForPreview();
}

void QelGroupedMicObjectSettings::UpdateObjectForPreview()
{
    if (!groupedObject || !Support::ActiveProject())
        return;
    // The view is shared with other pages, so it is placed in this page's layout before each
    // rebuild, not just once on binding.
    preview.Attach(ui->microphonePreviewLayout);
    preview.Show(Support::BuildGroupPreview(groupedObject, preview.View()));
    ApplyZoomToExtent();
}

void QelGroupedMicObjectSettings::ApplyZoomToExtent()
{
    // Microphones are small beside the fitted box: four times closer.
    if (groupedObject)
        preview.Zoom(true);
}

// Applies the record to the live group first, then lets the preview copy follow the fields, so the
// fields must already hold the new position.
void QelGroupedMicObjectSettings::UpdateModel(bool, bool updatePreview)
{
    if (!groupedObject)
        return;
    groupedObject->ApplyPrimitiveProperties(true, false);
    if (!preview.Copy())
        return;
    if (updatePreview) {
        const double toMetres = Support::ToMetres();
        double metres[3];
        for (int axis = 0; axis < 3; ++axis)
            metres[axis] = Field(axis)->value() * toMetres;
        // This page has no angle fields, so no rotation is passed.
        Support::FollowFields(groupedObject, preview.Copy(), metres, nullptr);
    }
    preview.Render();
}

// Handles the whole edit of one coordinate. Two checks come first, the venue and then the record's
// validity, and a refusal by either leaves the record untouched and sends no signal.
void QelGroupedMicObjectSettings::EditPosition(int axis, double value)
{
    QelPrimitiveProperties *record = groupedObject ? groupedObject->GetPrimitiveProperties() : nullptr;
    if (!record)
        return;
    QelCustomDoubleSpinBox *const fields[3] = {ui->xValue, ui->yValue, ui->zValue};
    double point[3];
    // Gathers all three coordinates, since the venue check needs the full point even though only
    // point[axis] is stored.
    Support::TypedPoint(fields, axis, value, point);
    QelCustomDoubleSpinBox *field = fields[axis];
    const float kept = Support::RecordValue(*record, axis);
    // The value a refusal puts back, in the field's unit: a kept 3.048 with a factor of 3.28084
    // shows as about 10.
    const double shown = kept * Support::ToDisplay();
    if (Support::RefuseOutsideVenue(point, field, shown))
        return;
    // Tried before the begin signal, so a refusal leaves no bracket open.
    if (!Support::IsValidWith(groupedObject, axis, float(point[axis]))) {
        Support::RefuseInvalid(field, shown);
        return;
    }
    // One id serves both signals, so begin and end name the same object. Nothing between them may
    // return early.
    const QString id = groupedObject->GetObjectGUID();
    emit microphonePropertiesChangedFromObjectSettings(id, true);
    Support::SetRecordValue(*record, axis, float(point[axis]));
    emit microphoneUpdated(groupedObject);
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    UpdateModel(false, true);
    emit microphonePropertiesChangedFromObjectSettings(id, false);
    // The committed value is the input's edit: its step is recorded now
    // (a held key's goes on until the key is let go).
    editStep->FinishUnlessHeld();
    QelProject *project = Support::ActiveProject();
    // An edit to a group that is not the project's current microphone does not raise this signal.
    if (project && project->GetCurrentMicrophoneName() == groupedObject->GetName())
        emit MicroPhoneSettingsChanged(false);
    ApplyZoomToExtent();
}

// The number passed is both the index of the field and the record slot: 0 x, 1 y, 2 z.
void QelGroupedMicObjectSettings::on_xValue_valueChanged(double value) { EditPosition(0, value); }
void QelGroupedMicObjectSettings::on_yValue_valueChanged(double value) { EditPosition(1, value); }
void QelGroupedMicObjectSettings::on_zValue_valueChanged(double value) { EditPosition(2, value); }

void QelGroupedMicObjectSettings::on_microphoneLbl_editingFinished()
{
    QelProject *project = Support::ActiveProject();
    // Losing the focus also ends editing, so the slot can run while the page is hidden; it must
    // not rename then.
    if (!isVisible() || !groupedObject || !project)
        return;
    const QString newName = ui->microphoneLbl->text().trimmed();
    groupName = groupedObject->GetName().trimmed();
    // Tested before the search for duplicates, because the group would be found under its own
    // name.
    if (newName == groupName)
        return;
    if (newName.isEmpty()) {
        ui->microphoneLbl->setText(groupName);
        return;
    }
    // Microphones and their groups share one name space.
    if (project->microphoneObjects.contains(newName) || Support::FindSystemGroup(project, newName, false)) {
        // With no earlier name to restore, the typed text stays and no message appears; the group
        // is not renamed in either case.
        if (!groupName.isEmpty()) {
            ui->microphoneLbl->setText(groupName);
            QelMessageBox::MicInsertErrMsg();
        }
        return;
    }
    groupedObject->SetName(newName);
    // groupName was read before SetName and so still carries the old name.
    emit microphoneChanged(ui->microphoneLbl->text().trimmed(), groupName);
}

// Sends no signal, so the table that asked for the rename is not called back. The text is set only
// while visible; updatingValues fills it on the next binding.
void QelGroupedMicObjectSettings::MicRename(QString name)
{
    if (!groupedObject)
        return;
    groupedObject->SetName(name.trimmed());
    if (ui->microphoneLbl->isVisible())
        ui->microphoneLbl->setText(name.trimmed());
}

// Also handed to the event filter as a callback, so it can run with no group bound and then does
// nothing.
void QelGroupedMicObjectSettings::updateLayersList()
{
    if (groupedObject)
        QelObjectPanelSupport::ShowLayers(ui->layersComboBox, groupedObject->GetLayer(), preview, true);
}

// A null result from MoveToLayer means no signal.
void QelGroupedMicObjectSettings::MoveGroupedObjectToDifferentLayer(const QString &layerName)
{
    if (QelLayer *to = Support::MoveToLayer(groupedObject, preview.Copy(), layerName, preview.View()))
        emit ObjectLayerChanged(to->GetLayerName());
}

void QelGroupedMicObjectSettings::UndoRedoSync()
{
    // A step may have moved the group: the fields show where it is now.
    if (groupedObject)
        FillFields(groupedObject);
    // Called with or without a bound group, so the group argument may be null.
    Support::FollowLayer(groupedObject, preview.Copy(), ui->layersComboBox, preview.View());
}

// Shows the numbers of the object passed in, while the preview comes from groupedObject; callers
// should pass the bound group to keep them in step.
void QelGroupedMicObjectSettings::onExpressSettingsChanged(QelObject *object)
{
    if (!object)
        return;
    FillFields(object);
    emit MicroPhoneSettingsChanged(false);
    UpdateObjectForPreview();
    ApplyZoomToExtent();
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
}

// Only the caption changes here. The coordinates are converted again when FillFields runs.
void QelGroupedMicObjectSettings::UpdateLableWithUnit()
{
    ui->label->setText(Support::PositionCaption());
}

void QelGroupedMicObjectSettings::ClearModelSpaceViewForPreview()
{
    preview.ClearView();
}

bool QelGroupedMicObjectSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Both callbacks run at the helper's choice. A true result stops the event; otherwise QWidget
    // decides.
    if (QelObjectPanelSupport::FilterPanelEvent(
            watched, event, ui->zValue, tabWrapPending, ui->widget_2, ui->layersComboBox, [this] { updateLayersList(); },
            [this] { emit enableToolsForOS(true); }))
        return true;
    return QWidget::eventFilter(watched, event);
}
