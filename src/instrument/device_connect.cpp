#include <cstring>

#include <hidapi.h>

#include "instrument/instrument_commands.h"
#include "instrument/instrument_handle.h"
#include "instrument/protocol.h"

namespace {

// Room for the manufacturer string of the probe; the string itself is not used.
constexpr int ProbeStringLength = 255;

// Whether the device's path is among the instruments present.
bool stillListed(const char* path) {
    hid_device_info* present = hid_enumerate(InstrumentVendorId, InstrumentProductId);
    bool listed = false;
    for (const hid_device_info* device = present; device != nullptr && !listed; device = device->next) {
        listed = device->path != nullptr && std::strcmp(device->path, path) == 0;
    }
    hid_free_enumeration(present);
    return listed;
}

// Whether the held instrument still answers a request for its manufacturer
// and is still plugged in. hidapi's hidraw backend answers the request from
// what it read on its first use, also once the device has gone, so the
// device must also still be listed under its path (a replugged instrument
// comes back under a new one while the old is held).
bool instrumentAnswers(hid_device* device) {
    wchar_t manufacturer[ProbeStringLength];
    if (hid_get_manufacturer_string(device, manufacturer, ProbeStringLength) < 0) return false;
    const hid_device_info* held = hid_get_device_info(device);
    return held != nullptr && held->path != nullptr && stillListed(held->path);
}

}  // namespace

/*
 *----------------------------------------------------------------------
 *
 * DeviceConnectObjCmd --
 *
 *	Opens the instrument when none is held, or checks that the held one
 *	still answers. An instrument that no longer answers is closed and
 *	dropped; the next call opens it afresh.
 *
 * Results:
 *	Always TCL_OK, with "1" when an instrument is held afterwards and
 *	"0" otherwise.
 *
 * Side effects:
 *	Sets InstrumentHandle.
 *
 *----------------------------------------------------------------------
 */

int DeviceConnectObjCmd(ClientData,           /* Not used. */
                        Tcl_Interp* interp,   /* Current interpreter. */
                        int,                  /* Extra words are ignored. */
                        Tcl_Obj* const[])     /* Not read. */
{
    bool connected;
    if (InstrumentHandle == nullptr) {
        InstrumentHandle = hid_open(InstrumentVendorId, InstrumentProductId, nullptr);
        connected = InstrumentHandle != nullptr;
    } else if (instrumentAnswers(InstrumentHandle)) {
        connected = true;
    } else {
        hid_close(InstrumentHandle);
        InstrumentHandle = nullptr;
        connected = false;
    }
    Tcl_SetObjResult(interp, Tcl_NewIntObj(connected ? 1 : 0));
    return TCL_OK;
}
