#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instrument/protocol.h"

namespace rova_sim {

using Millis = std::chrono::milliseconds;

// Which calls of one kind (writes or reads on one device, counted from 1) fail.
struct FailureSchedule {
    bool always = false;
    std::vector<std::uint64_t> call_numbers;

    bool fails(std::uint64_t call_number) const;
};

// The device disappears once the simulator has counted `after_ops` operations
// and, optionally, returns after a further number of operations or a delay.
struct OpsUnplug {
    std::uint64_t after_ops = 0;
    std::optional<std::uint64_t> replug_after_ops;
    std::optional<Millis> replug_after;
    std::optional<std::string> replug_when_file;
};

// The device disappears once a file exists and, optionally, returns once a
// second one does: a test says when, not a clock that a slow start could
// outrun.
struct FileUnplug {
    std::string unplug_when_file;
    std::optional<std::string> replug_when_file;
};

// The device is away for the last `away` of every `period` of simulator time.
struct PeriodicUnplug {
    Millis period{0};
    Millis away{0};
};

struct Faults {
    bool open_refused = false;
    bool no_reply = false;
    std::uint64_t reply_after_reads = 0;
    // A reply shorter than the instrument's report: only its first bytes are read,
    // of every reply or only of the replies to the command with this code.
    std::size_t reply_length = InstrumentReportSize;
    std::optional<std::uint8_t> reply_length_code;
    Millis reply_after{0};
    FailureSchedule write_failures;
    FailureSchedule read_failures;
    std::optional<OpsUnplug> unplug_after_ops;
    std::optional<PeriodicUnplug> unplug_periodically;
    std::optional<FileUnplug> unplug_when_file;
};

// What one of hidapi's backends does that the others do not, seen on a
// real device (tests/device/): the hidraw backend answers a handle's string
// requests and hid_get_device_info from what it read on the first of them,
// also once the device has gone; the libusb backend hands on the
// zero-length packet that ends each of the instrument's full-size replies
// as an empty report (a read returning 0).
struct BackendQuirks {
    bool remembers_strings = false;
    bool empty_report_after_reply = false;
};

struct FirmwareVersion {
    std::uint8_t major = 1;
    std::uint8_t minor = 0;
    std::uint8_t patch = 0;
};

// One simulated HID device. The defaults describe a healthy instrument, so a
// scenario only spells out what differs; a missing string is std::nullopt.
struct DeviceSpec {
    std::string path;
    std::uint16_t vendor_id = InstrumentVendorId;
    std::uint16_t product_id = InstrumentProductId;
    std::optional<std::u32string> serial = U"RM4-000001";
    std::optional<std::u32string> manufacturer =
        std::u32string(InstrumentManufacturer, InstrumentManufacturer + sizeof InstrumentManufacturer - 1);
    std::optional<std::u32string> product = U"RM-4 Measuring Instrument";
    std::uint16_t release = 0x0100;
    int interface_number = 0;
    std::uint16_t usage_page = 0xFF00;
    std::uint16_t usage = 0x0001;
    bool instrument = true;
    std::string model = "RM-4";
    FirmwareVersion firmware;
    Faults faults;
    BackendQuirks quirks;
};

struct Scenario {
    std::vector<DeviceSpec> devices;  // in enumeration order
};

}  // namespace rova_sim
