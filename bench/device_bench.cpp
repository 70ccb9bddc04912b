// DeviceCommand and DeviceList on the instrument simulator, which this
// program links ahead of hidapi so that its hid_* functions are the ones
// called. The simulated world is fixed for a process's life, so each world
// runs in a child process of its own; the parent gathers their results and
// writes the rows.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <tcl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_run.h"
#include "reply_watcher.h"
#include "instrument/instrument_commands.h"
#include "instrument/protocol.h"

namespace {

constexpr int ReplyDelaysMs[] = {5, 20};
constexpr int DeviceCounts[] = {1, 10, 100};
// The path of the instrument DeviceConnect opens: the first of the scenario.
constexpr const char* InstrumentPath = "sim:0";

// Where a child sends DeviceCommand's diagnostics: a file, so that its
// pauses ("Waiting..." lines) can be counted.
std::string diagnosticsFile;

// An interpreter with the device commands, as the host registers them.
class DeviceInterpreter {
public:
    DeviceInterpreter() : interp_(Tcl_CreateInterp()) {
        Tcl_CreateObjCommand(interp_, "DeviceList", DeviceListObjCmd, nullptr, nullptr);
        Tcl_CreateObjCommand(interp_, "DeviceConnect", DeviceConnectObjCmd, nullptr, nullptr);
        Tcl_CreateObjCommand(interp_, "DeviceCommand", DeviceCommandObjCmd, nullptr, nullptr);
    }
    ~DeviceInterpreter() { Tcl_DeleteInterp(interp_); }
    DeviceInterpreter(const DeviceInterpreter&) = delete;
    DeviceInterpreter& operator=(const DeviceInterpreter&) = delete;

    // The command's result; the calls made here do not fail.
    std::string evaluate(const char* command) {
        Tcl_Eval(interp_, command);
        return Tcl_GetStringResult(interp_);
    }

private:
    Tcl_Interp* interp_;
};

// The "Waiting..." lines, one per 1 ms pause, written to the diagnostics
// since `offset`.
long pausesSince(long offset) {
    std::fflush(stdout);
    std::ifstream in(diagnosticsFile);
    in.seekg(offset);
    long pauses = 0;
    for (std::string line; std::getline(in, line);) pauses += line == "Waiting...";
    return pauses;
}

double seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// DeviceCommand with the measure code again and again. Reports the median time from
// the reply's being readable to the command's return, and the pauses per
// command. A reply without delay is readable as the command writes.
void deviceCommandBench(benchmark::State& state, int replyDelayMs) {
    DeviceInterpreter device;
    if (device.evaluate("DeviceConnect") != "1") {
        state.SkipWithError("DeviceConnect found no simulated instrument");
        return;
    }
    std::unique_ptr<ReplyWatcher> watcher;
    if (replyDelayMs > 0) {
        watcher = std::make_unique<ReplyWatcher>(InstrumentPath);
        if (!watcher->watching()) {
            state.SkipWithError("cannot open a second handle on the instrument");
            return;
        }
    }
    std::fflush(stdout);
    const long diagnosticsStart = std::ftell(stdout);
    std::vector<double> afterReply;
    const std::string measure = "DeviceCommand " + std::to_string(InstrumentCommand::Measure);
    // The measure reply echoes its code with status OK.
    char answered[8];
    std::snprintf(answered, sizeof answered, "%02x %02x ", InstrumentCommand::Measure, InstrumentStatus::Ok);
    for (auto _ : state) {
        const auto start = ReplyWatcher::Clock::now();
        const std::string reply = device.evaluate(measure.c_str());
        const auto end = ReplyWatcher::Clock::now();
        state.SetIterationTime(seconds(end - start));
        const auto readable = watcher ? watcher->notReadableUntil(afterReply.size() + 1) : start;
        afterReply.push_back(seconds(end - readable));
        if (reply.compare(0, 6, answered) != 0 || readable == ReplyWatcher::Clock::time_point()) {
            state.SkipWithError(("no measure reply: " + reply).c_str());
            break;
        }
    }
    state.counters["after_reply_median_s"] = median(afterReply);
    if (!afterReply.empty()) {
        state.counters["pauses_per_command"] = double(pausesSince(diagnosticsStart)) / double(afterReply.size());
    }
}

void deviceListBench(benchmark::State& state) {
    DeviceInterpreter device;
    const std::string report = device.evaluate("DeviceList");
    if (report.find("path: sim:") == std::string::npos) {
        state.SkipWithError("DeviceList does not see the simulator");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(device.evaluate("DeviceList"));
}

// `count` instruments, the first at InstrumentPath, each with `properties`.
std::string instruments(int count, const std::string& properties) {
    std::string scenario;
    for (int i = 0; i < count; ++i) scenario += "device sim:" + std::to_string(i) + "\n" + properties;
    return scenario;
}

// Benchmark names; Google Benchmark reports a manually timed one with
// "/manual_time" added.
std::string commandBenchName(int replyDelayMs) {
    return replyDelayMs == 0 ? "BM_DeviceCommand/reply_ready"
                             : "BM_DeviceCommand/reply_after_ms:" + std::to_string(replyDelayMs);
}
const std::string ManualTime = "/manual_time";

std::string listBenchName(int devices) {
    return "BM_DeviceList/devices:" + std::to_string(devices);
}

// A scenario and the benchmarks that run on it.
struct World {
    std::string scenario;
    std::function<void()> registerBenchmarks;
};

std::vector<World> worlds() {
    std::vector<World> all;
    all.push_back({instruments(1, ""), [] {
                       benchmark::RegisterBenchmark(commandBenchName(0).c_str(), deviceCommandBench, 0)
                           ->UseManualTime()
                           ->Unit(benchmark::kMicrosecond);
                   }});
    for (int delay : ReplyDelaysMs) {
        all.push_back({instruments(1, "  reply-after-ms " + std::to_string(delay) + "\n"), [delay] {
                           benchmark::RegisterBenchmark(commandBenchName(delay).c_str(), deviceCommandBench, delay)
                               ->UseManualTime()
                               ->Unit(benchmark::kMillisecond);
                       }});
    }
    for (int count : DeviceCounts) {
        all.push_back({instruments(count, ""), [count] {
                           benchmark::RegisterBenchmark(listBenchName(count).c_str(), deviceListBench)
                               ->Unit(benchmark::kMicrosecond);
                       }});
    }
    return all;
}

// The temporary file `text` is written to.
std::string temporaryFile(const std::string& text) {
    char path[] = "/tmp/rova-bench-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) return "";
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(descriptor);
    return written ? path : "";
}

// One result a line: name, summary, seconds, then counter names and values,
// by tabs.
std::string serialized(const Results& results) {
    std::ostringstream out;
    out.precision(17);
    for (const auto& entry : results.all()) {
        out << entry.first.first << '\t' << static_cast<int>(entry.first.second) << '\t' << entry.second.seconds;
        for (const auto& counter : entry.second.counters) out << '\t' << counter.first << '\t' << counter.second;
        out << '\n';
    }
    return out.str();
}

void addSerialized(const std::string& text, Results& results) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, counter;
        int summary = 0;
        Measured measured;
        std::getline(fields, name, '\t');
        fields >> summary >> measured.seconds;
        fields.ignore(1);
        while (std::getline(fields, counter, '\t') && fields >> measured.counters[counter]) fields.ignore(1);
        results.record(name, static_cast<Summary>(summary), measured);
    }
}

// The child's part: simulate `world`, run its benchmarks, send the results.
[[noreturn]] void runWorld(const World& world, int resultsPipe) {
    const std::string scenarioFile = temporaryFile(world.scenario);
    diagnosticsFile = temporaryFile("");
    if (scenarioFile.empty() || diagnosticsFile.empty() || !std::freopen(diagnosticsFile.c_str(), "w", stdout)) {
        std::perror("rova_device_bench: temporary files");
        _exit(1);
    }
    setenv("ROVA_SIM_SCENARIO", scenarioFile.c_str(), 1);
    unsetenv("ROVA_SIM_LOG");
    Tcl_FindExecutable(nullptr);
    world.registerBenchmarks();
    Results results;
    runRegisteredBenchmarks(results);
    const std::string text = serialized(results);
    const bool sent = write(resultsPipe, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    std::remove(scenarioFile.c_str());
    std::remove(diagnosticsFile.c_str());
    _exit(sent ? 0 : 1);
}

bool runInChild(const World& world, Results& results) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        runWorld(world, ends[1]);
    }
    close(ends[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    addSerialized(text, results);
    return true;
}

double counter(const Measured& measured, const char* name) {
    auto found = measured.counters.find(name);
    return found == measured.counters.end() ? 0 : found->second;
}

// A command waits for its reply in 1 ms pauses; the reply must not wait for
// the end of more than about one of them.
constexpr double AfterReplyGoal = 1.2e-3;
// DeviceList's time may grow with the devices but only linearly: what a
// device adds from 10 to 100 devices at most twice what it adds from 1 to 10
// (a quadratic cost would add ten times as much).
constexpr double PerDeviceGrowthGoal = 2;

const bool rows = registerRows([](const Results& results) {
    std::vector<Row> made;
    if (const Measured* ready = results.find(commandBenchName(0) + ManualTime)) {
        const double pauses = counter(*ready, "pauses_per_command");
        made.push_back(Row{"DeviceCommand, reply ready at once",
                           formatSeconds(counter(*ready, "after_reply_median_s")) + " median, " +
                               formatNumber(pauses, 2) + " pauses per command",
                           "-", "-", "no pause", pauses == 0});
    }
    for (int delay : ReplyDelaysMs) {
        const Measured* late = results.find(commandBenchName(delay) + ManualTime);
        if (late == nullptr) continue;
        const double afterReply = counter(*late, "after_reply_median_s");
        made.push_back(Row{"DeviceCommand, reply after " + std::to_string(delay) + " ms",
                           "returns " + formatSeconds(afterReply) + " after the reply (median)", "-", "-",
                           "≤ " + formatSeconds(AfterReplyGoal), afterReply <= AfterReplyGoal});
    }
    std::vector<const Measured*> lists;
    std::string figures;
    for (int count : DeviceCounts) {
        const Measured* list = results.find(listBenchName(count));
        if (list == nullptr) return made;
        lists.push_back(list);
        figures += (figures.empty() ? "" : " / ") + formatSeconds(list->seconds);
    }
    const double perDeviceToTen = (lists[1]->seconds - lists[0]->seconds) / 9;
    const double perDeviceToHundred = (lists[2]->seconds - lists[1]->seconds) / 90;
    const double growth = perDeviceToHundred / perDeviceToTen;
    made.push_back(Row{"DeviceList, 1 / 10 / 100 devices", figures, "-",
                       "per device: " + formatSeconds(perDeviceToTen) + " (1 to 10), " +
                           formatSeconds(perDeviceToHundred) + " (10 to 100)",
                       "linear: second ≤ " + formatNumber(PerDeviceGrowthGoal, 0) + "× first",
                       growth <= PerDeviceGrowthGoal});
    return made;
});

}  // namespace

int main(int argc, char** argv) {
    const std::string rowsFile = takeRowsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Results results;
    bool allRan = true;
    for (const World& world : worlds()) allRan = runInChild(world, results) && allRan;
    benchmark::Shutdown();
    return writeRows(rowsFile, results) != 0 || !allRan;
}
