#include "Application/QelCommandLine.h"

#include "Application/QelBuildVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Options the application object reads itself (QGuiApplication, QApplication and the xcb
// platform), with a value or without; hidden from the usage.
const char *const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "geometry", "qwindowicon", "icon",
                                           "qwindowtitle", "title", "session", "display", "name", "style",
                                           "stylesheet", "qmljsdebugger"};
const char *const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Written out rather than Qt's, which names the binary through the application object that
// does not exist yet.
const char kUsage[] = "Usage: keld3d [--check-installation]\n"
                      "       keld3d --help | --version\n"
                      "KELD 3D: design tool for sound-reinforcement systems. It takes no file argument:\n"
                      "projects are opened from its welcome page and its File menu.\n"
                      "\n"
                      "Options:\n"
                      "  --check-installation  Check that the program finds what it needs (its\n"
                      "                        resources, the meshing module, the template projects,\n"
                      "                        OpenGL for the views), say so and end; exit 0 when it\n"
                      "                        does, 1 when not.\n"
                      "  -h, --help            Print this usage and end.\n"
                      "  -v, --version         Print the version and end.\n"
                      "\n"
                      "Qt's own options (-platform, -display, -style, ...) are taken as well.\n";

} // namespace

QelCommandLine::Result QelCommandLine::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption check(QString::fromLatin1(CHECK_INSTALLATION_OPTION + 2));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(check);
    for (const char *name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    Result result;
    QString mistake;
    if (!parser.parse(arguments))
        mistake = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        mistake = QStringLiteral("takes no file argument: %1").arg(parser.positionalArguments().first());
    if (!mistake.isEmpty()) {
        result.action = Action::Exit;
        result.exitCode = kUsageExitCode;
        result.error = QStringLiteral("keld3d: %1\n").arg(mistake) + QString::fromLatin1(kUsage);
        return result;
    }
    if (parser.isSet(help)) {
        result.action = Action::Exit;
        result.output = QString::fromLatin1(kUsage);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::Exit;
        result.output = QelBuildVersion::VersionLine(QStringLiteral("keld3d"));
        return result;
    }
    if (parser.isSet(check))
        result.action = Action::CheckInstallation;
    return result;
}

QelCommandLine::Result QelCommandLine::ParseAndTell(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Result result = Parse(arguments);
    if (!result.output.isEmpty()) {
        // A usage or version that could not be written (a full disk, a closed pipe) is a
        // failure, as GNU tools say it.
        errno = 0;
        const bool written = std::fputs(result.output.toLocal8Bit().constData(), stdout) >= 0;
        const bool flushed = std::fflush(stdout) == 0;
        if (!written || !flushed || std::ferror(stdout)) {
            result.exitCode = kWriteFailedExitCode;
            result.error = QStringLiteral("keld3d: write error: %1\n")
                               .arg(QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO)));
        }
    }
    if (!result.error.isEmpty()) {
        std::fputs(result.error.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    return result;
}
