// CryptEncode and CryptDecode: texts to and from the enciphered-text form,
// decimal numbers each followed by one space: the byte count, then every
// enciphered byte as a signed value (-128 to 127). The bytes are ciphered
// with the process key, as the protected scripts are.
#include <cstdio>
#include <cstring>

#include "protect/cipher_context.h"
#include "protect/payload.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"
#include "text/leading_integer.h"
#include "text/tcl_text.h"

namespace {

// Working storage of one call: the bytes being ciphered, and the numbers of
// the result being formatted.
constexpr int CipherCapacity = 2560;
constexpr int FormatCapacity = 2560;
static_assert(CipherCapacity % CipherBlockSize == 0, "whole blocks fill the cipher's storage");

// Padding adds 1 to CipherBlockSize bytes, so a text of this length still
// pads to fit.
constexpr int MaxTextLength = CipherCapacity - 1;

// Up to the largest count CryptEncode gives (2,559 bytes pad to 2,560), so
// everything it enciphers can be read back. The text is taken up to its
// first NUL by length, so no terminator needs room after the bytes.
constexpr int MaxDecodeCount = CipherCapacity;

int cryptError(Tcl_Interp* interp, const char* code, Tcl_Obj* message) {
    Tcl_SetObjResult(interp, message);
    Tcl_SetErrorCode(interp, "ROVA", "CRYPT", code, nullptr);
    return TCL_ERROR;
}

// Gathers "%d " numbers in the format buffer and moves them to the result
// whenever the next one might not fit.
class NumberWriter {
public:
    explicit NumberWriter(Tcl_DString* result) : result_(result) {}

    void put(int value) {
        if (used_ + NumberRoom > FormatCapacity) flush();
        used_ += std::snprintf(text_ + used_, static_cast<std::size_t>(FormatCapacity - used_), "%d ",
                               value);
    }

    void flush() {
        Tcl_DStringAppend(result_, text_, used_);
        used_ = 0;
    }

private:
    // "%d " of any int with the NUL that snprintf adds: "-2147483648 " + 1.
    static constexpr int NumberRoom = 13;

    Tcl_DString* result_;
    char text_[FormatCapacity];
    int used_ = 0;
};

}  // namespace

/*
 *----------------------------------------------------------------------
 *
 * CryptEncodeObjCmd --
 *
 *	Enciphers a text: its bytes in Tcl's internal form, padded with 1
 *	to 8 spaces to a whole number of cipher blocks.
 *
 * Results:
 *	TCL_OK with the enciphered-text form: the padded byte count, then
 *	each enciphered byte as a value from -128 to 127, every number
 *	followed by a space. TCL_ERROR for a wrong number of words or a
 *	text of more than 2,559 bytes.
 *
 * Side effects:
 *	None.
 *
 *----------------------------------------------------------------------
 */

int CryptEncodeObjCmd(ClientData,             /* Not used. */
                      Tcl_Interp* interp,     /* Current interpreter. */
                      int objc,               /* Number of words: 2. */
                      Tcl_Obj* const objv[])  /* objv[1] is the text. */
{
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "text");
        return TCL_ERROR;
    }
    int length;
    const char* text = Tcl_GetStringFromObj(objv[1], &length);
    if (length > MaxTextLength) {
        return cryptError(interp, "TOOLONG",
                          Tcl_ObjPrintf("%s: text of %d bytes is too long (at most %d)",
                                        Tcl_GetString(objv[0]), length, MaxTextLength));
    }

    unsigned char bytes[CipherCapacity];
    std::memcpy(bytes, text, static_cast<std::size_t>(length));
    // At least one byte of padding, up to the end of a block.
    const int count = static_cast<int>(wholeCipherBlocks(static_cast<std::size_t>(length) + 1));
    std::memset(bytes + length, ' ', static_cast<std::size_t>(count - length));
    ProcessCipher.cipherBuffer(CipherDirection::Encipher, bytes, count);

    Tcl_DString result;
    Tcl_DStringInit(&result);
    NumberWriter writer(&result);
    writer.put(count);
    for (int i = 0; i < count; ++i) writer.put(bytes[i] < 128 ? bytes[i] : bytes[i] - 256);
    writer.flush();
    Tcl_DStringResult(interp, &result);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * CryptDecodeObjCmd --
 *
 *	Deciphers the enciphered-text form: a count N, then N byte words.
 *	Each number is read as sscanf's "%d" reads it (leading space and
 *	sign taken, anything after the digits ignored); a byte word gives
 *	its number's low 8 bits, so -56 and 200 are the same byte. A last
 *	partial block is completed with zero bytes. Words after the N byte
 *	words are ignored.
 *
 * Results:
 *	TCL_OK with the deciphered bytes up to the first NUL among them, as
 *	Tcl's internal form: the text CryptEncode enciphered as it was,
 *	other bytes decoded as Tcl's "utf-8" encoding decodes them; padding
 *	spaces are kept. TCL_ERROR without a
 *	count, for a count that holds no number or lies outside 0 to 2,560,
 *	for fewer byte words than the count, or a byte word without a number.
 *
 * Side effects:
 *	None.
 *
 *----------------------------------------------------------------------
 */

int CryptDecodeObjCmd(ClientData,             /* Not used. */
                      Tcl_Interp* interp,     /* Current interpreter. */
                      int objc,               /* Number of words: at least 2. */
                      Tcl_Obj* const objv[])  /* The count, then the byte words. */
{
    if (objc < 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "count ?byte ...?");
        return TCL_ERROR;
    }
    const char* name = Tcl_GetString(objv[0]);
    const char* countWord = Tcl_GetString(objv[1]);
    const LeadingInteger count = readLeadingInteger(countWord);
    if (!count.found) {
        return cryptError(interp, "BADCOUNT",
                          Tcl_ObjPrintf("%s: expected a byte count but got \"%s\"", name, countWord));
    }
    if ((count.negative && count.magnitude > 0) || count.magnitude > MaxDecodeCount) {
        return cryptError(interp, "COUNTRANGE",
                          Tcl_ObjPrintf("%s: byte count \"%s\" is out of range (0 to %d)", name,
                                        countWord, MaxDecodeCount));
    }
    const int n = static_cast<int>(count.magnitude);
    if (objc - 2 < n) {
        return cryptError(interp, "MISSING",
                          Tcl_ObjPrintf("%s: count %d needs %d byte values but got %d", name, n, n,
                                        objc - 2));
    }

    unsigned char bytes[CipherCapacity];
    for (int i = 0; i < n; ++i) {
        const char* word = Tcl_GetString(objv[2 + i]);
        const LeadingInteger value = readLeadingInteger(word);
        if (!value.found) {
            return cryptError(interp, "BADBYTE",
                              Tcl_ObjPrintf("%s: expected an integer for byte %d of %d but got \"%s\"",
                                            name, i + 1, n, word));
        }
        bytes[i] = value.low8;
    }
    decipherPayload(ProcessCipher, bytes, n);
    const std::size_t length = lengthBeforeNul(bytes, static_cast<std::size_t>(n));
    // Numbers that CryptEncode did not make can decipher to any bytes.
    Tcl_DString text;
    Tcl_DStringInit(&text);
    toInternalText(reinterpret_cast<const char*>(bytes), length, &text);
    Tcl_DStringResult(interp, &text);
    return TCL_OK;
}
