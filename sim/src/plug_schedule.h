#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenario.h"

namespace Simulator {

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
    std::optional<Millis> lookedAt_;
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
    bool awayByOperations(std::uint64_t operation, Millis now) const;
    bool awayPeriodically(Millis now) const;
    bool awayByFiles() const;

    std::optional<OpsUnplug> ops_;
    std::optional<PeriodicUnplug> periodic_;
    std::optional<Millis> opsUnplugSeenAt_;
    std::optional<FileWatch> opsReplugFile_;
    std::optional<FileWatch> unplugFile_;
    std::optional<FileWatch> replugFile_;
    bool fileUnplugSeen_ = false;
};

}  // namespace Simulator
