// The counts that the nested caps of QelBoundedXML keep while a document is
// read: for the record (a child element of the top element) being read, the
// elements of each cap that bounds it, and the text of its first "Name"
// child, so that a record past a cap can be left out and named. Fed by the
// bounded reader's passes (its own reader's element names are ASCII, the
// streaming reader's any text). Owned by one pass; no state beyond it;
// header only, so that every target built from the reader's source has it.
#pragma once

#include "Application/QelBoundedXML.h"

#include <QLatin1String>
#include <QString>
#include <QStringRef>
#include <QVector>

class QelXMLRecordCaps
{
public:
    explicit QelXMLRecordCaps(const QVector<QelBoundedXML::NestedCap> &given)
        : caps(given)
    {
        counts.resize(caps.size());
        for (int i = 0; i < caps.size(); ++i)
            counts[i].cap = &caps.at(i);
    }

    bool Any() const { return !caps.isEmpty(); }

    // A record begins, named so, at that place among the top element's children.
    void StartRecord(const QString &recordName, qint64 place)
    {
        position = place;
        name.clear();
        nameTaken = false;
        passed = -1;
        record = recordName;
        for (Count &count : counts) {
            count.applies = count.cap->record.isEmpty() || record == count.cap->record;
            count.value = 0;
        }
    }

    // An element below the current record's own level: true when with it
    // the record first holds more than a cap allows.
    template <typename Name>
    bool CountElement(const Name &element)
    {
        bool now = false;
        for (int i = 0; i < counts.size(); ++i) {
            Count &count = counts[i];
            if (!count.applies || !Matches(*count.cap, element))
                continue;
            if (++count.value > count.cap->most && count.cap->most >= 0 && passed < 0) {
                passed = i;
                now = true;
            }
        }
        return now;
    }

    // The text of the record's first "Name" child, as it comes.
    void AddToName(const QStringRef &text) { name += text; }
    bool NameTaken() const { return nameTaken; }
    void TakeName() { nameTaken = true; }

    // The record just read, as left out by the cap it passed.
    QelBoundedXML::LeftOutRecord LeftOut() const
    {
        QelBoundedXML::LeftOutRecord out;
        out.cap = passed;
        out.position = position;
        out.recordName = record;
        out.name = name;
        out.count = passed >= 0 ? counts.at(passed).value : 0;
        return out;
    }

private:
    template <typename Name>
    static bool Matches(const QelBoundedXML::NestedCap &cap, const Name &element)
    {
        if (cap.counted.startsWith(QLatin1Char('*')))
            return element.endsWith(QStringView(cap.counted).mid(1));
        return element == cap.counted;
    }

    struct Count {
        const QelBoundedXML::NestedCap *cap = nullptr;
        bool applies = false;
        qint64 value = 0;
    };
    QVector<QelBoundedXML::NestedCap> caps;
    QVector<Count> counts;
    QString record;
    QString name;
    bool nameTaken = false;
    qint64 position = 0;
    int passed = -1;
};
