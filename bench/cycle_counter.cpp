#include "cycle_counter.h"

#ifdef __linux__
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

CycleCounter::CycleCounter() {
    perf_event_attr attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.size = sizeof attributes;
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.config = PERF_COUNT_HW_CPU_CYCLES;
    attributes.disabled = 1;
    // User-space cycles only: that is all an unprivileged process may count.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    descriptor_ = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

CycleCounter::~CycleCounter() {
    if (available()) close(descriptor_);
}

void CycleCounter::start() {
    if (!available()) return;
    ioctl(descriptor_, PERF_EVENT_IOC_RESET, 0);
    ioctl(descriptor_, PERF_EVENT_IOC_ENABLE, 0);
}

void CycleCounter::stop() {
    if (available()) ioctl(descriptor_, PERF_EVENT_IOC_DISABLE, 0);
}

double CycleCounter::cycles() const {
    std::uint64_t count = 0;
    if (!available() || read(descriptor_, &count, sizeof count) != sizeof count) return 0;
    return static_cast<double>(count);
}

#else

CycleCounter::CycleCounter() = default;
CycleCounter::~CycleCounter() = default;
void CycleCounter::start() {}
void CycleCounter::stop() {}
double CycleCounter::cycles() const { return 0; }

#endif
