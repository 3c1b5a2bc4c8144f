// How far one linked loudspeaker element's drive level exceeds its model's
// limit at a microphone prediction: one record per linked real element, kept
// by the calculation singleton for the response viewer's head-room page.
#pragma once

#include <QString>

struct SpeakerExcessGainDetails
{
    QString speakerName;
    QString processorName;
    QString outputChannel;
    // dB; filled by the prediction.
    double excessGain = 0.0;
    bool isOverloaded = false;
};
