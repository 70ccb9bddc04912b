#pragma once

#include "clock.h"

namespace Simulator::testing {

// Time that only moves when a test (or a simulated wait) moves it, so
// time-dependent behaviour is tested without real delays.
struct FakeTime {
    Millis now{0};
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(FakeTime& time) : time_(time) {}
    Millis now() override { return time_.now; }
    void sleep_for(Millis duration) override { time_.now += duration; }

private:
    FakeTime& time_;
};

}  // namespace Simulator::testing
