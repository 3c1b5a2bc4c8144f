#include "Systems/QelSystemLoudSpeakerArray.h"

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
