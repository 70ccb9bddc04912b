// The main of the benchmark programs whose benchmarks share one process:
// Google Benchmark's run, then the rows of the figures table (figures.h).
#include <benchmark/benchmark.h>

#include "bench_run.h"

int main(int argc, char** argv) {
    const std::string rowsFile = takeRowsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Results results;
    runRegisteredBenchmarks(results);
    benchmark::Shutdown();
    return writeRows(rowsFile, results);
}
