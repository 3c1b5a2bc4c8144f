// The flown-array settings panel in the main window: its row of the panel
// table and its connections to the window and the prediction toolbar.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QLineEdit>

void QelHomePage::FillFlownPanelRow()
{
    if (!flownSettings)
        return;
    QelSettingsPanelRow &row = SettingsPanelRowOf(QelSettingsPanel::Flown);
    row.panel = flownSettings;
    row.fill = [this](const QString &name) { flownSettings->updateFlownTab(name); };
    row.name = &currentSystemName;
    row.showRule = QelPanelShowRule::FlagIgnored;
    row.objects = QelPanelObjects::Loudspeakers;
    row.shownName = [this] {
        const auto *edit = flownSettings->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        return edit ? edit->text().trimmed() : QString();
    };
}

void QelHomePage::ConnectFlownPanel()
{
    if (!flownSettings)
        return;
    QelFlownLSObjectSettings *panel = flownSettings;
    connect(panel, &QelFlownLSObjectSettings::FlownSpeakerSettingsChanged, this,
            &QelHomePage::ClearMVTracesOnLSSettingsChanged);
    connect(panel, &QelFlownLSObjectSettings::flownPropertiesChanged, this, &QelHomePage::RecordSystemObjectTransform);
    connect(panel, &QelFlownLSObjectSettings::flownNameChanged, this, &QelHomePage::UpdateLsTableUponLsNameChange);
    connect(panel, &QelFlownLSObjectSettings::ModelChanged, this, &QelHomePage::UpdateSystemModel);
    connect(panel, &QelFlownLSObjectSettings::ObjectLayerChanged, this, &QelHomePage::OnObjectLayerChanged);
    connect(panel, &QelFlownLSObjectSettings::enableToolsForOS, this, &QelHomePage::EnableToolsforObjectSettings);
    if (predictionToolBar)
        connect(panel, &QelFlownLSObjectSettings::electricalConsumptionValueChanged, predictionToolBar,
                &QelToolBar::ECValuesInHomePg);
}
