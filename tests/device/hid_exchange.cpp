// A bare hidapi client of the instrument, the yardstick for DeviceCommand on
// the real device: opens the instrument and times COUNT echo exchanges of
// one hid_write and the hid_read_timeout calls that bring its reply, then
// prints the round trips in microseconds, one line:
//
//   exchange median=U p99=U count=N empty=E
//
// E counts the empty reports read on the way (a read that returned 0 well
// before its timeout).
//   rova-hid-exchange COUNT
//
// Links the hidraw backend; LD_PRELOAD=libhidapi-libusb.so.0 makes it the
// libusb one. Exit status 1 when the instrument cannot be opened or a reply
// is missing or not the echo of its command.
#include <hidapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "instrument/protocol.h"

namespace {

constexpr int ReportSize = InstrumentReportSize;

constexpr int ReadTimeoutMs = 1000;

int emptyReports = 0;

// A read that returns 0 before its timeout is an empty report (libusb hands
// on the zero-length packet that may follow a full one); the next one counts.
int readReply(hid_device* device, unsigned char* reply) {
    for (int tries = 0; tries < 4; ++tries) {
        const auto start = std::chrono::steady_clock::now();
        const int count = hid_read_timeout(device, reply, ReportSize, ReadTimeoutMs);
        if (count != 0) return count;
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(ReadTimeoutMs - 1)) return 0;
        ++emptyReports;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s COUNT (a positive number of exchanges)\n", argv[0]);
        return 2;
    }
    hid_device* device = hid_open(InstrumentVendorId, InstrumentProductId, nullptr);
    if (device == nullptr) {
        std::fprintf(stderr, "rova-hid-exchange: cannot open %04x:%04x: %ls\n", InstrumentVendorId, InstrumentProductId, hid_error(nullptr));
        return 1;
    }
    std::vector<double> micros;
    for (int i = 0; i < count; ++i) {
        unsigned char command[ReportSize + 1] = {0, InstrumentCommand::Echo, static_cast<unsigned char>(i), 0xA5};
        unsigned char reply[ReportSize] = {0};
        const auto start = std::chrono::steady_clock::now();
        if (hid_write(device, command, sizeof command) < 0 || readReply(device, reply) != ReportSize ||
            reply[0] != InstrumentCommand::Echo || reply[2] != command[2] || reply[3] != command[3]) {
            std::fprintf(stderr, "rova-hid-exchange: exchange %d failed: %ls\n", i, hid_error(device));
            return 1;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    hid_close(device);
    hid_exit();
    std::sort(micros.begin(), micros.end());
    std::printf("exchange median=%.0f p99=%.0f count=%d empty=%d\n", micros[micros.size() / 2],
                micros[std::min(micros.size() - 1, (micros.size() * 99) / 100)], count, emptyReports);
    return 0;
}
