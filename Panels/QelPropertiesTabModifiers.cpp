// The extrusion and offset sections of the properties tab: the fields fill
// the tab's two modifier records, Apply checks and hands them over.
#include "Panels/QelPropertiesTab.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "MainWindow/QelMessageBox.h"
#include "ui_QelPropertiesTab.h"

#include <initializer_list>

void QelPropertiesTab::EnableExtrusionRows(bool linear)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->label_15, ui->extrudeAlongLenthLineEdit, ui->extrudeAlongLenthLabel, ui->label_13,
             ui->extrudeAlongZenithalLineEdit, ui->extrudeAlongZenithalLabel, ui->label_17,
             ui->extrudeAlongAzimuthLineEdit, ui->extrudeAlongAzimuthLabel})
        widget->setEnabled(linear);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->label_12, ui->angleSpinBox, ui->extrudeAngleLabel, ui->label_30, ui->extrudeRefPointXValue,
             ui->extrudeRefPointXLabel, ui->label_26, ui->extrudeRefPointYValue, ui->extrudeRefPointYLabel,
             ui->label_31, ui->extrudeRefPointZValue, ui->extrudeRefPointZLabel})
        widget->setEnabled(!linear);
}

void QelPropertiesTab::onLinearExtrudeRBToggled(bool checked)
{
    EnableExtrusionRows(checked);
}

void QelPropertiesTab::on_angularExtrusionRB_toggled(bool checked)
{
    EnableExtrusionRows(!checked);
}

void QelPropertiesTab::on_extrudeAlongLenthLineEdit_valueChanged(double value)
{
    extrudeProperties->setLengthInZ(value * FactorToMetres());
}

void QelPropertiesTab::on_extrudeAlongZenithalLineEdit_valueChanged(double value)
{
    extrudeProperties->setXRot(value);
}

void QelPropertiesTab::on_extrudeAlongAzimuthLineEdit_valueChanged(double value)
{
    extrudeProperties->setYRot(value);
}

void QelPropertiesTab::on_angleSpinBox_valueChanged(double value)
{
    extrudeProperties->setSweepAngle(value);
}

void QelPropertiesTab::on_ModelViewUCS_clicked(bool checked)
{
    offsetProperties->setIsLocalOffset(!checked);
}

void QelPropertiesTab::on_ObjectUCS_clicked(bool checked)
{
    offsetProperties->setIsLocalOffset(checked);
}

void QelPropertiesTab::on_applyExtrude_clicked()
{
    if (ui->angularExtrusionRB->isChecked()) {
        if (QelCommonUtils::IsEqual(extrudeProperties->getSweepAngle(), 0.0)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Extrusion sweep angle cannot be zero"),
                                       QString());
            return;
        }
        extrudeProperties->setExtrusionType(QEL_ANGULAR_EXTRUSION);
        const double toMetres = FactorToMetres();
        double centre[3] = {ui->extrudeRefPointXValue->value() * toMetres,
                            ui->extrudeRefPointYValue->value() * toMetres,
                            ui->extrudeRefPointZValue->value() * toMetres};
        int inside = 0;
        if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(centre, inside)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Modified object is outside Model View Axis Limits"),
                                       QStringLiteral("Angular Extrusion error"));
            // 6: x and z inside, y alone outside.
            QWidget *culprit = inside == 6 ? static_cast<QWidget *>(ui->extrudeRefPointYValue)
                                           : static_cast<QWidget *>(ui->extrudeRefPointXValue);
            culprit->setFocus(Qt::OtherFocusReason);
            return;
        }
        extrudeProperties->SetCenterForAngularExtrusion(centre);
        emit modExtrudePropsUpdated(extrudeProperties);
        emit applyExtrude();
        return;
    }

    if (QelCommonUtils::IsEqual(extrudeProperties->getLengthInZ(), 0.0)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Extrusion length cannot be zero"), QString());
        return;
    }
    const QString axis = ui->linearExtrudeRB->currentText();
    if (axis == QLatin1String("X_Axis"))
        extrudeProperties->setExtrusionAxis(X_Axis);
    else if (axis == QLatin1String("Y_Axis"))
        extrudeProperties->setExtrusionAxis(Y_Axis);
    else if (axis == QLatin1String("Z_Axis"))
        extrudeProperties->setExtrusionAxis(Z_Axis);
    extrudeProperties->setExtrusionType(QEL_LINEAR_EXTRUSION);
    emit modExtrudePropsUpdated(extrudeProperties);
    emit applyExtrude();
}

void QelPropertiesTab::on_applyOffset_clicked()
{
    const double toMetres = FactorToMetres();
    offsetProperties->setXPos(QLocale().toDouble(ui->offsetXLineEdit->text()) * toMetres);
    offsetProperties->setYPos(QLocale().toDouble(ui->offsetYLineEdit->text()) * toMetres);
    offsetProperties->setZPos(QLocale().toDouble(ui->offsetZLineEdit->text()) * toMetres);
    offsetProperties->setIsLocalOffset(ui->ObjectUCS->isChecked());
    emit modOffsetPropsUpdated(offsetProperties);
    emit applyOffset();
}

void QelPropertiesTab::UpdateModifierUnit()
{
    const QString current = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true);
    const double factor = QelUnitManager::GetUnitFactor(previousUnitName, current, QEL_UNIT_DISTANCE);
    previousUnitName = current;
    for (QelCustomDoubleSpinBox *field : {ui->offsetXLineEdit, ui->offsetYLineEdit, ui->offsetZLineEdit,
                                          ui->extrudeAlongLenthLineEdit, ui->extrudeRefPointXValue,
                                          ui->extrudeRefPointYValue, ui->extrudeRefPointZValue})
        field->setValue(field->value() * factor);
}
