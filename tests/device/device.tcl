# What the test files of the guest machine share (scripts/device-test runs
# them there): the two hidapi backends, the orders to the instrument's
# device side, and rova runs whose inner tests count in the stage's totals.
source [file join [file dirname [info script]] .. e2e harness.tcl]

namespace eval device {
    # hidapi-hidraw is the library rova is linked with; preloading
    # hidapi-libusb puts its functions in their place.
    variable backends [list hidraw {} libusb [dict create LD_PRELOAD $::env(ROVA_LIBUSB)]]
    variable port $::env(ROVA_DEVICE_PORT)
}

# Gives the device side (rova-gadget-instrument) one of its orders; fails
# unless it was carried out.
proc device::order {what} {
    set control [socket 127.0.0.1 $::device::port]
    fconfigure $control -buffering line -translation lf
    puts $control $what
    set answer [gets $control]
    close $control
    if {$answer ne "ok"} { error "device side: $what: $answer" }
}

# A freshly plugged-in instrument, as the kernel's own drivers see it (a
# program of hidapi-libusb that ends without closing the device leaves it
# without them). The host lists the device before udevd has given its nodes
# the packaged rule's group, and `udevadm settle` cannot tell whether udevd
# has had the kernel's event yet: the nodes are waited for until this user
# may open them.
proc device::plugAgain {} {
    order unplug
    order plug
    set deadline [expr {[clock milliseconds] + 20000}]
    while {![instrumentNodesOpen]} {
        if {[clock milliseconds] > $deadline} {
            error "the instrument's device nodes are not open to [exec id -un] 20 s after the plug"
        }
        after 20
    }
}

# Whether this user may open the instrument's hidraw node and its USB
# device node (usbfs), as hidapi's two backends do.
proc device::instrumentNodesOpen {} {
    set nodes {}
    foreach device [glob -nocomplain -directory /sys/bus/usb/devices *] {
        if {![file exists $device/idVendor]} continue
        if {[string trim [harness::readFile $device/idVendor]] ne "04d8"} continue
        lappend nodes [format /dev/bus/usb/%03d/%03d \
            [scan [harness::readFile $device/busnum] %d] [scan [harness::readFile $device/devnum] %d]]
        foreach hidraw [glob -nocomplain -directory $device -tails */*/hidraw/hidraw*] {
            lappend nodes /dev/[file tail $hidraw]
        }
    }
    if {[llength $nodes] < 2} { return 0 }
    foreach node $nodes {
        if {![file readable $node] || ![file writable $node]} { return 0 }
    }
    return 1
}

# Procedures for scripts inside rova: `order` as above, and `reconnect`,
# which waits up to `seconds` for DeviceConnect to answer 1.
proc device::helpers {} {
    return [string cat \
        [list namespace eval ::device [list variable port $::device::port]] \n \
        [list proc order [info args device::order] [info body device::order]] \n {
        proc reconnect {seconds} {
            set deadline [expr {[clock milliseconds] + $seconds * 1000}]
            while {[DeviceConnect] != 1} {
                if {[clock milliseconds] > $deadline} { return 0 }
                after 50
            }
            return 1
        }
    }]
}

# Runs harness::scenario with `args`, prints the totals of the tests inside
# rova under `name` (scripts/device-test adds them up) and returns the
# verdict. The run's tree stays for the caller until harness::finish, as
# device::lastTree.
proc device::inRova {name args} {
    variable lastTree
    set result [harness::scenario {*}$args]
    set lastTree [dict get $result root]
    if {[regexp {Total\s+(\d+)\s+Passed\s+(\d+)\s+Skipped\s+(\d+)\s+Failed\s+(\d+)} \
             [dict get $result report] -> total passed skipped failed]} {
        puts "$name (in rova):\tTotal\t$total\tPassed\t$passed\tSkipped\t$skipped\tFailed\t$failed"
    }
    return [harness::verdict $result]
}
