#include "SpeakerData/QelSpeakerFamilyItem.h"

#include "SpeakerData/QelSpeakerFileDetails.h"

QelSpeakerFamilyItem::~QelSpeakerFamilyItem()
{
    qDeleteAll(speakerFileDetails);
}

QString QelSpeakerFamilyItem::getspeakerFamilyName() const { return speakerFamilyName; }
void QelSpeakerFamilyItem::setspeakerFamilyName(const QString &value) { speakerFamilyName = value; }

QVector<QelSpeakerFileDetails *> QelSpeakerFamilyItem::getSpeakerFileDetails() const
{
    return speakerFileDetails;
}

void QelSpeakerFamilyItem::setSpeakerFileDetails(QelSpeakerFileDetails *details)
{
    if (!details || held.contains(details))
        return;
    held.insert(details);
    speakerFileDetails.append(details);
}
