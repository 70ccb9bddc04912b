// DeviceCommand (and DeviceConnect, DeviceList) called with any words through
// a real interpreter, against the instrument simulator's code linked in place
// of hidapi: one healthy simulated instrument, opened once.
//
// The input's first character chooses: "c" calls DeviceConnect, "l"
// DeviceList, "n" DeviceCommand while no instrument is held, anything else
// DeviceCommand with the instrument; the rest are the words after the
// command's name. Invariants: TCL_OK or TCL_ERROR, and the one the words call
// for, with the documented message; with the instrument, the reply is 64
// bytes as "xx " each, echoes the code's low 8 bits, says whether the command
// is known, and for echo carries the parameter bytes as sscanf's "%2hhx"
// reads them, for set outputs the new outputs, which read outputs then gives
// back; without it, "Unable to write()"; DeviceConnect answers 1,
// DeviceList ends with "opened device".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <hidapi.h>

#include "fuzz_support.h"
#include "instrument/instrument_handle.h"
#include "instrument/protocol.h"

namespace {

constexpr std::size_t ReplySize = InstrumentReportSize;
unsigned outputs = 0;  // what the instrument's outputs are, as set outputs set them

Tcl_Interp* connected() {
    static Tcl_Interp* interp = [] {
        // The default scenario (one healthy instrument), no log, and the
        // command's diagnostics out of the fuzzer's way.
        unsetenv("ROVA_SIM_SCENARIO");
        unsetenv("ROVA_SIM_LOG");
        FUZZ_CHECK(std::freopen("/dev/null", "w", stdout) != nullptr, "cannot silence stdout");
        Tcl_Interp* made = hostInterpreter();
        FUZZ_CHECK(callWords(made, {"DeviceConnect"}) == TCL_OK && resultOf(made) == "1",
                   "the simulated instrument does not connect: %s", resultOf(made).c_str());
        return made;
    }();
    return interp;
}

unsigned parameterByte(const std::string& word) {
    unsigned char byte = 0;
    return std::sscanf(word.c_str(), "%2hhx", &byte) == 1 ? byte : 0;
}

std::vector<unsigned> replyBytes(const std::string& reply) {
    FUZZ_CHECK(reply.size() == 3 * ReplySize, "a reply of %zu characters: %s", reply.size(), reply.c_str());
    std::vector<unsigned> bytes;
    for (std::size_t i = 0; i < reply.size(); i += 3) {
        const std::string hex = reply.substr(i, 2);
        FUZZ_CHECK(hex.find_first_not_of("0123456789abcdef") == std::string::npos && reply[i + 2] == ' ',
                   "not two lowercase hex digits and a space at %zu: %s", i, reply.c_str());
        bytes.push_back(static_cast<unsigned>(std::stoul(hex, nullptr, 16)));
    }
    return bytes;
}

void checkCommand(Tcl_Interp* interp, const std::vector<std::string>& words, bool held) {
    const int status = callWords(interp, words);
    const std::string result = resultOf(interp);
    FUZZ_CHECK(status == TCL_OK || status == TCL_ERROR, "status %d", status);
    if (words.size() < 2) {
        FUZZ_CHECK(status == TCL_ERROR && result == "wrong # args: should be \"DeviceCommand code ?param ...?\"",
                   "no code word: %d %s", status, result.c_str());
        return;
    }
    const LeadingNumber code = leadingNumber(words[1]);
    if (!code.found) {
        FUZZ_CHECK(status == TCL_ERROR && result == "expected a decimal command code but got \"" + words[1] + "\"",
                   "code word without a number: %d %s", status, result.c_str());
        return;
    }
    FUZZ_CHECK(status == TCL_OK, "status %d for code %u: %s", status, code.low8, result.c_str());
    if (!held) {
        FUZZ_CHECK(result == "Unable to write()", "no instrument held, yet: %s", result.c_str());
        return;
    }
    const std::vector<unsigned> reply = replyBytes(result);
    FUZZ_CHECK(reply[0] == code.low8, "reply to code %u echoes %u", code.low8, reply[0]);
    using namespace InstrumentCommand;
    const unsigned known[] = {Identify, Measure, SetOutputs, ReadOutputs, Echo};
    const bool isKnown = std::find(std::begin(known), std::end(known), code.low8) != std::end(known);
    const unsigned replyStatus = isKnown ? InstrumentStatus::Ok : InstrumentStatus::UnknownCommand;
    FUZZ_CHECK(reply[1] == replyStatus, "status byte %u for code %u", reply[1], code.low8);
    // The report's parameter bytes: words 2 to 64; later words are not sent.
    std::vector<unsigned> parameters(63, 0);
    for (std::size_t i = 2; i < words.size() && i < 65; ++i) parameters[i - 2] = parameterByte(words[i]);
    if (code.low8 == Echo) {
        for (std::size_t i = 2; i < ReplySize; ++i) {
            FUZZ_CHECK(reply[i] == parameters[i - 2], "echo byte %zu is %02x, the report had %02x", i, reply[i],
                       parameters[i - 2]);
        }
    } else if (code.low8 == SetOutputs) {
        outputs = parameters[0];
        FUZZ_CHECK(reply[2] == outputs, "outputs %02x after setting %02x", reply[2], outputs);
    } else if (code.low8 == ReadOutputs) {
        FUZZ_CHECK(reply[2] == outputs, "outputs read %02x, last set %02x", reply[2], outputs);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Tcl_Interp* interp = connected();
    std::vector<std::string> words = inputWords(data + 1, size - 1);
    const char choice = static_cast<char>(data[0]);
    if (choice == 'c' || choice == 'l') {
        words.insert(words.begin(), choice == 'c' ? "DeviceConnect" : "DeviceList");
        const int status = callWords(interp, words);
        const std::string result = resultOf(interp);
        FUZZ_CHECK(status == TCL_OK, "%s gave status %d", words[0].c_str(), status);
        if (choice == 'c') {
            FUZZ_CHECK(result == "1", "DeviceConnect answered %s", result.c_str());
        } else {
            const std::string tail = "opened device";
            FUZZ_CHECK(result.size() > tail.size() && result.compare(result.size() - tail.size(), tail.size(), tail) == 0 &&
                           result.find("Device Found\n  type: 04d8 003f\n") == 0,
                       "DeviceList reported: %s", result.c_str());
        }
        return 0;
    }
    words.insert(words.begin(), "DeviceCommand");
    if (choice == 'n') {
        hid_device* held = InstrumentHandle;
        InstrumentHandle = nullptr;
        checkCommand(interp, words, false);
        InstrumentHandle = held;
    } else {
        checkCommand(interp, words, true);
    }
    return 0;
}
