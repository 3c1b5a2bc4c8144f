// The main window's help: the Help menu's links and the small "Help" pop-ups
// of the status bar, the layer tree and the other areas. On a network the
// online help site (an installation setting) is opened; without one, the pages
// installed in the "Help" folder of the application-data folder, where a page
// that is missing is put back from the program's own copy first.
#include "MainWindow/QelHomePage.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelAboutKELD3D.h"
#include "Dialogs/QelLicenseAgreement.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelUrlOpener.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QString helpFolder = QStringLiteral("Help");
const QString contextHelpFolder = QStringLiteral("KELD_3D_Help");

// A page name is a plain file name: it never leaves its help folder.
bool isPlainPageName(const QString &page)
{
    return !page.isEmpty() && page == QFileInfo(page).fileName() && page != QLatin1String("..")
           && !page.contains(QLatin1Char('\\'));
}

// The local file of a help page below the application-data folder ("Help",
// then the subfolder when one is given); the program's own copy is put there
// first when the file is missing. Empty for a name that is not plain.
QString localHelpFile(const QString &subfolder, const QString &page)
{
    if (!isPlainPageName(page))
        return QString();
    const QString relative = subfolder.isEmpty() ? page : subfolder + QLatin1Char('/') + page;
    const QString path = QDir(QelUISettings::GetInstance()->getAppDataLocalDir())
                             .filePath(helpFolder + QLatin1Char('/') + relative);
    if (!QFileInfo::exists(path)) {
        const QString bundled = QStringLiteral(":/Help/") + relative;
        if (QFile::exists(bundled) && QDir().mkpath(QFileInfo(path).absolutePath()) && QFile::copy(bundled, path))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther);
    }
    return path;
}

// The failure text of a page that could not be opened, with where the page is,
// so that the user can open it by hand.
QString failureWithPlace(const QString &failure, const QString &place)
{
    return failure + QStringLiteral("\n\nThe page is at ") + place;
}

// The local page; a desktop that takes no program for it (no browser) is told
// with the warning of the help link and the page's path.
void openLocalHelp(const QString &subfolder, const QString &page)
{
    const QString path = localHelpFile(subfolder, page);
    if (path.isEmpty())
        return;
    if (!QelUrlOpener::Open(QUrl::fromLocalFile(path)))
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   failureWithPlace(QStringLiteral("Unable to open the Help Link"), path), QString());
}

// On a network the address, with the warning or critical text when it cannot
// be opened; returns whether the machine was on a network.
bool openOnline(const QString &address, QelMessageType failureKind, const QString &failure)
{
    if (!QelHomePage::IsConnectedToNetwork())
        return false;
    if (!QelUrlOpener::Open(QUrl(address)))
        QelMessageBox::ShowMessage(failureKind, failure, QString());
    return true;
}

// A page that is only online: off the network its failure text says so and
// names the address.
void openOnlineOnly(const QString &address, QelMessageType failureKind, const QString &failure)
{
    if (!openOnline(address, failureKind, failure))
        QelMessageBox::ShowMessage(failureKind,
                                   failure + QStringLiteral("\n\nThere is no network connection. The page is at ")
                                       + address,
                                   QString());
}

} // namespace

void QelHomePage::ConnectHelpMenu()
{
    connect(ui->actionHelp_Contents, &QAction::triggered, this, &QelHomePage::onActionHelpContentsTriggered);
    connect(ui->actionRelease_notes, &QAction::triggered, this, &QelHomePage::onActionReleaseNotesTriggered);
    connect(ui->actionAbout_Rigging_Safety_Limits_Analysis, &QAction::triggered, this,
            &QelHomePage::onActionRiggingSafetyLimitsTriggered);
    connect(ui->actionAbout_KELD_3D, &QAction::triggered, this, &QelHomePage::onActionAboutKELD3DTriggered);
    connect(ui->actionEULA, &QAction::triggered, this, &QelHomePage::onActionEULATriggered);
    connect(sideBarUi->treeWidget, &QelTreeWidget::layerHelpClicked, this, &QelHomePage::ShowLayersHelpLink);
}

void QelHomePage::onActionHelpContentsTriggered()
{
    helpBaseUrl = QelInstallation::HelpSiteAddress();
    helpPage = QStringLiteral("index.html");
    if (!openOnline(helpBaseUrl, QEL_MESSAGE_WARNING, QStringLiteral("Unable to open the Help Link")))
        openLocalHelp(QString(), helpPage);
}

void QelHomePage::onActionReleaseNotesTriggered()
{
    openOnlineOnly(QelInstallation::ReleaseNotesAddress(), QEL_MESSAGE_ERROR,
               QStringLiteral("Unable to open the Release Notes Link."));
}

void QelHomePage::onActionRiggingSafetyLimitsTriggered()
{
    openOnlineOnly(QelInstallation::RiggingSafetyLimitsAddress(), QEL_MESSAGE_ERROR,
               QStringLiteral("Unable to open the Rigging Safety Limits Analysis Link."));
}

QMenu *QelHomePage::ShowHelpPopup(QMouseEvent *event, const QString &page, const QString &objectName)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(objectName);
    // Each press makes a new menu: without this every one would stay a child
    // of the window until it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    helpPage = page;
    helpAction = menu->addAction(QStringLiteral("Help"));
    connect(helpAction, &QAction::triggered, this, &QelHomePage::HomePageHelp);
    menu->popup(event ? event->screenPos().toPoint() : QCursor::pos());
    return menu;
}

void QelHomePage::ShowStatusBarHelp(QMouseEvent *event)
{
    ShowHelpPopup(event, QelConst::HELP_STATUS_BAR, QStringLiteral("statusBarHelpMenu"));
}

void QelHomePage::ShowLayersHelpLink(QMouseEvent *event)
{
    ShowHelpPopup(event, QelConst::HELP_LAYERS, QStringLiteral("layersHelpMenu"));
}

void QelHomePage::HomePageHelp()
{
    // Online the site itself is opened: its pages are not laid out by the
    // names of the local ones.
    if (!openOnline(helpBaseUrl, QEL_MESSAGE_WARNING, QStringLiteral("Unable to open the Help Link")))
        openLocalHelp(contextHelpFolder, helpPage);
}

QelAboutKELD3D *QelHomePage::AboutDialog()
{
    if (!aboutDialog)
        aboutDialog = new QelAboutKELD3D;
    return aboutDialog;
}

QelLicenseAgreement *QelHomePage::LicenceAgreementWindow()
{
    if (!licenceAgreement)
        licenceAgreement = new QelLicenseAgreement;
    return licenceAgreement;
}

void QelHomePage::onActionAboutKELD3DTriggered()
{
    AboutDialog()->show();
}

void QelHomePage::onActionEULATriggered()
{
    LicenceAgreementWindow()->show();
}
