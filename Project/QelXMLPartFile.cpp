#include "Project/QelXMLPartFile.h"

#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"

#include <QXmlStreamWriter>

bool QelXMLPartFile::Write(const QString &path, QString *error, const std::function<void(QXmlStreamWriter &)> &body)
{
    QelOutputFile file(path);
    const auto fail = [&](const QString &reason) {
        file.Cancel();
        const QString message = QStringLiteral("Error: Cannot write %1: %2").arg(path, reason);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
        if (error)
            *error = message;
        return false;
    };
    if (!file.open())
        return fail(file.Reason());

    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    body(xml);

    if (xml.hasError())
        file.Fail(QStringLiteral("the XML stream failed"));
    if (!file.Commit())
        return fail(file.Reason());
    return true;
}
