#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"

#include <QDomDocument>
#include <QFile>

QelProjectXMLParser::QelProjectXMLParser(const QString &path) : path(path)
{
}

bool QelProjectXMLParser::IsValidKELD3DProject(const QString &file)
{
    QFile input(file);
    QDomDocument document;
    if (!input.open(QIODevice::ReadOnly) || !document.setContent(input.readAll())) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    return document.documentElement().tagName() == QLatin1String("KELD3D");
}
