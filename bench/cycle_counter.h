// CPU cycles spent by the calling thread, counted by the processor through
// Linux's perf events (what `perf stat -e cycles` reads). Where the counter
// cannot be opened (another system, a virtual machine without counters, or
// perf_event_paranoid above 2) it is not available and counts nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// The user counter under which benchmarks report cycles per byte.
constexpr const char* CyclesPerByteCounter = "cycles/B";

class CycleCounter {
public:
    CycleCounter();
    ~CycleCounter();
    CycleCounter(const CycleCounter&) = delete;
    CycleCounter& operator=(const CycleCounter&) = delete;

    bool available() const { return descriptor_ >= 0; }
    void start();
    void stop();
    // Cycles between start and stop.
    double cycles() const;

private:
    int descriptor_ = -1;
};

// Runs `work` once per benchmark iteration and, where cycles can be counted,
// reports cycles per byte of `bytesPerIteration`; always reports the bytes.
template <typename Work>
void runCountingCycles(benchmark::State& state, double bytesPerIteration, Work work) {
    CycleCounter counter;
    counter.start();
    for (auto _ : state) work();
    counter.stop();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytesPerIteration) * state.iterations());
    if (counter.available() && state.iterations() > 0) {
        state.counters[CyclesPerByteCounter] =
            counter.cycles() / (bytesPerIteration * static_cast<double>(state.iterations()));
    }
}
