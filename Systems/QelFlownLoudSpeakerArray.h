// The inventory record of a flown line array: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelFlownLoudSpeakerAnchor;

class QelFlownLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelFlownLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelFlownLoudSpeakerAnchor *flownAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelFlownLoudSpeakerArray() override;

    QelFlownLoudSpeakerAnchor *getFlownAnchor() const;
    void setFlownAnchor(QelFlownLoudSpeakerAnchor *value);

private:
    QelFlownLoudSpeakerAnchor *flownAnchor;
};
