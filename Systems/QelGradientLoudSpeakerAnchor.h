// The typed anchor of a gradient (cardioid) subwoofer array: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelGradientLoudSpeakerAnchor
{
public:
    QelGradientLoudSpeakerAnchor(bool isFront, bool isNormal, const QString &currLayerGUID);

    bool getIsFront() const;
    void setIsFront(bool value);
    bool getIsNormal() const;
    void setIsNormal(bool value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);

private:
    bool isFront;
    bool isNormal;
    QString currLayerGUID;
};
