#include "world.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "device_info.h"
#include "wide_string.h"

namespace Simulator {
namespace {

constexpr std::size_t MaxWriteLength = InstrumentReportSize + 1;  // report ID + report
constexpr Millis WaitStep{1};
constexpr const wchar_t* Success = L"Success";
constexpr const wchar_t* InvalidHandleText = L"Invalid device handle";

struct PendingReply {
    Report data;
    std::uint64_t readsSeen;  // hid_read calls on the handle since the write
    Millis readyAt;
    bool empty = false;        // a zero-length report, read as 0 bytes
};

bool matches(const DeviceSpec& device, std::uint16_t vendorId, std::uint16_t productId) {
    return (vendorId == 0 || vendorId == device.vendorId) &&
           (productId == 0 || productId == device.productId);
}

const char* logEvent(StringField field) {
    switch (field) {
        case StringField::Manufacturer:
            return "manufacturer";
        case StringField::Product:
            return "product";
        case StringField::Serial:
            return "serial";
    }
    return "string";
}

const std::optional<std::u32string>& stringOf(const DeviceSpec& device, StringField field) {
    switch (field) {
        case StringField::Manufacturer:
            return device.manufacturer;
        case StringField::Product:
            return device.product;
        case StringField::Serial:
            break;
    }
    return device.serial;
}

// The usual USB string descriptor indices of a simple device.
std::optional<StringField> fieldForIndex(int index) {
    switch (index) {
        case 1:
            return StringField::Manufacturer;
        case 2:
            return StringField::Product;
        case 3:
            return StringField::Serial;
        default:
            return std::nullopt;
    }
}

}  // namespace
}  // namespace Simulator

// Declared opaque by hidapi.h; this is what a hid_device* points at here.
struct hid_device_ {
    std::size_t device = 0;  // index into the World's devices
    std::uint64_t generation = 0;
    bool nonblocking = false;
    bool stringsRead = false;  // a string or the device info was given once
    std::deque<Simulator::PendingReply> replies;
    std::wstring error = Simulator::Success;
    Simulator::DeviceInfoList info;
};

namespace Simulator {
namespace {

void queue(hid_device& handle, PendingReply reply) {
    if (handle.replies.size() >= MaxQueuedReports) handle.replies.pop_front();
    handle.replies.push_back(reply);
}

}  // namespace

World::World(Scenario scenario, std::unique_ptr<Clock> clock, EventLog log)
    : clock_(std::move(clock)), log_(std::move(log)), globalError_(Success) {
    for (DeviceSpec& spec : scenario.devices) {
        PlugSchedule plug(spec.faults);
        devices_.push_back(Device{std::move(spec), plug});
    }
}

World::~World() = default;

void World::beginOperation() {
    ++operations_;
    operationTime_ = clock_->now();
    for (Device& device : devices_) {
        device.plug.observe(operations_, operationTime_);
        const bool attachedNow = device.plug.attached(operations_, operationTime_);
        if (attachedNow != device.seenAttached) {
            log_.record({attachedNow ? "replug" : "unplug", device.spec.path});
            device.seenAttached = attachedNow;
        }
    }
}

hid_device* World::beginHandleCall(hid_device* dev) {
    beginOperation();
    hid_device* handle = find(dev);
    if (handle != nullptr) handle->error = Success;
    return handle;
}

hid_device* World::find(hid_device* dev) const {
    for (const auto& handle : handles_) {
        if (handle.get() == dev) return dev;
    }
    return nullptr;
}

World::Device& World::deviceOf(const hid_device& handle) { return devices_[handle.device]; }

bool World::attached(const Device& device) const {
    return device.plug.attached(operations_, operationTime_);
}

bool World::alive(const hid_device& handle, Millis now) {
    const Device& device = deviceOf(handle);
    return device.plug.attached(operations_, now) &&
           device.plug.generation(operations_, now) == handle.generation;
}

std::uint8_t& World::outputs(Device& device) {
    // A replugged instrument has been powered down: its outputs start off.
    const std::uint64_t generation = device.plug.generation(operations_, operationTime_);
    if (generation != device.outputsGeneration) {
        device.outputs = 0;
        device.outputsGeneration = generation;
    }
    return device.outputs;
}

int World::fail(hid_device& handle, std::wstring message) {
    handle.error = std::move(message);
    return -1;
}

int World::failDisconnected(hid_device& handle) {
    return fail(handle, L"device " + widenForMessage(deviceOf(handle).spec.path) +
                            L" is disconnected");
}

int World::invalidHandle(const char* event) {
    log_.record({"invalid-handle", event});
    globalError_ = InvalidHandleText;
    return -1;
}

hid_device_info* World::enumerate(std::uint16_t vendorId, std::uint16_t productId) {
    std::lock_guard<std::mutex> lock(mutex_);
    beginOperation();
    DeviceInfoListBuilder list;
    for (const Device& device : devices_) {
        if (attached(device) && matches(device.spec, vendorId, productId)) list.append(device.spec);
    }
    const std::string ids = hexIds(vendorId, productId);
    log_.record({"enumerate", ids, std::to_string(list.size())});
    if (list.size() > 0) {
        globalError_ = Success;
    } else {
        globalError_ = L"no simulated device matches " + widenForMessage(ids);
    }
    return list.release();
}

hid_device* World::open(std::uint16_t vendorId, std::uint16_t productId, const wchar_t* serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    beginOperation();
    for (std::size_t index = 0; index < devices_.size(); ++index) {
        const Device& device = devices_[index];
        if (!attached(device) || !matches(device.spec, vendorId, productId)) continue;
        if (serial != nullptr &&
            (!device.spec.serial || toWide(*device.spec.serial) != std::wstring(serial))) {
            continue;
        }
        return openDevice(index);
    }
    const std::string ids = hexIds(vendorId, productId);
    log_.record({"open-failed", ids});
    globalError_ = L"no attached simulated device matches " + widenForMessage(ids) +
                    (serial != nullptr ? L" with serial number " + std::wstring(serial) : L"");
    return nullptr;
}

hid_device* World::openPath(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    beginOperation();
    const std::string wanted = path != nullptr ? path : "";
    for (std::size_t index = 0; index < devices_.size(); ++index) {
        if (attached(devices_[index]) && devices_[index].spec.path == wanted) {
            return openDevice(index);
        }
    }
    log_.record({"open-failed", wanted});
    globalError_ = L"no attached simulated device has the path '" + widenForMessage(wanted) + L"'";
    return nullptr;
}

hid_device* World::openDevice(std::size_t index) {
    Device& device = devices_[index];
    if (device.spec.faults.openRefused) {
        log_.record({"open-refused", device.spec.path});
        globalError_ = L"permission denied opening " + widenForMessage(device.spec.path);
        return nullptr;
    }
    auto handle = std::make_unique<hid_device>();
    handle->device = index;
    handle->generation = device.plug.generation(operations_, operationTime_);
    handle->info = makeDeviceInfo(device.spec);
    hid_device* raw = handle.get();
    handles_.push_back(std::move(handle));
    log_.record({"open", device.spec.path});
    globalError_ = Success;
    return raw;
}

void World::close(hid_device* dev) {
    if (dev == nullptr) return;  // a no-op in hidapi, so not an operation either
    std::lock_guard<std::mutex> lock(mutex_);
    beginOperation();
    const auto it = std::find_if(handles_.begin(), handles_.end(),
                                 [dev](const auto& handle) { return handle.get() == dev; });
    if (it == handles_.end()) {
        invalidHandle("close");
        return;
    }
    log_.record({"close", deviceOf(**it).spec.path});
    handles_.erase(it);
}

int World::write(hid_device* dev, const unsigned char* data, std::size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle("write");
    const int result = writeReport(*handle, data, length);
    const std::size_t shown = data != nullptr ? std::min(length, MaxWriteLength) : 0;
    log_.record({"write", deviceOf(*handle).spec.path, std::to_string(result),
                 hexBytes(data, shown)});
    return result;
}

int World::writeReport(hid_device& handle, const unsigned char* data, std::size_t length) {
    if (data == nullptr || length == 0) return fail(handle, L"nothing to write");
    if (length > MaxWriteLength) {
        return fail(handle, L"report of " + std::to_wstring(length) +
                                L" bytes is too long: at most 65 including the report ID");
    }
    if (!alive(handle, operationTime_)) return failDisconnected(handle);
    if (data[0] != 0) {
        return fail(handle, L"report ID " + std::to_wstring(data[0]) +
                                L" is not used: the device's reports are unnumbered, byte 0 must be 0");
    }
    Device& device = deviceOf(handle);
    ++device.writes;
    if (device.spec.faults.writeFailures.fails(device.writes)) {
        return fail(handle, L"simulated write failure");
    }
    if (device.spec.instrument && !device.spec.faults.noReply) {
        Report request{};
        std::memcpy(request.data(), data + 1, length - 1);
        deliver(handle.device, respond(request, device.spec, operationTime_, outputs(device)));
    }
    return static_cast<int>(length);
}

void World::deliver(std::size_t deviceIndex, const Report& reply) {
    const DeviceSpec& spec = devices_[deviceIndex].spec;
    const Millis readyAt = operationTime_ + spec.faults.replyAfter;
    // Like a real HID driver, every open handle of the device gets the report.
    for (const auto& handle : handles_) {
        if (handle->device != deviceIndex || !alive(*handle, operationTime_)) continue;
        queue(*handle, PendingReply{reply, 0, readyAt});
        if (spec.quirks.emptyReportAfterReply) {
            queue(*handle, PendingReply{Report{}, 0, readyAt, true});
        }
    }
}


int World::read(hid_device* dev, unsigned char* data, std::size_t length) {
    return readReport(dev, data, length, std::nullopt);
}

int World::readTimeout(hid_device* dev, unsigned char* data, std::size_t length,
                        int milliseconds) {
    return readReport(dev, data, length, milliseconds);
}

int World::readReport(hid_device* dev, unsigned char* data, std::size_t length,
                       std::optional<int> timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle("read");
    // Copied: the handle may be closed by another thread while this read waits.
    const std::string path = deviceOf(*handle).spec.path;
    const int result = waitForReply(lock, *handle, data, length, timeoutMs);
    log_.record({"read", path, std::to_string(result),
                 result > 0 ? hexBytes(data, static_cast<std::size_t>(result)) : std::string()});
    return result;
}

int World::waitForReply(std::unique_lock<std::mutex>& lock, hid_device& handle,
                          unsigned char* data, std::size_t length,
                          std::optional<int> timeoutMs) {
    if (data == nullptr || length == 0) return fail(handle, L"no buffer to read into");
    if (!alive(handle, operationTime_)) return failDisconnected(handle);
    Device& device = deviceOf(handle);
    ++device.reads;
    for (PendingReply& reply : handle.replies) ++reply.readsSeen;
    if (device.spec.faults.readFailures.fails(device.reads)) {
        return fail(handle, L"simulated read failure");
    }
    const int waitMs = timeoutMs.value_or(handle.nonblocking ? 0 : -1);
    const Millis deadline = operationTime_ + (waitMs < 0 ? BlockingReadLimit : Millis(waitMs));
    const std::uint64_t readsNeeded = device.spec.faults.replyAfterReads;
    for (Millis now = operationTime_;;) {
        if (!handle.replies.empty()) {
            const PendingReply& front = handle.replies.front();
            if (front.readsSeen > readsNeeded && now >= front.readyAt) {
                const Faults& faults = device.spec.faults;
                const bool cut = !faults.replyLengthCode || front.data[0] == *faults.replyLengthCode;
                const std::size_t count =
                    front.empty ? 0 : std::min(length, cut ? faults.replyLength : InstrumentReportSize);
                std::memcpy(data, front.data.data(), count);
                handle.replies.pop_front();
                return static_cast<int>(count);
            }
        }
        if (now >= deadline) return 0;
        lock.unlock();
        clock_->sleep_for(std::min(WaitStep, deadline - now));
        lock.lock();
        if (find(&handle) == nullptr) return -1;  // closed by another thread meanwhile
        now = clock_->now();
        if (!alive(handle, now)) return failDisconnected(handle);
    }
}

int World::setNonblocking(hid_device* dev, int nonblock) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle("nonblocking");
    handle->nonblocking = nonblock != 0;
    log_.record({"nonblocking", deviceOf(*handle).spec.path, handle->nonblocking ? "1" : "0"});
    return 0;
}

int World::unsupportedReport(hid_device* dev, const char* event, const unsigned char* data,
                              std::size_t length, bool logData) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle(event);
    int result = -1;
    if (data == nullptr || length == 0) {
        result = fail(*handle, L"no report buffer");
    } else if (!alive(*handle, operationTime_)) {
        result = failDisconnected(*handle);
    } else {
        result = fail(*handle, L"the simulated device has no feature or input reports");
    }
    const std::size_t shown = logData && data != nullptr ? std::min(length, MaxWriteLength) : 0;
    log_.record({event, deviceOf(*handle).spec.path, std::to_string(result), hexBytes(data, shown)});
    return result;
}

int World::sendFeatureReport(hid_device* dev, const unsigned char* data, std::size_t length) {
    return unsupportedReport(dev, "send-feature", data, length, true);
}

int World::getFeatureReport(hid_device* dev, unsigned char* data, std::size_t length) {
    return unsupportedReport(dev, "get-feature", data, length, false);
}

int World::getInputReport(hid_device* dev, unsigned char* data, std::size_t length) {
    return unsupportedReport(dev, "get-input", data, length, false);
}

// Whether the handle may answer about its device: while it is plugged in,
// and afterwards from what a backend that remembers strings has read.
bool World::answersAboutDevice(hid_device& handle) {
    if (alive(handle, operationTime_)) return true;
    return deviceOf(handle).spec.quirks.remembersStrings && handle.stringsRead;
}

int World::copyString(hid_device& handle, StringField field, wchar_t* buffer,
                       std::size_t maxlen) {
    if (!answersAboutDevice(handle)) return failDisconnected(handle);
    handle.stringsRead = true;
    // A device without the string gives an empty one, as hidapi does.
    const std::wstring text = toWide(stringOf(deviceOf(handle).spec, field).value_or(U""));
    if (!copyTruncated(text, buffer, maxlen)) return fail(handle, L"no room for the string");
    return 0;
}

int World::getString(hid_device* dev, StringField field, wchar_t* buffer, std::size_t maxlen) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle(logEvent(field));
    const int result = copyString(*handle, field, buffer, maxlen);
    log_.record({logEvent(field), deviceOf(*handle).spec.path, std::to_string(result)});
    return result;
}

int World::getIndexedString(hid_device* dev, int index, wchar_t* buffer, std::size_t maxlen) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) return invalidHandle("indexed-string");
    const std::optional<StringField> field = fieldForIndex(index);
    const int result =
        field ? copyString(*handle, *field, buffer, maxlen)
              : fail(*handle, L"string index " + std::to_wstring(index) + L" is not available");
    log_.record({"indexed-string", deviceOf(*handle).spec.path, std::to_string(index),
                 std::to_string(result)});
    return result;
}

hid_device_info* World::deviceInfo(hid_device* dev) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = beginHandleCall(dev);
    if (handle == nullptr) {
        invalidHandle("device-info");
        return nullptr;
    }
    const bool ok = answersAboutDevice(*handle);
    if (ok) {
        handle->stringsRead = true;
    } else {
        failDisconnected(*handle);
    }
    log_.record({"device-info", deviceOf(*handle).spec.path, ok ? "0" : "-1"});
    return ok ? handle->info.get() : nullptr;
}

const wchar_t* World::error(hid_device* dev) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dev == nullptr) return globalError_.c_str();
    const hid_device* handle = find(dev);
    return handle != nullptr ? handle->error.c_str() : InvalidHandleText;
}

}  // namespace Simulator
