/*
 * Runs the benchmarks through a console reporter that also keeps one counter of each successful
 * run, then prints ratios between pairs of benchmarks. The figures are collected while the
 * benchmarks run, so the medians are asked for only afterwards. A pair without both figures is
 * left out silently, and the exit code stays 0.
 */
#include "RatioReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// A benchmark has to set a counter of exactly this name to take part in a ratio.
char const* const kFigure = "per_sample_channel";

// The console report, keeping every repetition's per-sample figure by benchmark name.
class CCollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (Run const& run : reports)
        {
            auto const figure = run.counters.find(kFigure);
            // Failed runs are dropped here, so they can't distort a median.
            if (run.error_occurred || figure == run.counters.end())
                continue;
            // With --benchmark_report_aggregates_only only the aggregates arrive.
            if (run.run_type == Run::RT_Iteration)
                m_Figures[run.run_name.str()].push_back(figure->second.value);
            else if (run.aggregate_name == "median")
                m_Medians[run.run_name.str()] = figure->second.value;
        }
    }

    // The median of the name's figures; false when the run had none.
    bool GetMedian(std::string const& name, double& median) const
    {
        // A median the library has already computed wins over the single repetitions.
        auto const aggregate = m_Medians.find(name);
        if (aggregate != m_Medians.end())
        {
            median = aggregate->second;
            return true;
        }
        auto const found = m_Figures.find(name);
        if (found == m_Figures.end() || found->second.empty())
            return false;
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        // With 1, 2, 4, 9 the middle is 2 and the result 0.5 * (2 + 4) = 3; with 1, 2, 9 it is
        // sorted[1] = 2.
        std::size_t const middle = sorted.size() / 2;
        median = sorted.size() % 2 != 0 ? sorted[middle] : 0.5 * (sorted[middle - 1] + sorted[middle]);
        return true;
    }

private:
    std::map<std::string, std::vector<double>> m_Figures;
    std::map<std::string, double> m_Medians;
};
}

int RunAndPrintRatios(int argc, char** argv, std::initializer_list<CRatio> ratios)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios of ns per sample per channel, same run (median over repetitions):\n");
    for (CRatio const& ratio : ratios)
    {
        double numerator = 0.0;
        double denominator = 0.0;
        // The figures are in seconds: 2e-9 over 4e-9 prints 0.50 (2.00 / 4.00 ns).
        if (reporter.GetMedian(ratio.numerator, numerator) && reporter.GetMedian(ratio.denominator, denominator) &&
            denominator > 0.0)
            std::printf("  %-28s / %-22s %6.2f  (%.2f / %.2f ns)\n", ratio.numerator, ratio.denominator,
                        numerator / denominator, numerator * 1e9, denominator * 1e9);
    }
    return 0;
}
