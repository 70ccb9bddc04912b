// CreateLink: saves a shell link (a shortcut) to a program, for the
// application's installation to put on the desktop or in a menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/desktop_commands.h"
#include "platform/platform.h"
#include "platform/tcl_text.h"

namespace {

// The options, in the order of their lookup table; any unique prefix is taken.
const char* const optionNames[] = {"-objectPath", "-description", "-workingDirectory", "-icon",
                                   "-arguments", nullptr};
enum LinkOption { ObjectPathOption, DescriptionOption, WorkingDirectoryOption, IconOption, ArgumentsOption };

// What an option that ends the command is told, by LinkOption.
const char* const missingValueMessages[] = {
    "\"-objectPath\" option must be followed by a file path",
    "\"-description\" option must be followed by a descriptive string",
    "\"-workingDirectory\" option must be followed by a directory path",
    "\"-icon\" option must be followed by an icon file path",
    "\"-arguments\" option must be followed by an argument string",
};

const char* const missingIconIndexMessage =
    "Icon path must be followed by a numerical icon index (starting at 0)";

// The text each option but -icon sets.
ShellLinkText& optionText(ShellLinkFields& fields, int option) {
    switch (option) {
        case ObjectPathOption: return fields.objectPath;
        case DescriptionOption: return fields.description;
        case WorkingDirectoryOption: return fields.workingDirectory;
        default: return fields.arguments;
    }
}

int missingValue(Tcl_Interp* interp, const char* message) {
    Tcl_AppendResult(interp, message, nullptr);
    Tcl_SetErrorCode(interp, "ROVA", "LINK", "NOVALUE", nullptr);
    return TCL_ERROR;
}

// Copies the string form of `word` into `text` as real UTF-8. A value that
// does not fit is refused rather than shortened, which would silently make a
// link to something else; so is one holding a character no link can hold (a
// NUL, half a surrogate pair). `name` names the value in the message.
bool copyValue(Tcl_Interp* interp, Tcl_Obj* word, ShellLinkText& text, const char* name) {
    int length;
    const char* value = Tcl_GetStringFromObj(word, &length);
    if (length >= ShellLinkTextCapacity) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("\"%s\" value of %d bytes is too long (at most %d)",
                                               name, length, ShellLinkTextCapacity - 1));
        Tcl_SetErrorCode(interp, "ROVA", "LINK", "TOOLONG", nullptr);
        return false;
    }
    std::string utf8;
    if (!internalTextToUtf8(value, static_cast<std::size_t>(length), &utf8)) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("\"%s\" value holds a NUL or half of a surrogate pair, "
                                               "which a link cannot hold", name));
        Tcl_SetErrorCode(interp, "ROVA", "LINK", "BADCHAR", nullptr);
        return false;
    }
    // Never longer than Tcl's form of the same text.
    std::memcpy(text, utf8.c_str(), utf8.size() + 1);
    return true;
}

}  // namespace

/*
 *----------------------------------------------------------------------
 *
 * CreateLinkObjCmd --
 *
 *	Saves a shell link at linkPath from the options -objectPath path,
 *	-description text, -workingDirectory path, -icon path index and
 *	-arguments text, read left to right (a repeated option keeps its
 *	last value). Nothing is written until every word has been read.
 *
 * Results:
 *	TCL_OK with an empty result once the words are read, even when the
 *	link cannot be saved. TCL_ERROR without a link path, for a word
 *	that is no option, an option without its value, an icon path
 *	without an index, an index that is no integer, a value of 200
 *	bytes or more in Tcl's form, or one holding a NUL or half of a
 *	surrogate pair. The texts are handed on as real UTF-8.
 *
 * Side effects:
 *	Writes the link file (platformWriteShellLink) and prints "created
 *	link <objectPath>" on standard output when a link object was made.
 *
 *----------------------------------------------------------------------
 */

int CreateLinkObjCmd(ClientData,             /* Not used. */
                     Tcl_Interp* interp,     /* Current interpreter. */
                     int objc,               /* Number of words. */
                     Tcl_Obj* const objv[])  /* The link path, then options and values. */
{
    if (objc < 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "linkPath ?options?");
        return TCL_ERROR;
    }
    ShellLinkFields link = {};
    // Taken as it is even when it starts with "-".
    if (!copyValue(interp, objv[1], link.linkPath, "linkPath")) return TCL_ERROR;

    for (int i = 2; i < objc; ++i) {
        int option;
        if (Tcl_GetIndexFromObj(interp, objv[i], optionNames, "option", 0, &option) != TCL_OK) {
            return TCL_ERROR;
        }
        if (i + 1 == objc) return missingValue(interp, missingValueMessages[option]);
        ++i;
        if (option != IconOption) {
            if (!copyValue(interp, objv[i], optionText(link, option), optionNames[option])) return TCL_ERROR;
            continue;
        }
        if (!copyValue(interp, objv[i], link.iconPath, optionNames[option])) return TCL_ERROR;
        if (i + 1 == objc) return missingValue(interp, missingIconIndexMessage);
        ++i;
        if (Tcl_GetLongFromObj(interp, objv[i], &link.iconIndex) != TCL_OK) return TCL_ERROR;
    }

    if (platformWriteShellLink(link)) {
        std::printf("created link %s\n", link.objectPath);
        std::fflush(stdout);
    }
    return TCL_OK;
}
