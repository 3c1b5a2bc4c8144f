#include "Systems/QelIndividualLoudSpeakerAnchor.h"

QelIndividualLoudSpeakerAnchor::QelIndividualLoudSpeakerAnchor(bool isInverted, const QString &currLayerGUID)
    : isInverted(isInverted), currLayerGUID(currLayerGUID)
{
}

bool QelIndividualLoudSpeakerAnchor::getIsInverted() const { return isInverted; }
void QelIndividualLoudSpeakerAnchor::setIsInverted(bool value) { isInverted = value; }
QString QelIndividualLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelIndividualLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
