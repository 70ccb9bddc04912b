#include "usb_gadget.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "instrument.h"
#include "text/utf8.h"

namespace {

constexpr const char* GadgetRoot = "/sys/kernel/config/usb_gadget/rova-instrument";
constexpr const char* HostDevices = "/sys/bus/usb/devices";

std::string utf8(const std::u32string& text) {
    std::string bytes;
    for (char32_t c : text) appendUtf8(bytes, c);
    return bytes;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value & 0xFFFF);
    return text;
}

// configfs attributes take one write() each, so the text goes in whole.
void writeAttribute(const std::string& path, const std::string& value) {
    std::ofstream file(path, std::ios::binary);
    file.write(value.data(), static_cast<std::streamsize>(value.size()));
    file.flush();
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

void makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
}

std::string readAttribute(const std::string& path) {
    std::ifstream file(path);
    std::string value;
    std::getline(file, value);
    return value;
}

// Vendor-defined usage page and usage; one unnumbered input report and one
// output report of the protocol's size, bytes 0 to 255.
std::string reportDescriptor(const Simulator::DeviceSpec& device) {
    const unsigned char size = InstrumentReportSize;
    const std::vector<unsigned char> bytes = {
        0x06, static_cast<unsigned char>(device.usagePage), static_cast<unsigned char>(device.usagePage >> 8),
        0x09, static_cast<unsigned char>(device.usage),  // Usage
        0xA1, 0x01,                                      // Collection (Application)
        0x15, 0x00,                                      //   Logical Minimum 0
        0x26, 0xFF, 0x00,                                //   Logical Maximum 255
        0x75, 0x08,                                      //   Report Size 8 bits
        0x95, size,                                      //   Report Count
        0x09, 0x01, 0x81, 0x02,                          //   Usage, Input (Data, Variable)
        0x95, size,                                      //   Report Count
        0x09, 0x01, 0x91, 0x02,                          //   Usage, Output (Data, Variable)
        0xC0,                                            // End Collection
    };
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

UsbGadget::UsbGadget(const Simulator::DeviceSpec& device, std::string udc)
    : root_(GadgetRoot), udc_(std::move(udc)), device_(device) {
    makeDirectory(root_);
    writeAttribute(root_ + "/idVendor", hex4(device.vendorId));
    writeAttribute(root_ + "/idProduct", hex4(device.productId));
    writeAttribute(root_ + "/bcdDevice", hex4(device.release));
    writeAttribute(root_ + "/bcdUSB", hex4(0x0200));
    makeDirectory(root_ + "/strings/0x409");
    const std::pair<const char*, const std::optional<std::u32string>*> strings[] = {
        {"serialnumber", &device.serial},
        {"manufacturer", &device.manufacturer},
        {"product", &device.product},
    };
    for (const auto& [name, text] : strings) {
        if (text->has_value()) writeAttribute(root_ + "/strings/0x409/" + name, utf8(**text));
    }
    makeDirectory(root_ + "/configs/c.1");
    makeDirectory(root_ + "/configs/c.1/strings/0x409");
    writeAttribute(root_ + "/configs/c.1/strings/0x409/configuration", device.model);
    writeAttribute(root_ + "/configs/c.1/MaxPower", "100");
    const std::string function = root_ + "/functions/hid.usb0";
    makeDirectory(function);
    writeAttribute(function + "/protocol", "0");
    writeAttribute(function + "/subclass", "0");
    writeAttribute(function + "/report_length", std::to_string(InstrumentReportSize));
    writeAttribute(function + "/report_desc", reportDescriptor(device));
    const std::string link = root_ + "/configs/c.1/hid.usb0";
    if (symlink(function.c_str(), link.c_str()) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot link " + link + ": " + std::strerror(errno));
    }
}

UsbGadget::~UsbGadget() {
    unplug();
    unlink((root_ + "/configs/c.1/hid.usb0").c_str());
    for (const char* dir : {"/configs/c.1/strings/0x409", "/configs/c.1", "/functions/hid.usb0", "/strings/0x409", ""}) {
        rmdir((root_ + dir).c_str());
    }
}

void UsbGadget::plugIn() { writeAttribute(root_ + "/UDC", udc_); }

void UsbGadget::unplug() {
    if (!readAttribute(root_ + "/UDC").empty()) writeAttribute(root_ + "/UDC", "\n");
}

bool UsbGadget::hostSeesIt() const {
    DIR* dir = opendir(HostDevices);
    if (dir == nullptr) return false;
    bool seen = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string device = std::string(HostDevices) + "/" + entry->d_name;
        if (readAttribute(device + "/idVendor") == hex4(device_.vendorId).substr(2) &&
            readAttribute(device + "/idProduct") == hex4(device_.productId).substr(2)) {
            seen = true;
            break;
        }
    }
    closedir(dir);
    return seen;
}

std::string UsbGadget::functionNode() const {
    const std::string dev = readAttribute(root_ + "/functions/hid.usb0/dev");
    return "/dev/hidg" + dev.substr(dev.find(':') + 1);
}
