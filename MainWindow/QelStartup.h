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

    // The main window, titled with the version and shown maximised; the
    // settings file created when there is none and the welcome choice made.
    // An installed program first writes the product line's loudspeaker data
    // where the user's folder lacks them (QelSpeakerDataFirstStart); a build
    // tree's come from keld-speaker-data (scripts/run). The caller owns the
    // window. Null, with no window built, when the application was told to end during the
    // first start's writing (a quit signal, a log-out): the caller then ends.
    static QelHomePage *StartMainWindow();

    // "keld3d --check-installation" (QelCommandLine): whether the program finds what it needs
    // at run time (its resources folder, the meshing module, the template projects, an OpenGL
    // context of the version the views need), and the main window opened, its views drawing,
    // and closed again; one line each on standard output, starting "KELD 3D check: ", the last
    // "passed" or "failed". Says how much loudspeaker data a first start would write, and
    // writes none. Runs beside a running program (before the single-instance guard). Returns
    // the exit code: 0 when passed.
    static int CheckInstallation();

    // A start that found the program running: says so on standard error and,
    // where there is a display to show it on, in a message box above every
    // other window that closes by itself after timeoutMs; no log.
    static constexpr int kAlreadyRunningTimeoutMs = 30000;
    static void TellAlreadyRunning(int timeoutMs = kAlreadyRunningTimeoutMs);
};
