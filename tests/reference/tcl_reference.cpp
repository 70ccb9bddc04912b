#include "tcl_reference.h"

#include <tcl.h>

namespace {

// `from` through one of Tcl's two utf-8 conversions (decoding or encoding).
std::string throughUtf8(const std::string& from, bool decode) {
    Tcl_Encoding utf8 = Tcl_GetEncoding(nullptr, "utf-8");
    Tcl_DString to;
    if (decode) {
        Tcl_ExternalToUtfDString(utf8, from.data(), static_cast<int>(from.size()), &to);
    } else {
        Tcl_UtfToExternalDString(utf8, from.data(), static_cast<int>(from.size()), &to);
    }
    std::string result(Tcl_DStringValue(&to), static_cast<std::size_t>(Tcl_DStringLength(&to)));
    Tcl_DStringFree(&to);
    Tcl_FreeEncoding(utf8);
    return result;
}

}  // namespace

std::string tclRewritten(const std::string& bytes) {
    Tcl_Obj* raw = Tcl_NewStringObj(bytes.data(), static_cast<int>(bytes.size()));
    Tcl_IncrRefCount(raw);
    int characters;
    const Tcl_UniChar* unicode = Tcl_GetUnicodeFromObj(raw, &characters);
    Tcl_Obj* text = Tcl_NewUnicodeObj(unicode, characters);
    Tcl_IncrRefCount(text);
    int length;
    const char* written = Tcl_GetStringFromObj(text, &length);
    std::string result(written, static_cast<std::size_t>(length));
    Tcl_DecrRefCount(text);
    Tcl_DecrRefCount(raw);
    return result;
}

std::string tclDecodedUtf8(const std::string& bytes) {
    return throughUtf8(bytes, true);
}

std::string tclEncodedUtf8(const std::string& text) {
    return throughUtf8(text, false);
}
