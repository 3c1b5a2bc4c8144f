// The SPL tab's live behaviour: the Default and Manual modes of the SPL
// maximum, the SPL range and the attenuation range, and the choice between
// the SPL and the attenuation scale. Nothing here reaches the project before
// Apply.
#include "Dialogs/QelProjectPreferences.h"

#include "Project/QelProjectManager.h"
#include "ui_QelProjectPreferences.h"

#include <QSignalBlocker>

namespace {

// The style sheet is only the visible mark of the mode; the mode itself is kept in the Auto
// members.
const char *const kSplSelectedModeButton =
    "QPushButton{background:#5a85d6;color:#ffffff;border:1px solid #404040;border-radius:3px;font-size:11px;}";
const char *const kSplPlainModeButton =
    "QPushButton{background:#6a6a6a;color:#dedede;border:1px solid #404040;border-radius:3px;font-size:11px;}";

// Shows which of a row's two mode buttons is the active one.
void SplMarkMode(QPushButton *active, QPushButton *inactive)
{
    active->setStyleSheet(QString::fromLatin1(kSplSelectedModeButton));
    inactive->setStyleSheet(QString::fromLatin1(kSplPlainModeButton));
}

// Puts a row's default into its box without the box telling the row.
void SplSetQuietly(QelCustomDoubleSpinBox *box, double value)
{
    // With signals on, setValue would reach the row's valueChanged handler, which switches the row
    // to Manual and so would undo the Auto mode just set.
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

} // namespace

// Auto also replaces the number in the box. The fill calls this after loading the recorded
// maximum, so in Auto mode the box ends at 110 whatever was recorded.
void QelProjectPreferences::on_SPL_MaxAutoBtn_clicked()
{
    splMaxAuto = true;
    SplMarkMode(ui->SPL_MaxAutoBtn, ui->SPL_MaxManualBtn);
    SplSetQuietly(ui->SPL_MaxValue, 110.0);
}

// Switching to Manual keeps the number shown as the starting point, so after Auto it begins at
// 110.
void QelProjectPreferences::on_SPL_MaxManualBtn_clicked()
{
    splMaxAuto = false;
    SplMarkMode(ui->SPL_MaxManualBtn, ui->SPL_MaxAutoBtn);
}

// Works as the maximum's row does, with 42 as the default and a flag of its own, so each row can
// be in a different mode.
void QelProjectPreferences::on_SPL_rangeAutoBtn_clicked()
{
    splRangeAuto = true;
    SplMarkMode(ui->SPL_rangeAutoBtn, ui->SPL_rangeManualBtn);
    SplSetQuietly(ui->SPL_Range, 42.0);
}

void QelProjectPreferences::on_SPL_rangeManualBtn_clicked()
{
    splRangeAuto = false;
    SplMarkMode(ui->SPL_rangeManualBtn, ui->SPL_rangeAutoBtn);
}

// The same default of 42 as the SPL range, but held in a separate box and flag.
void QelProjectPreferences::on_attenuationAutoBtn_clicked()
{
    attenuationRangeAuto = true;
    SplMarkMode(ui->attenuationAutoBtn, ui->attenuationManualBtn);
    SplSetQuietly(ui->attenuationRange, 42.0);
}

void QelProjectPreferences::on_attenuationManualBtn_clicked()
{
    attenuationRangeAuto = false;
    SplMarkMode(ui->attenuationManualBtn, ui->attenuationAutoBtn);
    // Of the three Manual handlers only this one enables its box. In the fill the scale choice
    // comes later, so on_splSelect_clicked can still disable it.
    ui->attenuationRange->setEnabled(true);
}

// Acts only on a click that switches the SPL scale on, and only with an active project; otherwise
// neither row group changes.
void QelProjectPreferences::on_splSelect_clicked(bool checked)
{
    if (!checked || !QelProjectManager::GetCurrentInstance()->GetActiveProject())
        return;
    // setChecked emits no clicked signal, so the two choice handlers do not call each other in
    // turn.
    ui->attenuationSelect->setChecked(false);
    // The casts give the braced list one element type; the loop cannot deduce it from a mix of
    // buttons and spin boxes.
    for (QWidget *item : {static_cast<QWidget *>(ui->SPL_MaxAutoBtn), static_cast<QWidget *>(ui->SPL_MaxManualBtn),
                          static_cast<QWidget *>(ui->SPL_rangeAutoBtn), static_cast<QWidget *>(ui->SPL_rangeManualBtn),
                          static_cast<QWidget *>(ui->SPL_MaxValue), static_cast<QWidget *>(ui->SPL_Range)})
        item->setEnabled(true);
    // Disabling leaves the numbers and the Auto flags as they are, so they are still there when
    // the user comes back to this scale.
    for (QWidget *item : {static_cast<QWidget *>(ui->attenuationAutoBtn),
                          static_cast<QWidget *>(ui->attenuationManualBtn),
                          static_cast<QWidget *>(ui->attenuationRange)})
        item->setEnabled(false);
}

// The mirror of on_splSelect_clicked. A widget added to either row must go into both methods, once
// to be enabled and once to be disabled.
void QelProjectPreferences::on_attenuationSelect_clicked(bool checked)
{
    if (!checked || !QelProjectManager::GetCurrentInstance()->GetActiveProject())
        return;
    ui->splSelect->setChecked(false);
    for (QWidget *item : {static_cast<QWidget *>(ui->attenuationAutoBtn),
                          static_cast<QWidget *>(ui->attenuationManualBtn),
                          static_cast<QWidget *>(ui->attenuationRange)})
        item->setEnabled(true);
    for (QWidget *item : {static_cast<QWidget *>(ui->SPL_MaxAutoBtn), static_cast<QWidget *>(ui->SPL_MaxManualBtn),
                          static_cast<QWidget *>(ui->SPL_MaxValue), static_cast<QWidget *>(ui->SPL_rangeAutoBtn),
                          static_cast<QWidget *>(ui->SPL_rangeManualBtn), static_cast<QWidget *>(ui->SPL_Range)})
        item->setEnabled(false);
}

// Any change that is signalled counts as the user's own value and ends the Auto mode. Setting the
// box from code does so too, which is why the fill loads the numbers first and applies the modes
// after them.
void QelProjectPreferences::on_SPL_MaxValue_valueChanged(double)
{
    on_SPL_MaxManualBtn_clicked();
}

// Typing 42 over another number also means Manual: the mode depends on who set the value, not on
// whether it equals the default.
void QelProjectPreferences::on_SPL_Range_valueChanged(double)
{
    on_SPL_rangeManualBtn_clicked();
}

void QelProjectPreferences::on_attenuationRange_valueChanged(double)
{
    on_attenuationManualBtn_clicked();
}
