#include "Systems/QelFlownLoudSpeakerAnchor.h"

QelFlownLoudSpeakerAnchor::QelFlownLoudSpeakerAnchor(bool isFront, double bottomBoxAngle, const QString &currLayerGUID)
    : isFront(isFront), bottomBoxAngle(bottomBoxAngle), currLayerGUID(currLayerGUID)
{
}

bool QelFlownLoudSpeakerAnchor::getIsFront() const { return isFront; }
void QelFlownLoudSpeakerAnchor::setIsFront(bool value) { isFront = value; }
double QelFlownLoudSpeakerAnchor::getBottomBoxAngle() const { return bottomBoxAngle; }
void QelFlownLoudSpeakerAnchor::setBottomBoxAngle(double value) { bottomBoxAngle = value; }
QString QelFlownLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelFlownLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
