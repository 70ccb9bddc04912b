#include "plug_schedule.h"

#include <fstream>
#include <utility>

namespace rova_sim {
namespace {

// A host polls a device every millisecond or so; looking for a file at most
// this often keeps a file system call (a costly one under Wine) off most
// operations.
constexpr Millis kFileLookInterval{10};

std::optional<FileWatch> watch(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return FileWatch(*path);
}

}  // namespace

FileWatch::FileWatch(std::string path) : path_(std::move(path)) {}

void FileWatch::look(Millis now) {
    if (seen_ || (looked_at_ && now < *looked_at_ + kFileLookInterval)) return;
    looked_at_ = now;
    // Opened as the scenario file is, so that a path means the same to both.
    seen_ = static_cast<bool>(std::ifstream(path_, std::ios::binary));
}

PlugSchedule::PlugSchedule(const Faults& faults)
    : ops_(faults.unplug_after_ops), periodic_(faults.unplug_periodically) {
    if (ops_) ops_replug_file_ = watch(ops_->replug_when_file);
    if (faults.unplug_when_file) {
        unplug_file_ = FileWatch(faults.unplug_when_file->unplug_when_file);
        replug_file_ = watch(faults.unplug_when_file->replug_when_file);
    }
}

void PlugSchedule::observe(std::uint64_t operation, Millis now) {
    // A replug (by delay or file) counts from the first operation that finds
    // the device gone, so at least one operation always sees the unplug.
    if (ops_ && operation > ops_->after_ops) {
        if (ops_unplug_seen_at_ && ops_replug_file_) ops_replug_file_->look(now);
        if (!ops_unplug_seen_at_) ops_unplug_seen_at_ = now;
    }
    if (unplug_file_) {
        if (file_unplug_seen_ && replug_file_) replug_file_->look(now);
        unplug_file_->look(now);
        file_unplug_seen_ = unplug_file_->seen();
    }
}

bool PlugSchedule::away_by_operations(std::uint64_t operation, Millis now) const {
    if (!ops_ || operation <= ops_->after_ops) return false;
    if (ops_->replug_after_ops) return operation <= ops_->after_ops + *ops_->replug_after_ops;
    if (ops_->replug_after && ops_unplug_seen_at_) {
        return now < *ops_unplug_seen_at_ + *ops_->replug_after;
    }
    if (ops_replug_file_) return !ops_replug_file_->seen();
    return true;
}

bool PlugSchedule::away_periodically(Millis now) const {
    if (!periodic_) return false;
    return now % periodic_->period >= periodic_->period - periodic_->away;
}

bool PlugSchedule::away_by_files() const {
    return file_unplug_seen_ && !(replug_file_ && replug_file_->seen());
}

bool PlugSchedule::attached(std::uint64_t operation, Millis now) const {
    return !away_by_operations(operation, now) && !away_periodically(now) && !away_by_files();
}

std::uint64_t PlugSchedule::generation(std::uint64_t operation, Millis now) const {
    std::uint64_t generation = 0;
    if (ops_ && operation > ops_->after_ops) ++generation;
    if (file_unplug_seen_) ++generation;
    // Absences of the periodic schedule begin at period - away, 2 * period - away, ...
    if (periodic_) {
        generation += static_cast<std::uint64_t>((now + periodic_->away) / periodic_->period);
    }
    return generation;
}

}  // namespace rova_sim
