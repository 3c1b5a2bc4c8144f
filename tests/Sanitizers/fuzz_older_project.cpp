// libFuzzer entry: any bytes as an older product's scenario document must be
// imported or refused without a memory fault or a hang, into a project made
// for it, which is closed again afterwards. The reader's objects come from the
// older-project twins' instrumented set (keld_san_keldxt); the systems and
// scene objects it builds come from keld_core.
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "Import/QelKeldXTParser.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QApplication>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    folder = &KeldFuzz::StartPrivateHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reader's default-loudspeaker dialog is a widget.
    static QApplication application(*argc, *argv);
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("Hall.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (manager->CreateProject(QString()) != QelProjectManager::PROJECT_CREATED)
        std::abort();
    QelProject *project = manager->GetActiveProject();
    QString why;
    const bool read = QelKeldXTParser().ReadXMLData(*project, path, &why);
    if (!read && why.isEmpty())
        std::abort();
    if (project->processorNames.size() > QelProcessorValueCheck::MAX_PROCESSORS)
        std::abort();
    manager->CloseProject(project->projectName, false);
    return 0;
}
