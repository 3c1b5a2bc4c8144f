#include "SpeakerData/QelSpeakerCatalogData.h"

#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"

QelSpeakerCatalogData::~QelSpeakerCatalogData()
{
    qDeleteAll(riggingFileDetails);
    qDeleteAll(familyList);
}

QString QelSpeakerCatalogData::getRiggingName() const { return riggingName; }
void QelSpeakerCatalogData::setRiggingName(const QString &value) { riggingName = value; }
QVector<QelRiggingFileDetails *> QelSpeakerCatalogData::getRiggingFileDetails() const { return riggingFileDetails; }
QVector<QelSpeakerFamilyItem *> QelSpeakerCatalogData::getFamilyList() const { return familyList; }

void QelSpeakerCatalogData::setRiggingrFileDetails(QelRiggingFileDetails *details)
{
    if (!details || held.contains(details))
        return;
    held.insert(details);
    riggingFileDetails.append(details);
}

void QelSpeakerCatalogData::setFamilyList(QelSpeakerFamilyItem *family)
{
    if (!family || held.contains(family))
        return;
    held.insert(family);
    familyList.append(family);
}
