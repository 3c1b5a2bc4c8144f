// The loudspeaker-data synchronisation against a local HTTPS catalogue server
// (loopback only, a certificate made at start and trusted through the test's
// own authority): addresses and accounts per workspace mode, the override file,
// the comparison, silent and interactive runs, installation, removal, cancel,
// every server fault, and that no secret reaches the log.
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include "CatalogueBytes.h"
#include "LocalCatalogServer.h"
#include "LogTail.h"
#include "ProductModelEntry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using EntrySpeakerDataSync = CatalogueEntry;

// Folder names on the server, one per account. Several tests below spell "/catalog_plus/" out in
// their expected paths, so a change here has to be made there too.
const QString PLUS = QStringLiteral("catalog_plus");
const QString STANDARD = QStringLiteral("catalog_standard");

// Gives 19 printable ASCII characters without a blank: 0x21 plus 0 to 93 runs from "!" to "~". A
// new value in each run means that a match in the log can hardly be a coincidence.
QString randomSecret()
{
    QString out;
    for (int i = 0; i < 19; ++i)
        out += QChar(char(0x21 + QRandomGenerator::global()->bounded(94)));
    return out;
}

// Folder of the installed files. It is asked of the settings each time, so that the test looks
// where the application's own settings point.
QString speakerFolderSpeakerDataSync()
{
    return QelUISettings::GetInstance()->getAppSpeakerDataDir();
}

// Folder that holds the stored catalog.json and the override file catalog.txt.
QString appDataSpeakerDataSync()
{
    return QelUISettings::GetInstance()->getAppDataLocalDir();
}

} // namespace

// The servers, the service and the test share one thread, so a reply is sent only while finishes()
// or another wait handles events. The usual course is to arrange files and server, start Synch()
// or Apply(), call finishes(), and then compare signals, folders, requests and log. init()
// rebuilds the fixture before each test and each data row, but the project, the settings and the
// servers live on, so a test that removes one of them has to put it back.
class TestSpeakerDataSync : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the servers go before the certificates they were
    // built with.
    TestCertificates certs;
    std::unique_ptr<LocalCatalogServer> server;
    std::unique_ptr<LocalCatalogServer> otherServer;
    QTemporaryDir work;
    LogTail log;
    QString plusUser = QStringLiteral("plus-tester");
    // Made anew in each run; zzNoSecretInTheLog() searches the log for both passwords at the end.
    QString plusPassword = randomSecret();
    QString standardUser = QStringLiteral("standard-tester");
    QString standardPassword = randomSecret();
    // What the plus folder currently offers, as built by init(). Tests derive the expected names
    // and bytes from it, so a test that publishes other files replaces this list as well.
    QList<EntrySpeakerDataSync> entries;
    // The exact bytes last published in the plus folder, kept so that the stored catalogue can be
    // compared byte for byte.
    QByteArray plusCatalogue;

    // With capitals set, the catalogue and the server's file names carry their checksums in upper
    // case while the contents stay the same.
    void publish(const QString &folder, const QList<EntrySpeakerDataSync> &list, bool capitals = false)
    {
        const QByteArray json = server->publish(folder, list, capitals);
        if (folder == PLUS)
            plusCatalogue = json;
    }

    // Returns a reference into entries, which must not be used after that list is changed. An
    // unknown prefix gives a shared empty entry, whose file lookups return empty data.
    const EntrySpeakerDataSync &entry(const QString &prefix) const
    {
        for (const EntrySpeakerDataSync &e : entries)
            if (e.prefix == prefix)
                return e;
        static const EntrySpeakerDataSync none;
        return none;
    }

    // Installs the server's files of the entries as they are listed.
    void installAll()
    {
        // Writes the directivity files too, which the silent run would not fetch. With the usual
        // fixture that makes 8 files: 2 for the rigging part and 3 for each of the two speakers. A
        // failing QVERIFY leaves this helper but not the calling test, which goes on and is
        // reported as failed.
        for (const EntrySpeakerDataSync &e : entries)
            for (const QString &ext : e.files.keys())
                QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(e.prefix + ext), e.files.value(ext)));
    }

    void writeInstallation(const QString &base)
    {
        const QString ini = work.filePath(QStringLiteral("installation.ini"));
        // Without this, a base address written by an earlier call would remain when the new call
        // passes none.
        QFile::remove(ini);
        {
            // The block ends the life of the QSettings object, whose destructor writes the file.
            // Reload() after it would otherwise read an incomplete one.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("Secrets/PlusUser"), plusUser);
            file.setValue(QStringLiteral("Secrets/PlusPassword"), plusPassword);
            file.setValue(QStringLiteral("Secrets/StandardUser"), standardUser);
            file.setValue(QStringLiteral("Secrets/StandardPassword"), standardPassword);
            // A null string leaves the key out altogether, while an empty one would be written as
            // an empty value.
            if (!base.isNull())
                file.setValue(QStringLiteral("Catalogue/BaseAddress"), base);
        }
        QelInstallation::Reload(ini);
    }

    // Modes 0 and 1 lead to the plus folder and account, mode 2 to the standard ones. An active
    // project with settings must exist, as the pointers are followed without a check.
    void setMode(int mode)
    {
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->applicationMode = mode;
    }

    // Each call gives a new service that trusts the test's own authority. Lists, addresses and the
    // chosen account therefore do not carry over between tests.
    std::unique_ptr<QelSpeakerDataSyncService> service(int timeout = 5000)
    {
        auto s = std::make_unique<QelSpeakerDataSyncService>();
        s->SetSslConfiguration(certs.clientConfiguration());
        s->SetTransferTimeout(timeout);
        return s;
    }

    // Waits, bounded, until the run and its batch have ended. Not with
    // qWait, which sleeps 10 ms between rounds of events: the server answers
    // in this thread, so every step of each TLS handshake and reply would
    // wait out a sleep. Here the wait ends as soon as anything comes; the
    // tick only wakes it to look at the clock.
    static bool finishes(QelSpeakerDataSyncService &s, int milliseconds = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        QTimer tick;
        // The tick guarantees an event every 10 ms or so. Without it, WaitForMoreEvents could
        // block past the time limit when nothing else arrives.
        tick.start(10);
        do {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // processEvents() called in a loop like this one does not carry out deleteLater(), so
            // the deferred deletions are sent by hand. Otherwise finished objects would pile up
            // until the test returns to an event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } while ((s.isBusy() || s.isSilent()) && timer.elapsed() < milliseconds);
        // False means that the time ran out with the service still at work, so callers wrap this
        // in QVERIFY.
        return !s.isBusy() && !s.isSilent();
    }

    // Hidden files are not listed, so leftovers such as ".alpha.obj.incoming" do not appear here.
    // Tests that care about them list the folder again with QDir::Hidden.
    QStringList installedNames() const
    {
        QStringList names = QDir(speakerFolderSpeakerDataSync()).entryList(QDir::Files);
        names.sort();
        return names;
    }

private slots:
    void initTestCase()
    {
        if (!QSslSocket::supportsSsl())
            QFAIL("TLS is not available to Qt");
        QVERIFY2(certs.make(), qPrintable(certs.error));
        server = std::make_unique<LocalCatalogServer>(certs);
        // Target for redirects. It knows the plus account as well, and a request that reaches it
        // betrays a redirect that was followed.
        otherServer = std::make_unique<LocalCatalogServer>(certs);
        QVERIFY(server->start());
        QVERIFY(otherServer->start());
        QVERIFY(work.isValid());
        // With equal passwords, a request sent with the wrong account's password could go
        // unnoticed.
        QVERIFY(plusPassword != standardPassword);
        // Possible only after start(), because the base address contains the port the server
        // listens on.
        writeInstallation(server->baseAddress());
        log.open();
        // setMode() needs this project, and init() calls it before the first test.
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QVERIFY(QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings);
    }

    void init()
    {
        // Emptied and made again, so that no installed file of an earlier row can count as
        // current.
        QDir(speakerFolderSpeakerDataSync()).removeRecursively();
        QDir().mkpath(speakerFolderSpeakerDataSync());
        QDir(QelUISettings::GetInstance()->getTempSpeakerDataDir()).removeRecursively();
        // A stored catalogue would serve as the fallback of a failed fetch, and a left-over
        // catalog.txt would redirect the next test to another folder.
        QFile::remove(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json")));
        QFile::remove(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.txt")));
        writeInstallation(server->baseAddress());
        setMode(1);
        // Clears what earlier tests left on the server. The accounts are set again because one row
        // of the fault test changes the plus password.
        server->reset();
        otherServer->reset();
        server->setAccount(PLUS, plusUser, plusPassword);
        server->setAccount(STANDARD, standardUser, standardPassword);
        otherServer->setAccount(PLUS, plusUser, plusPassword);

        entries.clear();
        // The rigging part has a model and a physical-data file but no directivity file, so it
        // adds 2 files where a speaker adds 3.
        EntrySpeakerDataSync rig{QStringLiteral("Rig A"), QStringLiteral("rig-a"), true, {}};
        rig.files.insert(QStringLiteral(".obj"), content(QStringLiteral("rig obj"), 2500));
        rig.files.insert(QStringLiteral(".phy"), content(QStringLiteral("rig phy"), 700));
        entries << rig;
        for (const QString &p : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
            // The name is in capitals and the prefix is not ("ALPHA", "alpha"), so a list that
            // reported names in place of prefixes would fail the comparison.
            EntrySpeakerDataSync e{p.toUpper(), p, false, {}};
            // The length of the prefix makes the sizes differ: 3005 bytes for alpha and 3004 for
            // beta.
            e.files.insert(QStringLiteral(".obj"), content(p + QStringLiteral(" obj"), 3000 + p.size()));
            e.files.insert(QStringLiteral(".phy"), content(p + QStringLiteral(" phy"), 900));
            e.files.insert(QStringLiteral(".pol3d"), content(p + QStringLiteral(" pol3d"), 5000));
            entries << e;
        }
        publish(PLUS, entries);
        // The standard folder lacks beta, so the two catalogues are not the same.
        publish(STANDARD, {entries.at(0), entries.at(1)});
        // Comes last, so that lines logged while the fixture is set up are not counted as the
        // test's own.
        log.mark();
    }

    void cleanupTestCase()
    {
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelProjectManager::DeleteInstance();
        QelInstallation::Reload();
    }

    // ---------------------------------------------------------------- rules

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("zero") << qint64(0) << QString() << false;
        QTest::newRow("negative") << qint64(-5) << QString() << false;
        QTest::newRow("one byte") << qint64(1) << "1 Bytes" << true;
        QTest::newRow("1023") << qint64(1023) << "1023 Bytes" << true;
        QTest::newRow("1 KiB") << qint64(1024) << "1 KB" << true;
        // The value is cut, not rounded: 1048575 / 1024 is just under 1024 and is shown as 1023
        // KB.
        QTest::newRow("below 1 MiB") << qint64(1048575) << "1023 KB" << true;
        QTest::newRow("1 MiB") << qint64(1048576) << "1 MB" << true;
        // Exactly 1 GiB still counts as megabytes. One byte more, in the next row, switches to
        // gigabytes with two decimals.
        QTest::newRow("1 GiB") << qint64(1073741824) << "1024 MB" << true;
        QTest::newRow("above 1 GiB") << qint64(1073741825) << "1.00 GB" << true;
        QTest::newRow("1.5 GiB") << qint64(1610612736) << "1.50 GB" << true;
    }

    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        // Starts as the opposite of the expected value, so the comparison also fails when the
        // function leaves the flag untouched.
        bool flag = !ok;
        QCOMPARE(QelSpeakerDataSyncService::GetBytesToSizeString(bytes, flag), text);
        QCOMPARE(flag, ok);
    }

    void nameMapping_data()
    {
        // A server name consists of prefix, checksum and extension; the installed name drops the
        // checksum. An empty text stands for a name that is refused.
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("installed");
        QTest::newRow("model") << "abc.1f0e.obj" << "abc.obj";
        QTest::newRow("directivity") << "abc.1f0e.pol3d" << "abc.pol3d";
        QTest::newRow("capitals in checksum") << "abc.1F0E.phy" << "abc.phy";
        QTest::newRow("hyphen and digits") << "kx-12_a.0000.phy" << "kx-12_a.phy";
        QTest::newRow("no checksum") << "abc.obj" << "";
        QTest::newRow("short checksum") << "abc.1f0.obj" << "";
        QTest::newRow("other extension") << "abc.1f0e.exe" << "";
        QTest::newRow("no extension") << "abc.1f0e" << "";
        QTest::newRow("extension case") << "abc.1f0e.OBJ" << "";
        // Split at the checksum, this name has the prefix "..", which must not reach the file
        // system.
        QTest::newRow("parent folder") << "...1f0e.obj" << "";
        QTest::newRow("separator") << "a/b.1f0e.obj" << "";
        QTest::newRow("two extensions") << "abc.1f0e.obj.obj" << "";
        QTest::newRow("not hexadecimal") << "abc.zz00.obj" << "";
    }

    void nameMapping()
    {
        QFETCH(QString, serverName);
        QFETCH(QString, installed);
        QCOMPARE(QelSpeakerDataSyncService::InstalledFileName(serverName), installed);
        // Whatever the mapping produces must also pass the check for installed names, so the two
        // rules cannot drift apart.
        if (!installed.isEmpty())
            QVERIFY(QelSpeakerDataSyncService::IsInstalledFileName(installed));
    }

    void checksumReadsInChunks()
    {
        // Larger than one read chunk, and not a multiple of it.
        const QByteArray big = content(QStringLiteral("big"), (1 << 20) * 2 + 333);
        const QString path = work.filePath(QStringLiteral("big.bin"));
        QVERIFY(writeFile(path, big));
        QCOMPARE(QelUISettings::GetFileChecksum(path), checksumOf(big));
        QVERIFY(writeFile(path, QByteArray()));
        // An empty file has a checksum like any other. A file that cannot be opened gives an empty
        // string, which keeps the two cases apart.
        QCOMPARE(QelUISettings::GetFileChecksum(path), QStringLiteral("d41d"));
        QCOMPARE(QelUISettings::GetFileChecksum(work.filePath(QStringLiteral("none"))), QString());
    }

    void comparisonRule_data()
    {
        QTest::addColumn<int>("sizeDelta");
        QTest::addColumn<bool>("otherChecksum");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<bool>("differs");
        QTest::newRow("same") << 0 << false << false << false;
        QTest::newRow("same size, other checksum") << 0 << true << false << true;
        QTest::newRow("same checksum, other size") << 1 << false << false << true;
        // The comparison is by exact text, so the same checksum in upper case counts as different.
        QTest::newRow("checksum in capitals") << 0 << false << true << true;
    }

    void comparisonRule()
    {
        QFETCH(int, sizeDelta);
        QFETCH(bool, otherChecksum);
        QFETCH(bool, capitals);
        QFETCH(bool, differs);
        const QByteArray bytes = content(QStringLiteral("cmp"), 1000);
        const QString path = QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("cmp.obj"));
        QVERIFY(writeFile(path, bytes));
        // Another modification time never matters.
        QFile f(path);
        // The file is opened because setFileTime() works on an open file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
        f.close();

        // The service is a temporary that is gone after this statement, while the record it
        // returned belongs to the caller.
        std::unique_ptr<FileProperties> local(service()->GetLocalSpeakerDataInfo(QStringLiteral("cmp.obj")));
        QVERIFY(local);
        QCOMPARE(local->size, 1000);
        QCOMPARE(local->checksum, checksumOf(bytes));
        QCOMPARE(local->updated, QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
        FileProperties listed;
        listed.size = 1000 + sizeDelta;
        listed.checksum = otherChecksum ? QStringLiteral("ffff") : checksumOf(bytes);
        // Should the content happen to have the very checksum chosen as the wrong one, another is
        // taken.
        if (otherChecksum && listed.checksum == local->checksum)
            listed.checksum = QStringLiteral("0000");
        if (capitals) {
            listed.checksum = listed.checksum.toUpper();
            // A checksum made of digits alone reads the same in capitals, so the row would prove
            // nothing and is skipped.
            if (listed.checksum == local->checksum)
                QSKIP("the checksum has no letters to write in capitals");
        }
        // Deliberately unlike the local time stamp, which shows that the comparison looks at size
        // and checksum and not at this field.
        listed.updated = QStringLiteral("other");
        QCOMPARE(QelSpeakerDataSyncService::Differs(listed, *local), differs);

        // A file that cannot be opened is missing, not differing.
        std::unique_ptr<FileProperties> none(service()->GetLocalSpeakerDataInfo(QStringLiteral("nothing.obj")));
        QVERIFY(!none);
        // A name that leads out of the folder yields no record, the same answer as for a missing
        // file.
        std::unique_ptr<FileProperties> outside(service()->GetLocalSpeakerDataInfo(QStringLiteral("../cmp.obj")));
        QVERIFY(!outside);
    }

    void baseAddressIsEmptyByDefault()
    {
        // An installation file that does not exist means no catalogue address, not an error.
        QelInstallation::Reload(work.filePath(QStringLiteral("no-such-installation.ini")));
        QCOMPARE(QelInstallation::CatalogueBaseAddress(), QString());
        // Blanks after the address are cut off when it is read.
        writeInstallation(server->baseAddress() + QStringLiteral("  "));
        QCOMPARE(QelInstallation::CatalogueBaseAddress(), server->baseAddress());
    }

    // ---------------------------------------------------------- addresses

    void addressesAndAccountByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("overrideText");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("plusAccount");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("development") << 0 << QString() << PLUS << true << true;
        QTest::newRow("in house") << 1 << QString() << PLUS << true << true;
        QTest::newRow("public") << 2 << QString() << STANDARD << false << true;
        // The first line is blank, so the override does not count and the address on the second
        // line is not used. The mode's own folder stays in force.
        QTest::newRow("blank override") << 2 << QStringLiteral("   \nhttps://elsewhere.invalid") << STANDARD << false
                                        << true;
        // The override selects the plus folder and keeps the mode's account,
        // which that folder refuses.
        QTest::newRow("public with override") << 2 << QStringLiteral("  %1  \n") << PLUS << false << false;
        QTest::newRow("in house with override") << 1 << QStringLiteral("%1") << PLUS << true << true;
    }

    void addressesAndAccountByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, overrideText);
        QFETCH(QString, folder);
        QFETCH(bool, plusAccount);
        QFETCH(bool, fetched);
        setMode(mode);
        // A null text means no override file at all, which differs from a file with blank content.
        if (!overrideText.isNull()) {
            // The override names the same server in another spelling.
            const QString base = QStringLiteral("https://localhost:%1").arg(server->serverPort());
            QVERIFY(writeFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.txt")),
                              (overrideText.contains(QStringLiteral("%1")) ? overrideText.arg(base) : overrideText)
                                  .toUtf8()));
        }
        auto s = service();
        QSignalSpy fetch(s.get(), &QelSpeakerDataSyncService::fetchFinished);
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(fetch.count(), 1);
        QCOMPARE(fetch.at(0).at(0).toBool(), fetched);
        QVERIFY(s->catalogAddress().endsWith(QStringLiteral("/%1/catalog.json").arg(folder)));
        // The data files lie beside the catalogue, so their address is the catalogue's address
        // without its last part.
        QCOMPARE(s->dataFileAddress(), s->catalogAddress().chopped(QStringLiteral("/catalog.json").size()));
        QCOMPARE(s->userName(), plusAccount ? plusUser : standardUser);
        QVERIFY(!server->requests.isEmpty());
        for (const LocalCatalogServer::Request &r : server->requests) {
            QCOMPARE(r.path, QStringLiteral("/%1/catalog.json").arg(folder));
            // Requests without an account are let through here. One that carries an account must
            // carry the one that belongs to the mode, even in the row where the server refuses it.
            QVERIFY(r.user.isEmpty() || r.user == (plusAccount ? plusUser : standardUser));
        }
        // A refused account leaves no authorised request, and in that case no catalogue may be
        // stored either.
        QCOMPARE(server->authorisedPaths().size(), fetched ? 1 : 0);
        QCOMPARE(readFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json"))).isEmpty(), !fetched);
    }

    void withoutProjectThePreviousChoiceStays()
    {
        setMode(2);
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(s->userName(), standardUser);
        // Takes the project away. The service then has no mode to read and must go on with the
        // account and address of its last run.
        QelProjectManager::DeleteInstance();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(s->userName(), standardUser);
        QVERIFY(s->catalogAddress().endsWith(QStringLiteral("/catalog_standard/catalog.json")));
        // A new service without project has no account and no address.
        auto fresh = service();
        QSignalSpy fetch(fresh.get(), &QelSpeakerDataSyncService::fetchFinished);
        server->reset();
        // Synch() returns true because the run was started; the failure shows in the fetchFinished
        // signal.
        QVERIFY(fresh->Synch(true));
        QVERIFY(finishes(*fresh));
        QCOMPARE(fetch.value(0).value(0).toBool(), false);
        QVERIFY(server->requests.isEmpty());
        // Has to be put back, since init() of the next test reaches for the active project.
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    }

    void noBaseAddressRequestsNothing_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("logged");
        // A null base leaves the key out of the installation file. The other rows configure an
        // address that is not acceptable, hence the different log.
        QTest::newRow("none") << QString() << "";
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1:%1") << "refused";
        QTest::newRow("not an address") << QStringLiteral("https://") << "refused";
        QTest::newRow("with query") << QStringLiteral("https://127.0.0.1:%1?x=1") << "refused";
    }

    void noBaseAddressRequestsNothing()
    {
        QFETCH(QString, base);
        QFETCH(QString, logged);
        // arg() is applied only where the text has a place for the port, as Qt warns about an
        // argument without one.
        writeInstallation(base.contains(QStringLiteral("%1")) ? base.arg(server->serverPort()) : base);
        // A good catalogue from an earlier run survives the failed fetch.
        const QByteArray earlier = catalogueJson({entries.at(1)});
        QVERIFY(writeFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json")), earlier));
        installAll();
        const QStringList before = installedNames();
        auto s = service();
        QSignalSpy fetch(s.get(), &QelSpeakerDataSyncService::fetchFinished);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(fetch.count(), 1);
        QCOMPARE(fetch.at(0).at(0).toBool(), false);
        QVERIFY(server->requests.isEmpty());
        QCOMPARE(readFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json"))), earlier);
        QCOMPARE(installedNames(), before);
        const QStringList lines = log.messages();
        // A refused address is a configured catalogue that failed; with none configured
        // (no address, no catalogue folder) nothing failed and nothing is said.
        QCOMPARE(lines.contains(QStringLiteral("Auto Update of Speaker Data files failed: the catalogue could not be fetched.")),
                 !base.isEmpty());
        if (!logged.isEmpty())
            QVERIFY(lines.filter(logged).size() == 1);
    }

    void userInformationIsDroppedAndNeverLogged()
    {
        // Random, so that finding it in the log would prove a leak of the address's user
        // information.
        const QString secretInAddress = QStringLiteral("addr-secret-%1").arg(QRandomGenerator::global()->generate());
        writeInstallation(QStringLiteral("https://someone:%1@127.0.0.1:%2").arg(secretInAddress).arg(server->serverPort()));
        auto s = service();
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        const QStringList lines = log.messages();
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(secretInAddress));
        QVERIFY(!lines.filter(QStringLiteral("user information")).isEmpty());
        // The account of the settings went with the request, not the address's.
        QVERIFY(!server->requests.isEmpty());
        // The account "someone" from the address must not appear in any request.
        for (const LocalCatalogServer::Request &r : server->requests)
            QVERIFY(r.user.isEmpty() || r.user == plusUser);
        QCOMPARE(server->authorisedPaths().value(0), QStringLiteral("/catalog_plus/catalog.json"));
    }

    void redirectsAreNotFollowed()
    {
        // The other server accepts the same account, so a followed redirect would arrive there and
        // show in its request list.
        server->setRedirectTarget(otherServer->baseAddress());
        server->setFault(QStringLiteral("/catalog_plus/catalog.json"), LocalCatalogServer::Fault::Redirect);
        auto s = service();
        QSignalSpy fetch(s.get(), &QelSpeakerDataSyncService::fetchFinished);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(fetch.value(0).value(0).toBool(), false);
        QVERIFY(otherServer->requests.isEmpty());
    }

    // ------------------------------------------------------------ silent run

    void silentRunInstallsByteIdenticalFiles()
    {
        auto s = service();
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy render(s.get(), &QelSpeakerDataSyncService::render);
        QSignalSpy progress(s.get(), &QelSpeakerDataSyncService::progressStarted);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 0);
        // The two values are the failed files and the total. Three entries with a model and a
        // physical-data file each make 6, as directivity files are not part of a silent run.
        QCOMPARE(batch.at(0).at(1).toInt(), 6);
        // A silent run must not touch the display: it asks for no redraw and opens no progress
        // bar.
        QVERIFY(render.isEmpty());
        QVERIFY(progress.isEmpty());

        QStringList expected{QStringLiteral("/catalog_plus/catalog.json")};
        for (const EntrySpeakerDataSync &e : entries)
            for (const QString &ext : {QStringLiteral(".obj"), QStringLiteral(".phy")})
                expected << QStringLiteral("/catalog_plus/") + e.serverName(ext);
        QStringList requested = server->authorisedPaths();
        // The catalogue has to be first, since the file names come from it. The downloads may
        // arrive in any order, so the rest is compared sorted.
        QCOMPARE(requested.first(), expected.first());
        requested.sort();
        expected.sort();
        QCOMPARE(requested, expected);
        for (const LocalCatalogServer::Request &r : server->requests)
            QVERIFY(r.user.isEmpty() || (r.user == plusUser && r.authorised));

        QCOMPARE(installedNames(), (QStringList{"alpha.obj", "alpha.phy", "beta.obj", "beta.phy", "rig-a.obj", "rig-a.phy"}));
        for (const EntrySpeakerDataSync &e : entries)
            for (const QString &ext : {QStringLiteral(".obj"), QStringLiteral(".phy")})
                QVERIFY2(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(e.prefix + ext)) == e.files.value(ext),
                         qPrintable(e.prefix + ext));
        // Stored as received and not written anew from the parsed records.
        QCOMPARE(readFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json"))), plusCatalogue);
        // Downloads pass through the temporary folder; none may stay behind once they are
        // installed.
        QVERIFY(QDir(QelUISettings::GetInstance()->getTempSpeakerDataDir()).entryList(QDir::Files).isEmpty());
        QVERIFY(log.messages().contains(QStringLiteral("Auto Update of Speaker Data files Completed.")));

        // A second run finds everything current and asks for the catalogue only.
        server->reset();
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(server->authorisedPaths(), QStringList{QStringLiteral("/catalog_plus/catalog.json")});
        QVERIFY(s->installList().isEmpty() && s->updateList().isEmpty());
    }

    void silentRunChoosesFiles_data()
    {
        // A leading "-" means that the file is removed; without it the file is overwritten with
        // other content.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("requested");
        QTest::newRow("only a directivity file differs") << "alpha.pol3d" << QStringList();
        // One missing file brings both the model and the physical-data file of that entry, so the
        // pair comes from the same catalogue.
        QTest::newRow("a physical-data file is missing") << "-beta.phy" << QStringList{"beta.obj", "beta.phy"};
        QTest::newRow("a model file differs") << "alpha.obj" << QStringList{"alpha.obj", "alpha.phy"};
        QTest::newRow("a rigging file is missing") << "-rig-a.obj" << QStringList{"rig-a.obj", "rig-a.phy"};
    }

    void silentRunChoosesFiles()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, requested);
        installAll();
        const bool remove = change.startsWith(QLatin1Char('-'));
        const QString name = remove ? change.mid(1) : change;
        const QString path = QDir(speakerFolderSpeakerDataSync()).filePath(name);
        if (remove)
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(writeFile(path, content(QStringLiteral("changed"), 10)));
        auto s = service();
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QStringList expected{QStringLiteral("/catalog_plus/catalog.json")};
        for (const QString &file : requested) {
            // Cut at the first dot, "rig-a.obj" gives the prefix "rig-a" and the extension ".obj",
            // dot included, which is the key used in the entry's file map.
            const int dot = file.indexOf(QLatin1Char('.'));
            expected << QStringLiteral("/catalog_plus/") + entry(file.left(dot)).serverName(file.mid(dot));
        }
        QStringList got = server->authorisedPaths();
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        for (const EntrySpeakerDataSync &e : entries)
            for (const QString &ext : {QStringLiteral(".obj"), QStringLiteral(".phy")})
                QVERIFY(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(e.prefix + ext)) == e.files.value(ext));
        // The silent run leaves directivity files alone.
        if (name.endsWith(QLatin1String(".pol3d")))
            QCOMPARE(readFile(path), content(QStringLiteral("changed"), 10));
    }

    void comparisonLists()
    {
        installAll();
        // alpha: model file missing, physical data differs; beta: directivity
        // differs; the rigging part: physical data differs.
        QVERIFY(QFile::remove(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.obj"))));
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("rig-a.phy")), "z"));
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.phy")), "x"));
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.pol3d")), "y"));
        // A file the catalogue does not know. It must turn up in none of the comparison lists.
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("mine.obj")), "mine"));
        auto s = service();
        QSignalSpy compared(s.get(), &QelSpeakerDataSyncService::catalogueCompared);
        QSignalSpy range(s.get(), &QelSpeakerDataSyncService::progressRangeChanged);
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(compared.count(), 1);
        QCOMPARE(range.last().at(1).toInt(), 2); // one rigging part, one family
        // A model with a missing file is to be installed and one with a differing file is to be
        // updated. alpha has one of each and is in both lists.
        QCOMPARE(s->installList(), QStringList{"alpha"});
        QCOMPARE(s->updateList(), (QStringList{"rig-a", "alpha", "beta"}));
        // The model lists leave the rigging out; the stale list has every file.
        QCOMPARE(s->missingFiles(), QStringList{"alpha.obj"});
        QCOMPARE(s->differingFiles(), (QStringList{"alpha.phy", "beta.pol3d"}));
        // Missing and differing files together, in the order of the catalogue: the rigging first,
        // then the speakers, each with model, physical data and directivity.
        QCOMPARE(s->staleFiles(), (QStringList{"rig-a.phy", "alpha.obj", "alpha.phy", "beta.pol3d"}));
        QCOMPARE(s->expectedFiles(), (QStringList{"rig-a.obj", "rig-a.phy", "alpha.obj", "alpha.phy", "alpha.pol3d",
                                                  "beta.obj", "beta.phy", "beta.pol3d"}));
        // Files the catalogue does not list are reported and kept.
        QCOMPARE(s->CleanUpSpeakerDataFile(), QStringList{"mine.obj"});
        QVERIFY(QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("mine.obj"))));
        // The interactive run stops after the comparison. Nothing but the catalogue is fetched
        // until Apply().
        QVERIFY(server->authorisedPaths().size() == 1);
    }

    void capitalChecksumsAlwaysDiffer()
    {
        installAll();
        // The same contents published again, with the checksums in upper case.
        publish(PLUS, entries, true);
        auto s = service();
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        // Listed in capitals, every file differs; downloads verify either case.
        QCOMPARE(s->updateList().size(), 3);
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 0);
        QVERIFY(server->authorisedPaths().contains(QStringLiteral("/catalog_plus/alpha.") + entry("alpha").checksum(".obj").toUpper()
                                                   + QStringLiteral(".obj")));
    }

    // ------------------------------------------------------------ faults

    void faultsKeepFilesAndCatalogue_data()
    {
        QTest::addColumn<bool>("catalogue");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("wrongAccount");
        using F = LocalCatalogServer::Fault;
        // Each fault is tried once on the catalogue and once on a single data file, which have
        // different consequences.
        for (bool cat : {true, false}) {
            const char *what = cat ? "catalogue" : "file";
            QTest::addRow("%s not found", what) << cat << int(F::NotFound) << false;
            QTest::addRow("%s server error", what) << cat << int(F::ServerError) << false;
            QTest::addRow("%s truncated", what) << cat << int(F::Truncated) << false;
            QTest::addRow("%s short body", what) << cat << int(F::ShortBody) << false;
            QTest::addRow("%s long body", what) << cat << int(F::LongBody) << false;
            QTest::addRow("%s stalled", what) << cat << int(F::Stalled) << false;
            QTest::addRow("%s wrong body", what) << cat << int(F::WrongBody) << false;
        }
        // The server stores a password with one more character, so the one the service sends is
        // wrong.
        QTest::newRow("account refused") << true << int(F::None) << true;
    }

    void faultsKeepFilesAndCatalogue()
    {
        QFETCH(bool, catalogue);
        QFETCH(int, fault);
        QFETCH(bool, wrongAccount);
        // Installed: every file, alpha's model file in an older version; the
        // stored catalogue is a good one of an earlier run.
        installAll();
        const QByteArray older = content(QStringLiteral("older alpha"), 2000);
        const QString alphaObj = QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.obj"));
        QVERIFY(writeFile(alphaObj, older));
        // Built from the same entries as the published catalogue. In the rows with a faulty data
        // file the catalogue is fetched and stored, and still has to equal these bytes.
        const QByteArray earlier = catalogueJson(entries);
        const QString stored = QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json"));
        QVERIFY(writeFile(stored, earlier));
        const QString target = catalogue ? QStringLiteral("/catalog_plus/catalog.json")
                                         : QStringLiteral("/catalog_plus/") + entry("alpha").serverName(".obj");
        // The fault travels through the table as an int and is turned back here.
        server->setFault(target, LocalCatalogServer::Fault(fault));
        if (wrongAccount)
            server->setAccount(PLUS, plusUser, plusPassword + QStringLiteral("x"));

        // Shorter than the default, so a stalled reply runs into the service's limit long before
        // finishes() gives up.
        auto s = service(1500);
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(readFile(alphaObj), older);
        QCOMPARE(readFile(stored), earlier);
        for (const EntrySpeakerDataSync &e : entries)
            for (const QString &ext : e.files.keys())
                if (e.prefix + ext != QLatin1String("alpha.obj"))
                    QVERIFY(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(e.prefix + ext)) == e.files.value(ext));
        // Neither a file lost nor one added: 2 for the rigging and 3 for each speaker.
        QCOMPARE(installedNames().size(), 8);
        const QStringList lines = log.messages();
        if (catalogue) {
            QVERIFY(batch.isEmpty());
            // The account was accepted for the faulty catalogue, so that request counts as
            // authorised; with the wrong password none does.
            QCOMPARE(server->authorisedPaths().size(), wrongAccount ? 0 : 1);
            QVERIFY(lines.contains(QStringLiteral("Auto Update of Speaker Data files failed: the catalogue could not be fetched.")));
            // One line for the one failed download, so a fault is neither hidden nor reported
            // repeatedly.
            QCOMPARE(lines.filter(QStringLiteral("Download of https://127.0.0.1")).size(), 1);
        } else {
            QCOMPARE(batch.count(), 1);
            QCOMPARE(batch.at(0).at(0).toInt(), 1);
            // The older model file brings both of alpha's files into the batch. One of the two
            // fails and the other is installed on its own.
            QCOMPARE(batch.at(0).at(1).toInt(), 2);
            QVERIFY(lines.contains(QStringLiteral("Auto Update of Speaker Data files failed: 1 of 2 files could not be installed.")));
            // alpha's physical data came through.
            QCOMPARE(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.phy"))), entry("alpha").files.value(".phy"));
        }
        QVERIFY(QDir(QelUISettings::GetInstance()->getTempSpeakerDataDir()).entryList(QDir::Files).isEmpty());
        // Listed with hidden files, so a half-written or set-aside copy beside the installed ones
        // would raise the count above 8.
        QVERIFY(QDir(speakerFolderSpeakerDataSync()).entryList(QDir::Hidden | QDir::Files).size() == 8);
    }

    // A download that cannot be put in place leaves the installed file as it
    // was: something in the way of the new file, or of setting the old aside.
    void blockedInstallKeepsTheInstalledFile_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("new file blocked") << ".alpha.obj.incoming";
        QTest::newRow("old file cannot be set aside") << ".alpha.obj.previous";
    }

    void blockedInstallKeepsTheInstalledFile()
    {
        QFETCH(QString, obstacle);
        installAll();
        const QString alphaObj = QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.obj"));
        QVERIFY(writeFile(alphaObj, "older"));
        const QString blocker = QDir(speakerFolderSpeakerDataSync()).filePath(obstacle);
        // A folder takes the hidden name that the installation needs. The file placed inside makes
        // it non-empty, so it cannot simply be removed or replaced.
        QVERIFY(QDir().mkpath(blocker));
        QVERIFY(writeFile(QDir(blocker).filePath(QStringLiteral("keep")), "keep"));
        auto s = service();
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QVERIFY(s->Synch(true));
        QVERIFY(finishes(*s));
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 1);
        QCOMPARE(readFile(alphaObj), QByteArray("older"));
        QCOMPARE(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.phy"))), entry("alpha").files.value(".phy"));
        QCOMPARE(installedNames().size(), 8);
        // The obstacle is a folder and is not counted, so 8 means that no hidden file was left
        // behind.
        QVERIFY(QDir(speakerFolderSpeakerDataSync()).entryList(QDir::Hidden | QDir::Files).size() == 8);
        QVERIFY(log.messages().contains(QStringLiteral("Speaker data file could not be installed: alpha.obj")));
        QVERIFY(QDir(QelUISettings::GetInstance()->getTempSpeakerDataDir()).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(blocker).removeRecursively());
    }

    // ------------------------------------------------------ interactive run

    void interactiveApplyInstallsAndRemoves()
    {
        installAll();
        QVERIFY(QFile::remove(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.pol3d"))));
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.obj")), "old"));
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(s->installList(), QStringList{"alpha"});
        QCOMPARE(s->updateList(), QStringList{"alpha"});

        const EntrySpeakerDataSync &alpha = entry("alpha");
        // Downloads are named as on the server, with the checksum, while removals further down use
        // the installed names.
        s->SetDownloadList({alpha.serverName(".obj"), alpha.serverName(".phy"), alpha.serverName(".pol3d")});
        // For alpha this is 3005 + 900 + 5000 = 8905 bytes, the total that the progress is
        // measured against.
        QCOMPARE(s->totalBytesToDownload(), qint64(alpha.files.value(".obj").size() + alpha.files.value(".phy").size()
                                                   + alpha.files.value(".pol3d").size()));
        s->SetRemovalList({QStringLiteral("beta.pol3d")});
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy removal(s.get(), &QelSpeakerDataSyncService::removalFinished);
        QSignalSpy render(s.get(), &QelSpeakerDataSyncService::render);
        QSignalSpy values(s.get(), &QelSpeakerDataSyncService::progressValueChanged);
        QSignalSpy labels(s.get(), &QelSpeakerDataSyncService::progressLabelChanged);
        QSignalSpy started(s.get(), &QelSpeakerDataSyncService::progressStarted);
        // Forgets the catalogue request of the comparison, so the list below holds what Apply()
        // asked for.
        server->reset();
        QVERIFY(s->Apply());
        // While files are under way, a second Apply() and a new Synch() are both refused and must
        // not disturb the running batch.
        QVERIFY(!s->Apply()); // busy
        QVERIFY(!s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 0);
        QCOMPARE(removal.count(), 1);
        QCOMPARE(removal.at(0).at(0).toInt(), 0);
        QCOMPARE(started.value(0).value(0).toString(), QStringLiteral("Downloading files..."));
        QCOMPARE(started.value(0).value(1).toString(), QStringLiteral("Cancel"));
        // The values are percentages and have to stay within the bar's range.
        for (const auto &v : values)
            QVERIFY(v.at(0).toInt() >= 0 && v.at(0).toInt() <= 100);
        QVERIFY(!labels.isEmpty());
        for (const auto &l : labels)
            QVERIFY2(l.at(0).toString().startsWith(QStringLiteral("Downloading files... (")), qPrintable(l.at(0).toString()));
        for (const QString &ext : alpha.files.keys())
            QVERIFY(readFile(QDir(speakerFolderSpeakerDataSync()).filePath("alpha" + ext)) == alpha.files.value(ext));
        QVERIFY(!QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.pol3d"))));
        QVERIFY(QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.obj"))));
        QCOMPARE(s->changedModels(), QStringList{"alpha"});
        // Replacing alpha's model file and deleting beta's directivity file.
        QStringList removed = s->removedModels();
        removed.sort();
        QCOMPARE(removed, (QStringList{"alpha", "beta"}));
        // One redraw for the downloaded files and one for the removed file.
        QCOMPARE(render.count(), 2);
        QStringList requested = server->authorisedPaths();
        requested.sort();
        QStringList expected{"/catalog_plus/" + alpha.serverName(".obj"), "/catalog_plus/" + alpha.serverName(".phy"),
                             "/catalog_plus/" + alpha.serverName(".pol3d")};
        expected.sort();
        QCOMPARE(requested, expected);
        // Without its directivity file, beta counts as not installed.
        QCOMPARE(s->installList(), QStringList{"beta"});
        // alpha is current again, so nothing differs. beta lacks a file, which puts it in the
        // install list and not in this one.
        QVERIFY(s->updateList().isEmpty());
        QCOMPARE(s->missingFiles(), QStringList{"beta.pol3d"});
    }

    // An interactive run whose fetch fails warns once and compares against
    // the last good catalogue, which stays stored.
    void interactiveFailedFetchKeepsTheLastCatalogue()
    {
        installAll();
        QVERIFY(QFile::remove(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.phy"))));
        const QByteArray earlier = catalogueJson(entries);
        const QString stored = QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("catalog.json"));
        QVERIFY(writeFile(stored, earlier));
        // Only the catalogue request fails; the stored copy written above is what the comparison
        // has to fall back on.
        server->setFault(QStringLiteral("/catalog_plus/catalog.json"), LocalCatalogServer::Fault::ServerError);
        auto s = service();
        QSignalSpy warnings(s.get(), &QelSpeakerDataSyncService::warningRequested);
        QSignalSpy compared(s.get(), &QelSpeakerDataSyncService::catalogueCompared);
        QSignalSpy values(s.get(), &QelSpeakerDataSyncService::progressValueChanged);
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(warnings.at(0).at(0).toString(), QStringLiteral("Please check network connection"));
        QCOMPARE(compared.count(), 1);
        // The loading display is closed although no progress came.
        bool closed = false;
        // A value of 100 is what closes the loading display, so one must be sent even though the
        // fetch failed.
        for (const auto &v : values)
            closed = closed || v.at(0).toInt() == 100;
        QVERIFY(closed);
        // Proof that the stored catalogue was really compared: beta.phy is missing from the
        // folder.
        QCOMPARE(s->installList(), QStringList{"beta"});
        QCOMPARE(readFile(stored), earlier);
        QVERIFY(s->catalogData());
    }

    void removalOnlyApply()
    {
        installAll();
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        s->SetDownloadList({});
        s->SetRemovalList({QStringLiteral("alpha.pol3d"), QStringLiteral("beta.pol3d")});
        // The window stays open after the change, so the lists have to be computed again; the
        // close case is tested separately below.
        s->closeAfterApply = false;
        QSignalSpy compared(s.get(), &QelSpeakerDataSyncService::catalogueCompared);
        QSignalSpy render(s.get(), &QelSpeakerDataSyncService::render);
        QSignalSpy removalStarted(s.get(), &QelSpeakerDataSyncService::removalProgressStarted);
        QSignalSpy removalValue(s.get(), &QelSpeakerDataSyncService::removalProgressValueChanged);
        QVERIFY(s->Apply());
        // The removal runs once the caller has returned.
        QVERIFY(QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.pol3d"))));
        QVERIFY(finishes(*s));
        QCOMPARE(removalStarted.count(), 1);
        QCOMPARE(removalStarted.at(0).at(0).toString(), QStringLiteral("Removing files..."));
        QCOMPARE(removalValue.count(), 1);
        // The single comparison after the removal brings both speakers into the install list, as
        // each now lacks its directivity file.
        QCOMPARE(compared.count(), 1);
        QCOMPARE(render.count(), 1);
        QCOMPARE(render.at(0).at(0).toStringList(), (QStringList{"alpha", "beta"}));
        QCOMPARE(s->installList(), (QStringList{"alpha", "beta"}));
        // The one authorised request is the catalogue of the first Synch(). Removing files needs
        // no contact with the server.
        QVERIFY(server->authorisedPaths().size() == 1);
    }

    // OK with downloads and removals: the close comes with the removal; the
    // download batch still completes afterwards.
    void closeAfterApplyWithBoth()
    {
        installAll();
        QVERIFY(QFile::remove(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.phy"))));
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        const EntrySpeakerDataSync &alpha = entry("alpha");
        s->SetDownloadList({alpha.serverName(".phy")});
        s->SetRemovalList({QStringLiteral("beta.pol3d")});
        s->closeAfterApply = true;
        QSignalSpy close(s.get(), &QelSpeakerDataSyncService::closeRequested);
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy compared(s.get(), &QelSpeakerDataSyncService::catalogueCompared);
        QVERIFY(s->Apply());
        QVERIFY(finishes(*s));
        // Downloads and removals both end in this run, yet the close may be asked for once only.
        QCOMPARE(close.count(), 1);
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 0);
        // The lists are brought up to date after the change even though the window was asked to
        // close.
        QCOMPARE(compared.count(), 1);
        QVERIFY(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.phy"))) == alpha.files.value(".phy"));
        QVERIFY(!QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.pol3d"))));
    }

    void namesOutsideTheCatalogueAreRefused()
    {
        installAll();
        QVERIFY(writeFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("other.obj")), "other"));
        QVERIFY(writeFile(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("outside.obj")), "outside"));
        // The server lists an entry with an escaping prefix: the reader drops it.
        const QByteArray json = catalogueJson(entries);
        // Qt's JSON objects and arrays are values, so toObject() and toArray() give copies. After
        // the innermost array is changed, each level has to be put back into the one above it.
        QJsonObject doc = QJsonDocument::fromJson(json).object();
        QJsonObject catalog = doc.value("catalog").toObject();
        QJsonArray families = catalog.value("speaker_families").toArray();
        QJsonObject family = families.at(0).toObject();
        QJsonArray speakers = family.value("speakers").toArray();
        speakers.append(QJsonObject{{"name", "Evil"}, {"prefix", "../outside"},
                                    {"obj", QJsonObject{{"checksum", "abcd"}, {"size", 7}}}});
        family.insert("speakers", speakers);
        families.replace(0, family);
        catalog.insert("speaker_families", families);
        doc.insert("catalog", catalog);
        server->setFile("/catalog_plus/catalog.json", QJsonDocument(doc).toJson());
        // The server would deliver this file if asked, so the empty request list below is due to
        // the service and not to a missing file.
        server->setFile("/catalog_plus/../outside.abcd.obj", "outside");

        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(server->authorisedPaths(), QStringList{"/catalog_plus/catalog.json"});
        server->reset();
        // Three kinds of bad name: one that leaves the folder, one that is well formed but not in
        // the catalogue, and one whose dots became underscores so that it has no checksum or
        // extension.
        s->SetDownloadList({QStringLiteral("../outside.abcd.obj"), QStringLiteral("other.abcd.obj"),
                            entry("beta").serverName(".phy").replace(QLatin1Char('.'), QLatin1Char('_'))});
        s->SetRemovalList({QStringLiteral("other.obj"), QStringLiteral("../outside.obj"), QStringLiteral("beta.pol3d")});
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy removal(s.get(), &QelSpeakerDataSyncService::removalFinished);
        QVERIFY(s->Apply());
        QVERIFY(finishes(*s));
        QVERIFY(server->requests.isEmpty());
        QCOMPARE(batch.count(), 1);
        // Refused names count as failed files, so the batch ends with 3 failures without a single
        // request.
        QCOMPARE(batch.at(0).at(0).toInt(), 3);
        QCOMPARE(removal.count(), 1);
        // Two of the three removals are refused. The valid one, beta.pol3d, is still carried out.
        QCOMPARE(removal.at(0).at(0).toInt(), 2);
        QCOMPARE(removal.at(0).at(1).toInt(), 3);
        QVERIFY(QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("other.obj"))));
        QVERIFY(QFile::exists(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("outside.obj"))));
        QVERIFY(!QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.pol3d"))));
        // The direct call applies the name check as well and does not rely on Apply() having
        // filtered the list.
        QVERIFY(!s->DeleteSpeakerDataFile(QStringLiteral("../outside.obj")));
        QVERIFY(!s->DeleteSpeakerDataFile(QStringLiteral("other.txt")));
        QVERIFY(QFile::exists(QDir(appDataSpeakerDataSync()).filePath(QStringLiteral("outside.obj"))));
        // Deleting a file that is not there counts as success when the name is valid, because the
        // wanted state is reached.
        QVERIFY(s->DeleteSpeakerDataFile(QStringLiteral("nothing.obj")));
    }

    void deletingRecordsRemovedModels()
    {
        installAll();
        auto s = service();
        QVERIFY(s->DeleteSpeakerDataFile(QStringLiteral("alpha.pol3d")));
        QCOMPARE(s->removedModels(), QStringList{"alpha"});
        QVERIFY(s->DeleteSpeakerDataFile(QStringLiteral("beta.obj")));
        QVERIFY(s->DeleteSpeakerDataFile(QStringLiteral("beta.phy")));
        // beta is listed once although two of its files were deleted.
        QCOMPARE(s->removedModels(), (QStringList{"alpha", "beta"}));
    }

    void cancellingTwice()
    {
        installAll();
        const EntrySpeakerDataSync &alpha = entry("alpha");
        const EntrySpeakerDataSync &beta = entry("beta");
        // Much longer than the test needs, so it is the cancel and not the time limit that ends
        // the stalled downloads.
        auto s = service(20000);
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        // Both files stall: the batch runs until cancelled.
        QVERIFY(QFile::remove(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.pol3d"))));
        s->SetDownloadList({alpha.serverName(".pol3d"), beta.serverName(".pol3d")});
        s->closeAfterApply = true;
        QSignalSpy batch(s.get(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy close(s.get(), &QelSpeakerDataSyncService::closeRequested);
        QSignalSpy fetch(s.get(), &QelSpeakerDataSyncService::fetchFinished);
        server->reset();
        server->setFault("/catalog_plus/" + alpha.serverName(".pol3d"), LocalCatalogServer::Fault::Stalled);
        server->setFault("/catalog_plus/" + beta.serverName(".pol3d"), LocalCatalogServer::Fault::Stalled);
        QVERIFY(s->Apply());
        // Waits until both requests have reached the server; cancelling earlier would not test
        // running downloads.
        QTRY_VERIFY_WITH_TIMEOUT(server->authorisedPaths().size() == 2, 10000);
        QTest::qWait(100);
        s->OnProgressBarCancelled();
        // A cancel also withdraws the wish to close, which is why no closeRequested signal may
        // come later.
        QVERIFY(!s->closeAfterApply);
        // Checked without handling events in between: the batch is ended within the cancel call
        // itself, and both files count as failed.
        QCOMPARE(batch.count(), 1);
        QCOMPARE(batch.at(0).at(0).toInt(), 2);
        // With the batch already ended, a second cancel must neither report it again nor start
        // another fetch.
        s->OnProgressBarCancelled();
        QVERIFY(finishes(*s));
        QCOMPARE(batch.count(), 1);
        // The cancel is followed by one new fetch of the catalogue, so that the lists match the
        // folder again.
        QCOMPARE(fetch.count(), 1);
        QVERIFY(close.isEmpty());
        const QStringList requested = server->authorisedPaths();
        QCOMPARE(requested.count(QStringLiteral("/catalog_plus/catalog.json")), 1);
        QVERIFY(!QFile::exists(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("alpha.pol3d"))));
        // The stalled download never replaced beta's installed file. alpha.pol3d had been removed
        // and therefore stays missing.
        QVERIFY(readFile(QDir(speakerFolderSpeakerDataSync()).filePath(QStringLiteral("beta.pol3d"))) == beta.files.value(".pol3d"));
        QCOMPARE(s->installList(), QStringList{"alpha"});
        QVERIFY(!log.messages().filter(QStringLiteral("Speaker data download cancelled: 2 of 2 files")).isEmpty());
    }

    void aRunDuringAnotherIsRefused()
    {
        auto s = service();
        QVERIFY(s->Synch(true));
        QVERIFY(!s->Synch(false));
        QVERIFY(!s->Apply());
        // The refused interactive call must not turn the running silent one into an interactive
        // one.
        QVERIFY(s->isSilent());
        QVERIFY(finishes(*s));
        QVERIFY(!log.messages().filter(QStringLiteral("already running")).isEmpty());
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
    }

    void progressIsNeverNegative()
    {
        auto s = service();
        QSignalSpy values(s.get(), &QelSpeakerDataSyncService::progressValueChanged);
        QSignalSpy labels(s.get(), &QelSpeakerDataSyncService::progressLabelChanged);
        // Qt reports -1 when the total size of a reply is not known. The handler is called
        // directly here, so no server is involved.
        s->onCatalogFileDownloadProgress(500, -1);
        s->onCatalogFileDownloadProgress(500, 0);
        s->onCatalogFileDownloadProgress(512, 1024);
        // Three calls give two values, 100 and then 50, the latter from 512 of 1024 bytes. No
        // negative percentage comes out of the unknown or zero total.
        QCOMPARE(values.count(), 2);
        QCOMPARE(values.at(0).at(0).toInt(), 100);
        QCOMPARE(values.at(1).at(0).toInt(), 50);
        QCOMPARE(labels.last().at(0).toString(), QStringLiteral("Speaker Data Loading... (512 Bytes/1 KB)"));

        // File progress needs a known total.
        values.clear();
        // Without a download list there is no total to divide by, so the call must stay silent.
        s->onFileDownloadProgress(100);
        QVERIFY(values.isEmpty());
    }

    void fileProgressAddsUpAndStaysInRange()
    {
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        const EntrySpeakerDataSync &alpha = entry("alpha");
        s->SetDownloadList({alpha.serverName(".pol3d")});
        QCOMPARE(s->totalBytesToDownload(), qint64(5000));
        QSignalSpy values(s.get(), &QelSpeakerDataSyncService::progressValueChanged);
        // The argument is an increment, not a running sum. 2500 of 5000 gives 50; taking 4000 away
        // would go below zero and is held at 0; adding 9000 goes past the total and is held at
        // 100.
        s->onFileDownloadProgress(2500);
        s->onFileDownloadProgress(-4000);
        s->onFileDownloadProgress(9000);
        QCOMPARE(values.count(), 3);
        QCOMPARE(values.at(0).at(0).toInt(), 50);
        QCOMPARE(values.at(1).at(0).toInt(), 0);
        QCOMPARE(values.at(2).at(0).toInt(), 100);
    }

    // A model of the product line, downloaded interactively, is reloaded and
    // leaves the missing-model list.
    void interactiveBatchReloadsModels()
    {
        QString error;
        // Uses generated files of a real product model instead of the filler content, because the
        // manager has to be able to load them.
        const EntrySpeakerDataSync real = productModelEntry(work.filePath(QStringLiteral("generated")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString prefix = real.prefix;
        const QString model = real.name;
        // Replaces the fixture, so the catalogue lists this one model and nothing else is offered
        // for installation.
        entries = {real};
        publish(PLUS, entries);

        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        // The second name is not part of the download and has to stay in the list, which shows
        // that the list is not simply cleared.
        manager->missingModelList = QStringList{model, QStringLiteral("Someone Else")};
        // The model must not be loaded yet, or the check after the batch would prove nothing.
        QVERIFY(!manager->Getval(model));
        auto s = service();
        QVERIFY(s->Synch(false));
        QVERIFY(finishes(*s));
        QCOMPARE(s->installList(), QStringList{prefix});
        s->SetDownloadList({real.serverName(".obj"), real.serverName(".phy")});
        s->closeAfterApply = true;
        QSignalSpy render(s.get(), &QelSpeakerDataSyncService::render);
        QSignalSpy close(s.get(), &QelSpeakerDataSyncService::closeRequested);
        QVERIFY(s->Apply());
        QVERIFY(finishes(*s));
        QCOMPARE(render.count(), 1);
        // Redraws are requested by prefix, while the manager is asked by the model's name.
        QCOMPARE(render.at(0).at(0).toStringList(), QStringList{prefix});
        QCOMPARE(close.count(), 1);
        QVERIFY(manager->Getval(model));
        QVERIFY(manager->GetLoudSpeakerInfo(model));
        QCOMPARE(manager->missingModelList, QStringList{"Someone Else"});
    }

    // Last: nothing this test wrote to the log carries a secret.
    void zzNoSecretInTheLog()
    {
        // Reads the whole log file and not just the lines since the last mark. Slots run in the
        // order of declaration, so this one has to stay at the end to cover the tests before it.
        const QByteArray all = readFile(QelLogWriter::GetWriter()->GetLogFilePath());
        QVERIFY(!all.isEmpty());
        for (const QString &secret : {plusPassword, standardPassword}) {
            QVERIFY(!all.contains(secret.toUtf8()));
            // Basic authentication sends user and password joined by a colon in Base64. A logged
            // request header would contain this form and not the plain password.
            QVERIFY(!all.contains((plusUser + QLatin1Char(':') + secret).toUtf8().toBase64()));
            QVERIFY(!all.contains((standardUser + QLatin1Char(':') + secret).toUtf8().toBase64()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpeakerDataSync)
#include "tst_speaker_data_sync.moc"
