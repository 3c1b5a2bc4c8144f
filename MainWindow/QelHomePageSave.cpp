// The main window's Save and Save As commands and what every save of the
// active project shares with autosave: the mesh reset before writing, the
// write itself with its failure shown, and what a successful save refreshes.
#include "MainWindow/QelHomePage.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStatusBar.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString PROJECT_FILTER = QStringLiteral("Keld3D Project files (*.keld)");

void writeLog(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

bool isTemplate(const QelProject *project)
{
    return project->projectInfo && project->projectInfo->templateFlag;
}

void clearTemplate(QelProject *project)
{
    if (project->projectInfo)
        project->projectInfo->templateFlag = false;
}

// Where the dialog of a first save (a template's as well) starts: the folder
// of the last first save, else the last project folder chosen, with the
// project's name made free there. A remembered folder inside the program's
// working folder (a template's copy, a refused answer) is no start: its
// files go when the program ends, so the documents take its place.
QString firstSaveStart(const QString &lastSaveFolder, const QString &name)
{
    const QString start = QelFileDialog::StartPath(PROJECT_FILTER, lastSaveFolder, name);
    if (!QelTempFolder::Holds(start))
        return QelCommonUtils::GetNextFileName(start);
    return QelCommonUtils::GetNextFileName(QelFileDialog::StartPath(PROJECT_FILTER, QelFileDialog::DocumentsOrHome(), name));
}

} // namespace

void QelHomePage::ConnectSaveCommands()
{
    connect(ui->actionSave_Project, &QAction::triggered, this, [this] { onActionSaveProjectTriggered(); });
    connect(ui->actionSave_Project_As, &QAction::triggered, this, &QelHomePage::onActionSaveAsTriggered);
}

bool QelHomePage::onActionSaveProjectTriggered()
{
    writeLog(QEL_LOG_DEBUG, QStringLiteral("Save project triggered... Method QelHomePage::onActionSaveProjectTriggered Start"));
    if (!currentProject)
        return true;
    try {
        if (currentProject->projectFilePath.isEmpty() || isTemplate(currentProject)) {
            // A documents folder that does not exist (none is made on many
            // systems) would leave the dialog in the program's working folder:
            // the start is one that exists, with the project's name.
            const QString proposal = firstSaveStart(lastSaveFolder, currentProject->projectName + QStringLiteral(".keld"));
            const QString path = QelFileDialog::GetSaveFileName(this, QStringLiteral("Save Keld3D Project"), proposal,
                                                                PROJECT_FILTER);
            if (path.isEmpty())
                return false;
            // A refused folder is not remembered as the next start.
            if (!WriteActiveProject(path))
                return false;
            lastSaveFolder = QFileInfo(path).absolutePath();
            clearTemplate(currentProject);
        } else if (!WriteActiveProject(currentProject->projectFilePath)) {
            return false;
        }
        // The file the recent list will name is the one written, with the
        // suffix the manager may have added: a typed name without it would
        // point the list at a file that does not exist.
        currentProject->lastFilePath = currentProject->projectFilePath;
        ReportProjectSaved();
        return true;
    } catch (...) {
        writeLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::onActionSaveProjectTriggered "));
        return false;
    }
}

void QelHomePage::onActionSaveAsTriggered()
{
    if (!currentProject)
        return;
    writeLog(QEL_LOG_DEBUG, QStringLiteral("Save project triggered... Method QelHomePage::onActionSaveAsTriggered Start"));
    try {
        // A template's file is the program's own copy in its working folder:
        // the dialog starts where Save starts for a template. A project never
        // saved has no folder of its own yet: it starts in the documents.
        const QString name = currentProject->projectName + QStringLiteral(".keld");
        QString start;
        if (isTemplate(currentProject))
            start = firstSaveStart(lastSaveFolder, name);
        else
            start = QelFileDialog::StartPath(PROJECT_FILTER,
                                             currentProject->projectFilePath.isEmpty()
                                                 ? QelUISettings::GetInstance()->GetUserDataDirectory()
                                                 : QFileInfo(currentProject->projectFilePath).absolutePath(),
                                             name);
        const QString path =
            QelFileDialog::GetSaveFileName(this, QStringLiteral("SaveAs Keld3D Project As"), start, PROJECT_FILTER);
        if (path.isEmpty())
            return;
        // The file the project leaves joins the recent list, once the new one
        // is written: a failed Save As leaves everything as it was.
        const QString previous = currentProject->lastFilePath;
        const bool wasTemplate = isTemplate(currentProject);
        if (!WriteActiveProject(path))
            return;
        if (!wasTemplate && previous.endsWith(QStringLiteral(".keld"))) {
            QelUISettings::GetInstance()->AddToRecentList(previous);
            PopulateRecentActions(false);
        }
        currentProject->lastFilePath = currentProject->projectFilePath;
        clearTemplate(currentProject);
        ReportProjectSaved();
    } catch (...) {
        // An exception must not leave the slot into the event loop.
        writeLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::onActionSaveAsTriggered "));
        return;
    }
    writeLog(QEL_LOG_DEBUG, QStringLiteral("Save project triggered... Method QelHomePage::onActionSaveAsTriggered End"));
}

bool QelHomePage::WriteActiveProject(const QString &path)
{
    UpdateMeshObjectStatus();
    const QelProjectFileResult result = QelProjectManager::GetCurrentInstance()->SaveProject(path, false);
    if (result.ok)
        return true;
    writeLog(QEL_LOG_ERROR, QStringLiteral("The project was not saved : ") + result.message);
    QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, result.message, QString());
    return false;
}

void QelHomePage::ReportProjectSaved()
{
    const QString title = currentProject->projectInfo ? currentProject->projectInfo->projectTitle : QString();
    QelStatusBar::GetStatusBar(this)->SetStatusMessage(
        tr("%1 : %2 :: Saved : %3")
            .arg(currentProject->projectName, title,
                 SaveTime().toString(QStringLiteral("yyMMddhhmm"))),
        true);
    RestartAutoSaveTimer();
    // The project now carries the file's name.
    UpdateProjectMenu();
}

QDateTime QelHomePage::SaveTime() const
{
    return saveClock ? saveClock() : QDateTime::currentDateTime();
}

void QelHomePage::RestartAutoSaveTimer()
{
    if (!autoSaveTimer)
        return;
    if (IsAutoSavePaused()) {
        autoSaveResumes = true;
        autoSaveResumeAfter = AutoSaveIntervalMs;
        return;
    }
    autoSaveTimer->start(AutoSaveIntervalMs);
}

void QelHomePage::UpdateMeshObjectStatus()
{
    if (!currentProject || !currentProject->layerManager)
        return;
    const std::vector<QelLayer *> layers = currentProject->layerManager->GetLayerList();
    const auto isVenueObject = [](const QelObject *object) {
        return object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT;
    };
    // A selected surface whose properties changed must be meshed again
    // before the next prediction.
    for (const QString &id : currentProject->getPickedIdList()) {
        for (QelLayer *layer : layers) {
            QelObject *object = layer ? layer->GetObjectWithId(id) : nullptr;
            if (isVenueObject(object) && object->ContainsPrediction() && object->getIsObjPropChanged())
                object->SetIsMeshed(false);
        }
    }
    if (!meshWorker)
        return;
    // What the background worker has not meshed yet has no valid mesh files.
    const QList<QelObject *> queued = meshWorker->GetQueuedMeshObjectList();
    if (queued.isEmpty())
        return;
    for (QelLayer *layer : layers) {
        if (!layer)
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (!isVenueObject(object) || !queued.contains(object))
                continue;
            object->SetIsMeshed(false);
            currentProject->DeleteMeshFiles(object, false);
        }
    }
}
