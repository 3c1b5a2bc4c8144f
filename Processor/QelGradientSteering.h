// The steering of the project's gradient arrays on the processor outputs
// they drive: an output's delay is the designer's own delay plus the
// steering delay of the steered gradient array whose reversed row it drives,
// and its polarity is the one the array's rows ask for, whatever road
// changed the arrays. Plain functions over the project's records; no state.
#pragma once

#include <QString>
#include <QStringList>

class QelChannelSettingsItem;
class QelGradientLoudSpeakerArray;
class QelProject;

namespace QelGradientSteering {

// The two rows of a gradient array, each as the processor and output its
// cabinets name: the reversed row (which takes the steering delay) and the
// other one. False for an array without cabinets or typed anchor.
struct Rows
{
    QString reversedProcessor, reversedOutput;
    QString plainProcessor, plainOutput;
};
bool ArrayRows(const QelGradientLoudSpeakerArray *array, Rows &rows);

// The steering delay (milliseconds) of the array's model and quantity.
double ArrayDelayMs(const QelGradientLoudSpeakerArray *array);

// Puts every output of the project's processors in the state the gradient
// arrays ask for: the steering part of each output driven by a steered
// array's reversed row becomes that array's steering delay (an output that
// two such arrays want steered differently keeps the steering it has when
// one of them asks for it), every other output loses its steering part, the
// rows' outputs take their polarity and an output no gradient array drives
// any more gets its own polarity back. The names of the processors that
// changed come back.
QStringList Apply(QelProject *project);

// After an open: the delays read hold both parts, so each output the
// steered arrays drive takes their steering as a part of the delay it has,
// and the polarity of the rows' outputs as held by the arrays.
void Adopt(QelProject *project);

} // namespace QelGradientSteering
