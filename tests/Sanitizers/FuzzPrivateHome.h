// The private home of a fuzzer whose code reaches the settings object, the
// project or the speaker data: a temporary folder of the run's own, with HOME
// and the XDG folders below it, so that what a run writes (settings, model
// files, working folders) never lands in the user's home or in another test's.
// The fuzz tests get no home of their own from ctest (cmake/KeldSanitizers.cmake).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace KeldFuzz {

// Called first in LLVMFuzzerInitialize, before the application object or
// anything that asks for a standard location: makes the folder and points
// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME below its "home".
// The folder is removed at exit (the test may run in a memory file system),
// after whatever the fuzzer registers with std::atexit later.
inline QTemporaryDir &StartPrivateHome()
{
    static QTemporaryDir *folder = nullptr;
    if (folder)
        return *folder;
    folder = new QTemporaryDir;
    if (!folder->isValid())
        std::abort();
    std::atexit([] {
        delete folder;
        folder = nullptr;
    });
    const QByteArray home = folder->filePath(QStringLiteral("home")).toLocal8Bit();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    return *folder;
}

} // namespace KeldFuzz
