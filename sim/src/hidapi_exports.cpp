// hidapi's public C API, every function declared by hidapi.h 0.13.1, answered
// by the simulator. No C++ exception may leave these functions: each body runs
// inside guarded(), which turns one into hidapi's failure value.

#include <hidapi.h>

#include "current_world.h"
#include "device_info.h"
#include "export.h"

namespace {

using rova_sim::current_world;
using rova_sim::StringField;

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
        current_world();
        return 0;
    });
}

// The simulated world lives as long as the process: its clock, operation count
// and unplug state must not restart because a caller cycles hid_init/hid_exit.
ROVA_SIM_EXPORT int HID_API_CALL hid_exit(void) { return 0; }

ROVA_SIM_EXPORT struct hid_device_info* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                   unsigned short product_id) {
    return guarded<hid_device_info*>(
        nullptr, [&] { return current_world().enumerate(vendor_id, product_id); });
}

ROVA_SIM_EXPORT void HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    rova_sim::DeviceInfoDeleter{}(devs);
}

ROVA_SIM_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id,
                                                  unsigned short product_id,
                                                  const wchar_t* serial_number) {
    return guarded<hid_device*>(
        nullptr, [&] { return current_world().open(vendor_id, product_id, serial_number); });
}

ROVA_SIM_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    return guarded<hid_device*>(nullptr, [&] { return current_world().open_path(path); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_write(hid_device* dev, const unsigned char* data,
                                           size_t length) {
    return guarded(-1, [&] { return current_world().write(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data,
                                                  size_t length, int milliseconds) {
    return guarded(-1, [&] { return current_world().read_timeout(dev, data, length, milliseconds); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
    return guarded(-1, [&] { return current_world().read(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
    return guarded(-1, [&] { return current_world().set_nonblocking(dev, nonblock); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_send_feature_report(hid_device* dev,
                                                         const unsigned char* data,
                                                         size_t length) {
    return guarded(-1, [&] { return current_world().send_feature_report(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                        size_t length) {
    return guarded(-1, [&] { return current_world().get_feature_report(dev, data, length); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_input_report(hid_device* dev, unsigned char* data,
                                                      size_t length) {
    return guarded(-1, [&] { return current_world().get_input_report(dev, data, length); });
}

ROVA_SIM_EXPORT void HID_API_CALL hid_close(hid_device* dev) {
    guarded(0, [&] {
        current_world().close(dev);
        return 0;
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                             size_t maxlen) {
    return guarded(-1, [&] {
        return current_world().get_string(dev, StringField::kManufacturer, string, maxlen);
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_product_string(hid_device* dev, wchar_t* string,
                                                        size_t maxlen) {
    return guarded(-1, [&] {
        return current_world().get_string(dev, StringField::kProduct, string, maxlen);
    });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                              size_t maxlen) {
    return guarded(-1, [&] {
        return current_world().get_string(dev, StringField::kSerial, string, maxlen);
    });
}

ROVA_SIM_EXPORT struct hid_device_info* HID_API_CALL hid_get_device_info(hid_device* dev) {
    return guarded<hid_device_info*>(nullptr, [&] { return current_world().device_info(dev); });
}

ROVA_SIM_EXPORT int HID_API_CALL hid_get_indexed_string(hid_device* dev, int string_index,
                                                        wchar_t* string, size_t maxlen) {
    return guarded(-1, [&] {
        return current_world().get_indexed_string(dev, string_index, string, maxlen);
    });
}

ROVA_SIM_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
    return guarded<const wchar_t*>(L"rova-sim: internal error",
                                   [&] { return current_world().error(dev); });
}

ROVA_SIM_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                            HID_API_VERSION_PATCH};
    return &version;
}

ROVA_SIM_EXPORT const char* HID_API_CALL hid_version_str(void) { return HID_API_VERSION_STR; }

}  // extern "C"
