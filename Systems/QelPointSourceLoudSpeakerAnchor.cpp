#include "Systems/QelPointSourceLoudSpeakerAnchor.h"

QelPointSourceLoudSpeakerAnchor::QelPointSourceLoudSpeakerAnchor(bool isFront, double topSplayAngle, const QString &currLayerGUID, const QString &referenceLs)
    : isFront(isFront), topSplayAngle(topSplayAngle), currLayerGUID(currLayerGUID), referenceLs(referenceLs)
{
}

bool QelPointSourceLoudSpeakerAnchor::getIsFront() const { return isFront; }
void QelPointSourceLoudSpeakerAnchor::setIsFront(bool value) { isFront = value; }
double QelPointSourceLoudSpeakerAnchor::getTopSplayAngle() const { return topSplayAngle; }
void QelPointSourceLoudSpeakerAnchor::setTopSplayAngle(double value) { topSplayAngle = value; }
QString QelPointSourceLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelPointSourceLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
QString QelPointSourceLoudSpeakerAnchor::getReferenceLs() const { return referenceLs; }
void QelPointSourceLoudSpeakerAnchor::setReferenceLs(const QString &value) { referenceLs = value; }
