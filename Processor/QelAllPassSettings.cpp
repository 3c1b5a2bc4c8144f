/*
 * Plain access to three separate lists; the getters return copies, so editing a returned list does
 * not change the object.
 */
#include "Processor/QelAllPassSettings.h"

#include "Processor/QelIndexedWrite.h"

std::vector<float> QelAllPassSettings::getFrequency() const { return frequency; }
std::vector<float> QelAllPassSettings::getQNode() const { return qNode; }
QVector<bool> QelAllPassSettings::getIsEnabled() const { return isEnabled; }

// Replacing one list leaves the other two as they are, so a caller changing the filter count must
// set all three.
void QelAllPassSettings::setFrequency(const std::vector<float> &value) { frequency = value; }
void QelAllPassSettings::setQNode(const std::vector<float> &value) { qNode = value; }
void QelAllPassSettings::setIsEnabled(const QVector<bool> &value) { isEnabled = value; }

void QelAllPassSettings::setFrequencyAt(const int &index, float value) { QelWriteAt(frequency, index, value); }
void QelAllPassSettings::setQNodeAt(const int &index, float value) { QelWriteAt(qNode, index, value); }
void QelAllPassSettings::setisEnabledAt(const int &index, bool value) { QelWriteAt(isEnabled, index, value); }
