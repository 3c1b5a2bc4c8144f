// The combination of a processor output's stages: its processor response,
// the curves the processor window plots, the total response with gain and
// delay, and the room and processor curves of the response viewer.
#include "Prediction/QelCalculation.h"

#include "Application/QelMathUtils.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <cmath>

namespace {

using Complex = std::complex<double>;

// An empty stage is unity.
void multiplyBy(Complex &point, const QVector<Complex> &stage, int i)
{
    // A stage that is not empty has to reach index i, as at() has no fallback value.
    if (!stage.isEmpty())
        point *= stage.at(i);
}

} // namespace

// The factor 20 treats the value as an amplitude ratio: 10 gives 20 dB, 0.5 about -6.02 dB, and
// zero gives minus infinity.
float QelCalculation::decibels(std::complex<double> z)
{
    return float(20.0 * std::log10(std::abs(z)));
}

// The angle comes back wrapped between -180 and 180 degrees; nothing is unwrapped from one
// frequency to the next.
float QelCalculation::degrees(std::complex<double> z) const
{
    return float(std::atan2(z.imag(), z.real()) * (180.0 / double(piValue)));
}

// Without a channel, or an active project with settings, the lists of the last update stay as they
// were. Otherwise they are rebuilt together, one entry per frequency.
void QelCalculation::UpdateMagnitudeAndPhase(QelOutputChannel *channel)
{
    if (!channel)
        return;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !project->projectSettings)
        return;
    const bool development = project->projectSettings->IsDevelopmentMode();
    const bool displayAtmospheric = project->projectSettings->atmosCorrResponse;
    const QelChannelSettingsItem *settings = channel->getChannelSettings();
    const bool polarityNormal = !settings || settings->getIsPolarityNormal();
    // The inversion belongs to delay integration, so it counts only with equalisation enabled; a
    // channel without settings is treated as normal in both polarities.
    const bool delayIntegrationInverted =
        channel->getIsEqualisationEnabled() && settings && !settings->getIsDIPolarityNormal();

    const int n = frequencyVector.size();
    channel->frequencyList.resize(0);
    channel->magnitudeList.resize(0);
    channel->phaseList.resize(0);
    const Complex one(1.0, 0.0);
    channel->filterChainResponse.fill(one, n);
    channel->equalisedResponse.fill(one, n);
    channel->polarityResponse.fill(one, n);
    channel->processorResponse.fill(one, n);

    for (int i = 0; i < n; ++i) {
        channel->frequencyList.append(frequencyVector.at(i));
        Complex &chain = channel->filterChainResponse[i];
        for (const QVector<Complex> *stage :
             {&channel->highPassResponse, &channel->lowPassResponse, &channel->parametricResponse,
              &channel->ystrelResponse, &channel->quorvelResponse, &channel->allPassResponse,
              &channel->arrayCorrectionResponse})
            multiplyBy(chain, *stage, i);
        channel->equalisedResponse[i] *= chain;
        Complex &polarity = channel->polarityResponse[i];
        polarity *= channel->equalisedResponse[i];
        if (!polarityNormal)
            polarity = -polarity;

        Complex &point = channel->processorResponse[i];
        point *= polarity;
        multiplyBy(point, channel->vrskAllPassResponse, i);

        // The order of these steps against display() decides what the plotted curves contain. The
        // multiplications commute, so processorResponse ends with both stages in it whichever
        // branch runs.
        auto delayIntegration = [&] {
            multiplyBy(point, channel->delayIntegrationAllPassResponse, i);
            if (delayIntegrationInverted)
                point = -point;
        };
        auto atmospheric = [&] { multiplyBy(point, channel->atmosphericResponse, i); };
        auto display = [&] {
            channel->magnitudeList.append(decibels(point));
            channel->phaseList.append(degrees(point));
        };
        if (development)
            delayIntegration();
        if (displayAtmospheric) {
            atmospheric();
            display();
        } else {
            display();
            atmospheric();
        }
        // Outside development mode delay integration joins after the values for display are taken:
        // it shapes the processor response but not the plotted curves.
        if (!development)
            delayIntegration();
    }
    // The total is built from processorResponse and has to wait for the finished loop.
    UpdateTotalChannelResponse(channel);
}

float QelCalculation::ChannelDelayMilliseconds(const QelChannelSettingsItem *settings)
{
    if (!settings)
        return 0.0f;
    return QelMathUtils::DelayToMilliseconds(settings->getDelay(), settings->getdelayTimeUnit());
}

void QelCalculation::UpdateTotalChannelResponse(QelOutputChannel *channel)
{
    if (!channel)
        return;
    const QelChannelSettingsItem *settings = channel->getChannelSettings();
    // A gain of 6 dB becomes a factor of about 1.995; missing settings mean 0 dB, a factor of 1.
    const double gain = std::pow(10.0, double(settings ? settings->getGain() : 0.0f) / 20.0);
    const double delayMs = double(ChannelDelayMilliseconds(settings));
    const int n = frequencyVector.size();
    channel->totalResponse.fill(Complex(1.0, 0.0), n);
    for (int i = 0; i < n; ++i) {
        Complex &point = channel->totalResponse[i];
        multiplyBy(point, channel->processorResponse, i);
        point *= gain;
        if (delayMs != 0.0) {
            // A delay turns the phase back in proportion to frequency: 1 ms at 250 Hz gives -2 pi
            // * 250 * 1 / 1000 = -pi / 2, a quarter turn. The magnitude stays as it is.
            const double phi = -2.0 * double(piValue) * double(frequencyVector.at(i)) * delayMs / 1000.0;
            point *= std::polar(1.0, phi);
        }
    }
}

void QelCalculation::CalculateRoomProcessorFrequencyResponse(QelOutputChannel *channel)
{
    // Without a result response the curves of the last call are kept, the processor ones included.
    if (resultResponse.isEmpty())
        return;
    roomAmplitude.clear();
    roomPhase.clear();
    processorCurves(channel, true);
}

void QelCalculation::CalculateDefaultProcessorFrequencyResponse(QelOutputChannel *channel)
{
    processorCurves(channel, false);
}

// A missing or muted channel ends with empty processor curves. The room curves are not cleared
// here, so a call without the room keeps those of an earlier one.
void QelCalculation::processorCurves(QelOutputChannel *channel, bool withRoom)
{
    processorAmplitude.clear();
    processorPhase.clear();
    invertedProcessorMagnitude.clear();
    if (!channel || (channel->getChannelSettings() && channel->getChannelSettings()->getIsMuted()))
        return;
    for (int i = 0; i < frequencyVector.size(); ++i) {
        const Complex processor = channel->processorResponse.value(i, Complex(1.0, 0.0));
        if (withRoom) {
            // Dividing by the total response takes processor, gain and delay out of the result,
            // which leaves the room.
            const Complex room = resultResponse.value(i) / channel->totalResponse.value(i, Complex(1.0, 0.0));
            roomAmplitude.append(decibels(room));
            roomPhase.append(degrees(room));
        }
        // The reciprocal mirrors the curve about 0 dB: +3 dB becomes -3 dB.
        invertedProcessorMagnitude.append(decibels(1.0 / processor));
        processorAmplitude.append(decibels(processor));
        processorPhase.append(degrees(processor));
    }
}
