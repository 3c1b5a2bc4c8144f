// The main window's autosave: every tick of the timer writes a backup of the
// active project into "KELD Backup" beside its file, rotating over three
// files per project; loading and switching projects pause it.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelStatusBar.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

void writeLogHomePageAutosave(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

} // namespace

void QelHomePage::AutoSaveTask()
{
    writeLogHomePageAutosave(QEL_LOG_GENERAL, QStringLiteral("Auto Save Initiated"));
    // A tick after a pause came early, with the time left before it: the
    // timer goes back to its own interval from now.
    if (autoSaveTimer && autoSaveTimer->interval() != AutoSaveIntervalMs)
        autoSaveTimer->setInterval(AutoSaveIntervalMs);
    QelProject *project = currentProject;
    // While a project is being opened, switched or closed its contents are
    // half there: a backup then would hold neither the old nor the new state.
    const bool backupAllowed = !IsAutoSavePaused() && !projectChanging && project
                               && !project->projectFilePath.isEmpty()
                               && !(project->projectInfo && project->projectInfo->templateFlag);
    if (backupAllowed) {
        try {
            const QDateTime now = SaveTime();
            QString folder = project->GetAutoSavePath();
            if (folder.isEmpty()) {
                folder = QFileInfo(project->projectFilePath).absolutePath() + QStringLiteral("/KELD Backup");
                // A folder that cannot be made fails the write below, which says so.
                QDir().mkpath(folder);
                project->SetAutoSavePath(folder);
            }
            QString file = folder + QLatin1Char('/') + project->projectName + QStringLiteral("_bckp_")
                           + now.toString(QStringLiteral("yyMMddhhmm"));
            if (!file.endsWith(QStringLiteral(".keld")))
                file += QStringLiteral(".keld");

            UpdateMeshObjectStatus();
            // A backup is no save of the project's own file: what it holds
            // still has to be saved there, so the unsaved-changes question
            // must still be asked.
            const bool modified = project->isModified;
            const QelProjectFileResult result = QelProjectManager::GetCurrentInstance()->SaveProject(file, true);
            project->isModified = modified;
            if (!result.ok) {
                // The slot keeps its last good backup.
                writeLogHomePageAutosave(QEL_LOG_ERROR, QStringLiteral("Auto Save failed : ") + result.message);
            } else {
                AutoSaveRotation &rotation = autoSaveRotations[project->projectId];
                const QString replaced = rotation.files[rotation.nextSlot];
                // Two backups within one minute share a name: the newer took
                // the older's place, and only the newest slot names it now.
                for (QString &held : rotation.files) {
                    if (held == file)
                        held.clear();
                }
                if (!replaced.isEmpty() && replaced != file)
                    QFile::remove(replaced);
                rotation.files[rotation.nextSlot] = file;
                rotation.nextSlot = (rotation.nextSlot + 1) % 3;
                QelStatusBar::GetStatusBar(this)->SetStatusMessage(
                    tr("%1 :: Autosaved : %2").arg(project->projectName, now.toString(QStringLiteral("yyMMddhhmm"))),
                    true);
            }
        } catch (...) {
            writeLogHomePageAutosave(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::AutoSaveTask "));
        }
    }
    writeLogHomePageAutosave(QEL_LOG_GENERAL, QStringLiteral("Auto Save Performed"));
}

void QelHomePage::PauseAutoSave()
{
    if (autoSavePauseDepth++ > 0)
        return;
    autoSaveResumes = autoSaveTimer && autoSaveTimer->isActive();
    if (!autoSaveResumes)
        return;
    autoSaveResumeAfter = std::max(0, autoSaveTimer->remainingTime());
    autoSaveTimer->stop();
}

void QelHomePage::ResumeAutoSave()
{
    // A resume without its pause changes nothing.
    if (autoSavePauseDepth == 0 || --autoSavePauseDepth > 0)
        return;
    // The time left goes on, so that frequent loads or switches never
    // starve the backups.
    if (autoSaveResumes && autoSaveTimer)
        autoSaveTimer->start(autoSaveResumeAfter);
    autoSaveResumes = false;
}
