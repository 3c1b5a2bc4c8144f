#include "Application/QelUISettings.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"

#include <QTest>

#include <cmath>
#include <type_traits>

// The calculation singleton: its life, its two frequency axes, the all-pass
// defaults, its folders and the library wrapper's settings.
class TestCalculation : public QObject
{
    Q_OBJECT

    static QString appData() { return QelUISettings::GetInstance()->getAppDataLocalDir(); }

private slots:
    void cleanup()
    {
        QelCalculation::DeleteCalculationInstance();
        QDir(appData() + "/Development Speaker Data").removeRecursively();
    }

    void instanceIsSharedUntilDeleted()
    {
        QelCalculation::DeleteCalculationInstance(); // none yet: nothing happens
        QelCalculation *first = QelCalculation::GetInstance();
        QCOMPARE(QelCalculation::GetInstance(), first);
        QVERIFY(first->teskLib);
        first->generatorLevel = 6.0;
        first->frequencyVector.clear();
        first->cancelRequested = true;
        QelCalculation::DeleteCalculationInstance();
        QelCalculation *second = QelCalculation::GetInstance();
        QCOMPARE(second->generatorLevel, 0.0);
        QCOMPARE(second->frequencyVector.size(), 512);
        QVERIFY(!second->cancelRequested);
        QVERIFY(!second->allPassResponsesEnabled);
        QVERIFY(!second->isKMic);
        QVERIFY(second->parametricFrequencies && second->parametricFrequencies->isEmpty());
        QVERIFY(second->speakerPositions && second->micPositions && second->mapSpeakerPositions
                && second->virtualSpeakerPositions);
    }

    void cancelFlagIsAtomic()
    {
        using Flag = decltype(QelCalculation::GetInstance()->cancelRequested);
        QVERIFY((std::is_same<Flag, std::atomic<bool>>::value));
    }

    void roundedAxis_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("value");
        QTest::newRow("first") << 0 << 12.4f;
        QTest::newRow("second") << 1 << 12.6f;
        QTest::newRow("third") << 2 << 12.8f;
        QTest::newRow("500 Hz") << 256 << 500.0f;
        QTest::newRow("1 kHz") << 304 << 1000.0f;
        QTest::newRow("4 kHz") << 400 << 4000.0f;
        QTest::newRow("last") << 511 << 19869.7f;
    }
    void roundedAxis()
    {
        QFETCH(int, index);
        QFETCH(float, value);
        const QVector<float> &axis = QelCalculation::GetInstance()->frequencyVector;
        QCOMPARE(axis.size(), 512);
        QCOMPARE(axis.at(index), value);
    }

    // Every point is the exact value rounded to 0.1 Hz the single-precision
    // way: value * 10 in float, plus a half, rounded down, divided by 10.
    void roundedAxisFollowsExactOne()
    {
        const QelCalculation *calc = QelCalculation::GetInstance();
        for (int i = 0; i < 512; ++i) {
            const float exact = float(500.0 * std::pow(2.0, (i - 256) / 48.0));
            const float expected = float(std::floor(double(exact * 10.0f) + 0.5)) / 10.0f;
            QCOMPARE(calc->frequencyVector.at(i), expected);
            QVERIFY(calc->frequencyVector.at(i) > (i ? calc->frequencyVector.at(i - 1) : 0.0f));
        }
    }

    void exactAxis()
    {
        const QVector<double> &axis = QelCalculation::GetInstance()->exactFrequencyVector;
        QCOMPARE(axis.size(), 512);
        QCOMPARE(axis.at(256), 500.0);
        QCOMPARE(axis.at(400), 4000.0);
        QVERIFY(std::fabs(axis.at(0) - 12.401570718501562) < 1e-12);
        QVERIFY(std::fabs(axis.at(511) - 19869.724993175743) < 1e-9);
        for (int i = 1; i < 512; ++i)
            QVERIFY(std::fabs(axis.at(i) / axis.at(i - 1) - std::pow(2.0, 1.0 / 48.0)) < 1e-12);
    }

    void frequencyVectorRange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<float>>("expected");
        QTest::newRow("none") << 0 << QVector<float>{};
        QTest::newRow("negative") << -4 << QVector<float>{};
        QTest::newRow("three") << 3 << QVector<float>{12.4f, 12.6f, 12.8f};
    }
    void frequencyVectorRange()
    {
        QFETCH(int, count);
        QFETCH(QVector<float>, expected);
        QelCalculation *calc = QelCalculation::GetInstance();
        calc->FrequencyVectorRange(count);
        QCOMPARE(calc->frequencyVector, expected);
        QCOMPARE(calc->exactFrequencyVector.size(), 512); // untouched
    }

    void allPassDefaults()
    {
        const QelCalculation *calc = QelCalculation::GetInstance();
        const QList<float> delayIntegration{32, 64, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400};
        QCOMPARE(calc->delayIntegrationAllPassFrequencies.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
        QCOMPARE(calc->delayIntegrationAllPassFrequencies.values(), delayIntegration);
        QCOMPARE(calc->delayIntegrationAllPassFrequencies.value(10), 2806.0f);
        QCOMPARE(calc->delayIntegrationAllPassFrequencies.value(13), 400.0f);
        QCOMPARE(calc->outputAllPassFrequencies.keys(), (QList<int>{0, 1, 2}));
        QCOMPARE(calc->outputAllPassFrequencies.values(), (QList<float>{32, 64, 128}));
        QCOMPARE(calc->delayIntegrationAllPassQs.size(), 14);
        QCOMPARE(calc->outputAllPassQs.size(), 3);
        for (float q : calc->delayIntegrationAllPassQs.values() + calc->outputAllPassQs.values())
            QCOMPARE(q, 1.0f);
    }

    void piIsSinglePrecision()
    {
        const float pi = QelCalculation::GetInstance()->piValue;
        QCOMPARE(pi, float(M_PI));
        QCOMPARE(double(pi), 3.1415927410125732);
    }

    // A missing sub-folder leaves its handle on the application-data folder;
    // a present one is entered.
    void folders()
    {
        const QString base = QDir(appData()).absolutePath();
        QDir(base + "/Development Speaker Data").removeRecursively();
        QVERIFY(QDir().mkpath(base + "/Speaker Data"));
        QelCalculation *calc = QelCalculation::GetInstance();
        QCOMPARE(calc->developmentSpeakerDataDir.absolutePath(), base);
        QCOMPARE(calc->speakerDataDir.absolutePath(), base + "/Speaker Data");
        QCOMPARE(calc->teskLib->speakerDataDir.absolutePath(), base + "/Speaker Data");

        QelCalculation::DeleteCalculationInstance();
        QVERIFY(QDir().mkpath(base + "/Development Speaker Data"));
        calc = QelCalculation::GetInstance();
        QCOMPARE(calc->developmentSpeakerDataDir.absolutePath(), base + "/Development Speaker Data");
    }

    // Data installed while the program runs, into a folder made after the
    // calculation was: its files are found without a restart.
    void folderMadeLaterIsSearched()
    {
        const QString base = QDir(appData()).absolutePath();
        QDir(base + "/Development Speaker Data").removeRecursively();
        QDir(base + "/Speaker Data").removeRecursively();
        QelCalculation::DeleteCalculationInstance();
        QelCalculation *calc = QelCalculation::GetInstance();
        const QMap<QString, QString> prefixes{{QStringLiteral("LATE"), QStringLiteral("L")}};
        QString reason;
        QCOMPARE(calc->DirectivityFilePath(QStringLiteral("LATE.pol3d"), prefixes, &reason), QString());
        QCOMPARE(reason, QStringLiteral("no such file"));

        QVERIFY(QDir().mkpath(base + "/Speaker Data"));
        QFile file(base + "/Speaker Data/LATE.pol3d");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        reason.clear();
        QCOMPARE(calc->DirectivityFilePath(QStringLiteral("LATE.pol3d"), prefixes, &reason),
                 base + "/Speaker Data/LATE.pol3d");
        QVERIFY(reason.isEmpty());
        QDir(base + "/Speaker Data").removeRecursively();
        QelCalculation::DeleteCalculationInstance();
    }

    void wrapperDefaults()
    {
        const QelTeskLib *lib = QelCalculation::GetInstance()->teskLib;
        QCOMPARE(lib->temperature, 20.0);
        QCOMPARE(lib->pressure, 101325.0);
        QCOMPARE(lib->humidity, 50.0);
        QVERIFY(lib->isEnvironmentOn);
        QVERIFY(lib->isDitheringOn);
        QCOMPARE(lib->dithering, 8.0);
        QCOMPARE(lib->sourceGroupParameter, 5.0);
        QCOMPARE(lib->inputSignalType, 0);
        QVERIFY(!lib->isCompensateGainAtMaxEq);
        QVERIFY(lib->impulseResponse.isEmpty() && lib->timeAxis.isEmpty());
        QCOMPARE(lib->impulseDelay, 0.0);
        QCOMPARE(lib->maxLinearPeakSpl, 0.0);
        QCOMPARE(lib->bandFrequencyCount, 0);
        QCOMPARE(lib->thirdOctaveCentres[0], 12.5);
        QCOMPARE(lib->thirdOctaveCentres[19], 1000.0);
        QCOMPARE(lib->thirdOctaveCentres[32], 20000.0);
    }

    void wrapperSetters()
    {
        QelTeskLib *lib = QelCalculation::GetInstance()->teskLib;
        lib->SetNaturalEnvironmentParameters(31.5, 12.0, 90000.0, false);
        QCOMPARE(lib->temperature, 31.5);
        QCOMPARE(lib->humidity, 12.0);
        QCOMPARE(lib->pressure, 90000.0);
        QVERIFY(!lib->isEnvironmentOn);
        lib->SetDitheringParameters(3.25, false);
        QCOMPARE(lib->dithering, 3.25);
        QVERIFY(!lib->isDitheringOn);
        lib->SetInputSignalType(2);
        QCOMPARE(lib->inputSignalType, 2);
        lib->SetCompensateGainAtMaxEq(true);
        QVERIFY(lib->isCompensateGainAtMaxEq);
    }

    void roundDecimal_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 12.3456 << 2 << 12.35;
        QTest::newRow("down") << 2.344 << 2 << 2.34;
        // Negative values round as positive ones do, halves away from zero.
        QTest::newRow("negative up") << -2.349 << 2 << -2.35;
        QTest::newRow("negative down") << -2.344 << 2 << -2.34;
        QTest::newRow("negative half") << -12.3456 << 2 << -12.35;
        QTest::newRow("negative whole") << -7.6 << 0 << -8.0;
        QTest::newRow("negative small") << -0.006 << 2 << -0.01;
        QTest::newRow("whole") << 7.6 << 0 << 8.0;
        QTest::newRow("one decimal") << 0.04 << 1 << 0.0;
        // The microphone's delay in milliseconds, to 0.01 ms.
        QTest::newRow("delay down") << 12.344 << 2 << 12.34;
        QTest::newRow("delay up") << 12.346 << 2 << 12.35;
        QTest::newRow("negative delay") << -0.125 << 2 << -0.13;
    }
    void roundDecimal()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QVERIFY2(std::fabs(QelTeskLib::roundDecimal(x, decimals) - expected) < 1e-9,
                 qPrintable(QString::number(QelTeskLib::roundDecimal(x, decimals), 'g', 17)));
    }

    void smallUtilities()
    {
        QCOMPARE(QelTeskLib::getRemainder(7.5, 2.0), 1.5);
        QCOMPARE(QelTeskLib::getRemainder(-7.5, 2.0), -1.5);
        QCOMPARE(QelTeskLib::getFftSize(), 131072);
    }
};

QTEST_GUILESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
