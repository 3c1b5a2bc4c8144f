// The road an ordinary user's test walks to what only the superuser may do (a folder of
// another user, a file system of its own to fill): the test runs again inside a user
// namespace with a mount namespace of its own ("unshare -r -m", where the system allows
// unprivileged user namespaces). There it may mount, and a folder of a user the namespace does
// not map (the real superuser's) reads as another user's. The superuser walks the direct road.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeldUserNamespaceRoad {

inline const char *insideVariable()
{
    return "KELD_TEST_IN_USER_NAMESPACE";
}

// Whether this process is the test run again inside the namespace.
inline bool Inside()
{
    return qEnvironmentVariableIsSet(insideVariable());
}

// Why the road cannot be walked here; empty where it can.
inline QString Unavailable()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return QStringLiteral("unshare (util-linux) is not installed");
    QProcess probe;
    probe.start(unshare, {QStringLiteral("-r"), QStringLiteral("-m"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("the system allows no user namespace to an ordinary user (unshare -r -m: %1)")
            .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
    return QString();
}

// Runs this test executable again inside the namespace with the given arguments (test
// functions, rows); its exit code, and what it printed in output.
inline int Run(const QStringList &arguments, QString *output)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(insideVariable()), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QFileInfo(QCoreApplication::arguments().constFirst()).absoluteFilePath();
    run.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
              QStringList{QStringLiteral("-r"), QStringLiteral("-m"), self} + arguments);
    if (!run.waitForFinished(600000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(run.readAll());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

// Inside the namespace: a folder of another owner at path (an empty folder made for it), as
// long as the object lives: the real superuser's "/usr/share/common-licenses", whose files are
// all the superuser's, bound read-only, so that nothing can be written or removed through it;
// unbound at the end (before the temporary folder that holds path is removed).
class ForeignFolder
{
public:
    explicit ForeignFolder(const QString &path) : native(QFile::encodeName(path))
    {
        const char *source = "/usr/share/common-licenses";
        struct stat info;
        if (::lstat(source, &info) != 0 || info.st_uid == ::geteuid()
            || ::mount(source, native.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        bound = true;
        readOnly = ::mount(nullptr, native.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ForeignFolder()
    {
        if (bound)
            ::umount2(native.constData(), MNT_DETACH);
    }
    ForeignFolder(const ForeignFolder &) = delete;
    ForeignFolder &operator=(const ForeignFolder &) = delete;
    bool Made() const { return bound && readOnly; }

private:
    QByteArray native;
    bool bound = false;
    bool readOnly = false;
};

} // namespace KeldUserNamespaceRoad
