#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "instrument/protocol.h"
#include "scenario.h"

namespace rova_sim {

// The instrument's command protocol (docs/instrument-protocol.md; its codes,
// sizes and reply layout in instrument/protocol.h). Byte 0 of a request is the command
// code and every reply starts with that code echoed, then a status.
using Report = std::array<std::uint8_t, InstrumentReportSize>;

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
