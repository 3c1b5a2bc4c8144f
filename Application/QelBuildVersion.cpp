#include "Application/QelBuildVersion.h"

#ifndef KELD_FULL_VERSION
#define KELD_FULL_VERSION KELD_VERSION
#endif
#ifndef KELD_COMMIT
#define KELD_COMMIT ""
#endif

QString QelBuildVersion::Version()
{
    return QStringLiteral(KELD_FULL_VERSION);
}

QString QelBuildVersion::Commit()
{
    return QStringLiteral(KELD_COMMIT);
}

QString QelBuildVersion::VersionLine(const QString &program)
{
    const QString commit = Commit();
    return program + QLatin1Char(' ') + Version()
        + (commit.isEmpty() ? QString() : QStringLiteral(" (commit %1)").arg(commit)) + QLatin1Char('\n');
}
