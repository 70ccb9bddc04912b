#include "world_loader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "scenario_parser.h"

namespace Simulator {
namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

Scenario loadScenario(const std::string& path, std::string& diagnostics) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        diagnostics += "rova-sim: cannot read scenario file '" + path +
                       "'; simulating no devices\n";
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ParseOutcome outcome = parseScenario(text, path);
    if (!outcome.scenario) {
        diagnostics += "rova-sim: " + outcome.error + " (scenario rejected; simulating no devices)\n";
        return {};
    }
    return std::move(*outcome.scenario);
}

}  // namespace

SimulatorSettings settingsFromEnvironment() {
    return {environment("ROVA_SIM_SCENARIO"), environment("ROVA_SIM_LOG")};
}

std::unique_ptr<World> makeWorld(const SimulatorSettings& settings, std::unique_ptr<Clock> clock,
                                  std::string& diagnostics) {
    Scenario scenario =
        settings.scenarioPath ? loadScenario(*settings.scenarioPath, diagnostics) : defaultScenario();
    EventLog log;
    if (settings.logPath && !log.open(*settings.logPath)) {
        diagnostics += "rova-sim: cannot open log file '" + *settings.logPath +
                       "' for appending; not logging\n";
    }
    return std::make_unique<World>(std::move(scenario), std::move(clock), std::move(log));
}

}  // namespace Simulator
