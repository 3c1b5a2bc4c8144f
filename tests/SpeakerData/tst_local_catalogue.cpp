// The loudspeaker-data update window against a local catalogue folder, as
// keld-speaker-data writes it and where the program looks for it when the
// installation names no catalogue server: a few models of the product line,
// their ".obj" and ".phy" files made by the data generator (small stand-ins
// for the directivity files, whose real size is far beyond a test's), read
// through a "file" address. The window lists the models that are not
// installed, installs one with its progress dialog and removes it again; a
// start-up run without a catalogue folder logs one line and shows nothing.
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "CatalogueBytes.h"
#include "LogTail.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QUrl>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds the path an installed file has in the program's speaker data folder, the folder that
// init() empties before each test.
QString localCatalogueSpeakerFile(const QString &name)
{
    return QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).filePath(name);
}

} // namespace

// Runs against a catalogue that initTestCase() generates and publishes once and that all tests
// share. What is installed from it does not carry over, because init() recreates the speaker data
// folder before each test and each data row.
class TestLocalCatalogue : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    // Opened once in initTestCase(). A test that reads it calls mark() first, so lines written
    // earlier do not count.
    LogTail log;
    // Filled by the message box hook instead of boxes being shown. An empty list at the end of a
    // test means the window reported nothing to the user.
    QList<QelShownMessage> messages;
    // Display names and file prefixes of the catalogue's models.
    QStringList names;
    // Runs parallel to names: prefixes[i] belongs to names[i], so the two may only be appended to
    // together.
    QStringList prefixes;
    QString staging;

    static QTableWidget *table(QelVersionUpdate &w) { return w.findChild<QTableWidget *>(QStringLiteral("tableWidget")); }
    // Column 0 holds labels set as cell widgets rather than table items, so the search compares
    // label texts. It gives -1 when no row shows the name, which chooser() turns into a null
    // pointer.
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
    // A model without a row yields an empty list instead of a crash, so a comparison with the
    // expected choices fails with a readable difference.
    static QStringList choices(QelVersionUpdate &w, const QString &name)
    {
        QStringList out;
        QComboBox *combo = chooser(w, name);
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // The rebuild count is taken before the click. An idle service alone would not prove that the
    // table was filled again, so the wait also needs the count to rise, for at most 20 seconds.
    static bool refresh(QelVersionUpdate &w)
    {
        const int before = w.tableRebuilds();
        w.findChild<QPushButton *>(QStringLiteral("refreshBtn"))->click();
        return QTest::qWaitFor([&] { return !w.service()->isBusy() && w.tableRebuilds() > before; }, 20000);
    }
    // Waits only until the service is idle, not for a table rebuild. The caller runs the event
    // loop a little longer before it reads the table.
    static bool apply(QelVersionUpdate &w)
    {
        w.findChild<QPushButton *>(QStringLiteral("applyBtn"))->click();
        return QTest::qWaitFor([&] { return !w.service()->isBusy(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        log.open();
        // An installation that names no catalogue server.
        const QString ini = work.filePath(QStringLiteral("installation.ini"));
        {
            // The inner scope matters: QSettings writes its file at the latest when it is
            // destroyed, so the file is complete before Reload() reads it.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("Secrets/FilePassword"), QStringLiteral("VornKelsad"));
        }
        QelInstallation::Reload(ini);
        // A catalog.txt left by an earlier run would act as an override of the catalogue address,
        // and the default folder would not be used.
        QFile::remove(QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("catalog.txt")));
        // The standard account's folder: the link the tool makes.
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY(project && project->projectSettings);
        project->projectSettings->applicationMode = 2;

        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QVERIFY(definition.IsLoaded());
        const QelProductNames productNames;
        for (const QelProductCatalogFamily &family : definition.catalogFamilies) {
            for (const QString &name : family.models) {
                const QelProductModel *model = definition.Model(name);
                // Takes the first three models that are not default models and whose prefix maps
                // back to the same display name. A model whose prefix is listed under another name
                // is passed over, so name and prefix identify each other.
                if (model && names.size() < 3 && !definition.defaultModels.contains(model->FilePrefix())
                    && productNames.filePrefixMap.value(model->FilePrefix()) == name) {
                    names << name;
                    prefixes << model->FilePrefix();
                }
            }
        }
        // The tests index into names and prefixes without further checks, so set-up stops here if
        // the definition yields fewer than three models.
        QCOMPARE(names.size(), 3);
        staging = work.filePath(QStringLiteral("staging"));
        QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
        QString error;
        // Generation runs without directivity files. The loop below writes small ones by hand,
        // which must happen before the staging folder is published.
        QVERIFY2(generator.Generate(staging, true, QelSpeakerDataGenerator::Directivity::None, true, nullptr, &error),
                 qPrintable(error));
        // The bytes depend on the prefix, so each model gets its own content. The install test
        // calls content() with the same arguments to compare the installed file with what was
        // staged.
        for (const QString &prefix : prefixes)
            QVERIFY(writeFile(QDir(staging).filePath(prefix + QStringLiteral(".pol3d")),
                              content(prefix + QStringLiteral(" directivity"), 5000)));
        // Passing names limits the published catalogue to the three chosen models, although the
        // staging folder was generated from the whole definition.
        QVERIFY2(generator.PublishCatalogue(staging, QelSpeakerDataSyncService::DefaultCatalogueFolder(), &names, &error),
                 qPrintable(error));
        QVERIFY(QFileInfo(QDir(QelSpeakerDataSyncService::DefaultCatalogueFolder()).filePath(
                              QStringLiteral("catalog_standard/catalog.json")))
                    .isFile());

        // Records each box and answers it with Ok, so no test waits for a user. The lambda holds
        // this, which is why cleanupTestCase() clears the hook again.
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            messages << m;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).removeRecursively();
        QVERIFY(QDir().mkpath(QelUISettings::GetInstance()->getAppSpeakerDataDir()));
        messages.clear();
    }

    void cleanupTestCase()
    {
        QelMessageBox::SetHook({});
        // The catalogue was published to the program's default folder, not into the temporary
        // directory, so it has to be removed explicitly.
        QDir(QelSpeakerDataSyncService::DefaultCatalogueFolder()).removeRecursively();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelProjectManager::DeleteInstance();
        // Reads the installation settings without the test's path, so that nothing refers to the
        // ini file in the temporary directory any more.
        QelInstallation::Reload();
    }

    // Follows one model through the whole cycle: offered for installation, installed, offered for
    // removal, removed and offered again. A second model is checked half-way, to show that only
    // the chosen one changed.
    void listsInstallsAndRemovesFromTheFolder()
    {
        QelVersionUpdate w;
        w.show();
        QVERIFY(refresh(w));
        QVERIFY2(w.service()->catalogAddress().startsWith(QStringLiteral("file:///")),
                 qPrintable(w.service()->catalogAddress()));
        QVERIFY(w.service()->catalogAddress().endsWith(QStringLiteral("/catalog_standard/catalog.json")));
        for (const QString &name : names)
            QCOMPARE(choices(w, name), (QStringList{"No Action", "Install"}));
        QVERIFY(messages.isEmpty());

        chooser(w, names[0])->setCurrentText(QStringLiteral("Install"));
        // Clicked directly and not through apply(), which returns only when the work is over. The
        // progress dialog has to be found while the service is still running, so it must exist as
        // soon as the click returns.
        w.findChild<QPushButton *>(QStringLiteral("applyBtn"))->click();
        auto *progress = w.findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress);
        QCOMPARE(progress->labelText(), QStringLiteral("Downloading files..."));
        QVERIFY(QTest::qWaitFor([&] { return !w.service()->isBusy(); }, 20000));
        // Gives the event loop another 100 ms after the service goes idle, so that a late message
        // box or table update is seen by the checks below.
        QTest::qWait(100);
        // value(0) gives an empty message when the list is empty, so building the failure text
        // does no harm when the check passes.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        for (const QString &ext : {QStringLiteral(".obj"), QStringLiteral(".phy"), QStringLiteral(".pol3d")}) {
            const QString installed = localCatalogueSpeakerFile(prefixes[0] + ext);
            QVERIFY2(QFileInfo(installed).size() > 0, qPrintable(installed));
        }
        QCOMPARE(readFile(localCatalogueSpeakerFile(prefixes[0] + QStringLiteral(".pol3d"))),
                 content(prefixes[0] + QStringLiteral(" directivity"), 5000));
        // There is no refresh() in between: the table must have updated itself after the
        // installation.
        QCOMPARE(choices(w, names[0]), (QStringList{"No Action", "Remove"}));
        QCOMPARE(choices(w, names[1]), (QStringList{"No Action", "Install"}));
        QDir shots(qEnvironmentVariable("KELD_SCREENSHOT_DIR"));
        // A picture is saved only when the environment variable names a folder; an ordinary run
        // writes none.
        if (!qEnvironmentVariableIsEmpty("KELD_SCREENSHOT_DIR"))
            w.grab().save(shots.filePath(QStringLiteral("local_catalogue_installed.png")));

        chooser(w, names[0])->setCurrentText(QStringLiteral("Remove"));
        QVERIFY(apply(w));
        QTest::qWait(100);
        QVERIFY(!QFile::exists(localCatalogueSpeakerFile(prefixes[0] + QStringLiteral(".pol3d"))));
        QCOMPARE(choices(w, names[0]), (QStringList{"No Action", "Install"}));
        QVERIFY(messages.isEmpty());
    }

    // Without any catalogue configured (no address, no override, no catalogue folder) the
    // start-up run says nothing at the general level: nothing was there to fetch. A configured
    // catalogue that cannot be fetched (an override naming a folder that is not there) ends
    // the run in one general line. Nothing is shown either way.
    void failedStartUpRun_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("no catalogue configured") << false;
        QTest::newRow("a catalogue that cannot be fetched") << true;
    }
    // Moves the catalogue folder aside for one start-up run and puts it back afterwards, since the
    // folder is shared by the whole class.
    void failedStartUpRun()
    {
        QFETCH(bool, configured);
        const QString root = QelSpeakerDataSyncService::DefaultCatalogueFolder();
        const QString aside = root + QStringLiteral(".aside");
        QVERIFY(QDir().rename(root, aside));
        const QString override = QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("catalog.txt"));
        if (configured) {
            QFile file(override);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QUrl::fromLocalFile(aside + QStringLiteral(".gone")).toString(QUrl::FullyEncoded).toUtf8() + '\n');
        }
        // With debug lines off, only lines of the general level reach the log, and those are what
        // the two rows compare.
        QelUISettings::GetInstance()->SetEnableDebugLogs(false);
        log.mark();
        QelVersionUpdate w;
        // The call reports true in both rows, even when there is no catalogue; the outcome shows
        // only in the log.
        QVERIFY(w.Synch(true));
        QVERIFY(QTest::qWaitFor([&] { return !w.service()->isBusy(); }, 20000));
        QTest::qWait(100);
        // Read before debug lines are switched on again, so that none of them can slip into the
        // list.
        const QStringList lines = log.messages();
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        QFile::remove(override);
        // The folder is back before the comparisons below. These leave the function when they
        // fail, and the next row needs the folder in order to rename it.
        QVERIFY(QDir().rename(aside, root));
        if (configured)
            QCOMPARE(lines, QStringList{QStringLiteral("Auto Update of Speaker Data files failed: the catalogue could not be fetched.")});
        else
            QCOMPARE(lines, QStringList());
        QVERIFY(messages.isEmpty());
    }
};

// The window and its dialogs need a full QApplication, which this macro creates; the guiless
// variant would not do.
QTEST_MAIN(TestLocalCatalogue)
#include "tst_local_catalogue.moc"
