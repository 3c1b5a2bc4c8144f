#include "Systems/QelGradientLoudSpeakerAnchor.h"

QelGradientLoudSpeakerAnchor::QelGradientLoudSpeakerAnchor(bool isFront, bool isNormal, const QString &currLayerGUID)
    : isFront(isFront), isNormal(isNormal), currLayerGUID(currLayerGUID)
{
}

bool QelGradientLoudSpeakerAnchor::getIsFront() const { return isFront; }
void QelGradientLoudSpeakerAnchor::setIsFront(bool value) { isFront = value; }
bool QelGradientLoudSpeakerAnchor::getIsNormal() const { return isNormal; }
void QelGradientLoudSpeakerAnchor::setIsNormal(bool value) { isNormal = value; }
QString QelGradientLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelGradientLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
