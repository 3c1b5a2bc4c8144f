#include "Application/QelSingleInstanceGuard.h"

#include <QProcess>
#include <QTest>

#include <memory>

// The single-instance guard: only a lock held by a running process means that
// another instance runs; a lock that cannot be taken for another reason lets
// the program start and says why.
class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT

    QString lockPath;

    // A process that has ended: its id names nobody any more.
    static qint64 endedProcessId()
    {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
        if (!shell.waitForFinished(10000))
            return -1;
        return shell.readAllStandardOutput().trimmed().toLongLong();
    }

private slots:
    void initTestCase()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty()) {
            QVERIFY(QDir().mkpath(runtime));
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QelSingleInstanceGuard probe(100);
        lockPath = probe.LockFilePath();
        QVERIFY(!lockPath.isEmpty());
    }

    void cleanup()
    {
        if (QFileInfo(lockPath).isDir())
            QDir(lockPath).removeRecursively();
        else
            QFile::remove(lockPath);
    }

    void heldByARunningProcessMeansAnotherInstance()
    {
        auto first = std::make_unique<QelSingleInstanceGuard>(100);
        QVERIFY(first->IsPrimary());
        QCOMPARE(first->Problem(), QString());
        QVERIFY(QFileInfo(lockPath).isFile());

        QelSingleInstanceGuard second(100);
        QVERIFY(!second.IsPrimary());
        QCOMPARE(second.Problem(), QString());

        first.reset();
        QVERIFY(!QFileInfo::exists(lockPath));
        QelSingleInstanceGuard third(100);
        QVERIFY(third.IsPrimary());
        QCOMPARE(third.Problem(), QString());
    }

    void staleLockOfAnEndedProcessIsTakenOver()
    {
        const qint64 pid = endedProcessId();
        QVERIFY(pid > 0);
        {
            QFile stale(lockPath);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write(QByteArray::number(pid) + "\nkeld3d\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        QelSingleInstanceGuard guard(100);
        QVERIFY(guard.IsPrimary());
        QCOMPARE(guard.Problem(), QString());
    }

    // A lock that can neither be read nor removed (here a folder where the
    // lock file belongs) names no running instance: the program starts.
    void lockThatCannotBeTakenLetsTheProgramStart()
    {
        QVERIFY(QDir().mkpath(lockPath + QStringLiteral("/inside")));
        QelSingleInstanceGuard guard(100);
        QVERIFY(guard.IsPrimary());
        QVERIFY2(guard.Problem().startsWith(QStringLiteral("The single-instance lock %1 ").arg(lockPath)),
                 qPrintable(guard.Problem()));
        QVERIFY(guard.Problem().endsWith(QStringLiteral("starting without it.")));
        // Nothing of the folder is removed by the guard's end.
        QVERIFY(QFileInfo(lockPath + QStringLiteral("/inside")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceGuard)
#include "tst_single_instance_guard.moc"
