/*
 * Checks the static unit manager against tables of expected values: how names and integer codes
 * map to each other, which factors convert between units, and how the current and previous units
 * follow each change. A code means something only together with its unit type, so the rows carry
 * the type as an int and cast it back to QelUnitType for the call. Qt Test feeds each function
 * from the rows of its _data partner. The selected units are state shared by the whole process, so
 * they are reset before every case. Name lookups fall back to a fixed code per type, and several
 * factor checks rest on that.
 */
#include "Application/QelUnitManager.h"

#include <QTest>

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name without the suffix, which
// then runs once per row.
class TestUnitManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row. Without it,
    // the units chosen in currentAndPreviousUnits would still be set in whatever runs later.
    void init() { QelUnitManager::ResetToDefaults(); }

    // Fixes the defaults that the other tests start from: kilograms, metres, Celsius and
    // millibars, with metres for DXF and SKP too.
    void startValues()
    {
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), 1);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_TEMPERATURE), 0);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_PRESSURE), 2);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF), 2);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP), 2);
        // After a reset the previous unit equals the current one, so a reader of the previous unit
        // gets a valid code even before the first change.
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_DISTANCE), 2);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_TEMPERATURE), 0);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_PRESSURE), 2);
        // A type that is not one of the known kinds answers 0 and does not fail. For a distance 0
        // would be millimetres, so the answer alone does not tell a caller that the type was bad.
        QCOMPARE(QelUnitManager::GetCurrentUnit(QelUnitType(9)), 0);
    }

    // The lookup needs the exact full name. Anything else gives the fallback of the type: 0 for
    // weight and temperature, 2 for distance, DXF, SKP and pressure.
    void namesToCodes_data()
    {
        // The type column is an int, so the enumerators are cast in each row. QFETCH asks for the
        // very type named here, and a mismatch stops the test at run time.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("Metric tons") << int(QEL_UNIT_WEIGHT) << "Metric tons" << 0;
        QTest::newRow("Kilograms") << int(QEL_UNIT_WEIGHT) << "Kilograms" << 1;
        QTest::newRow("Grams") << int(QEL_UNIT_WEIGHT) << "Grams" << 2;
        QTest::newRow("Pounds") << int(QEL_UNIT_WEIGHT) << "Pounds" << 3;
        QTest::newRow("Ounces") << int(QEL_UNIT_WEIGHT) << "Ounces" << 4;
        // Abbreviations are output only. The weight fallback is metric tons (0), not the default
        // unit kilograms (1), so "kg" read as a name ends up a thousand times too heavy.
        QTest::newRow("abbreviation kg falls back") << int(QEL_UNIT_WEIGHT) << "kg" << 0;
        QTest::newRow("case matters") << int(QEL_UNIT_WEIGHT) << "pounds" << 0;
        QTest::newRow("Millimeters") << int(QEL_UNIT_DISTANCE) << "Millimeters" << 0;
        QTest::newRow("Centimeters") << int(QEL_UNIT_DISTANCE) << "Centimeters" << 1;
        QTest::newRow("Meters") << int(QEL_UNIT_DISTANCE) << "Meters" << 2;
        // The distance codes jump from 2 to 4, because 3 has no name. Code that loops over the
        // codes has to allow for that gap.
        QTest::newRow("Inches") << int(QEL_UNIT_DISTANCE) << "Inches" << 4;
        QTest::newRow("Feet") << int(QEL_UNIT_DISTANCE) << "Feet" << 5;
        QTest::newRow("empty distance") << int(QEL_UNIT_DISTANCE) << "" << 2;
        QTest::newRow("unknown distance") << int(QEL_UNIT_DISTANCE) << "Yards" << 2;
        QTest::newRow("DXF feet") << int(QEL_UNIT_DXF) << "Feet" << 5;
        QTest::newRow("SKP inches") << int(QEL_UNIT_SKP) << "Inches" << 4;
        QTest::newRow("SKP unknown") << int(QEL_UNIT_SKP) << "m" << 2;
        // The lookup knows this spelling. The usual one in the next row also gives 0, but only
        // because 0 is the temperature fallback.
        QTest::newRow("Celcius") << int(QEL_UNIT_TEMPERATURE) << "Celcius" << 0;
        QTest::newRow("Celsius via fallback") << int(QEL_UNIT_TEMPERATURE) << "Celsius" << 0;
        QTest::newRow("Kelvin") << int(QEL_UNIT_TEMPERATURE) << "Kelvin" << 1;
        QTest::newRow("Farenheit") << int(QEL_UNIT_TEMPERATURE) << "Farenheit" << 2;
        // The fallback does not help here: the usual spelling gives 0, which is Celsius, while the
        // spelling the lookup knows gives 2. Text meant for the lookup should come from
        // ConvertUnitsToString.
        QTest::newRow("Fahrenheit is not a name") << int(QEL_UNIT_TEMPERATURE) << "Fahrenheit" << 0;
        QTest::newRow("Pascals") << int(QEL_UNIT_PRESSURE) << "Pascals" << 0;
        QTest::newRow("Kilopascals") << int(QEL_UNIT_PRESSURE) << "Kilopascals" << 1;
        QTest::newRow("Millibars") << int(QEL_UNIT_PRESSURE) << "Millibars" << 2;
        QTest::newRow("unknown pressure") << int(QEL_UNIT_PRESSURE) << "Pa" << 2;
    }
    void namesToCodes()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(QelUnitManager::ConvertStringToUnits(name, QelUnitType(type)), code);
    }

    // The reverse direction, with both forms of each name. A code or type without a name gives an
    // empty string, not a fallback, so the two directions treat bad input differently.
    void codesToNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("abbreviation");
        // Built from the code point, so the expected text does not depend on the encoding in which
        // the compiler reads this source.
        const QString deg = QString(QChar(0x00B0));
        QTest::newRow("MT") << int(QEL_UNIT_WEIGHT) << 0 << "Metric tons" << "MT";
        QTest::newRow("kg") << int(QEL_UNIT_WEIGHT) << 1 << "Kilograms" << "kg";
        QTest::newRow("gm") << int(QEL_UNIT_WEIGHT) << 2 << "Grams" << "gm";
        QTest::newRow("lb") << int(QEL_UNIT_WEIGHT) << 3 << "Pounds" << "lb";
        QTest::newRow("oz") << int(QEL_UNIT_WEIGHT) << 4 << "Ounces" << "oz";
        QTest::newRow("weight 5") << int(QEL_UNIT_WEIGHT) << 5 << "" << "";
        QTest::newRow("mm") << int(QEL_UNIT_DISTANCE) << 0 << "Millimeters" << "mm";
        QTest::newRow("cm") << int(QEL_UNIT_DISTANCE) << 1 << "Centimeters" << "cm";
        QTest::newRow("m") << int(QEL_UNIT_DISTANCE) << 2 << "Meters" << "m";
        // The gap in the distance codes: 3 lies inside the range 0 to 5 and still has no name,
        // just like -1 outside it.
        QTest::newRow("distance 3") << int(QEL_UNIT_DISTANCE) << 3 << "" << "";
        QTest::newRow("in") << int(QEL_UNIT_DISTANCE) << 4 << "Inches" << "in";
        QTest::newRow("ft") << int(QEL_UNIT_DISTANCE) << 5 << "Feet" << "ft";
        QTest::newRow("distance -1") << int(QEL_UNIT_DISTANCE) << -1 << "" << "";
        QTest::newRow("DXF ft") << int(QEL_UNIT_DXF) << 5 << "Feet" << "ft";
        QTest::newRow("SKP mm") << int(QEL_UNIT_SKP) << 0 << "Millimeters" << "mm";
        QTest::newRow("C") << int(QEL_UNIT_TEMPERATURE) << 0 << "Celcius" << deg + "C";
        QTest::newRow("K") << int(QEL_UNIT_TEMPERATURE) << 1 << "Kelvin" << deg + "K";
        QTest::newRow("F") << int(QEL_UNIT_TEMPERATURE) << 2 << "Farenheit" << deg + "F";
        QTest::newRow("Pa") << int(QEL_UNIT_PRESSURE) << 0 << "Pascals" << "Pa";
        QTest::newRow("kPa") << int(QEL_UNIT_PRESSURE) << 1 << "Kilopascals" << "kPa";
        QTest::newRow("mb") << int(QEL_UNIT_PRESSURE) << 2 << "Millibars" << "mb";
        QTest::newRow("type 6") << 6 << 0 << "" << "";
    }
    void codesToNames()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QString, full);
        QFETCH(QString, abbreviation);
        // The last argument picks the form: true for the full name, false for the abbreviation.
        QCOMPARE(QelUnitManager::ConvertUnitsToString(code, QelUnitType(type), true), full);
        QCOMPARE(QelUnitManager::ConvertUnitsToString(code, QelUnitType(type), false), abbreviation);
    }

    // The steps build on each other, since the reset happens only before the function. Moving or
    // dropping a set changes what the later comparisons should expect.
    void currentAndPreviousUnits()
    {
        // Distance, temperature and pressure remember the unit before the change.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
        // The default 2 (metres) moves to the previous slot as 5 (feet) becomes current.
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 5);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_DISTANCE), 2);
        // Setting the same unit again still shifts the current one into the previous slot. The
        // metres are lost and both now read 5, so a repeated set is not without effect.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 5);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_DISTANCE), 5);
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), QStringLiteral("Feet"));
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false), QStringLiteral("ft"));

        // The setter takes a code as well as a name; both forms record the previous unit, here 0
        // as 1 is set.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_TEMPERATURE, 1);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_TEMPERATURE), 0);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_PRESSURE, QStringLiteral("Pascals"));
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_PRESSURE), 0);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_PRESSURE), 2);

        // Weight, DXF and SketchUp have no previous unit: the distance one answers.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, QStringLiteral("Pounds"));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DXF, QStringLiteral("Inches"));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_SKP, 0);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), 3);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF), 4);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP), 0);
        // The 5 is the feet left in the previous distance by the repeated set above. Weight itself
        // went from 1 to 3, so neither of its own values could give this answer.
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_WEIGHT), 5);
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_DXF), 5);

        QelUnitManager::SetPreviousUnit(QEL_UNIT_DISTANCE, 1);
        QelUnitManager::SetPreviousUnit(QEL_UNIT_WEIGHT, 4); // ignored
        QCOMPARE(QelUnitManager::GetPreviousUnit(QEL_UNIT_DISTANCE), 1);
        // Reads the static member directly, because GetPreviousUnit would answer for weight with
        // the distance. The ignored call touched neither that distance, still 1, nor the current
        // weight.
        QCOMPARE(QelUnitManager::currentWeightUnit, 3);

        // A type outside 0 to 5 changes nothing.
        QelUnitManager::SetCurrentUnit(QelUnitType(7), 3);
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QelUnitType(7), true), QString());
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 5);
    }

    // Every cell of the three pairwise tables, by code and by name.
    void pairwiseFactors_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("factor");
        // A cell holds the number that turns a value in the row's unit into the column's unit:
        // w[0][3] makes 1 metric ton 2204.62 pounds. The constants are rounded separately, so
        // w[2][4] is 0.035274 and not w[1][4] / 1000, which is 0.03527392. QCOMPARE on doubles is
        // tight enough to tell these apart.
        const double w[5][5] = {{1, 1000, 1000000, 2204.62, 35273.92},
                                {0.001, 1, 1000, 2.20462, 35.27392},
                                {0.000001, 0.001, 1, 0.00220462, 0.035274},
                                {1 / 2204.62, 1 / 2.20462, 1 / 0.00220462, 1, 16},
                                {1 / 35273.92, 1 / 35.27392, 1 / 0.035274, 0.0625, 1}};
        // Row and column 3 stand for the code without a unit and hold the neutral factor 1. The
        // inch to foot cell is written 1.0 / 12 because 1 / 12 in integers would be 0; the other
        // quotients already have a double in them.
        const double d[6][6] = {{1, 0.1, 0.001, 1, 1 / 25.4, 1 / 304.8},
                                {10, 1, 0.01, 1, 1 / 2.54, 1 / 30.48},
                                {1000, 100, 1, 1, 1 / 0.0254, 1 / 0.3048},
                                {1, 1, 1, 1, 1, 1},
                                {25.4, 2.54, 0.0254, 1, 1, 1.0 / 12},
                                {304.8, 30.48, 0.3048, 1, 12, 1}};
        const double p[3][3] = {{1, 0.001, 0.01}, {1000, 1, 10}, {100, 0.1, 1}};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                QTest::addRow("weight %d->%d", i, j) << int(QEL_UNIT_WEIGHT) << i << j << w[i][j];
        // DXF and SKP units must convert exactly as distances do, so all three types share one
        // table. The type goes into the row name to keep the names apart.
        for (int t : {int(QEL_UNIT_DISTANCE), int(QEL_UNIT_DXF), int(QEL_UNIT_SKP)})
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    QTest::addRow("type %d %d->%d", t, i, j) << t << i << j << d[i][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QTest::addRow("pressure %d->%d", i, j) << int(QEL_UNIT_PRESSURE) << i << j << p[i][j];
        // Temperature scales differ by an offset, which no factor can express. The factor is 1 for
        // each pair, and real conversions go through ConvertTemperature.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QTest::addRow("temperature %d->%d", i, j) << int(QEL_UNIT_TEMPERATURE) << i << j << 1.0;
        // A code outside the table gives 1, so the value passes through unconverted and the caller
        // gets no sign of it.
        QTest::newRow("weight code out of range") << int(QEL_UNIT_WEIGHT) << 7 << 1 << 1.0;
        QTest::newRow("distance code out of range") << int(QEL_UNIT_DISTANCE) << 2 << -1 << 1.0;
        QTest::newRow("pressure code out of range") << int(QEL_UNIT_PRESSURE) << 3 << 0 << 1.0;
    }
    // Checks the factor by code against the table, then the overload taking names against the one
    // taking codes.
    void pairwiseFactors()
    {
        QFETCH(int, type);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, factor);
        QCOMPARE(QelUnitManager::GetUnitFactor(from, to, QelUnitType(type)), factor);
        // For a code without a name, such as distance 3 or weight 7, one of these is empty and the
        // second half is skipped. An empty name would take the fallback and so ask about another
        // unit.
        const QString fromName = QelUnitManager::ConvertUnitsToString(from, QelUnitType(type), true);
        const QString toName = QelUnitManager::ConvertUnitsToString(to, QelUnitType(type), true);
        // Names map back to their codes (distance code 3 and weight code 0 only
        // through the fallback), so the named form gives the same factor.
        if (!fromName.isEmpty() && !toName.isEmpty() && type != QEL_UNIT_TEMPERATURE) {
            const int f = QelUnitManager::ConvertStringToUnits(fromName, QelUnitType(type));
            const int t = QelUnitManager::ConvertStringToUnits(toName, QelUnitType(type));
            QCOMPARE(QelUnitManager::GetUnitFactor(fromName, toName, QelUnitType(type)),
                     QelUnitManager::GetUnitFactor(f, t, QelUnitType(type)));
        }
    }

    // Spells out a few factors in full, so that the named overload is also checked against plain
    // numbers and not only against the overload by code.
    void namedFactorExamples()
    {
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("Inches"), QStringLiteral("Feet"), QEL_UNIT_DISTANCE),
                 1.0 / 12.0);
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("Feet"), QStringLiteral("Inches"), QEL_UNIT_DISTANCE),
                 12.0);
        // Unknown names take the kind's fallback: "kg" is metric tons here.
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("kg"), QStringLiteral("Kilograms"), QEL_UNIT_WEIGHT),
                 1000.0);
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("Celcius"), QStringLiteral("Kelvin"),
                                               QEL_UNIT_TEMPERATURE),
                 1.0);
    }

    // The overload with one unit gives how many of that unit make one base unit: the metre for
    // distances and the millibar for pressure. Weight has no such factor and answers 1 for each
    // code.
    void singleUnitFactors_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("factor");
        // These are rounded constants of their own: 39.3701 inches to the metre here, against 1 /
        // 0.0254 = 39.37007... in the pairwise table. QCOMPARE sees the difference, so one table
        // cannot stand in for the other.
        const double dist[6] = {1000, 100, 1, 1, 39.3701, 3.28084};
        for (int t : {int(QEL_UNIT_DISTANCE), int(QEL_UNIT_DXF), int(QEL_UNIT_SKP)})
            for (int u = 0; u < 6; ++u)
                QTest::addRow("type %d unit %d", t, u) << t << u << dist[u];
        QTest::newRow("Celsius") << int(QEL_UNIT_TEMPERATURE) << 0 << 1.0;
        // The temperature numbers are what 1 degree Celsius reads on each scale: 1 + 273.15 here
        // and 1 * 9 / 5 + 32 = 33.8 below. They are not multipliers.
        QTest::newRow("Kelvin") << int(QEL_UNIT_TEMPERATURE) << 1 << 274.15;
        QTest::newRow("Fahrenheit") << int(QEL_UNIT_TEMPERATURE) << 2 << 33.8;
        // One millibar is 100 pascals or 0.1 kilopascals.
        QTest::newRow("Pa") << int(QEL_UNIT_PRESSURE) << 0 << 100.0;
        QTest::newRow("kPa") << int(QEL_UNIT_PRESSURE) << 1 << 0.1;
        QTest::newRow("mb") << int(QEL_UNIT_PRESSURE) << 2 << 1.0;
        for (int u = 0; u < 5; ++u)
            QTest::addRow("weight %d", u) << int(QEL_UNIT_WEIGHT) << u << 1.0;
        QTest::newRow("distance out of range") << int(QEL_UNIT_DISTANCE) << 9 << 1.0;
    }
    void singleUnitFactors()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        QFETCH(double, factor);
        QCOMPARE(QelUnitManager::GetUnitFactor(unit, QelUnitType(type)), factor);
    }

    void singleUnitFactorByName()
    {
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("Feet"), QEL_UNIT_DISTANCE), 3.28084);
        // The unknown name falls back to metres, whose factor is 1.
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("nonsense"), QEL_UNIT_DISTANCE), 1.0);
        QCOMPARE(QelUnitManager::GetUnitFactor(QStringLiteral("Kilopascals"), QEL_UNIT_PRESSURE), 0.1);
    }

    // Fixes the conversion by name, including its offset of a whole 273 between Kelvin and
    // Celsius.
    void temperature_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("C->F 100") << "Celcius" << "Farenheit" << 100.0 << 212.0;
        QTest::newRow("K->C 0") << "Kelvin" << "Celcius" << 0.0 << -273.0;
        QTest::newRow("C->K") << "Celcius" << "Kelvin" << 20.0 << 293.0;
        // Both offsets take part: 373 - 273 = 100, then 100 * 9 / 5 + 32 = 212.
        QTest::newRow("K->F") << "Kelvin" << "Farenheit" << 373.0 << 212.0;
        QTest::newRow("F->C") << "Farenheit" << "Celcius" << 212.0 << 100.0;
        QTest::newRow("F->K") << "Farenheit" << "Kelvin" << 32.0 << 273.0;
        QTest::newRow("F->F") << "Farenheit" << "Farenheit" << 41.5 << 41.5;
        QTest::newRow("unknown counts as Celsius") << "Celsius" << "Farenheit" << 0.0 << 32.0;
        // Multiplication before division, in double: (v-32)*5/9 for v=33.
        QTest::newRow("F->C rounding order") << "Farenheit" << "Celcius" << 33.0 << (1.0 * 5.0) / 9.0;
        QTest::newRow("C->F rounding order") << "Celcius" << "Farenheit" << 0.1 << 0.1 * 9.0 / 5.0 + 32.0;
    }
    void temperature()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(QelUnitManager::ConvertTemperature(from, to, value), expected);
    }
};

// Supplies a main with a QCoreApplication, so the test needs no display. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUnitManager)
#include "tst_unit_manager.moc"
