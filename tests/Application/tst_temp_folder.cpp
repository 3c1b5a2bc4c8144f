#include "Application/QelTempFolder.h"
#include "tests/UserNamespaceRoad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QVector>

#include <memory>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The program's own temporary folder inside the user's private one: named by
// the process id, closed to others, held by a lock inside it; the folders of
// programs that no longer run are removed, those of running programs, and
// whatever else the user's folder holds, stay.
class TestTempFolder : public QObject
{
    Q_OBJECT

    QProcess sleeper;

    static QString root() { return QelTempFolder::GetUserTempRoot(); }
    static QString lockOf(const QString &folder)
    {
        return folder + QLatin1Char('/') + QLatin1String(QelTempFolder::LOCK_FILE_NAME);
    }

    // A process that has ended: its id names nobody any more.
    static qint64 endedProcessId()
    {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
        if (!shell.waitForFinished(10000))
            return -1;
        return shell.readAllStandardOutput().trimmed().toLongLong();
    }

    // A lock file as QLockFile writes it, naming the process and program.
    static bool writeLock(const QString &folder, qint64 pid, const QByteArray &program)
    {
        QFile lock(lockOf(folder));
        return lock.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && lock.write(QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8()
                             + '\n')
                      > 0;
    }

    // A program's folder with a file and a subfolder of work in it.
    static bool makeWork(const QString &folder)
    {
        if (!QDir().mkpath(folder + QStringLiteral("/projects/Hall 1")))
            return false;
        QFile part(folder + QStringLiteral("/projects/Hall 1/measurementviewer.xml"));
        return part.open(QIODevice::WriteOnly) && part.write("<MeasurementViewer/>\n") > 0;
    }

private slots:
    void initTestCase()
    {
        // A running process whose id a lock can name.
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(sleeper.waitForStarted());
    }
    void cleanupTestCase()
    {
        sleeper.kill();
        sleeper.waitForFinished();
    }

    void ownFolderIsNamedByTheProcessAndLocked()
    {
        const QString own = QelTempFolder::GetPrivateTempRoot();
        QVERIFY(!own.isEmpty());
        QCOMPARE(QFileInfo(own).absolutePath(), root());
        QCOMPARE(QFileInfo(own).fileName(), QString::number(::getpid()));
        QVERIFY(QFileInfo(root()).fileName().startsWith(QLatin1String("keld3d-")));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(own).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QCOMPARE(::stat(QFile::encodeName(root()).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        // The lock names this process, and nobody else can take it.
        QLockFile other(lockOf(own));
        other.setStaleLockTime(0);
        QVERIFY(!other.tryLock(0));
        qint64 pid = 0;
        QString host, program;
        QVERIFY(other.getLockInfo(&pid, &host, &program));
        QCOMPARE(pid, qint64(::getpid()));
        // Asked again, the same folder.
        QCOMPARE(QelTempFolder::GetPrivateTempRoot(), own);
        // The sweep never takes the program's own folder.
        QelTempFolder::RemoveFoldersOfEndedPrograms();
        QVERIFY(QFileInfo(own).isDir());
    }

    void foldersOfEndedProgramsGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lock");  // ended, none, running, unreadable
        QTest::addColumn<bool>("removed");
        QTest::newRow("lock of an ended program") << "4000001" << "ended" << true;
        QTest::newRow("no lock") << "4000002" << "none" << true;
        QTest::newRow("lock of a running program") << "4000003" << "running" << false;
        // A lock that cannot be read may be one being written: the folder stays.
        QTest::newRow("empty lock") << "4000004" << "empty" << false;
        QTest::newRow("not named by a process") << "projects" << "none" << false;
        QTest::newRow("digits and letters") << "4000005a" << "none" << false;
    }
    void foldersOfEndedProgramsGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, lock);
        QFETCH(bool, removed);
        QVERIFY(!QelTempFolder::GetPrivateTempRoot().isEmpty());
        const QString folder = root() + QLatin1Char('/') + name;
        QVERIFY(makeWork(folder));
        if (lock == QLatin1String("ended"))
            QVERIFY(writeLock(folder, endedProcessId(), "keld3d"));
        else if (lock == QLatin1String("running"))
            QVERIFY(writeLock(folder, sleeper.processId(), "sleep"));
        else if (lock == QLatin1String("empty"))
            QVERIFY(QFile(lockOf(folder)).open(QIODevice::WriteOnly));
        QCOMPARE(QelTempFolder::RemoveFoldersOfEndedPrograms(), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(folder), !removed);
        if (!removed) {
            QVERIFY(QFileInfo(folder + QStringLiteral("/projects/Hall 1/measurementviewer.xml")).isFile());
            QVERIFY(QDir(folder).removeRecursively());
        }
    }

    // Runs killed while they worked in a fallback (a folder made fresh beside the usual one,
    // or the one in the session's runtime folder) left their folders there: a later start in
    // the usual folder sweeps them too, and removes an emptied fresh fallback; a running
    // program's folder, and names that are no fallback of the user's, stay.
    void fallbacksLeftByKilledRunsAreSwept()
    {
        QelTempFolder::RemoveOwnFolder();
        const QByteArray savedTmp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString base = scratch.filePath(QStringLiteral("tmp"));
        const QString runtime = scratch.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(base));
        QVERIFY(QDir().mkpath(runtime));
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(runtime, ownerOnly));
        const QString usualName = QFileInfo(root()).fileName();
        qputenv("TMPDIR", QFile::encodeName(base));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

        const QString killedFresh = base + QLatin1Char('/') + usualName + QStringLiteral("-Ab12Cd");
        const QString liveFresh = base + QLatin1Char('/') + usualName + QStringLiteral("-Zz9Yy8");
        const QString notAFallback = base + QLatin1Char('/') + usualName + QStringLiteral("-notmine");
        const QString inRuntime = runtime + QStringLiteral("/keld3d");
        const qint64 ended = endedProcessId();
        struct Made {
            QString folder;
            bool ended;
        };
        const QVector<Made> made{{killedFresh + QStringLiteral("/4000011"), true},
                                 {liveFresh + QStringLiteral("/4000012"), false},
                                 {notAFallback + QStringLiteral("/4000013"), true},
                                 {inRuntime + QStringLiteral("/4000014"), true}};
        for (const Made &m : made) {
            QVERIFY(makeWork(m.folder));
            QVERIFY(QFile::setPermissions(QFileInfo(m.folder).absolutePath(), ownerOnly));
            QVERIFY(m.ended ? writeLock(m.folder, ended, "keld3d") : writeLock(m.folder, sleeper.processId(), "sleep"));
        }

        // What the first start of a run does once it has its own folder.
        const QString own = QelTempFolder::GetPrivateTempRoot();
        const int removed = QelTempFolder::RemoveFoldersOfEndedPrograms();
        const bool killedFreshLeft = QFileInfo::exists(killedFresh);
        QVector<bool> left;
        for (const Made &m : made)
            left << QFileInfo::exists(m.folder);
        QelTempFolder::RemoveOwnFolder();
        qputenv("TMPDIR", savedTmp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QelTempFolder::RemoveOwnFolder();

        QCOMPARE(QFileInfo(own).absolutePath(), base + QLatin1Char('/') + usualName);
        QCOMPARE(removed, 2);
        QCOMPARE(left, (QVector<bool>{false, true, true, false}));
        QVERIFY(!killedFreshLeft);
        QVERIFY(QFileInfo(liveFresh + QStringLiteral("/4000012/projects/Hall 1/measurementviewer.xml")).isFile());
        QVERIFY(QFileInfo::exists(inRuntime));
    }

    // A link among the folders is neither followed nor removed.
    void linkedFolderStays()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QVERIFY(makeWork(elsewhere.path()));
        const QString link = root() + QStringLiteral("/4000006");
        QVERIFY(QFile::link(elsewhere.path(), link));
        QCOMPARE(QelTempFolder::RemoveFoldersOfEndedPrograms(), 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(elsewhere.filePath(QStringLiteral("projects/Hall 1/measurementviewer.xml"))).isFile());
        QVERIFY(QFile::remove(link));
    }

    // The program's end removes its own folder and nothing else; asked again
    // afterwards, it is made and locked anew.
    void removingTheOwnFolderLeavesOthers()
    {
        const QString own = QelTempFolder::GetPrivateTempRoot();
        QVERIFY(makeWork(own));
        const QString other = root() + QStringLiteral("/4000007");
        QVERIFY(makeWork(other));
        QVERIFY(writeLock(other, sleeper.processId(), "sleep"));
        QelTempFolder::RemoveOwnFolder();
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(QFileInfo(other + QStringLiteral("/projects/Hall 1/measurementviewer.xml")).isFile());
        QCOMPARE(QelTempFolder::GetPrivateTempRoot(), own);
        QVERIFY(QFileInfo(lockOf(own)).isFile());
        QLockFile again(lockOf(own));
        again.setStaleLockTime(0);
        QVERIFY(!again.tryLock(0));
        QVERIFY(QDir(other).removeRecursively());
    }

    // A folder of this process id that an earlier program left (its lock
    // naming the id this process has now) is taken over and emptied.
    void folderOfAnEarlierProgramWithTheSameIdIsTakenOver()
    {
        const QString own = QelTempFolder::GetPrivateTempRoot();
        QelTempFolder::RemoveOwnFolder();
        QVERIFY(makeWork(own));
        QVERIFY(writeLock(own, ::getpid(), "keld3d"));
        QCOMPARE(QelTempFolder::GetPrivateTempRoot(), own);
        QVERIFY(!QFileInfo::exists(own + QStringLiteral("/projects")));
        QLockFile again(lockOf(own));
        again.setStaleLockTime(0);
        QVERIFY(!again.tryLock(0));
    }

    // The user's usual folder held by another user (any local user can make
    // "/tmp/keld3d-<victim>" first), a link, a full disk or a base that is no
    // folder: the program works in a folder made fresh for it (beside the
    // usual one, else in the session's runtime folder), never in or through
    // the one it does not own, says why, and removes the fresh one at its
    // end. Where no folder at all can be made, it has none and says which
    // folders failed and why.
    void fallbackWhenTheUsualFolderCannotBeUsed_data()
    {
        QTest::addColumn<QString>("hazard");
        QTest::addColumn<bool>("runtime");   // a runtime folder is set
        QTest::addColumn<QString>("where");  // beside, runtime, none
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("ownFailed"); // the program's folder in the usual one failed, not the usual one
        QTest::newRow("another user's folder") << "other owner" << true << "beside" << "it belongs to another user" << false;
        QTest::newRow("a link to a folder of the user") << "link" << true << "beside" << "it is a link" << false;
        QTest::newRow("a full disk") << "full" << true << "runtime" << "No space left on device" << false;
        QTest::newRow("a full disk and no runtime folder") << "full" << false << "none" << "No space left on device" << false;
        QTest::newRow("a base that is a file") << "file" << true << "runtime" << "Not a directory" << false;
        // The usual folder stands (an earlier run made it), but the program's own folder
        // cannot be made in it: the disk filled up since, or a link waits at the process's
        // name. The fallbacks serve as for the usual folder, and the reason is told.
        QTest::newRow("a full disk under an earlier run's folder")
            << "full under usual" << true << "runtime" << "No space left on device" << true;
        QTest::newRow("a full disk under an earlier run's folder, no runtime folder")
            << "full under usual" << false << "none" << "No space left on device" << true;
        QTest::newRow("a link at the program's folder") << "own link" << true << "beside" << "it is a link" << true;
    }
    void fallbackWhenTheUsualFolderCannotBeUsed()
    {
        QFETCH(QString, hazard);
        QFETCH(bool, runtime);
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QFETCH(bool, ownFailed);
        // Another user's folder and a file system to fill are the superuser's to make: an
        // ordinary user's run walks the row again in a user namespace, or says why it cannot.
        const bool superuserRow = hazard == QLatin1String("other owner") || hazard.startsWith(QLatin1String("full"));
        if (superuserRow && ::geteuid() != 0 && !KeldUserNamespaceRoad::Inside()) {
            const QString unavailable = KeldUserNamespaceRoad::Unavailable();
            if (!unavailable.isEmpty())
                QSKIP(qPrintable(QStringLiteral("this row needs the superuser or a user namespace, and ") + unavailable));
            const QString row = QStringLiteral("fallbackWhenTheUsualFolderCannotBeUsed:") + QLatin1String(QTest::currentDataTag());
            QString output;
            const int exitCode = KeldUserNamespaceRoad::Run({row}, &output);
            const QString passed = QStringLiteral("PASS   : TestTempFolder::fallbackWhenTheUsualFolderCannotBeUsed(%1)")
                                       .arg(QLatin1String(QTest::currentDataTag()));
            QVERIFY2(exitCode == 0, qPrintable(output));
            if (!output.contains(passed))
                QSKIP(qPrintable(QStringLiteral("in a user namespace: ") + output));
            return;
        }
        QelTempFolder::RemoveOwnFolder();
        const QByteArray savedTmp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QString base = scratch.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(base));
        const QString runtimeFolder = scratch.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtimeFolder));
        QVERIFY(QFile::setPermissions(runtimeFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString user = QFileInfo(root()).fileName();
        QString usual = base + QLatin1Char('/') + user;
        const QString bait = scratch.filePath(QStringLiteral("bait"));
        bool mounted = false;
        std::unique_ptr<KeldUserNamespaceRoad::ForeignFolder> foreign;
        QStringList usualBefore;
        if (hazard == QLatin1String("other owner") && KeldUserNamespaceRoad::Inside()) {
            QVERIFY(QDir().mkpath(usual));
            foreign = std::make_unique<KeldUserNamespaceRoad::ForeignFolder>(usual);
            QVERIFY(foreign->Made());
            usualBefore = QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        } else if (hazard == QLatin1String("other owner")) {
            const passwd *nobody = getpwnam("nobody");
            QVERIFY(nobody);
            QVERIFY(QDir().mkpath(usual));
            QCOMPARE(::chown(QFile::encodeName(usual).constData(), nobody->pw_uid, nobody->pw_gid), 0);
            QVERIFY(QFile::setPermissions(usual, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        } else if (hazard == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(bait));
            QVERIFY(QFile::link(bait, usual));
        } else if (hazard == QLatin1String("full")) {
            // A file system with no inode left: nothing can be made in it.
            if (::mount("tmpfs", QFile::encodeName(base).constData(), "tmpfs", 0, "size=64k,nr_inodes=1,mode=1777") != 0)
                QSKIP("no tmpfs can be mounted here: the full disk is not tried");
            mounted = true;
        } else if (hazard == QLatin1String("full under usual")) {
            // One inode left, which the usual folder takes: then the disk is full.
            if (::mount("tmpfs", QFile::encodeName(base).constData(), "tmpfs", 0, "size=64k,nr_inodes=2,mode=1777") != 0)
                QSKIP("no tmpfs can be mounted here: the full disk is not tried");
            mounted = true;
            QVERIFY(QDir().mkdir(usual));
            QVERIFY(QFile::setPermissions(usual, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            QVERIFY(!QDir().mkdir(usual + QStringLiteral("/probe")));
        } else if (hazard == QLatin1String("own link")) {
            QVERIFY(QDir().mkpath(usual));
            QVERIFY(QFile::setPermissions(usual, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            QVERIFY(QDir().mkpath(bait));
            QVERIFY(QFile::link(bait, usual + QLatin1Char('/') + QString::number(qint64(::getpid()))));
        } else {
            base = scratch.filePath(QStringLiteral("plain file"));
            usual = base + QLatin1Char('/') + user;
            QFile file(base);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", QFile::encodeName(base));
        if (runtime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        else
            qunsetenv("XDG_RUNTIME_DIR");

        const QString own = QelTempFolder::GetPrivateTempRoot();
        const QString problem = QelTempFolder::Problem();
        const QString message = QelTempFolder::NoFolderMessage();
        QString fallback = QelTempFolder::GetUserTempRoot();
        // Work of the run in its folder: a project's working copy.
        bool worked = !own.isEmpty() && makeWork(own);
        QelTempFolder::RemoveOwnFolder();
        const bool fallbackLeft = !fallback.isEmpty() && QFileInfo::exists(fallback);
        const bool usualAfter = QFileInfo::exists(usual);
        const QStringList usualListed = QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QStringList baitAfter = QDir(bait).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        foreign.reset();
        if (mounted)
            ::umount2(QFile::encodeName(base).constData(), MNT_DETACH);
        qputenv("TMPDIR", savedTmp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QelTempFolder::RemoveOwnFolder();

        const QString failed = ownFailed ? usual + QLatin1Char('/') + QString::number(qint64(::getpid())) : usual;
        QVERIFY2(problem.contains(QStringLiteral("\"%1\": %2").arg(failed, reason)), qPrintable(problem));
        if (where == QLatin1String("none")) {
            QCOMPARE(own, QString());
            QCOMPARE(fallback, QString());
            QVERIFY2(message.contains(failed) && message.contains(reason)
                         && message.contains(QStringLiteral("XDG_RUNTIME_DIR is not set")),
                     qPrintable(message));
            QVERIFY(!message.contains(QStringLiteral("re-install")));
            return;
        }
        QCOMPARE(message, QString());
        QVERIFY(worked);
        QCOMPARE(QFileInfo(own).absolutePath(), fallback);
        if (where == QLatin1String("beside")) {
            QVERIFY2(fallback.startsWith(usual + QLatin1Char('-')), qPrintable(fallback));
            // Made fresh for the run: gone with it.
            QVERIFY(!fallbackLeft);
        } else {
            QCOMPARE(fallback, runtimeFolder + QStringLiteral("/keld3d"));
        }
        struct stat info;
        if (where == QLatin1String("runtime")) {
            QCOMPARE(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 0777), 0700);
            QCOMPARE(info.st_uid, ::geteuid());
        }
        // Nothing was made in or through the folder the user does not own.
        if (hazard == QLatin1String("other owner"))
            QVERIFY(usualAfter && usualListed == usualBefore);
        QCOMPARE(baitAfter, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTempFolder)
#include "tst_temp_folder.moc"
