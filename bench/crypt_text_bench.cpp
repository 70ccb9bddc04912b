// CryptEncode and CryptDecode calls per second, on a short text and on the
// longest text CryptEncode takes, called as a script calls them:
// CryptDecode {*}[CryptEncode $text].
#include <benchmark/benchmark.h>
#include <tcl.h>

#include <string>
#include <vector>

#include "figures.h"
#include "protect/key_string.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"

namespace {

constexpr int ShortText = 16;
constexpr int LongestText = 2559;

std::string sampleText(int length) {
    const std::string line = "channel 3: 1.254 V, outputs 0x81; ";
    std::string text;
    while (static_cast<int>(text.size()) < length) text += line;
    return text.substr(0, static_cast<std::size_t>(length));
}

// An interpreter with both commands, keyed as the host keys it.
class CryptInterpreter {
public:
    CryptInterpreter() : interp_(Tcl_CreateInterp()) {
        keyCipherWithKeyString(ProcessCipher);
        Tcl_CreateObjCommand(interp_, "CryptEncode", CryptEncodeObjCmd, nullptr, nullptr);
        Tcl_CreateObjCommand(interp_, "CryptDecode", CryptDecodeObjCmd, nullptr, nullptr);
    }
    ~CryptInterpreter() { Tcl_DeleteInterp(interp_); }
    CryptInterpreter(const CryptInterpreter&) = delete;
    CryptInterpreter& operator=(const CryptInterpreter&) = delete;

    // The command's words, held for the interpreter's life.
    std::vector<Tcl_Obj*> words(const char* command, const std::vector<Tcl_Obj*>& arguments) {
        std::vector<Tcl_Obj*> all = {Tcl_NewStringObj(command, -1)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        for (Tcl_Obj* word : all) Tcl_IncrRefCount(word);
        held_.insert(held_.end(), all.begin(), all.end());
        return all;
    }

    bool evaluate(const std::vector<Tcl_Obj*>& words) {
        return Tcl_EvalObjv(interp_, static_cast<int>(words.size()), words.data(), 0) == TCL_OK;
    }

    Tcl_Obj* result() { return Tcl_GetObjResult(interp_); }
    const char* message() { return Tcl_GetStringResult(interp_); }

    // The elements of the current result, read as a list.
    std::vector<Tcl_Obj*> resultElements() {
        int count = 0;
        Tcl_Obj** elements = nullptr;
        Tcl_ListObjGetElements(interp_, result(), &count, &elements);
        return std::vector<Tcl_Obj*>(elements, elements + count);
    }

private:
    Tcl_Interp* interp_;
    std::vector<Tcl_Obj*> held_;
};

void runCalls(benchmark::State& state, CryptInterpreter& crypt, const std::vector<Tcl_Obj*>& words) {
    for (auto _ : state) {
        if (!crypt.evaluate(words)) {
            state.SkipWithError(crypt.message());
            break;
        }
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_CryptEncode(benchmark::State& state) {
    CryptInterpreter crypt;
    const std::string text = sampleText(static_cast<int>(state.range(0)));
    runCalls(state, crypt, crypt.words("CryptEncode", {Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))}));
}
BENCHMARK(BM_CryptEncode)->Arg(ShortText)->Arg(LongestText)->Unit(benchmark::kMicrosecond);

void BM_CryptDecode(benchmark::State& state) {
    CryptInterpreter crypt;
    const std::string text = sampleText(static_cast<int>(state.range(0)));
    if (!crypt.evaluate(crypt.words("CryptEncode", {Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))}))) {
        state.SkipWithError(crypt.message());
        return;
    }
    const std::vector<Tcl_Obj*> decode = crypt.words("CryptDecode", crypt.resultElements());
    runCalls(state, crypt, decode);
    // The text comes back with the padding spaces CryptEncode added.
    if (std::string(Tcl_GetString(crypt.result())).compare(0, text.size(), text) != 0) {
        state.SkipWithError("CryptDecode did not give the text back");
    }
}
BENCHMARK(BM_CryptDecode)->Arg(ShortText)->Arg(LongestText)->Unit(benchmark::kMicrosecond);

const bool rows = registerRows([](const Results& results) {
    std::vector<Row> made;
    for (const char* command : {"CryptEncode", "CryptDecode"}) {
        for (int length : {ShortText, LongestText}) {
            const Measured* calls = results.find(std::string("BM_") + command + "/" + std::to_string(length));
            if (calls == nullptr) continue;
            made.push_back(Row{std::string(command) + ", text of " + (length == ShortText ? "16" : "2,559") + " bytes",
                               formatWhole(1 / calls->seconds) + " calls/s (" + formatSeconds(calls->seconds) + " a call)",
                               "-", "-", "", true});
        }
    }
    return made;
});

}  // namespace
