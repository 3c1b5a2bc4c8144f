// One loudspeaker family of the catalogue with its models in display order;
// it owns the model records.
#pragma once

#include <QSet>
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
    // The same pointers, for the check against a second append: a scan of
    // the list made a catalogue of n models cost n * n at every start.
    QSet<const QelSpeakerFileDetails *> held;
};
