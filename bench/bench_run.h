// The parts of a benchmark program's main: Google Benchmark's run with the
// results kept, and the figures table's rows written out.
#pragma once

#include <string>

#include "figures.h"

// Removes --rows=FILE from the arguments and returns FILE ("" without it).
std::string takeRowsOption(int& argc, char** argv);

// Runs the registered benchmarks that the command line selects; Google
// Benchmark's report goes to standard error, since standard output may be
// taken by what is measured.
void runRegisteredBenchmarks(Results& results);

// Appends every RowMaker's rows to `file`, or writes them to standard output
// when `file` is empty. Returns the exit status.
int writeRows(const std::string& file, const Results& results);
