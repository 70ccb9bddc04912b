#pragma once

#include <memory>

#include "clock.h"
#include "world.h"
#include "world_loader.h"

namespace Simulator {

// The process-wide simulator behind the exported hidapi functions, made from
// the environment on first use. Diagnostics go to stderr.
World& currentWorld();

// Replaces it (for tests); no handle of the old world may still be in use.
void replaceCurrentWorld(const SimulatorSettings& settings, std::unique_ptr<Clock> clock);

}  // namespace Simulator
