// One microphone channel of an older project's processor configuration: the
// address and channel it sits on and the name the older product gave it.
// Plain record, held by QelKeldXTParser's microphone-channel table.
#pragma once

#include <QString>

class QelKeldXTMicrophoneChannel
{
public:
    QelKeldXTMicrophoneChannel() = default;
    QelKeldXTMicrophoneChannel(int channel, int address, const QString &channelName)
        : channelIndex(channel), addressIndex(address), name(channelName)
    {
    }

    int channelIndex = 0;
    int addressIndex = 0;
    QString name;
};
