/*
 * Plain storage for one all-pass filter's frequency, Q and enabled flag; the setters store values
 * unchecked, and switching the flag leaves both numbers alone.
 */
#include "Processor/QelVRSKAllPassSettings.h"

float QelVRSKAllPassSettings::getFrequency() const { return frequency; }
void QelVRSKAllPassSettings::setFrequency(float value) { frequency = value; }
float QelVRSKAllPassSettings::getQNode() const { return qNode; }
void QelVRSKAllPassSettings::setQNode(float value) { qNode = value; }
bool QelVRSKAllPassSettings::getIsEnabled() const { return isEnabled; }
void QelVRSKAllPassSettings::setIsEnabled(bool value) { isEnabled = value; }
