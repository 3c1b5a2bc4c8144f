// What the processor output that feeds one loudspeaker cabinet does to the
// signal, gathered by the prediction worker before a run: one record per
// cabinet, kept by value in the prediction state's list. The output's
// response itself sits once per output in the list of ProcessorChannelResponse
// records, at responseIndex.
#pragma once

#include <QString>

struct ProcessorChannelDetails
{
    QString processorName;
    QString outputChannel;
    // The cabinet's directivity file without folder: a stem followed by ".pol3d".
    QString polFileName;
    // Index into the run's response list; -1 when no output is linked.
    int responseIndex = -1;
    bool isMuted = false;
    bool isPolarityNormal = true;
    // Milliseconds, as the processor configuration holds it.
    double delay = 0.0;
    // Linear amplitude factor, 10^(dB / 20).
    double gain = 1.0;
    bool isDIPolarityNormal = true;
    // The loudspeaker system the cabinet belongs to.
    QString speakerName;
};
