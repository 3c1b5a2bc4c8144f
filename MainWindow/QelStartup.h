// The start of the program shared by main and the tests that start the
// program's window as main does: what is set before the application object
// exists, the application's preparation once it exists (settings, folders,
// the run's log, locale, style sheet and font), and the main window built,
// shown and asking its first question. Static operations only; GUI thread.
#pragma once

class QApplication;
class QIcon;
class QelHomePage;
class QStringList;

class QelStartup
{
public:
    QelStartup() = delete;

    // Before the application object: the views' surface format, high-DPI
    // scaling, the application's name and version; SIGXFSZ ignored, so that
    // a file-size limit fails a write instead of ending the program.
    static void BeforeApplication();

    // Once the application object exists: the settings (their start-up
    // problems join earlyProblems, each told on standard error and logged),
    // the log with the software and hardware lines,
    // the locale, the style sheet and the font.
    static void PrepareApplication(QApplication &app, const QStringList &earlyProblems);
    // The look the program starts with: the application's style sheet and
    // font and the windows' icon (part of PrepareApplication; benchmarks
    // measure windows under it).
    static void ApplyLook(QApplication &app);
    // The program's icon at the icon theme's sizes, 16 to 256 pixels: a dark mark
    // on a light tile with a dark rim, bolder and without the word mark up to 24.
    static QIcon ProgramIcon();

    // The quit signals (QelQuitSignals) of a program that starts its main window: a shown
    // main window closes as on Exit; before that, the running event loops end (a box of the
    // start closes) and StartMainWindow ends the start.
    static void InstallQuitSignals();

    // The main window, titled with the version and shown maximised; the
    // settings file created when there is none and the welcome choice made.
    // First, where the display's OpenGL is older than the views need, a box says what they
    // need and what it found, and no window is built (exitCode 1). A box says which private
    // temporary folders failed and why where the program has none. An installed program then
    // writes the product line's loudspeaker data where the user's folder lacks them
    // (QelSpeakerDataFirstStart); a build tree's come from keld-speaker-data (scripts/run).
    // A box says once when the installation file's FilePassword opens none of the data. The
    // caller owns the window. Null, with no window left, when the application was told to end
    // (a quit signal, a log-out) during any of that, a box or the window's construction
    // included (exitCode 0): the caller then ends with exitCode.
    static QelHomePage *StartMainWindow(int *exitCode = nullptr);

    // "keld3d --check-installation" (QelCommandLine): whether the program finds what it needs
    // at run time (its resources folder, the meshing module, the template projects, the
    // installation file and its file password against the installed data, a private temporary
    // folder, an OpenGL context of the version the views need), and, where OpenGL serves, the
    // main window opened, its views drawing, and closed again; one line each on standard
    // output as it is found, starting "KELD 3D check: ", the last "passed" or "failed". Says
    // how much loudspeaker data a first start would write, and writes none; its test noise
    // goes into its temporary folder. Runs beside a running program (before the
    // single-instance guard). Returns the exit code: 0 when passed.
    static int CheckInstallation();

    // Before the check's application object: a platform that cannot start (no display)
    // ends the check with a line saying so and exit code 1, instead of Qt's abort; the
    // settings the check makes keep its test noise in its temporary folder.
    static void BeforeCheckApplication(int argc, char *argv[]);
    // Before a plain start's application object: a platform that cannot start (no display)
    // ends the program with the check's line on standard error ("KELD 3D: display: ...") and
    // exit code 1, instead of Qt's abort. AfterStartApplication gives Qt's fatal messages back
    // to their previous handler once the application object stands.
    static void BeforeStartApplication(int argc, char *argv[]);
    static void AfterStartApplication();

    // A start that found the program running: says so on standard error and,
    // where there is a display to show it on, in a message box above every
    // other window that closes by itself after timeoutMs; no log.
    static constexpr int kAlreadyRunningTimeoutMs = 30000;
    static void TellAlreadyRunning(int timeoutMs = kAlreadyRunningTimeoutMs);
};
