#include "Application/QelConstants.h"
#include "Prediction/QelCalculation.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <memory>

using ComplexChannelResponse = std::complex<double>;

// The combination of an output's stages: processor and total responses, the
// plotted curves by workspace mode, and the room and processor curves.
class TestChannelResponse : public QObject
{
    Q_OBJECT

    QelCalculation *calc = nullptr;
    std::unique_ptr<QelOutputChannel> channel;
    QelChannelSettingsItem *settings = nullptr;

    static float db(ComplexChannelResponse z) { return float(20.0 * std::log10(std::abs(z))); }
    static double degrees(ComplexChannelResponse z) { return std::atan2(z.imag(), z.real()) * 180.0 / double(3.14159274f); }
    static QVector<ComplexChannelResponse> ramp(double step, double phaseStep)
    {
        QVector<ComplexChannelResponse> v;
        for (int i = 0; i < 512; ++i)
            v.append(std::polar(1.0 + step * (i % 7), phaseStep * (i % 11)));
        return v;
    }
    QelProjectSettings *project() const
    {
        return QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings;
    }

    // Every stage a distinct, recognisable response.
    void distinctStages()
    {
        QVector<ComplexChannelResponse> *stages[] = {&channel->highPassResponse, &channel->lowPassResponse,
                                      &channel->parametricResponse, &channel->ystrelResponse,
                                      &channel->quorvelResponse, &channel->allPassResponse,
                                      &channel->arrayCorrectionResponse, &channel->vrskAllPassResponse};
        double k = 0.01;
        for (QVector<ComplexChannelResponse> *stage : stages) {
            *stage = ramp(k, 3 * k);
            k += 0.01;
        }
        channel->atmosphericResponse = ramp(0.2, 0.5);
        channel->delayIntegrationAllPassResponse = ramp(-0.05, -0.7);
    }
    ComplexChannelResponse chainAt(int i) const
    {
        return channel->highPassResponse[i] * channel->lowPassResponse[i] * channel->parametricResponse[i]
               * channel->ystrelResponse[i] * channel->quorvelResponse[i] * channel->allPassResponse[i]
               * channel->arrayCorrectionResponse[i] * channel->vrskAllPassResponse[i];
    }

private slots:
    void init()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        calc = QelCalculation::GetInstance();
        settings = new QelChannelSettingsItem("Out 1", 0.0f, 0.0f, QelConst::DELAY_MILLISECONDS, true, "Off", false,
                                              "", 100.0f, false, 10000.0f, false, 30.0f, false, "1.0", "Off");
        channel.reset(new QelOutputChannel(true, true, true, true, settings, nullptr, nullptr, nullptr, nullptr,
                                           nullptr));
    }
    void cleanup()
    {
        channel.reset();
        QelProjectManager::DeleteInstance();
        QelCalculation::DeleteCalculationInstance();
    }

    void unityStagesGiveFlatCurves()
    {
        for (QVector<ComplexChannelResponse> *stage : {&channel->highPassResponse, &channel->parametricResponse})
            stage->clear(); // empty stages count as unity
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->frequencyList, calc->frequencyVector);
        QCOMPARE(channel->magnitudeList, QVector<float>(512, 0.0f));
        QCOMPARE(channel->phaseList, QVector<float>(512, 0.0f));
        QCOMPARE(channel->totalResponse, QVector<ComplexChannelResponse>(512, ComplexChannelResponse(1.0, 0.0)));
        QCOMPARE(channel->processorResponse, QVector<ComplexChannelResponse>(512, ComplexChannelResponse(1.0, 0.0)));
    }

    // The processor response is always the full product; the plotted point
    // is taken before or after the atmospheric and delay-integration parts.
    void displayOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("atmospheric");
        QTest::addColumn<bool>("showsAtmospheric");
        QTest::addColumn<bool>("showsDelayIntegration");
        QTest::newRow("development") << 0 << false << false << true;
        QTest::newRow("development with atmosphere") << 0 << true << true << true;
        QTest::newRow("in-house") << 1 << false << false << false;
        QTest::newRow("public with atmosphere") << 2 << true << true << false;
    }
    void displayOrder()
    {
        QFETCH(int, mode);
        QFETCH(bool, atmospheric);
        QFETCH(bool, showsAtmospheric);
        QFETCH(bool, showsDelayIntegration);
        project()->applicationMode = mode;
        project()->atmosCorrResponse = atmospheric;
        settings->setIsDIPolarityNormal(false);
        distinctStages();
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->magnitudeList.size(), 512);
        for (int i = 0; i < 512; i += 5) {
            const ComplexChannelResponse full = chainAt(i) * channel->atmosphericResponse[i]
                                 * -channel->delayIntegrationAllPassResponse[i];
            QVERIFY(std::abs(channel->processorResponse[i] - full) < 1e-12 * std::abs(full));
            ComplexChannelResponse shown = chainAt(i);
            if (showsAtmospheric)
                shown *= channel->atmosphericResponse[i];
            if (showsDelayIntegration)
                shown *= -channel->delayIntegrationAllPassResponse[i];
            QVERIFY(std::fabs(channel->magnitudeList[i] - db(shown)) < 1e-5f);
            // Near +-180 degrees either sign may come out of the rounding.
            QVERIFY(std::fabs(std::remainder(double(channel->phaseList[i]) - degrees(shown), 360.0)) < 1e-4);
            QCOMPARE(channel->equalisedResponse[i], channel->filterChainResponse[i]);
        }
    }

    // The delay-integration polarity counts only with equalisation enabled.
    void delayIntegrationPolarityNeedsEqualisation()
    {
        settings->setIsDIPolarityNormal(false);
        channel->setIsEqualisationEnabled(false);
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->processorResponse[100], ComplexChannelResponse(1.0, 0.0));
        channel->setIsEqualisationEnabled(true);
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->processorResponse[100], ComplexChannelResponse(-1.0, 0.0));
    }

    void invertedPolarity()
    {
        settings->setIsPolarityNormal(false);
        calc->UpdateMagnitudeAndPhase(channel.get());
        for (int i = 0; i < 512; ++i) {
            QCOMPARE(std::fabs(channel->phaseList[i]), 180.0f);
            QCOMPARE(channel->magnitudeList[i], 0.0f);
            QCOMPARE(channel->totalResponse[i], ComplexChannelResponse(-1.0, 0.0));
            QCOMPARE(channel->polarityResponse[i], ComplexChannelResponse(-1.0, 0.0));
        }
    }

    void gainScalesOnlyTheTotal()
    {
        settings->setGain(-6.0f);
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->magnitudeList, QVector<float>(512, 0.0f));
        for (const ComplexChannelResponse &z : channel->totalResponse)
            QVERIFY(std::abs(z - ComplexChannelResponse(std::pow(10.0, -6.0 / 20.0), 0.0)) < 1e-12);
        QVERIFY(std::fabs(std::abs(channel->totalResponse[0]) - 0.501) < 0.0005);
    }

    // The delay rotates the total response by -2 pi f tau with the
    // single-precision pi; a delay kept in another unit is converted first.
    void delayRotation_data()
    {
        QTest::addColumn<float>("delay");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("milliseconds");
        QTest::newRow("1 ms") << 1.0f << QelConst::DELAY_MILLISECONDS << 1.0;
        QTest::newRow("feet") << 10.0f << QelConst::DELAY_FEET << double(float(10.0 * 0.88811));
        QTest::newRow("48 kHz samples") << 48.0f << QelConst::DELAY_SAMPLES_48K << double(float(48.0 * 0.02083333));
        QTest::newRow("96 kHz samples") << 96.0f << QelConst::DELAY_SAMPLES_96K << double(float(96.0 * 0.01041667));
    }
    void delayRotation()
    {
        QFETCH(float, delay);
        QFETCH(QString, unit);
        QFETCH(double, milliseconds);
        settings->setDelay(delay);
        settings->setdelayTimeUnit(unit);
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->magnitudeList, QVector<float>(512, 0.0f));
        QCOMPARE(channel->phaseList, QVector<float>(512, 0.0f));
        const double pi = double(3.14159274f);
        for (int i = 0; i < 512; i += 3) {
            const double f = double(calc->frequencyVector[i]);
            const ComplexChannelResponse expected = std::polar(1.0, -2.0 * pi * f * milliseconds / 1000.0);
            QVERIFY(std::abs(channel->totalResponse[i] - expected) < 1e-9);
        }
        if (unit == QelConst::DELAY_MILLISECONDS) {
            QVERIFY(std::abs(channel->totalResponse[256] - ComplexChannelResponse(-1.0, 0.0)) < 1e-6);  // 500 Hz: -180 degrees
            QVERIFY(std::abs(channel->totalResponse[304] - ComplexChannelResponse(1.0, 0.0)) < 1e-6);   // 1 kHz: -360 degrees
        }
    }

    void roomAndProcessorCurves()
    {
        distinctStages();
        settings->setGain(3.0f);
        settings->setDelay(2.0f);
        calc->UpdateMagnitudeAndPhase(channel.get());
        calc->resultResponse = ramp(0.3, 0.9);
        calc->CalculateRoomProcessorFrequencyResponse(channel.get());
        QCOMPARE(calc->roomAmplitude.size(), 512);
        for (int i = 0; i < 512; i += 7) {
            const ComplexChannelResponse room = calc->resultResponse[i] / channel->totalResponse[i];
            QCOMPARE(calc->roomAmplitude[i], db(room));
            QCOMPARE(calc->roomPhase[i], float(std::atan2(room.imag(), room.real()) * (180.0 / double(calc->piValue))));
            QCOMPARE(calc->processorAmplitude[i], db(channel->processorResponse[i]));
            QCOMPARE(calc->invertedProcessorMagnitude[i], db(1.0 / channel->processorResponse[i]));
        }

        // Alone, the processor curves leave the room curves as they were.
        calc->processorAmplitude.clear();
        calc->CalculateDefaultProcessorFrequencyResponse(channel.get());
        QCOMPARE(calc->processorAmplitude.size(), 512);
        QCOMPARE(calc->roomAmplitude.size(), 512);

        // No result: nothing changes.
        calc->resultResponse.clear();
        calc->roomAmplitude = {1.0f};
        calc->CalculateRoomProcessorFrequencyResponse(channel.get());
        QCOMPARE(calc->roomAmplitude, QVector<float>{1.0f});
    }

    void mutedChannelHasNoCurves()
    {
        calc->UpdateMagnitudeAndPhase(channel.get());
        settings->setIsMuted(true);
        calc->resultResponse = ramp(0.3, 0.9);
        calc->CalculateRoomProcessorFrequencyResponse(channel.get());
        QVERIFY(calc->roomAmplitude.isEmpty() && calc->roomPhase.isEmpty());
        QVERIFY(calc->processorAmplitude.isEmpty() && calc->invertedProcessorMagnitude.isEmpty());
        calc->CalculateDefaultProcessorFrequencyResponse(channel.get());
        QVERIFY(calc->processorAmplitude.isEmpty() && calc->processorPhase.isEmpty());
        calc->CalculateRoomProcessorFrequencyResponse(nullptr);
        QVERIFY(calc->roomAmplitude.isEmpty());
    }

    void nothingWithoutProjectOrChannel()
    {
        calc->UpdateMagnitudeAndPhase(nullptr);
        QelProjectManager::DeleteInstance(); // no project open
        channel->magnitudeList = {5.0f};
        calc->UpdateMagnitudeAndPhase(channel.get());
        QCOMPARE(channel->magnitudeList, QVector<float>{5.0f});
    }
};

QTEST_MAIN(TestChannelResponse)
#include "tst_channel_response.moc"
