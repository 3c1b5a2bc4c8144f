#include "Project/QelProjectManager.h"

#include "Application/QelLogWriter.h"
#include "Project/QelProject.h"

#include <QDateTime>

QelProjectManager *QelProjectManager::currentInstance = nullptr;

QelProjectManager *QelProjectManager::GetCurrentInstance()
{
    if (!currentInstance)
        currentInstance = new QelProjectManager();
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
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Cannot open more than 5 projects!"));
        return PROJECT_LIMIT_REACHED;
    }
    if (name.isEmpty())
        name = QStringLiteral("Project %1").arg(projects.size() + 1);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Creating Project named : ") + name);
    auto *project = new QelProject();
    project->creationStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    project->projectName = name;
    project->workingFolder = QelProject::WorkingFolderFor(name, project->creationStamp);
    project->traceManagementXmlPath = project->workingFolder + QStringLiteral("MVTraceManagement.xml");
    project->measurementViewerXmlPath = project->workingFolder + QStringLiteral("measurementviewer.xml");
    projects.append(project);
    activeProjectNumber = QelProject::projectCount;
    return PROJECT_CREATED;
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

QelProject *QelProjectManager::GetProjectAt(const int &index) const
{
    if (index < 0 || index >= projects.size())
        return nullptr;
    return projects.at(index);
}
