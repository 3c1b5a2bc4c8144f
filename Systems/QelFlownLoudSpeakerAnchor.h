// The typed anchor of a flown line array: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelFlownLoudSpeakerAnchor
{
public:
    QelFlownLoudSpeakerAnchor(bool isFront, double bottomBoxAngle, const QString &currLayerGUID);

    bool getIsFront() const;
    void setIsFront(bool value);
    double getBottomBoxAngle() const;
    void setBottomBoxAngle(double value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);

private:
    bool isFront;
    double bottomBoxAngle;
    QString currLayerGUID;
};
