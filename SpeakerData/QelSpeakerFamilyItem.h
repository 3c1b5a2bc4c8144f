// One loudspeaker family of the catalogue with its models in display order;
// it owns the model records.
#pragma once

#include <QString>
#include <QVector>

class QelSpeakerFileDetails;

class QelSpeakerFamilyItem
{
public:
    QelSpeakerFamilyItem() = default;
    ~QelSpeakerFamilyItem();
    QelSpeakerFamilyItem(const QelSpeakerFamilyItem &) = delete;
    QelSpeakerFamilyItem &operator=(const QelSpeakerFamilyItem &) = delete;

    QString getspeakerFamilyName() const;
    void setspeakerFamilyName(const QString &value);
    // The pointers, still owned by the family.
    QVector<QelSpeakerFileDetails *> getSpeakerFileDetails() const;
    // Appends one model and takes ownership of it.
    void setSpeakerFileDetails(QelSpeakerFileDetails *details);

private:
    QString speakerFamilyName;
    QVector<QelSpeakerFileDetails *> speakerFileDetails;
};
