// The process-wide owner of the open projects (at most five, one active).
// Windows, panels and scene objects reach the active project through it and
// never own a project. Singleton created on first use; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QelProject;
struct QelProjectFileResult;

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

    // Creates a project (named "Project <n>" when name is empty) with its
    // working folder and makes it active; above the limit shows an error box
    // and changes nothing.
    int CreateProject(QString name);
    // Reads the archive at path (".keld" added when it ends in neither ".keld"
    // nor ".zip") into the project the caller has just created. The project's
    // file paths are set only when the archive could be unpacked.
    QelProjectFileResult OpenProject(QelProject &project, QString path);
    // Writes the active project as an archive at path (".keld" added unless it
    // ends so). An ordinary save names the project after the file, moves its
    // working folder and records the path once written; a backup does none of it.
    QelProjectFileResult SaveProject(QString path, const bool &backup);
    int CloseProject(const QString &name, const bool &createNew);
    void CloseAllProjects();
    // The active project's output-channel export, a zip at path as given.
    QelProjectFileResult SaveOutputChannel(QString path);
    // The format tag of the file: "KELD3D", "KELDXT", "KELDXT_OLD" or empty;
    // reason, when given, receives why the file is not a project.
    QString ValidateProject(QString path, QString *reason = nullptr);
    // The first drawing member of the archive, or empty.
    QString GetDXFFileName(QString path);

    bool SetActiveProject(const int &number);
    QelProject *GetActiveProject() const;
    int GetActiveProjectNumber() const { return activeProjectNumber; }
    QelProject *GetProjectAt(const int &index) const;
    int GetNumberOfOpenedProjects() const { return projects.size(); }
    // Whether the project is one of those open (a closed one is freed).
    bool IsOpen(const QelProject *project) const { return project && projects.contains(const_cast<QelProject *>(project)); }
    // The number (from 1) of the open project, other than except, whose file
    // is the one at path (".keld" added as an open adds it); 0 when none is.
    // A template's project is never its file's project: its file is the
    // program's own copy, which a save never writes.
    int ProjectNumberOfFile(const QString &path, const QelProject *except = nullptr) const;
    // Whether a project may be written at path by an ordinary save; when it
    // may not, why, for the user: a file inside the program's working folder
    // (removed when the program ends) or the file of another open project
    // (whose next save would wipe this one's work, or the reverse).
    QString RefusedSaveTarget(const QString &path) const;
    // The path as an open or a save names the file: ".keld" added when it
    // ends in neither ".keld" nor ".zip".
    static QString ProjectFileOf(const QString &path);
    // Whether both paths name one file (links and "." resolved).
    static bool SameFile(const QString &a, const QString &b);

    // The number (from 1) of the project that was active when the active one
    // was created, while both are open and the created one is still active;
    // 0 otherwise. A failed open goes back to it.
    int ActiveBeforeCreation() const;

private:
    QelProjectManager() = default;
    ~QelProjectManager() override;

    QList<QelProject *> projects;
    int activeProjectNumber = 0;
    // The latest project created, and the one active before it.
    const QelProject *lastCreated = nullptr;
    const QelProject *activeBeforeLastCreated = nullptr;

    static QelProjectManager *currentInstance;
};
