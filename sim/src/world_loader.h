#pragma once

#include <memory>
#include <optional>
#include <string>

#include "clock.h"
#include "world.h"

namespace rova_sim {

struct SimulatorSettings {
    std::optional<std::string> scenario_path;  // none: the default scenario
    std::optional<std::string> log_path;       // none: no event log
};

// ROVA_SIM_SCENARIO and ROVA_SIM_LOG; an empty value counts as unset.
SimulatorSettings settings_from_environment();

// Problems (unreadable or invalid scenario, unopenable log) are appended to
// `diagnostics`, one line each. A rejected scenario yields a world without
// devices: the host then sees "no instrument" instead of the simulator failing.
std::unique_ptr<World> make_world(const SimulatorSettings& settings, std::unique_ptr<Clock> clock,
                                  std::string& diagnostics);

}  // namespace rova_sim
