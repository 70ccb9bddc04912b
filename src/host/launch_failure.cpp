#include "launch_failure.h"

#include <cstring>
#include <string>

#include "host_system.h"
#include "protect/protect_commands.h"

namespace {

std::string returnOption(Tcl_Interp* interp, Tcl_Obj* options, const char* name) {
    Tcl_Obj* key = Tcl_NewStringObj(name, -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* value = nullptr;
    Tcl_DictObjGet(interp, options, key, &value);
    Tcl_DecrRefCount(key);
    return value != nullptr ? Tcl_GetString(value) : "";
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The current folder as the system writes it, or empty when Tcl cannot tell.
std::string currentFolder(Tcl_Interp* interp) {
    Tcl_InterpState failure = Tcl_SaveInterpState(interp, TCL_ERROR);
    std::string folder;
    if (Tcl_EvalEx(interp, "file nativename [pwd]", -1, TCL_EVAL_GLOBAL) == TCL_OK) {
        folder = Tcl_GetStringResult(interp);
    }
    Tcl_RestoreInterpState(interp, failure);
    return folder;
}

// CryptSource's message when it cannot open the launch line's own script
// ends in that script's path; one it met in a script the start script loads
// names another.
bool startScriptMissing(const std::string& errorCode, const std::string& message, const char* scriptPath) {
    return errorCode == "ROVA SCRIPT NOFILE" && endsWith(message, std::string(", ") + scriptPath);
}

void appendToResult(Tcl_Interp* interp, const std::string& text) {
    Tcl_Obj* result = Tcl_DuplicateObj(Tcl_GetObjResult(interp));
    Tcl_AppendToObj(result, text.c_str(), -1);
    Tcl_SetObjResult(interp, result);
}

// Writes `text` into Tk's console as standard error output, whichever
// channels the process has, and shows the console.
void showInConsole(Tcl_Interp* interp, const std::string& text) {
    Tcl_InterpState failure = Tcl_SaveInterpState(interp, TCL_ERROR);
    Tcl_Obj* output = Tcl_NewListObj(0, nullptr);
    Tcl_ListObjAppendElement(nullptr, output, Tcl_NewStringObj("::tk::ConsoleOutput", -1));
    Tcl_ListObjAppendElement(nullptr, output, Tcl_NewStringObj("stderr", -1));
    Tcl_ListObjAppendElement(nullptr, output, Tcl_NewStringObj((text + "\n").c_str(), -1));
    Tcl_Obj* words[] = {Tcl_NewStringObj("console", -1), Tcl_NewStringObj("eval", -1), output};
    Tcl_Obj* command = Tcl_NewListObj(3, words);
    Tcl_IncrRefCount(command);
    Tcl_EvalObjEx(interp, command, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(command);
    Tcl_EvalEx(interp, "console show", -1, TCL_EVAL_GLOBAL);
    Tcl_RestoreInterpState(interp, failure);
}

}  // namespace

void reportLaunchFailure(Tcl_Interp* interp, const char* scriptPath) {
    Tcl_Obj* options = Tcl_GetReturnOptions(interp, TCL_ERROR);
    Tcl_IncrRefCount(options);
    const std::string errorInfo = returnOption(interp, options, "-errorinfo");
    const std::string errorCode = returnOption(interp, options, "-errorcode");
    Tcl_DecrRefCount(options);

    std::string hint;
    if (startScriptMissing(errorCode, Tcl_GetStringResult(interp), scriptPath)) {
        const std::string folder = currentFolder(interp);
        hint = "The current folder is " + (folder.empty() ? std::string("unknown") : folder) +
               "; rova is started from its bin folder, beside the tcl folder of its scripts.";
    }
    if (CryptSourceReadsTwins) {
        // rova: what Tk's main routine shows is CryptSource's message as it stands.
        showLaunchFailure(interp, hint, errorInfo);
        return;
    }
    // The development host helps its author on screen too.
    if (!hint.empty()) appendToResult(interp, "\n" + hint);
    showInConsole(interp, errorInfo);
    showLaunchFailure(interp, "", errorInfo);
}
