#include "Prediction/QelAirAttenTable.h"
#include "tests/Prediction/IsoAirAbsorption.h"
#include "tools/AirAtten/QelAirAttenFit.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace QelAirAtten;
using namespace QelAirAttenFit;

// The fit behind the air-absorption compensation table, and the table the
// build made with it, against the air's loss computed here from ISO 9613-1.
class TestAirAttenFit : public QObject
{
    Q_OBJECT

    static double isoLoss(int p, int d, int h, int t, double frequency)
    {
        return IsoAirAbsorption::dbPerMetre(frequency, airAtten_temperatureArray[t], airAtten_humidityArray[h],
                                            std::round(1000.0 * double(airAtten_pressureArray[p])))
               * airAtten_distanceArray[d];
    }

    // The last axis point up to 16 kHz whose ISO loss is at most the ceiling.
    static int isoBandTop(int p, int d, int h, int t, double ceilingDb)
    {
        int top = bandFirstPoint;
        while (top < 496 && isoLoss(p, d, h, t, axisFrequency(top + 1)) <= ceilingDb)
            ++top;
        return top;
    }

    static QString describe(const Cell &c)
    {
        return QString("%1 %2 %3 %4 %5 %6").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]).arg(c[5]);
    }

private slots:
    void lossIsIsoAbsorption_data()
    {
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("t");
        QTest::newRow("sea level, 30 m, 50 %, 20 C") << 0 << 14 << 25 << 20;
        QTest::newRow("87.6 kPa, 150 m, 10 %, 0 C") << 1 << 38 << 0 << 0;
        QTest::newRow("75.6 kPa, 2 m, 100 %, 45 C") << 2 << 0 << 35 << 45;
    }
    void lossIsIsoAbsorption()
    {
        QFETCH(int, p);
        QFETCH(int, d);
        QFETCH(int, h);
        QFETCH(int, t);
        const std::vector<double> loss = cellLoss(p, d, h, t);
        QCOMPARE(loss.size(), std::size_t(512));
        for (int k = 0; k < 512; k += 7) {
            const double expected = isoLoss(p, d, h, t, axisFrequency(k));
            QVERIFY2(std::fabs(loss[k] - expected) <= 1e-9 * (1.0 + expected), qPrintable(QString::number(k)));
        }
    }

    void bandEndsAtTheCeiling_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("top");
        // 2 m never loses 12 dB below 16 kHz; at 150 m and 10 % the band
        // ends low (the loss is already 3 dB at 1 kHz).
        QTest::newRow("2 m") << 0 << 25 << 496;
        QTest::newRow("100 m") << 33 << 25 << -1;
        QTest::newRow("150 m, 10 %") << 38 << 0 << -1;
    }
    void bandEndsAtTheCeiling()
    {
        QFETCH(int, d);
        QFETCH(int, h);
        QFETCH(int, top);
        const std::vector<double> loss = cellLoss(0, d, h, 20);
        const int found = bandTopPoint(loss);
        if (top >= 0)
            QCOMPARE(found, top);
        QVERIFY(found >= bandFirstPoint && found <= 496);
        QVERIFY(loss[found] <= bandCeilingDb || found == bandFirstPoint);
        if (found < 496)
            QVERIFY(loss[found + 1] > bandCeilingDb);
        QCOMPARE(found, isoBandTop(0, d, h, 20, bandCeilingDb));
    }

    // The fit, run at the four cells the table publishes, gives sections
    // whose response stays within the stated tolerance of the published
    // ones from 1 kHz to where the loss reaches 10 dB; it follows the loss
    // itself (within 0.3 dB) over its whole band and keeps the boost limit.
    void fitReproducesPublishedCells_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("2 m") << 0;
        QTest::newRow("30 m") << 1;
        QTest::newRow("100 m") << 2;
        QTest::newRow("150 m") << 3;
    }
    void fitReproducesPublishedCells()
    {
        QFETCH(int, index);
        const PublishedCell &published = QelAirAttenFit::publishedCells[std::size_t(index)];
        const int p = published.p, d = published.d, h = published.h, t = published.t;
        const Cell fit = fitCell(p, d, h, t);
        QVERIFY2(fit[0] <= fit[3], qPrintable(describe(fit)));

        const int publishedTop = isoBandTop(p, d, h, t, publishedBandCeilingDb);
        for (int k = bandFirstPoint; k <= publishedTop; ++k) {
            const double f = axisFrequency(k);
            const double ours = cellResponseDb(fit, f);
            const double theirs = cellResponseDb(published.bytes, f);
            QVERIFY2(std::fabs(ours - theirs) <= publishedToleranceDb,
                     qPrintable(QString("%1 Hz: fit %2 dB (%3), published %4 dB")
                                    .arg(f)
                                    .arg(ours)
                                    .arg(describe(fit))
                                    .arg(theirs)));
            // What the published cells themselves achieve.
            QVERIFY(std::fabs(theirs - isoLoss(p, d, h, t, f)) <= 0.5);
        }
        const int top = isoBandTop(p, d, h, t, bandCeilingDb);
        for (int k = bandFirstPoint; k < 512; ++k) {
            const double f = axisFrequency(k);
            const double ours = cellResponseDb(fit, f);
            if (k <= top)
                QVERIFY2(std::fabs(ours - isoLoss(p, d, h, t, f)) <= 0.3,
                         qPrintable(QString("%1 Hz: %2 dB against %3").arg(f).arg(ours).arg(isoLoss(p, d, h, t, f))));
            else
                QVERIFY2(ours <= boostLimitDb + 0.25, qPrintable(QString("%1 Hz: %2 dB").arg(f).arg(ours)));
        }
    }

    // The table the build embedded: its size, the published cells verbatim,
    // and in every other cell two sections that follow the cell's loss over
    // its band and keep the boost limit above it.
    void builtTable()
    {
        QFile file(QStringLiteral(KELD_AIR_ATTEN_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly), KELD_AIR_ATTEN_TABLE);
        const QByteArray bytes = file.readAll();
        QCOMPARE(std::size_t(bytes.size()), tableBytes);
        const auto cellAt = [&](int p, int d, int h, int t) {
            Cell c;
            std::copy_n(reinterpret_cast<const unsigned char *>(bytes.constData()) + cellOffset(p, d, h, t), 6,
                        c.begin());
            return c;
        };
        for (const PublishedCell &c : QelAirAttenFit::publishedCells)
            QCOMPARE(cellAt(c.p, c.d, c.h, c.t), c.bytes);

        // Loss per metre at every other axis point from 1 kHz up.
        std::vector<double> frequencies;
        for (int k = bandFirstPoint; k < 512; k += 2)
            frequencies.push_back(axisFrequency(k));
        double worst = 0.0, worstOver = -100.0;
        QString worstCell, overCell;
        for (int p = 0; p < pressureCount; ++p)
            for (int h = 0; h < humidityCount; ++h)
                for (int t = 0; t < temperatureCount; ++t) {
                    std::vector<double> perMetre;
                    for (double f : frequencies)
                        perMetre.push_back(isoLoss(p, 0, h, t, f) / airAtten_distanceArray[0]);
                    for (int d = 0; d < distanceCount; ++d) {
                        const bool isPublished = std::any_of(
                            QelAirAttenFit::publishedCells.begin(), QelAirAttenFit::publishedCells.end(),
                            [&](const PublishedCell &c) { return c.p == p && c.d == d && c.h == h && c.t == t; });
                        if (isPublished)
                            continue;
                        const Cell cell = cellAt(p, d, h, t);
                        QVERIFY2(cell[0] <= cell[3], qPrintable(describe(cell)));
                        bool inBand = true;
                        for (std::size_t j = 0; j < frequencies.size(); ++j) {
                            const double loss = perMetre[j] * airAtten_distanceArray[d];
                            inBand = inBand && frequencies[j] <= 16000.0 && (loss <= bandCeilingDb || j == 0);
                            const double response = cellResponseDb(cell, frequencies[j]);
                            const double error = inBand ? std::fabs(response - loss) : 0.0;
                            const double over = inBand ? -100.0 : response - boostLimitDb;
                            // Named only when it is the worst so far: the loop visits
                            // every cell at every frequency.
                            const auto where = [&] {
                                return QString("p %1 d %2 h %3 t %4: %5 at %6 Hz")
                                    .arg(p)
                                    .arg(d)
                                    .arg(h)
                                    .arg(t)
                                    .arg(describe(cell))
                                    .arg(frequencies[j]);
                            };
                            if (error > worst) {
                                worst = error;
                                worstCell = where();
                            }
                            if (over > worstOver) {
                                worstOver = over;
                                overCell = where();
                            }
                        }
                    }
                }
        qInfo("largest error in a band %.3f dB (%s), largest rise over the boost limit %.3f dB (%s)", worst,
              qPrintable(worstCell), worstOver, qPrintable(overCell));
        QVERIFY2(worst <= 0.5, qPrintable(worstCell));
        QVERIFY2(worstOver <= 0.3, qPrintable(overCell)); // between the fit's points
    }
};

QTEST_GUILESS_MAIN(TestAirAttenFit)
#include "tst_air_atten_fit.moc"
