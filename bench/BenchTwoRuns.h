#pragma once
// For the benchmarks that compare two runs of one piece of work: a private
// home for the run's application data and settings (set before the
// application object is made), and a console report that then hands the two
// runs' mean wall times per iteration to a printer.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct BenchPrivateHome {
    QTemporaryDir home;

    BenchPrivateHome()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

class BenchTwoRunsReporter : public benchmark::ConsoleReporter
{
public:
    // Runs are told apart by their functions' names; the printer gets the
    // first's and the second's times, in the report's time unit.
    using Printer = std::function<void(double first, double second)>;

    BenchTwoRunsReporter(std::string firstName, std::string secondName, Printer printer)
        : first(std::move(firstName)), second(std::move(secondName)), print(std::move(printer))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions their mean counts, else the one run.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (!mean && run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            double *time = name == first ? &firstTime : name == second ? &secondTime : nullptr;
            bool *fromMean = name == first ? &firstFromMean : &secondFromMean;
            if (time && (mean || !*fromMean)) {
                *time = run.GetAdjustedRealTime();
                *fromMean = mean;
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (firstTime > 0.0 && secondTime > 0.0)
            print(firstTime, secondTime);
    }

private:
    std::string first;
    std::string second;
    Printer print;
    double firstTime = 0.0;
    double secondTime = 0.0;
    bool firstFromMean = false;
    bool secondFromMean = false;
};
