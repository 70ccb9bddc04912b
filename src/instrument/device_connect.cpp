#include <hidapi.h>

#include "instrument/instrument_commands.h"
#include "instrument/instrument_handle.h"

namespace {

// Room for the manufacturer string of the probe; the string itself is not used.
constexpr int ProbeStringLength = 255;

// Whether the held instrument still answers a request for its manufacturer.
bool instrumentAnswers(hid_device* device) {
    wchar_t manufacturer[ProbeStringLength];
    return hid_get_manufacturer_string(device, manufacturer, ProbeStringLength) >= 0;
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
