// The typed anchor of a single loudspeaker: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelIndividualLoudSpeakerAnchor
{
public:
    QelIndividualLoudSpeakerAnchor(bool isInverted, const QString &currLayerGUID);

    bool getIsInverted() const;
    void setIsInverted(bool value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);

private:
    bool isInverted;
    QString currLayerGUID;
};
