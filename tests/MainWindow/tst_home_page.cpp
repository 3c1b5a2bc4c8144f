#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Import/Window/QelImportGraphics.h"
#include "Import/Window/QelImportKeldXT.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStartup.h"
#include "MainWindow/QelVersionUpdate.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// No catalogue server is configured in the tests: without an installation
// address the only way to one is this override file, which must not exist.
void removeCatalogueOverride()
{
    QFile::remove(QelUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/catalog.txt"));
}

QStringList logLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        lines << QString::fromUtf8(line.mid(line.indexOf("> ") + 2));
    return lines;
}

} // namespace

// The main window under a real (virtual) display: shown maximised with its
// title, a question answered through the message-box hook while it is up, the
// start-up run of the loudspeaker-data update, the Help menu's update command,
// the first-installation opener, and the orderly exit that saves the settings
// and closes the log.
class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    // A start that finds the program running tells the user on the display
    // (and on standard error) before it ends.
    void secondStartSaysTheProgramRuns()
    {
        QList<QelShownMessage> shown;
        QelMessageBox::SetHook([&shown](const QelShownMessage &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        QelStartup::TellAlreadyRunning();
        QelMessageBox::SetHook({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_INFORMATION);
        QCOMPARE(shown[0].title, QStringLiteral("KELD 3D"));
        QCOMPARE(shown[0].text, QStringLiteral("KELD 3D is already running."));
    }

    // Without a hook the box itself comes up: above the other windows and
    // active, the running window left as it was; answered it lets the start
    // end, and unanswered it closes by itself after the time-out.
    void secondStartBoxComesUpAboveAndEnds_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("nobody answers") << false;
    }
    void secondStartBoxComesUpAboveAndEnds()
    {
        QFETCH(bool, answered);
        QWidget running;
        running.setObjectName(QStringLiteral("runningWindow"));
        running.setGeometry(40, 40, 400, 300);
        running.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running));
        running.activateWindow();
        const QRect before = running.geometry();
        bool seen = false;
        bool onTop = false;
        bool active = false;
        QTimer probe;
        probe.setInterval(20);
        connect(&probe, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || box->objectName() != QLatin1String("QelMessageBox"))
                    continue;
                if (!seen) {
                    seen = true;
                    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    QCOMPARE(box->text(), QStringLiteral("KELD 3D is already running."));
                }
                active = active || QApplication::activeWindow() == box;
                if (answered && active)
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        probe.start();
        // A generous time-out where the box is answered; a short one where
        // nobody does.
        QelStartup::TellAlreadyRunning(answered ? 20000 : 500);
        probe.stop();
        QVERIFY(seen);
        QVERIFY(onTop);
        QVERIFY(active);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox *>(widget) || !widget->isVisible());
        QVERIFY(running.isVisible());
        QCOMPARE(running.geometry(), before);
    }

    void showAskAndClose()
    {
        QelUISettings *settings = QelUISettings::GetInstance();
        QelLogWriter::GetWriter()->Init();
        const QString log = QelLogWriter::GetWriter()->GetLogFilePath();
        const QString settingsFile = settings->getAppDataLocalDir() + QStringLiteral("/settings.xml");
        QFile::remove(settingsFile);
        const QString temp = settings->getAppTempDir();
        QVERIFY(QFileInfo(temp).isDir());
        removeCatalogueOverride();

        auto *window = new QelHomePage(nullptr);
        // The update window is made by the start-up run on a network, else
        // when first asked for; a window of its own, not shown, made once.
        const bool online = QelHomePage::IsConnectedToNetwork();
        QCOMPARE(window->versionUpdate != nullptr, online);
        QelVersionUpdate *update = window->VersionUpdateWindow();
        QVERIFY(update);
        QCOMPARE(window->VersionUpdateWindow(), update);
        QVERIFY(!update->parent());
        QVERIFY(update->isHidden());
        // The two import option dialogs are the window's own, made once when
        // first asked for, not shown.
        QVERIFY(!window->importGraphicsDialog && !window->importKeldXTDialog);
        QVERIFY(window->ImportGraphicsDialog());
        QCOMPARE(window->ImportGraphicsDialog(), window->importGraphicsDialog);
        QCOMPARE(window->importGraphicsDialog->parent(), static_cast<QObject *>(window));
        QVERIFY(window->importGraphicsDialog->isHidden());
        QVERIFY(window->ImportKeldXTDialog());
        QCOMPARE(window->ImportKeldXTDialog(), window->importKeldXTDialog);
        QCOMPARE(window->importKeldXTDialog->parent(), static_cast<QObject *>(window));
        QVERIFY(window->importKeldXTDialog->isHidden());
        // On a network the start-up run is silent and, with no server
        // configured, requests nothing; it has ended before the window closes.
        QCOMPARE(window->versionUpdate->service()->isBusy(), online);
        window->setWindowTitle(settings->GetDetailedVersionString());
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QStringLiteral("QelExpressSettings"));
        QVERIFY(window->isMaximized());
        QCOMPARE(window->windowTitle(), settings->GetDetailedVersionString());
        window->ShowWelcomeOnLaunch();
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("home_page.png"))));

        QList<QelShownMessage> asked;
        QelMessageBox::SetHook([&asked](const QelShownMessage &m) {
            asked << m;
            return QMessageBox::No;
        });
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, QStringLiteral("Save changes?"), QStringLiteral("KELD 3D"));
        QelMessageBox::SetHook({});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Save changes?"));
        QCOMPARE(QelMessageBox::reply, int(QMessageBox::No));
        QVERIFY(window->isVisible());

        QTRY_VERIFY(!window->versionUpdate->service()->isBusy());
        QVERIFY(!window->versionUpdate->service()->isSilent());
        QVERIFY(window->versionUpdate->isHidden());

        settings->SetDistanceUnit(QStringLiteral("Feet"));
        QVERIFY(window->close());
        QVERIFY(QFileInfo(settingsFile).size() > 0);
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY(logFile.readAll().trimmed().endsWith("> KELD 3D End"));
        const QStringList lines = logLines(log);
        QCOMPARE(lines.contains(QStringLiteral("Auto Update of Speaker Data files Initiated.")), online);
        // No catalogue configured in the test's home (no address, no catalogue folder): the
        // start-up run has nothing to fetch and says nothing of a failure.
        QVERIFY(!lines.contains(QStringLiteral("Auto Update of Speaker Data files failed: the catalogue could not be fetched.")));
        QCOMPARE(lines.filter(QStringLiteral("KELD 3D End")).size(), 1);

        delete window;
        QVERIFY(!QFileInfo::exists(temp));

        QelUISettings::ResetInstance();
        QCOMPARE(QelUISettings::GetInstance()->getDistanceUnit(), QStringLiteral("Feet"));
    }

    // The start-up run asked for directly: logged, silent, nothing shown.
    void startUpRunIsSilent()
    {
        QelLogWriter::GetWriter()->Init();
        const QString log = QelLogWriter::GetWriter()->GetLogFilePath();
        removeCatalogueOverride();
        QList<QelShownMessage> shown;
        QelMessageBox::SetHook([&shown](const QelShownMessage &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        QelHomePage window;
        QTRY_VERIFY(!window.VersionUpdateWindow()->service()->isBusy());
        window.UpdateSpeakerDataFiles();
        QVERIFY(window.versionUpdate->service()->isSilent());
        QTRY_VERIFY(!window.versionUpdate->service()->isSilent());
        QelMessageBox::SetHook({});
        QVERIFY(shown.isEmpty());
        QVERIFY(window.versionUpdate->isHidden());
        QVERIFY(!window.versionUpdate->findChild<QProgressDialog *>());
        QVERIFY(logLines(log).contains(QStringLiteral("Auto Update of Speaker Data files Initiated.")));
        QelLogWriter::DeleteWriter();
    }

    void checkForUpdates_data()
    {
        QTest::addColumn<bool>("firstInstallation");
        QTest::newRow("Help menu") << false;
        QTest::newRow("first installation") << true;
    }

    // "Check For Updates..." in the Help menu, and the first-installation
    // opener: the update window shows, a run the user follows starts (here it
    // fails: no server is configured, the user is told, the loading display
    // closes) and the table is built from the stored catalogue; only the
    // first installation preselects the default models it offers.
    void checkForUpdates()
    {
        QFETCH(bool, firstInstallation);
        removeCatalogueOverride();
        QelHomePage window;
        QTRY_VERIFY(!window.VersionUpdateWindow()->service()->isBusy());
        const QStringList defaults = window.versionUpdate->service()->defaultModels();
        QCOMPARE(defaults.size(), 4);
        QJsonArray speakers;
        for (const QString &prefix : defaults + QStringList{QStringLiteral("other")})
            speakers.append(QJsonObject{{"name", prefix}, {"prefix", prefix},
                                        {"obj", QJsonObject{{"checksum", "abcd"}, {"size", 10}, {"updated", "2026-12-01"}}}});
        const QJsonObject catalog{{"rigging", QJsonObject{{"name", "Rigging"}, {"parts", QJsonArray()}}},
                                  {"speaker_families", QJsonArray{QJsonObject{{"name", "F"}, {"speakers", speakers}}}}};
        QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).removeRecursively();
        QFile stored(window.versionUpdate->service()->localCatalogPath());
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(QJsonDocument(QJsonObject{{"catalog", catalog}}).toJson());
        stored.close();

        QList<QelShownMessage> shown;
        QelMessageBox::SetHook([&shown](const QelShownMessage &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        if (firstInstallation) {
            window.ShowVersionUpdateDlg();
        } else {
            QMenu *help = window.menuBar()->findChild<QMenu *>(QStringLiteral("menuHelp"));
            QVERIFY(help);
            QCOMPARE(help->title(), QStringLiteral("Help"));
            QAction *check = window.findChild<QAction *>(QStringLiteral("actionCheck_for_updates"));
            QVERIFY(check);
            QCOMPARE(check->text(), QStringLiteral("Check For Updates..."));
            QVERIFY(help->actions().contains(check));
            check->trigger();
        }
        QelVersionUpdate *update = window.versionUpdate;
        QVERIFY(update->isVisible());
        QVERIFY(!update->service()->isSilent());
        QTRY_VERIFY(!update->service()->isBusy());
        QelMessageBox::SetHook({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Please check network connection"));
        QTRY_VERIFY(!update->findChild<QProgressDialog *>());

        auto *table = update->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 5);
        QStringList chosen;
        for (int row = 0; row < 5; ++row)
            chosen << qobject_cast<QComboBox *>(table->cellWidget(row, 2))->currentText();
        const QString preselected = firstInstallation ? QStringLiteral("Install") : QStringLiteral("No Action");
        QCOMPARE(chosen, (QStringList{preselected, preselected, preselected, preselected, "No Action"}));
        // The flag serves one table only.
        QVERIFY(!update->service()->firstInstallation);
        update->close();
        QVERIFY(update->isHidden());
    }
};

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
