#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <hidapi.h>

#include "clock.h"
#include "event_log.h"
#include "instrument.h"
#include "plug_schedule.h"
#include "scenario.h"

namespace Simulator {

// A hidraw driver keeps a bounded queue of input reports per open handle and
// drops the oldest when it is full; so does the simulator.
constexpr std::size_t MaxQueuedReports = 64;

// hidapi's "block forever" would hang a test run on a device that never
// answers, so blocking reads give up (returning 0) after this long.
constexpr Millis BlockingReadLimit{2000};

enum class StringField { Manufacturer, Product, Serial };

// The simulated devices and every open handle: one method per hidapi call,
// with hidapi's return conventions. Each method except error() and
// close(nullptr) is one counted operation (the unit of "unplug-after-ops")
// and writes one log line.
// Thread-safe; a blocking read releases the lock while it waits.
class World {
public:
    World(Scenario scenario, std::unique_ptr<Clock> clock, EventLog log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    hid_device_info* enumerate(std::uint16_t vendorId, std::uint16_t productId);
    hid_device* open(std::uint16_t vendorId, std::uint16_t productId, const wchar_t* serial);
    hid_device* openPath(const char* path);
    void close(hid_device* dev);

    int write(hid_device* dev, const unsigned char* data, std::size_t length);
    int read(hid_device* dev, unsigned char* data, std::size_t length);  // per the handle's mode
    int readTimeout(hid_device* dev, unsigned char* data, std::size_t length, int milliseconds);
    int setNonblocking(hid_device* dev, int nonblock);

    int sendFeatureReport(hid_device* dev, const unsigned char* data, std::size_t length);
    int getFeatureReport(hid_device* dev, unsigned char* data, std::size_t length);
    int getInputReport(hid_device* dev, unsigned char* data, std::size_t length);

    int getString(hid_device* dev, StringField field, wchar_t* buffer, std::size_t maxlen);
    int getIndexedString(hid_device* dev, int index, wchar_t* buffer, std::size_t maxlen);
    hid_device_info* deviceInfo(hid_device* dev);

    // Valid until the next call on the same handle (or, for nullptr, the next
    // enumerate/open); never nullptr.
    const wchar_t* error(hid_device* dev);

private:
    struct Device {
        DeviceSpec spec;
        PlugSchedule plug;
        bool seenAttached = true;
        std::uint64_t writes = 0;
        std::uint64_t reads = 0;
        std::uint8_t outputs = 0;
        std::uint64_t outputsGeneration = 0;
    };

    void beginOperation();
    hid_device* beginHandleCall(hid_device* dev);
    hid_device* find(hid_device* dev) const;
    Device& deviceOf(const hid_device& handle);
    bool attached(const Device& device) const;
    bool alive(const hid_device& handle, Millis now);
    std::uint8_t& outputs(Device& device);

    int fail(hid_device& handle, std::wstring message);
    int failDisconnected(hid_device& handle);
    int invalidHandle(const char* event);

    hid_device* openDevice(std::size_t index);
    int writeReport(hid_device& handle, const unsigned char* data, std::size_t length);
    void deliver(std::size_t deviceIndex, const Report& reply);
    bool answersAboutDevice(hid_device& handle);
    int readReport(hid_device* dev, unsigned char* data, std::size_t length,
                    std::optional<int> timeoutMs);
    int waitForReply(std::unique_lock<std::mutex>& lock, hid_device& handle,
                       unsigned char* data, std::size_t length, std::optional<int> timeoutMs);
    int copyString(hid_device& handle, StringField field, wchar_t* buffer, std::size_t maxlen);
    int unsupportedReport(hid_device* dev, const char* event, const unsigned char* data,
                           std::size_t length, bool logData);

    mutable std::mutex mutex_;
    std::vector<Device> devices_;
    std::vector<std::unique_ptr<hid_device>> handles_;
    std::unique_ptr<Clock> clock_;
    EventLog log_;
    std::uint64_t operations_ = 0;
    Millis operationTime_{0};
    std::wstring globalError_;
};

}  // namespace Simulator
