// The main window's auto-splay window: made once at start-up without parent
// and connected to the bridge's slots, opened from the Tools menu with the
// flown systems and the prediction planes they cut, filled again after a
// move from the window, and let go of a project's systems when that project
// closes or stops being the active one.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Insert/QelAutoSplay.h"
#include "Project/LSIntersectionData.h"
#include "Project/QelProject.h"
#include "ui_QelHomePage.h"

#include <QAction>

void QelHomePage::CreateAutoSplayDialog()
{
    autoSplayDialog = new QelAutoSplay;
    connect(autoSplayDialog, &QelAutoSplay::PerformAutosplay, this, &QelHomePage::PerformAutosplay);
    connect(autoSplayDialog, &QelAutoSplay::UpdateSpeakerFromAutosplay, this, &QelHomePage::UpdateSpeakerFromAutosplay);
    connect(autoSplayDialog, &QelAutoSplay::AutoSplayPredictBtnClicked, this, &QelHomePage::OnPredictButtonClicked);
    connect(ui->actionAuto_Splay, &QAction::triggered, this, &QelHomePage::onActionAutoSplayTriggered);
}

void QelHomePage::DeleteAutoSplayDialog()
{
    delete autoSplayDialog;
    autoSplayDialog = nullptr;
}

void QelHomePage::setCreateAutoSplayUI(bool reset)
{
    if (autoSplayDialog)
        autoSplayDialog->setCreateAutoSplayUI(reset);
}

void QelHomePage::ForgetAutoSplaySystems(bool switched)
{
    if (!autoSplayDialog)
        return;
    autoSplayDialog->ForgetSystems();
    if (switched)
        setCreateAutoSplayUI(true);
}

bool QelHomePage::RepopulateAutoSplay()
{
    if (!currentProject || !autoSplayDialog)
        return false;
    QList<QelObject *> found;
    QMap<QString, std::vector<LSIntersectionData>> cuts;
    const bool rearFound = currentProject->CollectIntersectingListeningSurfaces(found, cuts);
    if (found.isEmpty())
        return false;
    const ListOfObjects systems(found.begin(), found.end());
    SpeakerSysLSIntersectionDataMap planes;
    for (auto entry = cuts.cbegin(); entry != cuts.cend(); ++entry)
        planes[entry.key()] = entry.value();
    autoSplayDialog->SetIsRearLoudspeakerFound(rearFound);
    autoSplayDialog->PopulateData(systems, planes);
    return true;
}

void QelHomePage::onActionAutoSplayTriggered()
{
    if (!currentProject || !autoSplayDialog)
        return;
    autoSplayDialog->UpdateCurrentSpeaker(QString());
    if (RepopulateAutoSplay())
        autoSplayDialog->show();
}
