#include "device_info.h"

#include <cstring>
#include <string>

#include "wide_string.h"

namespace Simulator {
namespace {

char* copyOf(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

wchar_t* copyOf(const std::optional<std::u32string>& text) {
    if (!text) return nullptr;
    const std::wstring wide = toWide(*text);
    wchar_t* copy = new wchar_t[wide.size() + 1];
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return copy;
}

}  // namespace

void DeviceInfoDeleter::operator()(hid_device_info* list) const noexcept {
    while (list != nullptr) {
        hid_device_info* next = list->next;
        delete[] list->path;
        delete[] list->serial_number;
        delete[] list->manufacturer_string;
        delete[] list->product_string;
        delete list;
        list = next;
    }
}

DeviceInfoList makeDeviceInfo(const DeviceSpec& device) {
    // Owned from the start, so a failed allocation below frees what exists.
    DeviceInfoList info(new hid_device_info{});
    info->path = copyOf(device.path);
    info->vendor_id = device.vendorId;
    info->product_id = device.productId;
    info->serial_number = copyOf(device.serial);
    info->release_number = device.release;
    info->manufacturer_string = copyOf(device.manufacturer);
    info->product_string = copyOf(device.product);
    info->usage_page = device.usagePage;
    info->usage = device.usage;
    info->interface_number = device.interfaceNumber;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

void DeviceInfoListBuilder::append(const DeviceSpec& device) {
    DeviceInfoList node = makeDeviceInfo(device);
    hid_device_info* raw = node.release();
    if (tail_ == nullptr) {
        head_.reset(raw);
    } else {
        tail_->next = raw;
    }
    tail_ = raw;
    ++size_;
}

}  // namespace Simulator
