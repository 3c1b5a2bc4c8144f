// Which open project a file belongs to, and where an ordinary save may not
// write: the program's working folder, or the file of another open project.
#include "Project/QelProjectManager.h"

#include "Application/QelTempFolder.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"

#include <QDir>
#include <QFileInfo>

QString QelProjectManager::ProjectFileOf(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1String(".keld")) || path.endsWith(QLatin1String(".zip")))
        return path;
    return path + QStringLiteral(".keld");
}

bool QelProjectManager::SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonicalA = first.canonicalFilePath();
    const QString canonicalB = second.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    // A file not written yet is no other file, unless both name it alike.
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

int QelProjectManager::ProjectNumberOfFile(const QString &path, const QelProject *except) const
{
    const QString file = ProjectFileOf(path);
    for (int i = 0; i < projects.size(); ++i) {
        const QelProject *project = projects[i];
        if (!project || project == except)
            continue;
        if (project->projectInfo && project->projectInfo->templateFlag)
            continue;
        if (SameFile(project->projectFilePath, file))
            return i + 1;
    }
    return 0;
}

QString QelProjectManager::RefusedSaveTarget(const QString &path) const
{
    const QString file = ProjectFileOf(path);
    if (QelTempFolder::Holds(file))
        return QStringLiteral("The project was not saved: \"%1\" lies in the program's working folder, whose files are "
                              "removed when the program ends. Please choose another folder.")
            .arg(QDir::toNativeSeparators(file));
    if (const int other = ProjectNumberOfFile(file, GetActiveProject())) {
        const QelProject *project = GetProjectAt(other - 1);
        return QStringLiteral("The project was not saved: \"%1\" is the file of the open project \"%2\", whose work "
                              "it would replace. Please choose another file name.")
            .arg(QDir::toNativeSeparators(file), project ? project->projectName : QString());
    }
    return QString();
}
