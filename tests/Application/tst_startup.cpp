#include "Application/QelBuildVersion.h"
#include "Application/QelCryptFile.h"
#include "Application/QelUISettings.h"
#include "Application/QelInstallation.h"
#include "MainWindow/QelHomePage.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

// The program itself, started as real processes over a private HOME: first run,
// a refused second start, the orderly end on SIGTERM, and a later run that
// reads the saved settings.
class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString home;

    QProcessEnvironment environment() const { return environment(home); }
    // The test environment without a platform or any display but the one named (none when empty).
    static QProcessEnvironment environmentWithDisplay(const QString &home, const QString &display)
    {
        QProcessEnvironment env = environment(home);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        return env;
    }
    static QProcessEnvironment environment(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    QString logsDir() const { return logsDir(home); }
    static QString logsDir(const QString &home) { return home + QStringLiteral("/KELD 3D/Logs"); }
    QString dataDir() const { return home + QStringLiteral("/.local/share/KELD 3D"); }

    QStringList logFiles() const { return logFiles(home); }
    static QStringList logFiles(const QString &home)
    {
        return QDir(logsDir(home)).entryList({QStringLiteral("KELD3D_Log_*.log")}, QDir::Files, QDir::Name);
    }

    static QStringList messagesOf(const QString &path)
    {
        QFile f(path);
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines)
            out << line.mid(line.indexOf(QLatin1String("> ")) + 2);
        return out;
    }

    // Messages of the newest log once it holds the given message (or after 30 s).
    QStringList waitForLogLine(const QString &message) const { return waitForLogLine(home, message); }
    static QStringList waitForLogLine(const QString &home, const QString &message)
    {
        QStringList messages;
        for (int i = 0; i < 300; ++i) {
            const QStringList files = logFiles(home);
            if (!files.isEmpty()) {
                messages = messagesOf(logsDir(home) + QLatin1Char('/') + files.last());
                if (messages.contains(message))
                    break;
            }
            QTest::qWait(100);
        }
        return messages;
    }

    // Messages of the newest log once a log newer than the first `before`
    // holds a line starting with the prefix (or after 30 s).
    static QStringList waitForNewLogLineStarting(const QString &home, int before, const QString &prefix)
    {
        QStringList messages;
        for (int i = 0; i < 300; ++i) {
            const QStringList files = logFiles(home);
            if (files.size() > before) {
                messages = messagesOf(logsDir(home) + QLatin1Char('/') + files.last());
                if (std::any_of(messages.cbegin(), messages.cend(), [&](const QString &m) { return m.startsWith(prefix); }))
                    break;
            }
            QTest::qWait(100);
        }
        return messages;
    }

    // After its start-up lines, a log holds the main window's construction
    // (from its central pages to "Home Screen GUI Initialization completed")
    // and then at most the window's loudspeaker-data run, which starts on a
    // network and, with no server configured and no local catalogue folder,
    // says nothing after its first line.
    static bool onlyUpdateRunFollows(const QStringList &afterStart)
    {
        static const QStringList updateRun{QStringLiteral("Auto Update of Speaker Data files Initiated.")};
        const int built = afterStart.indexOf(QStringLiteral("Home Screen GUI Initialization completed"));
        // The welcome page is made just before the centre tabs. The processor
        // window (whose construction writes a line of its own) waits for its
        // first need, which a start does not bring.
        if (built < 0 || afterStart.value(0) != QStringLiteral("Welcome Page Launched...")
            || afterStart.value(1) != QStringLiteral("Centre Dock Tabs added into Home Screen")
            || afterStart.contains(QStringLiteral("Processor settings Initializing...")))
            return false;
        const QStringList rest = afterStart.mid(built + 1);
        if (!QelHomePage::IsConnectedToNetwork())
            return rest.isEmpty();
        return rest.size() <= updateRun.size() && updateRun.mid(0, rest.size()) == rest;
    }

    // The settings file is made after the log lines and the window.
    static bool waitForFile(const QString &path)
    {
        for (int i = 0; i < 300 && !QFileInfo::exists(path); ++i)
            QTest::qWait(100);
        return QFileInfo::exists(path);
    }

    void start(QProcess &process) const { start(process, home); }
    static void start(QProcess &process, const QString &home)
    {
        process.setProcessEnvironment(environment(home));
        process.setProgram(QStringLiteral(KELD3D_EXE));
        process.start();
        QVERIFY(process.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        home = root.path();
        QVERIFY(QDir().mkpath(home + QStringLiteral("/runtime")));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/tmp")));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void firstRunSecondStartAndOrderlyEnd()
    {
        QProcess first;
        start(first);
        const QString cpu = QStringLiteral("CPU arch: ") + QSysInfo::buildCpuArchitecture();
        const QStringList messages = waitForLogLine(cpu).mid(0, 7);
        QCOMPARE(messages.size(), 7);
        QCOMPARE(messages.mid(0, 3), (QStringList{QStringLiteral("KELD 3D Started"), QStringLiteral("Logging level: General"),
                                                  QStringLiteral("Software and Hardware Information...")}));
        // The log names the build as --version does.
        QVERIFY2(QRegularExpression(QStringLiteral("^KELD 3D Version %1 Build \\d+ [A-Z][a-z]{2} \\d{1,2} \\d{4}$")
                                        .arg(QRegularExpression::escape(QelBuildVersion::Version())))
                     .match(messages.at(3)).hasMatch(),
                 qPrintable(messages.at(3)));
        QCOMPARE(messages.at(4), QStringLiteral("Operating system: Linux"));
        QCOMPARE(messages.at(5), QStringLiteral("Version: ") + QSysInfo::productVersion());
        QCOMPARE(messages.at(6), cpu);

        // Folders, the empty settings file and the test-noise copy.
        for (const QString &dir : {dataDir() + QStringLiteral("/Speaker Data"), dataDir() + QStringLiteral("/Help"),
                                   dataDir() + QStringLiteral("/Audio Data")})
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
        QVERIFY(waitForFile(dataDir() + QStringLiteral("/settings.xml")));
        QCOMPARE(QFileInfo(dataDir() + QStringLiteral("/settings.xml")).size(), qint64(0));
        QCOMPARE(QFileInfo(dataDir() + QStringLiteral("/Audio Data/vorl_48.bin")).size(), qint64(20352032));

        // The running program works in a folder of its own, named by its
        // process id inside the user's private one.
        const QString userTemp =
            home + QStringLiteral("/tmp/") + QDir(home + QStringLiteral("/tmp")).entryList({QStringLiteral("keld3d-*")}, QDir::Dirs).value(0);
        const QString ownTemp = userTemp + QLatin1Char('/') + QString::number(first.processId());
        QVERIFY2(QFileInfo(ownTemp).isDir(), qPrintable(ownTemp));

        // A second start ends at once with exit code 0, writes no log and
        // leaves the first running.
        QProcess second;
        QElapsedTimer clock;
        clock.start();
        start(second);
        // A start that went on would never end by itself; the bound leaves room
        // for a loaded machine, where loading the libraries alone takes seconds.
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // It says why it ended (without a display, on standard error only).
        QCOMPARE(QString::fromLocal8Bit(second.readAllStandardError()).split(QLatin1Char('\n')).filter(QStringLiteral("KELD 3D")),
                 QStringList{QStringLiteral("KELD 3D is already running.")});
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(logFiles().size(), 1);
        QTest::qWait(200);
        QCOMPARE(first.state(), QProcess::Running);
        // The second start wrote nothing into the first's log.
        const QStringList firstLog = messagesOf(logsDir() + QLatin1Char('/') + logFiles().last());
        QCOMPARE(firstLog.mid(0, 7), messages);
        QVERIFY2(onlyUpdateRunFollows(firstLog.mid(7)), qPrintable(firstLog.mid(7).join(QLatin1Char('|'))));

        // Being told to end takes the orderly exit: settings saved, log closed,
        // temporary folder removed.
        first.terminate();
        QVERIFY(first.waitForFinished(15000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(messagesOf(logsDir() + QLatin1Char('/') + logFiles().last()).last(), QStringLiteral("KELD 3D End"));
        QByteArray xml;
        QVERIFY(QelCryptFile::ReadWholeFile(dataDir() + QStringLiteral("/settings.xml"), QelUISettings::GetMachineKey(), xml));
        QVERIFY2(xml.contains("<KELD3D>") && xml.contains("<ShowWelcomePage>1</ShowWelcomePage>"), xml.constData());
        const QStringList privateTemps = QDir(home + QStringLiteral("/tmp")).entryList({QStringLiteral("keld3d-*")}, QDir::Dirs);
        QCOMPARE(privateTemps.size(), 1);
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/tmp/") + privateTemps.first() + QStringLiteral("/KELD 3D")));
        // The program's own folder went whole; the refused start made none.
        QCOMPARE(QDir(userTemp).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void laterRunReadsTheSettings()
    {
        const QByteArray settings =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KELD3D><UISettings><ShowWelcomePage>0</ShowWelcomePage>"
            "<DistanceUnit>Feet</DistanceUnit><EnableDebugLogs>1</EnableDebugLogs></UISettings>"
            "<RecentProjectList/></KELD3D>\n";
        QVERIFY(QelCryptFile::WriteWholeFile(dataDir() + QStringLiteral("/settings.xml"), QelUISettings::GetMachineKey(),
                                             settings));
        const int before = logFiles().size();
        QProcess run;
        start(run);
        const QStringList messages = waitForLogLine(QStringLiteral("Begin -> QelHomePage::ShowWelcomeOnLaunch()"));
        QCOMPARE(logFiles().size(), before + 1);
        QVERIFY2(messages.contains(QStringLiteral("In main() -> Show Welcome Dialog.")), qPrintable(messages.join('|')));
        QVERIFY(messages.contains(QStringLiteral("Begin -> QelHomePage::ShowWelcomeOnLaunch()")));
        run.terminate();
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitCode(), 0);

        // The saved file keeps what was read.
        QByteArray xml;
        QVERIFY(QelCryptFile::ReadWholeFile(dataDir() + QStringLiteral("/settings.xml"), QelUISettings::GetMachineKey(), xml));
        QVERIFY(xml.contains("<DistanceUnit>Feet</DistanceUnit>"));
        QVERIFY(xml.contains("<EnableDebugLogs>1</EnableDebugLogs>"));
        QVERIFY(xml.contains("<ShowWelcomePage>0</ShowWelcomePage>"));
    }

    // An unreadable settings file is reported on standard error and in the
    // log, kept beside as "settings.xml.unreadable", and only then replaced by
    // the defaults at the orderly exit.
    void unreadableSettingsAreReportedAndKept()
    {
        const QString settingsPath = dataDir() + QStringLiteral("/settings.xml");
        const QString kept = settingsPath + QStringLiteral(".unreadable");
        const QByteArray damaged(300, '\x5a');
        {
            QFile f(settingsPath);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged);
        }
        const QString problem = QStringLiteral("The settings file %1 cannot be read (").arg(settingsPath);
        const int before = logFiles().size();
        QProcess run;
        start(run);
        const QStringList messages = waitForNewLogLineStarting(home, before, problem);
        // At level 0, right after the start-up facts.
        QVERIFY2(messages.size() >= 8 && messages.at(7).startsWith(problem), qPrintable(messages.join('|')));
        QVERIFY(messages.at(7).endsWith(QStringLiteral(" and the file is kept as %1.").arg(kept)));
        run.terminate();
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("KELD 3D: ") + problem), qPrintable(errors));

        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), damaged);
        QByteArray xml;
        QVERIFY(QelCryptFile::ReadWholeFile(settingsPath, QelUISettings::GetMachineKey(), xml));
        QVERIFY2(xml.contains("<ShowWelcomePage>1</ShowWelcomePage>"), xml.constData());
    }

    // Only a lock held by a running process means a second start: a lock that
    // cannot be taken otherwise is reported and the program runs.
    void lockThatCannotBeTakenIsReportedAndTheProgramStarts()
    {
        const QString lock = home + QStringLiteral("/runtime/keld3d.lock");
        QVERIFY(QDir().mkpath(lock + QStringLiteral("/inside")));
        const QString problem = QStringLiteral("The single-instance lock %1 ").arg(lock);
        const int before = logFiles().size();
        QProcess run;
        start(run);
        const QStringList messages = waitForNewLogLineStarting(home, before, problem);
        QCOMPARE(run.state(), QProcess::Running);
        QVERIFY2(messages.size() >= 8 && messages.at(7).startsWith(problem), qPrintable(messages.join('|')));
        run.terminate();
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(QDir(lock).removeRecursively());
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("KELD 3D: ") + problem), qPrintable(errors));
    }

    // A settings folder that cannot be written is reported at start, and the
    // save at exit says that it failed.
    void unwritableSettingsFolderIsReported()
    {
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        for (const char *dir : {"/runtime", "/tmp", "/.local/share"})
            QVERIFY(QDir().mkpath(otherHome + QLatin1String(dir)));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString data = otherHome + QStringLiteral("/.local/share/KELD 3D");
        {
            QFile blocker(data);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.write("a file where the settings folder belongs");
        }
        QProcess run;
        start(run, otherHome);
        const QString problem = QStringLiteral("The folder %1 cannot be written: the settings cannot be saved.").arg(data);
        const QStringList messages = waitForLogLine(otherHome, problem);
        QVERIFY2(messages.contains(problem), qPrintable(messages.join('|')));
        run.terminate();
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("KELD 3D: ") + problem), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("KELD 3D: the settings were not saved: ")), qPrintable(errors));
        const QStringList after = messagesOf(logsDir(otherHome) + QLatin1Char('/') + logFiles(otherHome).last());
        QVERIFY(std::any_of(after.cbegin(), after.cend(), [](const QString &m) {
            return m.startsWith(QLatin1String("Failed to save the settings file: "));
        }));
        QCOMPARE(after.last(), QStringLiteral("KELD 3D End"));
    }

    // Under a file-size limit smaller than a file a start writes (the 20 MB
    // test-noise copy) the program comes up and ends in order: the write
    // past the limit fails instead of ending the program with SIGXFSZ.
    void fileSizeLimitDoesNotEndTheProgram()
    {
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        for (const char *dir : {"/runtime", "/tmp"})
            QVERIFY(QDir().mkpath(otherHome + QLatin1String(dir)));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess run;
        run.setProcessEnvironment(environment(otherHome));
        // 1024 blocks of 1 KiB; the log and the settings stay far below.
        run.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -f 1024 && exec \"$0\""),
                                         QStringLiteral(KELD3D_EXE)});
        QVERIFY(run.waitForStarted());
        const QString built = QStringLiteral("Home Screen GUI Initialization completed");
        const QStringList messages = waitForLogLine(otherHome, built);
        QVERIFY2(messages.contains(built), qPrintable(messages.join('|') + run.readAllStandardError()));
        QCOMPARE(run.state(), QProcess::Running);
        QVERIFY(QFileInfo(otherHome + QStringLiteral("/.local/share/KELD 3D/Audio Data/vorl_48.bin")).size()
                < qint64(20352032));
        run.terminate();
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }

    // "--check-installation" opens the main window and ends, saying on standard output what
    // it found: in the build tree, as a program copied alone (no resources beside it) and in
    // an install tree's layout (the templates in share/keld3d). It writes no loudspeaker data.
    void installationCheck_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("build tree") << QString() << QString() << 0;
        QTest::newRow("program alone") << QStringLiteral("alone") << QString() << 1;
        QTest::newRow("install tree") << QStringLiteral("installed") << QString() << 0;
        // The administrator's file in the prefix's etc/keld3d, with a file password that
        // deciphers no template project.
        QTest::newRow("install tree, installation file") << QStringLiteral("installed") << QStringLiteral("etc") << 1;
        // Beside a running program (the single-instance guard comes after the check).
        QTest::newRow("program running") << QString() << QStringLiteral("running") << 0;
        // No display for the offscreen platform's OpenGL: the views cannot draw, and the
        // window is not opened.
        QTest::newRow("no OpenGL") << QString() << QStringLiteral("no OpenGL") << 1;
        // A display whose OpenGL is older than the views need: said, and no view is made
        // (VTK would end the program inside its first draw).
        QTest::newRow("OpenGL 3.1") << QString() << QStringLiteral("OpenGL 3.1") << 1;
        // The administrator's file as a FIFO: refused at once, never waited on.
        QTest::newRow("install tree, installation file a FIFO") << QStringLiteral("installed") << QStringLiteral("fifo") << 1;
        // The administrator's file of 1 GB (sparse): refused with its size, never read whole.
        QTest::newRow("install tree, installation file of 1 GB") << QStringLiteral("installed") << QStringLiteral("1 GB") << 1;
        // The program's libraries and meshing module found in a folder without keld-mesher.
        QTest::newRow("no meshing process") << QString() << QStringLiteral("no mesher") << 1;
    }

    void installationCheck()
    {
        QFETCH(QString, layout);
        QFETCH(QString, situation);
        QFETCH(int, exitCode);
        const bool noOpenGL = situation == QLatin1String("no OpenGL");
        QVERIFY2(noOpenGL || qEnvironmentVariableIsSet("DISPLAY"), "runs on an X server (scripts/with-xvfb)");
        const QDir buildTree = QFileInfo(QStringLiteral(KELD3D_EXE)).dir();
        const QString builtTemplates = QDir::cleanPath(buildTree.filePath(QStringLiteral("../Resources/Templates")));
        const QStringList templateFiles = QDir(builtTemplates).entryList({QStringLiteral("*.keld")}, QDir::Files);
        QVERIFY(!templateFiles.isEmpty());

        // The tree one folder down, so that a folder beside its prefix can hold bait: Qt
        // plug-in folders in "Plugins" there, which the program must not look into.
        QTemporaryDir treeRoot;
        QVERIFY(treeRoot.isValid());
        const QDir tree(treeRoot.filePath(QStringLiteral("prefix")));
        QVERIFY(QDir().mkpath(tree.path()));
        for (const char *plugins : {"Plugins/platforms", "Plugins/styles", "Plugins/imageformats"})
            QVERIFY(QDir().mkpath(treeRoot.filePath(QLatin1String(plugins))));
        QString program = QStringLiteral(KELD3D_EXE);
        QString resources = QDir::cleanPath(buildTree.filePath(QStringLiteral("../Resources"))) + QLatin1Char('/');
        QString templates = builtTemplates;
        if (!layout.isEmpty()) {
            QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("bin"))));
            program = tree.filePath(QStringLiteral("bin/keld3d"));
            QVERIFY(QFile::copy(QStringLiteral(KELD3D_EXE), program));
            QVERIFY(QFile::setPermissions(program, QFile::permissions(QStringLiteral(KELD3D_EXE))));
            resources = tree.filePath(QStringLiteral("Resources/"));
            templates = tree.filePath(QStringLiteral("Resources/Templates"));
        }
        if (layout == QLatin1String("installed")) {
            resources = tree.filePath(QStringLiteral("share/keld3d/"));
            templates = tree.filePath(QStringLiteral("share/keld3d/Templates"));
            QVERIFY(QDir().mkpath(templates));
            for (const QString &name : templateFiles)
                QVERIFY(QFile::copy(builtTemplates + QLatin1Char('/') + name, templates + QLatin1Char('/') + name));
        }
        const bool wrongPassword = situation == QLatin1String("etc");
        const QString iniPath = tree.filePath(QStringLiteral("etc/keld3d/installation.ini"));
        if (wrongPassword) {
            QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("etc/keld3d"))));
            QFile ini(iniPath);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Secrets]\nFilePassword=Wrongwords\n");
        }
        if (situation == QLatin1String("fifo")) {
            QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("etc/keld3d"))));
            QCOMPARE(::mkfifo(QFile::encodeName(iniPath).constData(), 0644), 0);
        }
        if (situation == QLatin1String("1 GB")) {
            QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("etc/keld3d"))));
            QFile ini(iniPath);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Secrets]\nFilePassword=Wrongwords\n");
            QVERIFY(ini.resize(qint64(1) << 30));
        }

        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        for (const char *dir : {"/runtime", "/tmp"})
            QVERIFY(QDir().mkpath(otherHome + QLatin1String(dir)));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess running;
        if (situation == QLatin1String("running")) {
            start(running, otherHome);
            const QString built = QStringLiteral("Home Screen GUI Initialization completed");
            QVERIFY(waitForLogLine(otherHome, built).contains(built));
        }
        QProcess run;
        QProcessEnvironment env = environment(otherHome);
        if (noOpenGL)
            env.remove(QStringLiteral("DISPLAY"));
        // The libraries come from the search path before the program's run path.
        QString moduleFolder = QDir::cleanPath(buildTree.filePath(QStringLiteral("../lib")));
        if (situation == QLatin1String("no mesher")) {
            const QString builtLibraries = moduleFolder;
            moduleFolder = treeRoot.filePath(QStringLiteral("lib"));
            QVERIFY(QDir().mkpath(moduleFolder));
            for (const QString &name : QDir(builtLibraries).entryList({QStringLiteral("*.so")}, QDir::Files))
                QVERIFY(QFile::link(builtLibraries + QLatin1Char('/') + name, moduleFolder + QLatin1Char('/') + name));
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), moduleFolder);
        }
        if (situation == QLatin1String("OpenGL 3.1"))
            env.insert(QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QStringLiteral("3.1"));
        // Qt names every plug-in folder it looks into on standard error.
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.start(program, {QStringLiteral("--check-installation")});
        QVERIFY(run.waitForStarted());
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QStringList lines = QString::fromLocal8Bit(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(run.exitCode(), exitCode);
        // After the module: a meshing process started beside it meshes a test face, or why not.
        const QString mesher = moduleFolder + QStringLiteral("/keld-mesher");
        const QString mesherLine = lines.value(2);
        if (situation == QLatin1String("no mesher"))
            QCOMPARE(mesherLine, QStringLiteral("KELD 3D check: meshing process: %1: no such program").arg(mesher));
        else
            QVERIFY2(QRegularExpression(QStringLiteral("^KELD 3D check: meshing process: %1 meshed a test face \\(\\d+ bytes\\)$")
                                            .arg(QRegularExpression::escape(mesher)))
                         .match(mesherLine)
                         .hasMatch(),
                     qPrintable(mesherLine));
        lines.removeAt(2);

        const QString speakerData = otherHome + QStringLiteral("/.local/share/KELD 3D/Speaker Data");
        QStringList expected{
            QStringLiteral("KELD 3D check: resources: %1 (%2)")
                .arg(resources, layout == QLatin1String("installed") ? QStringLiteral("install tree") : QStringLiteral("build tree")),
            QStringLiteral("KELD 3D check: meshing module: %1/libkeld_gmsh.so loaded").arg(moduleFolder),
            layout == QLatin1String("alone") || wrongPassword
                ? QStringLiteral("KELD 3D check: template projects: none readable in %1").arg(templates)
                : QStringLiteral("KELD 3D check: template projects: %1 in %2").arg(templateFiles.size()).arg(templates)};
        QCOMPARE(lines.mid(0, 3), expected);
        QVERIFY2(lines.value(3).startsWith(QStringLiteral("KELD 3D check: loudspeaker data: ")) &&
                     lines.value(3).endsWith(QStringLiteral(" files to write at the first start into ") + speakerData),
                 qPrintable(lines.value(3)));
        // The installation file's line, where it has something to say.
        int next = 4;
        if (wrongPassword)
            QCOMPARE(lines.value(next++),
                     QStringLiteral("KELD 3D check: installation file: The file password set in %1 (FilePassword) does "
                                    "not open the installed data (%2): set it to the password the data were "
                                    "enciphered with, or leave the key out for the built-in one")
                         .arg(iniPath, templates));
        if (situation == QLatin1String("fifo"))
            QCOMPARE(lines.value(next++), QStringLiteral("KELD 3D check: installation file: The installation settings "
                                                         "file %1 is not a regular file; it is not read, and the "
                                                         "built-in settings hold")
                                              .arg(iniPath));
        if (situation == QLatin1String("1 GB"))
            QCOMPARE(lines.value(next++), QStringLiteral("KELD 3D check: installation file: The installation settings "
                                                         "file %1 holds 1073741824 bytes, more than the 4 MB a settings "
                                                         "file may hold; it is not read, and the built-in settings hold")
                                              .arg(iniPath));
        const bool oldOpenGL = situation == QLatin1String("OpenGL 3.1");
        if (noOpenGL)
            QCOMPARE(lines.value(next), QStringLiteral("KELD 3D check: OpenGL: no context can be made on the platform "
                                                       "\"offscreen\"; the views cannot draw"));
        else if (oldOpenGL)
            QVERIFY2(lines.value(next).startsWith(QStringLiteral("KELD 3D check: OpenGL: 3.1 (")) &&
                         lines.value(next).endsWith(QStringLiteral("), the views need 3.2")),
                     qPrintable(lines.value(next)));
        else {
            // The version the driver states, at least the views' 3.2.
            const QRegularExpressionMatch version =
                QRegularExpression(QStringLiteral("^KELD 3D check: OpenGL: (\\d+)\\.(\\d+) \\(.+\\)$")).match(lines.value(next));
            QVERIFY2(version.hasMatch(), qPrintable(lines.value(next)));
            QVERIFY2(qMakePair(version.captured(1).toInt(), version.captured(2).toInt()) >= qMakePair(3, 2),
                     qPrintable(lines.value(next)));
        }
        ++next;
        QStringList end{exitCode == 0 ? QStringLiteral("KELD 3D check: passed") : QStringLiteral("KELD 3D check: failed")};
        if (noOpenGL || oldOpenGL) {
            end.prepend(QStringLiteral("KELD 3D check: main window: not opened, its views need OpenGL 3.2"));
        } else {
            QVERIFY2(lines.value(next).startsWith(QStringLiteral("KELD 3D check: main window: opened (")),
                     qPrintable(lines.value(next)));
            ++next;
        }
        QCOMPARE(lines.mid(next), end);
        // Its test noise went into its temporary folder, not the home, and it made no folder
        // of the program's in a fresh home but its log's (no empty "Speaker Data", "Help").
        if (situation != QLatin1String("running")) {
            QVERIFY(!QFileInfo::exists(otherHome + QStringLiteral("/.local/share/KELD 3D")));
            QCOMPARE(QDir(otherHome + QStringLiteral("/KELD 3D")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("Logs")});
            QCOMPARE(logFiles(otherHome).size(), 1);
        }
        if (running.state() == QProcess::Running) {
            running.terminate();
            QVERIFY(running.waitForFinished(15000));
            QCOMPARE(running.exitCode(), 0);
        }
        // Plug-ins only from Qt's own folder and the program's.
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        const QString qtPlugins = QLibraryInfo::location(QLibraryInfo::PluginsPath);
        const QString programFolder = QFileInfo(program).absolutePath();
        QStringList looked;
        QRegularExpressionMatchIterator checked =
            QRegularExpression(QStringLiteral("checking directory path \"([^\"]*)\"")).globalMatch(errors);
        while (checked.hasNext())
            looked << checked.next().captured(1);
        QVERIFY2(!looked.isEmpty(), qPrintable(errors.left(2000)));
        for (const QString &folder : qAsConst(looked))
            QVERIFY2(folder.startsWith(qtPlugins + QLatin1Char('/')) || folder.startsWith(programFolder + QLatin1Char('/')),
                     qPrintable(folder));
        // The check writes no loudspeaker data, whatever the layout.
        QCOMPARE(QDir(speakerData).entryList(QDir::Files), QStringList());
    }

    // Loudspeaker data written with one file password while another is in force (the
    // built-in one after the administrator's was removed, and the reverse, the templates then
    // enciphered with the administrator's): the check fails naming the data folder and the
    // password in force, and the next start writes every enciphered file again with it.
    void dataOfAnotherPassword_data()
    {
        QTest::addColumn<QByteArray>("writtenWith");
        QTest::addColumn<QByteArray>("inForce");
        QTest::newRow("administrator's, then built-in")
            << QByteArray("Alphawords") << QelInstallation::ResourceFilePassword();
        QTest::newRow("built-in, then administrator's")
            << QelInstallation::ResourceFilePassword() << QByteArray("Alphawords");
    }
    void dataOfAnotherPassword()
    {
        QFETCH(QByteArray, writtenWith);
        QFETCH(QByteArray, inForce);
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs on an X server (scripts/with-xvfb)");
        const bool builtIn = inForce == QelInstallation::ResourceFilePassword();
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        for (const char *folder : {"bin", "share/keld3d/Templates", "etc/keld3d"})
            QVERIFY(QDir().mkpath(tree.filePath(QLatin1String(folder))));
        const QString program = tree.filePath(QStringLiteral("bin/keld3d"));
        QVERIFY(QFile::copy(QStringLiteral(KELD3D_EXE), program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(QStringLiteral(KELD3D_EXE))));
        // The template projects, enciphered with the password in force.
        const QString builtTemplates =
            QDir::cleanPath(QFileInfo(QStringLiteral(KELD3D_EXE)).dir().filePath(QStringLiteral("../Resources/Templates")));
        const QStringList templateFiles = QDir(builtTemplates).entryList({QStringLiteral("*.keld")}, QDir::Files);
        QVERIFY(!templateFiles.isEmpty());
        for (const QString &name : templateFiles) {
            QByteArray plain;
            QVERIFY(QelCryptFile::ReadWholeFile(builtTemplates + QLatin1Char('/') + name,
                                                QelInstallation::ResourceFilePassword(), plain));
            QString error;
            QVERIFY2(QelCryptFile::WriteWholeFile(tree.filePath(QStringLiteral("share/keld3d/Templates/") + name), inForce,
                                                  plain, &error),
                     qPrintable(error));
        }
        const QString iniPath = tree.filePath(QStringLiteral("etc/keld3d/installation.ini"));
        if (!builtIn) {
            QFile ini(iniPath);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Secrets]\nFilePassword=" + inForce + '\n');
        }

        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        for (const char *dir : {"/runtime", "/tmp"})
            QVERIFY(QDir().mkpath(otherHome + QLatin1String(dir)));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString speakerData = otherHome + QStringLiteral("/.local/share/KELD 3D/Speaker Data");
        QelProductDefinition definition;
        QString error;
        QVERIFY2(definition.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
        const QelSpeakerDataGenerator before(definition, writtenWith);
        QVERIFY2(before.Install(speakerData, QelSpeakerDataGenerator::Directivity::Defaults, false, nullptr, &error),
                 qPrintable(error));
        const QStringList enciphered =
            QDir(speakerData).entryList({QStringLiteral("*.phy"), QStringLiteral("*.obj")}, QDir::Files);
        const QelSpeakerDataGenerator after(definition, inForce);
        const int models = after.UnopenedData(speakerData).size();
        QCOMPARE(models, enciphered.size() / 2);

        QProcess check;
        check.setProcessEnvironment(environment(otherHome));
        check.start(program, {QStringLiteral("--check-installation")});
        QVERIFY(check.waitForFinished(120000));
        QCOMPARE(check.exitStatus(), QProcess::NormalExit);
        QCOMPARE(check.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(check.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString which = builtIn ? QStringLiteral("The built-in file password (%1 sets no FilePassword)").arg(iniPath)
                                      : QStringLiteral("The file password set in %1 (FilePassword)").arg(iniPath);
        const QString advice = builtIn ? QStringLiteral("set FilePassword there to the password the data were enciphered with")
                                       : QStringLiteral("set it to the password the data were enciphered with, or leave "
                                                        "the key out for the built-in one");
        const QString said = QStringLiteral("KELD 3D check: installation file: %1 does not open the installed data (%2 "
                                            "files in %3): %4; the next start writes the %2 of them that KELD 3D wrote "
                                            "again")
                                 .arg(which)
                                 .arg(models)
                                 .arg(speakerData, advice);
        QVERIFY2(lines.contains(said), qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.last(), QStringLiteral("KELD 3D check: failed"));
        QVERIFY(!after.Holds(speakerData, QelSpeakerDataGenerator::Directivity::Defaults));

        // The next start writes the enciphered files again (the directivity files stay) and
        // says nothing of a password.
        QProcess run;
        run.setProcessEnvironment(environment(otherHome));
        const int logsBefore = logFiles(otherHome).size();
        run.start(program, QStringList());
        QVERIFY(run.waitForStarted());
        const QString written = QStringLiteral("Speaker Data: %1 files written into %2").arg(enciphered.size()).arg(speakerData);
        const QStringList messages =
            waitForNewLogLineStarting(otherHome, logsBefore, QStringLiteral("Home Screen GUI Initialization completed"));
        run.terminate();
        QVERIFY(run.waitForFinished(30000));
        QVERIFY2(messages.contains(written), qPrintable(messages.join(QLatin1Char('|'))));
        QVERIFY(std::none_of(messages.cbegin(), messages.cend(),
                             [](const QString &m) { return m.contains(QLatin1String("file password")); }));
        QCOMPARE(after.UnopenedData(speakerData), QStringList());
        QVERIFY(after.Holds(speakerData, QelSpeakerDataGenerator::Directivity::Defaults));
    }

    // The usage, the version and a command line the program does not take end at once, before
    // anything starts: no window, nothing written in the home.
    void commandLineEndsBeforeAnything_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        const QString usage = QStringLiteral("Usage: keld3d [--check-installation]\n");
        const QString version = QelBuildVersion::VersionLine(QStringLiteral("keld3d"));
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
        QTest::newRow("Qt's options with --version")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
                           QStringLiteral("--version")}
            << 0 << version << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 2 << QString()
                                        << QStringLiteral("keld3d: Unknown option 'frobnicate'.\n") + usage;
        QTest::newRow("file argument") << QStringList{QStringLiteral("venue.keld")} << 2 << QString()
                                       << QStringLiteral("keld3d: takes no file argument: venue.keld\n") + usage;
    }

    void commandLineEndsBeforeAnything()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        QProcess run;
        QProcessEnvironment env = environment(fresh.path());
        // Without a display either: nothing of the GUI is reached.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(KELD3D_EXE), arguments);
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        if (output.isEmpty())
            QCOMPARE(out, QString());
        else
            QVERIFY2(out.startsWith(output), qPrintable(out));
        if (error.isEmpty())
            QCOMPARE(err, QString());
        else
            QVERIFY2(err.startsWith(error), qPrintable(err));
        QCOMPARE(QDir(fresh.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // An installed program told to end (SIGTERM) while its first start writes the loudspeaker
    // data: the writing stops after a whole file, the stamp names exactly the files written,
    // and the program ends without opening its main window.
    void quitSignalDuringTheFirstStartEndsTheProgram()
    {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("share/keld3d/Templates"))));
        const QString program = tree.filePath(QStringLiteral("bin/keld3d"));
        QVERIFY(QFile::copy(QStringLiteral(KELD3D_EXE), program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(QStringLiteral(KELD3D_EXE))));

        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        for (const char *dir : {"/runtime", "/tmp"})
            QVERIFY(QDir().mkpath(otherHome + QLatin1String(dir)));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QDir speakerData(otherHome + QStringLiteral("/.local/share/KELD 3D/Speaker Data"));
        const QString stampPath = speakerData.filePath(QStringLiteral("keld-data-stamp.json"));
        auto stampedFiles = [&stampPath] {
            QFile f(stampPath);
            return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object().value("files").toObject()
                                               : QJsonObject();
        };

        QProcess run;
        run.setProcessEnvironment(environment(otherHome));
        run.start(program, QStringList());
        QVERIFY(run.waitForStarted());
        for (int i = 0; i < 600 && stampedFiles().size() < 4; ++i)
            QTest::qWait(50);
        QVERIFY2(stampedFiles().size() >= 4, run.readAllStandardError().constData());
        QCOMPARE(run.state(), QProcess::Running);
        run.terminate();
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);

        const QJsonObject files = stampedFiles();
        const QStringList present = speakerData.entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(present.size(), files.size() + 1);
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            QVERIFY2(!entry.contains(QStringLiteral("writing")), qPrintable(it.key()));
            QCOMPARE(QFileInfo(speakerData.filePath(it.key())).size(), qint64(entry.value("size").toDouble()));
        }
        const QStringList messages = messagesOf(logsDir(otherHome) + QLatin1Char('/') + logFiles(otherHome).last());
        const QString told = QStringLiteral("Speaker Data: told to end after %1 of ").arg(files.size());
        QVERIFY2(std::any_of(messages.cbegin(), messages.cend(), [&told](const QString &m) { return m.startsWith(told); }),
                 qPrintable(messages.join(QLatin1Char('|'))));
        QVERIFY(!messages.contains(QStringLiteral("Home Screen GUI Initialization completed")));
    }

    // The check without any display (no DISPLAY, Qt's default platform) or with one that
    // cannot be reached: a line saying so and exit 1, not Qt's abort.
    void installationCheckWithoutADisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        QTest::newRow("no DISPLAY") << QString()
                                    << QStringLiteral("KELD 3D check: display: none: DISPLAY is not set, and the "
                                                      "platform \"xcb\" needs an X display");
        QTest::newRow("a display nobody serves")
            << QStringLiteral(":87") << QStringLiteral("KELD 3D check: display: the platform cannot start: could not "
                                                       "connect to display :87");
    }
    void installationCheckWithoutADisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, line);
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        QProcess run;
        run.setProcessEnvironment(environmentWithDisplay(fresh.path(), display));
        run.start(QStringLiteral(KELD3D_EXE), {QStringLiteral("--check-installation")});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        const QStringList lines = QString::fromLocal8Bit(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({line, QStringLiteral("KELD 3D check: failed")}));
    }

    // A plain start without any display, or with one that cannot be reached: the check's line
    // on standard error and exit 1, not Qt's abort (134), and nothing written in the home.
    void startWithoutADisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        QTest::newRow("no DISPLAY") << QString()
                                    << QStringLiteral("KELD 3D: display: none: DISPLAY is not set, and the platform "
                                                      "\"xcb\" needs an X display\n");
        QTest::newRow("a display nobody serves")
            << QStringLiteral(":87")
            << QStringLiteral("KELD 3D: display: the platform cannot start: could not connect to display :87\n");
    }
    void startWithoutADisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, line);
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        QProcess run;
        run.setProcessEnvironment(environmentWithDisplay(fresh.path(), display));
        run.start(QStringLiteral(KELD3D_EXE), QStringList());
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardError()), line);
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardOutput()), QString());
        QCOMPARE(QDir(fresh.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A usage or a version that cannot be written (a full disk) fails, as GNU tools do.
    void outputThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("--version") << QStringLiteral("--version");
    }
    void outputThatCannotBeWrittenFails()
    {
        QFETCH(QString, argument);
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        QProcess run;
        run.setProcessEnvironment(environment(fresh.path()));
        run.setStandardOutputFile(QStringLiteral("/dev/full"));
        run.start(QStringLiteral(KELD3D_EXE), {argument});
        QVERIFY(run.waitForFinished(15000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardError()),
                 QStringLiteral("keld3d: write error: No space left on device\n"));
    }

    // Told to end (SIGTERM) while a box of the start is up, the program ends (exit 0)
    // without opening its main window: the box that says no private temporary folder can be
    // made (which names the folder and its reason), and the one that says the display's
    // OpenGL is too old for the views.
    void quitSignalDuringAStartBoxEndsTheProgram_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no temporary folder") << QStringLiteral("no temporary folder");
        QTest::newRow("OpenGL 3.1") << QStringLiteral("OpenGL 3.1");
        // An installed program whose installation file sets a file password that opens none of
        // its template projects: said before anything is written, and no loudspeaker data
        // are written with it.
        QTest::newRow("a file password that opens no template") << QStringLiteral("wrong password");
    }
    void quitSignalDuringAStartBoxEndsTheProgram()
    {
        QFETCH(QString, situation);
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherHome = other.path();
        QVERIFY(QDir().mkpath(otherHome + QStringLiteral("/runtime")));
        QFile::setPermissions(otherHome + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = environment(otherHome);
        QString said;
        QString program = QStringLiteral(KELD3D_EXE);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        if (situation == QLatin1String("wrong password")) {
            for (const char *folder : {"bin", "share/keld3d/Templates", "etc/keld3d"})
                QVERIFY(QDir().mkpath(tree.filePath(QLatin1String(folder))));
            program = tree.filePath(QStringLiteral("bin/keld3d"));
            QVERIFY(QFile::copy(QStringLiteral(KELD3D_EXE), program));
            QVERIFY(QFile::setPermissions(program, QFile::permissions(QStringLiteral(KELD3D_EXE))));
            const QString builtTemplates = QDir::cleanPath(
                QFileInfo(QStringLiteral(KELD3D_EXE)).dir().filePath(QStringLiteral("../Resources/Templates")));
            for (const QString &name : QDir(builtTemplates).entryList({QStringLiteral("*.keld")}, QDir::Files))
                QVERIFY(QFile::copy(builtTemplates + QLatin1Char('/') + name,
                                    tree.filePath(QStringLiteral("share/keld3d/Templates/") + name)));
            QFile ini(tree.filePath(QStringLiteral("etc/keld3d/installation.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Secrets]\nFilePassword=Wrongwords\n");
            ini.close();
            QVERIFY(QDir().mkpath(otherHome + QStringLiteral("/tmp")));
        }
        if (situation == QLatin1String("no temporary folder")) {
            // The temporary location is a file, and there is no runtime folder to fall back on.
            QFile blocker(otherHome + QStringLiteral("/tmp"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            said = QStringLiteral("KELD 3D has no private temporary folder to work in (\"%1/tmp/keld3d-")
                       .arg(otherHome);
        } else if (situation == QLatin1String("OpenGL 3.1")) {
            QVERIFY(QDir().mkpath(otherHome + QStringLiteral("/tmp")));
            env.insert(QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QStringLiteral("3.1"));
            said = QStringLiteral("OpenGL: 3.1 (");
        }
        QProcess run;
        run.setProcessEnvironment(env);
        const int logsBefore = logFiles(otherHome).size();
        run.start(program, QStringList());
        QVERIFY(run.waitForStarted());
        QString errors;
        if (situation == QLatin1String("wrong password")) {
            // The log says it just before the box.
            const QString notWritten =
                QStringLiteral("Speaker Data: not written, the file password in force opens no template project");
            const QStringList logged = waitForNewLogLineStarting(otherHome, logsBefore, notWritten);
            QVERIFY2(logged.contains(notWritten), qPrintable(logged.join(QLatin1Char('|'))));
            QVERIFY(std::any_of(logged.cbegin(), logged.cend(), [](const QString &m) {
                return m.startsWith(QLatin1String("The file password set in ")) && m.contains(QLatin1String("Templates"));
            }));
        } else {
            // The start says it on standard error just before its box.
            for (int i = 0; i < 300 && !errors.contains(said); ++i) {
                run.waitForReadyRead(100);
                errors += QString::fromLocal8Bit(run.readAllStandardError());
            }
            QVERIFY2(errors.contains(said), qPrintable(errors));
        }
        QVERIFY(!errors.contains(QStringLiteral("re-install")));
        QCOMPARE(run.state(), QProcess::Running);
        run.terminate();
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        const QStringList messages = messagesOf(logsDir(otherHome) + QLatin1Char('/') + logFiles(otherHome).last());
        QVERIFY(!messages.contains(QStringLiteral("Home Screen GUI Initialization completed")));
        // Nothing was written with the password.
        QCOMPARE(QDir(otherHome + QStringLiteral("/.local/share/KELD 3D/Speaker Data")).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
