// The Appearance tab's live behaviour: the Default and Manual modes of the
// axis limits, and the end of a window drag when a combo's list is used.
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProjectManager.h"
#include "ui_QelProjectPreferences.h"

namespace {

// The two style sheets only show which limits mode is on; the mode itself is held in
// defaultAxisLimits, so each handler that swaps the styles must also set that flag.
const char *const kAppearanceHighlightedButton =
    "QPushButton{background:#5a85d6;color:#ffffff;border:1px solid #404040;border-radius:3px;font-size:11px;}";
const char *const kAppearancePlainButton =
    "QPushButton{background:#6a6a6a;color:#dedede;border:1px solid #404040;border-radius:3px;font-size:10px;}";

} // namespace

// Fills the boxes with the default limits and locks them. Nothing reaches the grid record until
// DoUpdateSettings reads the boxes and the flag.
void QelProjectPreferences::on_GridAuto_clicked()
{
    defaultAxisLimits = true;
    ui->GridAuto->setStyleSheet(QString::fromLatin1(kAppearanceHighlightedButton));
    ui->GridManual->setStyleSheet(QString::fromLatin1(kAppearancePlainButton));
    if (QelProjectManager::GetCurrentInstance()->GetActiveProject()) {
        // The defaults are written in metres, but the boxes hold the unit chosen in the combo,
        // applied or not. With feet chosen, 80 m is shown as about 262.5.
        const double factor = QelUnitManager::GetUnitFactor(
            QStringLiteral("Meters"), ui->MU_distanceUnitValue->currentText(), QEL_UNIT_DISTANCE);
        ui->XminValue->setValue(-20 * factor);
        ui->XmaxValue->setValue(80 * factor);
        ui->YminValue->setValue(-50 * factor);
        ui->YmaxValue->setValue(50 * factor);
        ui->ZminValue->setValue(-20 * factor);
        ui->ZmaxValue->setValue(80 * factor);
    }
    ToggleLimitControls(false);
}

void QelProjectPreferences::on_GridManual_clicked()
{
    defaultAxisLimits = false;
    // Going back to Default before the next Apply then makes DoUpdateSettings emit applyZoom. An
    // Apply that is accepted sets the flag to true again.
    defaultLimitsZoomed = false;
    ui->GridAuto->setStyleSheet(QString::fromLatin1(kAppearancePlainButton));
    ui->GridManual->setStyleSheet(QString::fromLatin1(kAppearanceHighlightedButton));
    ToggleLimitControls(true);
}

void QelProjectPreferences::ToggleLimitControls(const bool &enabled)
{
    // The casts give the braced list one element type, which labels and spin boxes together would
    // not. The list holds six name labels, six unit labels and six value boxes.
    for (QWidget *item : {static_cast<QWidget *>(ui->XminLabel), static_cast<QWidget *>(ui->XmaxLabel),
                          static_cast<QWidget *>(ui->YminLabel), static_cast<QWidget *>(ui->YmaxLabel),
                          static_cast<QWidget *>(ui->ZminLabel), static_cast<QWidget *>(ui->ZmaxLabel),
                          static_cast<QWidget *>(ui->XMinUnits), static_cast<QWidget *>(ui->XMaxUnits),
                          static_cast<QWidget *>(ui->YMinUnits), static_cast<QWidget *>(ui->YMaxUnits),
                          static_cast<QWidget *>(ui->ZMinUnits), static_cast<QWidget *>(ui->ZMaxUnits),
                          static_cast<QWidget *>(ui->XminValue), static_cast<QWidget *>(ui->XmaxValue),
                          static_cast<QWidget *>(ui->YminValue), static_cast<QWidget *>(ui->YmaxValue),
                          static_cast<QWidget *>(ui->ZminValue), static_cast<QWidget *>(ui->ZmaxValue)})
        item->setEnabled(enabled);
}

void QelProjectPreferences::on_gridOpacityCombo_highlighted(const QString &)
{
    // An open combo list takes the mouse for itself, so the drag state is dropped here and not
    // left set for later mouse moves.
    isDragging = false;
}

void QelProjectPreferences::on_meshDensityCombo_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_pressureMapOpacityCombo_highlighted(const QString &)
{
    isDragging = false;
}
