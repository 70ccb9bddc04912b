// The instrument as a USB HID gadget of the Linux kernel (configfs,
// libcomposite, usb_f_hid), bound to a USB device controller such as
// dummy_hcd's, whose host side then enumerates it like a device on a cable.
#pragma once

#include <string>

#include "scenario.h"

class UsbGadget {
public:
    // Creates the gadget under configfs with the device's ids and strings
    // and the instrument's report descriptor. Throws std::runtime_error
    // naming the file that could not be written.
    UsbGadget(const Simulator::DeviceSpec& device, std::string udc);
    ~UsbGadget();
    UsbGadget(const UsbGadget&) = delete;
    UsbGadget& operator=(const UsbGadget&) = delete;

    // Binding the gadget to its controller is plugging it in; unbinding
    // it, pulling the cable.
    void plugIn();
    void unplug();

    // Whether the host side lists a USB device with the gadget's ids.
    bool hostSeesIt() const;

    // The character device of the HID function (/dev/hidgN).
    std::string functionNode() const;

private:
    std::string root_;
    std::string udc_;
    Simulator::DeviceSpec device_;
};
