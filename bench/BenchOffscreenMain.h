// The start of a benchmark of widgets or views that needs no display: the
// offscreen platform and an application, then the benchmarks given on the
// command line. Benchmarks that build main windows start with
// RunWindowBenchmarks (BenchWindowMain.h) instead.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// prepare, when given, sets up the application before the first benchmark
// (a style sheet, a font).
inline int RunOffscreenBenchmarks(int argc, char **argv, const std::function<void(QApplication &)> &prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
