#include "clock.h"

#include <thread>

namespace Simulator {
namespace {

class SteadyClock final : public Clock {
public:
    Millis now() override {
        return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start_);
    }

    void sleep_for(Millis duration) override { std::this_thread::sleep_for(duration); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Clock> makeSteadyClock() { return std::make_unique<SteadyClock>(); }

}  // namespace Simulator
