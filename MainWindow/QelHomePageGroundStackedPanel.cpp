// The ground-stacked array settings panel in the main window: its row of the
// panel table and its connections.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QLineEdit>

// Hooks the ground-stacked settings panel into the window in two independent steps, both of which
// do nothing while the panel pointer is null. One stores callbacks and a name pointer in the
// panel's table row, so the panel can be filled and its name read later; the other routes the
// panel's change signals to window slots and the prediction toolbar. Both lambdas read the panel
// member when they run, so it must still be valid then.
void QelHomePage::FillGroundStackedPanelRows()
{
    if (!groundStackedSettings)
        return;
    QelSettingsPanelRow &row = SettingsPanelRowOf(QelSettingsPanel::GroundStacked);
    row.panel = groundStackedSettings;
    // Passes every name straight on, unlike the gradient row, which first checks that the project
    // holds it.
    row.fill = [this](const QString &name) { groundStackedSettings->updateGroundStackTab(name); };
    // Stores the member's address, so later changes to the current name show through the row
    // without refilling it.
    row.name = &currentSystemName;
    row.showRule = QelPanelShowRule::FlagIgnored;
    row.objects = QelPanelObjects::Loudspeakers;
    row.shownName = [this] {
        const auto *edit = groundStackedSettings->findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        // Without a matching line edit the name is empty; otherwise outer spaces go, so " GS 1 "
        // gives "GS 1".
        return edit ? edit->text().trimmed() : QString();
    };
}

// Run once per panel: these plain connects don't reject duplicates, so a second call would make
// each slot run twice per signal.
void QelHomePage::ConnectGroundStackedPanel()
{
    QelGroundStackedLSObjectSettings *panel = groundStackedSettings;
    if (!panel)
        return;
    // F1 to F8 of the loudspeaker-system panels; the express-settings row
    // (F4) joins with the express-settings tab.
    connect(panel, &QelGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged, this,
            &QelHomePage::ClearMVTracesOnLSSettingsChanged);
    connect(panel, &QelGroundStackedLSObjectSettings::groundStackedPropertiesChanged, this,
            &QelHomePage::RecordSystemObjectTransform);
    connect(panel, &QelGroundStackedLSObjectSettings::groundNameChanged, this,
            &QelHomePage::UpdateLsTableUponLsNameChange);
    connect(panel, &QelGroundStackedLSObjectSettings::ModelChanged, this, &QelHomePage::UpdateSystemModel);
    connect(panel, &QelGroundStackedLSObjectSettings::ObjectLayerChanged, this, &QelHomePage::OnObjectLayerChanged);
    connect(panel, &QelGroundStackedLSObjectSettings::enableToolsForOS, this,
            &QelHomePage::EnableToolsforObjectSettings);
    // The toolbar must exist by now; if it is null, this link is skipped and nothing here adds it
    // later.
    if (predictionToolBar)
        connect(panel, &QelGroundStackedLSObjectSettings::electricalConsumptionValueChanged, predictionToolBar,
                &QelToolBar::ECValuesInHomePg);
}
