/*
 * Drives the settings singleton through simulated program starts and checks what it reads, writes,
 * reports and logs. A test prepares the data folder, by hand or through the setters, then replaces
 * the singleton so that a new object must rebuild its state from disk; pointers from before such a
 * restart are not used again. The singleton, the log writer and the settings file are shared by
 * all tests and cleared before each one, while the temporary project folder and the data folder
 * live on between them. Several tests are chains in which one step's files are the next step's
 * input, so their order matters.
 */
#include "Application/QelBuildVersion.h"
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelBuildVersion.h"
#include "Application/QelUISettings.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

// The settings object and its enciphered settings file. Each case starts from a
// fresh settings object over the test's own HOME and XDG folders.
class TestUISettings : public QObject
{
    Q_OBJECT

    static QString dataDir()
    {
        // Worked out anew at each call, so it follows the HOME and XDG values and the application
        // name in force at that moment.
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    static QString settingsPath() { return dataDir() + QStringLiteral("/settings.xml"); }

    // Stands for a restart without an orderly exit: nothing here calls SaveSettings, so what the
    // new object knows must come from the disk. Drop pointers from an earlier call, since that
    // instance has been reset.
    static QelUISettings *fresh()
    {
        QelUISettings::ResetInstance();
        return QelUISettings::GetInstance();
    }

    // The default key is fetched at each call and yields a file this machine can read; passing
    // another key yields one that it must refuse. A failed QVERIFY in here marks the test as
    // failed but returns from this helper alone, so the caller runs on.
    static void writeSettings(const QByteArray &xml, const QByteArray &key = QelUISettings::GetMachineKey())
    {
        QVERIFY(QDir().mkpath(dataDir()));
        QVERIFY(QelCryptFile::WriteWholeFile(settingsPath(), key, xml));
    }

    // Pastes its arguments in unescaped, so callers must pass well-formed XML fragments. Without a
    // second argument the document has a recent list with no entries.
    static QByteArray uiSettings(const QByteArray &inner, const QByteArray &recent = QByteArray())
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KELD3D><UISettings>" + inner
            + "</UISettings><RecentProjectList>" + recent + "</RecentProjectList></KELD3D>\n";
    }

    // What must hold when no settings could be read at all. This differs from a readable file that
    // lacks elements: there a missing ShowWelcomePage reads as false and a missing ApplicationMode
    // as an empty string, while here they are true and PUBLIC.
    static void verifyFailureDefaults(QelUISettings *s)
    {
        QCOMPARE(s->GetShowWelcomePage(), true);
        QCOMPARE(s->getApplicationMode(), QStringLiteral("PUBLIC"));
        QCOMPARE(s->getDistanceUnit(), QStringLiteral("Meters"));
        QCOMPARE(s->getWeightUnit(), QStringLiteral("Kilograms"));
        // This spelling is the stored value, as the documentLayout test shows, so it has to match
        // letter for letter.
        QCOMPARE(s->getTemperatureUnit(), QStringLiteral("Celcius"));
        QCOMPARE(s->getPressureUnit(), QStringLiteral("Millibars"));
        QCOMPARE(s->GetEnableDebugLogs(), false);
        QCOMPARE(s->GetLogLevel(), 0);
        QCOMPARE(s->GetRecentProjectList(), QStringList());
        QCOMPARE(s->decimationValue, 4.0);
        QCOMPARE(s->chunkSize.load(), 5);
    }

    // Made once with the test object and deleted with it, so files stay from one test to the next.
    // That is why the tests use different file names.
    QTemporaryDir projects;

    // Recent entries whose file does not exist are dropped when the settings are read, so a listed
    // path needs a real file behind it. The content is a mere filler, and a file that is already
    // there is left untouched.
    QString project(const QString &name)
    {
        const QString path = projects.filePath(name);
        QFile f(path);
        if (!f.exists()) {
            f.open(QIODevice::WriteOnly);
            f.write("zip");
        }
        return path;
    }

private slots:
    // Qt Test runs this before each test function and again before each data row. It does not
    // remove a kept ".unreadable" copy, so the tests that look for one clear it themselves.
    void init()
    {
        QelLogWriter::DeleteWriter();
        QelUISettings::ResetInstance();
        QFile::remove(settingsPath());
    }

    // Runs once after the last test, inside the test run, so both singletons are let go while the
    // QCoreApplication still exists.
    void cleanupTestCase()
    {
        QelLogWriter::DeleteWriter();
        QelUISettings::ResetInstance();
    }

    // One long chain over the same data folder: after the first start, each block spoils the
    // copied noise file in a different way, restarts, and checks what the start made of it.
    void firstRun()
    {
        // init() removes just the settings file; the whole folder has to go for the start to prove
        // that it creates its folders itself.
        QDir(dataDir()).removeRecursively();
        const QString home = QDir::homePath();
        QelUISettings *s = fresh();
        verifyFailureDefaults(s);

        QCOMPARE(s->getAppDataLocalDir(), QDir(dataDir()).absolutePath());
        QCOMPARE(s->getUserHomeDirPath(), home + QStringLiteral("/KELD 3D"));
        QCOMPARE(s->getAppSpeakerDataDir(), s->getAppDataLocalDir() + QStringLiteral("/Speaker Data"));
        QCOMPARE(s->getAudioDataDir(), s->getAppDataLocalDir() + QStringLiteral("/Audio Data"));
        QCOMPARE(s->getTempSpeakerDataDir(), s->getAppTempDir() + QStringLiteral("/SpeakerData"));
        QCOMPARE(s->getTemporaryTemplatesPath(), s->getAppTempDir() + QStringLiteral("/Templates/"));
        // No slash is added here because the resources path already ends in one, which the next
        // check pins down.
        QCOMPARE(s->getTemplatesPath(), s->getResourcesPath() + QStringLiteral("Templates"));
        QVERIFY(s->getResourcesPath().endsWith(QLatin1Char('/')));
        // These folders must exist after the start, not merely be named by the getters.
        for (const QString &dir : {s->getAppDataLocalDir(), s->getUserHomeDirPath() + QStringLiteral("/Logs"),
                                   s->getAppSpeakerDataDir(), s->getAppDataLocalDir() + QStringLiteral("/Help"),
                                   s->getAudioDataDir(), s->getAppTempDir(), s->getTempSpeakerDataDir()})
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));

        // The test noise is copied out of the resources, and replaced at every start.
        const QString noise = s->getAudioDataDir() + QStringLiteral("/vorl_48.bin");
        // The exact size of the bundled resource. If that resource changes, this number and its
        // two repeats below must change with it.
        QCOMPARE(QFileInfo(noise).size(), qint64(20352032));
        QCOMPARE(QelUISettings::GetFileChecksum(noise),
                 QelUISettings::GetFileChecksum(QStringLiteral(":/Audio Data/vorl_48.bin")));
        {
            // The block closes the file, which flushes it, before the next start looks at it. The
            // seven bytes left differ from the resource in size as well as in content.
            QFile damaged(noise);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write("damaged");
        }

        // The user's font folder is unknown until the data location exists.
        QCOMPARE(s->GetCurrentUserFontDirectory(), QString());
        QCOMPARE(s->GetAllUserFontDirectory(), QStringLiteral("/Library/Fonts"));
        // This restart does two jobs: the data location now exists, so the font folder can be
        // found, and the damaged noise file gets replaced, which the next lines check.
        QVERIFY(fresh()->GetCurrentUserFontDirectory().startsWith(QDir(dataDir() + QStringLiteral("/..")).absolutePath()));
        QCOMPARE(QFileInfo(noise).size(), qint64(20352032));
        const QString bundled = QelUISettings::GetFileChecksum(QStringLiteral(":/Audio Data/vorl_48.bin"));
        QCOMPARE(QelUISettings::GetFileChecksum(noise), bundled);
        // Mode 0644. The comparisons mask out the User flags because on Unix Qt derives them from
        // the access of whoever runs the test, in addition to the Owner flags.
        const QFileDevice::Permissions shared =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QCOMPARE(QFileInfo(noise).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), shared);
        // A copy of the right size with one byte changed, near its end, is replaced too.
        {
            QFile altered(noise);
            // ReadWrite does not truncate, so the size stays right and a start that compared sizes
            // alone would keep this copy.
            QVERIFY(altered.open(QIODevice::ReadWrite));
            QVERIFY(altered.seek(altered.size() - 3));
            const QByteArray byte = altered.read(1);
            // Reading one byte moved the position on by one, so it has to be set back for the
            // write to hit the same byte.
            QVERIFY(altered.seek(altered.size() - 3));
            // Inverting all the bits gives a different value whatever the byte was.
            altered.write(QByteArray(1, char(~byte.at(0))));
        }
        // Shows that the checksum notices a change three bytes from the end; without this, the
        // check after the restart would prove nothing.
        QVERIFY(QelUISettings::GetFileChecksum(noise) != bundled);
        fresh();
        QCOMPARE(QFileInfo(noise).size(), qint64(20352032));
        QCOMPARE(QelUISettings::GetFileChecksum(noise), bundled);
        // A good copy whose permissions were changed gets the program's again.
        QVERIFY(QFile::setPermissions(noise, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The content is right this time, so a start that looked at the checksum alone would leave
        // the file at 0600.
        fresh();
        QCOMPARE(QelUISettings::GetFileChecksum(noise), bundled);
        QCOMPARE(QFileInfo(noise).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), shared);
        // A good copy is kept as it stands, not written again: its modification time stays.
        const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            QFile kept(noise);
            QVERIFY(kept.open(QIODevice::ReadWrite));
            // Qt sets file times on an open file only. A rewritten copy would carry the present
            // time instead, so the old date surviving shows that nothing was written.
            QVERIFY(kept.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        fresh();
        QCOMPARE(QFileInfo(noise).fileTime(QFileDevice::FileModificationTime).toUTC(), longAgo);
        QCOMPARE(QelUISettings::GetFileChecksum(noise), bundled);
        // A link to a good copy is replaced by a copy of its own; the linked file keeps its
        // permissions.
        const QString elsewhere = dataDir() + QStringLiteral("/../noise-elsewhere.bin");
        // QFile::rename does not overwrite, so a leftover from a run that broke off would make the
        // next step fail.
        QFile::remove(elsewhere);
        QVERIFY(QFile::rename(noise, elsewhere));
        QVERIFY(QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The link's target is given as an absolute path, since a relative one would be resolved
        // from the folder that holds the link.
        QVERIFY(QFile::link(QFileInfo(elsewhere).absoluteFilePath(), noise));
        fresh();
        // The one check here that tells a copy from the link: the checksum and the permissions are
        // read through a link and would look right either way.
        QVERIFY(!QFileInfo(noise).isSymLink());
        QCOMPARE(QelUISettings::GetFileChecksum(noise), bundled);
        QCOMPARE(QFileInfo(noise).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), shared);
        // Still 0600: setting 0644 through the link would have changed the linked file.
        QCOMPARE(QFileInfo(elsewhere).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(QFile::remove(elsewhere));
    }

    void privateTemporaryFolder()
    {
        QelUISettings *s = fresh();
        // The checks walk upwards from this folder. With a process id of 4242 the shape is
        // <temp>/keld3d-x/4242/y, where "own" is the part up to 4242 and "root" the part up to
        // keld3d-x.
        const QString temp = s->getAppTempDir();
        QVERIFY(!temp.isEmpty());
        // Inside the program's own folder (named by its process id), inside
        // the user's private one.
        const QString own = QFileInfo(temp).absolutePath();
        QCOMPARE(QFileInfo(own).fileName(), QString::number(QCoreApplication::applicationPid()));
        const QString root = QFileInfo(own).absolutePath();
        QVERIFY2(QFileInfo(root).fileName().startsWith(QLatin1String("keld3d-")), qPrintable(root));
        QVERIFY(root.startsWith(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absolutePath()));
        struct stat info;
        for (const QString &folder : {root, own}) {
            // Asks the system for the plain mode bits, which also follows a link if there is one.
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
            // The mask drops the file type and the special bits. Both levels must be closed to
            // group and others, not just the inner one.
            QCOMPARE(int(info.st_mode & 0777), 0700);
        }

        // The path was fetched beforehand, and what is checked afterwards is that folder alone,
        // not the two above it.
        s->RemoveAppTempDirectory();
        QVERIFY(!QFileInfo::exists(temp));
    }

    void identity()
    {
        QelUISettings *s = fresh();
        // Group 1 is the version with its optional suffix, group 3 the count inside that suffix
        // and group 4 the build number. In "1.2.3+r45.g0123456789 Build 45" they are
        // "1.2.3+r45.g0123456789", "45" and "45".
        const QRegularExpression form(
            QStringLiteral("^KELD 3D Version (\\d+\\.\\d+\\.\\d+(\\+r(\\d+)\\.g[0-9a-f]{10})?) Build (\\d+) [A-Z][a-z]{2} \\d{1,2} \\d{4}$"));
        const QRegularExpressionMatch m = form.match(s->GetDetailedVersionString());
        QVERIFY2(m.hasMatch(), qPrintable(s->GetDetailedVersionString()));
        QCOMPARE(m.captured(4), GetGitRepoCommitString());
        // The version --version prints, whose commit count is the build number.
        QCOMPARE(m.captured(1), QelBuildVersion::Version());
        // The suffix is optional, and group 3 is empty without it, so the two counts can be
        // compared only when it is there.
        if (!m.captured(3).isEmpty())
            QCOMPARE(m.captured(3), GetGitRepoCommitString());
        // The spaces on both sides demand the version as a whole word; without them "1.2.3" would
        // also be found inside "11.2.34".
        QVERIFY(s->GetDetailedVersionString().contains(QStringLiteral(" ") + s->GetVersionString() + QStringLiteral(" ")));
    }

    void installationValues()
    {
        QelUISettings *s = fresh();
        QCOMPARE(s->getUserNameStd(), QStringLiteral("standard"));
        QCOMPARE(s->getUserNamePlus(), QStringLiteral("plus"));
        // Nineteen characters from 0x21 to 0x7e, which is printable ASCII without the space.
        const QRegularExpression printable19(QStringLiteral("^[\\x21-\\x7e]{19}$"));
        QVERIFY(printable19.match(s->getPswdStd()).hasMatch());
        QVERIFY(printable19.match(s->getPswdPlus()).hasMatch());
        QVERIFY(s->getPswdStd() != s->getPswdPlus());
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z]{10}$"))
                    .match(QString::fromLatin1(QelInstallation::FilePassword())).hasMatch());
        // The length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
        QCOMPARE(QelUISettings::GetMachineKey().size(), 36);
        // The key must come out the same at each call, or a file written under one call's key
        // could not be read with the next one's.
        QCOMPARE(QelUISettings::GetMachineKey(), QelUISettings::GetMachineKey());
    }

    void installationFileOverridesTheValues()
    {
        const QString ini = projects.filePath(QStringLiteral("installation.ini"));
        {
            // QSettings writes its pending changes when it is destroyed, so the block must end
            // before the file is loaded.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("Secrets/FilePassword"), QStringLiteral("Othrwordsx"));
            file.setValue(QStringLiteral("Secrets/PlusPassword"), QStringLiteral("0123456789abcdefghi"));
        }
        const QByteArray compiledIn = QelInstallation::FilePassword();
        QelInstallation::Reload(ini);
        QCOMPARE(QelInstallation::FilePassword(), QByteArray("Othrwordsx"));
        // The settings object is made after the reload and has to hand out the value from the
        // file.
        QCOMPARE(fresh()->getPswdPlus(), QStringLiteral("0123456789abcdefghi"));
        // The file does not name this value, so it stays as it was: a file overrides entry by
        // entry, not as a whole.
        QCOMPARE(QelInstallation::StandardUser(), QStringLiteral("standard"));
        // These values are static and init() does not reset them, so the usual ones have to be
        // loaded again here, or later tests would run with the ones above.
        QelInstallation::Reload();
        QCOMPARE(QelInstallation::FilePassword(), compiledIn);
    }

    // The administrator's file lies in the configuration folder of the installation's prefix:
    // /etc/keld3d for the package's /usr, never /etc for another prefix; a build tree keeps it
    // in its resources folder.
    void installationFileFolder_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("folder");
        QTest::newRow("the package") << QStringLiteral("/usr") << QStringLiteral("/etc/keld3d");
        // Cleans up to /usr, so the package's special case has to be recognised after the path is
        // cleaned, not by comparing the raw text.
        QTest::newRow("the package, unclean") << QStringLiteral("/usr/bin/..") << QStringLiteral("/etc/keld3d");
        // Begins with /usr but is a prefix of its own, so matching the start of the path would
        // give the wrong folder.
        QTest::newRow("/usr/local") << QStringLiteral("/usr/local") << QStringLiteral("/usr/local/etc/keld3d");
        QTest::newRow("/opt") << QStringLiteral("/opt/keld3d") << QStringLiteral("/opt/keld3d/etc/keld3d");
        QTest::newRow("a prefix in /tmp") << QStringLiteral("/tmp/p") << QStringLiteral("/tmp/p/etc/keld3d");
    }

    void installationFileFolder()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, folder);
        QCOMPARE(QelInstallation::ConfigurationFolder(prefix), folder);
        // This test runs in the build tree.
        QVERIFY(!QelInstallation::Installed());
        // This part does not depend on the row and simply runs again with each one.
        QCOMPARE(QelInstallation::InstallationFile(), QelInstallation::ResourcesPath() + QStringLiteral("installation.ini"));
    }

    void machineKeyWithAndWithoutMachineId()
    {
        // With a machine id the key is the id itself: its 32 digits in upper case, cut into groups
        // of 8, 4, 4, 4 and 12.
        QCOMPARE(QelUISettings::MachineKeyFor("0123456789abcdef0123456789abcdef", projects.path()),
                 QByteArray("01234567-89AB-CDEF-0123-456789ABCDEF"));

        // Without a machine id: a random key, kept for the user alone and reused.
        const QString folder = projects.filePath(QStringLiteral("key-folder"));
        // The test does not create this folder, so the call has to do so before it can keep a key
        // there.
        const QByteArray key = QelUISettings::MachineKeyFor(QByteArray(), folder);
        QCOMPARE(key.size(), 36);
        // QUuid gives a null UUID for text it cannot parse, so this checks the form as well as the
        // length.
        QVERIFY(!QUuid::fromString(QString::fromLatin1(key)).isNull());
        const QString file = folder + QStringLiteral("/machine-key");
        // Exactly 0600; the User flags are expected too, because the test runs as the file's
        // owner.
        QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                               | QFileDevice::WriteUser);
        // The same key again means that it was read back from the file, while another folder gets
        // a different one, so the key is not derived from the machine.
        QCOMPARE(QelUISettings::MachineKeyFor(QByteArray(), folder), key);
        QVERIFY(QelUISettings::MachineKeyFor(QByteArray(), projects.filePath(QStringLiteral("other"))) != key);
    }

    void saveAndReadBack()
    {
        QelUISettings *s = fresh();
        s->SetShowWelcomePage(false);
        s->setApplicationMode(QStringLiteral("DEVELOPMENT"));
        s->SetDistanceUnit(QStringLiteral("Feet"));
        s->SetWeightUnit(QStringLiteral("Pounds"));
        s->SetTemperatureUnit(QStringLiteral("Fahrenheit"));
        s->SetPressureUnit(QStringLiteral("Pascals"));
        s->SetEnableDebugLogs(true);
        const QString a = project(QStringLiteral("a.keld"));
        // The space and the accented letter check that a path survives the way through UTF-8 and
        // back.
        const QString b = project(QStringLiteral("b é.keld"));
        const QString gone = project(QStringLiteral("gone.keld"));
        s->AddToRecentList(b);
        s->AddToRecentList(gone);
        s->AddToRecentList(a);
        // These two are changed but have no place in the document, so the restarted object shows
        // 4.0 and 5 again.
        s->decimationValue = 9.0;
        s->chunkSize = 11;
        s->SaveSettings();
        // Deleted after the save, so the entry is in the file and it is the reading that must drop
        // it: b, gone, a comes back as b, a.
        QVERIFY(QFile::remove(gone));

        // Enciphered whole: the file is no readable XML.
        QFile raw(settingsPath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(!bytes.contains("KELD3D"));
        // The path is searched for in UTF-8, the form it would have in the plain document.
        QVERIFY(!bytes.contains(a.toUtf8()));

        QelUISettings *r = fresh();
        QCOMPARE(r->GetShowWelcomePage(), false);
        QCOMPARE(r->getApplicationMode(), QStringLiteral("DEVELOPMENT"));
        QCOMPARE(r->getDistanceUnit(), QStringLiteral("Feet"));
        QCOMPARE(r->getWeightUnit(), QStringLiteral("Pounds"));
        QCOMPARE(r->getTemperatureUnit(), QStringLiteral("Fahrenheit"));
        QCOMPARE(r->getPressureUnit(), QStringLiteral("Pascals"));
        QCOMPARE(r->GetEnableDebugLogs(), true);
        QCOMPARE(r->GetRecentProjectList(), (QStringList{b, a}));
        QCOMPARE(r->decimationValue, 4.0);
        QCOMPARE(r->chunkSize.load(), 5);
    }

    // A program killed after a change: the change was written when made.
    void aKilledProgramKeepsItsChanges()
    {
        // SaveSettings is never called in this test; what the next object finds was written by the
        // single changes.
        QelUISettings *s = fresh();
        const QString a = project(QStringLiteral("killed a.keld"));
        const QString b = project(QStringLiteral("killed b.keld"));
        s->AddToRecentList(a);
        s->AddToRecentList(b);
        s->SetDistanceUnit(QStringLiteral("Feet"));
        // Gone without an orderly exit: nothing saved at the end.
        QelUISettings *next = fresh();
        QCOMPARE(next->GetRecentProjectList(), (QStringList{a, b}));
        QCOMPARE(next->getDistanceUnit(), QStringLiteral("Feet"));
        next->RemoveFromRecentList(a);
        // Restarts once more, so the list compared is the one on disk and not the one in memory.
        QCOMPARE(fresh()->GetRecentProjectList(), QStringList{b});
        fresh()->RemoveAllfromRecentList();
        QCOMPARE(fresh()->GetRecentProjectList(), QStringList());
    }

    // Two programs of one user: what the other wrote since this one read the
    // file stays, this one's changes go onto it, also at this one's exit.
    void twoProgramsMergeTheirRecentLists()
    {
        QelUISettings *s = fresh();
        const QString mine = project(QStringLiteral("mine.keld"));
        const QString theirs = project(QStringLiteral("theirs.keld"));
        const QString dropped = project(QStringLiteral("dropped.keld"));
        const QString later = project(QStringLiteral("later.keld"));
        s->AddToRecentList(mine);
        s->AddToRecentList(dropped);
        // The other program read the file, added one and removed one.
        auto entry = [](const QString &path) {
            return "<Project><ProjectName>" + path.toUtf8() + "</ProjectName></Project>";
        };
        // Replaces the file behind the object's back: s still holds mine and dropped, while the
        // disk now says mine and theirs.
        writeSettings(uiSettings("<DistanceUnit>Meters</DistanceUnit>", entry(mine) + entry(theirs)));
        s->AddToRecentList(later);
        // The disk's list is the base and this object's own change goes onto it. "dropped" does
        // not return although s had it, since adding "later" is the one change made since.
        QCOMPARE(s->GetRecentProjectList(), (QStringList{mine, theirs, later}));
        // Saving again at exit must neither add "later" a second time nor bring "dropped" back.
        QVERIFY(s->SaveSettings());
        QCOMPARE(fresh()->GetRecentProjectList(), (QStringList{mine, theirs, later}));
        // A list on disk that cannot be read is no list: this one's own is written.
        QVERIFY(QFile::remove(settingsPath()));
        QelUISettings *alone = fresh();
        alone->AddToRecentList(mine);
        QCOMPARE(fresh()->GetRecentProjectList(), QStringList{mine});
    }

    // Pins the plain document byte for byte: the order of the elements, four spaces per level,
    // switches as 1 or 0, and the line feed at the end. A new or moved element shows up here.
    void documentLayout()
    {
        QelUISettings *s = fresh();
        const QString a = project(QStringLiteral("layout.keld"));
        s->AddToRecentList(a);
        s->SaveSettings();
        QByteArray xml;
        QVERIFY(QelCryptFile::ReadWholeFile(settingsPath(), QelUISettings::GetMachineKey(), xml));
        const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<KELD3D>\n"
                                    "    <UISettings>\n"
                                    "        <ShowWelcomePage>1</ShowWelcomePage>\n"
                                    "        <LogLevel>0</LogLevel>\n"
                                    "        <ApplicationMode>PUBLIC</ApplicationMode>\n"
                                    "        <DistanceUnit>Meters</DistanceUnit>\n"
                                    "        <WeightUnit>Kilograms</WeightUnit>\n"
                                    "        <TemperatureUnit>Celcius</TemperatureUnit>\n"
                                    "        <PressureUnit>Millibars</PressureUnit>\n"
                                    "        <EnableDebugLogs>0</EnableDebugLogs>\n"
                                    "    </UISettings>\n"
                                    "    <RecentProjectList>\n"
                                    "        <Project>\n"
                                    "            <ProjectName>"
            + a.toUtf8()
            + "</ProjectName>\n"
              "        </Project>\n"
              "    </RecentProjectList>\n"
              "</KELD3D>\n";
        QCOMPARE(xml, expected);
    }

    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<bool>("welcome");
        QTest::addColumn<int>("logLevel");
        QTest::addColumn<QString>("mode");
        // The distance unit decides for the others: since it is empty, Pounds and Fahrenheit are
        // ignored although the file names them.
        QTest::newRow("empty distance resets all four")
            << QByteArray("<ShowWelcomePage>1</ShowWelcomePage><DistanceUnit></DistanceUnit><WeightUnit>Pounds</WeightUnit>"
                          "<TemperatureUnit>Fahrenheit</TemperatureUnit>")
            << QStringList{"Meters", "Kilograms", "Celcius", "Millibars"} << true << 0 << QString();
        // With a distance given, each unit stands for itself: Pascals is kept and the two absent
        // units fall back alone. The absent ShowWelcomePage reads as false here, not as the first
        // start's true.
        QTest::newRow("missing unit takes its own default")
            << QByteArray("<DistanceUnit>Feet</DistanceUnit><PressureUnit>Pascals</PressureUnit><LogLevel>3</LogLevel>"
                          "<ApplicationMode>IN_HOUSE</ApplicationMode>")
            << QStringList{"Feet", "Kilograms", "Celcius", "Pascals"} << false << 3 << QString("IN_HOUSE");
        // "true" and "yes" count as off, and a log level that is no number becomes 0.
        QTest::newRow("only 1 means on")
            << QByteArray("<ShowWelcomePage>true</ShowWelcomePage><EnableDebugLogs>yes</EnableDebugLogs>"
                          "<LogLevel>abc</LogLevel>")
            << QStringList{"Meters", "Kilograms", "Celcius", "Millibars"} << false << 0 << QString();
    }
    void readingRules()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QStringList, units);
        QFETCH(bool, welcome);
        QFETCH(int, logLevel);
        QFETCH(QString, mode);
        writeSettings(uiSettings(inner));
        QelUISettings *s = fresh();
        QCOMPARE((QStringList{s->getDistanceUnit(), s->getWeightUnit(), s->getTemperatureUnit(), s->getPressureUnit()}),
                 units);
        QCOMPARE(s->GetShowWelcomePage(), welcome);
        QCOMPARE(s->GetLogLevel(), logLevel);
        QCOMPARE(s->getApplicationMode(), mode);
        QCOMPARE(s->GetEnableDebugLogs(), false);
    }

    void unreadableFilesGiveDefaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << 0;
        QTest::newRow("empty") << 1;
        QTest::newRow("corrupt") << 2;
        QTest::newRow("another machine's") << 3;
        QTest::newRow("plain xml") << 4;
    }
    void unreadableFilesGiveDefaults()
    {
        QFETCH(int, kind);
        // Each value differs from its default, so any part of the file that got through would fail
        // the comparison.
        const QByteArray good = uiSettings("<ShowWelcomePage>0</ShowWelcomePage><DistanceUnit>Feet</DistanceUnit>"
                                           "<ApplicationMode>DEVELOPMENT</ApplicationMode>");
        QVERIFY(QDir().mkpath(dataDir()));
        // Kind 0 leaves the file missing, as init() left it, and kind 1 opens it without writing,
        // which gives zero bytes.
        if (kind > 0) {
            QFile f(settingsPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == 2)
                f.write(QByteArray(300, '\x5a'));
            if (kind == 4)
                f.write(good);
        }
        // Overwrites the empty file made above with one enciphered under a foreign key, so the
        // content is sound but this machine cannot read it.
        if (kind == 3)
            writeSettings(good, "00000000-1111-2222-3333-444444444444");
        QelUISettings *s = fresh();
        verifyFailureDefaults(s);
    }

    // A settings file that exists but cannot be read is reported and moved
    // aside before the defaults can ever be saved over it.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("corrupt") << 0;
        QTest::newRow("another machine's") << 1;
        QTest::newRow("plain xml") << 2;
        QTest::newRow("a folder in its place") << 3;
        // Enciphered with this machine's key, so only the reading can refuse
        // it: built as a document, it would overflow the stack at every start.
        QTest::newRow("nested 50,000 deep") << 4;
    }
    void unreadableFileIsKeptAside()
    {
        QFETCH(int, kind);
        const QString kept = settingsPath() + QStringLiteral(".unreadable");
        // The kept item may be a folder or a file, depending on the row that left it, and each
        // call removes just one sort.
        QDir(kept).removeRecursively();
        QFile::remove(kept);
        const QByteArray good = uiSettings("<ShowWelcomePage>0</ShowWelcomePage><DistanceUnit>Feet</DistanceUnit>");
        // Stays empty for the enciphered rows, whose bytes are read back from the disk further
        // down, and for the folder row, which has none.
        QByteArray bytes;
        if (kind == 0) {
            bytes = QByteArray(300, '\x5a');
        } else if (kind == 1) {
            writeSettings(good, "00000000-1111-2222-3333-444444444444");
        } else if (kind == 2) {
            bytes = good;
        } else if (kind == 4) {
            writeSettings(uiSettings(QByteArray("<a>").repeated(50000) + QByteArray("</a>").repeated(50000)));
        } else {
            // Makes the settings path itself a folder with something in it, so that the move can
            // be checked by its content.
            QVERIFY(QDir().mkpath(settingsPath() + QStringLiteral("/inside")));
        }
        if (!bytes.isEmpty()) {
            QFile f(settingsPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // The test knows only the plain text of these two, so it takes the enciphered bytes now,
        // before the start moves the file away.
        if (kind == 1 || kind == 4) {
            QFile f(settingsPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }

        QelUISettings *s = fresh();
        verifyFailureDefaults(s);
        const QStringList problems = s->GetStartupProblems();
        QCOMPARE(problems.size(), 1);
        // The beginning and the end of the message are checked; the reason in the brackets between
        // them is left open.
        QVERIFY2(problems.first().startsWith(QStringLiteral("The settings file %1 cannot be read (").arg(settingsPath())),
                 qPrintable(problems.first()));
        QVERIFY2(problems.first().endsWith(QStringLiteral("; the default settings are used and the file is kept as %1.").arg(kept)),
                 qPrintable(problems.first()));
        // Moved, not copied: the path has to be free again for the save that follows.
        QVERIFY(!QFileInfo::exists(settingsPath()));
        if (kind == 3) {
            QVERIFY(QFileInfo(kept + QStringLiteral("/inside")).isDir());
        } else {
            QFile copy(kept);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), bytes);
        }

        // The save at exit writes the defaults; the kept copy stays as it was.
        QVERIFY(s->SaveSettings());
        QByteArray xml;
        QVERIFY(QelCryptFile::ReadWholeFile(settingsPath(), QelUISettings::GetMachineKey(), xml));
        // The default is 1 while the prepared documents say 0, so this value cannot stem from the
        // refused file.
        QVERIFY(xml.contains("<ShowWelcomePage>1</ShowWelcomePage>"));
        if (kind != 3) {
            QFile copy(kept);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), bytes);
        }
        // init() would not clear the kept item away, so the test does it.
        QDir(kept).removeRecursively();
        QFile::remove(kept);
    }

    void onlyOneKeptCopyAndNothingToKeep()
    {
        const QString kept = settingsPath() + QStringLiteral(".unreadable");
        QFile::remove(kept);
        QVERIFY(QDir().mkpath(dataDir()));
        // An older copy is replaced by the newer unreadable file.
        {
            QFile older(kept);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older copy");
            QFile newer(settingsPath());
            QVERIFY(newer.open(QIODevice::WriteOnly));
            newer.write("newer damage");
        }
        // The start has to move the damaged file onto a name already taken, and the later content
        // must win.
        QCOMPARE(fresh()->GetStartupProblems().size(), 1);
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("newer damage"));
        // Closed before the removal, so that no open handle is left on the file.
        copy.close();
        QVERIFY(QFile::remove(kept));

        // Missing, or empty as start-up leaves it before the first orderly
        // exit: nothing to report and nothing kept.
        QCOMPARE(fresh()->GetStartupProblems(), QStringList());
        {
            QFile empty(settingsPath());
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        QCOMPARE(fresh()->GetStartupProblems(), QStringList());
        // An empty file is left where it is rather than moved aside.
        QVERIFY(QFileInfo::exists(settingsPath()));
        QVERIFY(!QFileInfo::exists(kept));
    }

    // A settings folder that cannot be written is reported at start, and the
    // save at exit says it failed.
    void unwritableSettingsFolder()
    {
        QelUISettings::ResetInstance();
        const QString data = dataDir();
        QVERIFY(QDir(data).removeRecursively());
        {
            // A plain file under the folder's own name makes it impossible to create the folder or
            // anything in it.
            QFile blocker(data);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.write("a file where the folder belongs");
        }
        QelUISettings *s = fresh();
        const QStringList problems = s->GetStartupProblems();
        // Removed before the checks, because a failing one returns at once and would leave this
        // file in the way of all later tests.
        QFile::remove(data);
        // Looks for this one message among the problems, since a start without its data folder may
        // report others as well.
        QVERIFY2(problems.contains(QStringLiteral("The folder %1 cannot be written: the settings cannot be saved.").arg(data)),
                 qPrintable(problems.join('\n')));
        // Put back a file in the way for the save.
        {
            QFile blocker(data);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QString error;
        // The object is the one that started with the folder blocked. The save must both return
        // false and give a reason.
        QVERIFY(!s->SaveSettings(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFile::remove(data));
        QVERIFY(QDir().mkpath(data));
        // With the folder back, a restart reports nothing, so the problem is not remembered from
        // one object to the next.
        QCOMPARE(fresh()->GetStartupProblems(), QStringList());
    }

    void recentListRules()
    {
        const QString a = project(QStringLiteral("r1.keld"));
        const QString b = project(QStringLiteral("r2.keld"));
        const QByteArray entryA = "<Project><ProjectName>" + a.toUtf8() + "</ProjectName></Project>";
        const QByteArray entryB = "<Project><ProjectName>" + b.toUtf8() + "</ProjectName></Project>";
        const QByteArray missing = "<Project><ProjectName>/no/such/file.keld</ProjectName></Project>";
        // The file holds a, a missing one, b and a again. Reading drops the missing one but keeps
        // the duplicate.
        writeSettings(uiSettings("<DistanceUnit>Meters</DistanceUnit>", entryA + missing + entryB + entryA));
        QelUISettings *s = fresh();
        QCOMPARE(s->GetRecentProjectList(), (QStringList{a, b, a}));

        // Adding removes only the first equal entry, then appends.
        s->AddToRecentList(a);
        // From a, b, a the first a goes, leaving b, a, and the new a is put at the end.
        QCOMPARE(s->GetRecentProjectList(), (QStringList{b, a, a}));
        s->AddToRecentList(b);
        QCOMPARE(s->GetRecentProjectList(), (QStringList{a, a, b}));
        s->AddToRecentList(a.toUpper());
        // Paths are compared with regard to case, so nothing is removed and three entries become
        // four.
        QCOMPARE(s->GetRecentProjectList().size(), 4);
        // Removing also takes just the first match: a, a, b and the upper-case path become a, b
        // and the upper-case path.
        s->RemoveFromRecentList(a);
        QCOMPARE(s->GetRecentProjectList(), (QStringList{a, b, a.toUpper()}));
        s->RemoveFromRecentList(QStringLiteral("/not/listed"));
        QCOMPARE(s->GetRecentProjectList().size(), 3);
        // b is in the list, yet this call leaves the list as it is.
        s->RemoveTemplatesFromRecentList(b);
        QCOMPARE(s->GetRecentProjectList().size(), 3);
        s->RemoveAllfromRecentList();
        QCOMPARE(s->GetRecentProjectList(), QStringList());
    }

    void failedSaveIsLoggedAndKeepsTheOldFile()
    {
        QelUISettings *s = fresh();
        s->SetShowWelcomePage(false);
        s->SaveSettings();
        QFile saved(settingsPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Kept to compare the file byte for byte after the save that fails.
        const QByteArray before = saved.readAll();
        saved.close();

        QelLogWriter::GetWriter()->Init();
        // The path is asked for while the writer exists, because the log is read after the writer
        // is gone.
        const QString log = QelLogWriter::GetWriter()->GetLogFilePath();
        // A folder that cannot exist: its parent is a file.
        const QString blocker = projects.filePath(QStringLiteral("blocker"));
        // Creates the plain file that stands where a folder would be needed.
        project(QStringLiteral("blocker"));
        const QString original = s->getAppDataLocalDir();
        s->setAppDataLocalDir(blocker + QStringLiteral("/data"));
        s->SetShowWelcomePage(true);
        s->SaveSettings();
        // Points the object back at the real folder, so nothing later writes to the blocked one.
        s->setAppDataLocalDir(original);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);

        QelLogWriter::DeleteWriter();
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QByteArray text = logFile.readAll();
        // The log text is passed along so that a failure shows what was logged instead.
        QVERIFY2(text.contains("> Failed to save the settings file: "), text.constData());
        QVERIFY(!text.contains(QelUISettings::GetMachineKey()));
    }

    void checksum()
    {
        const QString abc = projects.filePath(QStringLiteral("abc.txt"));
        QFile f(abc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        // Closing flushes the three bytes to the disk before the checksum reads the file by its
        // name.
        f.close();
        QCOMPARE(QelUISettings::GetFileChecksum(abc), QStringLiteral("9001"));
        // An empty name and a missing file both give an empty string, so a failure cannot be taken
        // for a checksum.
        QCOMPARE(QelUISettings::GetFileChecksum(QString()), QString());
        QCOMPARE(QelUISettings::GetFileChecksum(projects.filePath(QStringLiteral("none"))), QString());
    }

    void noSecretInTheLog()
    {
        QelUISettings *s = fresh();
        // Debug logging is switched on so that the log also holds the lines it would otherwise
        // leave out.
        s->SetEnableDebugLogs(true);
        QelLogWriter::GetWriter()->Init();
        const QString log = QelLogWriter::GetWriter()->GetLogFilePath();
        s->SaveSettings();
        QelUISettings::ResetInstance();
        // The second round starts from the file just saved, so the log covers reading with the key
        // as well as writing with it.
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        QelUISettings::GetInstance()->SaveSettings();
        QelLogWriter::DeleteWriter();
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QByteArray text = logFile.readAll();
        // Shows that debug lines did reach the log; without it, an empty log would pass the search
        // for secrets below.
        QVERIFY(text.contains("Begin -> QelUISettings::SaveSettings"));
        // The passwords are printable ASCII, as installationValues checks, so turning them into
        // Latin-1 loses nothing.
        for (const QByteArray &secret : {QelUISettings::GetMachineKey(), QelInstallation::FilePassword(),
                                         QelInstallation::StandardPassword().toLatin1(),
                                         QelInstallation::PlusPassword().toLatin1()})
            QVERIFY(!text.contains(secret));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUISettings)
#include "tst_ui_settings.moc"
