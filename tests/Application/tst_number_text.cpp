// The number texts of the project file's parts: the C library's "%g" with six
// significant digits and a point, single precision widened first, whatever
// the locale.
#include "Application/QelNumberText.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

// Pins the text QelNumberText::Real gives for a double in three ways. A table holds chosen values
// with their literal texts, a seeded run compares 20000 generated values with snprintf, and the
// last test repeats one value under foreign locales. The C library's numeric locale and Qt's
// default locale belong to the whole process, so the tests that change them set them back for
// whatever runs next.
class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void agreesWithTheCLibrary();
    void localeDoesNotMatter();
};

void TestNumberText::texts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("pressure") << 1013.25 << "1013.25";
    QTest::newRow("whole") << 4000.0 << "4000";
    QTest::newRow("fraction") << 0.4 << "0.4";
    QTest::newRow("zero") << 0.0 << "0";
    // -0.0 compares equal to 0.0, so the sign has to come from the sign bit and not from a "value
    // < 0" test.
    QTest::newRow("negative zero") << -0.0 << "-0";
    QTest::newRow("negative") << -65.61679790026247 << "-65.6168";
    QTest::newRow("six digits plain") << 999999.0 << "999999";
    QTest::newRow("exponent 5 plain") << 100000.0 << "100000";
    QTest::newRow("exponent 6") << 1e6 << "1e+06";
    // The exponent is chosen after rounding: six digits of 999999.5 give 1000000, whose exponent 6
    // no longer fits the plain form.
    QTest::newRow("rounded into exponent 6") << 999999.5 << "1e+06";
    QTest::newRow("rounded to six digits") << 123456.7 << "123457";
    QTest::newRow("million and more") << 1234567.0 << "1.23457e+06";
    QTest::newRow("exponent -4 plain") << 0.0001 << "0.0001";
    QTest::newRow("exponent -4 rounded") << 0.00012345678 << "0.000123457";
    QTest::newRow("exponent -5") << 1.5e-5 << "1.5e-05";
    QTest::newRow("three-digit exponent") << 1e300 << "1e+300";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94066e-324";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.79769e+308";
    QTest::newRow("single 0.1 widened") << double(0.1f) << "0.1";
    QTest::newRow("single 21.7 widened") << double(21.7f) << "21.7";
    QTest::newRow("single 1013.25 widened") << double(1013.25f) << "1013.25";
    QTest::newRow("single 1/3 widened") << double(1.0f / 3.0f) << "0.333333";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << "-inf";
}

void TestNumberText::texts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QelNumberText::Real(value), text);
}

void TestNumberText::agreesWithTheCLibrary()
{
    // Values spread over every decade and both signs, with the rounding
    // boundaries of six digits among them, against "%.6g" in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    // The fixed seed makes a failing value come back on each run.
    QRandomGenerator random(58);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = random.generateDouble() * 10.0;
        // The upper bound is exclusive, so exponents run from -40 to 40.
        const int exponent = int(random.bounded(-40, 41));
        double value = mantissa * std::pow(10.0, exponent);
        // With 1.234567 this gives 1.23457 + 0.000005 = 1.234575, a 5 just behind the sixth digit.
        // These indices are odd, so the next step makes the values negative.
        if (i % 4 == 1)
            value = std::round(value * 1e5) / 1e5 + 5e-6; // near a sixth-digit half
        if (i % 2)
            value = -value;
        if (i % 3 == 0)
            value = double(float(value));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.6g", value);
        QCOMPARE(QelNumberText::Real(value), QString::fromLatin1(expected));
    }
}

void TestNumberText::localeDoesNotMatter()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString underGerman = QelNumberText::Real(1013.25);
    // Restored before the comparison, because a failing QCOMPARE returns from the method at once.
    QLocale::setDefault(before);
    QCOMPARE(underGerman, QStringLiteral("1013.25"));

    // A comma locale of the C library, where the system has one installed.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        // A null result means the locale is not installed and leaves the current one in force.
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        char probe[16];
        // The probe shows that this locale really writes a comma; without it the comparison of the
        // text would prove nothing.
        std::snprintf(probe, sizeof probe, "%g", 0.5);
        const QString text = QelNumberText::Real(1013.25);
        std::setlocale(LC_NUMERIC, "C");
        QCOMPARE(QString::fromLatin1(probe), QStringLiteral("0,5"));
        QCOMPARE(text, QStringLiteral("1013.25"));
        return;
    }
    std::setlocale(LC_NUMERIC, "C");
    qInfo("no comma locale of the C library is installed: only Qt's default locale was changed");
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
