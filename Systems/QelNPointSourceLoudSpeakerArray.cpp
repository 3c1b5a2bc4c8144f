#include "Systems/QelNPointSourceLoudSpeakerArray.h"

#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"

QelNPointSourceLoudSpeakerArray::QelNPointSourceLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelNPointSourceLoudSpeakerAnchor *nPointSourceAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), nPointSourceAnchor(nPointSourceAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_N_POINT_SOURCE);
}

QelNPointSourceLoudSpeakerArray::~QelNPointSourceLoudSpeakerArray()
{
    delete nPointSourceAnchor;
    nPointSourceAnchor = nullptr;
}

QelNPointSourceLoudSpeakerAnchor *QelNPointSourceLoudSpeakerArray::getNPointSourceAnchor() const { return nPointSourceAnchor; }
void QelNPointSourceLoudSpeakerArray::setNPointSourceAnchor(QelNPointSourceLoudSpeakerAnchor *value) { nPointSourceAnchor = value; }
