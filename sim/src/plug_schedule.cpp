#include "plug_schedule.h"

#include <fstream>

namespace rova_sim {
namespace {

// A host polls a device every millisecond or so; looking for the file at
// most this often keeps the cost of a file system call (large under Wine)
// off every operation.
constexpr Millis kFileLookInterval{10};

std::optional<PlugSchedule::FileWatch> watch(const std::optional<FileSwitch>& file_switch) {
    if (!file_switch) return std::nullopt;
    return PlugSchedule::FileWatch{file_switch->path, false, std::nullopt};
}

}  // namespace

void PlugSchedule::FileWatch::look(Millis now) {
    if (seen || (looked_at && now < *looked_at + kFileLookInterval)) return;
    looked_at = now;
    // Opened as the scenario file is, so that a path means the same to both.
    seen = static_cast<bool>(std::ifstream(path, std::ios::binary));
}

PlugSchedule::PlugSchedule(const Faults& faults)
    : ops_(faults.unplug_after_ops),
      periodic_(faults.unplug_periodically),
      away_until_file_(watch(faults.away_until_file)),
      unplug_when_file_(watch(faults.unplug_when_file)) {}

void PlugSchedule::observe(std::uint64_t operation, Millis now) {
    // The replug delay runs from the first operation that finds the device
    // gone, so at least one operation always sees the unplug.
    if (ops_ && operation > ops_->after_ops && !ops_unplug_seen_at_) ops_unplug_seen_at_ = now;
    if (away_until_file_) away_until_file_->look(now);
    if (unplug_when_file_) unplug_when_file_->look(now);
}

bool PlugSchedule::away_by_files() const {
    return (away_until_file_ && !away_until_file_->seen) ||
           (unplug_when_file_ && unplug_when_file_->seen);
}

bool PlugSchedule::away_by_operations(std::uint64_t operation, Millis now) const {
    if (!ops_ || operation <= ops_->after_ops) return false;
    if (ops_->replug_after_ops) return operation <= ops_->after_ops + *ops_->replug_after_ops;
    if (ops_->replug_after && ops_unplug_seen_at_) {
        return now < *ops_unplug_seen_at_ + *ops_->replug_after;
    }
    return true;
}

bool PlugSchedule::away_periodically(Millis now) const {
    if (!periodic_) return false;
    return now % periodic_->period >= periodic_->period - periodic_->away;
}

bool PlugSchedule::attached(std::uint64_t operation, Millis now) const {
    return !away_by_operations(operation, now) && !away_periodically(now) && !away_by_files();
}

std::uint64_t PlugSchedule::generation(std::uint64_t operation, Millis now) const {
    std::uint64_t generation = 0;
    if (ops_ && operation > ops_->after_ops) ++generation;
    if (unplug_when_file_ && unplug_when_file_->seen) ++generation;
    // Absences of the periodic schedule begin at period - away, 2 * period - away, ...
    if (periodic_) {
        generation += static_cast<std::uint64_t>((now + periodic_->away) / periodic_->period);
    }
    return generation;
}

}  // namespace rova_sim
