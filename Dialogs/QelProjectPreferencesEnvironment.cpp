// The Environment tab's live behaviour: temperature and humidity spin boxes
// coupled with their sliders, the temperature scale and pressure range in the
// dialog's units, the altitude presets and the recognition of a typed preset.
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelUnitManager.h"
#include "ui_QelProjectPreferences.h"

#include <QSignalBlocker>

#include <array>
#include <cmath>

namespace {

// Standard pressures of the three altitude bands, in millibars.
constexpr std::array<double, 3> kPreferencesAltitudePresets = {1013.25, 876.46, 756.29};

// The pressure as the spin box shows it: two decimals, as text and back.
double PreferencesRoundPressure(double value)
{
    // The trip through text gives the very number the box displays, so a typed value can be
    // compared with a computed one. 87.646 comes back as 87.65.
    return QString::number(value, 'f', 2).toDouble();
}

} // namespace

// The held temperature is always in degrees Celsius, whatever unit the box shows. The flag matters
// because setValue emits valueChanged at once, inside ShowTemperature or during a range change,
// and reading that number back would replace the exact value by a rounded or clamped one.
void QelProjectPreferences::on_NE_tempValue_valueChanged(double value)
{
    // A value the user set (typed, or moved on the slider) is held; one the
    // dialog shows of the held value is not read back.
    if (!showingHeldValue)
        temperatureCelsius =
            QelUnitManager::ConvertTemperature(ui->MU_tempUnitValue->currentText(), QStringLiteral("Celcius"), value);
    // Sent even while a held value is being shown, in whole degrees cut toward zero: 21.7 goes out
    // as 21 and -3.5 as -3.
    emit tempSpinBoxSignal(static_cast<int>(std::trunc(value)));
}

void QelProjectPreferences::ShowTemperature(const QString &unit)
{
    // The flag must enclose setValue, since the change signal runs within that call. It is a plain
    // switch, not a counter: it ends false even if a caller had set it, so such a caller must not
    // rely on it afterwards.
    showingHeldValue = true;
    ui->NE_tempValue->setValue(QelUnitManager::ConvertTemperature(QStringLiteral("Celcius"), unit, temperatureCelsius));
    showingHeldValue = false;
}

void QelProjectPreferences::ShowPressure(const QString &unit)
{
    // Worked out from the millibars held, not from the box, so repeated unit changes gather no
    // rounding. currentPressure keeps the full precision, while the box rounds to its decimals.
    currentPressure =
        pressureMillibars * QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"), unit, QEL_UNIT_PRESSURE);
    // Without the blocker on_NE_pressureValue_valueChanged would take the rounded number as typed
    // and overwrite pressureMillibars with it.
    const QSignalBlocker blocker(ui->NE_pressureValue);
    ui->NE_pressureValue->setValue(currentPressure);
}

void QelProjectPreferences::on_temperatureSlider_valueChanged(int value)
{
    emit tempSliderSignal(static_cast<double>(value));
}

void QelProjectPreferences::on_NE_humidityValue_valueChanged(double value)
{
    // The slider side works in whole percent, so the fraction is cut: 45.8 goes out as 45. Unlike
    // the temperature, no separate value is held for humidity.
    emit humiditySpinBoxSignal(static_cast<int>(std::trunc(value)));
}

void QelProjectPreferences::on_humiditySlider_valueChanged(int value)
{
    emit humiditySliderSignal(static_cast<double>(value));
}

// The scale values are converted in place, so fromUnit must be the unit they are in now. A second
// call with the same pair of different units would convert them twice.
void QelProjectPreferences::ComputeTemperatureValues(const QString &fromUnit, const QString &toUnit)
{
    // The position in this array ties a label to a scale value: label_30 shows the first and
    // label_21 the twelfth. The label numbers do not run in order, so sorting the array would mix
    // up the scale.
    const std::array<QLabel *, 12> scaleLabels = {ui->label_30, ui->label_32, ui->label_31, ui->label_29,
                                                  ui->label_28, ui->label_27, ui->label_26, ui->label_25,
                                                  ui->label_24, ui->label_23, ui->label_22, ui->label_21};
    for (int i = 0; i < temperatureScaleValues.size(); ++i) {
        temperatureScaleValues[i] = QelUnitManager::ConvertTemperature(fromUnit, toUnit, temperatureScaleValues[i]);
        // Values beyond the twelfth are still converted, but have no label to appear in.
        if (i < static_cast<int>(scaleLabels.size()))
            scaleLabels[static_cast<size_t>(i)]->setText(QString::number(temperatureScaleValues[i], 'g', 6));
    }
    if (temperatureScaleValues.isEmpty())
        return;
    // The slider takes whole numbers only, so both ends are cut toward zero and the spin box gets
    // the same range: 273.15 becomes 273. The list must run from lowest to highest for first and
    // last to be the limits.
    const int lowest = static_cast<int>(std::trunc(temperatureScaleValues.first()));
    const int highest = static_cast<int>(std::trunc(temperatureScaleValues.last()));
    // Moving a limit past the current value clamps it and emits valueChanged. DoUpdateUnitLabels
    // therefore sets showingHeldValue around this method.
    ui->NE_tempValue->setMinimum(lowest);
    ui->NE_tempValue->setMaximum(highest);
    ui->temperatureSlider->setMinimum(lowest);
    ui->temperatureSlider->setMaximum(highest);
}

// The range is scaled in place, so the factor must lead from the unit of the last call to the new
// one. A factor of 1 leaves it as it was.
void QelProjectPreferences::ComputePressureValues(double factor)
{
    for (double &value : pressureRangeValues)
        value *= factor;
    if (pressureRangeValues.isEmpty())
        return;
    // A new range may clamp the old number in the box. With signals on, that clamped number would
    // be stored as the user's pressure; ShowPressure puts the right one in afterwards.
    const QSignalBlocker blocker(ui->NE_pressureValue);
    ui->NE_pressureValue->setMinimum(pressureRangeValues.first());
    ui->NE_pressureValue->setMaximum(pressureRangeValues.last());
}

// The preset indexes the table directly and must be 0, 1 or 2, lowest band first.
void QelProjectPreferences::SelectAltitudePreset(int preset)
{
    const double factor = QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"),
                                                        ui->MU_pressureUnitValue->currentText(), QEL_UNIT_PRESSURE);
    const double pressure = kPreferencesAltitudePresets[static_cast<size_t>(preset)] * factor;
    {
        const QSignalBlocker blocker(ui->NE_pressureValue);
        // The box may round, so both members are set from the table and not from what the box
        // holds.
        ui->NE_pressureValue->setValue(pressure);
        currentPressure = pressure;
        pressureMillibars = kPreferencesAltitudePresets[static_cast<size_t>(preset)];
    }
    // All three are set, as the buttons do not exclude each other. A second click on the same
    // preset would otherwise leave it unchecked. setChecked emits no clicked signal, so this does
    // not call itself again.
    ui->NE_800mtrs->setChecked(preset == 0);
    ui->NE_800n2200mtrs->setChecked(preset == 1);
    ui->NE_2200mtrs->setChecked(preset == 2);
}

void QelProjectPreferences::on_NE_800mtrs_clicked()
{
    SelectAltitudePreset(0);
}

void QelProjectPreferences::on_NE_800n2200mtrs_clicked()
{
    SelectAltitudePreset(1);
}

void QelProjectPreferences::on_NE_2200mtrs_clicked()
{
    SelectAltitudePreset(2);
}

// A typed number that equals a preset as displayed is taken as the exact preset. In kilopascals
// 876.46 mb is 87.646 and shows as 87.65; typing 87.65 then holds 876.46 mb, not 876.5.
void QelProjectPreferences::on_NE_pressureValue_valueChanged(double value)
{
    const double factor = QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"),
                                                        ui->MU_pressureUnitValue->currentText(), QEL_UNIT_PRESSURE);
    for (size_t i = 0; i < kPreferencesAltitudePresets.size(); ++i) {
        const double candidate = kPreferencesAltitudePresets[i] * factor;
        // The tolerance only absorbs floating-point noise. It is well under the 0.01 step of two
        // decimals, so a neighbouring number does not match.
        if (std::fabs(value - PreferencesRoundPressure(candidate)) < 0.001) {
            currentPressure = candidate;
            pressureMillibars = kPreferencesAltitudePresets[i];
            ui->NE_800mtrs->setChecked(i == 0);
            ui->NE_800n2200mtrs->setChecked(i == 1);
            ui->NE_2200mtrs->setChecked(i == 2);
            return;
        }
    }
    // No preset fits: the value is held as typed, and all three buttons go off.
    currentPressure = value;
    pressureMillibars = value * QelUnitManager::GetUnitFactor(ui->MU_pressureUnitValue->currentText(),
                                                              QStringLiteral("Millibars"), QEL_UNIT_PRESSURE);
    ui->NE_800mtrs->setChecked(false);
    ui->NE_800n2200mtrs->setChecked(false);
    ui->NE_2200mtrs->setChecked(false);
}
