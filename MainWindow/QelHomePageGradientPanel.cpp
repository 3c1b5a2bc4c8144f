// The gradient array settings panel in the main window: its row of the
// panel table and its connections.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QLineEdit>

void QelHomePage::FillGradientPanelRow()
{
    if (!gradientSettings)
        return;
    QelSettingsPanelRow &row = SettingsPanelRowOf(QelSettingsPanel::Gradient);
    row.panel = gradientSettings;
    // Only names the project files as gradient arrays are bound.
    row.fill = [this](const QString &name) {
        if (currentProject && currentProject->gradientArrays.contains(name))
            gradientSettings->updateGradientTab(name);
    };
    row.name = &currentSystemName;
    row.showRule = QelPanelShowRule::FlagIgnored;
    row.objects = QelPanelObjects::Loudspeakers;
    row.shownName = [this] {
        const auto *edit = gradientSettings->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        return edit ? edit->text().trimmed() : QString();
    };
}

void QelHomePage::ConnectGradientPanel()
{
    QelGradientLSObjectSettings *panel = gradientSettings;
    if (!panel)
        return;
    // F1 to F8 of the loudspeaker-system panels; the express-settings row
    // (F4) joins with the express-settings tab, and the steering request (row 185) with
    // the processor window's receiver.
    connect(panel, &QelGradientLSObjectSettings::GradientSpeakerSettingsChanged, this,
            &QelHomePage::ClearMVTracesOnLSSettingsChanged);
    connect(panel, &QelGradientLSObjectSettings::gradientPropertiesChanged, this,
            &QelHomePage::RecordSystemObjectTransform);
    connect(panel, &QelGradientLSObjectSettings::gradientNameChanged, this,
            &QelHomePage::UpdateLsTableUponLsNameChange);
    connect(panel, &QelGradientLSObjectSettings::ModelChangedGradient, this, &QelHomePage::UpdateSystemModel);
    connect(panel, &QelGradientLSObjectSettings::ObjectLayerChanged, this, &QelHomePage::OnObjectLayerChanged);
    connect(panel, &QelGradientLSObjectSettings::enableToolsForOS, this, &QelHomePage::EnableToolsforObjectSettings);
    // Row 185: the panel's steering request sets the rows' delay and
    // polarity in the processors that drive them, made now or later.
    ConnectSteeringRequests();
    if (predictionToolBar)
        connect(panel, &QelGradientLSObjectSettings::ElectricalConsumptionValueChangedGradientObjectSettings,
                predictionToolBar, &QelToolBar::ECValuesInHomePg);
}
