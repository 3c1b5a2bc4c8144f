// The main window's side of the loudspeaker-data update: the network test, the
// start-up run, the Help menu command and the first-installation opener.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "SpeakerData/QelVersionUpdate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkInterface>

bool QelHomePage::IsConnectedToNetwork()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &candidate : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = candidate.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !candidate.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void QelHomePage::createHelpMenu()
{
    // The rest of the menu bar arrives with the commands it offers.
    menuBar()->setObjectName(QStringLiteral("menubar"));
    menuHelp = menuBar()->addMenu(tr("Help"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    actionCheck_for_updates = new QAction(tr("Check For Updates..."), this);
    actionCheck_for_updates->setObjectName(QStringLiteral("actionCheck_for_updates"));
    menuHelp->addAction(actionCheck_for_updates);
    connect(actionCheck_for_updates, &QAction::triggered, this, &QelHomePage::DisplayVersionUpdate);
}

void QelHomePage::DisplayVersionUpdate()
{
    if (!versionUpdate)
        return;
    versionUpdate->show();
    versionUpdate->Synch(false);
}

void QelHomePage::ShowVersionUpdateDlg()
{
    if (!versionUpdate)
        return;
    versionUpdate->SetFirstInstallation(true);
    DisplayVersionUpdate();
}

void QelHomePage::UpdateSpeakerDataFiles()
{
    if (!versionUpdate)
        return;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files Initiated."));
    versionUpdate->Synch(true);
}
