// The table the benchmarks feed: one row per figure, with what it is compared
// against, the ratio, the goal and whether the goal is met.
//
// A benchmark file registers a RowMaker; after every benchmark has run, the
// shared main hands each maker the results and writes the rows it returns.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// One benchmark's result, summed up over its repetitions (or its one run).
struct Measured {
    double seconds = 0;                       // real time per iteration
    std::map<std::string, double> counters;   // user counters, per iteration
};

// How repetitions are summed up. The median is the figure a user meets.
// The fastest repetition is the one nothing else disturbed: on a shared
// machine other work only ever adds time, so it serves ratios of pure
// computation whose two sides other guests slow unequally.
enum class Summary { Median, Fastest };

// The statistic that gives the fastest repetition; a benchmark whose rows
// use Summary::Fastest registers it with ComputeStatistics.
constexpr const char* FastestStatistic = "fastest";
double fastestOf(const std::vector<double>& values);

class Results {
public:
    void record(const std::string& name, Summary summary, const Measured& measured);
    // Null when the benchmark did not run (filtered out, or failed), or was
    // not summed up that way.
    const Measured* find(const std::string& name, Summary summary = Summary::Median) const;

    using Key = std::pair<std::string, Summary>;
    const std::map<Key, Measured>& all() const { return byName_; }

private:
    std::map<Key, Measured> byName_;
};

struct Row {
    std::string measure;     // what is measured
    std::string rova;        // rova's figure
    std::string reference;   // what it is compared with, and that figure
    std::string ratio;
    std::string goal;        // empty when the row only reports
    bool met = true;
};

using RowMaker = std::function<std::vector<Row>(const Results&)>;

// Registers `maker`; meant for the initialiser of a namespace-scope constant.
bool registerRows(RowMaker maker);

// Every registered maker's rows, for the benchmarks that ran.
std::vector<Row> allRows(const Results& results);

// The row as one tab-separated line: measure, rova, reference, ratio, goal,
// and "met", "missed" or "-" when there is no goal.
std::string tabSeparated(const Row& row);

// "412 ns", "3.07 µs", "1.25 ms", "2.10 s": three significant digits.
std::string formatSeconds(double seconds);
// `value` with `decimals` decimals.
std::string formatNumber(double value, int decimals);
// `value` rounded to a whole number, its thousands set apart: "412,589".
std::string formatWhole(double value);
// The time, and the cycles per byte when the benchmark counted them.
std::string describe(const Measured& measured);

// A row for a goal of being at least `factor` times as fast as the reference.
Row fasterRow(const std::string& measure, const Measured& rova, const std::string& referenceName,
              const Measured& reference, double factor);
// A row for a goal of taking at most `factor` times the reference's time.
Row atMostRow(const std::string& measure, const Measured& rova, const std::string& referenceName,
              const Measured& reference, double factor);
