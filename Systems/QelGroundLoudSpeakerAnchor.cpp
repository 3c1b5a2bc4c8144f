#include "Systems/QelGroundLoudSpeakerAnchor.h"

QelGroundLoudSpeakerAnchor::QelGroundLoudSpeakerAnchor(bool isFront, double topBoxAngle, const QString &currLayerGUID)
    : isFront(isFront), topBoxAngle(topBoxAngle), currLayerGUID(currLayerGUID)
{
}

bool QelGroundLoudSpeakerAnchor::getIsFront() const { return isFront; }
void QelGroundLoudSpeakerAnchor::setIsFront(bool value) { isFront = value; }
double QelGroundLoudSpeakerAnchor::getTopBoxAngle() const { return topBoxAngle; }
void QelGroundLoudSpeakerAnchor::setTopBoxAngle(double value) { topBoxAngle = value; }
QString QelGroundLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelGroundLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
