// One reading of the trace file ("MVTraceManagement.xml"): the parsed
// document, its count ("noOfTraces") and, for every number from 1 to the
// count, its index entry's text and its data element. Built in one pass over
// the document, so a count far above the entries present costs nothing. A
// value that lives for one operation of the viewer file parser; GUI thread.
#pragma once

#include "Viewer/MVStoreTrace.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QString>

class QelTraceFileIndex
{
public:
    static const QString ROOT;
    static const QString LIST;
    static const QString COUNT;
    static const QString ENTRY;

    // "StoredTrace" and the number.
    static QString ElementName(int number) { return ENTRY + QString::number(number); }

    // Reads and indexes the file; false, with why in *error, when it cannot
    // be read, is not XML, goes past the reader's limits or its top element
    // is not "TraceMangement". A missing "TraceList" or "noOfTraces", or a
    // count that is no number, leaves the count 0.
    bool Read(const QString &path, QString *error);

    int Count() const { return count; }
    // The numbers 1 to Count() that have an index entry, ascending, with its
    // text (the first entry of a number counts); empty texts included.
    const QMap<int, QString> &Entries() const { return entries; }
    QString Name(int number) const { return entries.value(number); }
    // The first data element of the number; null when there is none.
    QDomElement Data(int number) const { return data.value(number); }
    // The lowest number whose entry is the name; 0 when none.
    int Find(const QString &name) const;
    // The entry as a record: its name and the verbatim texts of its value
    // elements (empty for a missing one).
    MVStoreTrace Copy(int number) const;

    QDomDocument &Document() { return document; }
    QDomElement Root() const { return root; }
    QDomElement List() const { return list; }

private:
    QDomDocument document;
    QDomElement root;
    QDomElement list;
    int count = 0;
    QMap<int, QString> entries;
    QHash<int, QDomElement> data;
};
