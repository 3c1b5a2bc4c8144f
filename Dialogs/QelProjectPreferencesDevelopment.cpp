// The Development tab: the dither list, and the workspace-mode rule that
// offers the tab in the DEVELOPMENT mode only.
#include "Dialogs/QelProjectPreferences.h"

#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelProjectPreferences.h"

#include <QStringList>

namespace {

// The tab bar's look once the dialog was shown: as the form's, on wider tabs.
const char *const kDevelopmentTabBarLook =
    "QTabBar::tab{width:128px;height:26px;font-size:11px;color:#dedede;background:#404040;border-top:none;"
    "border-right:1px solid black;border-bottom:1px solid black;}"
    "QTabBar::tab:selected{background:#555555;border-bottom:1px solid #555555;border-right:1px solid black;}"
    "QTabWidget::pane{border:none;}QTableWidget{border:none;background:#555555;}";

} // namespace

void QelProjectPreferences::PopulateDitherValues()
{
    // Single precision, as the amounts have always been counted: 30 steps of
    // a half, each shown with one decimal.
    QStringList amounts;
    float amount = 0.0f;
    do {
        amount += 0.5f;
        amounts << QString::number(static_cast<double>(amount), 'f', 1) + QLatin1Char('%');
    } while (amount < 15.0f);
    ui->ditherValue->addItems(amounts);
    const int selected = ui->ditherValue->findText(QStringLiteral("8.0%"));
    if (selected >= 0)
        ui->ditherValue->setCurrentIndex(selected);
}

void QelProjectPreferences::ApplicationModesVisibility()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !project->projectSettings)
        return;
    const int mode = project->projectSettings->applicationMode;
    if (mode == 0) {
        const int existing = ui->EC_cancel->indexOf(ui->devSettings);
        if (existing >= 0 && existing != 6)
            ui->EC_cancel->removeTab(existing);
        if (ui->EC_cancel->indexOf(ui->devSettings) < 0)
            ui->EC_cancel->insertTab(6, ui->devSettings, QStringLiteral("Development"));
    } else if (mode == 1 || mode == 2) {
        if (ui->EC_cancel->count() > 6)
            ui->EC_cancel->removeTab(6);
    } else {
        return;
    }
    // Each showing comes here: the tab bar's look is set once, not repolished again.
    const QString look = QString::fromLatin1(kDevelopmentTabBarLook);
    if (ui->EC_cancel->styleSheet() != look)
        ui->EC_cancel->setStyleSheet(look);
}

void QelProjectPreferences::on_ditherValue_highlighted(const QString &)
{
    isDragging = false;
}
