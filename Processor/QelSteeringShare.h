// The outputs a gradient array's steering request names, and whether another
// gradient array of the project shares such an output with another steering
// delay. Plain functions over the project's records; no state.
#pragma once

#include <QString>

class QelChannelSettingsItem;
class QelDeviceConfigurationSettings;
class QelProject;
class QelSystemLoudSpeakerArray;

// The first output of the processor labelled `label` (case-sensitive) among
// the outputs the processor type offers (QelProcessorOutputs), or -1.
int SteeringOutputIndex(QelDeviceConfigurationSettings *processor, const QString &label);
QelChannelSettingsItem *SteeringOutputAt(QelDeviceConfigurationSettings *processor, int output);

// Empty when the output may take `delayMs` of steering for `requester`;
// otherwise the words that say why not: the output already carries another
// steering delay that another steered gradient array of the project (not
// `requester`) drives with its reversed row. A request for no steering never
// clashes.
QString SteeringShareNotice(QelProject *project, const QelSystemLoudSpeakerArray *requester,
                            const QString &processor, const QString &output, double delayMs);
