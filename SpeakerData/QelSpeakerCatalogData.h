// The loudspeaker catalogue read from "catalog.json": the rigging set with its
// parts and the loudspeaker families, in catalogue order. It owns every part
// and family record. Built by QelSpeakerCatalogFile; held by the update window
// and by each product-names instance.
#pragma once

#include <QSet>
#include <QString>
#include <QVector>

class QelRiggingFileDetails;
class QelSpeakerFamilyItem;

class QelSpeakerCatalogData
{
public:
    QelSpeakerCatalogData() = default;
    ~QelSpeakerCatalogData();
    QelSpeakerCatalogData(const QelSpeakerCatalogData &) = delete;
    QelSpeakerCatalogData &operator=(const QelSpeakerCatalogData &) = delete;

    QString getRiggingName() const;
    void setRiggingName(const QString &value);
    // The pointers, still owned by the catalogue.
    QVector<QelRiggingFileDetails *> getRiggingFileDetails() const;
    QVector<QelSpeakerFamilyItem *> getFamilyList() const;
    // Each appends one record and takes ownership of it.
    void setRiggingrFileDetails(QelRiggingFileDetails *details);
    void setFamilyList(QelSpeakerFamilyItem *family);

private:
    QString riggingName;
    QVector<QelRiggingFileDetails *> riggingFileDetails;
    QVector<QelSpeakerFamilyItem *> familyList;
    // The same pointers, for the check against a second append without a
    // scan of the lists (a catalogue of many rigging parts or families).
    QSet<const void *> held;
};
