/*
 * Reads a stored-trace file into an index of numbered names, with the values of each trace on
 * request, and writes the same document out again with one more trace. Read checks and loads the
 * file, then either parses the bytes or, while a KeepReadings object lives, copies a kept reading
 * of identical bytes. Parse fills the members that Find and Copy look into and keeps the source
 * bytes. WriteAppended replays those bytes, so a successful reading has to come first. The kept
 * reading and its counters are shared by every instance and have no lock, which suits use from one
 * thread.
 */
#include "Viewer/QelTraceFileIndex.h"

#include "Application/QelBoundedXML.h"
#include "Project/QelXMLSection.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <new>

// The spelling is part of the file format: the document check is given this name for the root, so
// altering it would turn existing files away.
const QString QelTraceFileIndex::ROOT = QStringLiteral("TraceMangement");
const QString QelTraceFileIndex::LIST = QStringLiteral("TraceList");
const QString QelTraceFileIndex::COUNT = QStringLiteral("noOfTraces");
const QString QelTraceFileIndex::ENTRY = QStringLiteral("StoredTrace");

namespace {

// The number of "StoredTrace<k>" as the writers spell it (decimal, no sign,
// no leading zero); 0 for any other name.
int traceIndexNumber(const QStringRef &tag)
{
    // "StoredTrace12" gives 12, while "StoredTrace", "StoredTrace012" and "StoredTrace+3" give 0.
    // Refusing other spellings keeps two different names from meaning the same number.
    if (!tag.startsWith(QelTraceFileIndex::ENTRY))
        return 0;
    const QStringRef digits = tag.mid(QelTraceFileIndex::ENTRY.size());
    // Ten digits are enough for the largest int, 2147483647. A ten-digit number above it, such as
    // 9999999999, passes this test and is turned into 0 by the failed conversion below.
    if (digits.isEmpty() || digits.size() > 10 || digits.at(0) == QLatin1Char('0'))
        return 0;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

// Text of blanks alone is no text, as in a document tree.
QString traceIndexText(QString text)
{
    // One character that is not a blank returns the text whole, with its leading and trailing
    // blanks, so names are not trimmed.
    for (const QChar c : qAsConst(text))
        if (!c.isSpace())
            return text;
    return QString();
}

bool traceIndexFail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Counts calls of Parse, failed ones included; a reading served from the kept copy does not add to
// it.
long long traceIndexParses = 0;
int traceIndexKeepers = 0;

// The reading a KeepReadings keeps: parsed with or without the values.
struct TraceIndexKept {
    bool valid = false;
    bool withValues = false;
    QelTraceFileIndex index;
};

TraceIndexKept &traceIndexKept()
{
    static TraceIndexKept kept;
    return kept;
}

} // namespace

QelTraceFileIndex::KeepReadings::KeepReadings()
{
    ++traceIndexKeepers;
}

QelTraceFileIndex::KeepReadings::~KeepReadings()
{
    // Keepers may nest or overlap: the reading is released only when the last of them goes, which
    // frees its bytes and values.
    if (--traceIndexKeepers == 0)
        traceIndexKept() = TraceIndexKept();
}

long long QelTraceFileIndex::ParsesMade()
{
    return traceIndexParses;
}

bool QelTraceFileIndex::Read(const QString &path, QString *error, bool withValues)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return traceIndexFail(error, QStringLiteral("no such file"));
    if (!info.isFile())
        return traceIndexFail(error, QStringLiteral("not a regular file"));
    // Tested before the file is opened, so an oversized file costs no memory. The same limit goes
    // to ReadAtMost as well, since the size seen here may have changed by the time of reading.
    if (info.size() > QelBoundedXML::MAX_BYTES)
        return traceIndexFail(error, QStringLiteral("the file is larger than %1 bytes").arg(QelBoundedXML::MAX_BYTES));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return traceIndexFail(error, file.errorString());
    QByteArray read;
    try {
        read = QelBoundedXML::ReadAtMost(file, info.size(), QelBoundedXML::MAX_BYTES);
    } catch (const std::bad_alloc &) {
        return traceIndexFail(error, QStringLiteral("not enough memory to read the file"));
    }
    // A read that breaks off leaves a shorter array and no other sign, so the error state has to
    // be asked before the bytes are parsed.
    if (file.error() != QFile::NoError)
        return traceIndexFail(error, file.errorString());
    if (traceIndexKeepers == 0)
        return Parse(read, error, withValues);
    TraceIndexKept &kept = traceIndexKept();
    // The whole content is compared, not the path or a time, so a changed file is parsed anew and
    // two files with equal bytes share a reading. A reading kept with values serves both kinds of
    // request; one kept without them serves only a request without.
    if (kept.valid && (kept.withValues || !withValues) && kept.index.bytes == read) {
        *this = kept.index;
        // A reading without values has only the index.
        if (!withValues)
            data.clear();
        return true;
    }
    // A failed parse returns before the kept reading is touched, so the previous good one stays
    // available.
    if (!Parse(read, error, withValues))
        return false;
    kept.valid = true;
    kept.withValues = withValues;
    kept.index = *this;
    return true;
}

bool QelTraceFileIndex::Parse(const QByteArray &source, QString *error, bool withValues)
{
    ++traceIndexParses;
    // Everything is reset first, so entries, data and bytes are empty after a failure. For the
    // same reason source must not be this object's own bytes.
    bytes.clear();
    hasList = false;
    countText.clear();
    count = 0;
    statedCountMatches = true;
    entries.clear();
    data.clear();
    if (!QelBoundedXML::Check(source, error, ROOT))
        return false;

    QMap<int, QString> allEntries;
    QHash<int, Values> allData;
    bool countSeen = false;
    try {
        QXmlStreamReader reader(source);
        reader.setNamespaceProcessing(false);
        // The root, checked above.
        reader.readNextStartElement();
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.qualifiedName();
            if (!hasList && name == LIST) {
                hasList = true;
                while (reader.readNextStartElement()) {
                    const QStringRef entry = reader.qualifiedName();
                    if (!countSeen && entry == COUNT) {
                        countSeen = true;
                        countText = traceIndexText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                        continue;
                    }
                    // The number is taken before the text is read, because the name refers to the
                    // reader's current element and does not hold once the reader moves on.
                    const int number = traceIndexNumber(entry);
                    const QString text = traceIndexText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                    // The first of two entries with the same number wins, as it does for trace
                    // elements and for the values within them.
                    if (number && !allEntries.contains(number))
                        allEntries.insert(number, text);
                }
                continue;
            }
            const int number = traceIndexNumber(name);
            if (!withValues || !number || allData.contains(number)) {
                reader.skipCurrentElement();
                continue;
            }
            Values values;
            while (reader.readNextStartElement()) {
                const QString value = reader.qualifiedName().toString();
                const QString text = traceIndexText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                if (!values.contains(value))
                    values.insert(value, text);
            }
            allData.insert(number, values);
        }
        // The loops above end on an error just as they do at the end of the document, so only this
        // test tells the two apart.
        if (reader.hasError())
            return traceIndexFail(error, QStringLiteral("%1 at line %2, column %3")
                                             .arg(reader.errorString())
                                             .arg(reader.lineNumber())
                                             .arg(reader.columnNumber()));
    } catch (const std::bad_alloc &) {
        return traceIndexFail(error, QStringLiteral("not enough memory to read the document"));
    }

    // The traces the file holds are read whatever its count says: a count
    // that is no number, negative, or other than the highest entry held
    // (2^31 - 1 with two traces) would hide traces or make the next one
    // appended a number no file holds. The count becomes the highest entry
    // held, and CountMatches() tells the caller.
    bool ok = false;
    const int n = countText.toInt(&ok, 10);
    const int held = allEntries.isEmpty() ? 0 : allEntries.lastKey();
    // With entries 1 and 3 and a stated count of 5, held is 3, the counts do not match and count
    // becomes 3. A document without a count element matches only when it holds no entries.
    statedCountMatches = !countSeen ? held == 0 : ok && n == held;
    count = held;
    entries = allEntries;
    for (auto it = allData.cbegin(); it != allData.cend(); ++it)
        if (it.key() <= count)
            data.insert(it.key(), it.value());
    // Set last, so that bytes belong to a document that was parsed to its end.
    bytes = source;
    return true;
}

int QelTraceFileIndex::Find(const QString &name) const
{
    // The map is walked by rising number, so of several traces with one name the lowest number is
    // returned; 0 means none, as entries start at 1.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return 0;
}

MVStoreTrace QelTraceFileIndex::Copy(int number) const
{
    MVStoreTrace record;
    record.TraceName = Name(number);
    const Values values = Data(number);
    const MVStoreTrace::Element *elements = MVStoreTrace::Elements();
    // The element table pairs each XML name with a field of the record. A value missing from the
    // file leaves its field as an empty text.
    for (int i = 0; i < MVStoreTrace::ELEMENT_COUNT; ++i)
        record.*elements[i].field = values.value(QLatin1String(elements[i].name));
    return record;
}

void QelTraceFileIndex::WriteAppended(QXmlStreamWriter &xml, int number, const MVStoreTrace &record) const
{
    xml.setAutoFormattingIndent(1);
    // An element's start tag is written once it shows a child element; one
    // that shows none ends as a text element of its text.
    struct Open {
        QString name;
        QString text;
        bool started = false;
        bool isList = false;
        bool isCount = false;
        bool listHasCount = false;
    };
    QVector<Open> open;
    bool listSeen = false;
    bool countSeen = false;
    const QString entryName = ElementName(number);
    const auto start = [&xml](Open &element) {
        if (!element.started) {
            xml.writeStartElement(element.name);
            element.started = true;
        }
    };

    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Open element;
            element.name = reader.qualifiedName().toString();
            // A child has appeared, so the parent's start tag must be written before anything of
            // the child. Text gathered for such a parent is not written.
            if (!open.isEmpty())
                start(open.last());
            // At this point open holds only the ancestors: one means a child of the root, two with
            // the list on top means a child of the list. A count element elsewhere is copied as an
            // ordinary one.
            if (open.size() == 1 && !listSeen && element.name == LIST) {
                listSeen = true;
                element.isList = true;
            } else if (open.size() == 2 && open.last().isList && !countSeen && element.name == COUNT) {
                countSeen = true;
                element.isCount = true;
                open.last().listHasCount = true;
            }
            open.append(element);
            break;
        }
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, so they are joined until the end
            // tag.
            if (!open.isEmpty())
                open.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            // Taken off before the tests below, so an empty stack there means that the root itself
            // is ending.
            Open element = open.takeLast();
            if (element.isList) {
                // Needed for a list without children, whose start tag has not been written yet.
                // The new name goes in after the existing entries, preceded by a count if the list
                // had none.
                start(element);
                if (!element.listHasCount)
                    xml.writeTextElement(COUNT, QString::number(number));
                QelXMLSection::WriteText(xml, entryName, record.TraceName);
            } else if (open.isEmpty()) {
                // The new trace's values become the last child of the root, under the same element
                // name as its entry in the list.
                start(element);
                xml.writeStartElement(entryName);
                const MVStoreTrace::Element *values = MVStoreTrace::Elements();
                for (int i = 0; i < MVStoreTrace::ELEMENT_COUNT; ++i)
                    QelXMLSection::WriteText(xml, QLatin1String(values[i].name), record.*values[i].field);
                xml.writeEndElement();
            }
            if (element.started)
                xml.writeEndElement();
            else
                QelXMLSection::WriteText(xml, element.name,
                                         element.isCount ? QString::number(number) : traceIndexText(element.text));
            break;
        }
        default:
            break;
        }
    }
}
