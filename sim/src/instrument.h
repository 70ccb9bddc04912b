#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "instrument/protocol.h"
#include "scenario.h"

namespace Simulator {

// The instrument's command protocol (docs/instrument-protocol.md; its codes,
// sizes and reply layout in instrument/protocol.h). Byte 0 of a request is the command
// code and every reply starts with that code echoed, then a status.
using Report = std::array<std::uint8_t, InstrumentReportSize>;

// Fixed-point channel values as the measure reply carries them.
struct Readings {
    std::int32_t temperatureCentiCelsius;
    std::int32_t pressureCentiKilopascal;
    std::int32_t voltageMillivolt;
    std::int32_t currentMicroampere;
};

// Smooth, deterministic functions of simulator time; the supply sags and the
// current rises with each output switched on, so outputs visibly matter.
Readings readingsAt(Millis sinceStart, std::uint8_t outputs);

// Answers one request. `outputs` is the instrument's output state, changed by
// the set-outputs command.
Report respond(const Report& request, const DeviceSpec& device, Millis sinceStart,
               std::uint8_t& outputs);

}  // namespace Simulator
