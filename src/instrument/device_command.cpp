#include <cstdarg>
#include <cstdio>
#include <string>

#include <hidapi.h>

#include "command_report.h"
#include "instrument/instrument_commands.h"
#include "instrument/instrument_handle.h"
#include "platform/platform.h"
#include "text/leading_integer.h"

namespace {

constexpr int ReplyCapacity = 256;
constexpr int PollBudget = 250;

// Diagnostics go to standard output, flushed so that they keep their order
// when it is a pipe.
__attribute__((format(printf, 1, 2))) void diagnostic(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::fflush(stdout);
}

int answer(Tcl_Interp* interp, const std::string& text) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    return TCL_OK;
}

std::string hexBytes(const unsigned char* bytes, int count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
        text += ' ';
    }
    return text;
}

// Reads until a reply comes, a read fails, or PollBudget reads have brought
// nothing; every read but one that brings a reply is followed by a pause of
// 1 ms. Returns the reply's byte count, the failed read's negative value, or
// 0 when the budget ran out.
int pollForReply(unsigned char* reply) {
    for (int reads = 0; reads < PollBudget; ++reads) {
        const int count = hid_read(InstrumentHandle, reply, ReplyCapacity);
        if (count > 0) return count;
        diagnostic(count == 0 ? "Waiting...\n" : "Unable to read()\n");
        platformSleepMilliseconds(1);
        if (count < 0) return count;
    }
    return 0;
}

}  // namespace

/*
 *----------------------------------------------------------------------
 *
 * DeviceCommandObjCmd --
 *
 *	Sends one command report to the instrument and waits for its reply:
 *	up to 250 non-blocking reads, with a 1 ms pause after each that
 *	brings nothing.
 *
 * Results:
 *	TCL_OK with the reply's bytes as two-digit hexadecimal numbers, each
 *	followed by a space; or "Unable to write()" (also when no instrument
 *	is held), "Got Nothing after 250." or "Unable to read.". TCL_ERROR
 *	with a usage message when the code word holds no decimal number.
 *
 * Side effects:
 *	Diagnostic lines on standard output; the device stays in
 *	non-blocking mode after the first write.
 *
 *----------------------------------------------------------------------
 */

int DeviceCommandObjCmd(ClientData,              /* Not used. */
                        Tcl_Interp* interp,      /* Current interpreter. */
                        int objc,                /* Number of words. */
                        Tcl_Obj* const objv[])   /* code ?param ...?; words past 64 are ignored. */
{
    if (objc < 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "code ?param ...?");
        return TCL_ERROR;
    }
    const LeadingInteger codeWord = readLeadingInteger(Tcl_GetString(objv[1]));
    if (!codeWord.found) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("expected a decimal command code but got \"%s\"",
                                               Tcl_GetString(objv[1])));
        Tcl_SetErrorCode(interp, "ROVA", "DEVICE", "CODE", nullptr);
        return TCL_ERROR;
    }

    const unsigned char code = codeWord.low8;
    unsigned char report[CommandReportSize] = {0};
    report[1] = code;
    for (int i = 2; i < objc && i < static_cast<int>(CommandReportSize); ++i) {
        report[i] = parseParameterByte(Tcl_GetString(objv[i]));
    }

    diagnostic("sending command %c\n", code);
    if (InstrumentHandle == nullptr) {
        diagnostic("device not found\n");
        return answer(interp, "Unable to write()");
    }
    if (hid_write(InstrumentHandle, report, CommandReportSize) < 0) {
        return answer(interp, "Unable to write()");
    }
    hid_set_nonblocking(InstrumentHandle, 1);

    unsigned char reply[ReplyCapacity];
    // So that the 250 pauses last about 250 ms, not 250 timer ticks.
    platformBeginFineSleeps();
    const int count = pollForReply(reply);
    platformEndFineSleeps();
    if (count == 0) return answer(interp, "Got Nothing after " + std::to_string(PollBudget) + ".");
    if (count < 0) return answer(interp, "Unable to read.");
    return answer(interp, hexBytes(reply, count > ReplyCapacity ? ReplyCapacity : count));
}
