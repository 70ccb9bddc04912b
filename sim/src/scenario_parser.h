#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenario.h"

namespace Simulator {

// Path of the single instrument simulated when no scenario file is named.
inline constexpr const char* DefaultDevicePath = "sim:0";

struct ParseOutcome {
    std::optional<Scenario> scenario;  // empty when the text was rejected
    std::string error;                 // "<source>:<line>: <what is wrong>"
};

// Parses the line-based scenario format described in docs/simulator.md.
// `sourceName` only labels error messages (normally the file path).
ParseOutcome parseScenario(std::string_view text, const std::string& sourceName);

Scenario defaultScenario();

}  // namespace Simulator
