// The process's one connection to the instrument.
#pragma once

#include <hidapi.h>

// The open instrument, or null. Written only by DeviceConnect (and reset by
// start-up); read by DeviceCommand.
extern hid_device* InstrumentHandle;
