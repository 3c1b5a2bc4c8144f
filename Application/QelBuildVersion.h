// The version and commit the build was made from, as the configure step found them
// (cmake/KeldVersion.cmake): this class's one source file carries them, so that a new commit
// compiles that file alone. `keld3d --version`, keld-speaker-data --version, the About window
// and the log name the build by these. Class-wide, no instances.
#pragma once

#include <QString>

class QelBuildVersion
{
public:
    QelBuildVersion() = delete;

    // "1.0.0+r2450.g744d1543ab": the project's version, the count of commits and the
    // commit's hash; the project's version alone for a build outside git.
    static QString Version();
    // The commit's full hash; empty for a build outside git.
    static QString Commit();
    // The line --version prints: the program's name, the version and the commit
    // ("keld3d 1.0.0+r2450.g744d1543ab (commit 744d1543ab...)").
    static QString VersionLine(const QString &program);
};
