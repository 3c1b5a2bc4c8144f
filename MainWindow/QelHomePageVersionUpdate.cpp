// The main window's side of the loudspeaker-data update: the network test, the
// start-up run, the Help menu command and the first-installation opener.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelNetworkCheck.h"
#include "MainWindow/QelVersionUpdate.h"


bool QelHomePage::IsConnectedToNetwork()
{
    return QelNetworkCheck::IsConnected();
}

QelVersionUpdate *QelHomePage::VersionUpdateWindow()
{
    if (versionUpdate)
        return versionUpdate;
    versionUpdate = new QelVersionUpdate;
    connect(versionUpdate, &QelVersionUpdate::render, this, &QelHomePage::SystemObjectsRefresh);
    return versionUpdate;
}

void QelHomePage::DisplayVersionUpdate()
{
    QelVersionUpdate *window = VersionUpdateWindow();
    window->show();
    window->Synch(false);
}

void QelHomePage::ShowVersionUpdateDlg()
{
    VersionUpdateWindow()->SetFirstInstallation(true);
    DisplayVersionUpdate();
}

void QelHomePage::UpdateSpeakerDataFiles()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files Initiated."));
    VersionUpdateWindow()->Synch(true);
}
