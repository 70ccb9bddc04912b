#include "world.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "device_info.h"
#include "wide_string.h"

namespace rova_sim {
namespace {

constexpr std::size_t kMaxWriteLength = InstrumentReportSize + 1;  // report ID + report
constexpr Millis kWaitStep{1};
constexpr const wchar_t* kSuccess = L"Success";
constexpr const wchar_t* kInvalidHandleText = L"Invalid device handle";

struct PendingReply {
    Report data;
    std::uint64_t reads_seen;  // hid_read calls on the handle since the write
    Millis ready_at;
    bool empty = false;        // a zero-length report, read as 0 bytes
};

bool matches(const DeviceSpec& device, std::uint16_t vendor_id, std::uint16_t product_id) {
    return (vendor_id == 0 || vendor_id == device.vendor_id) &&
           (product_id == 0 || product_id == device.product_id);
}

const char* log_event(StringField field) {
    switch (field) {
        case StringField::kManufacturer:
            return "manufacturer";
        case StringField::kProduct:
            return "product";
        case StringField::kSerial:
            return "serial";
    }
    return "string";
}

const std::optional<std::u32string>& string_of(const DeviceSpec& device, StringField field) {
    switch (field) {
        case StringField::kManufacturer:
            return device.manufacturer;
        case StringField::kProduct:
            return device.product;
        case StringField::kSerial:
            break;
    }
    return device.serial;
}

// The usual USB string descriptor indices of a simple device.
std::optional<StringField> field_for_index(int index) {
    switch (index) {
        case 1:
            return StringField::kManufacturer;
        case 2:
            return StringField::kProduct;
        case 3:
            return StringField::kSerial;
        default:
            return std::nullopt;
    }
}

}  // namespace
}  // namespace rova_sim

// Declared opaque by hidapi.h; this is what a hid_device* points at here.
struct hid_device_ {
    std::size_t device = 0;  // index into the World's devices
    std::uint64_t generation = 0;
    bool nonblocking = false;
    bool strings_read = false;  // a string or the device info was given once
    std::deque<rova_sim::PendingReply> replies;
    std::wstring error = rova_sim::kSuccess;
    rova_sim::DeviceInfoList info;
};

namespace rova_sim {
namespace {

void queue(hid_device& handle, PendingReply reply) {
    if (handle.replies.size() >= kMaxQueuedReports) handle.replies.pop_front();
    handle.replies.push_back(reply);
}

}  // namespace

World::World(Scenario scenario, std::unique_ptr<Clock> clock, EventLog log)
    : clock_(std::move(clock)), log_(std::move(log)), global_error_(kSuccess) {
    for (DeviceSpec& spec : scenario.devices) {
        PlugSchedule plug(spec.faults);
        devices_.push_back(Device{std::move(spec), plug});
    }
}

World::~World() = default;

void World::begin_operation() {
    ++operations_;
    operation_time_ = clock_->now();
    for (Device& device : devices_) {
        device.plug.observe(operations_, operation_time_);
        const bool attached_now = device.plug.attached(operations_, operation_time_);
        if (attached_now != device.seen_attached) {
            log_.record({attached_now ? "replug" : "unplug", device.spec.path});
            device.seen_attached = attached_now;
        }
    }
}

hid_device* World::begin_handle_call(hid_device* dev) {
    begin_operation();
    hid_device* handle = find(dev);
    if (handle != nullptr) handle->error = kSuccess;
    return handle;
}

hid_device* World::find(hid_device* dev) const {
    for (const auto& handle : handles_) {
        if (handle.get() == dev) return dev;
    }
    return nullptr;
}

World::Device& World::device_of(const hid_device& handle) { return devices_[handle.device]; }

bool World::attached(const Device& device) const {
    return device.plug.attached(operations_, operation_time_);
}

bool World::alive(const hid_device& handle, Millis now) {
    const Device& device = device_of(handle);
    return device.plug.attached(operations_, now) &&
           device.plug.generation(operations_, now) == handle.generation;
}

std::uint8_t& World::outputs(Device& device) {
    // A replugged instrument has been powered down: its outputs start off.
    const std::uint64_t generation = device.plug.generation(operations_, operation_time_);
    if (generation != device.outputs_generation) {
        device.outputs = 0;
        device.outputs_generation = generation;
    }
    return device.outputs;
}

int World::fail(hid_device& handle, std::wstring message) {
    handle.error = std::move(message);
    return -1;
}

int World::fail_disconnected(hid_device& handle) {
    return fail(handle, L"device " + widen_for_message(device_of(handle).spec.path) +
                            L" is disconnected");
}

int World::invalid_handle(const char* event) {
    log_.record({"invalid-handle", event});
    global_error_ = kInvalidHandleText;
    return -1;
}

hid_device_info* World::enumerate(std::uint16_t vendor_id, std::uint16_t product_id) {
    std::lock_guard<std::mutex> lock(mutex_);
    begin_operation();
    DeviceInfoListBuilder list;
    for (const Device& device : devices_) {
        if (attached(device) && matches(device.spec, vendor_id, product_id)) list.append(device.spec);
    }
    const std::string ids = hex_ids(vendor_id, product_id);
    log_.record({"enumerate", ids, std::to_string(list.size())});
    if (list.size() > 0) {
        global_error_ = kSuccess;
    } else {
        global_error_ = L"no simulated device matches " + widen_for_message(ids);
    }
    return list.release();
}

hid_device* World::open(std::uint16_t vendor_id, std::uint16_t product_id, const wchar_t* serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    begin_operation();
    for (std::size_t index = 0; index < devices_.size(); ++index) {
        const Device& device = devices_[index];
        if (!attached(device) || !matches(device.spec, vendor_id, product_id)) continue;
        if (serial != nullptr &&
            (!device.spec.serial || to_wide(*device.spec.serial) != std::wstring(serial))) {
            continue;
        }
        return open_device(index);
    }
    const std::string ids = hex_ids(vendor_id, product_id);
    log_.record({"open-failed", ids});
    global_error_ = L"no attached simulated device matches " + widen_for_message(ids) +
                    (serial != nullptr ? L" with serial number " + std::wstring(serial) : L"");
    return nullptr;
}

hid_device* World::open_path(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    begin_operation();
    const std::string wanted = path != nullptr ? path : "";
    for (std::size_t index = 0; index < devices_.size(); ++index) {
        if (attached(devices_[index]) && devices_[index].spec.path == wanted) {
            return open_device(index);
        }
    }
    log_.record({"open-failed", wanted});
    global_error_ = L"no attached simulated device has the path '" + widen_for_message(wanted) + L"'";
    return nullptr;
}

hid_device* World::open_device(std::size_t index) {
    Device& device = devices_[index];
    if (device.spec.faults.open_refused) {
        log_.record({"open-refused", device.spec.path});
        global_error_ = L"permission denied opening " + widen_for_message(device.spec.path);
        return nullptr;
    }
    auto handle = std::make_unique<hid_device>();
    handle->device = index;
    handle->generation = device.plug.generation(operations_, operation_time_);
    handle->info = make_device_info(device.spec);
    hid_device* raw = handle.get();
    handles_.push_back(std::move(handle));
    log_.record({"open", device.spec.path});
    global_error_ = kSuccess;
    return raw;
}

void World::close(hid_device* dev) {
    if (dev == nullptr) return;  // a no-op in hidapi, so not an operation either
    std::lock_guard<std::mutex> lock(mutex_);
    begin_operation();
    const auto it = std::find_if(handles_.begin(), handles_.end(),
                                 [dev](const auto& handle) { return handle.get() == dev; });
    if (it == handles_.end()) {
        invalid_handle("close");
        return;
    }
    log_.record({"close", device_of(**it).spec.path});
    handles_.erase(it);
}

int World::write(hid_device* dev, const unsigned char* data, std::size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle("write");
    const int result = write_report(*handle, data, length);
    const std::size_t shown = data != nullptr ? std::min(length, kMaxWriteLength) : 0;
    log_.record({"write", device_of(*handle).spec.path, std::to_string(result),
                 hex_bytes(data, shown)});
    return result;
}

int World::write_report(hid_device& handle, const unsigned char* data, std::size_t length) {
    if (data == nullptr || length == 0) return fail(handle, L"nothing to write");
    if (length > kMaxWriteLength) {
        return fail(handle, L"report of " + std::to_wstring(length) +
                                L" bytes is too long: at most 65 including the report ID");
    }
    if (!alive(handle, operation_time_)) return fail_disconnected(handle);
    if (data[0] != 0) {
        return fail(handle, L"report ID " + std::to_wstring(data[0]) +
                                L" is not used: the device's reports are unnumbered, byte 0 must be 0");
    }
    Device& device = device_of(handle);
    ++device.writes;
    if (device.spec.faults.write_failures.fails(device.writes)) {
        return fail(handle, L"simulated write failure");
    }
    if (device.spec.instrument && !device.spec.faults.no_reply) {
        Report request{};
        std::memcpy(request.data(), data + 1, length - 1);
        deliver(handle.device, respond(request, device.spec, operation_time_, outputs(device)));
    }
    return static_cast<int>(length);
}

void World::deliver(std::size_t device_index, const Report& reply) {
    const DeviceSpec& spec = devices_[device_index].spec;
    const Millis ready_at = operation_time_ + spec.faults.reply_after;
    // Like a real HID driver, every open handle of the device gets the report.
    for (const auto& handle : handles_) {
        if (handle->device != device_index || !alive(*handle, operation_time_)) continue;
        queue(*handle, PendingReply{reply, 0, ready_at});
        if (spec.quirks.empty_report_after_reply) {
            queue(*handle, PendingReply{Report{}, 0, ready_at, true});
        }
    }
}


int World::read(hid_device* dev, unsigned char* data, std::size_t length) {
    return read_report(dev, data, length, std::nullopt);
}

int World::read_timeout(hid_device* dev, unsigned char* data, std::size_t length,
                        int milliseconds) {
    return read_report(dev, data, length, milliseconds);
}

int World::read_report(hid_device* dev, unsigned char* data, std::size_t length,
                       std::optional<int> timeout_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle("read");
    // Copied: the handle may be closed by another thread while this read waits.
    const std::string path = device_of(*handle).spec.path;
    const int result = wait_for_reply(lock, *handle, data, length, timeout_ms);
    log_.record({"read", path, std::to_string(result),
                 result > 0 ? hex_bytes(data, static_cast<std::size_t>(result)) : std::string()});
    return result;
}

int World::wait_for_reply(std::unique_lock<std::mutex>& lock, hid_device& handle,
                          unsigned char* data, std::size_t length,
                          std::optional<int> timeout_ms) {
    if (data == nullptr || length == 0) return fail(handle, L"no buffer to read into");
    if (!alive(handle, operation_time_)) return fail_disconnected(handle);
    Device& device = device_of(handle);
    ++device.reads;
    for (PendingReply& reply : handle.replies) ++reply.reads_seen;
    if (device.spec.faults.read_failures.fails(device.reads)) {
        return fail(handle, L"simulated read failure");
    }
    const int wait_ms = timeout_ms.value_or(handle.nonblocking ? 0 : -1);
    const Millis deadline = operation_time_ + (wait_ms < 0 ? kBlockingReadLimit : Millis(wait_ms));
    const std::uint64_t reads_needed = device.spec.faults.reply_after_reads;
    for (Millis now = operation_time_;;) {
        if (!handle.replies.empty()) {
            const PendingReply& front = handle.replies.front();
            if (front.reads_seen > reads_needed && now >= front.ready_at) {
                const Faults& faults = device.spec.faults;
                const bool cut = !faults.reply_length_code || front.data[0] == *faults.reply_length_code;
                const std::size_t count =
                    front.empty ? 0 : std::min(length, cut ? faults.reply_length : InstrumentReportSize);
                std::memcpy(data, front.data.data(), count);
                handle.replies.pop_front();
                return static_cast<int>(count);
            }
        }
        if (now >= deadline) return 0;
        lock.unlock();
        clock_->sleep_for(std::min(kWaitStep, deadline - now));
        lock.lock();
        if (find(&handle) == nullptr) return -1;  // closed by another thread meanwhile
        now = clock_->now();
        if (!alive(handle, now)) return fail_disconnected(handle);
    }
}

int World::set_nonblocking(hid_device* dev, int nonblock) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle("nonblocking");
    handle->nonblocking = nonblock != 0;
    log_.record({"nonblocking", device_of(*handle).spec.path, handle->nonblocking ? "1" : "0"});
    return 0;
}

int World::unsupported_report(hid_device* dev, const char* event, const unsigned char* data,
                              std::size_t length, bool log_data) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle(event);
    int result = -1;
    if (data == nullptr || length == 0) {
        result = fail(*handle, L"no report buffer");
    } else if (!alive(*handle, operation_time_)) {
        result = fail_disconnected(*handle);
    } else {
        result = fail(*handle, L"the simulated device has no feature or input reports");
    }
    const std::size_t shown = log_data && data != nullptr ? std::min(length, kMaxWriteLength) : 0;
    log_.record({event, device_of(*handle).spec.path, std::to_string(result), hex_bytes(data, shown)});
    return result;
}

int World::send_feature_report(hid_device* dev, const unsigned char* data, std::size_t length) {
    return unsupported_report(dev, "send-feature", data, length, true);
}

int World::get_feature_report(hid_device* dev, unsigned char* data, std::size_t length) {
    return unsupported_report(dev, "get-feature", data, length, false);
}

int World::get_input_report(hid_device* dev, unsigned char* data, std::size_t length) {
    return unsupported_report(dev, "get-input", data, length, false);
}

// Whether the handle may answer about its device: while it is plugged in,
// and afterwards from what a backend that remembers strings has read.
bool World::answers_about_device(hid_device& handle) {
    if (alive(handle, operation_time_)) return true;
    return device_of(handle).spec.quirks.remembers_strings && handle.strings_read;
}

int World::copy_string(hid_device& handle, StringField field, wchar_t* buffer,
                       std::size_t maxlen) {
    if (!answers_about_device(handle)) return fail_disconnected(handle);
    handle.strings_read = true;
    // A device without the string gives an empty one, as hidapi does.
    const std::wstring text = to_wide(string_of(device_of(handle).spec, field).value_or(U""));
    if (!copy_truncated(text, buffer, maxlen)) return fail(handle, L"no room for the string");
    return 0;
}

int World::get_string(hid_device* dev, StringField field, wchar_t* buffer, std::size_t maxlen) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle(log_event(field));
    const int result = copy_string(*handle, field, buffer, maxlen);
    log_.record({log_event(field), device_of(*handle).spec.path, std::to_string(result)});
    return result;
}

int World::get_indexed_string(hid_device* dev, int index, wchar_t* buffer, std::size_t maxlen) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) return invalid_handle("indexed-string");
    const std::optional<StringField> field = field_for_index(index);
    const int result =
        field ? copy_string(*handle, *field, buffer, maxlen)
              : fail(*handle, L"string index " + std::to_wstring(index) + L" is not available");
    log_.record({"indexed-string", device_of(*handle).spec.path, std::to_string(index),
                 std::to_string(result)});
    return result;
}

hid_device_info* World::device_info(hid_device* dev) {
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device* handle = begin_handle_call(dev);
    if (handle == nullptr) {
        invalid_handle("device-info");
        return nullptr;
    }
    const bool ok = answers_about_device(*handle);
    if (ok) {
        handle->strings_read = true;
    } else {
        fail_disconnected(*handle);
    }
    log_.record({"device-info", device_of(*handle).spec.path, ok ? "0" : "-1"});
    return ok ? handle->info.get() : nullptr;
}

const wchar_t* World::error(hid_device* dev) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dev == nullptr) return global_error_.c_str();
    const hid_device* handle = find(dev);
    return handle != nullptr ? handle->error.c_str() : kInvalidHandleText;
}

}  // namespace rova_sim
