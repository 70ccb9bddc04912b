#include "plug_schedule.h"

#include <fstream>
#include <utility>

namespace Simulator {
namespace {

// A host polls a device every millisecond or so; looking for a file at most
// this often keeps a file system call (a costly one under Wine) off most
// operations.
constexpr Millis FileLookInterval{10};

std::optional<FileWatch> watch(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return FileWatch(*path);
}

}  // namespace

FileWatch::FileWatch(std::string path) : path_(std::move(path)) {}

void FileWatch::look(Millis now) {
    if (seen_ || (lookedAt_ && now < *lookedAt_ + FileLookInterval)) return;
    lookedAt_ = now;
    // Opened as the scenario file is, so that a path means the same to both.
    seen_ = static_cast<bool>(std::ifstream(path_, std::ios::binary));
}

PlugSchedule::PlugSchedule(const Faults& faults)
    : ops_(faults.unplugAfterOps), periodic_(faults.unplugPeriodically) {
    if (ops_) opsReplugFile_ = watch(ops_->replugWhenFile);
    if (faults.unplugWhenFile) {
        unplugFile_ = FileWatch(faults.unplugWhenFile->unplugWhenFile);
        replugFile_ = watch(faults.unplugWhenFile->replugWhenFile);
    }
}

void PlugSchedule::observe(std::uint64_t operation, Millis now) {
    // A replug (by delay or file) counts from the first operation that finds
    // the device gone, so at least one operation always sees the unplug.
    if (ops_ && operation > ops_->afterOps) {
        if (opsUnplugSeenAt_ && opsReplugFile_) opsReplugFile_->look(now);
        if (!opsUnplugSeenAt_) opsUnplugSeenAt_ = now;
    }
    if (unplugFile_) {
        if (fileUnplugSeen_ && replugFile_) replugFile_->look(now);
        unplugFile_->look(now);
        fileUnplugSeen_ = unplugFile_->seen();
    }
}

bool PlugSchedule::awayByOperations(std::uint64_t operation, Millis now) const {
    if (!ops_ || operation <= ops_->afterOps) return false;
    if (ops_->replugAfterOps) return operation <= ops_->afterOps + *ops_->replugAfterOps;
    if (ops_->replugAfter && opsUnplugSeenAt_) {
        return now < *opsUnplugSeenAt_ + *ops_->replugAfter;
    }
    if (opsReplugFile_) return !opsReplugFile_->seen();
    return true;
}

bool PlugSchedule::awayPeriodically(Millis now) const {
    if (!periodic_) return false;
    return now % periodic_->period >= periodic_->period - periodic_->away;
}

bool PlugSchedule::awayByFiles() const {
    return fileUnplugSeen_ && !(replugFile_ && replugFile_->seen());
}

bool PlugSchedule::attached(std::uint64_t operation, Millis now) const {
    return !awayByOperations(operation, now) && !awayPeriodically(now) && !awayByFiles();
}

std::uint64_t PlugSchedule::generation(std::uint64_t operation, Millis now) const {
    std::uint64_t generation = 0;
    if (ops_ && operation > ops_->afterOps) ++generation;
    if (fileUnplugSeen_) ++generation;
    // Absences of the periodic schedule begin at period - away, 2 * period - away, ...
    if (periodic_) {
        generation += static_cast<std::uint64_t>((now + periodic_->away) / periodic_->period);
    }
    return generation;
}

}  // namespace Simulator
