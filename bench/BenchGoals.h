#pragma once
// For the benchmarks that are judged against goals: a console report that
// gathers each benchmark's figures (its mean wall time per iteration in
// milliseconds and its counters), then prints every figure beside its goal.
// Figures are named "<benchmark run name>" for the time and
// "<run name>:<counter>" for a counter. A run given --keld_figures_out=FILE
// writes its figures there; one given --keld_before=FILE reads such a file
// (from a build of the code before a change, on the same machine) and prints
// those figures beside its own, so that goals relative to the earlier code
// ("ten times faster") are judged in the same report.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace BenchGoals {

using Figures = std::map<std::string, double>;

// One line of the report: what is measured, the figure's name, and the goal
// as a test on (after, before, all figures after) with its words; a goal
// without a test is printed as its words only.
struct Goal {
    std::string label;
    std::string figure;
    std::string words;
    std::function<bool(double after, double before, const Figures &figures)> met;
    // Whether the test needs the earlier figure.
    bool needsBefore = false;
};

// Takes --keld_figures_out= and --keld_before= out of the arguments.
struct Options {
    std::string figuresOut;
    std::string before;

    void Take(int &argc, char **argv)
    {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const char *arg = argv[i];
            if (std::strncmp(arg, "--keld_figures_out=", 19) == 0)
                figuresOut = arg + 19;
            else if (std::strncmp(arg, "--keld_before=", 14) == 0)
                before = arg + 14;
            else
                argv[kept++] = argv[i];
        }
        argc = kept;
    }
};

inline Figures ReadFigures(const std::string &path)
{
    Figures figures;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.rfind('\t');
        if (tab != std::string::npos)
            figures[line.substr(0, tab)] = std::strtod(line.c_str() + tab + 1, nullptr);
    }
    return figures;
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    Reporter(Options options, std::vector<Goal> goals)
        : ConsoleReporter(OO_Tabular), options(std::move(options)), goals(std::move(goals))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            // The report's time unit is set per benchmark; the figures are milliseconds.
            figures[name] = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                            benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto &counter : run.counters)
                figures[name + ":" + counter.first] = counter.second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (!options.figuresOut.empty()) {
            std::ofstream out(options.figuresOut);
            for (const auto &figure : figures)
                out << figure.first << '\t' << figure.second << '\n';
        }
        const Figures before = options.before.empty() ? Figures() : ReadFigures(options.before);
        std::printf("\n%-52s %14s %14s  %-34s %s\n", "figure", "before", "after", "goal", "met");
        for (const Goal &goal : goals) {
            const auto after = figures.find(goal.figure);
            const auto earlier = before.find(goal.figure);
            const std::string afterText = after == figures.end() ? "not run" : Number(after->second);
            const std::string beforeText = earlier == before.end() ? "not run" : Number(earlier->second);
            std::string met = "-";
            if (goal.met && after != figures.end()) {
                if (goal.needsBefore && earlier == before.end())
                    met = "no earlier figure";
                else
                    met = goal.met(after->second, earlier == before.end() ? 0.0 : earlier->second, figures) ? "yes"
                                                                                                           : "NO";
            }
            std::printf("%-52s %14s %14s  %-34s %s\n", goal.label.c_str(), beforeText.c_str(), afterText.c_str(),
                        goal.words.c_str(), met.c_str());
        }
        std::fflush(stdout);
    }

private:
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, std::fabs(value) >= 100 ? "%.0f" : "%.2f", value);
        return text;
    }

    Options options;
    std::vector<Goal> goals;
    Figures figures;
};

// Runs the registered benchmarks with the report above.
inline int Main(int argc, char **argv, std::vector<Goal> goals)
{
    Options options;
    options.Take(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter(options, std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Resident memory of this process from /proc/self/status (VmRSS, VmHWM), in
// bytes; ResetPeak starts the peak (VmHWM) again from what is resident now:
// call it before taking VmRSS as the start.
inline double StatusBytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::strtod(line.c_str() + length + 1, nullptr) * 1024.0;
    }
    return 0.0;
}
// Freed memory that the allocator still holds is given back first, so that
// what is resident is what is in use.
inline void ResetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

} // namespace BenchGoals
