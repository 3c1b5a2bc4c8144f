// The typed anchor of a ground-stacked array: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelGroundLoudSpeakerAnchor
{
public:
    QelGroundLoudSpeakerAnchor(bool isFront, double topBoxAngle, const QString &currLayerGUID);

    bool getIsFront() const;
    void setIsFront(bool value);
    double getTopBoxAngle() const;
    void setTopBoxAngle(double value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);

private:
    bool isFront;
    double topBoxAngle;
    QString currLayerGUID;
};
