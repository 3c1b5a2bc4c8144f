// The one place that knows the units a user may choose (weight, distance,
// temperature, pressure, and the length units of imported drawings), their
// names and the factors between them. Class-wide state, no instances; only the
// GUI thread sets units.
#pragma once

#include <QString>

enum QelUnitType {
    QEL_UNIT_WEIGHT = 0,
    QEL_UNIT_DISTANCE = 1,
    QEL_UNIT_TEMPERATURE = 2,
    QEL_UNIT_PRESSURE = 3,
    QEL_UNIT_DXF = 4,
    QEL_UNIT_SKP = 5
};

class QelUnitManager
{
public:
    QelUnitManager() = delete;

    static int ConvertStringToUnits(QString name, QelUnitType type);
    static QString ConvertUnitsToString(int unit, QelUnitType type, const bool &fullName);

    static void SetCurrentUnit(QelUnitType type, int unit);
    static void SetCurrentUnit(QelUnitType type, QString name);
    static int GetCurrentUnit(QelUnitType type);
    static QString GetCurrentUnitAsString(QelUnitType type, const bool &fullName);

    static void SetPreviousUnit(QelUnitType type, int unit);
    static int GetPreviousUnit(QelUnitType type);

    static double GetUnitFactor(int from, int to, QelUnitType type);
    static double GetUnitFactor(QString from, QString to, QelUnitType type);
    static double GetUnitFactor(int unit, QelUnitType type);
    static double GetUnitFactor(QString unit, QelUnitType type);

    static double ConvertTemperature(QString from, QString to, double value);

    // Puts every current and previous unit back to its start value.
    static void ResetToDefaults();

    static int currentWeightUnit;
    static int currentDistanceUnit;
    static int previousDistanceUnit;
    static int currentTemperatureUnit;
    static int previousTemperatureUnit;
    static int currentPressureUnit;
    static int previousPressureUnit;
    static int currentDXFUnit;
    static int currentSKPUnit;
};
