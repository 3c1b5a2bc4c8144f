#include "Prediction/QelAirAttenTable.h"
#include "Prediction/QelCalculation.h"
#include "Processor/QelOutputChannel.h"
#include "tests/Prediction/IsoAirAbsorption.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace QelAirAtten;

// The air-absorption compensation lookup: the nearest-cell rules of its
// axes, the value tables, the neutral all-zero table, and the built-in table
// that makes up for the air's loss.
class TestAirAttenLookup : public QObject
{
    Q_OBJECT

    QByteArray saved;

    // Every cell names its own position: distance, humidity, temperature
    // and pressure indices in bytes 0 to 3.
    static void fillWithPositions()
    {
        for (int p = 0; p < pressureCount; ++p)
            for (int d = 0; d < distanceCount; ++d)
                for (int h = 0; h < humidityCount; ++h)
                    for (int t = 0; t < temperatureCount; ++t) {
                        unsigned char *cell = QelCalculation::airAttenTable + cellOffset(p, d, h, t);
                        cell[0] = d;
                        cell[1] = h;
                        cell[2] = t;
                        cell[3] = p;
                        cell[4] = 255;
                        cell[5] = 170;
                    }
    }

    struct Found
    {
        int p, d, h, t;
    };
    static int indexOf(const std::array<float, 256> &values, float v)
    {
        for (int i = 0; i < 256; ++i)
            if (values[i] == v)
                return i;
        return -1;
    }
    static Found lookup(int p, float humidity, float temperature, float distance)
    {
        float gainFactor = 1.0f;
        QVector<float> f, bw, g;
        QelCalculation::GetInstance()->findParametricCoefficients(p, humidity, temperature, distance, gainFactor, f,
                                                                 bw, g);
        return {indexOf(airAtten_FcVector(), f.value(1)), indexOf(airAtten_FcVector(), f.value(0)),
                indexOf(airAtten_Octave3dBVector(), bw.value(0)), int(std::lround(g.value(0) * 17.0f))};
    }

private slots:
    void init()
    {
        // Constructed first: its construction loads the built-in table over
        // whatever a test writes into it.
        QelCalculation::GetInstance();
        saved = QByteArray(reinterpret_cast<const char *>(QelCalculation::airAttenTable), int(tableBytes));
    }
    void cleanup()
    {
        std::memcpy(QelCalculation::airAttenTable, saved.constData(), tableBytes);
        QelCalculation::DeleteCalculationInstance();
    }

    void valueTables()
    {
        QCOMPARE(tableBytes, std::size_t(1162512));
        QCOMPARE(airAtten_FcVector()[0], 1000.0f);
        QCOMPARE(airAtten_FcVector()[255], 20000.0f);
        QCOMPARE(airAtten_Octave3dBVector()[0], 0.3f);
        QCOMPARE(airAtten_Octave3dBVector()[255], 4.0f);
        QCOMPARE(airAtten_GaindBVector()[255], 15.0f);
        QCOMPARE(airAtten_GaindBVector()[17], 1.0f);
        // The published cells' sections: 216 -> 12.65 kHz, 174 -> 2.825 octaves, 207 -> 12.18 dB.
        QVERIFY(std::fabs(airAtten_FcVector()[216] - 12650.0f) < 5.0f);
        QVERIFY(std::fabs(airAtten_Octave3dBVector()[174] - 2.825f) < 0.0005f);
        QVERIFY(std::fabs(airAtten_GaindBVector()[207] - 12.18f) < 0.005f);
        QCOMPARE(cellOffset(1, 0, 0, 0), std::size_t(6 * 64584));
        QCOMPARE(cellOffset(0, 1, 0, 0), std::size_t(6 * 1656));
        QCOMPARE(cellOffset(2, 38, 35, 45) + 6, tableBytes);
    }

    void axisRules_data()
    {
        QTest::addColumn<int>("pressure");
        QTest::addColumn<float>("humidity");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<float>("distance");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("t");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("midpoint takes the lower") << 0 << 0.5f << 20.0f << 3.0f << 0 << 0 << 25 << 20;
        QTest::newRow("just past the midpoint") << 0 << 0.5f << 20.0f << 3.01f << 0 << 1 << 25 << 20;
        QTest::newRow("below the first") << 0 << 0.5f << 20.0f << 1.0f << 0 << 0 << 25 << 20;
        QTest::newRow("beyond the last") << 0 << 0.5f << 20.0f << 200.0f << 0 << 0 << 25 << 20;
        QTest::newRow("on an element closing a pair") << 0 << 0.5f << 20.0f << 30.0f << 0 << 14 << 25 << 20;
        QTest::newRow("last distance") << 1 << 0.5f << 20.0f << 150.0f << 1 << 38 << 25 << 20;
        QTest::newRow("distance NaN") << 2 << 0.5f << 20.0f << nan << 2 << 0 << 25 << 20;
        QTest::newRow("too warm") << 0 << 0.5f << 46.0f << 10.0f << 0 << 4 << 25 << 0;
        QTest::newRow("too cold") << 0 << 0.5f << -5.0f << 10.0f << 0 << 4 << 25 << 0;
        QTest::newRow("temperature midpoint") << 0 << 0.5f << 20.5f << 10.0f << 0 << 4 << 25 << 20;
        QTest::newRow("temperature NaN") << 0 << 0.5f << nan << 10.0f << 0 << 4 << 25 << 0;
        QTest::newRow("too dry") << 0 << 0.05f << 20.0f << 10.0f << 0 << 4 << 0 << 20;
        QTest::newRow("humidity as a fraction") << 0 << 0.53f << 20.0f << 10.0f << 0 << 4 << 26 << 20;
        QTest::newRow("saturated") << 0 << 1.0f << 20.0f << 10.0f << 0 << 4 << 35 << 20;
        QTest::newRow("humidity in percent is out of range") << 0 << 50.0f << 20.0f << 10.0f << 0 << 4 << 0 << 20;
        QTest::newRow("pressure above the rows is clamped") << 5 << 0.5f << 20.0f << 10.0f << 2 << 4 << 25 << 20;
        QTest::newRow("pressure below the rows is clamped") << -1 << 0.5f << 20.0f << 10.0f << 0 << 4 << 25 << 20;
    }
    void axisRules()
    {
        QFETCH(int, pressure);
        QFETCH(float, humidity);
        QFETCH(float, temperature);
        QFETCH(float, distance);
        QFETCH(int, p);
        QFETCH(int, d);
        QFETCH(int, h);
        QFETCH(int, t);
        fillWithPositions();
        const Found found = lookup(pressure, humidity, temperature, distance);
        QCOMPARE(found.d, d);
        QCOMPARE(found.h, h);
        QCOMPARE(found.t, t);
        QCOMPARE(found.p, p);
    }

    void gainFactorAndAppending()
    {
        fillWithPositions();
        QelCalculation *calc = QelCalculation::GetInstance();
        int p = 0;
        float humidity = 0.5f, temperature = 20.0f, distance = 30.0f, half = 0.5f, none = 0.0f;
        QVector<float> f, bw, g;
        calc->findParametricCoefficients(p, humidity, temperature, distance, half, f, bw, g);
        calc->findParametricCoefficients(p, humidity, temperature, distance, none, f, bw, g);
        QCOMPARE(f.size(), 4);
        QCOMPARE(bw.size(), 4);
        QCOMPARE(g.size(), 4);
        QCOMPARE(g[0], 0.5f * airAtten_GaindBVector()[20]);
        QCOMPARE(g[1], 0.5f * airAtten_GaindBVector()[170]);
        QCOMPARE(g[2], 0.0f);
        QCOMPARE(g[3], 0.0f);
        QCOMPARE(f[2], airAtten_FcVector()[14]);
        QCOMPARE(f[3], airAtten_FcVector()[0]);
        QCOMPARE(bw[3], 4.0f);
    }

    // An all-zero table gives two 1 kHz, 0.3-octave, 0 dB sections whose
    // response is exactly unity: the correction does nothing.
    void zeroTableIsNeutral()
    {
        std::memset(QelCalculation::airAttenTable, 0, tableBytes);
        QelCalculation *calc = QelCalculation::GetInstance();
        int p = 1;
        float humidity = 0.3f, temperature = 12.0f, distance = 77.0f, full = 1.0f;
        calc->parametricFrequencies->clear();
        calc->parametricBandwidths->clear();
        calc->parametricGains->clear();
        calc->findParametricCoefficients(p, humidity, temperature, distance, full, *calc->parametricFrequencies,
                                         *calc->parametricBandwidths, *calc->parametricGains);
        QCOMPARE(*calc->parametricFrequencies, (QVector<float>{1000.0f, 1000.0f}));
        QCOMPARE(*calc->parametricBandwidths, (QVector<float>{0.3f, 0.3f}));
        QCOMPARE(*calc->parametricGains, (QVector<float>{0.0f, 0.0f}));
        QelOutputChannel channel(false, false, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        calc->ComputePQ44(&channel, false);
        QCOMPARE(channel.atmosphericResponse.size(), 512);
        for (const std::complex<double> &z : channel.atmosphericResponse)
            QVERIFY(std::abs(z - 1.0) < 1e-15); // numerator and denominator coincide
    }

    // The program carries the table: loading fills it byte for byte from
    // the resource, and a load leaves nothing of what was there before.
    void loadFillsTableFromResource()
    {
        QelCalculation::airAttenTable[12345] = 77;
        QFile resource(":/FilterData/atmos.bin");
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        QCOMPARE(std::size_t(bytes.size()), tableBytes);
        QVERIFY(QelCalculation::loadAirAttenTable());
        QVERIFY(bytes == QByteArray(reinterpret_cast<const char *>(QelCalculation::airAttenTable), int(tableBytes)));
    }

    // The atmospheric correction end to end: the calculation loads the
    // table, the lookup gives the sections for the project's atmosphere and
    // the equaliser model turns them into a response that makes up for the
    // air's loss (ISO 9613-1, computed here) from 1 kHz up to where the loss
    // reaches 10 dB.
    void correctionMakesUpForAirLoss_data()
    {
        QTest::addColumn<int>("pressure");
        QTest::addColumn<float>("humidity");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<float>("distance");
        QTest::newRow("sea level, 30 m, 50 %, 20 C") << 0 << 0.5f << 20.0f << 30.0f;
        QTest::newRow("sea level, 100 m, 50 %, 20 C") << 0 << 0.5f << 20.0f << 100.0f;
        QTest::newRow("87.6 kPa, 60 m, 30 %, 10 C") << 1 << 0.3f << 10.0f << 60.0f;
        QTest::newRow("75.6 kPa, 8 m, 80 %, 35 C") << 2 << 0.8f << 35.0f << 8.0f;
        QTest::newRow("sea level, 150 m, 12 %, 3 C") << 0 << 0.12f << 3.0f << 150.0f;
    }
    void correctionMakesUpForAirLoss()
    {
        QFETCH(int, pressure);
        QFETCH(float, humidity);
        QFETCH(float, temperature);
        QFETCH(float, distance);
        std::memset(QelCalculation::airAttenTable, 0, tableBytes);
        QelCalculation::DeleteCalculationInstance();
        QelCalculation *calc = QelCalculation::GetInstance(); // loads the table
        const double pascals = std::round(1000.0 * double(airAtten_pressureArray[pressure]));
        const auto loss = [&](double f) {
            return IsoAirAbsorption::dbPerMetre(f, temperature, 100.0 * double(humidity), pascals) * distance;
        };

        calc->parametricFrequencies->clear();
        calc->parametricBandwidths->clear();
        calc->parametricGains->clear();
        int p = pressure;
        float h = humidity, t = temperature, d = distance, full = 1.0f;
        calc->findParametricCoefficients(p, h, t, d, full, *calc->parametricFrequencies, *calc->parametricBandwidths,
                                         *calc->parametricGains);
        QelOutputChannel channel(false, false, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        calc->ComputePQ44(&channel, false);
        QCOMPARE(channel.atmosphericResponse.size(), 512);
        int checked = 0;
        for (int i = 304; i < 512; ++i) { // from 1 kHz up
            const double f = calc->exactFrequencyVector[i];
            if (f > 16000.0 || loss(f) > 10.0)
                break;
            const double response = 20.0 * std::log10(std::abs(channel.atmosphericResponse[i]));
            QVERIFY2(std::fabs(response - loss(f)) <= 0.5,
                     qPrintable(QString("%1 Hz: %2 dB against a loss of %3 dB").arg(f).arg(response).arg(loss(f))));
            ++checked;
        }
        QVERIFY(checked >= 24); // half an octave at least
    }
};

QTEST_GUILESS_MAIN(TestAirAttenLookup)
#include "tst_air_atten_lookup.moc"
