#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "Import/QelImportGraphics.h"
#include "Import/QelImportKeldXT.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelVTKOutputWindow.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "SpeakerData/QelVersionUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>

#include <cstdio>

QelHomePage::QelHomePage(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("QelHomePage"));
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelHomePage::QelHomePage()"));
    // VTK stays silent from here on; callers that care observe their objects.
    QelVTKOutputWindow::GetInstance();

    QWidget *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    createHelpMenu();
    // The hub is made here, on the GUI thread, before any worker exists.
    QelObjectPropertiesMapper::GetSharedInstance();
    QelStatusBar *statusStrip = QelStatusBar::GetStatusBar(this);
    setStatusBar(statusStrip);
    connect(statusStrip, &QelStatusBar::StatusHelp, this,
            [this](QMouseEvent *mouseEvent) { menuHelp->popup(mouseEvent->globalPos()); });

    importGraphicsDialog = new QelImportGraphics(this);
    importKeldXTDialog = new QelImportKeldXT(this);
    versionUpdate = new QelVersionUpdate;

    // Check folders of the template projects left from the settings' start.
    const QString tempRoot = QelTempFolder::GetPrivateTempRoot();
    if (!tempRoot.isEmpty())
        QDir(tempRoot + QStringLiteral("/projects")).removeRecursively();

    // Last step: without a network nothing is started and nothing is said.
    if (IsConnectedToNetwork())
        UpdateSpeakerDataFiles();

    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- QelHomePage::QelHomePage()"));
}

QelHomePage::~QelHomePage()
{
    QelStatusBar::DeleteStatusBar();
    QelVTKOutputWindow::DeleteVTKErrorInstance();
    QelObjectPropertiesMapper::DeleteSharedInstance();
    delete versionUpdate;
    versionUpdate = nullptr;
    QelUISettings::GetInstance()->RemoveAppTempDirectory();
}

void QelHomePage::ShowWelcomeOnLaunch()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelHomePage::ShowWelcomeOnLaunch()"));
    // The welcome page and the new-project dialog are not part of the program yet.
}

void QelHomePage::closeEvent(QCloseEvent *event)
{
    // The log says why; standard error makes sure the user hears of it too.
    QString error;
    if (!QelUISettings::GetInstance()->SaveSettings(&error))
        std::fprintf(stderr, "KELD 3D: the settings were not saved: %s\n", error.toLocal8Bit().constData());
    QelLogWriter::DeleteWriter();
    event->accept();
    QApplication::quit();
}
