// Protected and plain script files.
//
// A protected file is a 4-byte big-endian payload length N followed by N
// bytes of enciphered payload; a plain file is the script text alone. These
// routines only move bytes: the caller applies the cipher.
#pragma once

// The two forms of a script file.
enum class ScriptForm { Plain, Protected };

// The file cannot be opened (or, protected, is empty: its length reads as -1).
constexpr int ScriptFileUnreadable = -1;
// The protected file's length field is negative (other than -1) or larger
// than the caller's capacity; nothing was read into the buffer.
constexpr int ScriptFileTooLarge = -2;
// The path names a FIFO, a socket or a device other than the null device,
// which a reader could wait on; nothing was read (and nothing waited for).
constexpr int ScriptFileNotRegular = -3;
// The path names a folder or the null device, which a reader reads as
// nothing (as a file that cannot be opened); nothing was read.
constexpr int ScriptFileNothingToRead = -4;

// Reads the payload (protected) or the text (plain) of `path` into `buffer`
// of `capacity` bytes, in `form`. Returns the number of bytes placed, or one of the
// codes above. Protected bytes past the end of the file read as 0xFF. No
// terminator is added.
int readScriptFile(const char* path, unsigned char* buffer, int capacity, ScriptForm form);

// Writes `length` bytes of `data` to `path`, after a length field in the
// protected form. Returns the number of bytes written, or -1 when the file
// cannot be opened for writing.
int writeScriptFile(const char* path, const unsigned char* data, int length, ScriptForm form);

// The length field a protected file of `length` payload bytes begins with,
// and the payload length a length field says (negative when its first bit
// is set).
void encodePayloadLength(int length, unsigned char field[4]);
int decodePayloadLength(const unsigned char field[4]);
