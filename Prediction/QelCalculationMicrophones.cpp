// The microphone side of a run: the predicted response at each microphone,
// its curves and the excess-gain records, the smoothings by name, the
// response viewer's auto-set delay and a stored trace's curves.
#include "Prediction/QelCalculation.h"

#include "Application/QelLogWriter.h"
#include "Prediction/ProcessorChannelDetails.h"
#include "Prediction/ProcessorChannelResponse.h"
#include "Prediction/QelTeskLib.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelTraceItem.h"

#include <cmath>

namespace {

using Complex = std::complex<double>;

const QString thirdOctave = QStringLiteral("1/3 Octave Smoothing");
const QString sixthOctave = QStringLiteral("1/6 Octave Smoothing");

void trace(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

} // namespace

// Without isKMic the curves are appended, 512 points per microphone, so microphone m starts at 512
// * m, while the excess-gain records and adjustedResultResponse keep the last microphone only.
// With isKMic the curves are sums until the division at the end. The two transform parameters hide
// the members of the same name. After false the lists may hold part of a run and are not a result.
bool QelCalculation::CalculateResult(QVector<ProcessorChannelDetails> details,
                                     QVector<ProcessorChannelResponse> responses,
                                     std::vector<vtkTransform *> &speakerTransforms,
                                     std::vector<vtkTransform *> &reflectionTransforms, QString *error)
{
    trace(QStringLiteral("Begin -> Calculate Result"));
    if (details.isEmpty())
        return false;

    // An empty details list leaves the previous results in place; from here on they are gone, even
    // if the run fails later.
    resultResponse = QVector<Complex>(exactFrequencyVector.size());
    adjustedResultResponse.clear();
    roomPhase.clear();
    roomAmplitude.clear();
    resultAmplitude.clear();
    resultPhase.clear();
    kMicNoSmoothingAmplitude.clear();
    kMicThirdOctaveAmplitude.clear();
    kMicSixthOctaveAmplitude.clear();
    listOfSpeakerExcessGainDetails.clear();
    microphoneWarnings.clear();
    const int microphones = micPositions->size() / 3;
    // A composite microphone without a position has nothing to average.
    if (isKMic && microphones > 0) {
        // The sums in the loop are added by index, so the four lists need their full length and
        // zeros first.
        resultAmplitude.fill(0.0f, axisPointCount);
        kMicNoSmoothingAmplitude.fill(0.0f, axisPointCount);
        kMicThirdOctaveAmplitude.fill(0.0f, axisPointCount);
        kMicSixthOctaveAmplitude.fill(0.0f, axisPointCount);
    }

    // The sources handed over: linked elements only, as in the map, so that
    // source r of the library is excess-gain record r.
    SourceInputs sources;
    QVector<int> realLinked;
    // Each file is checked once before the library reads it: the library's
    // own refusal of a file cut short would not say which file it was.
    const double firstFrequency = exactFrequencyVector.value(0);
    auto readable = [firstFrequency](const QString &path, QString *reason) {
        return QelTeskLib::checkDirectivityFile(path, firstFrequency, 1, reason);
    };
    const bool collected =
        CollectSources(speakerPositions, details, responses, speakerTransforms, reflectionTransforms, 0,
                       axisPointCount, readable, QStringLiteral("Microphone prediction"), &sources, &realLinked,
                       error);
    // The records of the sources taken, also when a later one ended the run.
    for (int k : realLinked) {
        const ProcessorChannelDetails &element = details[k];
        listOfSpeakerExcessGainDetails.append(
            {element.speakerName, element.processorName, element.outputChannel, 0.0, false});
    }
    if (!collected)
        return false;
    numberOfSources = sources.Count();
    const QString noiseFile = audioDataDir.absoluteFilePath(QStringLiteral("vorl_48.bin"));

    std::vector<double> excessLevels(std::size_t(numberOfSources), 0.0);
    std::vector<bool> overloads(std::size_t(numberOfSources), false);
    int calculatedMembers = 0;
    for (int m = 0; m < microphones; ++m) {
        const double *mic = micPositions->constData() + 3 * m;
        // The sources were collected once for the whole axis, so from one call to the next only
        // the microphone position changes. A failure ends the run at once, in composite mode with
        // the sums not yet divided.
        if (!teskLib->computePelmPrediction(numberOfSources, &sources.positions, sources.rotations, sources.paths,
                                            sources.generatorLevels, sources.extraLevels, sources.gains,
                                            sources.processor, sources.delays, mic, 343.2, resultResponse,
                                            excessLevels, overloads, noiseFile, error))
            return false;
        // tooCloseSource is the row of the offending source, or negative when there is none.
        // Without isKMic the 512 points are appended even for such a microphone, which keeps the
        // later ones at their offsets.
        const bool tooClose = teskLib->tooCloseSource >= 0;
        if (tooClose) {
            const QString warning = TooCloseWarning(m, teskLib->tooCloseSource, details, realLinked);
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, warning);
            microphoneWarnings.append(warning);
        }
        if (isKMic && tooClose)
            continue; // a member not calculated takes no part in the average
        ++calculatedMembers;
        if (!isKMic) {
            // excessLevels also covers the mirrors. They come after the real sources, so its first
            // entries match the records one for one.
            const int records = std::min(listOfSpeakerExcessGainDetails.size(), int(excessLevels.size()));
            for (int r = 0; r < records; ++r) {
                listOfSpeakerExcessGainDetails[r].excessGain = excessLevels[std::size_t(r)];
                listOfSpeakerExcessGainDetails[r].isOverloaded = overloads[std::size_t(r)];
            }
            for (int i = 0; i < axisPointCount; ++i) {
                resultAmplitude.append(decibels(resultResponse.value(i)));
                resultPhase.append(degrees(resultResponse.value(i)));
            }
        } else {
            // The smoothing works in place, so each width starts from its own copy of the
            // unsmoothed response.
            QVector<Complex> third = resultResponse;
            QVector<Complex> sixth = resultResponse;
            CalculateSmoothResponses(thirdOctave, third);
            CalculateSmoothResponses(sixthOctave, sixth);
            for (int i = 0; i < axisPointCount; ++i) {
                // The average is taken over decibels, not over energy: members at 80 and 90 dB
                // give 85 dB.
                const double level = 20.0 * std::log10(std::abs(resultResponse.value(i)));
                resultAmplitude[i] = float(double(resultAmplitude[i]) + level);
                kMicNoSmoothingAmplitude[i] = float(double(kMicNoSmoothingAmplitude[i]) + level);
                kMicThirdOctaveAmplitude[i] =
                    float(double(kMicThirdOctaveAmplitude[i]) + 20.0 * std::log10(std::abs(third.value(i))));
                kMicSixthOctaveAmplitude[i] =
                    float(double(kMicSixthOctaveAmplitude[i]) + 20.0 * std::log10(std::abs(sixth.value(i))));
            }
        }
        adjustedResultResponse = resultResponse;
    }
    if (isKMic) {
        // The divisor is the number of members calculated: with one of three too close it is 2.
        // With none calculated the sums stay at 0 and nothing is divided by zero.
        if (calculatedMembers > 0) {
            const float count = float(calculatedMembers);
            for (QVector<float> *list : {&resultAmplitude, &kMicNoSmoothingAmplitude, &kMicThirdOctaveAmplitude,
                                         &kMicSixthOctaveAmplitude})
                for (float &v : *list)
                    v /= count;
        }
        resultPhase.clear();
        // No impulse response is shown for a composite microphone.
        teskLib->impulseResponse.clear();
        teskLib->rawImpulseResponse.clear();
        teskLib->timeAxis.clear();
        teskLib->impulseDelay = 0.0;
        teskLib->peakImpulse = 0.0;
    }
    trace(QStringLiteral("End <- Calculate Result"));
    return true;
}

QString QelCalculation::TooCloseWarning(int microphone, int sourceRow, const QVector<ProcessorChannelDetails> &details,
                                       const QVector<int> &realLinked) const
{
    const QString name = microphone < micNames.size() && !micNames[microphone].isEmpty()
                             ? micNames[microphone]
                             : QStringLiteral("Microphone %1").arg(microphone + 1);
    // Rows past the real sources are their mirror images, in the same order.
    const int linkedRow = realLinked.isEmpty() ? -1 : sourceRow % realLinked.size();
    // sourceRow counts linked sources, not elements. With realLinked holding 0, 2 and 3, row 4 is
    // a mirror: 4 % 3 is 1, which leads to element 2.
    const int element = linkedRow >= 0 ? realLinked[linkedRow] : -1;
    QString cabinet = QStringLiteral("a loudspeaker");
    if (element >= 0 && element < details.size()) {
        const QString &system = details[element].speakerName;
        int number = 0;
        // The number counts all elements of the same speakerName up to this one, linked or not, so
        // it gives the cabinet's place in its system and not its source row.
        for (int k = 0; k <= element; ++k)
            number += details[k].speakerName == system ? 1 : 0;
        cabinet = QStringLiteral("cabinet %1 of %2").arg(number).arg(system);
    }
    // One arg call with three texts fills the markers in a single pass, so a microphone or system
    // name that itself contains %2 is not filled in a second time.
    return QStringLiteral("Microphone prediction: %1 lies within 1 m of %2%3; its response was not calculated.")
        .arg(name, cabinet,
             sourceRow >= realLinked.size() ? QStringLiteral(" (its ground reflection)") : QString());
}

void QelCalculation::CalculateSmoothResponses(const QString &smoothing, QVector<std::complex<double>> &response)
{
    if (smoothing.isEmpty() || response.isEmpty())
        return;
    // The library call reads one vector and writes the other; the copy keeps the input intact
    // while response is overwritten.
    const QVector<Complex> copy = response;
    if (smoothing == thirdOctave)
        teskLib->calculateSmoothfreqResponse(copy, response, 3);
    else if (smoothing == sixthOctave)
        teskLib->calculateSmoothfreqResponse(copy, response, 6);
}

// Starts from resultResponse and leaves it unchanged, so repeated calls with new delays do not add
// up. After a run with several microphones that is the last one's response, and the curves shrink
// to its 512 points.
void QelCalculation::CalculateAutoSetDelay(QelOutputChannel *channel, const QString &smoothing)
{
    if (isKMic || resultResponse.isEmpty() || !channel)
        return;
    QVector<Complex> adjusted(axisPointCount, Complex(1.0, 0.0));
    resultAmplitude.clear();
    resultPhase.clear();
    roomPhase.clear();
    roomAmplitude.clear();
    for (int i = 0; i < resultResponse.size() && i < axisPointCount; ++i) {
        // A delay T turns the phase by -2*pi*f*T, so turning it by +theta takes the delay out. For
        // 1 ms at 500 Hz theta is pi, and the value changes sign.
        const double theta = double(piValue) * 2.0 * exactFrequencyVector.value(i) * autoDelayDuration / 1000.0;
        adjusted[i] = resultResponse[i] * Complex(std::cos(theta), std::sin(theta));
    }
    // Stored before the smoothing below, so that it differs from resultResponse by the delay
    // alone.
    adjustedResultResponse = adjusted;
    CalculateSmoothResponses(smoothing, adjusted);
    // A channel without settings counts as not muted. For a muted one the room lists stay empty.
    const bool muted = channel->getChannelSettings() && channel->getChannelSettings()->getIsMuted();
    for (int i = 0; i < axisPointCount; ++i) {
        resultAmplitude.append(decibels(adjusted[i]));
        resultPhase.append(degrees(adjusted[i]));
        if (!muted) {
            // Dividing by the total response takes the processor's share out of the prediction. A
            // point the total response lacks counts as 1, so the room value equals the result
            // there.
            const Complex room = adjusted[i] / channel->totalResponse.value(i, Complex(1.0, 0.0));
            roomPhase.append(degrees(room));
            roomAmplitude.append(decibels(room));
        }
    }
}

void QelCalculation::UpdateFrequencyResponseTraceBasedOnSmoothing(const QString &smoothing,
                                                                  QelFrequencyResponseTrace *trace)
{
    // Without this test the lists would come back empty and wipe the curves the trace already
    // shows.
    if (!trace || trace->GetResultfreqResponse().isEmpty())
        return;
    QVector<float> resultMagnitude, resultPhaseList, roomMagnitude, roomPhaseList;
    GetFrequencyResponseTraceBasedOnSmoothing(smoothing, trace, &resultMagnitude, &resultPhaseList, &roomMagnitude,
                                              &roomPhaseList);
    trace->getResultAmplitude()->setYList(resultMagnitude);
    trace->getResultPhase()->setYList(resultPhaseList);
    trace->getRoomAmplitude()->setYList(roomMagnitude);
    trace->getRoomPhase()->setYList(roomPhaseList);
}

void QelCalculation::GetFrequencyResponseTraceBasedOnSmoothing(const QString &smoothing,
                                                               const QelFrequencyResponseTrace *trace,
                                                               QVector<float> *resultMagnitude,
                                                               QVector<float> *resultPhaseList,
                                                               QVector<float> *roomMagnitude,
                                                               QVector<float> *roomPhaseList)
{
    // Each list may be null and is then skipped. The lists are emptied before the tests, so a null
    // or empty trace does not leave the values of an earlier call in them.
    for (QVector<float> *list : {resultMagnitude, resultPhaseList, roomMagnitude, roomPhaseList})
        if (list)
            list->clear();
    if (!trace)
        return;
    // A copy is smoothed and the trace keeps its own response, so a change of smoothing starts
    // again from the stored values.
    QVector<Complex> result = trace->GetResultfreqResponse();
    if (result.isEmpty())
        return;
    const QVector<Complex> processorResponse = trace->GetProcessorChannelResponse();
    CalculateSmoothResponses(smoothing, result);
    for (int i = 0; i < result.size(); ++i) {
        if (resultMagnitude)
            resultMagnitude->append(decibels(result[i]));
        if (resultPhaseList)
            resultPhaseList->append(degrees(result[i]));
        // A stored processor response has one value per result value.
        if (processorResponse.isEmpty() || i >= processorResponse.size())
            continue;
        // Only the result is smoothed; the processor response divides as stored. In decibels the
        // division is a difference: 90 over 6 gives 84.
        const Complex room = result[i] / processorResponse[i];
        if (roomMagnitude)
            roomMagnitude->append(decibels(room));
        if (roomPhaseList)
            roomPhaseList->append(degrees(room));
    }
}
