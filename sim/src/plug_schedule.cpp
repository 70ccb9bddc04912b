#include "plug_schedule.h"

namespace rova_sim {

PlugSchedule::PlugSchedule(const Faults& faults)
    : ops_(faults.unplug_after_ops), periodic_(faults.unplug_periodically) {}

void PlugSchedule::observe(std::uint64_t operation, Millis now) {
    // The replug delay runs from the first operation that finds the device
    // gone, so at least one operation always sees the unplug.
    if (ops_ && operation > ops_->after_ops && !ops_unplug_seen_at_) ops_unplug_seen_at_ = now;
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
    return !away_by_operations(operation, now) && !away_periodically(now);
}

std::uint64_t PlugSchedule::generation(std::uint64_t operation, Millis now) const {
    std::uint64_t generation = 0;
    if (ops_ && operation > ops_->after_ops) ++generation;
    // Absences of the periodic schedule begin at period - away, 2 * period - away, ...
    if (periodic_) {
        generation += static_cast<std::uint64_t>((now + periodic_->away) / periodic_->period);
    }
    return generation;
}

}  // namespace rova_sim
