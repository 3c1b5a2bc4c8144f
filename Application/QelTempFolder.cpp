#include "Application/QelTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const QelTempFolder::LOCK_FILE_NAME = "instance.lock";

namespace {

QString lookedUpUserName()
{
    if (const passwd *entry = getpwuid(geteuid())) {
        const QString name = QString::fromLocal8Bit(entry->pw_name);
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".."))
            return name;
    }
    return QString::number(geteuid());
}

// The name of the effective user, looked up once per user: the private folder
// is asked for by every scene object made, and each lookup reads the user
// database again.
QString userName()
{
    static std::mutex guard;
    static uid_t cachedFor = uid_t(-1);
    static QString cached;
    const std::lock_guard<std::mutex> lock(guard);
    const uid_t user = geteuid();
    if (cached.isEmpty() || cachedFor != user) {
        cached = lookedUpUserName();
        cachedFor = user;
    }
    return cached;
}

// A real folder (no link) of the effective user.
bool isOwnFolder(const QByteArray &native)
{
    struct stat info;
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// Makes the folder with mode 0700, or takes the existing one when it is a
// real folder of the user; closes it to everybody else. On failure, why.
bool makePrivateFolder(const QString &path, QString *why = nullptr)
{
    const QByteArray native = QFile::encodeName(path);
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(info.st_mode))
        return fail(QStringLiteral("it is a link"));
    if (!S_ISDIR(info.st_mode))
        return fail(QStringLiteral("it is not a folder"));
    if (info.st_uid != geteuid())
        return fail(QStringLiteral("it belongs to another user"));
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// The user's folder of this run: the usual one, or, where that cannot be had,
// one made fresh for this run alone; and why the usual one failed.
struct UserRoot
{
    std::mutex guard;
    QString fallback;
    bool fallbackIsFresh = false;
    QString problem;
    // Folders in which the program's own folder could not be made or locked (a full disk
    // under an earlier run's folder, a link planted at the process's name), each passed over
    // for the next in this run, and why.
    QStringList refused;
    QStringList refusedWhy;
};

UserRoot &userRoot()
{
    static UserRoot root;
    return root;
}

// A folder made fresh with a name nobody can have taken before: mkdtemp makes
// it with mode 0700 or fails.
bool makeFreshFolder(const QString &pattern, QString *made, QString *why)
{
    QByteArray name = QFile::encodeName(pattern);
    if (!::mkdtemp(name.data())) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    *made = QFile::decodeName(name);
    return true;
}

// The runtime folder the session gives the user (XDG_RUNTIME_DIR): used only
// where it is an absolute real folder of the user's alone.
QString userRuntimeFolder(QString *why)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime)) {
        *why = QStringLiteral("XDG_RUNTIME_DIR is not set");
        return QString();
    }
    struct stat info;
    if (::lstat(QFile::encodeName(runtime).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != geteuid() || (info.st_mode & 0077) != 0) {
        *why = QStringLiteral("the runtime folder \"%1\" is not a private folder of the user").arg(runtime);
        return QString();
    }
    return QDir::cleanPath(runtime);
}

QString lockPathIn(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(QelTempFolder::LOCK_FILE_NAME);
}

// Everything inside the folder but its lock (and the helper file QLockFile
// makes beside a stale lock while it removes it); links are removed, never
// followed.
void removeAllButTheLock(const QString &folder)
{
    const QString lock = QLatin1String(QelTempFolder::LOCK_FILE_NAME);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == lock || entry.fileName() == lock + QStringLiteral(".rmlock"))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

bool isProcessFolderName(const QString &name)
{
    if (name.isEmpty() || name.size() > 10)
        return false;
    for (const QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// This program's folder and the lock that holds it.
struct OwnFolder
{
    std::mutex guard;
    QString path;
    std::unique_ptr<QLockFile> lock;
    bool swept = false;
};

OwnFolder &ownFolder()
{
    static OwnFolder own;
    return own;
}

QString lockErrorText(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("its lock is held by another program");
    case QLockFile::PermissionError:
        return QStringLiteral("its lock file cannot be made");
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("its lock file cannot be written");
}

// Makes and locks the folder named by the process id in root. A lock that names this
// very process was left by an earlier program that had the same id (nobody
// else can hold a lock that names us): it goes, and so does what that
// program left. Another program that is clearing the folder as a stale one
// at this moment holds its lock briefly, then removes the folder: the next
// round makes it again. On failure, why.
QString acquireOwnFolderIn(OwnFolder &own, const QString &root, QString *why)
{
    const qint64 pid = qint64(::getpid());
    const QString folder = root + QLatin1Char('/') + QString::number(pid);
    for (int round = 0; round < 10; ++round) {
        if (!makePrivateFolder(folder, why))
            return QString();
        auto lock = std::make_unique<QLockFile>(lockPathIn(folder));
        // Only a lock whose program has ended is stale, however long a run lasts.
        lock->setStaleLockTime(0);
        if (lock->tryLock(100)) {
            removeAllButTheLock(folder);
            own.path = folder;
            own.lock = std::move(lock);
            return folder;
        }
        *why = lockErrorText(lock->error());
        qint64 holder = 0;
        QString host;
        QString application;
        if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&holder, &host, &application)
            && holder == pid && (host.isEmpty() || host == QSysInfo::machineHostName()))
            QFile::remove(lockPathIn(folder));
    }
    // A folder made for nothing goes again (a link or another's folder is never touched).
    ::rmdir(QFile::encodeName(folder).constData());
    return QString();
}

// The program's own folder in the user's folder of the run; where it cannot be made or
// locked there, that folder is passed over, with the reason, for the next fallback.
QString acquireOwnFolder(OwnFolder &own)
{
    for (int tried = 0; tried < 4; ++tried) {
        const QString root = QelTempFolder::GetUserTempRoot();
        if (root.isEmpty())
            return QString();
        QString why;
        const QString folder = acquireOwnFolderIn(own, root, &why);
        if (!folder.isEmpty())
            return folder;
        UserRoot &state = userRoot();
        const std::lock_guard<std::mutex> locked(state.guard);
        state.refused << root;
        state.refusedWhy << QStringLiteral("\"%1\": %2")
                                .arg(QDir::toNativeSeparators(root + QLatin1Char('/') + QString::number(qint64(::getpid()))),
                                     why);
        if (state.fallbackIsFresh)
            ::rmdir(QFile::encodeName(state.fallback).constData());
        state.fallback.clear();
        state.fallbackIsFresh = false;
    }
    return QString();
}

// A folder "keld3d-<user>-XXXXXX" that mkdtemp made beside the usual one for a run.
bool isFreshFallbackName(const QString &name, const QString &usualName)
{
    if (name.size() != usualName.size() + 7 || !name.startsWith(usualName + QLatin1Char('-')))
        return false;
    for (const QChar c : name.mid(usualName.size() + 1))
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            return false;
    return true;
}

// Removes the folders of ended programs in one user's folder; returns how many.
int removeEndedProgramsIn(const QString &root)
{
    const QString self = QString::number(qint64(::getpid()));
    int removed = 0;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isProcessFolderName(name) || name == self)
            continue;
        const QString folder = root + QLatin1Char('/') + name;
        if (!isOwnFolder(QFile::encodeName(folder)))
            continue;
        // Taken only when its program no longer holds it: the lock names a
        // process that has ended (or is gone with an earlier boot), or there
        // is none.
        QLockFile lock(lockPathIn(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        removeAllButTheLock(folder);
        lock.unlock();
        if (::rmdir(QFile::encodeName(folder).constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

QString QelTempFolder::GetUserTempRoot()
{
    UserRoot &state = userRoot();
    const std::lock_guard<std::mutex> locked(state.guard);
    // Once the usual folder failed in a run, the run keeps to its fallback:
    // the program's own folder and its lock live there.
    if (!state.fallback.isEmpty() && isOwnFolder(QFile::encodeName(state.fallback)))
        return state.fallback;
    state.fallback.clear();
    state.fallbackIsFresh = false;

    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QStringList failures;
    QString root;
    QString why;
    if (base.isEmpty()) {
        failures << QStringLiteral("the system names no temporary folder");
    } else {
        root = QDir(base).absoluteFilePath(QStringLiteral("keld3d-") + userName());
        const bool refused = state.refused.contains(root);
        if (!refused && makePrivateFolder(root, &why)) {
            state.problem = state.refusedWhy.join(QStringLiteral("; "));
            return root;
        }
        if (!refused)
            failures << QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(root), why);
        // Never the folder someone else holds, nor what a link points to: a
        // folder of this run's own beside it.
        QString fresh;
        if (makeFreshFolder(root + QStringLiteral("-XXXXXX"), &fresh, &why)) {
            state.fallback = fresh;
            state.fallbackIsFresh = true;
        } else {
            failures << QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(root + QStringLiteral("-XXXXXX")), why);
        }
    }
    if (state.fallback.isEmpty()) {
        const QString runtime = userRuntimeFolder(&why);
        const QString inRuntime = runtime.isEmpty() ? QString() : runtime + QStringLiteral("/keld3d");
        if (runtime.isEmpty())
            failures << why;
        else if (state.refused.contains(inRuntime))
            ; // its reason is among the refused folders'
        else if (makePrivateFolder(inRuntime, &why))
            state.fallback = inRuntime;
        else
            failures << QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(inRuntime), why);
    }
    state.problem = (state.refusedWhy + failures).join(QStringLiteral("; "));
    return state.fallback;
}

QString QelTempFolder::Problem()
{
    UserRoot &state = userRoot();
    const std::lock_guard<std::mutex> locked(state.guard);
    return state.problem;
}

QString QelTempFolder::GetPrivateTempRoot()
{
    OwnFolder &own = ownFolder();
    const std::lock_guard<std::mutex> locked(own.guard);
    // Asked for by every scene object made: while the folder stands, one look at it.
    if (!own.path.isEmpty() && isOwnFolder(QFile::encodeName(own.path)))
        return own.path;
    // The folder went (removed at the end of a main window, or by hand): the
    // lock went with it and is taken again.
    own.lock.reset();
    own.path.clear();
    const QString folder = acquireOwnFolder(own);
    if (!folder.isEmpty() && !own.swept) {
        own.swept = true;
        RemoveFoldersOfEndedPrograms();
    }
    return folder;
}

QString QelTempFolder::NoFolderMessage()
{
    if (!GetPrivateTempRoot().isEmpty())
        return QString();
    QString failed = Problem();
    if (failed.isEmpty()) {
        const QString root = GetUserTempRoot();
        failed = QStringLiteral("\"%1\" cannot be made or locked")
                     .arg(QDir::toNativeSeparators(root + QLatin1Char('/') + QString::number(qint64(::getpid()))));
    }
    return QStringLiteral("KELD 3D has no private temporary folder to work in (%1). Projects cannot be opened "
                          "or saved in this run, nor changes undone: free the folder or the disk named, then start "
                          "KELD 3D again.")
        .arg(failed);
}

void QelTempFolder::RemoveOwnFolder()
{
    OwnFolder &own = ownFolder();
    const std::lock_guard<std::mutex> locked(own.guard);
    if (own.path.isEmpty())
        return;
    removeAllButTheLock(own.path);
    if (own.lock)
        own.lock->unlock();
    own.lock.reset();
    ::rmdir(QFile::encodeName(own.path).constData());
    own.path.clear();
    // A folder made fresh for this run goes with it (when nothing else is in it).
    UserRoot &state = userRoot();
    const std::lock_guard<std::mutex> rootLocked(state.guard);
    if (state.fallbackIsFresh && ::rmdir(QFile::encodeName(state.fallback).constData()) == 0) {
        state.fallback.clear();
        state.fallbackIsFresh = false;
    }
    // A later folder of the run tries the usual folders again.
    state.refused.clear();
    state.refusedWhy.clear();
}

int QelTempFolder::RemoveFoldersOfEndedPrograms()
{
    const QString root = GetUserTempRoot();
    if (root.isEmpty())
        return 0;
    int removed = removeEndedProgramsIn(root);
    // The fallbacks that runs killed in them left: the folders made fresh beside the usual
    // one (each removed once empty) and the one in the session's runtime folder.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (!base.isEmpty()) {
        const QString usualName = QStringLiteral("keld3d-") + userName();
        const QDir baseDir(base);
        for (const QString &name : baseDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString folder = baseDir.absoluteFilePath(name);
            if (!isFreshFallbackName(name, usualName) || folder == root || !isOwnFolder(QFile::encodeName(folder)))
                continue;
            removed += removeEndedProgramsIn(folder);
            ::rmdir(QFile::encodeName(folder).constData());
        }
        const QString usual = baseDir.absoluteFilePath(usualName);
        if (usual != root && isOwnFolder(QFile::encodeName(usual)))
            removed += removeEndedProgramsIn(usual);
    }
    QString why;
    const QString runtime = userRuntimeFolder(&why);
    const QString inRuntime = runtime.isEmpty() ? QString() : runtime + QStringLiteral("/keld3d");
    if (!inRuntime.isEmpty() && inRuntime != root && isOwnFolder(QFile::encodeName(inRuntime)))
        removed += removeEndedProgramsIn(inRuntime);
    return removed;
}

bool QelTempFolder::Holds(const QString &path)
{
    const QString root = GetUserTempRoot();
    if (root.isEmpty() || path.isEmpty())
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return false;
    // The path itself when it exists, else the nearest folder above it that
    // does: a name not written yet lies where its folder lies.
    QFileInfo at(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString canonical = at.canonicalFilePath();
    while (canonical.isEmpty()) {
        const QString up = at.absolutePath();
        if (up == at.absoluteFilePath())
            return false;
        at = QFileInfo(up);
        canonical = at.canonicalFilePath();
    }
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}
