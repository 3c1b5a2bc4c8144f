// KELD 3D: design tool for sound-reinforcement systems. Brings the process from
// its first instruction to the event loop: one instance per user, settings and
// folders, the run's log, the look of the application and the main window.
#include "Application/QelQuitSignals.h"
#include "Application/QelSingleInstanceGuard.h"
#include "Application/QelTempFolder.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelStartup.h"

#include <QApplication>
#include <QStringList>

#include <memory>

int main(int argc, char *argv[])
{
    QelStartup::BeforeApplication();

    QApplication app(argc, argv);
    // A second start ends here, before it writes anything: it only says that
    // the program runs already.
    QelSingleInstanceGuard instance(100);
    if (!instance.IsPrimary()) {
        QelStartup::TellAlreadyRunning();
        return 0;
    }
    // The program's own temporary folder goes at its end, after the main
    // window (declared later, destroyed first); other programs' folders stay.
    struct OwnTempFolderRemoval
    {
        ~OwnTempFolderRemoval() { QelTempFolder::RemoveOwnFolder(); }
    } ownTempFolderRemoval;
    QStringList startupProblems;
    if (!instance.Problem().isEmpty())
        startupProblems << instance.Problem();
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Being told to end (log-out, Ctrl+C) takes the main window's orderly exit;
    // the request is served by the event loop, so it waits until the window exists.
    QelQuitSignals::Install([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *home = qobject_cast<QelHomePage *>(window)) {
                home->close();
                return;
            }
        }
        QApplication::quit();
    });

    QelStartup::PrepareApplication(app, startupProblems);
    if (QCoreApplication::arguments().contains(QLatin1String(QelStartup::CHECK_INSTALLATION_OPTION)))
        return QelStartup::CheckInstallation();
    const std::unique_ptr<QelHomePage> mainWindow(QelStartup::StartMainWindow());

    return app.exec();
}
