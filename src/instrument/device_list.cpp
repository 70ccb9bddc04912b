#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include <hidapi.h>

#include "instrument/instrument_commands.h"
#include "instrument/instrument_handle.h"
#include "instrument/protocol.h"
#include "text/tcl_text.h"
#include "text/utf8.h"

namespace {

// One piece of the report. A wide string is written a character per
// character up to U+00FF; its first character above U+00FF ends the piece:
// nothing more of the piece, its line ends included, is written. Characters
// from U+0080 on go into the result as Tcl's UTF-8, so scripts see them as
// the same characters.
class ReportPiece {
public:
    explicit ReportPiece(std::string& report) : report_(report) {}

    ReportPiece& text(const char* text) {
        if (!cut_) report_ += text != nullptr ? text : "(null)";
        return *this;
    }

    ReportPiece& wide(const wchar_t* text) {
        if (cut_) return *this;
        if (text == nullptr) return this->text(nullptr);
        for (; *text != L'\0'; ++text) {
            if (static_cast<unsigned long>(*text) > 0xFF) {
                cut_ = true;
                break;
            }
            appendUtf8(report_, static_cast<std::uint32_t>(*text));
        }
        return *this;
    }

    __attribute__((format(printf, 2, 3))) ReportPiece& format(const char* pattern, ...) {
        char formatted[64];
        va_list values;
        va_start(values, pattern);
        std::vsnprintf(formatted, sizeof formatted, pattern, values);
        va_end(values);
        return text(formatted);
    }

private:
    std::string& report_;
    bool cut_ = false;
};

void appendDevice(std::string& report, const hid_device_info& device) {
    ReportPiece(report)
        .text("Device Found\n  type: ")
        .format("%04hx %04hx", device.vendor_id, device.product_id)
        .text("\n  path: ")
        .text(device.path)
        .text("\n  serial_number: ")
        .wide(device.serial_number)
        .text("\n");
    ReportPiece(report).text("  Manufacturer: ").wide(device.manufacturer_string).text("\n");
    ReportPiece(report).text("  Product:      ").wide(device.product_string).text("\n");
    ReportPiece(report).format("  Release:      %hx\n", device.release_number);
    ReportPiece(report).format("  Interface:    %d\n\n", device.interface_number);
}

}  // namespace

/*
 *----------------------------------------------------------------------
 *
 * DeviceListObjCmd --
 *
 *	Reports every HID device present and whether the instrument can be
 *	opened. The trial open uses a device of its own, closed at once, and
 *	leaves InstrumentHandle alone.
 *
 * Results:
 *	Always TCL_OK with the report: a block per device, then "opened
 *	device" or "unable to open device\n"; "unable to initialize\n" alone
 *	when the HID library cannot start.
 *
 * Side effects:
 *	Initialises the HID library on first use.
 *
 *----------------------------------------------------------------------
 */

int DeviceListObjCmd(ClientData,           /* Not used. */
                     Tcl_Interp* interp,   /* Current interpreter. */
                     int,                  /* Extra words are ignored. */
                     Tcl_Obj* const[])     /* Not read. */
{
    std::string report;
    if (hid_init() != 0) {
        report = "unable to initialize\n";
    } else {
        hid_device_info* devices = hid_enumerate(0, 0);
        for (const hid_device_info* device = devices; device != nullptr; device = device->next) {
            appendDevice(report, *device);
        }
        hid_free_enumeration(devices);

        hid_device* trial = hid_open(InstrumentVendorId, InstrumentProductId, nullptr);
        if (trial != nullptr) {
            // Closed at once, so a later DeviceConnect can open the instrument.
            hid_close(trial);
            report += "opened device";
        } else {
            report += "unable to open device\n";
        }
    }
    // A device path is the system's bytes, which need not be Tcl text.
    Tcl_DString text;
    Tcl_DStringInit(&text);
    toInternalText(report.data(), report.size(), &text);
    Tcl_DStringResult(interp, &text);
    return TCL_OK;
}
