#include "bench_run.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Whether a run did not measure: Google Benchmark 1.7 (Debian 12) marks such
// a run error_occurred, 1.8 and later (Debian 13) mark it skipped.
template <typename RunType>
auto notMeasured(const RunType& run, int) -> decltype(static_cast<bool>(run.error_occurred)) {
    return run.error_occurred;
}
template <typename RunType>
bool notMeasured(const RunType& run, long) {
    return static_cast<bool>(run.skipped);
}

// Google Benchmark's console report, and every result kept for the rows.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(Results& results) : results_(results) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (notMeasured(run, 0)) continue;
            Measured measured;
            measured.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& counter : run.counters) measured.counters[counter.first] = counter.second.value;
            const std::string name = run.run_name.str();
            if (run.run_type != Run::RT_Aggregate) {
                // A repeated benchmark is summed up by its aggregates, which
                // come after its repetitions; a single run is every summary.
                if (run.repetitions > 1) continue;
                results_.record(name, Summary::Median, measured);
                results_.record(name, Summary::Fastest, measured);
            } else if (run.aggregate_name == "median") {
                results_.record(name, Summary::Median, measured);
            } else if (run.aggregate_name == FastestStatistic) {
                results_.record(name, Summary::Fastest, measured);
            }
        }
    }

private:
    Results& results_;
};

}  // namespace

std::string takeRowsOption(int& argc, char** argv) {
    static const char option[] = "--rows=";
    std::string file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0) {
            file = argv[i] + sizeof option - 1;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return file;
}

void runRegisteredBenchmarks(Results& results) {
    RecordingReporter reporter(results);
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

int writeRows(const std::string& file, const Results& results) {
    std::ofstream rowsFile;
    if (!file.empty()) rowsFile.open(file, std::ios::app);
    std::ostream& out = file.empty() ? std::cout : rowsFile;
    for (const Row& row : allRows(results)) out << tabSeparated(row) << '\n';
    out.flush();
    return out ? 0 : 1;
}
