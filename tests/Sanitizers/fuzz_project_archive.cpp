// libFuzzer entry: any bytes as a project archive (".keld") must be opened or
// refused through the project manager, as a user's open reads it, without a
// memory fault or a hang, and never write outside the project's own working
// folder. The unpacking, the bounded reading and the part readers come from
// the hostile-files twin's instrumented set (keld_san_project_open).
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <QApplication>
#include <QDir>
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
    static QApplication application(*argc, *argv);
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    // Small unpacking limits: an input is at most a few kilobytes.
    QelProjectZipCreator::SetUnpackLimits({1024 * 1024, 1024 * 1024, 4 * 1024 * 1024});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("Stranger.keld"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (manager->CreateProject(QString()) != QelProjectManager::PROJECT_CREATED)
        std::abort();
    QelProject *project = manager->GetActiveProject();
    const QelProjectFileResult opened = manager->OpenProject(*project, path);
    if (!opened.ok && opened.message.isEmpty())
        std::abort();
    // Nothing of the archive lands beside it.
    const QStringList beside = QDir(folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    if (beside != QStringList{QStringLiteral("Stranger.keld")})
        std::abort();
    manager->CloseProject(project->projectName, false);
    return 0;
}
