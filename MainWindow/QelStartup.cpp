#include "MainWindow/QelStartup.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QSurfaceFormat>
#include <QSysInfo>
#include <QVTKOpenGLNativeWidget.h>

#include <csignal>
#include <cstdio>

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
    QApplication::setApplicationVersion(QStringLiteral(KELD_VERSION));
}

void QelStartup::PrepareApplication(QApplication &app, const QStringList &earlyProblems)
{
    QStringList startupProblems = earlyProblems;
    QelUISettings *settings = QelUISettings::GetInstance();
    startupProblems << settings->GetStartupProblems();
    for (const QString &problem : qAsConst(startupProblems))
        tellOnStandardError(problem);
    QCoreApplication::addLibraryPath(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../.."))
                                         .absolutePath()
                                     + QStringLiteral("/Plugins"));

    QelLogWriter::GetWriter()->Init();
    logStartup(QStringLiteral("Logging level: General"));
    logStartup(QStringLiteral("Software and Hardware Information..."));
    logStartup(settings->GetDetailedVersionString());
    logStartup(QStringLiteral("Operating system: ") + operatingSystemName());
    logStartup(QStringLiteral("Version: ") + QSysInfo::productVersion());
    logStartup(QStringLiteral("CPU arch: ") + QSysInfo::buildCpuArchitecture());
    for (const QString &problem : qAsConst(startupProblems))
        logStartup(problem, QEL_LOG_ERROR);

    disableMomentumScroll();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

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

QelHomePage *QelStartup::StartMainWindow()
{
    QelUISettings *settings = QelUISettings::GetInstance();
    auto *mainWindow = new QelHomePage(nullptr);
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
    return mainWindow;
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
