/*
 * Keeps a processor's outputs in an owned map from integer key to output and finds them by key or
 * by label. Labels live in each output's channel settings, so the lookups by name read them afresh
 * on each call and skip entries that lack an output or settings.
 */
#include "Processor/QelOutputProcessingItem.h"

#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"

QelOutputProcessingItem::QelOutputProcessingItem() = default;

// Outputs are destroyed by the owned map, each with its six records.
QelOutputProcessingItem::~QelOutputProcessingItem() = default;

int QelOutputProcessingItem::getActiveChannel() const { return activeChannel; }
void QelOutputProcessingItem::setActiveChannel(int value) { activeChannel = value; }
bool QelOutputProcessingItem::getIsMultiChannel() const { return isMultiChannel; }
void QelOutputProcessingItem::setIsMultiChannel(bool value) { isMultiChannel = value; }
bool QelOutputProcessingItem::getIsQuorvelZR9ModeEnabled() const { return isQuorvelZR9ModeEnabled; }
void QelOutputProcessingItem::setIsQuorvelZR9ModeEnabled(bool value) { isQuorvelZR9ModeEnabled = value; }

int QelOutputProcessingItem::getChannelListSize() const { return static_cast<int>(channels.Get().size()); }

// Uses find because a lookup must not insert an entry; an absent key gives null.
QelOutputChannel *QelOutputProcessingItem::GetChannelAt(const int &key) const
{
    const auto found = channels.Get().find(key);
    return found == channels.Get().end() ? nullptr : found->second;
}

// The map is a copy, but its pointers are the same outputs this item owns, so callers must not
// delete them.
std::map<int, QelOutputChannel *> QelOutputProcessingItem::getChannelList() const { return channels.Get(); }

void QelOutputProcessingItem::setChannelList(const std::map<int, QelOutputChannel *> &value)
{
    channels.Replace(value);
}

// Names follow key order. Skipped entries leave no gap, so a position in the list need not equal
// the key.
QStringList QelOutputProcessingItem::GetChannelNames() const
{
    QStringList names;
    for (const auto &entry : channels.Get())
        if (entry.second != nullptr && entry.second->getChannelSettings() != nullptr)
            names.append(entry.second->getChannelSettings()->getLabel());
    return names;
}

QelOutputChannel *QelOutputProcessingItem::GetChannelByName(QString name) const
{
    // Beam names are aliases for fixed labels: "Upper Beam" searches for "Output Channel 2",
    // whatever key holds it. An output that was relabelled is no longer found by its alias.
    if (name == QLatin1String("Single Beam"))
        name = QStringLiteral("Output Channel 1");
    else if (name == QLatin1String("Upper Beam"))
        name = QStringLiteral("Output Channel 2");
    else if (name == QLatin1String("Lower Beam"))
        name = QStringLiteral("Output Channel 3");
    for (const auto &entry : channels.Get()) {
        const QelOutputChannel *output = entry.second;
        if (output != nullptr && output->getChannelSettings() != nullptr
            && output->getChannelSettings()->getLabel() == name)
            return entry.second;
    }
    return nullptr;
}
