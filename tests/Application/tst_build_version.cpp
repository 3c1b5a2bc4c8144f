// The build's version: it grows with every commit along a branch, also for commits made in
// one second, and sorts above the older "+git<time>.<hash>" versions (dpkg's order, the one
// apt-get upgrades by); the programs' --version, the version the program shows and the manual
// page name the version and the commit the checkout is at.
#include "Application/QelBuildVersion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Ran {
    int exitCode = -1;
    QString output;
    QString errors;
};

Ran runProgram(const QString &program, const QStringList &arguments, const QString &folder = QString(),
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(60000))
        return ran;
    ran.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.output = QString::fromUtf8(process.readAllStandardOutput());
    ran.errors = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// The version and commit the build's version module finds in a checkout.
QStringList versionOf(const QString &checkout)
{
    const Ran ran = runProgram(QStringLiteral("cmake"),
                               {QStringLiteral("-DPROJECT_VERSION=1.0.0"), QStringLiteral("-DPROJECT_SOURCE_DIR=") + checkout,
                                QStringLiteral("-P"), QStringLiteral(KELD_SOURCE_DIR "/cmake/KeldVersion.cmake")});
    return ran.exitCode == 0 ? ran.output.trimmed().split(QLatin1Char(' ')) : QStringList();
}

bool dpkgSaysGreater(const QString &newer, const QString &older)
{
    return runProgram(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), newer, QStringLiteral("gt"), older})
               .exitCode
        == 0;
}

} // namespace

class TestBuildVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *tool : {"git", "cmake", "dpkg"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }

    // Three commits, each the child of the one before, all with one committer second (and a
    // hash that may sort either way): each version above its parent's, and every one above
    // the older scheme's version of the same second.
    void commitsOfOneSecondGrow()
    {
        QTemporaryDir repository;
        QVERIFY(repository.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"GIT_AUTHOR_DATE", "GIT_COMMITTER_DATE"})
            environment.insert(QLatin1String(name), QStringLiteral("2027-01-02T06:12:37Z"));
        for (const char *name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            environment.insert(QLatin1String(name), QStringLiteral("Test"));
        for (const char *name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            environment.insert(QLatin1String(name), QStringLiteral("test@example.org"));
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), repository.path());
        const QString folder = repository.path();
        QCOMPARE(runProgram(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q")}, folder, environment).exitCode, 0);
        QStringList versions;
        QStringList commits;
        for (int i = 0; i < 3; ++i) {
            QFile file(repository.filePath(QStringLiteral("file")));
            QVERIFY(file.open(QIODevice::Append));
            file.write(QByteArray::number(i) + '\n');
            file.close();
            QCOMPARE(runProgram(QStringLiteral("git"), {QStringLiteral("add"), QStringLiteral("file")}, folder, environment).exitCode, 0);
            const Ran committed = runProgram(
                QStringLiteral("git"), {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QString::number(i)},
                folder, environment);
            QVERIFY2(committed.exitCode == 0, qPrintable(committed.errors));
            const QStringList found = versionOf(folder);
            QCOMPARE(found.size(), 2);
            versions << found.at(0);
            commits << found.at(1);
            const QString hash = runProgram(QStringLiteral("git"), {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, folder,
                                            environment)
                                     .output.trimmed();
            QCOMPARE(found.at(1), hash);
            QCOMPARE(found.at(0), QStringLiteral("1.0.0+r%1.g%2").arg(i + 1).arg(hash.left(10)));
            // The older scheme named only the second and the hash.
            const QString older = QStringLiteral("1.0.0+git20270102061237.") + hash.left(10);
            QVERIFY2(dpkgSaysGreater(found.at(0), older), qPrintable(found.at(0) + QStringLiteral(" > ") + older));
        }
        QCOMPARE(commits.size(), 3);
        QCOMPARE(QSet<QString>(commits.begin(), commits.end()).size(), 3);
        for (int i = 1; i < versions.size(); ++i)
            QVERIFY2(dpkgSaysGreater(versions.at(i), versions.at(i - 1)),
                     qPrintable(versions.at(i) + QStringLiteral(" > ") + versions.at(i - 1)));
    }

    // The checkout's own commit, as git names it, in both programs' --version, in the version
    // the program shows (the About window and the log take it) and in the manual pages.
    void programsNameTheCheckoutsCommit_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("keld3d") << QStringLiteral(KELD_BINARY_DIR "/bin/keld3d") << QStringLiteral("keld3d");
        QTest::newRow("keld-speaker-data") << QStringLiteral(KELD_BINARY_DIR "/bin/keld-speaker-data")
                                           << QStringLiteral("keld-speaker-data");
    }
    void programsNameTheCheckoutsCommit()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        const auto git = [](const QStringList &arguments) {
            return runProgram(QStringLiteral("git"), QStringList{QStringLiteral("-C"), QStringLiteral(KELD_SOURCE_DIR)} + arguments);
        };
        const Ran head = git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
        if (head.exitCode != 0)
            QSKIP("the source folder is no git checkout");
        // The commit the build was made from: the checkout's, or an earlier one of its branch
        // when commits were made since the last build (the next build configures again).
        const QString hash = QelBuildVersion::Commit();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(hash).hasMatch(), qPrintable(hash));
        QVERIFY2(hash == head.output.trimmed()
                     || git({QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), hash, QStringLiteral("HEAD")}).exitCode == 0,
                 qPrintable(QStringLiteral("the build names %1, which the checkout at %2 does not hold")
                                .arg(hash, head.output.trimmed())));
        const QString count = git({QStringLiteral("rev-list"), QStringLiteral("--count"), hash}).output.trimmed();
        const QString version = QStringLiteral("%1+r%2.g%3").arg(QStringLiteral(KELD_VERSION), count, hash.left(10));
        QCOMPARE(QelBuildVersion::Version(), version);

        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        const Ran ran = runProgram(program, {QStringLiteral("--version")}, home.path(), environment);
        QCOMPARE(ran.exitCode, 0);
        QCOMPARE(ran.output, QStringLiteral("%1 %2 (commit %3)\n").arg(name, version, hash));

        QFile page(QStringLiteral(KELD_BINARY_DIR "/package/%1.1").arg(name));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY2(text.contains(QStringLiteral("\"KELD 3D %1\"").arg(version)), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("This page describes version %1, built from commit %2,").arg(version, hash)));
    }
};

QTEST_GUILESS_MAIN(TestBuildVersion)
#include "tst_build_version.moc"
