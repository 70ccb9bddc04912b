#include "reply_watcher.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

ReplyWatcher::ReplyWatcher(const char* path) : device_(hid_open_path(path)) {
    if (device_ == nullptr) return;
    hid_set_nonblocking(device_, 1);
    thread_ = std::thread([this] { watch(); });
}

ReplyWatcher::~ReplyWatcher() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (device_ != nullptr) hid_close(device_);
}

void ReplyWatcher::watch() {
#ifdef __linux__
    // Pauses of 10 µs rather than the default slack of 50 µs more.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    unsigned char reply[64];
    Clock::time_point lastEmptyPoll = Clock::now();
    while (!stop_) {
        const Clock::time_point poll = Clock::now();
        if (hid_read(device_, reply, sizeof reply) > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            lastEmptyPolls_.push_back(lastEmptyPoll);
        } else {
            lastEmptyPoll = poll;
            std::this_thread::sleep_for(std::chrono::microseconds(10));
        }
    }
}

ReplyWatcher::Clock::time_point ReplyWatcher::notReadableUntil(std::size_t number) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < deadline) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (lastEmptyPolls_.size() >= number) return lastEmptyPolls_[number - 1];
        }
        std::this_thread::yield();
    }
    return Clock::time_point();
}
