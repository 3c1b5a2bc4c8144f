#include "Application/QelBoundedXML.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <new>

namespace {

bool boundedXmlFail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool QelBoundedXML::Check(const QByteArray &bytes, QString *error, const QString &root)
{
    if (bytes.size() > MAX_BYTES)
        return boundedXmlFail(error, QStringLiteral("the document is larger than %1 bytes").arg(MAX_BYTES));
    QXmlStreamReader reader(bytes);
    // Prefixes of the older products' files ("ns2:scenario") are not always declared.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    qint64 elements = 0;
    bool seenRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MAX_DEPTH)
                return boundedXmlFail(error, QStringLiteral("elements are nested deeper than %1 levels at line %2")
                                                 .arg(MAX_DEPTH)
                                                 .arg(reader.lineNumber()));
            if (++elements > MAX_ELEMENTS)
                return boundedXmlFail(error, QStringLiteral("the document holds more than %1 elements").arg(MAX_ELEMENTS));
            if (!seenRoot) {
                seenRoot = true;
                if (!root.isEmpty() && reader.qualifiedName() != root)
                    return boundedXmlFail(error, QStringLiteral("the top element is \"%1\", not \"%2\"")
                                                     .arg(reader.qualifiedName().left(100).toString(), root));
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            return boundedXmlFail(error, QStringLiteral("a document type declaration is not accepted"));
        default:
            break;
        }
    }
    if (reader.hasError())
        return boundedXmlFail(error, QStringLiteral("%1 at line %2, column %3")
                                         .arg(reader.errorString())
                                         .arg(reader.lineNumber())
                                         .arg(reader.columnNumber()));
    if (!seenRoot)
        return boundedXmlFail(error, QStringLiteral("the document has no element"));
    return true;
}

bool QelBoundedXML::Parse(const QByteArray &bytes, QDomDocument &document, QString *error, const QString &root)
{
    document.clear();
    if (!Check(bytes, error, root))
        return false;
    try {
        QString parseError;
        int line = 0, column = 0;
        if (!document.setContent(bytes, false, &parseError, &line, &column)) {
            document.clear();
            return boundedXmlFail(error, QStringLiteral("%1 at line %2, column %3").arg(parseError).arg(line).arg(column));
        }
    } catch (const std::bad_alloc &) {
        document.clear();
        return boundedXmlFail(error, QStringLiteral("not enough memory to read the document"));
    }
    return true;
}

bool QelBoundedXML::ReadFile(const QString &path, QDomDocument &document, QString *error, const QString &root,
                             qint64 maxBytes)
{
    document.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return boundedXmlFail(error, QStringLiteral("no such file"));
    // A link is followed by isFile(): what counts is what is read.
    if (!info.isFile())
        return boundedXmlFail(error, QStringLiteral("not a regular file"));
    const qint64 limit = std::min(maxBytes, MAX_BYTES);
    if (info.size() > limit)
        return boundedXmlFail(error, QStringLiteral("the file is larger than %1 bytes").arg(limit));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return boundedXmlFail(error, file.errorString());
    QByteArray bytes;
    try {
        // The file may have grown since it was measured: never more than the limit and one byte.
        bytes = file.read(limit + 1);
    } catch (const std::bad_alloc &) {
        return boundedXmlFail(error, QStringLiteral("not enough memory to read the file"));
    }
    if (bytes.size() > limit)
        return boundedXmlFail(error, QStringLiteral("the file is larger than %1 bytes").arg(limit));
    if (file.error() != QFile::NoError)
        return boundedXmlFail(error, file.errorString());
    return Parse(bytes, document, error, root);
}
