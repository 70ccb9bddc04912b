#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instrument/protocol.h"

namespace Simulator {

using Millis = std::chrono::milliseconds;

// Which calls of one kind (writes or reads on one device, counted from 1) fail.
struct FailureSchedule {
    bool always = false;
    std::vector<std::uint64_t> callNumbers;

    bool fails(std::uint64_t callNumber) const;
};

// The device disappears once the simulator has counted `afterOps` operations
// and, optionally, returns after a further number of operations or a delay.
struct OpsUnplug {
    std::uint64_t afterOps = 0;
    std::optional<std::uint64_t> replugAfterOps;
    std::optional<Millis> replugAfter;
    std::optional<std::string> replugWhenFile;
};

// The device disappears once a file exists and, optionally, returns once a
// second one does: a test says when, not a clock that a slow start could
// outrun.
struct FileUnplug {
    std::string unplugWhenFile;
    std::optional<std::string> replugWhenFile;
};

// The device is away for the last `away` of every `period` of simulator time.
struct PeriodicUnplug {
    Millis period{0};
    Millis away{0};
};

struct Faults {
    bool openRefused = false;
    bool noReply = false;
    std::uint64_t replyAfterReads = 0;
    // A reply shorter than the instrument's report: only its first bytes are read,
    // of every reply or only of the replies to the command with this code.
    std::size_t replyLength = InstrumentReportSize;
    std::optional<std::uint8_t> replyLengthCode;
    Millis replyAfter{0};
    FailureSchedule writeFailures;
    FailureSchedule readFailures;
    std::optional<OpsUnplug> unplugAfterOps;
    std::optional<PeriodicUnplug> unplugPeriodically;
    std::optional<FileUnplug> unplugWhenFile;
};

// What one of hidapi's backends does that the others do not, seen on a
// real device (tests/device/): the hidraw backend answers a handle's string
// requests and hid_get_device_info from what it read on the first of them,
// also once the device has gone; the libusb backend hands on the
// zero-length packet that ends each of the instrument's full-size replies
// as an empty report (a read returning 0).
struct BackendQuirks {
    bool remembersStrings = false;
    bool emptyReportAfterReply = false;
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
    std::uint16_t vendorId = InstrumentVendorId;
    std::uint16_t productId = InstrumentProductId;
    std::optional<std::u32string> serial = U"RM4-000001";
    std::optional<std::u32string> manufacturer =
        std::u32string(InstrumentManufacturer, InstrumentManufacturer + sizeof InstrumentManufacturer - 1);
    std::optional<std::u32string> product = U"RM-4 Measuring Instrument";
    std::uint16_t release = 0x0100;
    int interfaceNumber = 0;
    std::uint16_t usagePage = 0xFF00;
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

}  // namespace Simulator
