#include "Systems/QelSystemLoudSpeakerArray.h"

#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QSet>

QelSystemLoudSpeakerArray::QelSystemLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor,
                                                     const QList<QelSystemLoudSpeakerElement *> &lsSystemElement,
                                                     const QMap<QString, int> &countModel)
    : anchor(anchor), lsSystemElement(lsSystemElement), countModel(countModel)
{
}

QelSystemLoudSpeakerArray::~QelSystemLoudSpeakerArray()
{
    if (ownsCabinets) {
        QSet<QelSystemLoudSpeakerElement *> deleted;
        for (QelSystemLoudSpeakerElement *element : qAsConst(lsSystemElement)) {
            if (element && !deleted.contains(element)) {
                deleted.insert(element);
                delete element;
            }
        }
    }
    lsSystemElement.clear();
    if (ownsAnchor)
        delete anchor;
    anchor = nullptr;
}

QelSystemLoudSpeakerArray *QelSystemLoudSpeakerArray::GetDuplicate(const QString &newName)
{
    QelSystemLoudSpeakerAnchor *newAnchor = anchor ? anchor->GetDuplicate(newName) : nullptr;
    QList<QelSystemLoudSpeakerElement *> newElements;
    newElements.reserve(lsSystemElement.size());
    for (QelSystemLoudSpeakerElement *element : qAsConst(lsSystemElement))
        newElements.append(element ? element->GetDuplicate() : nullptr);
    QMap<QString, int> newCount;
    for (auto it = countModel.constBegin(); it != countModel.constEnd(); ++it)
        newCount.insert(it.key(), it.value());
    return new QelSystemLoudSpeakerArray(newAnchor, newElements, newCount);
}

QelSystemLoudSpeakerAnchor *QelSystemLoudSpeakerArray::getAnchor() const { return anchor; }
void QelSystemLoudSpeakerArray::setAnchor(QelSystemLoudSpeakerAnchor *value) { anchor = value; }

QList<QelSystemLoudSpeakerElement *> QelSystemLoudSpeakerArray::getLsSystemelement() const
{
    return lsSystemElement;
}

void QelSystemLoudSpeakerArray::setLsSystemelement(const QList<QelSystemLoudSpeakerElement *> &value)
{
    lsSystemElement = value;
}

QMap<QString, int> QelSystemLoudSpeakerArray::getCountModel() const { return countModel; }
void QelSystemLoudSpeakerArray::setCountModel(const QMap<QString, int> &value) { countModel = value; }

void QelSystemLoudSpeakerArray::ConnectToModel(QelSystemObject *object)
{
    if (object)
        modelObject = object;
}

QelSystemObject *QelSystemLoudSpeakerArray::GetModelObject() const { return modelObject; }

bool QelSystemLoudSpeakerArray::getOwnsParts() const { return ownsAnchor && ownsCabinets; }

void QelSystemLoudSpeakerArray::setOwnsParts(bool owns)
{
    ownsAnchor = owns;
    ownsCabinets = owns;
}

bool TypedAnchorIsFront(QEL_SPEAKER_TYPE kind, const QelSystemLoudSpeakerArray *array)
{
    switch (kind) {
    case QEL_SPEAKER_FLOWN:
        if (const auto *a = dynamic_cast<const QelFlownLoudSpeakerArray *>(array))
            return !a->getFlownAnchor() || a->getFlownAnchor()->getIsFront();
        break;
    case QEL_SPEAKER_GROUND_STACKED:
        if (const auto *a = dynamic_cast<const QelGroundLoudSpeakerArray *>(array))
            return !a->getGroundAnchor() || a->getGroundAnchor()->getIsFront();
        break;
    case QEL_SPEAKER_POINT_SOURCE:
        if (const auto *a = dynamic_cast<const QelPointSourceLoudSpeakerArray *>(array))
            return !a->getPointSourceAnchor() || a->getPointSourceAnchor()->getIsFront();
        break;
    case QEL_SPEAKER_N_POINT_SOURCE:
        if (const auto *a = dynamic_cast<const QelNPointSourceLoudSpeakerArray *>(array))
            return !a->getNPointSourceAnchor() || a->getNPointSourceAnchor()->getIsFront();
        break;
    case QEL_SPEAKER_GRADIENT:
        if (const auto *a = dynamic_cast<const QelGradientLoudSpeakerArray *>(array))
            return !a->getGradientAnchor() || a->getGradientAnchor()->getIsFront();
        break;
    default:
        break;
    }
    return true;
}
