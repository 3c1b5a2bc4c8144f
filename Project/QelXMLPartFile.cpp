#include "Project/QelXMLPartFile.h"

#include "Application/QelLogWriter.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

bool QelXMLPartFile::Write(const QString &path, QString *error, const std::function<void(QXmlStreamWriter &)> &body)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &reason) {
        file.cancelWriting();
        const QString message = QStringLiteral("Error: Cannot write %1: %2").arg(path, reason);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
        if (error)
            *error = message;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    body(xml);

    // A part smaller than the file's buffer reaches the disk only here, and
    // commit() would not notice a failed last write: it is flushed first.
    if (xml.hasError() || !file.flush())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
