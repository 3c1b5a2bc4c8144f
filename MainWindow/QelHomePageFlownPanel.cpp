// The flown-array settings panel in the main window: its row of the panel
// table and its connections to the window and the prediction toolbar.
#include "MainWindow/QelHomePage.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelHomePage.h"

#include <QLineEdit>
#include <QTableWidget>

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
    if (QelCanvasManager *views = QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr) {
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            if (QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
                connect(view, &QelModelSpaceView::ExportRiggingReportSignal, this, &QelHomePage::ExportRiggingReportData,
                        Qt::UniqueConnection);
        }
    }
}

void QelHomePage::ExportRiggingReportData()
{
    const QList<QTableWidgetItem *> selected = ui->LoudSpeakerTable->selectedItems();
    if (selected.size() != 1 || !currentProject || !flownSettings)
        return;
    const QTableWidgetItem *nameItem = ui->LoudSpeakerTable->item(selected.first()->row(), 0);
    const QString name = nameItem ? nameItem->text().trimmed() : QString();
    QelInventoryRecorder *recorder = currentProject->getInventoryRecorder();
    if (name.isEmpty() || !recorder || recorder->GetTypeOfLoudspeaker(name) != QEL_INVENTORY_TYPE_FLOWN)
        return;
    flownSettings->ExportRiggingReport(false);
}
