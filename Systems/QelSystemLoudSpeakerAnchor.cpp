#include "Systems/QelSystemLoudSpeakerAnchor.h"

QelSystemLoudSpeakerAnchor::QelSystemLoudSpeakerAnchor(const QString &name, const QString &type, double x,
                                                       double y, double z, double tiltAngle, double toeAngle,
                                                       double rollAngle, bool isCenterLine, bool isSoloed,
                                                       QelFactorofSafetyStandard factorOfSafety,
                                                       QelPickupPoints pickUpPoint)
    : name(name), type(type), x(x), y(y), z(z), tiltAngle(tiltAngle), toeAngle(toeAngle), rollAngle(rollAngle),
      isCenterLine(isCenterLine), isSoloed(isSoloed), factorOfSafety(factorOfSafety), pickUpPoint(pickUpPoint)
{
}

QString QelSystemLoudSpeakerAnchor::getName() const { return name; }
void QelSystemLoudSpeakerAnchor::setName(const QString &value) { name = value; }
QString QelSystemLoudSpeakerAnchor::getType() const { return type; }
void QelSystemLoudSpeakerAnchor::setType(const QString &value) { type = value; }
double QelSystemLoudSpeakerAnchor::getX() const { return x; }
void QelSystemLoudSpeakerAnchor::setX(double value) { x = value; }
double QelSystemLoudSpeakerAnchor::getY() const { return y; }
void QelSystemLoudSpeakerAnchor::setY(double value) { y = value; }
double QelSystemLoudSpeakerAnchor::getZ() const { return z; }
void QelSystemLoudSpeakerAnchor::setZ(double value) { z = value; }
double QelSystemLoudSpeakerAnchor::getTiltAngle() const { return tiltAngle; }
void QelSystemLoudSpeakerAnchor::setTiltAngle(double value) { tiltAngle = value; }
double QelSystemLoudSpeakerAnchor::getToeAngle() const { return toeAngle; }
void QelSystemLoudSpeakerAnchor::setToeAngle(double value) { toeAngle = value; }
double QelSystemLoudSpeakerAnchor::getRollAngle() const { return rollAngle; }
void QelSystemLoudSpeakerAnchor::setRollAngle(double value) { rollAngle = value; }
bool QelSystemLoudSpeakerAnchor::getIsCenterLine() const { return isCenterLine; }
void QelSystemLoudSpeakerAnchor::setIsCenterLine(bool value) { isCenterLine = value; }
bool QelSystemLoudSpeakerAnchor::getIsSoloed() const { return isSoloed; }
void QelSystemLoudSpeakerAnchor::setIsSoloed(bool value) { isSoloed = value; }
QelFactorofSafetyStandard QelSystemLoudSpeakerAnchor::getFactorofSafety() const { return factorOfSafety; }
void QelSystemLoudSpeakerAnchor::setFactorofSafety(QelFactorofSafetyStandard value) { factorOfSafety = value; }
QelPickupPoints QelSystemLoudSpeakerAnchor::getPickUpPoint() const { return pickUpPoint; }
void QelSystemLoudSpeakerAnchor::setPickUpPoint(QelPickupPoints value) { pickUpPoint = value; }
double QelSystemLoudSpeakerAnchor::getecTotal_100() const { return ecTotal100; }
void QelSystemLoudSpeakerAnchor::setecTotal_100(double value) { ecTotal100 = value; }
double QelSystemLoudSpeakerAnchor::getEcTotal_115() const { return ecTotal115; }
void QelSystemLoudSpeakerAnchor::setEcTotal_115(double value) { ecTotal115 = value; }
double QelSystemLoudSpeakerAnchor::getEcTotal_230() const { return ecTotal230; }
void QelSystemLoudSpeakerAnchor::setEcTotal_230(double value) { ecTotal230 = value; }
QelAnchorPoints QelSystemLoudSpeakerAnchor::getAnchorPoint() const { return anchorPoint; }
void QelSystemLoudSpeakerAnchor::setAnchorPoint(QelAnchorPoints value) { anchorPoint = value; }
QelRiggingData QelSystemLoudSpeakerAnchor::getRigData() const { return rigData; }
void QelSystemLoudSpeakerAnchor::setRigData(const QelRiggingData &value) { rigData = value; }
int QelSystemLoudSpeakerAnchor::getSpeakerIndex() const { return speakerIndex; }
void QelSystemLoudSpeakerAnchor::setSpeakerIndex(int value) { speakerIndex = value; }

QelSystemLoudSpeakerAnchor *QelSystemLoudSpeakerAnchor::GetDuplicate(const QString &newName) const
{
    auto *copy = new QelSystemLoudSpeakerAnchor(newName, type, x, y, z, tiltAngle, toeAngle, rollAngle,
                                                isCenterLine, isSoloed, factorOfSafety, pickUpPoint);
    copy->ecTotal100 = ecTotal100;
    copy->ecTotal115 = ecTotal115;
    copy->ecTotal230 = ecTotal230;
    // The factor-of-safety verdicts belong to the placed system; a copy must
    // be checked again before it shows any.
    QelRiggingData data = rigData;
    data.elementFOS.clear();
    data.elementFOSOverall.clear();
    copy->rigData = data;
    copy->speakerIndex = speakerIndex;
    copy->anchorPoint = anchorPoint;
    return copy;
}
