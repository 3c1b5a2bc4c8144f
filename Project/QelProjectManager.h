// The process-wide owner of the open projects (at most five, one active).
// Windows, panels and scene objects reach the active project through it and
// never own a project. Singleton created on first use; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QelProject;

class QelProjectManager : public QObject
{
    Q_OBJECT
public:
    enum Status {
        PROJECT_CREATED = 13,
        PROJECT_LIMIT_REACHED = 14,
        PROJECT_CLOSED = 15,
        PROJECT_REPLACED = 16
    };

    static QelProjectManager *GetCurrentInstance();
    // Closes every project and deletes the manager; the next
    // GetCurrentInstance starts afresh (shut-down and tests).
    static void DeleteInstance();

    // Creates a project (named "Project <n>" when name is empty) and makes it active.
    int CreateProject(QString name);
    int CloseProject(const QString &name, const bool &createNew);
    void CloseAllProjects();

    bool SetActiveProject(const int &number);
    QelProject *GetActiveProject() const;
    int GetActiveProjectNumber() const { return activeProjectNumber; }
    QelProject *GetProjectAt(const int &index) const;
    int GetNumberOfOpenedProjects() const { return projects.size(); }

private:
    QelProjectManager() = default;
    ~QelProjectManager() override;

    QList<QelProject *> projects;
    int activeProjectNumber = 0;

    static QelProjectManager *currentInstance;
};
