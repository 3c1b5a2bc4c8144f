#include "Viewer/QelTraceFileIndex.h"

#include "Application/QelBoundedXML.h"

const QString QelTraceFileIndex::ROOT = QStringLiteral("TraceMangement");
const QString QelTraceFileIndex::LIST = QStringLiteral("TraceList");
const QString QelTraceFileIndex::COUNT = QStringLiteral("noOfTraces");
const QString QelTraceFileIndex::ENTRY = QStringLiteral("StoredTrace");

namespace {

// The number of "StoredTrace<k>" as the writers spell it (decimal, no sign,
// no leading zero), when it lies in 1 to count; 0 otherwise.
int traceIndexNumber(const QString &tag, int count)
{
    if (!tag.startsWith(QelTraceFileIndex::ENTRY))
        return 0;
    const QStringRef digits = tag.midRef(QelTraceFileIndex::ENTRY.size());
    if (digits.isEmpty() || digits.size() > 10 || digits.at(0) == QLatin1Char('0'))
        return 0;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok && number >= 1 && number <= count ? number : 0;
}

} // namespace

bool QelTraceFileIndex::Read(const QString &path, QString *error)
{
    entries.clear();
    data.clear();
    count = 0;
    if (!QelBoundedXML::ReadFile(path, document, error, ROOT))
        return false;
    root = document.documentElement();
    list = root.firstChildElement(LIST);
    bool ok = false;
    const int n = list.firstChildElement(COUNT).text().toInt(&ok, 10);
    count = ok && n > 0 ? n : 0;
    if (count == 0)
        return true;
    for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const int number = traceIndexNumber(entry.tagName(), count);
        if (number && !entries.contains(number))
            entries.insert(number, entry.text());
    }
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const int number = traceIndexNumber(element.tagName(), count);
        if (number && !data.contains(number))
            data.insert(number, element);
    }
    return true;
}

int QelTraceFileIndex::Find(const QString &name) const
{
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return 0;
}

MVStoreTrace QelTraceFileIndex::Copy(int number) const
{
    MVStoreTrace record;
    record.TraceName = Name(number);
    const QDomElement element = Data(number);
    const MVStoreTrace::Element *values = MVStoreTrace::Elements();
    for (int i = 0; i < MVStoreTrace::ELEMENT_COUNT; ++i)
        record.*values[i].field = element.firstChildElement(QLatin1String(values[i].name)).text();
    return record;
}
