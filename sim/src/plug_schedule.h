#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenario.h"

namespace rova_sim {

// Whether a device is attached, worked out from the simulator's operation
// count and clock each time it is asked, so no background thread is needed.
class PlugSchedule {
public:
    // A file once seen stays seen, so that its switch holds for good.
    struct FileWatch {
        std::string path;
        bool seen = false;
        std::optional<Millis> looked_at;

        void look(Millis now);
    };

    explicit PlugSchedule(const Faults& faults);

    // Must be called for every counted operation, in order, before the
    // queries below: it starts the replug timer of an operation-count unplug
    // and looks for the files that plug the device in or out.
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
    std::optional<FileWatch> away_until_file_;
    std::optional<FileWatch> unplug_when_file_;
};

}  // namespace rova_sim
