/*
 * Carries typed positions, angles, names and layer choices to one live group of loudspeakers, and
 * reads the group back into the same fields. A number runs from its valueChanged slot through
 * EditPosition or EditAngle into ApplyEdit, which checks it, stores it in the group's property
 * record and lets UpdateModel bring the group and the preview copy into line. FillFields goes the
 * other way with the spin boxes' signals blocked, so a refresh is not taken for an edit. The
 * shared state is groupedObject, set by updateGroupedObjectSettingsTab and tested for null before
 * an edit, and isUpdatingFields, which makes UpdateModel return during a refresh.
 */
#include "Panels/QelGroupedLSObjectSettings.h"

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
#include "ui_QelGroupedLSObjectSettings.h"

#include <QEvent>
#include <QSignalBlocker>

namespace Support = QelObjectSettingsSupport;

namespace {

// Both rename paths compare against this exactly, case included: "grouped loudspeakers" is not
// caught.
const QString kTypeName = QStringLiteral("Grouped Loudspeakers");

} // namespace

QelGroupedLSObjectSettings::QelGroupedLSObjectSettings(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelGroupedLSObjectSettings)
{
    // Must come first: the field accessors below read pointers that setupUi fills. It also
    // connects the on_..._valueChanged and on_..._editingFinished slots by object name, so each
    // slot name has to keep matching its widget.
    ui->setupUi(this);
    for (int axis = 0; axis < 3; ++axis) {
        PositionField(axis)->setButtonSymbols(QAbstractSpinBox::NoButtons);
        AngleField(axis)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    ui->insertObjectName->setText(QStringLiteral("Individual Loudspeaker 1"));
    // The reference point of a group is its own; the choice is never offered.
    ui->referencePointComboBox->setEnabled(false);
    ui->centreLine->setChecked(false);
    ui->centreLine->setEnabled(false);
    // currentTextChanged also fires when code changes the box, so a refill that leaves the box's
    // signals on ends up in the move slot.
    connect(ui->indiLS_layersComboBox, &QComboBox::currentTextChanged, this,
            &QelGroupedLSObjectSettings::MoveGroupedObjectToDifferentLayer);
    Support::MarkCentralWidget(ui->centralwidget, this);
    ui->toeAngle->installEventFilter(this);
    ui->indiLS_layersComboBox->installEventFilter(this);
    Support::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                         ui->toeAngle});
    // The lambda reads groupedObject each time it is called, so the helper sees the group bound at
    // that moment, or null, without being told of a rebind.
    editStep = new QelSystemPanelEditStep(this, [this] { return groupedObject; });
}

QelGroupedLSObjectSettings::~QelGroupedLSObjectSettings()
{
    // Its callback reads groupedObject through this panel, so it has to go while the panel is
    // still whole.
    delete editStep;
    editStep = nullptr;
    delete ui;
}

// There is no range check: anything but 0 or 1 yields the z field.
QelCustomDoubleSpinBox *QelGroupedLSObjectSettings::PositionField(int axis) const
{
    return axis == 0 ? ui->xRefPos : axis == 1 ? ui->yRefPos : ui->zRefPos;
}

// The order roll, tilt, toe matches record slots 3, 4, 5, which FillFields and EditAngle reach as
// 3 + axis.
QelCustomDoubleSpinBox *QelGroupedLSObjectSettings::AngleField(int axis) const
{
    return axis == 0 ? ui->rollAngle : axis == 1 ? ui->tiltAngle : ui->toeAngle;
}

// Needs a non-null object; the callers test it. Without a record the fields keep what they showed.
void QelGroupedLSObjectSettings::FillFields(QelObject *object)
{
    const QelPrimitiveProperties *record = object->GetPrimitiveProperties();
    if (!record)
        return;
    const double factor = Support::ToDisplay();
    for (int axis = 0; axis < 3; ++axis) {
        // Without the blockers setValue would emit valueChanged and run the edit path, which could
        // store a display-rounded number in the group and would mix new coordinates with ones not
        // yet refreshed.
        const QSignalBlocker position(PositionField(axis));
        PositionField(axis)->setValue(Support::RecordValue(*record, axis) * factor);
        const QSignalBlocker angle(AngleField(axis));
        // Angles are in degrees in both record and field, so no factor applies: axis 1 shows slot
        // 4 in tiltAngle.
        AngleField(axis)->setValue(Support::RecordValue(*record, 3 + axis));
    }
}

void QelGroupedLSObjectSettings::updateGroupedObjectSettingsTab(QString name)
{
    // Stays set through the signal below, so a listener that calls UpdateModel from there returns
    // at once.
    isUpdatingFields = true;
    preview.Attach(ui->previewColumnLayout);
    QelProject *project = Support::ActiveProject();
    // Filled without a current layer first, so the list is fresh even if no group is found; a
    // found group fills it again with its own layer.
    Support::FillLayers(ui->indiLS_layersComboBox, project, nullptr);
    if (QelObject *group = Support::FindSystemGroup(project, name, true)) {
        groupedObject = group;
        groupName = group->GetName();
        ui->insertObjectName->setText(groupName);
        FillFields(group);
        Support::FillLayers(ui->indiLS_layersComboBox, project, group->GetLayer());
        emit loudspeakerUpdatedFromObjSettings(group);
    }
    isUpdatingFields = false;
    UpdateObjectForPreview();
}

// Builds a new preview from the bound group, whereas UpdateModel adjusts the copy that is already
// there.
void QelGroupedLSObjectSettings::UpdateObjectForPreview()
{
    if (!groupedObject || !Support::ActiveProject())
        return;
    preview.Show(Support::BuildGroupPreview(groupedObject, preview.View()));
    ApplyZoomToExtent();
}

void QelGroupedLSObjectSettings::ApplyZoomToExtent()
{
    if (groupedObject)
        preview.Zoom(false);
}

void QelGroupedLSObjectSettings::UpdateModel(bool, bool updatePreview)
{
    if (isUpdatingFields || !groupedObject)
        return;
    // Comes before the test for a copy, so the live group takes on its record even when no preview
    // exists.
    groupedObject->ApplyPrimitiveProperties(true, false);
    if (!preview.Copy())
        return;
    if (updatePreview) {
        // The copy is placed from the fields, not from the record, so they must already show the
        // new values. With a factor of 0.3048, a field showing 10 gives 3.048 metres.
        const double toMetres = Support::ToMetres();
        double metres[3], degrees[3];
        for (int axis = 0; axis < 3; ++axis) {
            metres[axis] = PositionField(axis)->value() * toMetres;
            degrees[axis] = AngleField(axis)->value();
        }
        Support::FollowFields(groupedObject, preview.Copy(), metres, degrees);
    }
    preview.Render();
}

// Callers make sure groupedObject is set. The value arrives in the record's unit, and shownFactor
// turns a record value back into the field's unit.
void QelGroupedLSObjectSettings::ApplyEdit(int slot, float value, QelCustomDoubleSpinBox *field, double shownFactor)
{
    QelPrimitiveProperties *record = groupedObject->GetPrimitiveProperties();
    if (!record)
        return;
    const float kept = Support::RecordValue(*record, slot);
    // Tried before the begin signal, so a refusal leaves no bracket open.
    if (!Support::IsValidWith(groupedObject, slot, value)) {
        Support::RefuseInvalid(field, kept * shownFactor);
        return;
    }
    const QString id = groupedObject->GetObjectGUID();
    // Every path from here must reach the matching end signal, so an early return must not be
    // added in between.
    emit individualPropertiesChanged(id, true);
    // Changes the record only; the group takes it on when UpdateModel calls
    // ApplyPrimitiveProperties.
    Support::SetRecordValue(*record, slot, value);
    emit loudspeakerUpdatedFromObjSettings(groupedObject);
    UpdateModel(false, true);
    emit individualPropertiesChanged(id, false);
    // The committed value is the input's edit: its step is recorded now
    // (a held key's goes on until the key is let go).
    editStep->FinishUnlessHeld();
    if (!isUpdatingFields)
        emit GroupedObjectSettingsChanged(true);
    ApplyZoomToExtent();
}

// The venue check needs a whole point, so all three fields go into TypedPoint although only the
// edited coordinate is stored. Typing in yRefPos gives axis 1, and point[1] goes to slot 1.
void QelGroupedLSObjectSettings::EditPosition(int axis, double value)
{
    if (!groupedObject || !groupedObject->GetPrimitiveProperties())
        return;
    QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    double point[3];
    Support::TypedPoint(fields, axis, value, point);
    QelCustomDoubleSpinBox *field = fields[axis];
    const double factor = Support::ToDisplay();
    if (Support::RefuseOutsideVenue(point, field,
                                    Support::RecordValue(*groupedObject->GetPrimitiveProperties(), axis) * factor))
        return;
    ApplyEdit(axis, float(point[axis]), field, factor);
}

// Needs neither a venue check nor a unit change: a toe angle of 30 arrives as axis 2 and is stored
// as 30 in slot 5.
void QelGroupedLSObjectSettings::EditAngle(int axis, double value)
{
    if (groupedObject)
        ApplyEdit(3 + axis, float(value), AngleField(axis), 1.0);
}

void QelGroupedLSObjectSettings::on_xRefPos_valueChanged(double value) { EditPosition(0, value); }
void QelGroupedLSObjectSettings::on_yRefPos_valueChanged(double value) { EditPosition(1, value); }
void QelGroupedLSObjectSettings::on_zRefPos_valueChanged(double value) { EditPosition(2, value); }
void QelGroupedLSObjectSettings::on_rollAngle_valueChanged(double value) { EditAngle(0, value); }
void QelGroupedLSObjectSettings::on_tiltAngle_valueChanged(double value) { EditAngle(1, value); }
void QelGroupedLSObjectSettings::on_toeAngle_valueChanged(double value) { EditAngle(2, value); }

void QelGroupedLSObjectSettings::on_insertObjectName_editingFinished()
{
    QelProject *project = Support::ActiveProject();
    // editingFinished also fires on loss of focus, so a hidden page must not rename the group.
    if (!isVisible() || !groupedObject || !project)
        return;
    const QString newName = ui->insertObjectName->text().trimmed();
    groupName = groupedObject->GetName().trimmed();
    // Has to precede the search for a taken name, which would otherwise find this very group.
    if (newName == groupName)
        return;
    if (newName.isEmpty()) {
        if (!groupName.isEmpty())
            ui->insertObjectName->setText(groupName);
        return;
    }
    // Every system (N-point sources included) and every other group of
    // loudspeakers counts: their scene objects are found by name.
    if (project->IsLoudspeakerNameTaken(newName) || Support::FindSystemGroup(project, newName, true)) {
        // The old name goes back before the message is shown: if the message takes the focus and
        // editingFinished fires again, the name counts as unchanged.
        ui->insertObjectName->setText(groupName);
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QStringLiteral("Loudspeaker with name ") + newName + QStringLiteral(" already exists"),
                                   QString());
        return;
    }
    if (newName == kTypeName) {
        ui->insertObjectName->setText(groupName);
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Grouped Loudspeakers name cannot be the same as loudspeaker type"),
                                   QString());
        return;
    }
    groupedObject->SetName(newName);
    // groupName still holds the name read before SetName, which is what listeners need as the old
    // one.
    emit groupedObjectNameChanged(ui->insertObjectName->text().trimmed(), groupName);
}

// Emits nothing, so the rename is not reported back to its source. A hidden name field is left
// alone; binding the panel again fills it.
void QelGroupedLSObjectSettings::lsRename(QString name)
{
    if (!groupedObject || name == kTypeName)
        return;
    groupedObject->SetName(name.trimmed());
    if (ui->insertObjectName->isVisible())
        ui->insertObjectName->setText(name.trimmed());
}

void QelGroupedLSObjectSettings::updateLayersList()
{
    if (groupedObject)
        QelObjectPanelSupport::ShowLayers(ui->indiLS_layersComboBox, groupedObject->GetLayer(), preview, false);
}

// The signal goes out only when MoveToLayer returns a layer.
void QelGroupedLSObjectSettings::MoveGroupedObjectToDifferentLayer(const QString &layerName)
{
    if (QelLayer *to = Support::MoveToLayer(groupedObject, preview.Copy(), layerName, preview.View()))
        emit ObjectLayerChanged(to->GetLayerName());
}

void QelGroupedLSObjectSettings::UndoRedoSync()
{
    // A step may have moved or turned the group: the fields show where it is now.
    if (groupedObject) {
        // FillFields blocks only the spin boxes' signals; the flag also turns away calls to
        // UpdateModel.
        isUpdatingFields = true;
        FillFields(groupedObject);
        isUpdatingFields = false;
    }
    Support::FollowLayer(groupedObject, preview.Copy(), ui->indiLS_layersComboBox, preview.View());
}

// The fields are filled from the object passed in but the preview is built from groupedObject, so
// the two agree only when the caller passes the bound group.
void QelGroupedLSObjectSettings::onExpressSettingsChanged(QelObject *object)
{
    if (!object)
        return;
    isUpdatingFields = true;
    FillFields(object);
    isUpdatingFields = false;
    // Sent after the flag is lowered, so a listener's call to UpdateModel is not turned away.
    emit GroupedObjectSettingsChanged(true);
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

// Changes the caption only; the numbers take on the new unit when FillFields next runs.
void QelGroupedLSObjectSettings::UpdateLableWithUnit()
{
    ui->refPosLabel->setText(Support::PositionCaption());
}

void QelGroupedLSObjectSettings::ClearModelSpaceViewForPreview()
{
    preview.ClearView();
}

bool QelGroupedLSObjectSettings::eventFilter(QObject *watched, QEvent *event)
{
    // tabWrapPending is a member so that it lasts from one event to the next. A true result ends
    // the handling here; other events go on to the base class.
    if (QelObjectPanelSupport::FilterPanelEvent(
            watched, event, ui->toeAngle, tabWrapPending, ui->widget_10, ui->indiLS_layersComboBox,
            [this] { updateLayersList(); }, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
