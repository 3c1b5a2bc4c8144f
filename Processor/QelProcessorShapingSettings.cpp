/*
 * Keeps the gains, frequencies and slopes of one shaping equaliser as three separate lists, each
 * of them read, replaced whole or changed at one position. Nothing here compares their lengths or
 * checks their values, so a position is counted against the size of its own list.
 */
#include "Processor/QelProcessorShapingSettings.h"

#include "Processor/QelIndexedWrite.h"

#include <utility>

QelProcessorShapingSettings::QelProcessorShapingSettings(std::vector<float> gains, std::vector<float> frequencies,
                                                         std::vector<QString> slopes)
    : gainList(std::move(gains)), frequencyList(std::move(frequencies)), slopeList(std::move(slopes))
{
}

// The list getters return copies: changing a returned list does not change the settings until it
// is handed back through a setter.
std::vector<float> QelProcessorShapingSettings::getGainList() const { return gainList; }
std::vector<float> QelProcessorShapingSettings::getFrequencyList() const { return frequencyList; }
std::vector<QString> QelProcessorShapingSettings::getSlopeList() const { return slopeList; }
size_t QelProcessorShapingSettings::getGainListSize() const { return gainList.size(); }
size_t QelProcessorShapingSettings::getFrequencyListSize() const { return frequencyList.size(); }
size_t QelProcessorShapingSettings::getSlopeListSize() const { return slopeList.size(); }

void QelProcessorShapingSettings::setGainList(const std::vector<float> &value) { gainList = value; }
void QelProcessorShapingSettings::setFrequencyList(const std::vector<float> &value) { frequencyList = value; }
void QelProcessorShapingSettings::setSlopeList(const std::vector<QString> &value) { slopeList = value; }

// The three At setters pass the index on as given to QelWriteAt, with no range check of their own.
void QelProcessorShapingSettings::setGainAt(const int &index, float value) { QelWriteAt(gainList, index, value); }
void QelProcessorShapingSettings::setFrequencyAt(const int &index, float value)
{
    QelWriteAt(frequencyList, index, value);
}
void QelProcessorShapingSettings::setSlopeAt(const int &index, const QString &value)
{
    QelWriteAt(slopeList, index, value);
}
