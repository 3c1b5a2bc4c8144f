#include "Systems/QelPointSourceLoudSpeakerArray.h"

#include "Systems/QelPointSourceLoudSpeakerAnchor.h"

QelPointSourceLoudSpeakerArray::QelPointSourceLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelPointSourceLoudSpeakerAnchor *pointSourceAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), pointSourceAnchor(pointSourceAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_POINT_SOURCE);
}

QelPointSourceLoudSpeakerArray::~QelPointSourceLoudSpeakerArray()
{
    delete pointSourceAnchor;
    pointSourceAnchor = nullptr;
}

QelPointSourceLoudSpeakerAnchor *QelPointSourceLoudSpeakerArray::getPointSourceAnchor() const { return pointSourceAnchor; }
void QelPointSourceLoudSpeakerArray::setPointSourceAnchor(QelPointSourceLoudSpeakerAnchor *value) { pointSourceAnchor = value; }
