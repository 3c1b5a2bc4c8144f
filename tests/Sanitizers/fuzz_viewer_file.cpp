// libFuzzer entry: any bytes as a project's "measurementviewer.xml" must be
// read by both readers or refused without a memory fault or a hang, and what
// was read must be written back whole as both copies and read again.
#include "Project/QelProject.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QelProject *project = nullptr;
QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    folder = new QTemporaryDir;
    // The folder goes at exit: the test may run in a memory file system (cmake/KeldSanitizers.cmake).
    std::atexit([] { delete folder; });
    // One project for every input: each input meets what the ones before it left.
    project = new QelProject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = folder->filePath(QStringLiteral("input.xml"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    parser->SetMeasurementViewerSettingsObject(project->GetMeasurementViewerSettings());
    parser->ReadXMLData(*project, input);
    parser->ReadXMLDataOnSaveLoad(*project, input);
    if (parser->GetMeasurementViewerSettingsObject() != project->GetMeasurementViewerSettings() ||
        parser->roomOffsetList.size() != QelMeasurementViewerXMLParser::TRACE_ROW_COUNT)
        std::abort();
    const QString working = folder->filePath(QStringLiteral("working.xml"));
    const QString archive = folder->filePath(QStringLiteral("archive.xml"));
    if (!parser->SaveXMLFile(working) || !parser->SaveXMLFile(*project, archive))
        std::abort();
    if (!parser->ReadXMLData(*project, working) || !parser->ReadXMLDataOnSaveLoad(*project, archive))
        std::abort();
    return 0;
}
