// The N-point-source settings panel in the main window: its row of the panel
// table and its connections (families F1 to F8 of the loudspeaker-system
// panels, those whose receivers the window has).
#include "MainWindow/QelHomePage.h"

#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"

#include <QLineEdit>

void QelHomePage::FillNPointSourcePanelRow()
{
    if (!nPointSourceSettings)
        return;
    QelSettingsPanelRow &row = SettingsPanelRowOf(QelSettingsPanel::NPointSource);
    row.panel = nPointSourceSettings;
    row.fill = [this](const QString &name) { nPointSourceSettings->updateNPointSourceTab(name); };
    row.name = &currentSystemName;
    row.showRule = QelPanelShowRule::FlagIgnored;
    row.objects = QelPanelObjects::Loudspeakers;
    row.shownName = [this] {
        const auto *edit = nPointSourceSettings->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        return edit ? edit->text().trimmed() : QString();
    };
}

void QelHomePage::ConnectNPointSourcePanel()
{
    QelNPointSourceLSObjectSettings *panel = nPointSourceSettings;
    if (!panel)
        return;
    connect(panel, &QelNPointSourceLSObjectSettings::nPointSourceSpeakerSettingsChanged, this,
            &QelHomePage::ClearMVTracesOnLSSettingsChanged);
    connect(panel, &QelNPointSourceLSObjectSettings::nPointSourcePropertiesChanged, this,
            &QelHomePage::RecordSystemObjectTransform);
    connect(panel, &QelNPointSourceLSObjectSettings::nPointSourceNameChanged, this,
            &QelHomePage::UpdateLsTableUponLsNameChange);
    connect(panel, &QelNPointSourceLSObjectSettings::ModelChanged, this, &QelHomePage::UpdateSystemModel);
    connect(panel, &QelNPointSourceLSObjectSettings::ObjectLayerChanged, this, &QelHomePage::OnObjectLayerChanged);
    connect(panel, &QelNPointSourceLSObjectSettings::enableToolsForOS, this,
            &QelHomePage::EnableToolsforObjectSettings);
    if (predictionToolBar)
        connect(panel, &QelNPointSourceLSObjectSettings::electricalConsumptionValueChanged, predictionToolBar,
                &QelToolBar::ECValuesInHomePg);
}
