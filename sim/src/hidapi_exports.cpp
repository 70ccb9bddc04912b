// hidapi's public C API, every function declared by hidapi.h 0.13.1, answered
// by the simulator. No C++ exception may leave these functions: each body runs
// inside guarded(), which turns one into hidapi's failure value.

#include <hidapi.h>

#include "current_world.h"
#include "device_info.h"
#include "export.h"

namespace {

using Simulator::currentWorld;
using Simulator::StringField;

template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace

extern "C" {

ROVA_SIM_EXPORT int HID_API_CALL hid_init(void) {
    return guarded(-1, [] {
        currentWorld();
        return 0;
    });
}

// The simulated world lives as long as the process: its clock, operation count
// and unplug state must not restart because a caller cycles hid_init/hid_exit.
ROVA_SIM_EXPORT int HID_API_CALL hid_exit(void) { return 0; }

ROVA_SIM_EXPORT struct hid_device_info* HID_API_CALL hid_enumerate(unsigned short vendorId,
                                                                   unsigned short productId) {
    return guarded<hid_device_info*>(
        nullptr, [&] { return currentWorld().enumerate(vendorId, productId); });
}

ROVA_SIM_EXPORT void HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    Simulator::DeviceInfoDeleter{}(devs);
}

ROVA_SIM_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendorId,
                                                  unsigned short productId,
                                                  const wchar_t* serialNumber) {
    return guarded<hid_device*>(
        nullptr, [&] { return currentWorld().open(vendorId, productId, serialNumber); });
}

ROVA_SIM_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    return guarded<hid_device*>(nullptr, [&] { return currentWorld().openPath(path); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_write(hid_device* dev, const unsigned char* data,
                                           size_t length) {
    return guarded(-1, [&] { return currentWorld().write(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data,
                                                  size_t length, int milliseconds) {
    return guarded(-1, [&] { return currentWorld().readTimeout(dev, data, length, milliseconds); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
    return guarded(-1, [&] { return currentWorld().read(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
    return guarded(-1, [&] { return currentWorld().setNonblocking(dev, nonblock); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_send_feature_report(hid_device* dev,
                                                         const unsigned char* data,
                                                         size_t length) {
    return guarded(-1, [&] { return currentWorld().sendFeatureReport(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                        size_t length) {
    return guarded(-1, [&] { return currentWorld().getFeatureReport(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_input_report(hid_device* dev, unsigned char* data,
                                                      size_t length) {
    return guarded(-1, [&] { return currentWorld().getInputReport(dev, data, length); });
}

ROVA_SIM_EXPORT void HID_API_CALL hid_close(hid_device* dev) {
    guarded(0, [&] {
        currentWorld().close(dev);
        return 0;
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                             size_t maxlen) {
    return guarded(-1, [&] {
        return currentWorld().getString(dev, StringField::Manufacturer, string, maxlen);
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_product_string(hid_device* dev, wchar_t* string,
                                                        size_t maxlen) {
    return guarded(-1, [&] {
        return currentWorld().getString(dev, StringField::Product, string, maxlen);
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                              size_t maxlen) {
    return guarded(-1, [&] {
        return currentWorld().getString(dev, StringField::Serial, string, maxlen);
    });
}

ROVA_SIM_EXPORT struct hid_device_info* HID_API_CALL hid_get_device_info(hid_device* dev) {
    return guarded<hid_device_info*>(nullptr, [&] { return currentWorld().deviceInfo(dev); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_indexed_string(hid_device* dev, int stringIndex,
                                                        wchar_t* string, size_t maxlen) {
    return guarded(-1, [&] {
        return currentWorld().getIndexedString(dev, stringIndex, string, maxlen);
    });
}

ROVA_SIM_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
    return guarded<const wchar_t*>(L"rova-sim: internal error",
                                   [&] { return currentWorld().error(dev); });
}

ROVA_SIM_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                            HID_API_VERSION_PATCH};
    return &version;
}

ROVA_SIM_EXPORT const char* HID_API_CALL hid_version_str(void) { return HID_API_VERSION_STR; }

}  // extern "C"
