// The inventory record of a N-point-source array: the common record plus its
// typed anchor, which it owns and deletes (a setter hands the replaced one
// back to the caller).
#pragma once

#include "Systems/QelSystemLoudSpeakerArray.h"

class QelNPointSourceLoudSpeakerAnchor;

class QelNPointSourceLoudSpeakerArray : public QelSystemLoudSpeakerArray
{
public:
    QelNPointSourceLoudSpeakerArray(QelSystemLoudSpeakerAnchor *anchor, QelNPointSourceLoudSpeakerAnchor *nPointSourceAnchor,
          const QList<QelSystemLoudSpeakerElement *> &lsSystemElement, const QMap<QString, int> &countModel);
    ~QelNPointSourceLoudSpeakerArray() override;

    QelNPointSourceLoudSpeakerAnchor *getNPointSourceAnchor() const;
    void setNPointSourceAnchor(QelNPointSourceLoudSpeakerAnchor *value);

private:
    QelNPointSourceLoudSpeakerAnchor *nPointSourceAnchor;
};
