// When the instrument's replies become readable, seen from a second handle
// on the same simulated device (each handle gets its own copy of every
// reply). The simulator counts time in whole milliseconds, so a reply set
// for T ms after its write may come up to 1 ms sooner; watching is the only
// way to know the moment.
#pragma once

#include <hidapi.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class ReplyWatcher {
public:
    using Clock = std::chrono::steady_clock;

    // Opens `path` and polls it from a thread of its own until destroyed.
    explicit ReplyWatcher(const char* path);
    ~ReplyWatcher();
    ReplyWatcher(const ReplyWatcher&) = delete;
    ReplyWatcher& operator=(const ReplyWatcher&) = delete;

    bool watching() const { return device_ != nullptr; }

    // The last moment reply `number` (from 1, in the order written) was
    // still not readable: at most a poll before it was, never after. Waits
    // up to a second for the reply; Clock::time_point() when it never came.
    Clock::time_point notReadableUntil(std::size_t number);

private:
    void watch();

    hid_device* device_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Clock::time_point> lastEmptyPolls_;
    std::thread thread_;
};
