#pragma once
// What the benchmarks that race our code against SDL share: each case is measured as a
// pair, Ours_<case> and Sdl_<case>, and after the usual table the ratio ours / SDL of
// every pair is printed (below 1.0: ours is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kivbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Time { Real, Cpu };

    // title: the line above the ratios; width and decimals: how each ratio is printed.
    RatioReporter(std::string title, Time time, int width, int decimals)
        : title_(std::move(title)), time_(time), width_(width), decimals_(decimals) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions only the medians are compared.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.function_name] = time_ == Time::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        std::printf("\n%s\n", title_.c_str());
        for (const auto& [name, time] : times_) {
            if (name.rfind("Ours_", 0) != 0) continue;
            const auto sdl = times_.find("Sdl_" + name.substr(5));
            if (sdl == times_.end() || sdl->second <= 0) continue;
            std::printf("  %-16s %*.*f\n", name.substr(5).c_str(), width_, decimals_, time / sdl->second);
        }
    }

private:
    std::string title_;
    Time time_;
    int width_;
    int decimals_;
    std::map<std::string, double> times_;
};

// A benchmark program's main: runs what the command line selects, then prints the ratios.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kivbench
