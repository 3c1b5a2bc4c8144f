#include "MainWindow/QelStartup.h"

#include "Application/QelBuildVersion.h"
#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelQuitSignals.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelSpeakerDataFirstStart.h"
#include "Prediction/QelGmshModule.h"
#include "Prediction/QelMeshWorkerPool.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
#include <QSurfaceFormat>
#include <QSvgRenderer>
#include <QVector>
#include <QSysInfo>
#include <QVTKOpenGLNativeWidget.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Momentum scrolling is a macOS switch; other platforms have nothing to turn off.
void disableMomentumScroll()
{
}

QString operatingSystemName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("Mac");
    if (kernel == QLatin1String("linux"))
        return QStringLiteral("Linux");
    return kernel;
}

void logStartup(const QString &message, QEL_LOG_LEVELS level = QEL_LOG_GENERAL)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// Start-up faults the user must hear of even when no log can be kept.
void tellOnStandardError(const QString &message)
{
    std::fprintf(stderr, "KELD 3D: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

// What the platform's OpenGL gives against what the views need.
struct OpenGLFound
{
    bool enough = false;
    bool contextMade = false;
    QString needed; // "3.2"
    QString found;  // "3.1 (llvmpipe ...)", or why no context was made
};

// Whether an OpenGL context of the views' format can be made and made current, and of the
// version the views need: VTK's views end the program inside their first draw on less.
OpenGLFound findOpenGL()
{
    OpenGLFound result;
    const QSurfaceFormat wanted = QSurfaceFormat::defaultFormat();
    result.needed = QStringLiteral("%1.%2").arg(wanted.majorVersion()).arg(wanted.minorVersion());
    QOpenGLContext context;
    context.setFormat(wanted);
    QOffscreenSurface surface;
    surface.setFormat(wanted);
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface)) {
        result.found = QStringLiteral("no context can be made on the platform \"%1\"").arg(QGuiApplication::platformName());
        return result;
    }
    result.contextMade = true;
    // The version the driver itself states: some platforms (offscreen) report the format
    // asked for rather than the one made.
    const QSurfaceFormat made = context.format();
    QPair<int, int> version(made.majorVersion(), made.minorVersion());
    const auto *versionText = reinterpret_cast<const char *>(context.functions()->glGetString(GL_VERSION));
    const QRegularExpressionMatch stated =
        QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)")).match(QString::fromLatin1(versionText ? versionText : ""));
    if (stated.hasMatch())
        version = qMakePair(stated.captured(1).toInt(), stated.captured(2).toInt());
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    result.found = QStringLiteral("%1.%2 (%3)")
                       .arg(version.first)
                       .arg(version.second)
                       .arg(QString::fromLatin1(renderer ? renderer : "unknown renderer"));
    context.doneCurrent();
    result.enough = version >= qMakePair(wanted.majorVersion(), wanted.minorVersion());
    return result;
}

// The check's line on OpenGL.
QString openGLLine(const OpenGLFound &gl)
{
    if (gl.enough)
        return QStringLiteral("OpenGL: ") + gl.found;
    if (!gl.contextMade)
        return QStringLiteral("OpenGL: %1; the views cannot draw").arg(gl.found);
    return QStringLiteral("OpenGL: %1, the views need %2").arg(gl.found, gl.needed);
}

// The file password in force (the installation file's FilePassword, or the built-in one where
// it sets none) against the loudspeaker data installed and the template projects: the plain
// statement when it does not open them, else empty. Before the first start writes the data
// (beforeWriting), the files that writing replaces (the install's own, written with another
// password) are left out; otherwise they are counted, and the statement says the next start
// writes them again. templatesUnopened (optional) tells whether the templates were the fault.
QString filePasswordProblem(const QelUISettings &settings, bool beforeWriting, bool *templatesUnopened = nullptr)
{
    if (templatesUnopened)
        *templatesUnopened = false;
    // Templates that are there but none of which deciphers: the password is not the
    // installation's, and nothing should be written with it.
    const QString templates = QDir::cleanPath(settings.getTemplatesPath());
    if (settings.GetTemplateList().isEmpty() && !QelTempFolder::GetPrivateTempRoot().isEmpty()
        && !QDir(templates).entryList({QStringLiteral("*.keld")}, QDir::Files).isEmpty()) {
        if (templatesUnopened)
            *templatesUnopened = true;
        return QelInstallation::FilePasswordMismatch(templates);
    }
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    if (definition.models.isEmpty())
        return QString();
    const QString folder = settings.getAppSpeakerDataDir();
    const QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
    QStringList unopened = generator.UnopenedData(folder);
    const QStringList rewritten = generator.Pending(folder, QelSpeakerDataGenerator::Directivity::Defaults);
    int ownUnopened = 0;
    for (int i = unopened.size() - 1; i >= 0; --i) {
        if (!rewritten.contains(unopened.at(i)))
            continue;
        ++ownUnopened;
        if (beforeWriting)
            unopened.removeAt(i);
    }
    if (unopened.isEmpty())
        return QString();
    QString problem = QelInstallation::FilePasswordMismatch(QelSpeakerDataGenerator::NameFiles(folder, unopened));
    if (ownUnopened > 0)
        problem += QStringLiteral("; the next start writes the %1 of them that KELD 3D wrote again").arg(ownUnopened);
    return problem;
}

// Prints a line of the installation check at once (a fault further on leaves the lines
// before it) and logs it.
void tellCheckLine(const QString &line)
{
    std::fprintf(stdout, "KELD 3D check: %s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    logStartup(QStringLiteral("Installation check: ") + line);
}

// The main window's shown OpenGL views that hold no context after their first show.
int viewsThatCannotDraw(const QWidget &window)
{
    const QList<QOpenGLWidget *> views = window.findChildren<QOpenGLWidget *>();
    int failing = 0;
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        failing = 0;
        for (const QOpenGLWidget *view : views)
            if (view->isVisible() && !view->isValid())
                ++failing;
    } while (failing > 0 && waited.elapsed() < 3000);
    return failing;
}

} // namespace

void QelStartup::BeforeApplication()
{
    // A file-size limit (ulimit -f) would end the program at the first write
    // past it, losing the design; ignored, the write fails instead and the
    // writer reports "File too large" and keeps the previous file.
    std::signal(SIGXFSZ, SIG_IGN);
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setApplicationName(QStringLiteral("KELD 3D"));
    QApplication::setApplicationVersion(QelBuildVersion::Version());
    // The installed desktop entry (share/applications/keld3d.desktop), which
    // the desktop matches the windows to for their icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("keld3d"));
}

void QelStartup::PrepareApplication(QApplication &app, const QStringList &earlyProblems)
{
    QStringList startupProblems = earlyProblems;
    if (!QelInstallation::Problem().isEmpty())
        startupProblems << QelInstallation::Problem();
    QelUISettings *settings = QelUISettings::GetInstance();
    startupProblems << settings->GetStartupProblems();
    // The settings made the program's temporary folder: where none could be made, which
    // folders failed and why.
    const QString noTempFolder = QelTempFolder::NoFolderMessage();
    if (!noTempFolder.isEmpty())
        startupProblems << noTempFolder;
    for (const QString &problem : qAsConst(startupProblems))
        tellOnStandardError(problem);
    // Qt's plug-ins come from Qt's own folders alone: the program ships none, and a folder
    // beside its prefix (for /usr/bin, /Plugins; for a prefix in /tmp, a folder any local user
    // can make) would load whatever code is put there.

    QelLogWriter::GetWriter()->Init();
    logStartup(QStringLiteral("Logging level: General"));
    logStartup(QStringLiteral("Software and Hardware Information..."));
    logStartup(settings->GetDetailedVersionString());
    logStartup(QStringLiteral("Operating system: ") + operatingSystemName());
    logStartup(QStringLiteral("Version: ") + QSysInfo::productVersion());
    logStartup(QStringLiteral("CPU arch: ") + QSysInfo::buildCpuArchitecture());
    for (const QString &problem : qAsConst(startupProblems))
        logStartup(problem, QEL_LOG_ERROR);
    if (noTempFolder.isEmpty() && !QelTempFolder::Problem().isEmpty())
        logStartup(QStringLiteral("The usual private temporary folder cannot be used (%1); KELD 3D works in %2")
                       .arg(QelTempFolder::Problem(), QelTempFolder::GetUserTempRoot()),
                   QEL_LOG_ERROR);

    disableMomentumScroll();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ApplyLook(app);
}

QIcon QelStartup::ProgramIcon()
{
    // Drawn at the icon theme's sizes, as the installed icons are (keld-gen-app-icons); the
    // window manager picks from them (_NET_WM_ICON) for title bars, task bars and switchers.
    QSvgRenderer icon(QStringLiteral(":/Images/keld3d_icon.svg"));
    QSvgRenderer small(QStringLiteral(":/Images/keld3d_icon_small.svg"));
    QIcon result;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QSvgRenderer &drawing = size <= 24 ? small : icon;
        if (!drawing.isValid())
            continue;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        result.addPixmap(QPixmap::fromImage(image));
    }
    return result;
}

void QelStartup::ApplyLook(QApplication &app)
{
    QApplication::setWindowIcon(ProgramIcon());

    QFile styleFile(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QByteArray style;
    if (styleFile.open(QIODevice::ReadOnly))
        style = styleFile.readAll();
    const int end = style.indexOf('\0');
    app.setStyleSheet(QString::fromLatin1(end >= 0 ? style.left(end) : style));

    // Where "Helvetica Neue" is not installed, Qt's font matching picks its fallback.
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    QApplication::setFont(font);
}

void QelStartup::InstallQuitSignals()
{
    // Being told to end (log-out, Ctrl+C) takes the main window's orderly exit. Before the
    // window is shown (the first start's writing of the loudspeaker data, a box of the
    // start, the window being built) every running event loop ends, which closes a box as
    // well; the start asks after each step whether it was told to end (QelQuitSignals).
    QelQuitSignals::Install([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *home = qobject_cast<QelHomePage *>(window);
            if (home && home->isVisible()) {
                home->close();
                return;
            }
        }
        QApplication::quit();
    });
}

QelHomePage *QelStartup::StartMainWindow(int *exitCode)
{
    if (exitCode)
        *exitCode = 0;
    // The views draw with VTK, which ends the program inside the first draw of a context
    // older than it needs: said before anything is built or written.
    const OpenGLFound gl = findOpenGL();
    if (!gl.enough) {
        logStartup(openGLLine(gl), QEL_LOG_ERROR);
        tellOnStandardError(openGLLine(gl));
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QObject::tr("KELD 3D cannot draw its views on this display: they need OpenGL %1 "
                                               "or newer, and the display gives %2.\nStart KELD 3D on a display "
                                               "whose graphics driver offers OpenGL %1.")
                                       .arg(gl.needed, gl.found),
                                   QString());
        if (exitCode && !QelQuitSignals::Requested())
            *exitCode = 1;
        return nullptr;
    }
    QelUISettings *settings = QelUISettings::GetInstance();
    const QString noTempFolder = QelTempFolder::NoFolderMessage();
    if (!noTempFolder.isEmpty()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, noTempFolder, QString());
        if (QelQuitSignals::Requested())
            return nullptr;
    }
    // Once, at the start, before anything is written with it: the file password in force
    // that does not open the template projects or the data the start leaves in place.
    const bool writes = QelInstallation::Installed();
    bool templatesUnopened = false;
    const QString password = filePasswordProblem(*settings, writes, &templatesUnopened);
    // A password that opens none of the installation's templates is not the installation's:
    // loudspeaker data written with it would be unreadable once it is mended.
    const bool writeData = writes && !templatesUnopened;
    if (!password.isEmpty()) {
        logStartup(password, QEL_LOG_ERROR);
        if (writes && !writeData)
            logStartup(QStringLiteral("Speaker Data: not written, the file password in force opens no template project"),
                       QEL_LOG_ERROR);
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, password, QString());
        if (QelQuitSignals::Requested())
            return nullptr;
    }
    // Before the window, which reads the loudspeaker data as it is built.
    if (writeData
        && QelSpeakerDataFirstStart::Run(settings->getAppSpeakerDataDir()) == QelSpeakerDataFirstStart::Outcome::Quit)
        return nullptr;
    std::unique_ptr<QelHomePage> mainWindow(new QelHomePage(nullptr));
    // Told to end while a box of the window's construction was up.
    if (QelQuitSignals::Requested())
        return nullptr;
    mainWindow->UpdateWindowTitle();
    mainWindow->showMaximized();

    QFile settingsFile(settings->getAppDataLocalDir() + QStringLiteral("/settings.xml"));
    if (!settingsFile.exists()) {
        logStartup(QStringLiteral("Settings XML file does not exists."), QEL_LOG_DEBUG);
        if (settingsFile.open(QIODevice::ReadWrite))
            mainWindow->ShowWelcomeOnLaunch();
    } else if (settingsFile.open(QIODevice::ReadOnly)) {
        logStartup(QStringLiteral("In main() -> Show Welcome Dialog."), QEL_LOG_DEBUG);
        mainWindow->ShowWelcomeOnLaunch();
    } else {
        logStartup(QStringLiteral("Settings XML file not found."), QEL_LOG_DEBUG);
    }
    return mainWindow.release();
}

void QelStartup::TellAlreadyRunning(int timeoutMs)
{
    const QString text = QStringLiteral("KELD 3D is already running.");
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // The box comes up above the running program's windows (which it leaves
    // alone) and ends the process when answered, or after the time-out when
    // nobody is there to answer it.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QelMessageBox::ShowAboveOthers(QEL_MESSAGE_INFORMATION, text, timeoutMs);
}

int QelStartup::CheckInstallation()
{
    QelUISettings *settings = QelUISettings::GetInstance();
    bool passed = true;
    const auto fail = [&passed](const QString &line) {
        passed = false;
        tellCheckLine(line);
    };
    tellCheckLine(QStringLiteral("resources: %1 (%2)")
                      .arg(QelInstallation::ResourcesPath(),
                           QelInstallation::Installed() ? QStringLiteral("install tree") : QStringLiteral("build tree")));

    QString moduleError;
    if (QelGmshModule::Calls(&moduleError))
        tellCheckLine(QStringLiteral("meshing module: %1 loaded").arg(QelGmshModule::DefaultPath()));
    else
        fail(QStringLiteral("meshing module: ") + moduleError);
    // A prediction meshes its faces in these processes; without them it meshes on one core.
    QString mesherSaid;
    if (QelMeshWorkerPool::CheckOneFace(mesherSaid))
        tellCheckLine(QStringLiteral("meshing process: ") + mesherSaid);
    else
        fail(QStringLiteral("meshing process: ") + mesherSaid);

    // The templates the welcome page lists: those that decipher into a project.
    const QString templates = QDir::cleanPath(settings->getTemplatesPath());
    const int readable = settings->GetTemplateList().size();
    if (readable > 0)
        tellCheckLine(QStringLiteral("template projects: %1 in %2").arg(readable).arg(templates));
    else
        fail(QStringLiteral("template projects: none readable in %1").arg(templates));

    const QString speakerData = settings->getAppSpeakerDataDir();
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    if (definition.models.isEmpty()) {
        fail(QStringLiteral("loudspeaker data: the product definition could not be read"));
    } else {
        const QStringList pending = QelSpeakerDataGenerator(definition, QelInstallation::FilePassword())
                                        .Pending(speakerData, QelSpeakerDataGenerator::Directivity::Defaults);
        tellCheckLine(pending.isEmpty() ? QStringLiteral("loudspeaker data: present in %1").arg(speakerData)
                                        : QStringLiteral("loudspeaker data: %1 files to write at the first start into %2")
                                              .arg(pending.size())
                                              .arg(speakerData));
    }

    // The administrator's file: read or refused, and its file password against the data.
    if (!QelInstallation::Problem().isEmpty())
        fail(QStringLiteral("installation file: ") + QelInstallation::Problem());
    const QString password = filePasswordProblem(*settings, false);
    if (!password.isEmpty())
        fail(QStringLiteral("installation file: ") + password);

    const QString noTempFolder = QelTempFolder::NoFolderMessage();
    if (!noTempFolder.isEmpty())
        fail(QStringLiteral("temporary folder: ") + noTempFolder);

    const OpenGLFound gl = findOpenGL();
    if (gl.enough)
        tellCheckLine(openGLLine(gl));
    else
        fail(openGLLine(gl));

    // The window only where its views can draw: VTK ends the program inside the first draw
    // of an older context.
    if (!gl.enough) {
        fail(QStringLiteral("main window: not opened, its views need OpenGL %1").arg(gl.needed));
    } else {
        const std::unique_ptr<QelHomePage> window(new QelHomePage(nullptr));
        window->UpdateWindowTitle();
        window->show();
        QCoreApplication::processEvents();
        tellCheckLine(QStringLiteral("main window: opened (%1)").arg(window->windowTitle()));
        const int failing = viewsThatCannotDraw(*window);
        if (failing > 0)
            fail(QStringLiteral("main window: %1 of its views cannot draw").arg(failing));
    }
    QCoreApplication::processEvents();
    tellCheckLine(passed ? QStringLiteral("passed") : QStringLiteral("failed"));
    return passed ? 0 : 1;
}

namespace {

// The platform the application object will start: -platform on the command line, else
// QT_QPA_PLATFORM, else Qt's default; without its options (after ':') and, of a list, the
// first.
QString chosenPlatform(int argc, char *argv[])
{
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            platform = QString::fromLocal8Bit(argv[i + 1]);
    platform = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    return platform.isEmpty() ? QStringLiteral("xcb") : platform;
}

// The platform's last warning before a fatal start: the reason Qt gives (for xcb, "could not
// connect to display").
QString &lastPlatformWarning()
{
    static QString warning;
    return warning;
}

// The platform's warnings a plain start holds back until its application object stands.
QVector<QPair<QByteArray, QString>> &heldPlatformWarnings()
{
    static QVector<QPair<QByteArray, QString>> held;
    return held;
}

QtMessageHandler &previousCheckHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

// Whether the display is the installation check's (its lines on standard output) or a plain
// start's (a line on standard error).
bool &displayForCheck()
{
    static bool check = false;
    return check;
}

[[noreturn]] void endWithoutDisplay(const QString &why)
{
    if (displayForCheck()) {
        std::fprintf(stdout, "KELD 3D check: display: %s\nKELD 3D check: failed\n", why.toLocal8Bit().constData());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "KELD 3D: display: %s\n", why.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    std::_Exit(1);
}

void checkMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QString reason = lastPlatformWarning().isEmpty() ? message.section(QLatin1Char('\n'), 0, 0)
                                                              : lastPlatformWarning();
        endWithoutDisplay(QStringLiteral("the platform cannot start: ") + reason);
    }
    const bool platform = context.category && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtWarningMsg && platform)
        lastPlatformWarning() = message;
    // A plain start says the platform's reason in its one line; the platform's messages are
    // told once the application object stands.
    if (platform && !displayForCheck()) {
        heldPlatformWarnings() << qMakePair(QByteArray(context.category), message);
        return;
    }
    if (previousCheckHandler())
        previousCheckHandler()(type, context, message);
}

} // namespace

namespace {

// A platform that cannot start ends the program with a line saying why, not in Qt's abort.
void guardDisplay(int argc, char *argv[], bool check)
{
    displayForCheck() = check;
    const QString platform = chosenPlatform(argc, argv);
    if (platform == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("DISPLAY"))
        endWithoutDisplay(QStringLiteral("none: DISPLAY is not set, and the platform \"xcb\" needs an X display"));
    previousCheckHandler() = qInstallMessageHandler(checkMessageHandler);
}

} // namespace

void QelStartup::BeforeStartApplication(int argc, char *argv[])
{
    guardDisplay(argc, argv, false);
}

void QelStartup::AfterStartApplication()
{
    qInstallMessageHandler(previousCheckHandler());
    previousCheckHandler() = nullptr;
    for (const auto &held : qAsConst(heldPlatformWarnings()))
        QMessageLogger(nullptr, 0, nullptr, held.first.constData()).warning("%s", qUtf8Printable(held.second));
    heldPlatformWarnings().clear();
}

void QelStartup::BeforeCheckApplication(int argc, char *argv[])
{
    guardDisplay(argc, argv, true);
    // The check leaves the home as it was: its test noise goes into its temporary folder.
    QelUISettings::UseTemporaryAudioData();
}
