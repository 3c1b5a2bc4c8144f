// Speed of sound and air absorption against the standard's reference values.
#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include <QTest>

#include <cmath>
#include <vector>

// Compares the library's speed of sound and pure-tone absorption with fixed expected figures, then
// checks that the three absorption entry points give the same numbers. Each test passes its own
// air conditions and buffers, so the tests share no data; initTestCase runs ahead of them and
// initialises the library. Coefficients come back in dB per metre, hence the factor 1000 wherever
// they meet a dB/km figure.
class TstTeskAir : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase() { TeskLib_initialize(); }

  void soundSpeed()
  {
    QCOMPARE(getSoundSpeed(20.0, 0.0, 101325.0), 343.2);
    const double c = getSoundSpeed(20.0, 50.0, 101325.0);
    QVERIFY2(std::fabs(c - 343.833) < 1e-3, qPrintable(QString::number(c, 'g', 10)));
    // In dry air the temperature factor alone is left, so 0 °C gives 343.2 * sqrt(273.15 /
    // 293.15), about 331.29 m/s.
    QCOMPARE(getSoundSpeed(0.0, 0.0, 101325.0), 343.2 * std::sqrt(273.15 / 293.15));
  }

  void absorptionReferenceValues_data()
  {
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("dBPerKm");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("1 kHz") << 1000.0 << 101325.0 << 4.66 << 0.01;
    QTest::newRow("4 kHz") << 4000.0 << 101325.0 << 29.7 << 0.1;
    QTest::newRow("8 kHz") << 8000.0 << 101325.0 << 105.3 << 0.1;
    QTest::newRow("16 kHz") << 16000.0 << 101325.0 << 364.5 << 0.1;
    QTest::newRow("4 kHz at 90 kPa") << 4000.0 << 90000.0 << 29.4 << 0.1;
    QTest::newRow("0 Hz") << 0.0 << 101325.0 << 0.0 << 0.0;
  }
  void absorptionReferenceValues()
  {
    QFETCH(double, f);
    QFETCH(double, pressure);
    QFETCH(double, dBPerKm);
    QFETCH(double, tolerance);
    // Starts at -1 so that an output the call never wrote cannot pass as the 0 dB expected at 0
    // Hz.
    double a = -1.0;
    int32_T n = 1, out = 0;
    c_getAirAtenuationCoeff(&f, &n, 20.0, 50.0, pressure, &a, &out);
    QCOMPARE(out, 1);
    QVERIFY2(std::fabs(a * 1000.0 - dBPerKm) <= tolerance, qPrintable(QString::number(a * 1000.0, 'g', 8)));
    if (f == 0.0)
      QCOMPARE(a, 0.0);
  }

  void variantsAgree()
  {
    std::vector<double> axis(512), big(65537), a512(512), a65537(65537), aN(512);
    // 48 steps per octave around index 256: about 12.4 Hz at index 0, 500 Hz at 256.
    for (int i = 0; i < 512; ++i)
      axis[size_t(i)] = 500.0 * std::pow(2.0, (i - 256) / 48.0);
    // The step is 48000 / 131072 Hz, so the last index, 65536, falls on 24000 Hz.
    for (int k = 0; k < 65537; ++k)
      big[size_t(k)] = k * 0.3662109375;
    getAirAtenuationCoeff(axis.data(), 12.0, 30.0, 95000.0, a512.data());
    b_getAirAtenuationCoeff(big.data(), 12.0, 30.0, 95000.0, a65537.data());
    int32_T n = 512, out = 0;
    c_getAirAtenuationCoeff(axis.data(), &n, 12.0, 30.0, 95000.0, aN.data(), &out);
    QCOMPARE(out, 512);
    for (int i = 0; i < 512; ++i)
      QCOMPARE(aN[size_t(i)], a512[size_t(i)]);
    QCOMPARE(a65537[0], 0.0);
    // 12000 Hz is bin 32768 of the spectrum grid.
    double f = 12000.0, one = 0.0;
    n = 1;
    c_getAirAtenuationCoeff(&f, &n, 12.0, 30.0, 95000.0, &one, &out);
    QCOMPARE(a65537[32768], one);

    n = 0;
    // Preset to 7 so that the 0 below must have been written by the call.
    out = 7;
    c_getAirAtenuationCoeff(axis.data(), &n, 20.0, 50.0, 101325.0, aN.data(), &out);
    QCOMPARE(out, 0);
  }
};

QTEST_GUILESS_MAIN(TstTeskAir)
#include "tst_tesk_air.moc"
