// The express settings' loudspeaker and microphone pages: construction, the
// fills of each kind, the move and turn edits with their transform notices,
// the slots for changes made elsewhere, the window's services and the Tab
// cycle. The splay table and the processor table have files of their own.
#include "Processor/Window/QelExpressSettingsTab.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Panels/QelSystemPanelEditStep.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelExpressSettings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

constexpr int kMetresExpressSettingsTab = 2;

// Metres to the current distance unit, and back.
double ExpressToDisplay()
{
    return QelUnitManager::GetUnitFactor(kMetresExpressSettingsTab,
                                         QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}

double ExpressToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         kMetresExpressSettingsTab, QEL_UNIT_DISTANCE);
}

// Sets the flag for one fill and gives back what it was, so that fills
// nested in an external-change slot leave the flag to the outer one.
class ExpressPopulatingScope
{
public:
    explicit ExpressPopulatingScope(bool &flag) : held(flag), before(flag) { held = true; }
    ~ExpressPopulatingScope() { held = before; }
    ExpressPopulatingScope(const ExpressPopulatingScope &) = delete;
    ExpressPopulatingScope &operator=(const ExpressPopulatingScope &) = delete;

private:
    bool &held;
    bool before;
};

void SetBlockedExpress(QelCustomDoubleSpinBox *field, double value)
{
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

// The scene object of a microphone record: the one it knows, else the one
// the active project files under its name.
QelSystemObject *MicrophoneObjectExpress(QelMicrophone *record)
{
    if (record->systemObject)
        return record->systemObject;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    return project ? QelSystemObject::FromObject(project->microphoneObjects.value(record->name, nullptr)) : nullptr;
}

bool OnLockedLayerExpress(const QelObject *object)
{
    return object && object->GetLayer() && object->GetLayer()->IsLocked();
}

} // namespace

QelExpressSettingsTab::QelExpressSettingsTab(Ui_QelExpressSettings *expressForm) : form(expressForm)
{
    if (!form)
        return;
    for (QelCustomDoubleSpinBox *field : {form->x_val_Mic, form->y_val_Mic, form->z_val_Mic})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelExpressSettingsTab::on_microphone_updated);
    for (QelCustomDoubleSpinBox *field : {form->XPos, form->YPos, form->ZPos, form->XYRot, form->XZRot, form->YZRot})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelExpressSettingsTab::on_loudspeaker_updated);
    connect(form->centerLinesToggle, &QPushButton::toggled, this, &QelExpressSettingsTab::on_loudspeaker_updated);
    QWidget::setTabOrder(form->XPos, form->YPos);
    QWidget::setTabOrder(form->YPos, form->ZPos);
    QWidget::setTabOrder(form->ZPos, form->YZRot);
    QWidget::setTabOrder(form->YZRot, form->XZRot);
    QWidget::setTabOrder(form->XZRot, form->XYRot);
    form->XYRot->installEventFilter(this);
    form->z_val_Mic->installEventFilter(this);
    // Each input to the loudspeaker page is one undo step of the system it
    // shows, as in the settings panels: the moves and turns it records and a
    // splay's own step join it, and a held key or a spin of the wheel is one.
    editStep = new QelSystemPanelEditStep(form->LoudspeakerWidget, [this] { return EditedSystemObject(); });
    // And each input to the microphone page one step of the microphone's or
    // group's placement.
    microphoneEditStep =
        new QelSystemPanelEditStep(form->microphoneWidget, [this] { return EditedMicrophoneObject(); });
}

QelExpressSettingsTab::~QelExpressSettingsTab()
{
    // The page may outlive the tab: its watcher must not.
    delete editStep.data();
    delete microphoneEditStep.data();
}

QelObject *QelExpressSettingsTab::EditedSystemObject() const
{
    if (currentGroup)
        return currentGroup;
    return currentSystem ? currentSystem->GetModelObject() : nullptr;
}

QelObject *QelExpressSettingsTab::EditedMicrophoneObject() const
{
    if (currentGroup)
        return currentGroup;
    return currentMicrophone ? MicrophoneObjectExpress(currentMicrophone) : nullptr;
}

// ---------------------------------------------------------------- filling the pages

void QelExpressSettingsTab::ShowPositionBlocked(double x, double y, double z)
{
    const double factor = ExpressToDisplay();
    SetBlockedExpress(form->XPos, x * factor);
    SetBlockedExpress(form->YPos, y * factor);
    SetBlockedExpress(form->ZPos, z * factor);
}

void QelExpressSettingsTab::ShowRotationBlocked(double aboutX, double aboutY, double aboutZ)
{
    SetBlockedExpress(form->YZRot, aboutX);
    SetBlockedExpress(form->XZRot, aboutY);
    SetBlockedExpress(form->XYRot, aboutZ);
}

void QelExpressSettingsTab::ShowSystem(QelSystemLoudSpeakerArray *array, const QString &title)
{
    currentGroup = nullptr;
    const ExpressPopulatingScope populating(isPopulating);
    currentSystem = array;
    form->LSType->setText(title);
    const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    if (!anchor)
        return;
    const double factor = ExpressToDisplay();
    form->XPos->setValue(anchor->getX() * factor);
    form->YPos->setValue(anchor->getY() * factor);
    form->ZPos->setValue(anchor->getZ() * factor);
    form->XYRot->setValue(anchor->getToeAngle());
    form->XZRot->setValue(anchor->getTiltAngle());
    form->YZRot->setValue(anchor->getRollAngle());
    form->centerLinesToggle->setChecked(anchor->getIsCenterLine());
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelFlownLoudSpeakerArray *array)
{
    if (!array || !form)
        return;
    ShowSystem(array, QStringLiteral("Flown Loudspeaker System"));
    // A flown system shows the turns of its scene object.
    const QelSystemObject *object = array->GetModelObject();
    const QelPrimitiveProperties *record = object ? object->GetPrimitiveProperties() : nullptr;
    if (record) {
        const ExpressPopulatingScope populating(isPopulating);
        form->XYRot->setValue(record->getRotZ());
        form->XZRot->setValue(record->getRotY());
        form->YZRot->setValue(record->getRotX());
    }
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelGradientLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("Gradient Flown Subwoofer Array"));
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelGroundLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("Groundstacked Loudspeaker System"));
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelPointSourceLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("Point Source Array System"));
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelNPointSourceLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("N-Point Source Array System"));
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelIndividualLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("Individual Loudspeaker"));
}

void QelExpressSettingsTab::PopulateExpressKOLLoudspeaker(QelKolLoudSpeakerArray *array)
{
    if (array && form)
        ShowSystem(array, QStringLiteral("KOL Loudspeaker System"));
}

void QelExpressSettingsTab::PopulateExpressLoudspeaker(QelObject *group)
{
    if (!group || !form)
        return;
    const ExpressPopulatingScope populating(isPopulating);
    currentGroup = group;
    form->LSType->setText(QStringLiteral("Grouped Loudspeakers"));
    if (const QelPrimitiveProperties *record = group->GetPrimitiveProperties()) {
        const double factor = ExpressToDisplay();
        form->XPos->setValue(record->getX() * factor);
        form->YPos->setValue(record->getY() * factor);
        form->ZPos->setValue(record->getZ() * factor);
        form->XYRot->setValue(record->getRotZ());
        form->XZRot->setValue(record->getRotY());
        form->YZRot->setValue(record->getRotX());
    }
    form->centerLinesToggle->setChecked(false);
}

void QelExpressSettingsTab::PopulateExpressMicrophone(QelMicrophone *microphone)
{
    if (!microphone || !form)
        return;
    currentGroup = nullptr;
    const ExpressPopulatingScope populating(isPopulating);
    currentMicrophone = microphone;
    const double factor = ExpressToDisplay();
    form->x_val_Mic->setValue(microphone->x * factor);
    form->y_val_Mic->setValue(microphone->y * factor);
    form->z_val_Mic->setValue(microphone->z * factor);
}

void QelExpressSettingsTab::PopulateExpressMicrophone(QelObject *group)
{
    if (!group || !form)
        return;
    // A fill, not an edit: the group's own position must not come back as one.
    const ExpressPopulatingScope populating(isPopulating);
    currentGroup = group;
    currentMicrophone = nullptr;
    if (const QelPrimitiveProperties *record = group->GetPrimitiveProperties()) {
        const double factor = ExpressToDisplay();
        form->x_val_Mic->setValue(record->getX() * factor);
        form->y_val_Mic->setValue(record->getY() * factor);
        form->z_val_Mic->setValue(record->getZ() * factor);
    }
}

// ---------------------------------------------------------------- edits

void QelExpressSettingsTab::on_loudspeaker_updated()
{
    if ((!currentSystem && !currentGroup) || isPopulating || !form)
        return;
    const bool fromCenterLines = sender() == form->centerLinesToggle;
    const double toMetres = ExpressToMetres();
    const double metres[3] = {form->XPos->value() * toMetres, form->YPos->value() * toMetres,
                              form->ZPos->value() * toMetres};
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(metres[0], metres[1], metres[2])) {
        // Silently back where it was: no message, no signal.
        if (currentGroup) {
            if (const QelPrimitiveProperties *record = currentGroup->GetPrimitiveProperties())
                ShowPositionBlocked(record->getX(), record->getY(), record->getZ());
        } else if (const QelSystemLoudSpeakerAnchor *anchor = currentSystem->getAnchor()) {
            ShowPositionBlocked(anchor->getX(), anchor->getY(), anchor->getZ());
        }
        return;
    }
    if (currentGroup)
        EditGroup(metres);
    else
        EditSystem(metres, fromCenterLines);
}

void QelExpressSettingsTab::EditGroup(const double *metres)
{
    QelObject *group = currentGroup;
    const QString id = group->GetObjectGUID();
    emit loudSpeakerPropertiesChanged(id, true);
    QelPrimitiveProperties *record = group->GetPrimitiveProperties();
    if (!record) {
        emit loudSpeakerPropertiesChanged(id, false);
        return;
    }
    const float kept[6] = {record->getX(), record->getY(), record->getZ(),
                           record->getRotX(), record->getRotY(), record->getRotZ()};
    record->setX(float(metres[0]));
    record->setY(float(metres[1]));
    record->setZ(float(metres[2]));
    record->setRotX(float(form->YZRot->value()));
    record->setRotY(float(form->XZRot->value()));
    record->setRotZ(float(form->XYRot->value()));
    if (!group->ArePropertiesValid()) {
        // Each value back to the coordinate or axis it was read from.
        record->setX(kept[0]);
        record->setY(kept[1]);
        record->setZ(kept[2]);
        record->setRotX(kept[3]);
        record->setRotY(kept[4]);
        record->setRotZ(kept[5]);
        ShowPositionBlocked(kept[0], kept[1], kept[2]);
        ShowRotationBlocked(kept[3], kept[4], kept[5]);
        // The bracket opened above is closed on the unchanged group, so no
        // transform stays open and nothing is recorded.
        emit loudSpeakerPropertiesChanged(id, false);
        return;
    }
    emit expressSettingsGroupedObjUpdated(group);
    emit updateModel(false, true);
    emit loudSpeakerPropertiesChanged(id, false);
    FinishEdit();
}

void QelExpressSettingsTab::EditSystem(const double *metres, bool fromCenterLines)
{
    QelSystemLoudSpeakerArray *system = currentSystem;
    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    if (!anchor)
        return;
    QelSystemObject *object = system->GetModelObject();
    QelPrimitiveProperties *record = object ? object->GetPrimitiveProperties() : nullptr;
    if (record) {
        record->setX(float(metres[0]));
        record->setY(float(metres[1]));
        record->setZ(float(metres[2]));
        record->setRotX(float(form->YZRot->value()));
        record->setRotY(float(form->XZRot->value()));
        record->setRotZ(float(form->XYRot->value()));
        if (!object->ArePropertiesValid()) {
            ShowPositionBlocked(anchor->getX(), anchor->getY(), anchor->getZ());
            ShowRotationBlocked(anchor->getRollAngle(), anchor->getTiltAngle(), anchor->getToeAngle());
            record->setX(float(anchor->getX()));
            record->setY(float(anchor->getY()));
            record->setZ(float(anchor->getZ()));
            record->setRotX(float(anchor->getRollAngle()));
            record->setRotY(float(anchor->getTiltAngle()));
            record->setRotZ(float(anchor->getToeAngle()));
            return;
        }
    }
    // A record without its scene object has no transform to record.
    const QString id = object ? object->GetObjectGUID() : QString();
    if (object)
        emit loudSpeakerPropertiesChanged(id, true);
    anchor->setX(metres[0]);
    anchor->setY(metres[1]);
    anchor->setZ(metres[2]);
    anchor->setToeAngle(form->XYRot->value());
    anchor->setTiltAngle(form->XZRot->value());
    anchor->setRollAngle(form->YZRot->value());
    anchor->setIsCenterLine(form->centerLinesToggle->isChecked());
    if (record) {
        record->setRotX(float(anchor->getRollAngle()));
        record->setRotY(float(anchor->getTiltAngle()));
        record->setRotZ(float(anchor->getToeAngle()));
    }
    emit expressSettingsLoudspeakerUpdated(system, false, !fromCenterLines);
    emit updateModel(false, true);
    if (object)
        emit loudSpeakerPropertiesChanged(id, false);
    FinishEdit();
}

void QelExpressSettingsTab::FinishEdit()
{
    // The committed value is the input's whole edit: its step is recorded
    // now, not once control is back in the event loop; a held key's or a
    // spinning wheel's step goes on until the key is let go or the wheel rests.
    if (editStep)
        editStep->FinishUnlessHeld();
}

void QelExpressSettingsTab::FinishMicrophoneEdit()
{
    if (microphoneEditStep)
        microphoneEditStep->FinishUnlessHeld();
}

void QelExpressSettingsTab::on_microphone_updated()
{
    if ((!currentMicrophone && !currentGroup) || isPopulating || !form)
        return;
    const double toMetres = ExpressToMetres();
    const double metres[3] = {form->x_val_Mic->value() * toMetres, form->y_val_Mic->value() * toMetres,
                              form->z_val_Mic->value() * toMetres};
    const double toDisplay = ExpressToDisplay();
    const auto showBlocked = [this, toDisplay](double x, double y, double z) {
        SetBlockedExpress(form->x_val_Mic, x * toDisplay);
        SetBlockedExpress(form->y_val_Mic, y * toDisplay);
        SetBlockedExpress(form->z_val_Mic, z * toDisplay);
    };
    if (currentGroup) {
        QelObject *group = currentGroup;
        const QString id = group->GetObjectGUID();
        emit microphonePropertiesChanged(id, true);
        QelPrimitiveProperties *record = group->GetPrimitiveProperties();
        if (!record) {
            emit microphonePropertiesChanged(id, false);
            return;
        }
        const float kept[3] = {record->getX(), record->getY(), record->getZ()};
        record->setX(float(metres[0]));
        record->setY(float(metres[1]));
        record->setZ(float(metres[2]));
        if (!group->ArePropertiesValid()) {
            record->setX(kept[0]);
            record->setY(kept[1]);
            record->setZ(kept[2]);
            showBlocked(kept[0], kept[1], kept[2]);
            emit microphonePropertiesChanged(id, false);
            return;
        }
        emit expressSettingsGroupedObjUpdated(group);
        emit updateModel(false, true);
        emit microphonePropertiesChanged(id, false);
        FinishMicrophoneEdit();
        return;
    }
    QelMicrophone *microphone = currentMicrophone;
    QelSystemObject *object = MicrophoneObjectExpress(microphone);
    QelPrimitiveProperties *record = object ? object->GetPrimitiveProperties() : nullptr;
    if (record) {
        record->setX(float(metres[0]));
        record->setY(float(metres[1]));
        record->setZ(float(metres[2]));
        if (!object->ArePropertiesValid()) {
            showBlocked(microphone->x, microphone->y, microphone->z);
            record->setX(microphone->x);
            record->setY(microphone->y);
            record->setZ(microphone->z);
            return;
        }
    }
    const QString id = object ? object->GetObjectGUID() : QString();
    if (object)
        emit microphonePropertiesChanged(id, true);
    microphone->x = float(metres[0]);
    microphone->y = float(metres[1]);
    microphone->z = float(metres[2]);
    emit expressSettingsMicrophoneUpdates();
    if (object) {
        object->UpdateMicModelFromSettings();
        emit microphonePropertiesChanged(id, false);
        object->UpdateMicModelFromSettings();
    }
    FinishMicrophoneEdit();
}

// ---------------------------------------------------------------- changes made elsewhere

template <class Array>
void QelExpressSettingsTab::FollowExternalChange(Array *array)
{
    currentSystem = array;
    const ExpressPopulatingScope populating(isPopulating);
    UpdateLSSplayTable(array);
    PopulateExpressLoudspeaker(array);
}

void QelExpressSettingsTab::on_flown_loudspeaker_updated_externally(QelFlownLoudSpeakerArray *flownLsArray)
{
    FollowExternalChange(flownLsArray);
}

void QelExpressSettingsTab::on_gradient_loudspeaker_updated_externally(QelGradientLoudSpeakerArray *gradientLsArray)
{
    FollowExternalChange(gradientLsArray);
}

void QelExpressSettingsTab::on_groundStacked_loudspeaker_updated_externally(QelGroundLoudSpeakerArray *groundLsArray)
{
    FollowExternalChange(groundLsArray);
}

void QelExpressSettingsTab::on_pointSource_loudspeaker_updated_externally(
    QelPointSourceLoudSpeakerArray *pointSourceLsArray)
{
    FollowExternalChange(pointSourceLsArray);
}

void QelExpressSettingsTab::on_nPointSource_loudspeaker_updated_externally(
    QelNPointSourceLoudSpeakerArray *nPointSourceLsArray)
{
    FollowExternalChange(nPointSourceLsArray);
}

void QelExpressSettingsTab::on_individual_loudspeaker_updated_externally(QelIndividualLoudSpeakerArray *individualArray)
{
    FollowExternalChange(individualArray);
}

void QelExpressSettingsTab::on_kol_loudspeaker_updated_externally(QelKolLoudSpeakerArray *kolArray)
{
    currentSystem = kolArray;
    const ExpressPopulatingScope populating(isPopulating);
    UpdateLSSplayTable(kolArray);
    PopulateExpressKOLLoudspeaker(kolArray);
}

void QelExpressSettingsTab::on_microphone_updated_externally(QelMicrophone *microphone)
{
    currentMicrophone = microphone;
    if (microphone)
        PopulateExpressMicrophone(microphone);
}

void QelExpressSettingsTab::on_grouped_object_updated_externally(QelObject *groupedObj)
{
    if (!groupedObj)
        return;
    QelObjectAssembly *assembly = QelObjectAssembly::FromObject(groupedObj);
    const QList<QelObject *> members = assembly ? assembly->GetIndependentObjects() : QList<QelObject *>();
    QelObject *first = members.isEmpty() ? nullptr : members.first();
    const QelSystemObject *system =
        first && first->GetPrimitiveType() == QEL_SYSTEM_OBJECT ? dynamic_cast<QelSystemObject *>(first) : nullptr;
    currentGroup = groupedObj;
    const ExpressPopulatingScope populating(isPopulating);
    if (system && !system->IsLoudspeaker())
        PopulateExpressMicrophone(groupedObj);
    else
        PopulateExpressLoudspeaker(groupedObj);
}

// ---------------------------------------------------------------- services

void QelExpressSettingsTab::DisableExpressSettingsData()
{
    if (!form)
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{form->XPos, form->YPos, form->ZPos, form->XYRot,
                                                            form->XZRot, form->YZRot, form->splayTable,
                                                            form->centerLinesToggle})
        widget->setEnabled(false);
}

void QelExpressSettingsTab::EnableExpressSettingsData()
{
    if (!form)
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{form->XPos, form->YPos, form->ZPos, form->XYRot,
                                                            form->XZRot, form->YZRot, form->splayTable,
                                                            form->centerLinesToggle})
        widget->setEnabled(true);
}

void QelExpressSettingsTab::DisableMicExpSettingsData()
{
    if (!form)
        return;
    for (QWidget *widget : {form->x_val_Mic, form->y_val_Mic, form->z_val_Mic})
        widget->setEnabled(false);
}

void QelExpressSettingsTab::EnableMicExpSettingsData()
{
    if (!form)
        return;
    for (QWidget *widget : {form->x_val_Mic, form->y_val_Mic, form->z_val_Mic})
        widget->setEnabled(true);
}

void QelExpressSettingsTab::DisableExpressSetting()
{
    const QelSystemObject *object = currentSystem ? currentSystem->GetModelObject() : nullptr;
    if (!OnLockedLayerExpress(object))
        return;
    if (object->IsLoudspeaker())
        DisableExpressSettingsData();
    else
        DisableMicExpSettingsData();
}

void QelExpressSettingsTab::NullifyCurrentLoudspeaker()
{
    currentSystem = nullptr;
    currentGroup = nullptr;
}

void QelExpressSettingsTab::UpdateLableWithUnit()
{
    if (!form)
        return;
    const QString caption = QStringLiteral("Position (")
                            + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QLatin1Char(')');
    form->label_91->setText(caption);
    form->label_116->setText(caption);
}

void QelExpressSettingsTab::SetX(double value)
{
    if (form)
        form->XPos->setValue(value);
}

void QelExpressSettingsTab::SetY(double value)
{
    if (form)
        form->YPos->setValue(value);
}

void QelExpressSettingsTab::SetZ(double value)
{
    if (form)
        form->ZPos->setValue(value);
}

void QelExpressSettingsTab::SetRotation(double value)
{
    if (form)
        form->XYRot->setValue(value);
}

void QelExpressSettingsTab::SetExpressSettingsRotX(int degrees)
{
    if (form)
        form->YZRot->setValue(degrees);
}

void QelExpressSettingsTab::SetExpressSettingsRotY(int degrees)
{
    if (form)
        form->XZRot->setValue(degrees);
}

void QelExpressSettingsTab::SetExpressSettingsRotZ(int degrees)
{
    if (form)
        form->XYRot->setValue(degrees);
}

void QelExpressSettingsTab::predictOnMicPosChange()
{
    emit expressSettingsMicrophoneUpdates();
}

// ---------------------------------------------------------------- Tab cycle

bool QelExpressSettingsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (!form || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Tab)
        return false;
    if (positionGroupArmed) {
        // The start of the group on show: a hidden page would take the
        // focus out of sight.
        if (form->microphoneWidget->isVisible())
            form->microphoneWidget->setFocus();
        if (form->widget_78->isVisible())
            form->widget_78->setFocus();
        positionGroupArmed = false;
        return true;
    }
    if (processorTableArmed) {
        if (QLabel *number = QelCellFrame::ChildAt<QLabel>(form->processorTableWidget, 0, 0))
            number->setFocus();
        processorTableArmed = false;
        return true;
    }
    if (watched == form->z_val_Mic || watched == form->XYRot) {
        positionGroupArmed = true;
        processorTableArmed = false;
        return true;
    }
    if (currentProcessor && processorRows > 0 && watched == gainFields[processorRows - 1]) {
        processorTableArmed = true;
        positionGroupArmed = false;
        return true;
    }
    return false;
}
