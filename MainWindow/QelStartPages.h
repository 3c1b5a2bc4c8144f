// The main window's one way to its two start pages: the welcome page and the
// project-properties dialog that names a new project. Both pages belong to
// the program's start dialogs; the window reaches them only through this
// seam, so whoever provides the pages (the start dialogs once they are
// built, a test's stand-in meanwhile) installs them with SetPages and
// answers every request. Without pages installed no page exists: nothing
// is shown, no page is active and the requests do nothing. Static
// operations only; GUI thread.
#pragma once

class QAbstractButton;
class QWidget;

class QelStartPages
{
public:
    QelStartPages() = delete;

    // What the main window asks of the installed pages.
    class Pages
    {
    public:
        virtual ~Pages() = default;
        // The welcome page's window; null when there is none.
        virtual QWidget *WelcomePage() = 0;
        // Its check button that selects the page's recent list; null when
        // there is none.
        virtual QAbstractButton *RecentButton() = 0;
        // Tells the page that the program, not the user, closes it.
        virtual void SetCloseTriggered(bool byProgram) = 0;
        // Unchecks the page's choice buttons.
        virtual void UncheckChoices() = 0;
        // Hides the page's recent and template lists.
        virtual void HideLists() = 0;
        // The project-properties dialog; null when there is none.
        virtual QWidget *ProjectProperties() = 0;
        // The dialog's two new-project switches: a new file is to be
        // created, and the dialog names a new project (false: it edits the
        // open project's properties).
        virtual void SetFileCreateNew(bool createNew) = 0;
        virtual void SetNewProjectFlag(bool newProject) = 0;
    };

    // Not owned; null removes them.
    static void SetPages(Pages *pages);
    static Pages *Current();

    // The welcome page, or null.
    static QWidget *WelcomePage();
    // The welcome page exists and is the active window.
    static bool IsWelcomePageActive();
    // The program closes the welcome page (marked as its doing first).
    static void CloseWelcomePage();
    // The page's choice buttons unchecked; with hideLists its lists hidden too.
    static void ResetWelcomePage(bool hideLists);
    // The project-properties dialog named for a new project (with
    // createFile, also in new-file mode) and shown; false when there is no
    // dialog.
    static bool ShowNewProjectProperties(bool createFile);
};
