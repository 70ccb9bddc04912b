#pragma once

#include <memory>

#include <hidapi.h>

#include "scenario.h"

namespace Simulator {

// hid_device_info lists are handed to the caller and come back through
// hid_free_enumeration, so they are plain C structs owned through this deleter.
struct DeviceInfoDeleter {
    void operator()(hid_device_info* list) const noexcept;
};
using DeviceInfoList = std::unique_ptr<hid_device_info, DeviceInfoDeleter>;

// A single node (next == nullptr) describing `device`.
DeviceInfoList makeDeviceInfo(const DeviceSpec& device);

// Builds a list in the order devices are appended.
class DeviceInfoListBuilder {
public:
    void append(const DeviceSpec& device);
    int size() const { return size_; }
    hid_device_info* release() { return head_.release(); }

private:
    DeviceInfoList head_;
    hid_device_info* tail_ = nullptr;
    int size_ = 0;
};

}  // namespace Simulator
