// The typed anchor of a point-source array: the settings of its insert page that the
// common anchor does not carry, and the layer the system lives on. Owned by
// the inventory record of its kind, which deletes it.
#pragma once

#include <QString>

class QelPointSourceLoudSpeakerAnchor
{
public:
    QelPointSourceLoudSpeakerAnchor(bool isFront, double topSplayAngle, const QString &currLayerGUID, const QString &referenceLs);

    bool getIsFront() const;
    void setIsFront(bool value);
    double getTopSplayAngle() const;
    void setTopSplayAngle(double value);
    QString getCurrLayerGUID() const;
    void setCurrLayerGUID(const QString &value);
    QString getReferenceLs() const;
    void setReferenceLs(const QString &value);

private:
    bool isFront;
    double topSplayAngle;
    QString currLayerGUID;
    QString referenceLs;
};
