// KELD 3D: design tool for sound-reinforcement systems.
#include "Application/QelConstants.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELD 3D"));
    QApplication::setApplicationVersion(QStringLiteral(KELD_VERSION));
    QTextStream(stdout) << "KELD 3D " << QApplication::applicationVersion() << '\n';
    return 0;
}
