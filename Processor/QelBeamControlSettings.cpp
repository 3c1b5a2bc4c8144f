/*
 * Stores beam steering values and hands them back without converting or checking them in the plain
 * setters. The getters for angles, spreads and unit return copies, so changes have to go back
 * through a setter.
 */
#include "Processor/QelBeamControlSettings.h"

#include "Processor/QelIndexedWrite.h"

std::vector<double> QelBeamControlSettings::getAngle() const { return angle; }
void QelBeamControlSettings::setAngle(const std::vector<double> &value) { angle = value; }
std::vector<double> QelBeamControlSettings::getSpread() const { return spread; }
void QelBeamControlSettings::setSpread(const std::vector<double> &value) { spread = value; }
// angle and spread are separate lists, so a write to one does not touch the other.
void QelBeamControlSettings::setAngleAt(const int &index, double value) { QelWriteAt(angle, index, value); }
void QelBeamControlSettings::setSpreadAt(const int &index, double value) { QelWriteAt(spread, index, value); }

QEL_BEAM_TYPE QelBeamControlSettings::getBeamType() const { return beamType; }
// Changing the beam type leaves the stored angles and spreads alone.
void QelBeamControlSettings::setBeamType(QEL_BEAM_TYPE value) { beamType = value; }
float QelBeamControlSettings::getGain() const { return gain; }
void QelBeamControlSettings::setGain(float value) { gain = value; }
float QelBeamControlSettings::getDelay() const { return delay; }
void QelBeamControlSettings::setDelay(float value) { delay = value; }
bool QelBeamControlSettings::getIsPolarityNormal() const { return isPolarityNormal; }
void QelBeamControlSettings::setIsPolarityNormal(bool value) { isPolarityNormal = value; }
bool QelBeamControlSettings::getIsMuted() const { return isMuted; }
void QelBeamControlSettings::setIsMuted(bool value) { isMuted = value; }
QString QelBeamControlSettings::getdelayTimeUnit() const { return delayTimeUnit; }
// Only the unit text changes; the number in delay is not rescaled to match.
void QelBeamControlSettings::setdelayTimeUnit(const QString &value) { delayTimeUnit = value; }
