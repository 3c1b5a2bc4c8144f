// libFuzzer entry: any bytes as a project's processor part
// ("deviceconfiguration.xml") must be read or refused without a memory fault
// or a hang, must create no more processors than a project holds, and what
// was read must be written back. Each input starts from a project without
// processors.
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "MainWindow/QelMessageBox.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QelProject *project = nullptr;
QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    folder = &KeldFuzz::StartPrivateHome();
    static QCoreApplication application(*argc, *argv);
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    project = new QelProject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("deviceconfiguration.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    {
        // The values it refuses are counted as an open counts them.
        QelXMLSection::ValueTally refused;
        QelDeviceConfigurationXMLParser().ReadXMLData(*project, path);
        if (refused.Count() < 0 || (refused.Count() > 0 && refused.First().isEmpty()))
            std::abort();
    }
    if (project->processorNames.size() > QelProcessorValueCheck::MAX_PROCESSORS ||
        project->processorNames.size() != project->processors.size())
        std::abort();
    QString error;
    if (!QelDeviceConfigurationXMLParser().SaveXMLFile(*project, folder->filePath(QStringLiteral("written.xml")),
                                                        &error))
        std::abort();
    for (const QString &name : QStringList(project->processorNames))
        if (!project->DeleteProcessor(name))
            std::abort();
    return 0;
}
