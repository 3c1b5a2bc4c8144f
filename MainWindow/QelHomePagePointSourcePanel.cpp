// The point-source array settings panel in the main window: its row of the
// panel table and its connections.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QLineEdit>

void QelHomePage::FillPointSourcePanelRow()
{
    if (!pointSourceSettings)
        return;
    QelSettingsPanelRow &row = SettingsPanelRowOf(QelSettingsPanel::PointSource);
    row.panel = pointSourceSettings;
    // Only names the project files as point sources are bound.
    row.fill = [this](const QString &name) {
        if (currentProject && currentProject->pointSourceArrays.contains(name))
            pointSourceSettings->updatePointSourceTab(name);
    };
    row.name = &currentSystemName;
    row.showRule = QelPanelShowRule::FlagIgnored;
    row.objects = QelPanelObjects::Loudspeakers;
    row.shownName = [this] {
        const auto *edit = pointSourceSettings->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        return edit ? edit->text().trimmed() : QString();
    };
}

void QelHomePage::ConnectPointSourcePanel()
{
    QelPointSourceLSObjectSettings *panel = pointSourceSettings;
    if (!panel)
        return;
    // F1 to F8 of the loudspeaker-system panels; the express-settings row
    // (F4) joins with the express-settings tab.
    connect(panel, &QelPointSourceLSObjectSettings::pointSourceSpeakerSettingsChanged, this,
            &QelHomePage::ClearMVTracesOnLSSettingsChanged);
    connect(panel, &QelPointSourceLSObjectSettings::pointSourcePropertiesChanged, this,
            &QelHomePage::RecordSystemObjectTransform);
    connect(panel, &QelPointSourceLSObjectSettings::pointSourceNameChanged, this,
            &QelHomePage::UpdateLsTableUponLsNameChange);
    connect(panel, &QelPointSourceLSObjectSettings::ModelChanged, this, &QelHomePage::UpdateSystemModel);
    connect(panel, &QelPointSourceLSObjectSettings::ObjectLayerChanged, this, &QelHomePage::OnObjectLayerChanged);
    connect(panel, &QelPointSourceLSObjectSettings::enableToolsForOS, this,
            &QelHomePage::EnableToolsforObjectSettings);
    if (predictionToolBar)
        connect(panel, &QelPointSourceLSObjectSettings::electricalConsumptionValueChanged, predictionToolBar,
                &QelToolBar::ECValuesInHomePg);
}

void QelHomePage::RefreshPointSourcePanelAfterInsert(const QString &name)
{
    QelSystemLoudSpeakerArray *record =
        pointSourceSettings && currentProject ? currentProject->pointSourceArrays.value(name, nullptr) : nullptr;
    const int point = record && record->getAnchor() ? int(record->getAnchor()->getAnchorPoint()) : -1;
    if (point == QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE || point == QEL_ANCHOR_MIDPOINT_REAR_REFERENCE)
        pointSourceSettings->updatePointSourceTab(name);
}
