#pragma once
// Console output as usual, then a table of ratios between benchmarks of one run: each
// row divides the time of one benchmark by the time of another with the same argument.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Row {
        std::string what;
        std::string numerator;    // benchmark name before the argument
        std::string denominator;
        std::vector<long> arguments;
        std::string suffix;  // what the names carry behind the argument, e.g. "/real_time"
    };

    explicit RatioReporter(std::string heading, std::vector<Row> rows)
        : heading_(std::move(heading)), rows_(std::move(rows)) {}

    // With repetitions the median stands for a benchmark, otherwise its one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%s\n%-16s %8s %14s %14s %8s\n", heading_.c_str(), "what", "argument", "numerator",
                    "denominator", "ratio");
        for (const Row& row : rows_) {
            for (long argument : row.arguments) {
                std::string tail = "/";
                tail += std::to_string(argument);
                tail += row.suffix;
                const auto a = times_.find(row.numerator + tail);
                const auto b = times_.find(row.denominator + tail);
                if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
                std::printf("%-16s %8ld %14.1f %14.1f %8.2f\n", row.what.c_str(), argument, a->second, b->second,
                            a->second / b->second);
            }
        }
    }

private:
    std::string heading_;
    std::vector<Row> rows_;
    std::map<std::string, double> times_;
};

// The main of a benchmark program that ends with the ratio table.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
