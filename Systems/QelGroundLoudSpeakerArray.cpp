#include "Systems/QelGroundLoudSpeakerArray.h"

#include "Systems/QelGroundLoudSpeakerAnchor.h"

QelGroundLoudSpeakerArray::QelGroundLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelGroundLoudSpeakerAnchor *groundAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), groundAnchor(groundAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_GROUND_STACKED);
}

QelGroundLoudSpeakerArray::~QelGroundLoudSpeakerArray()
{
    delete groundAnchor;
    groundAnchor = nullptr;
}

QelGroundLoudSpeakerAnchor *QelGroundLoudSpeakerArray::getGroundAnchor() const { return groundAnchor; }
void QelGroundLoudSpeakerArray::setGroundAnchor(QelGroundLoudSpeakerAnchor *value) { groundAnchor = value; }
