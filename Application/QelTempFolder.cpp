#include "Application/QelTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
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
// real folder of the user; closes it to everybody else.
bool makePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    return (info.st_mode & 0077) == 0 || ::chmod(native.constData(), 0700) == 0;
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

// Makes and locks the folder named by the process id. A lock that names this
// very process was left by an earlier program that had the same id (nobody
// else can hold a lock that names us): it goes, and so does what that
// program left. Another program that is clearing the folder as a stale one
// at this moment holds its lock briefly, then removes the folder: the next
// round makes it again.
QString acquireOwnFolder(OwnFolder &own)
{
    const QString root = QelTempFolder::GetUserTempRoot();
    if (root.isEmpty())
        return QString();
    const qint64 pid = qint64(::getpid());
    const QString folder = root + QLatin1Char('/') + QString::number(pid);
    for (int round = 0; round < 10; ++round) {
        if (!makePrivateFolder(folder))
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
        qint64 holder = 0;
        QString host;
        QString application;
        if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&holder, &host, &application)
            && holder == pid && (host.isEmpty() || host == QSysInfo::machineHostName()))
            QFile::remove(lockPathIn(folder));
    }
    return QString();
}

} // namespace

QString QelTempFolder::GetUserTempRoot()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return QString();
    const QString root = QDir(base).absoluteFilePath(QStringLiteral("keld3d-") + userName());
    return makePrivateFolder(root) ? root : QString();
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
}

int QelTempFolder::RemoveFoldersOfEndedPrograms()
{
    const QString root = GetUserTempRoot();
    if (root.isEmpty())
        return 0;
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
