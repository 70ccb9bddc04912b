#include "figures.h"

#include <algorithm>
#include <cstdio>

#include "cycle_counter.h"

namespace {

std::vector<RowMaker>& makers() {
    static std::vector<RowMaker> registered;
    return registered;
}

std::string ratioText(double ratio) {
    return formatNumber(ratio, 2) + "×";
}

}  // namespace

double fastestOf(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void Results::record(const std::string& name, Summary summary, const Measured& measured) {
    byName_[{name, summary}] = measured;
}

const Measured* Results::find(const std::string& name, Summary summary) const {
    auto found = byName_.find({name, summary});
    return found == byName_.end() ? nullptr : &found->second;
}

bool registerRows(RowMaker maker) {
    makers().push_back(std::move(maker));
    return true;
}

std::vector<Row> allRows(const Results& results) {
    std::vector<Row> rows;
    for (const RowMaker& maker : makers()) {
        for (Row& row : maker(results)) rows.push_back(std::move(row));
    }
    return rows;
}

std::string tabSeparated(const Row& row) {
    const char* verdict = row.goal.empty() ? "-" : row.met ? "met" : "missed";
    return row.measure + '\t' + row.rova + '\t' + row.reference + '\t' + row.ratio + '\t' +
           (row.goal.empty() ? "-" : row.goal) + '\t' + verdict;
}

std::string formatSeconds(double seconds) {
    static const struct {
        double scale;
        const char* unit;
    } units[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "µs"}, {1e-9, "ns"}};
    for (const auto& unit : units) {
        const double value = seconds / unit.scale;
        if (value >= 1 || unit.scale == 1e-9) {
            const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
            return formatNumber(value, decimals) + " " + unit.unit;
        }
    }
    return "";
}

std::string formatNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string formatWhole(double value) {
    std::string digits = formatNumber(value, 0);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0 && digits[i - 1] != '-'; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

std::string describe(const Measured& measured) {
    std::string text = formatSeconds(measured.seconds);
    auto cycles = measured.counters.find(CyclesPerByteCounter);
    if (cycles != measured.counters.end()) text += ", " + formatNumber(cycles->second, 1) + " cycles/B";
    return text;
}

Row fasterRow(const std::string& measure, const Measured& rova, const std::string& referenceName,
              const Measured& reference, double factor) {
    const double speedup = reference.seconds / rova.seconds;
    return Row{measure, describe(rova), referenceName + " " + describe(reference),
               ratioText(speedup) + " as fast", "≥ " + formatNumber(factor, 0) + "× as fast",
               speedup >= factor};
}

Row atMostRow(const std::string& measure, const Measured& rova, const std::string& referenceName,
              const Measured& reference, double factor) {
    const double ratio = rova.seconds / reference.seconds;
    return Row{measure, describe(rova), referenceName + " " + describe(reference),
               ratioText(ratio) + " the time", "≤ " + formatNumber(factor, 2) + "×", ratio <= factor};
}
