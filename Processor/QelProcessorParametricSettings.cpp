/*
 * Keeps the equaliser bands of one output as four parallel lists, in which the same index means
 * the same band. The whole-list setters replace one list each and do not compare lengths, so a
 * caller that changes the number of bands must set all four.
 */
#include "Processor/QelProcessorParametricSettings.h"

#include "Processor/QelIndexedWrite.h"

QVector<float> QelProcessorParametricSettings::getGainList() const { return gainList; }
QVector<float> QelProcessorParametricSettings::getFrequencyList() const { return frequencyList; }
QVector<float> QelProcessorParametricSettings::getBandwidthList() const { return bandwidthList; }
QVector<bool> QelProcessorParametricSettings::getEnableList() const { return enableList; }

// Each list reports its own length, since nothing here forces the four to agree.
int QelProcessorParametricSettings::getGainListSize() const { return gainList.size(); }
int QelProcessorParametricSettings::getFrequencyListSize() const { return frequencyList.size(); }
int QelProcessorParametricSettings::getBandwidthListSize() const { return bandwidthList.size(); }
int QelProcessorParametricSettings::getEnableListSize() const { return enableList.size(); }

void QelProcessorParametricSettings::setGainList(const QVector<float> &value) { gainList = value; }
void QelProcessorParametricSettings::setFrequencyList(const QVector<float> &value) { frequencyList = value; }
void QelProcessorParametricSettings::setBandwidthList(const QVector<float> &value) { bandwidthList = value; }
void QelProcessorParametricSettings::setEnableList(const QVector<bool> &value) { enableList = value; }

void QelProcessorParametricSettings::setGainAt(const int &index, float value)
{
    QelWriteAt(gainList, index, value);
}

void QelProcessorParametricSettings::setFrequencyAt(const int &index, float value)
{
    QelWriteAt(frequencyList, index, value);
}

void QelProcessorParametricSettings::setBandWidthAt(const int &index, float value)
{
    // The length of the frequency list goes along as the band count, so the frequencies must be in
    // place before a bandwidth or an enable flag is written by index.
    QelWriteAt(bandwidthList, index, value, frequencyList.size());
}

void QelProcessorParametricSettings::setEnableAt(const int &index, bool value)
{
    QelWriteAt(enableList, index, value, frequencyList.size());
}

// A flag of its own: setting it leaves the enable list as it is, so a caller that means to switch
// the bands must write those too.
void QelProcessorParametricSettings::setSelectAll(bool value) { selectAll = value; }
bool QelProcessorParametricSettings::getSelectAll() const { return selectAll; }
