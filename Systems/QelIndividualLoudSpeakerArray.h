// The inventory record of a single loudspeaker: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelIndividualLoudSpeakerAnchor;

class QelIndividualLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelIndividualLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelIndividualLoudSpeakerAnchor *individualAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelIndividualLoudSpeakerArray() override;

    QelIndividualLoudSpeakerAnchor *getIndividualAnchor() const;
    void setIndividualAnchor(QelIndividualLoudSpeakerAnchor *value);

private:
    QelIndividualLoudSpeakerAnchor *individualAnchor;
};
