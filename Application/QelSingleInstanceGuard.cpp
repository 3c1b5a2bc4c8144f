#include "Application/QelSingleInstanceGuard.h"

#include "Application/QelTempFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

// The lock names its holder; only a process that is still alive on this
// machine holds it. A holder on another host cannot be asked and counts as
// alive. A lock file that cannot be read names nobody.
bool heldByRunningProcess(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QelSingleInstanceGuard::QelSingleInstanceGuard(int timeoutMilliseconds)
{
    // The runtime folder belongs to the user alone; without one, the user's
    // private temporary folder serves (the one every program of the user
    // shares, not a program's own folder inside it).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QelTempFolder::GetUserTempRoot();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lockPath = QDir(folder).absoluteFilePath(QStringLiteral("keld3d.lock"));
    const QString socketPath = QDir(folder).absoluteFilePath(QStringLiteral("keld3d.socket"));

    lock = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose process has died is stale, however long a run lasts.
    lock->setStaleLockTime(0);
    locked = lock->tryLock(timeoutMilliseconds);
    if (!locked) {
        const QLockFile::LockError error = lock->error();
        if (error == QLockFile::LockFailedError && heldByRunningProcess(*lock))
            return;
        // Refusing to start here would look exactly like a second start that
        // ends at once: the user would be left with no program and no reason.
        primary = true;
        const QString where = QDir::toNativeSeparators(lockPath);
        if (error == QLockFile::LockFailedError)
            problem = QStringLiteral("The single-instance lock %1 is stale and cannot be removed; "
                                     "starting without it.").arg(where);
        else if (error == QLockFile::PermissionError)
            problem = QStringLiteral("The single-instance lock %1 cannot be created (no permission); "
                                     "starting without it.").arg(where);
        else
            problem = QStringLiteral("The single-instance lock %1 cannot be created; starting without it.").arg(where);
        return;
    }
    primary = true;

    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    if (server->listen(socketPath)) {
        // A later start may knock; it is neither answered nor acted upon.
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                socket->disconnectFromServer();
                socket->deleteLater();
            }
        });
    }
}

QelSingleInstanceGuard::~QelSingleInstanceGuard()
{
    server.reset();
    if (lock && locked)
        lock->unlock();
}
