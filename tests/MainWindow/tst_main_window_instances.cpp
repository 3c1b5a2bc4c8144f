// Two programs of one user side by side, each with a runtime folder of its
// own (a second login, su, ssh): each works in a temporary folder of its own,
// saves its project whole while the other starts, saves and ends, and removes
// only its own folder at its end; the folder of a program that died is
// removed by the next start. The programs are this test's executable started
// again as a child: the single-instance guard as main takes it, the main
// window with its default project, and the program's end as main ends it.
// The child takes commands on standard input ("save <path>", "quit") and says
// what it did on standard output, one line each.
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelSingleInstanceGuard.h"
#include "Application/QelTempFolder.h"
#include "MainWindow/QelFileDialog.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char CHILD_VARIABLE[] = "KELD_INSTANCES_TEST_CHILD";

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// One program: the guard, the main window, commands until "quit" or the end
// of the input, then the window's end and the program's own folder removed.
int RunChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QelSingleInstanceGuard guard(100);
    if (!guard.IsPrimary()) {
        say(QStringLiteral("refused"));
        return 3;
    }
    struct OwnFolderRemoval
    {
        ~OwnFolderRemoval() { QelTempFolder::RemoveOwnFolder(); }
    } removal;
    QString answer;
    QelFileDialog::SetHook([&answer](const QelFileDialogRequest &) { return answer; });
    {
        auto f = std::make_unique<InventoryWindow>();
        say(QStringLiteral("folder ") + QelTempFolder::GetPrivateTempRoot());
        say(QStringLiteral("work ") + f->project->workingFolder);
        say(QStringLiteral("ready"));
        std::string line;
        while (std::getline(std::cin, line)) {
            QApplication::processEvents();
            const QString command = QString::fromStdString(line);
            if (command == QLatin1String("quit"))
                break;
            if (command.startsWith(QLatin1String("save "))) {
                answer = command.mid(5);
                const int before = f->shown.size();
                const bool saved = f->window->onActionSaveProjectTriggered();
                for (int i = before; i < f->shown.size(); ++i)
                    say(QStringLiteral("message ") + f->shown.at(i).text.simplified());
                say(QStringLiteral("saved %1").arg(saved ? 1 : 0));
            }
        }
        f.reset();
    }
    QelFileDialog::SetHook({});
    return 0;
}

} // namespace

class TestMainWindowInstances : public QObject
{
    Q_OBJECT

    QTemporaryDir saves;

    // A program of the user with a runtime folder of its own.
    struct Program
    {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QString folder;
        QString work;
        QStringList lines;
    };

    static QString userRoot() { return QelTempFolder::GetUserTempRoot(); }

    static void start(Program &program, const QString &runtimeName)
    {
        const QString runtime = QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(runtimeName);
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(CHILD_VARIABLE), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.process->setProcessEnvironment(env);
        program.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.process->start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(program.process->waitForStarted(30000));
        QString line;
        while ((line = nextLine(program)) != QLatin1String("ready")) {
            QVERIFY2(!line.isNull() && line != QLatin1String("refused"), qPrintable(program.lines.join('|')));
            if (line.startsWith(QLatin1String("folder ")))
                program.folder = line.mid(7);
            else if (line.startsWith(QLatin1String("work ")))
                program.work = line.mid(5);
        }
        QVERIFY(!program.folder.isEmpty());
    }

    // The child's next line; null when it ended or said nothing for two minutes.
    static QString nextLine(Program &program)
    {
        QProcess &p = *program.process;
        for (int waited = 0; !p.canReadLine(); waited += 100) {
            if (waited > 120000 || (p.state() == QProcess::NotRunning && !p.canReadLine()))
                return QString();
            p.waitForReadyRead(100);
        }
        const QString line = QString::fromLocal8Bit(p.readLine()).trimmed();
        program.lines << line;
        return line;
    }

    // Saves through the window's Save command; the messages it showed.
    static QStringList save(Program &program, const QString &path, bool *saved)
    {
        *saved = false;
        program.process->write(("save " + path + "\n").toLocal8Bit());
        QStringList messages;
        QString line;
        while (!(line = nextLine(program)).isNull() && !line.startsWith(QLatin1String("saved ")))
            if (line.startsWith(QLatin1String("message ")))
                messages << line.mid(8);
        *saved = line == QLatin1String("saved 1");
        return messages;
    }

    static void quit(Program &program)
    {
        program.process->write("quit\n");
        program.process->closeWriteChannel();
        QVERIFY(program.process->waitForFinished(120000));
        QCOMPARE(program.process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process->exitCode(), 0);
    }

    // Every file under the folder with its size: what a program keeps there.
    static QStringList filesIn(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files << QDir(folder).relativeFilePath(it.filePath()) + QLatin1Char(' ') + QString::number(it.fileInfo().size());
        }
        files.sort();
        return files;
    }

    // The archive's members, each with whether it holds anything.
    static QStringList membersOf(const QString &archive)
    {
        QStringList members;
        QuaZip zip(archive);
        if (!zip.open(QuaZip::mdUnzip))
            return members;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::ReadOnly))
                return QStringList();
            members << zip.getCurrentFileName() + (file.readAll().isEmpty() ? QStringLiteral(" empty") : QString());
        }
        members.sort();
        return members;
    }

    static bool heldByItsProgram(const QString &folder)
    {
        QLockFile lock(folder + QLatin1Char('/') + QLatin1String(QelTempFolder::LOCK_FILE_NAME));
        lock.setStaleLockTime(0);
        return QFileInfo(folder).isDir() && !lock.tryLock(0);
    }

private slots:
    void initTestCase() { QVERIFY(saves.isValid()); }

    void twoProgramsSideBySideKeepTheirOwnFolders()
    {
        // A program that died (killed) leaves its folder, which the next start removes.
        Program dead;
        start(dead, QStringLiteral("runtime-dead"));
        QVERIFY(heldByItsProgram(dead.folder));
        dead.process->kill();
        QVERIFY(dead.process->waitForFinished(30000));
        QVERIFY(QFileInfo(dead.folder).isDir());

        Program first;
        start(first, QStringLiteral("runtime-first"));
        QCOMPARE(QFileInfo(first.folder).absolutePath(), userRoot());
        QVERIFY2(!QFileInfo::exists(dead.folder), qPrintable(dead.folder));
        QVERIFY(heldByItsProgram(first.folder));
        QVERIFY2(first.work.startsWith(first.folder + QStringLiteral("/projects/")), qPrintable(first.work));
        bool saved = false;
        const QString firstFile = saves.filePath(QStringLiteral("First.keld"));
        QCOMPARE(save(first, firstFile, &saved), QStringList());
        QVERIFY(saved);
        const QStringList firstMembers = membersOf(firstFile);
        QVERIFY2(firstMembers.contains(QStringLiteral("project.xml"))
                     && firstMembers.contains(QStringLiteral("measurementviewer.xml")),
                 qPrintable(firstMembers.join('|')));
        const QStringList firstFiles = filesIn(first.folder);
        QVERIFY(!firstFiles.isEmpty());

        // The second program starts beside it, with a folder of its own.
        Program second;
        start(second, QStringLiteral("runtime-second"));
        QVERIFY(second.folder != first.folder);
        QCOMPARE(QFileInfo(second.folder).absolutePath(), userRoot());
        QCOMPARE(filesIn(first.folder), firstFiles);
        const QString secondFile = saves.filePath(QStringLiteral("Second.keld"));
        QCOMPARE(save(second, secondFile, &saved), QStringList());
        QVERIFY(saved);
        QCOMPARE(membersOf(secondFile), firstMembers);

        // Its end removes its own folder and nothing of the first's.
        quit(second);
        QVERIFY(!QFileInfo::exists(second.folder));
        QCOMPARE(filesIn(first.folder), firstFiles);
        QVERIFY(heldByItsProgram(first.folder));

        // The first saves its project whole again, and its end removes its folder.
        const QByteArray before = [&] {
            QFile file(firstFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(QFile::remove(firstFile));
        QCOMPARE(save(first, firstFile, &saved), QStringList());
        QVERIFY(saved);
        QCOMPARE(membersOf(firstFile), firstMembers);
        QVERIFY(!before.isEmpty());
        quit(first);
        QVERIFY(!QFileInfo::exists(first.folder));
        QStringList left = QDir(userRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &name : QStringList(left))
            if (name == QString::number(QCoreApplication::applicationPid()))
                left.removeOne(name);
        QCOMPARE(left, QStringList());
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(CHILD_VARIABLE))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestMainWindowInstances test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_instances.moc"
