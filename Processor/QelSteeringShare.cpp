/*
 * Finds a processor output by its label and tells whether another gradient array already steers
 * that output with a different delay. SteeringShareNotice looks up the processor, uses
 * SteeringOutputIndex to make sure the output exists, then walks the project's gradient arrays and
 * compares their rows and delays with the request. Nothing is changed; the answer is only text.
 */
#include "Processor/QelSteeringShare.h"

#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorOutputs.h"
#include "Project/QelProject.h"
#include "Processor/QelGradientSteering.h"
#include "Systems/QelGradientLoudSpeakerArray.h"

#include <QStringList>

#include <cmath>

namespace {

QString SteeringShareMs(double ms)
{
    return QString::number(ms, 'g', 6) + QStringLiteral(" ms");
}

} // namespace

// A null processor gives -1, so callers may pass on a failed lookup. Outputs without a channel or
// settings are skipped.
int SteeringOutputIndex(QelDeviceConfigurationSettings *processor, const QString &label)
{
    QelOutputProcessingItem *processing = processor ? processor->getOutputProcessing() : nullptr;
    if (!processing)
        return -1;
    const int outputs = QelProcessorOutputs::Count(processor->getDeviceType());
    for (int k = 0; k < outputs; ++k) {
        QelOutputChannel *channel = processing->GetChannelAt(k);
        const QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr;
        if (settings && settings->getLabel() == label)
            return k;
    }
    return -1;
}

QelChannelSettingsItem *SteeringOutputAt(QelDeviceConfigurationSettings *processor, int output)
{
    QelOutputProcessingItem *processing = processor ? processor->getOutputProcessing() : nullptr;
    QelOutputChannel *channel = processing ? processing->GetChannelAt(output) : nullptr;
    return channel ? channel->getChannelSettings() : nullptr;
}

QString SteeringShareNotice(QelProject *project, const QelSystemLoudSpeakerArray *requester,
                            const QString &processor, const QString &output, double delayMs)
{
    if (!project || delayMs <= 0.0)
        return QString();
    QelDeviceConfigurationSettings *device = project->GetProcessorByName(processor);
    if (SteeringOutputIndex(device, output) < 0)
        return QString();
    // The clash: another steered array whose reversed row drives the output
    // with another steering delay. The words name every other array the
    // output drives.
    QStringList sharers;
    bool clash = false;
    double present = 0.0;
    for (auto it = project->gradientArrays.cbegin(); it != project->gradientArrays.cend(); ++it) {
        const auto *array = dynamic_cast<const QelGradientLoudSpeakerArray *>(it.value());
        QelGradientSteering::Rows rows;
        // Entries that are not gradient arrays come out of the cast as null and are skipped, as
        // are arrays that yield no rows.
        if (!array || array == requester || !QelGradientSteering::ArrayRows(array, rows))
            continue;
        const bool reverses = rows.reversedProcessor == processor && rows.reversedOutput == output;
        // Either row makes the array a sharer to be named, but only the reversed row can clash
        // below.
        if (!reverses && !(rows.plainProcessor == processor && rows.plainOutput == output))
            continue;
        sharers << it.key();
        const double ms = QelGradientSteering::ArrayDelayMs(array);
        // The tolerance is relative above 1 ms and fixed below it: at 5 ms a difference up to
        // 0.0005 ms counts as equal, at 0.5 ms up to 0.0001 ms. The first clash found supplies the
        // delay in the message.
        if (!clash && reverses && array->getSteered() && ms > 0.0
            && std::fabs(delayMs - ms) > 1e-4 * std::max(1.0, ms)) {
            clash = true;
            present = ms;
        }
    }
    if (!clash)
        return QString();
    // One arg call fills all the places in a single pass, so a percent sign in a name is not taken
    // for a place.
    return QStringLiteral("%1 of %2 also drives %3, steered by %4 on it; this array asks for %5. The output keeps "
                          "%4: give this array outputs of its own to steer it by %5.")
        .arg(output, processor, sharers.join(QStringLiteral(", ")), SteeringShareMs(present),
             SteeringShareMs(delayMs));
}
