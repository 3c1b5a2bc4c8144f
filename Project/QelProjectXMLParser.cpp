// QelProjectXMLParser: the frame of the part (file, root, section order,
// reading order, failures) and the format check.
#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelXMLPartFile.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>

namespace {
const QString ROOTProjectXMLParser = QStringLiteral("KELD3D");
} // namespace

QelProjectXMLParser::QelProjectXMLParser(const QString &name) : name(name)
{
}

bool QelProjectXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) {
        if (project.projectName.isEmpty())
            QelProject::SetProjectNameAndFolder(project, name, true);
        WriteRoot(project, xml);
    });
}

void QelProjectXMLParser::WriteRoot(QelProject &project, QXmlStreamWriter &xml)
{
    // The grid limits follow the unit manager's distance unit, not the unit
    // name the part carries.
    const double f =
        QelUnitManager::GetUnitFactor(METRES, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);

    xml.writeStartElement(ROOTProjectXMLParser);
    WriteSettingsSections(project, xml, f);
    WriteDeviceConfigurationSection(xml);
    WriteLayersSection(project, xml);
    WriteLayerSnapshotsSection(project, xml);
    WriteWorkspaceSections(project, xml);
    WriteViewPointsSection(project, xml);
    WriteAppearanceSections(project, xml);
    xml.writeEndElement();
}

void QelProjectXMLParser::WriteDeviceConfigurationSection(QXmlStreamWriter &xml)
{
    // The processors' configurations travel in their own part; these two
    // containers stay empty.
    xml.writeStartElement(QStringLiteral("deviceConfiguration"));
    xml.writeEmptyElement(QStringLiteral("microphoneConfigurations"));
    xml.writeEmptyElement(QStringLiteral("processorConfigurations"));
    xml.writeEndElement();
}

bool QelProjectXMLParser::ReadXMLData(QelProject &project, const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    return ReadXMLBytes(project, bytes);
}

bool QelProjectXMLParser::ReadXMLBytes(QelProject &project, const QByteArray &bytes)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelProjectXMLParser:ReadXMLData"));
    unreadable.clear();
    QDomDocument document;
    if (!document.setContent(bytes, false)) {
        // Nothing has been applied: the project opens with what it had.
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    // Another root reads as a part without sections.
    const QDomElement root = document.firstChildElement(ROOTProjectXMLParser);

    ReadSettingsSections(project, root);
    ReadWorkspaceSettings(project, root);
    ReadToolBarAndPropertiesSections(project, root);
    // "pathexFilters" is passed over: it belongs to the processors' control
    // software and changes nothing here.
    ReadLayersSection(project, root, unreadable);
    ReadLayerSnapshotsSection(project, document, root, unreadable);
    // Only saved cameras count as the user's own views.
    project.numberOfCustomViews += ReadViewPointsSection(project, root, unreadable);
    ReadAppearanceSections(project, root);

    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- QelProjectXMLParser:ReadXMLData"));
    return true;
}

bool QelProjectXMLParser::IsValidKELD3DProject(const QString &file)
{
    QFile input(file);
    QDomDocument document;
    if (!input.open(QIODevice::ReadOnly) || !document.setContent(input.readAll())) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    return document.documentElement().tagName() == ROOTProjectXMLParser;
}
