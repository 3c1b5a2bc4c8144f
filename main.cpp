// KELD 3D: design tool for sound-reinforcement systems. Brings the process from
// its first instruction to the event loop: one instance per user, settings and
// folders, the run's log, the look of the application and the main window.
#include "Application/QelCommandLine.h"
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
    // The usage, the version and a mistaken command line end here, before anything starts.
    const QelCommandLine::Result commandLine = QelCommandLine::ParseAndTell(argc, argv);
    if (commandLine.action == QelCommandLine::Action::Exit)
        return commandLine.exitCode;
    QelStartup::BeforeApplication();
    if (commandLine.action == QelCommandLine::Action::CheckInstallation)
        QelStartup::BeforeCheckApplication(argc, argv);
    else
        QelStartup::BeforeStartApplication(argc, argv);

    QApplication app(argc, argv);
    if (commandLine.action != QelCommandLine::Action::CheckInstallation)
        QelStartup::AfterStartApplication();
    // The program's own temporary folder goes at its end (the installation
    // check's too), after the main window (declared later, destroyed first);
    // other programs' folders stay.
    struct OwnTempFolderRemoval
    {
        ~OwnTempFolderRemoval() { QelTempFolder::RemoveOwnFolder(); }
    } ownTempFolderRemoval;
    // The check runs beside a running program as well: it writes no settings and no
    // loudspeaker data, only its own log.
    if (commandLine.action == QelCommandLine::Action::CheckInstallation) {
        QelStartup::PrepareApplication(app, QStringList());
        return QelStartup::CheckInstallation();
    }
    // A second start ends here, before it writes anything: it only says that
    // the program runs already.
    QelSingleInstanceGuard instance(100);
    if (!instance.IsPrimary()) {
        QelStartup::TellAlreadyRunning();
        return 0;
    }
    QStringList startupProblems;
    if (!instance.Problem().isEmpty())
        startupProblems << instance.Problem();
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Being told to end (log-out, Ctrl+C) ends the program from every moment of the start
    // and takes the main window's orderly exit once it is shown.
    QelStartup::InstallQuitSignals();

    QelStartup::PrepareApplication(app, startupProblems);
    // Null when told to end during the start (the first start's writing of the loudspeaker
    // data, a box), or when the display cannot draw the views.
    int startExitCode = 0;
    const std::unique_ptr<QelHomePage> mainWindow(QelStartup::StartMainWindow(&startExitCode));
    if (!mainWindow)
        return startExitCode;
    // Told to end while the welcome question was up: the window has closed already.
    if (QelQuitSignals::Requested())
        return 0;

    return app.exec();
}
