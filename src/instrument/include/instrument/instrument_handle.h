// The process's one connection to the instrument.
#pragma once

#include <hidapi.h>

// The open instrument, or null. Written only by DeviceConnect (and reset by
// start-up, through resetInstrumentHandle); read by DeviceCommand.
extern hid_device* InstrumentHandle;

// Sets InstrumentHandle to none, as start-up does before any script runs.
void resetInstrumentHandle();
