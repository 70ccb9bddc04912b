#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/platform.h"
#include "text/tcl_text.h"
#include "protected_mode.h"
#include "protect/payload.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"
#include "protect/protected_name.h"
#include "protect/script_file.h"
#include "script_failure.h"

namespace {

// A file name of up to 999 bytes and its NUL.
constexpr std::size_t NameCapacity = 1000;

int failWith(Tcl_Interp* interp, const char* code, const std::string& message) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
    Tcl_SetErrorCode(interp, "ROVA", "SCRIPT", code, nullptr);
    return TCL_ERROR;
}

std::string cannotOpenMessage(const char* fileName, const char* path) {
    return std::string("Error: cannot open file ") + fileName + ", " + path;
}

int cannotOpen(Tcl_Interp* interp, const char* fileName, const char* path) {
    return failWith(interp, "NOFILE", cannotOpenMessage(fileName, path));
}

// A FIFO, socket or device that a reader could wait on for ever.
int notAFile(Tcl_Interp* interp, const char* fileName, const char* path) {
    return failWith(interp, "NOTFILE", cannotOpenMessage(fileName, path) + ": it is not a regular file");
}

// Evaluates the script up to its first NUL byte as internal text, so that
// Tcl's string routines never meet bytes outside that form.
int evaluateScript(Tcl_Interp* interp, const unsigned char* bytes, int length) {
    const std::size_t end = lengthBeforeNul(bytes, static_cast<std::size_t>(length));
    Tcl_DString text;
    Tcl_DStringInit(&text);
    toInternalText(reinterpret_cast<const char*>(bytes), end, &text);
    const int status = Tcl_EvalEx(interp, Tcl_DStringValue(&text), Tcl_DStringLength(&text), 0);
    Tcl_DStringFree(&text);
    return status;
}

// A failed script's errorInfo says where it failed and, for a protected file
// that deciphers to noise, that it was made under other key material.
void explainFailure(Tcl_Interp* interp, const char* name, const unsigned char* script, int length) {
    recordScriptFailurePlace(interp, name);
    if (ProtectedMode && !beginsAsUtf8(script, static_cast<std::size_t>(length))) {
        noteOtherKeyMaterial(interp, name);
    }
}

int tooLarge(Tcl_Interp* interp, const char* fileName) {
    const std::string limit = std::to_string(MaxPayloadLength);
    return failWith(interp, "TOOLARGE",
                    std::string("Error: protected file ") + fileName +
                        " is damaged: its length field is negative or above " + limit +
                        " bytes");
}

// How deep CryptSource calls may lie inside one another. Each level runs
// its script on the C stack (a CryptSource is no command Tcl can run
// without recursion), a few KB a level; the bound keeps that far inside the
// smallest stack rova runs on (1 MB, Windows' default) whatever the
// interpreter's recursion limit. An application nests a few levels.
constexpr int MaxNesting = 100;
int nesting = 0;

// One level of nesting, left however the call ends.
struct NestingLevel {
    NestingLevel() { ++nesting; }
    ~NestingLevel() { --nesting; }
};

int nestedTooDeeply(Tcl_Interp* interp, const char* fileName) {
    return failWith(interp, "NESTING",
                    "Error: CryptSource nested " + std::to_string(nesting) + " levels deep (at most " +
                        std::to_string(MaxNesting) + ") when loading " + fileName +
                        "; does a script load itself?");
}

}  // namespace

extern const bool CryptSourceReadsTwins = ProtectedMode;

/*
 *----------------------------------------------------------------------
 *
 * CryptSourceCmd --
 *
 *	Loads a script file and evaluates it in the caller's scope. In
 *	protected mode the file read is the ".tin" twin of the path (its
 *	root name + ".tin"), deciphered with the process key, and the
 *	caller's variable tmp is set to that file's name, which is opened
 *	as Tcl's file commands open names (platformFileName); otherwise the
 *	file itself is read, its line ends as `source` reads them. The text is
 *	evaluated up to its first NUL, as Tcl's internal form: text in that
 *	form as it is, other bytes (4-byte UTF-8 among them) decoded as
 *	`source -encoding utf-8` decodes them.
 *
 * Results:
 *	The status and result of the script; TCL_ERROR with an empty
 *	result without a path, or with a message naming the file when it
 *	cannot be read (a folder or the null device among them) or is a
 *	FIFO, socket or other device (which is never waited on), or when
 *	CryptSource calls lie more than MaxNesting deep inside one another.
 *
 * Side effects:
 *	Whatever the script does.
 *
 *----------------------------------------------------------------------
 */

int CryptSourceCmd(ClientData,            /* Not used. */
                   Tcl_Interp* interp,    /* Current interpreter. */
                   int argc,              /* Number of arguments. */
                   const char* argv[])    /* argv[1] is the script's path; more are ignored. */
{
    if (argc < 2) {
        Tcl_ResetResult(interp);
        return TCL_ERROR;
    }
    const char* path = argv[1];
    const std::string fileName = ProtectedMode ? protectedTwinName(path) : std::string(path);
    if (fileName.size() >= NameCapacity) {
        return failWith(interp, "NAMETOOLONG",
                        "Error: file name of " + std::to_string(fileName.size()) +
                            " bytes is too long (at most " + std::to_string(NameCapacity - 1) +
                            " bytes): " + fileName);
    }
    char name[NameCapacity];
    std::memcpy(name, fileName.c_str(), fileName.size() + 1);

    if (ProtectedMode && Tcl_SetVar(interp, "tmp", name, TCL_LEAVE_ERR_MSG) == nullptr) {
        return TCL_ERROR;
    }
    const NestingLevel level;
    if (nesting > MaxNesting) return nestedTooDeeply(interp, name);

    std::unique_ptr<unsigned char[]> script(new (std::nothrow) unsigned char[ScriptBufferSize]);
    if (!script) return failWith(interp, "NOMEMORY", std::string("Error: no memory to load ") + name);

    std::string native;
    if (!platformFileName(name, &native).ok()) return cannotOpen(interp, name, path);
    // A script of up to 499,999 bytes, as a NUL-terminated buffer of 500,000 held.
    const int length = readScriptFile(native.c_str(), script.get(), MaxPayloadLength,
                                      ProtectedMode ? ScriptForm::Protected : ScriptForm::Plain);
    if (length == ScriptFileTooLarge) return tooLarge(interp, name);
    if (length == ScriptFileNotRegular) return notAFile(interp, name, path);
    if (length == ScriptFileNothingToRead) return failWith(interp, "NOTFILE", cannotOpenMessage(name, path));
    if (length == 0 || length == ScriptFileUnreadable) return cannotOpen(interp, name, path);
    int textLength = length;
    if (ProtectedMode) {
        decipherPayload(ProcessCipher, script.get(), length);
    } else {
        // A source runs as rova runs its twin, which rova-protect wrote
        // with the line ends `source` reads: a script saved with CR LF and
        // a continued line runs on every system.
        textLength = static_cast<int>(foldLineEnds(script.get(), static_cast<std::size_t>(length)));
    }
    const int status = evaluateScript(interp, script.get(), textLength);
    if (status == TCL_ERROR) explainFailure(interp, name, script.get(), textLength);
    return status;
}
