#include "script_failure.h"

#include <string>

#include "text/tcl_text.h"
#include "protect/cipher_context.h"
#include "protect/payload.h"

namespace {

// As `source` does, a long name is cut to its first 150 bytes and "...",
// here at a character's boundary, so that errorInfo stays text.
constexpr std::size_t ShownNameLength = 150;

std::string shownName(const char* fileName) {
    std::string name(fileName);
    if (name.size() <= ShownNameLength) return name;
    // Steps back over UTF-8 continuation bytes: if byte 150 is the third of a character that
    // starts at 148, the cut falls at 148.
    std::size_t end = ShownNameLength;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end) + "...";
}

}  // namespace

void recordScriptFailurePlace(Tcl_Interp* interp, const char* fileName) {
    Tcl_AppendObjToErrorInfo(interp, Tcl_ObjPrintf("\n    (file \"%s\" line %d)", shownName(fileName).c_str(),
                                                   Tcl_GetErrorLine(interp)));
}

bool beginsAsUtf8(const unsigned char* script, std::size_t length) {
    const std::size_t end = lengthBeforeNul(script, length);
    const std::size_t block = end < CipherBlockSize ? end : CipherBlockSize;
    // The longest UTF-8 sequence that begins in the block ends 3 bytes past it.
    const std::size_t window = end < block + 3 ? end : block + 3;
    const std::size_t bad = firstInvalidUtf8(reinterpret_cast<const char*>(script), window);
    return bad == std::string::npos || bad >= block;
}

void noteOtherKeyMaterial(Tcl_Interp* interp, const char* fileName) {
    Tcl_AppendObjToErrorInfo(
        interp, Tcl_ObjPrintf("\n    (%s was not made under this program's key material: it deciphers to bytes "
                              "that are not UTF-8 text)",
                              shownName(fileName).c_str()));
}
