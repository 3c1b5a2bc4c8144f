#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"

QelNPointSourceLoudSpeakerAnchor::QelNPointSourceLoudSpeakerAnchor(bool isFront, double topSplayAngle, const QString &currLayerGUID, const QString &referenceLs)
    : isFront(isFront), topSplayAngle(topSplayAngle), currLayerGUID(currLayerGUID), referenceLs(referenceLs)
{
}

bool QelNPointSourceLoudSpeakerAnchor::getIsFront() const { return isFront; }
void QelNPointSourceLoudSpeakerAnchor::setIsFront(bool value) { isFront = value; }
double QelNPointSourceLoudSpeakerAnchor::getTopSplayAngle() const { return topSplayAngle; }
void QelNPointSourceLoudSpeakerAnchor::setTopSplayAngle(double value) { topSplayAngle = value; }
QString QelNPointSourceLoudSpeakerAnchor::getCurrLayerGUID() const { return currLayerGUID; }
void QelNPointSourceLoudSpeakerAnchor::setCurrLayerGUID(const QString &value) { currLayerGUID = value; }
QString QelNPointSourceLoudSpeakerAnchor::getReferenceLs() const { return referenceLs; }
void QelNPointSourceLoudSpeakerAnchor::setReferenceLs(const QString &value) { referenceLs = value; }
