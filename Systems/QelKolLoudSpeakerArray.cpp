#include "Systems/QelKolLoudSpeakerArray.h"

#include "Systems/QelKolLoudSpeakerAnchor.h"

QelKolLoudSpeakerArray::QelKolLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelKolLoudSpeakerAnchor *kolAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), kolAnchor(kolAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_SINGLE);
}

QelKolLoudSpeakerArray::~QelKolLoudSpeakerArray()
{
    delete kolAnchor;
    kolAnchor = nullptr;
}

QelKolLoudSpeakerAnchor *QelKolLoudSpeakerArray::getKolAnchor() const { return kolAnchor; }
void QelKolLoudSpeakerArray::setKolAnchor(QelKolLoudSpeakerAnchor *value) { kolAnchor = value; }
