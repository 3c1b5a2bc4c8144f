// The Units tab: choosing a unit converts at once everything the dialog shows
// in that kind of unit. The altitude bounds stay in the dialog until Apply
// stores them with the units, so that a cancelled choice leaves the project
// as it was.
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelProjectPreferences.h"

#include <cmath>

namespace {

// The name must match exactly, apart from spaces around it. An unknown one gives an empty text, so
// the labels then show no unit.
QString UnitsDistanceText(const QString &name)
{
    const QString unit = name.trimmed();
    if (unit == QLatin1String("Meters"))
        return QStringLiteral("m");
    if (unit == QLatin1String("Centimeters"))
        return QStringLiteral("cm");
    if (unit == QLatin1String("Millimeters"))
        return QStringLiteral("mm");
    if (unit == QLatin1String("Feet"))
        return QStringLiteral("ft");
    if (unit == QLatin1String("Inches"))
        return QStringLiteral("in");
    return QString();
}

// The names are keys, compared letter by letter. "Celcius" is also the spelling ShowTemperature
// hands to the converter, so changing it in one place alone would break the match.
QString UnitsTemperatureText(const QString &name)
{
    if (name == QLatin1String("Celcius"))
        return QString(QChar(0x00B0)) + QLatin1Char('C');
    if (name == QLatin1String("Kelvin"))
        return QStringLiteral("K");
    if (name == QLatin1String("Farenheit"))
        return QString(QChar(0x00B0)) + QLatin1Char('F');
    return QString();
}

QString UnitsPressureText(const QString &name)
{
    if (name == QLatin1String("Millibars"))
        return QStringLiteral("mb");
    if (name == QLatin1String("Pascals"))
        return QStringLiteral("Pa");
    if (name == QLatin1String("Kilopascals"))
        return QStringLiteral("kPa");
    return QString();
}

} // namespace

// The bounds are kept in previousDistanceUnit, the unit the dialog currently counts in. 800 given
// in metres while the dialog is in feet is stored as about 2624.67.
void QelProjectPreferences::SetAltitudeBounds(double lower, double upper, const QString &unit)
{
    // With no unit known yet the numbers are taken as they are. The fill sets previousDistanceUnit
    // to the same unit first, so there the factor is 1.
    const double factor = previousDistanceUnit.isEmpty()
                              ? 1.0
                              : QelUnitManager::GetUnitFactor(unit, previousDistanceUnit, QEL_UNIT_DISTANCE);
    altitudeLowerBound = lower * factor;
    altitudeUpperBound = upper * factor;
}

// Converts from the previous units to the given ones, all kinds at each call; a kind that did not
// change gets a factor of 1. The weight unit has nothing to convert here.
void QelProjectPreferences::DoUpdateUnitLabels(const QString &distanceUnit, const QString &temperatureUnit,
                                               const QString &pressureUnit, const QString &)
{
    const QString distanceText = UnitsDistanceText(distanceUnit);
    for (QLabel *label : {ui->XMinUnits, ui->XMaxUnits, ui->YMinUnits, ui->YMaxUnits, ui->ZMinUnits, ui->ZMaxUnits})
        label->setText(distanceText);
    ui->celciusLbl->setText(UnitsTemperatureText(temperatureUnit));
    ui->millibarsLbl->setText(UnitsPressureText(pressureUnit));

    // Without a project only the unit texts above change. The previous units stay as they were, so
    // a later call still converts from the right ones.
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !project->projectSettings)
        return;
    // On the first call the numbers in the dialog are taken to be in the project's unit.
    if (previousDistanceUnit.isEmpty())
        previousDistanceUnit = project->projectSettings->distanceUnit;

    // Must be computed before previousDistanceUnit is overwritten below, since the altitude bounds
    // still need this factor after that.
    const double distanceFactor = QelUnitManager::GetUnitFactor(previousDistanceUnit, distanceUnit, QEL_UNIT_DISTANCE);
    // The limit fields take their decimals from the current distance unit.
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, distanceUnit);
    QelCustomDoubleSpinBox *const limits[] = {ui->XminValue, ui->XmaxValue, ui->YminValue,
                                              ui->YmaxValue, ui->ZminValue, ui->ZmaxValue};
    // Default limits are worked out afresh from metres each time, so switching units back and
    // forth adds no rounding. The defaults follow the order of the array above: in centimetres X
    // runs from -2000 to 8000 and Y from -5000 to 5000.
    if (defaultAxisLimits) {
        const double metres = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), distanceUnit, QEL_UNIT_DISTANCE);
        const double defaults[] = {-20, 80, -50, 50, -20, 80};
        for (int i = 0; i < 6; ++i)
            limits[i]->setValue(defaults[i] * metres);
    } else {
        // Limits of the user's own exist only in the boxes, so they are scaled from the numbers
        // there.
        for (QelCustomDoubleSpinBox *limit : limits)
            limit->setValue(limit->value() * distanceFactor);
    }
    previousDistanceUnit = distanceUnit;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Distance Unit of KELD3D: ") + distanceUnit);

    // The members keep their fractions and only the button texts are rounded. 800 and 2200 metres
    // in feet are held as about 2624.67 and 7217.85 and read "2625ft-7218ft".
    altitudeLowerBound *= distanceFactor;
    altitudeUpperBound *= distanceFactor;
    const QString lower = QString::number(altitudeLowerBound, 'f', 0) + distanceText;
    const QString upper = QString::number(altitudeUpperBound, 'f', 0) + distanceText;
    ui->NE_800mtrs->setText(QStringLiteral("Below %1 ").arg(lower));
    ui->NE_800n2200mtrs->setText(lower + QLatin1Char('-') + upper);
    ui->NE_2200mtrs->setText(QStringLiteral("Above %1").arg(upper));

    // The scale and the ranges follow the unit; the temperature and the
    // pressure are shown from the values held, never converted from what
    // was shown (a whole-degree slider would lose the fraction each time).
    // A range that moves past the shown value clamps it: not a value set.
    showingHeldValue = true;
    ComputeTemperatureValues(previousTemperatureUnit, temperatureUnit);
    showingHeldValue = false;
    // Comes after the range is converted: a value such as 293.15 in Kelvin could otherwise be cut
    // off at the old Celsius maximum.
    ShowTemperature(temperatureUnit);
    previousTemperatureUnit = temperatureUnit;

    // The same order as for the temperature: factor from the old unit, then the range, then the
    // value, and the new unit remembered last.
    const double pressureFactor = QelUnitManager::GetUnitFactor(previousPressureUnit, pressureUnit, QEL_UNIT_PRESSURE);
    ComputePressureValues(pressureFactor);
    ShowPressure(pressureUnit);
    previousPressureUnit = pressureUnit;
}

// The activated signal comes from the user's choice only. Items selected by the fill do not start
// a conversion; the fill calls DoUpdateUnitLabels once itself.
void QelProjectPreferences::on_MU_distanceUnitValue_activated(const QString &text)
{
    DoUpdateUnitLabels(text, ui->MU_tempUnitValue->currentText(), ui->MU_pressureUnitValue->currentText(),
                       ui->MU_weightUnitValue->currentText());
}

// The other units are passed as they are shown, so only the temperature is really converted.
void QelProjectPreferences::on_MU_tempUnitValue_activated(const QString &text)
{
    DoUpdateUnitLabels(ui->MU_distanceUnitValue->currentText(), text, ui->MU_pressureUnitValue->currentText(),
                       ui->MU_weightUnitValue->currentText());
}

void QelProjectPreferences::on_MU_pressureUnitValue_activated(const QString &text)
{
    DoUpdateUnitLabels(ui->MU_distanceUnitValue->currentText(), ui->MU_tempUnitValue->currentText(), text,
                       ui->MU_weightUnitValue->currentText());
}

// Takes the common path although no number here is in a weight unit; the other kinds are converted
// by a factor of 1.
void QelProjectPreferences::on_MU_weightUnitValue_activated(const QString &text)
{
    DoUpdateUnitLabels(ui->MU_distanceUnitValue->currentText(), ui->MU_tempUnitValue->currentText(),
                       ui->MU_pressureUnitValue->currentText(), text);
}

// Moving through the open list converts nothing; that waits for activated. Only the drag flag is
// cleared, here and in the three handlers below.
void QelProjectPreferences::on_MU_distanceUnitValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MU_weightUnitValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MU_tempUnitValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MU_pressureUnitValue_highlighted(const QString &)
{
    isDragging = false;
}
