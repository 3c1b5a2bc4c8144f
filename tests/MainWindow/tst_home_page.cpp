#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"

#include <QtTest>

// The main window under a real (virtual) display: shown maximised with its
// title, a question answered through the message-box hook while it is up, and
// the orderly exit that saves the settings and closes the log.
class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void showAskAndClose()
    {
        QelUISettings *settings = QelUISettings::GetInstance();
        QelLogWriter::GetWriter()->Init();
        const QString log = QelLogWriter::GetWriter()->GetLogFilePath();
        const QString settingsFile = settings->getAppDataLocalDir() + QStringLiteral("/settings.xml");
        QFile::remove(settingsFile);
        const QString temp = settings->getAppTempDir();
        QVERIFY(QFileInfo(temp).isDir());

        auto *window = new QelHomePage(nullptr);
        window->setWindowTitle(settings->GetDetailedVersionString());
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QStringLiteral("QelHomePage"));
        QVERIFY(window->isMaximized());
        QCOMPARE(window->windowTitle(), settings->GetDetailedVersionString());
        window->ShowWelcomeOnLaunch();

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

        settings->SetDistanceUnit(QStringLiteral("Feet"));
        QVERIFY(window->close());
        QVERIFY(QFileInfo(settingsFile).size() > 0);
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY(logFile.readAll().trimmed().endsWith("> KELD 3D End"));

        delete window;
        QVERIFY(!QFileInfo::exists(temp));

        QelUISettings::ResetInstance();
        QCOMPARE(QelUISettings::GetInstance()->getDistanceUnit(), QStringLiteral("Feet"));
    }
};

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
