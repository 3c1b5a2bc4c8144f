// The main window. Built once by main with no parent and shown maximised; its
// orderly exit (closing the window) saves the settings, closes the log and
// ends the event loop, and its destructor removes the application's
// temporary folder. The panels, views and dialogs arrive with their own parts.
#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QelImportGraphics;
class QelImportKeldXT;
class QelVersionUpdate;

class QelHomePage : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelHomePage(QWidget *parent = nullptr);
    ~QelHomePage() override;

    // Opens the welcome page when the ShowWelcomePage setting is on, otherwise
    // the properties of a new project.
    void ShowWelcomeOnLaunch();

    // True when some network interface is up, is not a loopback interface and
    // has an address; no server is contacted.
    static bool IsConnectedToNetwork();

    // The options asked before a drawing import and before an older-project
    // import; one each, children of the main window, kept for its life.
    QelImportGraphics *importGraphicsDialog = nullptr;
    QelImportKeldXT *importKeldXTDialog = nullptr;

    // The loudspeaker-data update window, made once by the constructor
    // without parent and owned by the main window.
    QelVersionUpdate *versionUpdate = nullptr;

public slots:
    // Help menu "Check For Updates...": shows the update window and starts a
    // synchronisation the user follows.
    void DisplayVersionUpdate();
    // Opens the update window for a first installation, which preselects the
    // default models.
    void ShowVersionUpdateDlg();
    // The start-up run: a silent synchronisation of the installed data.
    void UpdateSpeakerDataFiles();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createHelpMenu();

    QMenu *menuHelp = nullptr;
    QAction *actionCheck_for_updates = nullptr;
};
