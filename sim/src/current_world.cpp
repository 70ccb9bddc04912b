#include "current_world.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Simulator {
namespace {

std::mutex worldMutex;

// Deliberately never destroyed: a host may call hid_close from its own static
// destructors or atexit handlers, which can run after this library's.
World* processWorld = nullptr;

std::unique_ptr<World> build(const SimulatorSettings& settings, std::unique_ptr<Clock> clock) {
    std::string diagnostics;
    std::unique_ptr<World> world = makeWorld(settings, std::move(clock), diagnostics);
    if (!diagnostics.empty()) std::fputs(diagnostics.c_str(), stderr);
    return world;
}

}  // namespace

World& currentWorld() {
    std::lock_guard<std::mutex> lock(worldMutex);
    if (processWorld == nullptr) processWorld = build(settingsFromEnvironment(), makeSteadyClock()).release();
    return *processWorld;
}

void replaceCurrentWorld(const SimulatorSettings& settings, std::unique_ptr<Clock> clock) {
    std::unique_ptr<World> world = build(settings, std::move(clock));
    std::lock_guard<std::mutex> lock(worldMutex);
    delete processWorld;
    processWorld = world.release();
}

}  // namespace Simulator
