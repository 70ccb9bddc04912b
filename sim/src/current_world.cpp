#include "current_world.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace rova_sim {
namespace {

std::mutex g_world_mutex;

// Deliberately never destroyed: a host may call hid_close from its own static
// destructors or atexit handlers, which can run after this library's.
World* g_world = nullptr;

std::unique_ptr<World> build(const SimulatorSettings& settings, std::unique_ptr<Clock> clock) {
    std::string diagnostics;
    std::unique_ptr<World> world = make_world(settings, std::move(clock), diagnostics);
    if (!diagnostics.empty()) std::fputs(diagnostics.c_str(), stderr);
    return world;
}

}  // namespace

World& current_world() {
    std::lock_guard<std::mutex> lock(g_world_mutex);
    if (g_world == nullptr) g_world = build(settings_from_environment(), make_steady_clock()).release();
    return *g_world;
}

void replace_current_world(const SimulatorSettings& settings, std::unique_ptr<Clock> clock) {
    std::unique_ptr<World> world = build(settings, std::move(clock));
    std::lock_guard<std::mutex> lock(g_world_mutex);
    delete g_world;
    g_world = world.release();
}

}  // namespace rova_sim
