// The main window's side of the loudspeaker-data update: the network test, the
// start-up run, the Help menu command and the first-installation opener.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelNetworkCheck.h"
#include "SpeakerData/QelVersionUpdate.h"


bool QelHomePage::IsConnectedToNetwork()
{
    return QelNetworkCheck::IsConnected();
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
