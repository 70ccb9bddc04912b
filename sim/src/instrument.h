#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "scenario.h"

namespace rova_sim {

// The instrument's command protocol (docs/instrument-protocol.md). Reports are
// unnumbered and 64 bytes long in both directions; byte 0 of a request is the
// command code and every reply starts with that code echoed, then a status.
constexpr std::size_t kReportSize = 64;
using Report = std::array<std::uint8_t, kReportSize>;

namespace command {
constexpr std::uint8_t kIdentify = 'I';
constexpr std::uint8_t kMeasure = 'M';
constexpr std::uint8_t kSetOutputs = 'O';
constexpr std::uint8_t kReadOutputs = 'o';
constexpr std::uint8_t kEcho = 'E';
}  // namespace command

namespace status {
constexpr std::uint8_t kOk = 0x00;
constexpr std::uint8_t kUnknownCommand = 0x01;
}  // namespace status

constexpr std::uint8_t kChannelCount = 4;

// Fixed-point channel values as the measure reply carries them.
struct Readings {
    std::int32_t temperature_centi_celsius;
    std::int32_t pressure_centi_kilopascal;
    std::int32_t voltage_millivolt;
    std::int32_t current_microampere;
};

// Smooth, deterministic functions of simulator time; the supply sags and the
// current rises with each output switched on, so outputs visibly matter.
Readings readings_at(Millis since_start, std::uint8_t outputs);

// Answers one request. `outputs` is the instrument's output state, changed by
// the set-outputs command.
Report respond(const Report& request, const DeviceSpec& device, Millis since_start,
               std::uint8_t& outputs);

}  // namespace rova_sim
