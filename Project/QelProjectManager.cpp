#include "Project/QelProjectManager.h"

#include "Application/QelLogWriter.h"
#include "Application/QelMessageCollector.h"
#include "Application/QelNotice.h"
#include "Application/QelTableRowBatch.h"
#include "Application/QelVtkThreads.h"
#include "Application/QelWorkspaceMode.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPointer>

// TBB, under VTK's SMP tools, has members named as Qt's emit keyword.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPTools.h>
#pragma pop_macro("emit")

#include <string>

namespace {

// While one lives, the tree view does not hear of its current row and
// selection changing (each new layer of a read changes both, and a shown
// tree laid all its rows and their colour buttons out to repaint them);
// when it ends the view hears again and repaints once. The tree's own
// signals and the selection itself are untouched.
class LayerTreeChoicesHeld
{
public:
    explicit LayerTreeChoicesHeld(QAbstractItemView *view)
        : view(view), selection(view ? view->selectionModel() : nullptr)
    {
        if (!view || !selection)
            return;
        current = QObject::disconnect(selection, SIGNAL(currentChanged(QModelIndex, QModelIndex)), view,
                                      SLOT(currentChanged(QModelIndex, QModelIndex)));
        selected = QObject::disconnect(selection, SIGNAL(selectionChanged(QItemSelection, QItemSelection)), view,
                                       SLOT(selectionChanged(QItemSelection, QItemSelection)));
    }
    ~LayerTreeChoicesHeld()
    {
        if (!view || !selection || view->selectionModel() != selection)
            return;
        if (current)
            QObject::connect(selection, SIGNAL(currentChanged(QModelIndex, QModelIndex)), view,
                             SLOT(currentChanged(QModelIndex, QModelIndex)));
        if (selected)
            QObject::connect(selection, SIGNAL(selectionChanged(QItemSelection, QItemSelection)), view,
                             SLOT(selectionChanged(QItemSelection, QItemSelection)));
        view->viewport()->update();
    }
    LayerTreeChoicesHeld(const LayerTreeChoicesHeld &) = delete;
    LayerTreeChoicesHeld &operator=(const LayerTreeChoicesHeld &) = delete;

private:
    QPointer<QAbstractItemView> view;
    QPointer<QItemSelectionModel> selection;
    bool current = false;
    bool selected = false;
};


const QString STAMP_FORMAT = QStringLiteral("yyyyMMddhhmmss");

QelProjectFileResult refused(const QString &message)
{
    QelProjectFileResult result;
    result.message = message;
    return result;
}

// The current local time as a stamp, moved on by whole seconds while the
// working folder of that name and stamp exists: two projects of one name
// made within a second, or a closed project's folder left behind, must never
// share a working folder. The private folder is looked up and checked once, not
// for each second tried, and the seconds move on at the local time's present
// offset from UTC, which asks the time zone nothing: a name made many times
// walks past as many folders left behind, each step a lookup of the folder
// alone.
QString freshStamp(const QString &name)
{
    const QString projects = QelProject::ProjectsFolder();
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime when = now.toOffsetFromUtc(now.offsetFromUtc());
    for (int attempt = 0; attempt < 3600; ++attempt, when = when.addSecs(1)) {
        const QString stamp = when.toString(STAMP_FORMAT);
        const QString folder = QelProject::WorkingFolderIn(projects, name, stamp);
        if (folder.isEmpty() || !QFileInfo::exists(folder))
            return stamp;
    }
    return when.toString(STAMP_FORMAT);
}

} // namespace

QelProjectManager *QelProjectManager::currentInstance = nullptr;

QelProjectManager *QelProjectManager::GetCurrentInstance()
{
    if (!currentInstance) {
        currentInstance = new QelProjectManager();
        // The code below the project asks the active project's workspace mode through
        // QelWorkspaceMode: -1 without a manager, an active project or its settings.
        QelWorkspaceMode::SetSource([]() {
            QelProject *project = currentInstance ? currentInstance->GetActiveProject() : nullptr;
            return project && project->projectSettings ? project->projectSettings->applicationMode : -1;
        });
    }
    return currentInstance;
}

void QelProjectManager::DeleteInstance()
{
    if (!currentInstance)
        return;
    currentInstance->CloseAllProjects();
    delete currentInstance;
    currentInstance = nullptr;
}

QelProjectManager::~QelProjectManager() = default;

int QelProjectManager::CreateProject(QString name)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> CreateProject"));
    if (QelProject::projectCount > 4) {
        QelNotice::ShowCritical(QStringLiteral("Error"), QStringLiteral("Cannot open more than 5 projects!"));
        return PROJECT_LIMIT_REACHED;
    }
    if (name.isEmpty())
        name = QStringLiteral("Project %1").arg(projects.size() + 1);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Creating Project named : ") + name);
    auto *project = new QelProject();
    project->creationStamp = freshStamp(name);
    QelProject::SetProjectNameAndFolder(*project, name, true);
    activeBeforeLastCreated = GetActiveProject();
    lastCreated = project;
    projects.append(project);
    activeProjectNumber = QelProject::projectCount;
    return PROJECT_CREATED;
}

int QelProjectManager::ActiveBeforeCreation() const
{
    if (!lastCreated || GetActiveProject() != lastCreated || !IsOpen(activeBeforeLastCreated))
        return 0;
    return projects.indexOf(const_cast<QelProject *>(activeBeforeLastCreated)) + 1;
}

QelProjectFileResult QelProjectManager::OpenProject(QelProject &project, QString path)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> OpenProject"));
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Opening a KELD3D Project with .keld extension, named : ") + path);
    QelProjectFileResult result;
    if (path.isEmpty() || QelProject::projectCount > 5) {
        result = refused(path.isEmpty() ? QStringLiteral("No project file was given.")
                                        : QStringLiteral("Cannot open more than 5 projects!"));
    } else {
        // The project read into becomes the active one: the newest, as a
        // File > Open makes it, or the one shown, which a recent or template
        // entry loads into; never another open project.
        const int number = projects.indexOf(&project) + 1;
        activeProjectNumber = number > 0 ? number : QelProject::projectCount;
        const QString keld = QStringLiteral(".keld");
        const QString zip = QStringLiteral(".zip");
        if (!path.endsWith(keld) && !path.endsWith(zip))
            path += keld;
        const QFileInfo file(path);
        const QString name = file.fileName().chopped(path.endsWith(keld) ? keld.size() : zip.size());
        project.creationStamp = freshStamp(name);
        QelProject::SetProjectNameAndFolder(project, name, true);
        // Until the archive is unpacked the project holds nothing of the file:
        // a later save must not take the file's place.
        project.projectFilePath.clear();
        project.lastFilePath.clear();
        // The read builds hundreds of small meshes and asks each for its
        // bounds and the like: handed to worker threads, each such call cost
        // more in waking and waiting for them than its work (and woke every
        // core for it). They run on this thread while the file is read; the
        // results are the same. Their per-thread storage is told the number
        // of processors once instead of reading it from the kernel per mesh.
        QelVtkThreads::PinThreadBackendCount();
        // What the readers refuse, element by element, is told once: a file
        // that repeats a fault would otherwise show a box per element.
        QelMessageCollector refusals;
        // The layer tree shown hears once of the rows the read puts in: row by
        // row it laid its rows and their colour buttons out again each time.
        // Nor does it paint while it is read: each new layer changes the
        // tree's selection, and a shown tree laid itself out to paint that.
        QelTreeWidget *tree = project.layerManager ? project.layerManager->GetTreeWidget() : nullptr;
        QelTableRowBatch layerRows(tree);
        const QPointer<QelTreeWidget> heldTree(tree);
        const bool treeUpdates = tree && tree->updatesEnabled();
        if (tree)
            tree->setUpdatesEnabled(false);
        {
            const LayerTreeChoicesHeld choices(tree);
            vtkSMPTools::LocalScope(vtkSMPTools::Config{std::string("Sequential")}, [&] {
                result = QelProjectZipCreator().OpenKeldFile(project, name, file.fileName(), file.absolutePath());
            });
        }
        if (heldTree)
            heldTree->setUpdatesEnabled(treeUpdates);
        if (refusals.Count() > 0) {
            const QString summary = refusals.Summary(QDir::toNativeSeparators(path));
            log->WriteLog(QEL_LOG_ERROR, summary);
            result.message = result.message.isEmpty() ? summary : result.message + QLatin1Char('\n') + summary;
        }
        if (result.ok) {
            // An older product's archive is imported, not opened: a plain
            // Save asks for a name, as Save As does, instead of writing
            // "Hall.zip.keld" beside the original.
            if (path.endsWith(keld))
                project.projectFilePath = path;
            project.lastFilePath = path;
        }
    }
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- OpenProject"));
    return result;
}

QelProjectFileResult QelProjectManager::SaveProject(QString path, const bool &backup)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("User saving the current project naming as : ") + path);
    QelProject *project = GetActiveProject();
    if (path.isEmpty())
        return refused(QStringLiteral("No project file was given."));
    if (!project)
        return refused(QStringLiteral("No project is open."));
    const QString keld = QStringLiteral(".keld");
    if (!path.endsWith(keld))
        path += keld;
    // Nothing is written where the file would be lost at the program's end
    // or would take another open project's place.
    if (!backup) {
        const QString refusal = RefusedSaveTarget(path);
        if (!refusal.isEmpty()) {
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, refusal);
            return refused(refusal);
        }
    }
    const QFileInfo file(path);
    const QString previousName = project->projectName;
    if (!backup)
        QelProject::SetProjectNameAndFolder(*project, file.fileName().chopped(keld.size()), false);
    QelProjectFileResult result = QelProjectZipCreator().SaveKeldFile(*project, file.fileName(), file.absolutePath());
    if (backup)
        return result;
    if (result.ok)
        project->projectFilePath = path;
    else if (project->projectName != previousName)
        // A save that wrote nothing leaves the project as it was: its name
        // must go on matching the file it came from.
        QelProject::SetProjectNameAndFolder(*project, previousName, false);
    return result;
}

int QelProjectManager::CloseProject(const QString &name, const bool &createNew)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("User closing the Project named : ") + name);
    if (!projects.isEmpty()) {
        const int index = activeProjectNumber - 1;
        if (index >= 0 && index < projects.size())
            delete projects.takeAt(index);
        activeProjectNumber = 1;
    }
    if (!projects.isEmpty() || !createNew)
        return PROJECT_CLOSED;
    CreateProject(QString());
    return PROJECT_REPLACED;
}

void QelProjectManager::CloseAllProjects()
{
    while (!projects.isEmpty())
        delete projects.takeLast();
}

bool QelProjectManager::SetActiveProject(const int &number)
{
    if (number < 1 || number > projects.size())
        return false;
    activeProjectNumber = number;
    return true;
}

QelProject *QelProjectManager::GetActiveProject() const
{
    if (activeProjectNumber < 1 || activeProjectNumber > projects.size())
        return nullptr;
    return projects.at(activeProjectNumber - 1);
}

QelProjectFileResult QelProjectManager::SaveOutputChannel(QString path)
{
    QelProject *project = GetActiveProject();
    if (path.isEmpty() || !project)
        return refused(QStringLiteral("No project is open."));
    const QFileInfo file(path);
    return QelProjectZipCreator().SavePathexExportFile(*project, file.fileName(), file.absolutePath());
}

QString QelProjectManager::ValidateProject(QString path, QString *reason)
{
    const QFileInfo file(path);
    return QelProjectZipCreator().ValidateProject(file.absolutePath(), file.fileName(), reason);
}

QString QelProjectManager::GetDXFFileName(QString path)
{
    const QFileInfo file(path);
    return QelProjectZipCreator().GetDXFFileName(file.absolutePath(), file.fileName());
}

QelProject *QelProjectManager::GetProjectAt(const int &index) const
{
    if (index < 0 || index >= projects.size())
        return nullptr;
    return projects.at(index);
}
