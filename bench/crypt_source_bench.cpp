// CryptSource of the largest protected script (read, decipher, evaluate)
// against Tcl's source of the same text as a plain file, each in a fresh
// interpreter.
#include <benchmark/benchmark.h>
#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.h"
#include "protect/key_string.h"
#include "protect/payload.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"
#include "protect/script_file.h"
#include "sample_script.h"

namespace {

// A temporary folder with the script twice: script.itcl plain and
// script.tin protected with the process key, which it keys for CryptSource.
class ScriptFolder {
public:
    ScriptFolder() {
        char pattern[] = "/tmp/rova-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        folder_ = pattern;
        keyCipherWithKeyString(ProcessCipher);
        const std::string text = sampleScript(LargestScriptLength, "");
        const std::vector<unsigned char> payload = encipherScript(ProcessCipher, text);
        const auto* plain = reinterpret_cast<const unsigned char*>(text.data());
        ready_ = writeScriptFile(plainPath().c_str(), plain, static_cast<int>(text.size()), ScriptForm::Plain) >= 0 &&
                 writeScriptFile(protectedPath().c_str(), payload.data(), static_cast<int>(payload.size()),
                                 ScriptForm::Protected) >= 0;
    }
    ~ScriptFolder() {
        std::remove(plainPath().c_str());
        std::remove(protectedPath().c_str());
        std::remove(folder_.c_str());
    }
    bool ready() const { return ready_; }
    // CryptSource is given the plain name and reads its .tin twin.
    std::string plainPath() const { return folder_ + "/script.itcl"; }
    std::string protectedPath() const { return folder_ + "/script.tin"; }

private:
    std::string folder_;
    bool ready_ = false;
};

const ScriptFolder& scriptFolder() {
    static const ScriptFolder folder;
    return folder;
}

// Evaluates `command` once per iteration in an interpreter of its own, which
// has CryptSource; only the evaluation is timed.
void evaluateInFreshInterpreters(benchmark::State& state, const std::string& command) {
    if (!scriptFolder().ready()) {
        state.SkipWithError("cannot write the scripts to a temporary folder");
        return;
    }
    Tcl_FindExecutable(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        Tcl_Interp* interp = Tcl_CreateInterp();
        Tcl_CreateCommand(interp, "CryptSource", CryptSourceCmd, nullptr, nullptr);
        state.ResumeTiming();
        const int status = Tcl_Eval(interp, command.c_str());
        state.PauseTiming();
        if (status != TCL_OK) state.SkipWithError(Tcl_GetStringResult(interp));
        Tcl_DeleteInterp(interp);
        state.ResumeTiming();
        if (status != TCL_OK) break;
    }
}

void BM_CryptSourceLargestScript(benchmark::State& state) {
    evaluateInFreshInterpreters(state, "CryptSource " + scriptFolder().plainPath());
}
BENCHMARK(BM_CryptSourceLargestScript)->Unit(benchmark::kMillisecond);

void BM_TclSourceLargestScript(benchmark::State& state) {
    evaluateInFreshInterpreters(state, "source " + scriptFolder().plainPath());
}
BENCHMARK(BM_TclSourceLargestScript)->Unit(benchmark::kMillisecond);

const bool rows = registerRows([](const Results& results) {
    std::vector<Row> made;
    const Measured* ours = results.find("BM_CryptSourceLargestScript");
    const Measured* theirs = results.find("BM_TclSourceLargestScript");
    if (ours != nullptr && theirs != nullptr) {
        made.push_back(atMostRow("CryptSource of a 499,992-byte script", *ours, "Tcl source", *theirs, 1.2));
    }
    return made;
});

}  // namespace
