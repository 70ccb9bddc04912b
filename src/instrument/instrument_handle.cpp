#include "instrument/instrument_handle.h"

hid_device* InstrumentHandle = nullptr;

void resetInstrumentHandle() {
    InstrumentHandle = nullptr;
}
