// The panel requests of the main window, one per panel kind, and the two
// entry points that take the item chosen in the express-settings selector:
// its "advanced settings" button (and the model views' edit request) for
// loudspeakers, the views' edit request for microphones.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "ui_QelHomePage.h"

#include <QThread>

void QelHomePage::onGradientLSAdvancedSettingsButtonClicked(bool show, const QString &name)
{
    ShowSettingsPanel(QelSettingsPanel::Gradient, show, name);
}

void QelHomePage::onGroupedLSAdvancedSettingsButtonClicked(bool show, const QString &name)
{
    ShowSettingsPanel(QelSettingsPanel::GroupedLoudspeakers, show, name);
}

void QelHomePage::onMicrophoneAdvancedSettingsButtonClicked(bool show, const QString &name)
{
    ShowSettingsPanel(QelSettingsPanel::Microphone, show, name);
}

void QelHomePage::onGroupedMicAdvancedSettingsButtonClicked(bool show, const QString &name)
{
    ShowSettingsPanel(QelSettingsPanel::GroupedMicrophones, show, name);
}

void QelHomePage::onLSAdvancedSettingsButtonClicked()
{
    if (progressThread && progressThread->isRunning())
        return;
    currentSystemName = ui->comboBoxSwitch->currentText();
    const QelInventoryRecorder *recorder = currentProject ? currentProject->getInventoryRecorder() : nullptr;
    const QEL_INVENTORY_TYPE kind =
        recorder ? recorder->GetTypeOfLoudspeaker(currentSystemName) : QEL_INVENTORY_TYPE_NONE;
    const QelObject *object = currentProject ? currentProject->loudspeakerObjects.value(currentSystemName, nullptr)
                                             : nullptr;
    const QelSettingsPanel panel = LoudspeakerPanelOf(kind, object);
    if (panel == QelSettingsPanel::Count) {
        update();
        return;
    }
    // Only the ground-stacked request reads its flag; the others show regardless.
    ShowSettingsPanel(panel, kind == QEL_INVENTORY_TYPE_GROUND_STACKED, currentSystemName);
    if (centralTabs)
        centralTabs->raiseTab(objectSettingsPage);
    update();
}

void QelHomePage::MicrophoneAdvancedSettings()
{
    currentMicrophoneName = ui->comboBoxSwitch->currentText();
    QelObject *object = currentProject ? currentProject->microphoneObjects.value(currentMicrophoneName, nullptr)
                                       : nullptr;
    // A K-Microphone has no scene object of its own: the microphone panel serves.
    const bool group = object && object->GetPrimitiveProperties()
                       && object->GetPrimitiveProperties()->GetType() == QEL_GROUPED_SYSTEM_OBJECT;
    // No redraw of the views here, unlike the panel requests.
    const QelSettingsPanel kind = group ? QelSettingsPanel::GroupedMicrophones : QelSettingsPanel::Microphone;
    const QelSettingsPanelRow &row = SettingsPanelRowOf(kind);
    HideSettingsPanelsExcept(kind);
    if (row.panel) {
        AddToSettingsPage(row.panel);
        row.panel->show();
        if (row.fill)
            row.fill(currentMicrophoneName);
    }
    if (centralTabs)
        centralTabs->raiseTab(objectSettingsPage);
    update();
}
