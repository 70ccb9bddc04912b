#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenario.h"

namespace rova_sim {

// Whether a file exists, looked for at most every few milliseconds and,
// once found, found for good: a switch a test flips by making the file.
class FileWatch {
public:
    explicit FileWatch(std::string path);

    void look(Millis now);
    bool seen() const { return seen_; }

private:
    std::string path_;
    bool seen_ = false;
    std::optional<Millis> looked_at_;
};

// Whether a device is attached, worked out from the simulator's operation
// count, clock and switch files each time it is asked, so no background
// thread is needed.
class PlugSchedule {
public:
    explicit PlugSchedule(const Faults& faults);

    // Must be called for every counted operation, in order, before the
    // queries below: it starts the replug timer of an operation-count unplug
    // and looks for the files that unplug and replug the device.
    void observe(std::uint64_t operation, Millis now);

    bool attached(std::uint64_t operation, Millis now) const;

    // Changes every time the device goes away, even when nobody looked while
    // it was away; a handle opened under an older generation is dead.
    std::uint64_t generation(std::uint64_t operation, Millis now) const;

private:
    bool away_by_operations(std::uint64_t operation, Millis now) const;
    bool away_periodically(Millis now) const;
    bool away_by_files() const;

    std::optional<OpsUnplug> ops_;
    std::optional<PeriodicUnplug> periodic_;
    std::optional<Millis> ops_unplug_seen_at_;
    std::optional<FileWatch> ops_replug_file_;
    std::optional<FileWatch> unplug_file_;
    std::optional<FileWatch> replug_file_;
    bool file_unplug_seen_ = false;
};

}  // namespace rova_sim
