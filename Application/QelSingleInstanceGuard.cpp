#include "Application/QelSingleInstanceGuard.h"

#include "Application/QelTempFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

QelSingleInstanceGuard::QelSingleInstanceGuard(int timeoutMilliseconds)
{
    // The runtime folder belongs to the user alone; without one, the private
    // temporary folder serves.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QelTempFolder::GetPrivateTempRoot();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lockPath = QDir(folder).absoluteFilePath(QStringLiteral("keld3d.lock"));
    const QString socketPath = QDir(folder).absoluteFilePath(QStringLiteral("keld3d.socket"));

    lock = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose process has died is stale, however long a run lasts.
    lock->setStaleLockTime(0);
    primary = lock->tryLock(timeoutMilliseconds);
    if (!primary)
        return;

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
    if (lock && primary)
        lock->unlock();
}
