#include "Systems/QelIndividualLoudSpeakerArray.h"

#include "Systems/QelIndividualLoudSpeakerAnchor.h"

QelIndividualLoudSpeakerArray::QelIndividualLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelIndividualLoudSpeakerAnchor *individualAnchor,
    const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel)
    : QelSystemLoudSpeakerArray(anchor, lsSystemElement, countModel), individualAnchor(individualAnchor)
{
    SetInventoryType(QEL_INVENTORY_TYPE_SINGLE);
}

QelIndividualLoudSpeakerArray::~QelIndividualLoudSpeakerArray()
{
    delete individualAnchor;
    individualAnchor = nullptr;
}

QelIndividualLoudSpeakerAnchor *QelIndividualLoudSpeakerArray::getIndividualAnchor() const { return individualAnchor; }
void QelIndividualLoudSpeakerArray::setIndividualAnchor(QelIndividualLoudSpeakerAnchor *value) { individualAnchor = value; }
