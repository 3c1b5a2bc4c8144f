// The typed anchor of a KOL column array: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelKolLoudSpeakerAnchor
{
public:
    QelKolLoudSpeakerAnchor(bool isInverted, const QString &currLayerGUID);

    bool getIsInverted() const;
    void setIsInverted(bool value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);

private:
    bool isInverted;
    QString currLayerGUID;
};
