#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenario.h"

namespace rova_sim {

// Path of the single instrument simulated when no scenario file is named.
inline constexpr const char* kDefaultDevicePath = "sim:0";

struct ParseOutcome {
    std::optional<Scenario> scenario;  // empty when the text was rejected
    std::string error;                 // "<source>:<line>: <what is wrong>"
};

// Parses the line-based scenario format described in docs/simulator.md.
// `source_name` only labels error messages (normally the file path).
ParseOutcome parse_scenario(std::string_view text, const std::string& source_name);

Scenario default_scenario();

}  // namespace rova_sim
