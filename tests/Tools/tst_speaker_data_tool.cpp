// keld-speaker-data install --speaker-data DIR, run as a user runs it, with a
// home, configuration, data and temporary folder of its own: it writes into
// DIR and nowhere else, and exactly the files its help names (the ".phy" and
// ".obj" of every built-in model and of the catalogue's rigging parts, the
// ".pol3d" of the default models and of the insert pages' models, and the
// stamp); a DIR that cannot be a folder is a clear error that writes nothing.
#include "Application/QelBuildVersion.h"
#include "Application/QelInstallation.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Every file and folder below root, relative to it, sorted.
QStringList treeOfToolRun(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestSpeakerDataTool : public QObject
{
    Q_OBJECT

    QTemporaryDir work;

    // The folders the tool could write to besides its target.
    QString home() const { return work.filePath(QStringLiteral("home")); }
    QString runFolder() const { return work.filePath(QStringLiteral("cwd")); }

    struct Run {
        int exitCode = -1;
        QString output;
        QString errors;
    };
    Run install(const QString &target) const
    {
        return tool({QStringLiteral("install"), QStringLiteral("--speaker-data"), target});
    }
    Run tool(const QStringList &arguments, const QString &program = QStringLiteral(KELD_BINARY_DIR "/bin/keld-speaker-data")) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home() + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("TMPDIR"), home() + QStringLiteral("/tmp"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(runFolder());
        process.start(program, arguments);
        Run run;
        if (!process.waitForFinished(240000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        // The folders exist and are empty, as a user's fresh account has them.
        for (const QString &folder : {home(), home() + QStringLiteral("/runtime"), home() + QStringLiteral("/tmp"), runFolder()})
            QVERIFY(QDir().mkpath(folder));
    }

    void writesOnlyIntoTheFolderWhatTheHelpNames()
    {
        const QString target = work.filePath(QStringLiteral("target/Speaker Data"));
        const QStringList homeBefore = treeOfToolRun(home());
        const Run run = install(target);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));

        // Nothing anywhere else: not in the home and its standard folders,
        // not in the working folder, nothing next to the target.
        QCOMPARE(treeOfToolRun(home()), homeBefore);
        QCOMPARE(treeOfToolRun(runFolder()), QStringList());
        QCOMPARE(QDir(work.filePath(QStringLiteral("target"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                          | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Speaker Data")});

        // What the help names, from the definition's own lists.
        QelProductDefinition definition;
        QString error;
        QVERIFY2(definition.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
        QStringList expected{QStringLiteral("keld-data-stamp.json")};
        for (const QelProductModel &model : definition.models) {
            const bool builtIn = !model.prefix.isEmpty();
            const bool riggingPart = model.kind == QLatin1String("rigging") && !model.catalogPrefix.isEmpty();
            if (model.shape.isEmpty() || !(builtIn || riggingPart || model.defaultInstall))
                continue;
            expected << model.FilePrefix() + QStringLiteral(".phy") << model.FilePrefix() + QStringLiteral(".obj");
        }
        for (const QString &prefix : definition.defaultModels + definition.pageDefaultDirectivity)
            expected << prefix + QStringLiteral(".pol3d");
        std::sort(expected.begin(), expected.end());
        expected.removeDuplicates();
        QCOMPARE(treeOfToolRun(target), expected);
        QVERIFY2(run.output.startsWith(QStringLiteral("Speaker Data: %1 files written").arg(expected.size() - 1)),
                 qPrintable(run.output));
    }

    // The usage, the version and a mistaken command line: printed, with the exit code a
    // Debian program gives, and nothing written.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: ") << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QelBuildVersion::VersionLine(QStringLiteral("keld-speaker-data")) << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 2 << QString()
                                        << QStringLiteral("keld-speaker-data: Unknown option 'frobnicate'.\nUsage: ");
        QTest::newRow("no command") << QStringList() << 2 << QString()
                                    << QStringLiteral("keld-speaker-data: no command given\nUsage: ");
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const QStringList homeBefore = treeOfToolRun(home());
        const Run run = tool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(output.isEmpty() ? run.output.isEmpty() : run.output.startsWith(output), qPrintable(run.output));
        QVERIFY2(error.isEmpty() ? run.errors.isEmpty() : run.errors.startsWith(error), qPrintable(run.errors));
        QCOMPARE(treeOfToolRun(home()), homeBefore);
        QCOMPARE(treeOfToolRun(runFolder()), QStringList());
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
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.setWorkingDirectory(runFolder());
        process.start(QStringLiteral(KELD_BINARY_DIR "/bin/keld-speaker-data"), {argument});
        QVERIFY(process.waitForFinished(15000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
                 QStringLiteral("keld-speaker-data: write error: No space left on device\n"));
    }

    void unusableFolderIsAClearError()
    {
        // A file where the folder should be.
        const QString blocker = work.filePath(QStringLiteral("blocked"));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        }
        const QStringList homeBefore = treeOfToolRun(home());
        const Run run = install(blocker + QStringLiteral("/Speaker Data"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.startsWith(QStringLiteral("keld-speaker-data: Cannot create the folder")),
                 qPrintable(run.errors));
        QCOMPARE(treeOfToolRun(home()), homeBefore);
        QCOMPARE(treeOfToolRun(runFolder()), QStringList());
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a folder"));
    }

    // The administrator's installation.ini of an install tree (the tool copied into
    // prefix/bin beside prefix/share/keld3d, the file in prefix/etc/keld3d): a FilePassword
    // that does not open the data installed is said plainly, naming the settings file and the
    // file it failed on, and nothing is written; a FIFO in the file's place is refused, never
    // waited on.
    void installationFileOfAnInstallTree_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("wrong file password") << QStringLiteral("password");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        QTest::newRow("a file of 1 GB") << QStringLiteral("large");
    }
    void installationFileOfAnInstallTree()
    {
        QFETCH(QString, kind);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("share/keld3d"))));
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("etc/keld3d"))));
        const QString program = tree.filePath(QStringLiteral("bin/keld-speaker-data"));
        const QString built = QStringLiteral(KELD_BINARY_DIR "/bin/keld-speaker-data");
        QVERIFY(QFile::copy(built, program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(built)));
        const QString ini = tree.filePath(QStringLiteral("etc/keld3d/installation.ini"));
        if (kind == QLatin1String("large")) {
            // Sparse: no gigabyte is written, and none may be read.
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Secrets]\nFilePassword=Wrongwords\n");
            QVERIFY(file.resize(qint64(1) << 30));
            file.close();
            const Run run = tool({QStringLiteral("check")}, program);
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.errors, QStringLiteral("keld-speaker-data: The installation settings file %1 holds 1073741824 "
                                                "bytes, more than the 4 MB a settings file may hold; it is not read, and "
                                                "the built-in settings hold\n")
                                     .arg(ini));
            return;
        }
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
            const Run run = tool({QStringLiteral("check")}, program);
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.errors, QStringLiteral("keld-speaker-data: The installation settings file %1 is not a regular "
                                                "file; it is not read, and the built-in settings hold\n")
                                     .arg(ini));
            return;
        }
        {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Secrets]\nFilePassword=Wrongwords\n");
        }
        // Data installed with the built-in password, as a first start writes it.
        QelProductDefinition definition;
        QString error;
        QVERIFY2(definition.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
        const QelSpeakerDataGenerator generator(definition, QelInstallation::ResourceFilePassword());
        const QString model = generator.DataModels(false).first()->FilePrefix();
        const QString target = work.filePath(QStringLiteral("installed/Speaker Data"));
        QVERIFY2(generator.InstallFiles(target, {model + QStringLiteral(".phy"), model + QStringLiteral(".obj")}, nullptr,
                                        &error),
                 qPrintable(error));
        // Without the stamp the files are not the installer's own (a copy made by hand).
        QVERIFY(QFile::remove(QDir(target).filePath(QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME))));
        const QStringList before = treeOfToolRun(target);
        const Run run = tool({QStringLiteral("install"), QStringLiteral("--speaker-data"), target}, program);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, QStringLiteral("keld-speaker-data: The file password set in %1 (FilePassword) does not open "
                                            "the installed data (%2/%3.phy): set it to the password the data were "
                                            "enciphered with, or leave the key out for the built-in one (or --replace "
                                            "them)\n")
                                 .arg(ini, target, model));
        QCOMPARE(treeOfToolRun(target), before);
    }

    // Data the installer wrote with one file password, installed again with another in force
    // (the built-in one after the administrator's, and the reverse): every enciphered file is
    // rewritten with the password in force, none counted up to date; the plain directivity
    // files stay. A second install then finds all up to date, and the stamp holds no password.
    void dataOfAnotherPasswordIsRewritten_data()
    {
        QTest::addColumn<QByteArray>("writtenWith");
        QTest::addColumn<QByteArray>("inForce");
        QTest::newRow("administrator's, then built-in")
            << QByteArray("Alphawords") << QelInstallation::ResourceFilePassword();
        QTest::newRow("built-in, then administrator's")
            << QelInstallation::ResourceFilePassword() << QByteArray("Alphawords");
    }
    void dataOfAnotherPasswordIsRewritten()
    {
        QFETCH(QByteArray, writtenWith);
        QFETCH(QByteArray, inForce);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("share/keld3d"))));
        QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("etc/keld3d"))));
        const QString program = tree.filePath(QStringLiteral("bin/keld-speaker-data"));
        const QString built = QStringLiteral(KELD_BINARY_DIR "/bin/keld-speaker-data");
        QVERIFY(QFile::copy(built, program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(built)));
        if (inForce != QelInstallation::ResourceFilePassword()) {
            QFile file(tree.filePath(QStringLiteral("etc/keld3d/installation.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Secrets]\nFilePassword=" + inForce + '\n');
        }
        QelProductDefinition definition;
        QString error;
        QVERIFY2(definition.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
        const QString target = work.filePath(QStringLiteral("rewritten %1/Speaker Data").arg(QString::fromLatin1(QTest::currentDataTag())));
        const QelSpeakerDataGenerator before(definition, writtenWith);
        QelSpeakerDataGenerator::Report first;
        QVERIFY2(before.Install(target, QelSpeakerDataGenerator::Directivity::Defaults, false, &first, &error),
                 qPrintable(error));
        const QelSpeakerDataGenerator after(definition, inForce);
        const QStringList enciphered = QDir(target).entryList({QStringLiteral("*.phy"), QStringLiteral("*.obj")}, QDir::Files);
        const int directivity = QDir(target).entryList({QStringLiteral("*.pol3d")}, QDir::Files).size();
        QVERIFY(!enciphered.isEmpty() && directivity > 0);
        QCOMPARE(first.written, enciphered.size() + directivity);
        // Unreadable with the password in force until the install.
        QCOMPARE(after.UnopenedData(target).size(), enciphered.size() / 2);

        Run run = tool({QStringLiteral("install"), QStringLiteral("--speaker-data"), target}, program);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.output, QStringLiteral("Speaker Data: %1 files written, %2 up to date, 0 not from this installer left "
                                            "alone in %3\n")
                                 .arg(enciphered.size())
                                 .arg(directivity)
                                 .arg(target));
        QCOMPARE(after.UnopenedData(target), QStringList());
        QCOMPARE(before.UnopenedData(target).size(), enciphered.size() / 2);
        QVERIFY(after.Holds(target, QelSpeakerDataGenerator::Directivity::Defaults));
        QFile stamp(QDir(target).filePath(QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME)));
        QVERIFY(stamp.open(QIODevice::ReadOnly));
        const QByteArray stamped = stamp.readAll();
        QVERIFY(!stamped.contains(inForce) && !stamped.contains(writtenWith));
        QVERIFY(stamped.contains(after.PasswordDigest()) && !stamped.contains(before.PasswordDigest()));

        run = tool({QStringLiteral("install"), QStringLiteral("--speaker-data"), target}, program);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.startsWith(QStringLiteral("Speaker Data: 0 files written, %1 up to date")
                                           .arg(enciphered.size() + directivity)),
                 qPrintable(run.output));
    }
};

QTEST_MAIN(TestSpeakerDataTool)
#include "tst_speaker_data_tool.moc"
