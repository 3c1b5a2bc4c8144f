// Makes the program a single instance per user: the first start holds a lock
// file in the user's runtime folder and listens on a local socket beside it; a
// later start finds the lock held by that running process and must end at once.
// The running instance does not react to it. A lock that cannot be taken for
// any other reason (a folder that cannot be written, a stale lock that cannot
// be removed) is no second instance: the guard says why and the program starts
// without it. Owned by main for the whole run.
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

    // False only when another running process holds the lock.
    bool IsPrimary() const { return primary; }
    // Why the lock could not be taken although no other instance holds it
    // (one sentence); empty when the lock is held or another instance runs.
    QString Problem() const { return problem; }
    // The lock file's path (for tests and diagnostics).
    QString LockFilePath() const { return lockPath; }

private:
    QString lockPath;
    QString problem;
    bool primary = false;
    bool locked = false;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
};
