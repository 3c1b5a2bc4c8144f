// The inventory record of a KOL column array (same inventory kind as a single loudspeaker): the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelKolLoudSpeakerAnchor;

class QelKolLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelKolLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelKolLoudSpeakerAnchor *kolAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelKolLoudSpeakerArray() override;

    QelKolLoudSpeakerAnchor *getKolAnchor() const;
    void setKolAnchor(QelKolLoudSpeakerAnchor *value);

private:
    QelKolLoudSpeakerAnchor *kolAnchor;
};
