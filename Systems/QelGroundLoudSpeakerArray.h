// The inventory record of a ground-stacked array: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelGroundLoudSpeakerAnchor;

class QelGroundLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelGroundLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelGroundLoudSpeakerAnchor *groundAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelGroundLoudSpeakerArray() override;

    QelGroundLoudSpeakerAnchor *getGroundAnchor() const;
    void setGroundAnchor(QelGroundLoudSpeakerAnchor *value);

private:
    QelGroundLoudSpeakerAnchor *groundAnchor;
};
