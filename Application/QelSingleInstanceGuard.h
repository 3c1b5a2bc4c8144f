// Makes the program a single instance per user: the first start holds a lock
// file in the user's runtime folder and listens on a local socket beside it; a
// later start fails to take the lock within the time-out and must end at once.
// The running instance does not react to it. Owned by main for the whole run.
#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QLocalServer;

class QelSingleInstanceGuard
{
public:
    explicit QelSingleInstanceGuard(int timeoutMilliseconds = 100);
    ~QelSingleInstanceGuard();

    // True for the one running instance.
    bool IsPrimary() const { return primary; }
    // The lock file's path (for tests and diagnostics).
    QString LockFilePath() const { return lockPath; }

private:
    QString lockPath;
    bool primary = false;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
};
