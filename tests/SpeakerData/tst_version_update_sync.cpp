// The loudspeaker-data update window driven as a user drives it, against a
// local HTTPS catalogue server (loopback only, a certificate made at start and
// trusted through the test's own authority): Refresh, choices in the table,
// Apply with downloads and removals, OK followed by a cancel in the download
// dialog, and the loading dialog closing after a failed request and after an
// empty catalogue.
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include "CatalogueBytes.h"
#include "LocalCatalogServer.h"
#include "ProductModelEntry.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using EntryVersionUpdateSync = CatalogueEntry;

const QString FOLDER = QStringLiteral("catalog_plus");

EntryVersionUpdateSync generatedEntry(const QString &prefix, bool rigging)
{
    EntryVersionUpdateSync e{prefix.toUpper(), prefix, rigging, {}};
    e.files.insert(QStringLiteral(".obj"), content(prefix + QStringLiteral(" obj"), 2600));
    e.files.insert(QStringLiteral(".phy"), content(prefix + QStringLiteral(" phy"), 800));
    if (!rigging)
        e.files.insert(QStringLiteral(".pol3d"), content(prefix + QStringLiteral(" pol3d"), 4000));
    return e;
}

QString speakerFile(const QString &name)
{
    return QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).filePath(name);
}

// A dialog the window closed is gone or at least no longer shown.
bool shown(QelVersionUpdate &window, const QString &name)
{
    for (QProgressDialog *dialog : window.findChildren<QProgressDialog *>(name))
        if (dialog->isVisible())
            return true;
    return false;
}

} // namespace

class TestVersionUpdateSync : public QObject
{
    Q_OBJECT

private:
    TestCertificates certs;
    std::unique_ptr<LocalCatalogServer> server;
    QTemporaryDir work;
    QList<QelShownMessage> messages;
    EntryVersionUpdateSync rig, alpha, beta, real;
    QString realModel;

    static void install(const EntryVersionUpdateSync &e)
    {
        for (const QString &ext : e.files.keys())
            QVERIFY(writeFile(speakerFile(e.prefix + ext), e.files.value(ext)));
    }

    std::unique_ptr<QelVersionUpdate> window()
    {
        auto w = std::make_unique<QelVersionUpdate>();
        w->service()->SetSslConfiguration(certs.clientConfiguration());
        w->service()->SetTransferTimeout(20000);
        w->show();
        return w;
    }

    static QPushButton *button(QelVersionUpdate &w, const QString &name)
    {
        return w.findChild<QPushButton *>(name);
    }

    static QTableWidget *table(QelVersionUpdate &w)
    {
        return w.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }

    // The row of a catalogue name (the label in the first column), or -1.
    static int rowOf(QelVersionUpdate &w, const QString &name)
    {
        for (int row = 0; row < table(w)->rowCount(); ++row)
            if (auto *label = qobject_cast<QLabel *>(table(w)->cellWidget(row, 0)); label && label->text() == name)
                return row;
        return -1;
    }

    static QComboBox *chooser(QelVersionUpdate &w, const QString &name)
    {
        const int row = rowOf(w, name);
        return row < 0 ? nullptr : qobject_cast<QComboBox *>(table(w)->cellWidget(row, 2));
    }

    static QStringList choices(QelVersionUpdate &w, const QString &name)
    {
        QStringList out;
        QComboBox *combo = chooser(w, name);
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // Refresh as the user presses it; true once the comparison is shown.
    static bool refresh(QelVersionUpdate &w)
    {
        const int before = w.tableRebuilds();
        button(w, QStringLiteral("refreshBtn"))->click();
        return QTest::qWaitFor([&] { return !w.service()->isBusy() && w.tableRebuilds() > before; }, 20000);
    }

private slots:
    void initTestCase()
    {
        if (!QSslSocket::supportsSsl())
            QFAIL("TLS is not available to Qt");
        QVERIFY2(certs.make(), qPrintable(certs.error));
        server = std::make_unique<LocalCatalogServer>(certs);
        QVERIFY(server->start());
        QVERIFY(work.isValid());
        const QString user = QStringLiteral("plus-tester");
        const QString password = QStringLiteral("Pw-%1").arg(QCoreApplication::applicationPid());
        const QString ini = work.filePath(QStringLiteral("installation.ini"));
        {
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("Secrets/PlusUser"), user);
            file.setValue(QStringLiteral("Secrets/PlusPassword"), password);
            file.setValue(QStringLiteral("Catalogue/BaseAddress"), server->baseAddress());
        }
        QelInstallation::Reload(ini);
        server->setAccount(FOLDER, user, password);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY(project && project->projectSettings);
        project->projectSettings->applicationMode = 1;

        // One model of the product line, so that its reload can be seen.
        QString error;
        real = productModelEntry(work.filePath(QStringLiteral("generated")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        realModel = real.name;
        rig = generatedEntry(QStringLiteral("rig-a"), true);
        alpha = generatedEntry(QStringLiteral("alpha"), false);
        beta = generatedEntry(QStringLiteral("beta"), false);

        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            messages << m;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).removeRecursively();
        QVERIFY(QDir().mkpath(QelUISettings::GetInstance()->getAppSpeakerDataDir()));
        QFile::remove(QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("catalog.json")));
        server->reset();
        server->publish(FOLDER, {rig, alpha, beta, real});
        messages.clear();
    }

    void cleanupTestCase()
    {
        QelMessageBox::SetHook({});
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelProjectManager::DeleteInstance();
        QelInstallation::Reload();
    }

    // One Apply installs a missing model, updates a changed one and removes a
    // third: the files on disk follow, the table is rebuilt once, the new
    // models are reloaded and reported, and both dialogs close.
    void applyWithDownloadsAndRemovals()
    {
        install(rig);
        install(alpha);
        install(beta);
        QVERIFY(writeFile(speakerFile(QStringLiteral("beta.obj")), content(QStringLiteral("old beta"), 2600)));
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        manager->missingModelList = QStringList{realModel};

        auto w = window();
        QVERIFY(refresh(*w));
        QCOMPARE(table(*w)->rowCount(), 4);
        QCOMPARE(rowOf(*w, QStringLiteral("Test Rigging")), 0);
        QCOMPARE(choices(*w, QStringLiteral("ALPHA")), (QStringList{"No Action", "Remove"}));
        QCOMPARE(choices(*w, QStringLiteral("BETA")), (QStringList{"No Action", "Update", "Remove"}));
        QCOMPARE(choices(*w, realModel), (QStringList{"No Action", "Install"}));
        QVERIFY(messages.isEmpty());

        chooser(*w, QStringLiteral("ALPHA"))->setCurrentText(QStringLiteral("Remove"));
        chooser(*w, QStringLiteral("BETA"))->setCurrentText(QStringLiteral("Update"));
        chooser(*w, realModel)->setCurrentText(QStringLiteral("Install"));
        QStringList downloads = w->downloadList();
        downloads.sort();
        QStringList expected{beta.serverName(".obj"), real.serverName(".obj"), real.serverName(".phy")};
        expected.sort();
        QCOMPARE(downloads, expected);
        QCOMPARE(w->removalList(), QStringList{"alpha.pol3d"});

        QSignalSpy rendered(w.get(), &QelVersionUpdate::render);
        const int before = w->tableRebuilds();
        server->reset();
        button(*w, QStringLiteral("applyBtn"))->click();
        // The download dialog is up with its cancel button; the removal shows its own.
        auto *progress = w->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress && progress->isVisible());
        QCOMPARE(progress->labelText(), QStringLiteral("Downloading files..."));
        QVERIFY(progress->findChild<QPushButton *>());
        QCOMPARE(progress->findChild<QPushButton *>()->text(), QStringLiteral("Cancel"));
        QVERIFY(shown(*w, QStringLiteral("removalProgressDialog")));

        QVERIFY(QTest::qWaitFor([&] { return !w->service()->isBusy(); }, 20000));
        QTest::qWait(100);
        QCOMPARE(w->tableRebuilds(), before + 1);
        QVERIFY(!shown(*w, QStringLiteral("progressDialog")));
        QVERIFY(!shown(*w, QStringLiteral("removalProgressDialog")));
        QVERIFY(w->isVisible());
        QVERIFY(messages.isEmpty());

        QVERIFY(!QFile::exists(speakerFile(QStringLiteral("alpha.pol3d"))));
        QCOMPARE(readFile(speakerFile(QStringLiteral("alpha.obj"))), alpha.files.value(".obj"));
        QCOMPARE(readFile(speakerFile(QStringLiteral("beta.obj"))), beta.files.value(".obj"));
        for (const QString &ext : real.files.keys())
            QCOMPARE(readFile(speakerFile(real.prefix + ext)), real.files.value(ext));
        QStringList requested = server->authorisedPaths();
        requested.sort();
        QStringList paths;
        for (const QString &name : expected)
            paths << QStringLiteral("/%1/%2").arg(FOLDER, name);
        QCOMPARE(requested, paths);

        // The removal reports its model, the batch the models it installed.
        QCOMPARE(rendered.size(), 2);
        QCOMPARE(rendered.first().first().toStringList(), QStringList{"alpha"});
        QStringList installed = rendered.last().first().toStringList();
        installed.sort();
        QStringList changed{QStringLiteral("beta"), real.prefix};
        changed.sort();
        QCOMPARE(installed, changed);
        QVERIFY(manager->Getval(realModel));
        QVERIFY(manager->missingModelList.isEmpty());

        // The rebuilt table shows the new state and nothing left to apply.
        QCOMPARE(choices(*w, QStringLiteral("ALPHA")), (QStringList{"No Action", "Install"}));
        QCOMPARE(choices(*w, QStringLiteral("BETA")), (QStringList{"No Action", "Remove"}));
        QCOMPARE(choices(*w, realModel), (QStringList{"No Action", "Remove"}));
        QVERIFY(!button(*w, QStringLiteral("applyBtn"))->isEnabled());
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("downloadStatusLabel"))->text().isEmpty());
    }

    // OK starts a batch; the user cancels it in the download dialog. The file
    // that arrived stays installed, the window stays open and compares again
    // with a fresh catalogue.
    void cancelledBatchResynchronises()
    {
        install(rig);
        install(alpha);
        install(beta);
        QVERIFY(QFile::remove(speakerFile(QStringLiteral("alpha.pol3d"))));
        QVERIFY(QFile::remove(speakerFile(QStringLiteral("beta.pol3d"))));
        auto w = window();
        QVERIFY(refresh(*w));
        chooser(*w, QStringLiteral("ALPHA"))->setCurrentText(QStringLiteral("Install"));
        chooser(*w, QStringLiteral("BETA"))->setCurrentText(QStringLiteral("Install"));
        QCOMPARE(w->downloadList().size(), 2);

        server->reset();
        server->setFault(QStringLiteral("/%1/%2").arg(FOLDER, beta.serverName(".pol3d")), LocalCatalogServer::Fault::Stalled);
        QSignalSpy batches(w->service(), &QelSpeakerDataSyncService::downloadBatchFinished);
        QSignalSpy fetched(w->service(), &QelSpeakerDataSyncService::fetchFinished);
        QSignalSpy rendered(w.get(), &QelVersionUpdate::render);
        button(*w, QStringLiteral("okBtn"))->click();
        QPointer<QProgressDialog> progress = w->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress && progress->isVisible());
        QVERIFY(QTest::qWaitFor(
            [&] { return readFile(speakerFile(QStringLiteral("alpha.pol3d"))) == alpha.files.value(".pol3d"); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return server->authorisedPaths().size() == 2; }, 20000));
        const int before = w->tableRebuilds();

        QPushButton *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(batches.size(), 1);
        QCOMPARE(batches.first().at(0).toInt(), 1);
        QCOMPARE(batches.first().at(1).toInt(), 2);
        QVERIFY(QTest::qWaitFor([&] { return !w->service()->isBusy() && w->tableRebuilds() > before; }, 20000));
        QTest::qWait(100);

        // Synchronised again: one more catalogue, one more comparison.
        QCOMPARE(fetched.size(), 1);
        QCOMPARE(fetched.first().first().toBool(), true);
        QCOMPARE(server->authorisedPaths().count(QStringLiteral("/%1/catalog.json").arg(FOLDER)), 1);
        QCOMPARE(w->tableRebuilds(), before + 1);
        QCOMPARE(readFile(speakerFile(QStringLiteral("alpha.pol3d"))), alpha.files.value(".pol3d"));
        QVERIFY(!QFile::exists(speakerFile(QStringLiteral("beta.pol3d"))));
        QCOMPARE(choices(*w, QStringLiteral("ALPHA")), (QStringList{"No Action", "Remove"}));
        QCOMPARE(choices(*w, QStringLiteral("BETA")), (QStringList{"No Action", "Install"}));
        // The cancel withdrew the close that OK asked for; no batch reported models.
        QVERIFY(w->isVisible());
        QVERIFY(!w->service()->closeAfterApply);
        QVERIFY(rendered.isEmpty());
        QVERIFY(!shown(*w, QStringLiteral("progressDialog")));
        QVERIFY(messages.isEmpty());

        const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(w->grab().save(QDir(dir).filePath(QStringLiteral("version_update_after_cancel.png"))));
    }

    void loadingDialogCloses_data()
    {
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("builtIn");
        // The built-in list's note tells of the failed request: no box.
        QTest::newRow("failed request") << true << 0 << true;
        QTest::newRow("empty catalogue") << false << 0 << false;
    }

    // The loading dialog ends with its step whatever the step found; a failed
    // request with no catalogue stored lists the built-in product line, which
    // the window's note tells (no box); an empty catalogue leaves an empty
    // table.
    void loadingDialogCloses()
    {
        QFETCH(bool, serverFails);
        QFETCH(int, warnings);
        QFETCH(bool, builtIn);
        if (serverFails)
            server->setFault(QStringLiteral("/%1/catalog.json").arg(FOLDER), LocalCatalogServer::Fault::ServerError);
        else
            server->publish(FOLDER, {});
        auto w = window();
        button(*w, QStringLiteral("refreshBtn"))->click();
        auto *loading = w->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(loading && loading->isVisible());
        QCOMPARE(loading->labelText(), QStringLiteral("Speaker Data Loading..."));
        QVERIFY(QTest::qWaitFor([&] { return !w->service()->isBusy(); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !shown(*w, QStringLiteral("progressDialog")); }, 5000));
        QCOMPARE(messages.size(), warnings);
        if (warnings)
            QCOMPARE(messages.first().text, QStringLiteral("Please check network connection"));
        QCOMPARE(w->service()->isBuiltInCatalogue(), builtIn);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("builtInNoteLabel"))->isVisible(), builtIn);
        int listed = 0;
        if (builtIn) {
            // The rigging set's row and one row per catalogue model.
            listed = 1;
            for (const QelProductCatalogFamily &family : QelProductDefinition::BuiltIn().catalogFamilies)
                listed += family.models.size();
        }
        QCOMPARE(table(*w)->rowCount(), listed);
        if (!builtIn)
            QVERIFY(!button(*w, QStringLiteral("applyBtn"))->isEnabled());
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TestVersionUpdateSync)
#include "tst_version_update_sync.moc"
