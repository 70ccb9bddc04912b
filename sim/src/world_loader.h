#pragma once

#include <memory>
#include <optional>
#include <string>

#include "clock.h"
#include "world.h"

namespace Simulator {

struct SimulatorSettings {
    std::optional<std::string> scenarioPath;  // none: the default scenario
    std::optional<std::string> logPath;       // none: no event log
};

// ROVA_SIM_SCENARIO and ROVA_SIM_LOG; an empty value counts as unset.
SimulatorSettings settingsFromEnvironment();

// Problems (unreadable or invalid scenario, unopenable log) are appended to
// `diagnostics`, one line each. A rejected scenario yields a world without
// devices: the host then sees "no instrument" instead of the simulator failing.
std::unique_ptr<World> makeWorld(const SimulatorSettings& settings, std::unique_ptr<Clock> clock,
                                  std::string& diagnostics);

}  // namespace Simulator
