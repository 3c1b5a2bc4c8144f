// One reading of the trace file ("MVTraceManagement.xml"): its bytes, its
// count ("noOfTraces") and, for every number from 1 to the count, its index
// entry's text and the texts of its data element's value elements. Read in
// one streaming pass (a trace file with a few long impulse responses runs to
// tens of megabytes, which a document tree would take many times over), so a
// count far above the entries present costs nothing either. Also writes the
// file anew with one more trace appended. A value that lives for one
// operation of the viewer file parser; GUI thread.
#pragma once

#include "Viewer/MVStoreTrace.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

class QXmlStreamWriter;

class QelTraceFileIndex
{
public:
    static const QString ROOT;
    static const QString LIST;
    static const QString COUNT;
    static const QString ENTRY;

    // The value elements' texts of one data element, by element name; of
    // equal names the first.
    using Values = QHash<QString, QString>;

    // "StoredTrace" and the number.
    static QString ElementName(int number) { return ENTRY + QString::number(number); }

    // Reads and indexes the file; false, with why in *error, when it is no
    // regular file, cannot be read, is not XML, goes past the limits of
    // outside XML (QelBoundedXML) or its top element is not
    // "TraceMangement". The count is the highest entry number the file
    // holds, whatever its "noOfTraces" says; CountMatches() is false when
    // that text says otherwise (no number, negative, another number).
    // Without values only the index is kept (Data is then empty): enough
    // to append to the file.
    bool Read(const QString &path, QString *error, bool withValues = true);
    bool Parse(const QByteArray &bytes, QString *error, bool withValues = true);

    // While one lives (they nest), the last successful Read is kept, and a
    // Read of bytes that are the same takes it in place of parsing them
    // again: a reading depends on nothing but the bytes, so the result is
    // the one a parse would give. For a run of the viewer's operations that
    // each read the file anew (a project's rebuild); the reading kept goes
    // when the outermost one ends.
    class KeepReadings
    {
    public:
        KeepReadings();
        ~KeepReadings();
        KeepReadings(const KeepReadings &) = delete;
        KeepReadings &operator=(const KeepReadings &) = delete;
    };
    // The parses made since the program started (the benchmarks and tests
    // count them).
    static long long ParsesMade();

    // Whether the root has a "TraceList" (the first one counts).
    bool HasList() const { return hasList; }
    // The text of its first "noOfTraces".
    QString CountText() const { return countText; }
    int Count() const { return count; }
    bool CountMatches() const { return statedCountMatches; }
    // The numbers 1 to Count() that have an index entry, ascending, with its
    // text (the first entry of a number counts); empty texts included. A text
    // of blanks alone reads as empty.
    const QMap<int, QString> &Entries() const { return entries; }
    QString Name(int number) const { return entries.value(number); }
    // The first data element of the number; empty when there is none.
    Values Data(int number) const { return data.value(number); }
    // The lowest number whose entry is the name; 0 when none.
    int Find(const QString &name) const;
    // The entry as a record: its name and the verbatim texts of its value
    // elements (empty for a missing one).
    MVStoreTrace Copy(int number) const;

    // The file as read, written to xml with one blank per level: every
    // element with element children as it stands, every other one as a text
    // element of its text, the first "noOfTraces" of the index set to
    // number, and the record last in the index (as "StoredTrace<number>")
    // and last in the root. Only after a successful Read or Parse with
    // HasList().
    void WriteAppended(QXmlStreamWriter &xml, int number, const MVStoreTrace &record) const;

private:
    QByteArray bytes;
    bool hasList = false;
    QString countText;
    int count = 0;
    bool statedCountMatches = true;
    QMap<int, QString> entries;
    QHash<int, Values> data;
};
