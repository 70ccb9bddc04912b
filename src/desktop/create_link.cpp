// CreateLink: saves a shell link (a shortcut) to a program, for the
// application's installation to put on the desktop or in a menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/desktop_commands.h"
#include "platform/platform.h"
#include "shell_link.h"
#include "text/tcl_text.h"

namespace {

// One row an option, in the order of the lookup, which also lists them in
// that order in its error message; any unique prefix of a name is taken.
struct LinkOption {
    const char* name;
    ShellLinkText ShellLinkFields::*text;  // the value it sets (-icon: the icon path)
    const char* missingValue;              // what it is told when it ends the command
};
constexpr LinkOption linkOptions[] = {
    {"-objectPath", &ShellLinkFields::objectPath, "\"-objectPath\" option must be followed by a file path"},
    {"-description", &ShellLinkFields::description,
     "\"-description\" option must be followed by a descriptive string"},
    {"-workingDirectory", &ShellLinkFields::workingDirectory,
     "\"-workingDirectory\" option must be followed by a directory path"},
    {"-icon", &ShellLinkFields::iconPath, "\"-icon\" option must be followed by an icon file path"},
    {"-arguments", &ShellLinkFields::arguments, "\"-arguments\" option must be followed by an argument string"},
    {nullptr, nullptr, nullptr},
};

// The rows' indexes, for the switch on what an option takes after its text.
enum LinkOptionIndex { ObjectPathOption, DescriptionOption, WorkingDirectoryOption, IconOption, ArgumentsOption };
static_assert(linkOptions[IconOption].text == &ShellLinkFields::iconPath &&
                  linkOptions[ArgumentsOption + 1].name == nullptr,
              "LinkOptionIndex follows the rows of linkOptions");

const char* const missingIconIndexMessage =
    "Icon path must be followed by a numerical icon index (starting at 0)";

int missingValue(Tcl_Interp* interp, const char* message) {
    Tcl_AppendResult(interp, message, nullptr);
    Tcl_SetErrorCode(interp, "ROVA", "LINK", "NOVALUE", nullptr);
    return TCL_ERROR;
}

bool badCharacter(Tcl_Interp* interp, const char* name, const char* what) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("\"%s\" value holds %s, which a link cannot hold", name, what));
    Tcl_SetErrorCode(interp, "ROVA", "LINK", "BADCHAR", nullptr);
    return false;
}

// Copies the string form of `word` into the text `field` of `link` as real
// UTF-8. A value longer than a link's text holds (199 of the units the
// platform's link counts) is refused rather than shortened, which
// would silently make a link to something else; so is one holding a
// character no link can hold (a NUL, half a surrogate pair), or one this
// platform's link cannot write there. `name` names the value in the message.
bool copyValue(Tcl_Interp* interp, Tcl_Obj* word, ShellLinkFields& link, ShellLinkText ShellLinkFields::*field,
               const char* name) {
    int length;
    const char* value = Tcl_GetStringFromObj(word, &length);
    const ShellLinkTextSize size = shellLinkTextSize(value, static_cast<std::size_t>(length));
    if (size.length > ShellLinkTextLimit) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("\"%s\" value of %lu %s is too long (at most %d)", name,
                                               static_cast<unsigned long>(size.length), size.unit,
                                               ShellLinkTextLimit));
        Tcl_SetErrorCode(interp, "ROVA", "LINK", "TOOLONG", nullptr);
        return false;
    }
    std::string utf8;
    if (!internalTextToUtf8(value, static_cast<std::size_t>(length), &utf8)) {
        return badCharacter(interp, name, "a NUL or half of a surrogate pair");
    }
    if (!shellLinkCanHold(field, utf8.c_str())) return badCharacter(interp, name, "a control character");
    // 199 units of either kind are never more than the room for them.
    std::memcpy(link.*field, utf8.c_str(), utf8.size() + 1);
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
 *	without an index, an index that is no integer, a value longer than
 *	199 units (Windows: UTF-16 units; POSIX: bytes of Tcl's form), one
 *	holding a NUL or half of a surrogate pair, or one holding a
 *	control character where this platform's link cannot write one.
 *	The texts are handed on as real UTF-8.
 *
 * Side effects:
 *	Writes the link file (saveShellLink) and prints "created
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
    if (!copyValue(interp, objv[1], link, &ShellLinkFields::linkPath, "linkPath")) return TCL_ERROR;

    for (int i = 2; i < objc; ++i) {
        int index;
        if (Tcl_GetIndexFromObjStruct(interp, objv[i], linkOptions, sizeof(LinkOption), "option", 0,
                                      &index) != TCL_OK) {
            return TCL_ERROR;
        }
        const LinkOption& option = linkOptions[index];
        if (i + 1 == objc) return missingValue(interp, option.missingValue);
        ++i;
        if (!copyValue(interp, objv[i], link, option.text, option.name)) return TCL_ERROR;
        switch (static_cast<LinkOptionIndex>(index)) {
            case IconOption:
                if (i + 1 == objc) return missingValue(interp, missingIconIndexMessage);
                ++i;
                if (Tcl_GetLongFromObj(interp, objv[i], &link.iconIndex) != TCL_OK) return TCL_ERROR;
                break;
            default:  // the others take their text alone
                break;
        }
    }

    if (saveShellLink(link)) {
        platformWriteText(stdout, std::string("created link ") + link.objectPath + "\n");
        std::fflush(stdout);
    }
    return TCL_OK;
}
