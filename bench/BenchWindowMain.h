// The start of a benchmark that builds main windows: a private home, the
// offscreen platform when there is no display, no catalogue run and no box
// waiting for a user; then the benchmarks given on the command line, told to
// the reporter given (the console's when none), and afterRuns, while the
// application still stands.
#pragma once

#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

inline int RunWindowBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter *reporter = nullptr,
                               const std::function<void()> &afterRuns = {})
{
    // Settings, data and temporary folders go nowhere else.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    // Project work folders are made under the temporary folder by project name: two benchmark
    // runs at once would unpack and delete each other's.
    const QString temporary = home.path() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    qputenv("TMPDIR", temporary.toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QelNetworkCheck::SetHook([] { return false; });
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::No; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter);
    if (afterRuns)
        afterRuns();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    return 0;
}
