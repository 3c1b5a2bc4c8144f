/*
 * Keeps the chosen units as small integer codes and turns them into names, abbreviations and
 * conversion factors. A code is an index into the name and factor tables below, so their order
 * must agree. The overloads that take unit names first look the code up with ConvertStringToUnits,
 * then use that code. The current codes are shared static state: SetCurrentUnit changes them but
 * converts no values. For distance, temperature and pressure it also keeps the replaced code, so
 * that a caller can afterwards convert from the previous unit to the current one.
 */
#include "Application/QelUnitManager.h"

#include <QChar>

// Start values: kilograms, metres, degrees Celsius and millibars. Each previous code starts equal
// to its current one, so a previous-to-current distance or pressure factor is 1.0 until a unit
// changes. ResetToDefaults repeats these numbers and must be kept in step with them.
int QelUnitManager::currentWeightUnit = 1;
int QelUnitManager::currentDistanceUnit = 2;
int QelUnitManager::previousDistanceUnit = 2;
int QelUnitManager::currentTemperatureUnit = 0;
int QelUnitManager::previousTemperatureUnit = 0;
int QelUnitManager::currentPressureUnit = 2;
int QelUnitManager::previousPressureUnit = 2;
int QelUnitManager::currentDXFUnit = 2;
int QelUnitManager::currentSKPUnit = 2;

namespace {

struct UnitName {
    const char *full;
    const char *abbreviation;
};

// Index = unit code. Distance code 3 has no name.
const UnitName kWeightNames[] = {
    {"Metric tons", "MT"}, {"Kilograms", "kg"}, {"Grams", "gm"}, {"Pounds", "lb"}, {"Ounces", "oz"}};
const UnitName kDistanceNames[] = {{"Millimeters", "mm"}, {"Centimeters", "cm"}, {"Meters", "m"},
                                   {"", ""},              {"Inches", "in"},      {"Feet", "ft"}};
const UnitName kPressureNames[] = {{"Pascals", "Pa"}, {"Kilopascals", "kPa"}, {"Millibars", "mb"}};
// These texts are lookup keys as well as labels: ConvertStringToUnits compares them letter by
// letter, so changing one here changes which names are recognised.
const char *const kTemperatureNames[] = {"Celcius", "Kelvin", "Farenheit"};
const char kTemperatureLetters[] = {'C', 'K', 'F'};

// The counts size the factor tables and bound the index checks, but the name tables take their
// size from their own entries. A new unit needs its name, its count and its factor row and column
// together; a count larger than a name table would let inRange pass an index beyond its end.
constexpr int kWeightCount = 5;
constexpr int kDistanceCount = 6;
constexpr int kTemperatureCount = 3;
constexpr int kPressureCount = 3;

// Imported-drawing units share the distance codes and tables. The switches below list the same
// three types themselves, so another length type has to be added there as well as here.
bool isDistanceLike(QelUnitType type)
{
    return type == QEL_UNIT_DISTANCE || type == QEL_UNIT_DXF || type == QEL_UNIT_SKP;
}

// Pairwise factors: row = unit converted from, column = unit converted to.
const double kWeightFactors[kWeightCount][kWeightCount] = {
    {1.0, 1000.0, 1000000.0, 2204.62, 35273.92},
    {0.001, 1.0, 1000.0, 2.20462, 35.27392},
    {0.000001, 0.001, 1.0, 0.00220462, 0.035274},
    {1.0 / 2204.62, 1.0 / 2.20462, 1.0 / 0.00220462, 1.0, 16.0},
    {1.0 / 35273.92, 1.0 / 35.27392, 1.0 / 0.035274, 0.0625, 1.0}};

// A value is multiplied by the factor to convert it: 2 feet to inches is row 5, column 4, so 2 *
// 12.0 = 24. Row and column 3 hold 1.0 throughout, so the nameless code leaves values unchanged.
const double kDistanceFactors[kDistanceCount][kDistanceCount] = {
    {1.0, 0.1, 0.001, 1.0, 1.0 / 25.4, 1.0 / 304.8},
    {10.0, 1.0, 0.01, 1.0, 1.0 / 2.54, 1.0 / 30.48},
    {1000.0, 100.0, 1.0, 1.0, 1.0 / 0.0254, 1.0 / 0.3048},
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {25.4, 2.54, 0.0254, 1.0, 1.0, 1.0 / 12.0},
    {304.8, 30.48, 0.3048, 1.0, 12.0, 1.0}};

// Example: 5 kilopascals to millibars is row 1, column 2, giving 5 * 10.0 = 50.
const double kPressureFactors[kPressureCount][kPressureCount] = {
    {1.0, 0.001, 0.01}, {1000.0, 1.0, 10.0}, {100.0, 0.1, 1.0}};

bool inRange(int code, int count)
{
    return code >= 0 && code < count;
}

} // namespace

// Only full names are recognised, with exact spelling and case; an abbreviation such as "ft" falls
// through to the fallback. An unknown name is not reported: it becomes metric tons, metres, code 0
// for temperature, or millibars. The weight fallback (0) differs from the start unit (1).
int QelUnitManager::ConvertStringToUnits(QString name, QelUnitType type)
{
    switch (type) {
    case QEL_UNIT_WEIGHT:
        // "Metric tons" is never compared: it is reached only as the fallback.
        for (int code = 1; code < kWeightCount; ++code) {
            if (name == QLatin1String(kWeightNames[code].full))
                return code;
        }
        return 0;
    case QEL_UNIT_DISTANCE:
    case QEL_UNIT_DXF:
    case QEL_UNIT_SKP:
        for (int code = 0; code < kDistanceCount; ++code) {
            // Code 3 is left out of the search, so no name can select it.
            if (code != 3 && name == QLatin1String(kDistanceNames[code].full))
                return code;
        }
        return 2;
    case QEL_UNIT_TEMPERATURE:
        for (int code = 0; code < kTemperatureCount; ++code) {
            if (name == QLatin1String(kTemperatureNames[code]))
                return code;
        }
        return 0;
    case QEL_UNIT_PRESSURE:
        for (int code = 0; code < kPressureCount; ++code) {
            if (name == QLatin1String(kPressureNames[code].full))
                return code;
        }
        return 2;
    }
    // Reached only when type holds a value outside the enumeration. The switch has no default
    // label, which lets compilers that check enum switches warn about a type left out.
    return 0;
}

// Returns an empty string for a code out of range. Only the full form can be turned back into its
// code by ConvertStringToUnits.
QString QelUnitManager::ConvertUnitsToString(int unit, QelUnitType type, const bool &fullName)
{
    auto pick = [&](const UnitName &n) {
        return fullName ? QString::fromLatin1(n.full) : QString::fromLatin1(n.abbreviation);
    };
    switch (type) {
    case QEL_UNIT_WEIGHT:
        return inRange(unit, kWeightCount) ? pick(kWeightNames[unit]) : QString();
    case QEL_UNIT_DISTANCE:
    case QEL_UNIT_DXF:
    case QEL_UNIT_SKP:
        return inRange(unit, kDistanceCount) ? pick(kDistanceNames[unit]) : QString();
    case QEL_UNIT_TEMPERATURE:
        if (!inRange(unit, kTemperatureCount))
            return QString();
        if (fullName)
            return QString::fromLatin1(kTemperatureNames[unit]);
        // The short form is the degree sign followed by the letter, also for Kelvin: code 1 gives
        // "°K".
        return QString(QChar(0x00B0)) + QLatin1Char(kTemperatureLetters[unit]);
    case QEL_UNIT_PRESSURE:
        return inRange(unit, kPressureCount) ? pick(kPressureNames[unit]) : QString();
    }
    return QString();
}

// Stores the code without a range check; an out-of-range code later yields an empty name and a
// factor of 1.0.
void QelUnitManager::SetCurrentUnit(QelUnitType type, int unit)
{
    switch (type) {
    case QEL_UNIT_WEIGHT:
        currentWeightUnit = unit;
        break;
    case QEL_UNIT_DISTANCE:
        // The old code must be saved before it is overwritten. Setting the same unit twice loses
        // the earlier one: from metres (2), setting feet (5) leaves previous 2, and setting feet
        // again leaves previous 5.
        previousDistanceUnit = currentDistanceUnit;
        currentDistanceUnit = unit;
        break;
    case QEL_UNIT_TEMPERATURE:
        previousTemperatureUnit = currentTemperatureUnit;
        currentTemperatureUnit = unit;
        break;
    case QEL_UNIT_PRESSURE:
        previousPressureUnit = currentPressureUnit;
        currentPressureUnit = unit;
        break;
    case QEL_UNIT_DXF:
        currentDXFUnit = unit;
        break;
    case QEL_UNIT_SKP:
        currentSKPUnit = unit;
        break;
    }
}

// An unrecognised name still changes the setting, to the fallback of ConvertStringToUnits.
void QelUnitManager::SetCurrentUnit(QelUnitType type, QString name)
{
    SetCurrentUnit(type, ConvertStringToUnits(name, type));
}

int QelUnitManager::GetCurrentUnit(QelUnitType type)
{
    switch (type) {
    case QEL_UNIT_WEIGHT:
        return currentWeightUnit;
    case QEL_UNIT_DISTANCE:
        return currentDistanceUnit;
    case QEL_UNIT_TEMPERATURE:
        return currentTemperatureUnit;
    case QEL_UNIT_PRESSURE:
        return currentPressureUnit;
    case QEL_UNIT_DXF:
        return currentDXFUnit;
    case QEL_UNIT_SKP:
        return currentSKPUnit;
    }
    return 0;
}

QString QelUnitManager::GetCurrentUnitAsString(QelUnitType type, const bool &fullName)
{
    // Relies on weight being the first enumerator and SKP the last; a type added after SKP would
    // get an empty string until this test is widened.
    if (type < QEL_UNIT_WEIGHT || type > QEL_UNIT_SKP)
        return QString();
    return ConvertUnitsToString(GetCurrentUnit(type), type, fullName);
}

// Overrides the remembered code without touching the current one. Weight and the drawing types
// keep no previous code, so a call for them does nothing.
void QelUnitManager::SetPreviousUnit(QelUnitType type, int unit)
{
    switch (type) {
    case QEL_UNIT_DISTANCE:
        previousDistanceUnit = unit;
        break;
    case QEL_UNIT_TEMPERATURE:
        previousTemperatureUnit = unit;
        break;
    case QEL_UNIT_PRESSURE:
        previousPressureUnit = unit;
        break;
    default:
        break;
    }
}

int QelUnitManager::GetPreviousUnit(QelUnitType type)
{
    if (type == QEL_UNIT_PRESSURE)
        return previousPressureUnit;
    if (type == QEL_UNIT_TEMPERATURE)
        return previousTemperatureUnit;
    // Every type other than pressure and temperature is answered with the previous distance code.
    return previousDistanceUnit;
}

// Multiply a value in "from" by the result to get it in "to". A code out of range gives 1.0, which
// leaves the value unchanged and cannot be told apart from a genuine factor of 1.0.
double QelUnitManager::GetUnitFactor(int from, int to, QelUnitType type)
{
    switch (type) {
    case QEL_UNIT_WEIGHT:
        if (inRange(from, kWeightCount) && inRange(to, kWeightCount))
            return kWeightFactors[from][to];
        return 1.0;
    case QEL_UNIT_DISTANCE:
    case QEL_UNIT_DXF:
    case QEL_UNIT_SKP:
        if (inRange(from, kDistanceCount) && inRange(to, kDistanceCount))
            return kDistanceFactors[from][to];
        return 1.0;
    case QEL_UNIT_PRESSURE:
        if (inRange(from, kPressureCount) && inRange(to, kPressureCount))
            return kPressureFactors[from][to];
        return 1.0;
    case QEL_UNIT_TEMPERATURE:
        // Temperatures have an offset: they go through ConvertTemperature.
        return 1.0;
    }
    return 1.0;
}

// Example: "Feet" and "Inches" become codes 5 and 4, and the table gives 12.0.
double QelUnitManager::GetUnitFactor(QString from, QString to, QelUnitType type)
{
    return GetUnitFactor(ConvertStringToUnits(from, type), ConvertStringToUnits(to, type), type);
}

double QelUnitManager::GetUnitFactor(int unit, QelUnitType type)
{
    if (isDistanceLike(type)) {
        // Factors from metres to the unit: 2 m * 3.28084 = 6.56168 ft. They are rounded, whereas
        // the pairwise table divides by 0.3048, so the two overloads differ slightly in the last
        // digits.
        static const double kPerMetre[kDistanceCount] = {1000.0, 100.0, 1.0, 1.0, 39.3701, 3.28084};
        return inRange(unit, kDistanceCount) ? kPerMetre[unit] : 1.0;
    }
    if (type == QEL_UNIT_TEMPERATURE) {
        static const double kPerDegree[kTemperatureCount] = {1.0, 274.15, 33.8};
        return inRange(unit, kTemperatureCount) ? kPerDegree[unit] : 1.0;
    }
    if (type == QEL_UNIT_PRESSURE) {
        // Factors from millibars to the unit: 1013 mb * 0.1 = 101.3 kPa.
        static const double kPerMillibar[kPressureCount] = {100.0, 0.1, 1.0};
        return inRange(unit, kPressureCount) ? kPerMillibar[unit] : 1.0;
    }
    return 1.0;
}

double QelUnitManager::GetUnitFactor(QString unit, QelUnitType type)
{
    return GetUnitFactor(ConvertStringToUnits(unit, type), type);
}

// Converts by way of Celsius. An unknown name counts as code 0, that is Celsius.
double QelUnitManager::ConvertTemperature(QString from, QString to, double value)
{
    const int f = ConvertStringToUnits(from, QEL_UNIT_TEMPERATURE);
    const int t = ConvertStringToUnits(to, QEL_UNIT_TEMPERATURE);
    // Equal units return the value untouched, so no rounding creeps in from a round trip through
    // Celsius.
    if (f == t)
        return value;
    // The Kelvin offset is 273; products are formed before the divisions.
    double celsius = value;
    if (f == 1)
        celsius = value - 273.0;
    else if (f == 2)
        celsius = (value - 32.0) * 5.0 / 9.0;
    if (t == 0)
        return celsius;
    if (t == 1)
        return f == 2 ? (value - 32.0) * 5.0 / 9.0 + 273.0 : celsius + 273.0;
    // Only Fahrenheit is left as the target here. Example: 300 K is 27 C, and 27 * 9 / 5 + 32 =
    // 80.6.
    return celsius * 9.0 / 5.0 + 32.0;
}

// The codes are assigned directly because SetCurrentUnit would carry the old current codes into
// the previous ones.
void QelUnitManager::ResetToDefaults()
{
    currentWeightUnit = 1;
    currentDistanceUnit = 2;
    previousDistanceUnit = 2;
    currentTemperatureUnit = 0;
    previousTemperatureUnit = 0;
    currentPressureUnit = 2;
    previousPressureUnit = 2;
    currentDXFUnit = 2;
    currentSKPUnit = 2;
}
