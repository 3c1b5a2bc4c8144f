// The inventory record of a point-source array: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelPointSourceLoudSpeakerAnchor;

class QelPointSourceLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelPointSourceLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelPointSourceLoudSpeakerAnchor *pointSourceAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelPointSourceLoudSpeakerArray() override;

    QelPointSourceLoudSpeakerAnchor *getPointSourceAnchor() const;
    void setPointSourceAnchor(QelPointSourceLoudSpeakerAnchor *value);

private:
    QelPointSourceLoudSpeakerAnchor *pointSourceAnchor;
};
