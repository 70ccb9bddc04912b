#pragma once

#include <memory>

#include "scenario.h"

namespace Simulator {

// Simulator time. Everything time-dependent (late replies, timed unplugs,
// readings) is computed from now() when the host calls in; tests substitute
// a clock whose sleep_for just advances time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() = 0;  // since the simulator started
    virtual void sleep_for(Millis duration) = 0;
};

std::unique_ptr<Clock> makeSteadyClock();

}  // namespace Simulator
