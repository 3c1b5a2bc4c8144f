#include "Systems/QelFlownLoudSpeakerArray.h"

#include "Systems/QelFlownLoudSpeakerAnchor.h"

QelFlownLoudSpeakerArray::QelFlownLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelFlownLoudSpeakerAnchor *flownAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), flownAnchor(flownAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_FLOWN);
}

QelFlownLoudSpeakerArray::~QelFlownLoudSpeakerArray()
{
    delete flownAnchor;
    flownAnchor = nullptr;
}

QelFlownLoudSpeakerAnchor *QelFlownLoudSpeakerArray::getFlownAnchor() const { return flownAnchor; }
void QelFlownLoudSpeakerArray::setFlownAnchor(QelFlownLoudSpeakerAnchor *value) { flownAnchor = value; }
