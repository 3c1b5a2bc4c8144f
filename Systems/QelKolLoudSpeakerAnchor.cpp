#include "Systems/QelKolLoudSpeakerAnchor.h"

QelKolLoudSpeakerAnchor::QelKolLoudSpeakerAnchor(bool isInverted, const QString &currLayerGUID)
    : isInverted(isInverted), currLayerGUID(currLayerGUID)
{
}

bool QelKolLoudSpeakerAnchor::getIsInverted() const { return isInverted; }
void QelKolLoudSpeakerAnchor::setIsInverted(bool value) { isInverted = value; }
QString QelKolLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelKolLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
