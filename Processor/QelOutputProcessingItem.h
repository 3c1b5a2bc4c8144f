// The outputs of one processor by 0-based output index (output 1 is key 0),
// with the processor-wide output state of the processor window. Owns its
// outputs: replacing the map destroys the outputs the new map no longer
// holds. Owned by its QelDeviceConfigurationSettings.
#pragma once

#include "Processor/QelOwnedPointers.h"

#include <QString>
#include <QStringList>

#include <map>

class QelOutputChannel;

class QelOutputProcessingItem
{
public:
    QelOutputProcessingItem();
    ~QelOutputProcessingItem();
    QelOutputProcessingItem(const QelOutputProcessingItem &) = delete;
    QelOutputProcessingItem &operator=(const QelOutputProcessingItem &) = delete;

    int getActiveChannel() const;
    void setActiveChannel(int value);
    bool getIsMultiChannel() const;
    void setIsMultiChannel(bool value);
    bool getIsQuorvelZR9ModeEnabled() const;
    void setIsQuorvelZR9ModeEnabled(bool value);

    int getChannelListSize() const;
    // Null when the key has no entry.
    QelOutputChannel *GetChannelAt(const int &key) const;
    // A copy of the map; the outputs in it are this container's own.
    std::map<int, QelOutputChannel *> getChannelList() const;
    void setChannelList(const std::map<int, QelOutputChannel *> &value);

    // Labels in ascending key order; empty entries contribute nothing.
    QStringList GetChannelNames() const;
    // "Single Beam", "Upper Beam" and "Lower Beam" stand for output channels
    // 1, 2 and 3; otherwise the first output (by key) whose label equals the
    // name. Null when none does: every caller checks.
    QelOutputChannel *GetChannelByName(QString name) const;

private:
    int activeChannel = 0;
    QelOwnedPointers<std::map<int, QelOutputChannel *>> channels;
    bool isMultiChannel = false;
    bool isQuorvelZR9ModeEnabled = false;
};
