/* Test console: starts a program with a new console as its standard output
 * and error, waits for it, and prints the text the console then shows, as
 * UTF-8, a line a row, trailing blanks cut. What a program writes to a
 * console (WriteConsoleW, or bytes the console reads in its code page) is
 * seen as a user would see it:
 *
 *   conout COMMAND-LINE   (UTF-8, handed on in UTF-16)
 *   -> the console's rows; the exit status is the program's
 *
 * Exit status 125 when no console could be made or the program not started.
 *
 * A console handle given as a standard handle to a program of the GUI
 * subsystem (rova.exe) is dropped as the program starts under Wine 10 (Wine 8
 * kept it). So the console also reaches the program's C runtime as a C
 * parent's spawn hands it on, in the table of inherited files that
 * STARTUPINFO's lpReserved2 carries; the runtime's stdout and stderr are then
 * the console on both. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The C runtime's table of inherited files: a count, a flag byte a file,
 * then a handle a file, packed. */
enum { InheritedFiles = 3, FileOpen = 0x01, FileDevice = 0x40 };
typedef struct {
    unsigned char bytes[sizeof(int) + InheritedFiles * (1 + sizeof(HANDLE))];
} InheritedFileTable;

static void fillInheritedFiles(InheritedFileTable *table, HANDLE console) {
    const int count = InheritedFiles;
    const unsigned char flags[InheritedFiles] = {0, FileOpen | FileDevice, FileOpen | FileDevice};
    const HANDLE handles[InheritedFiles] = {INVALID_HANDLE_VALUE, console, console};
    memcpy(table->bytes, &count, sizeof count);
    memcpy(table->bytes + sizeof count, flags, sizeof flags);
    memcpy(table->bytes + sizeof count + sizeof flags, handles, sizeof handles);
}

static void writeUtf8(HANDLE output, const wchar_t *text, int units) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, NULL, 0, NULL, NULL);
    char *utf8 = bytes > 0 ? malloc((size_t)bytes) : NULL;
    DWORD written;
    if (utf8 == NULL) return;
    WideCharToMultiByte(CP_UTF8, 0, text, units, utf8, bytes, NULL, NULL);
    WriteFile(output, utf8, (DWORD)bytes, &written, NULL);
    free(utf8);
}

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: conout COMMAND-LINE\n");
        return 125;
    }
    /* The rows go where this program's output goes, not to the new console. */
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole()) return 125;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, NULL);
    if (console == INVALID_HANDLE_VALUE) return 125;
    /* Wide enough that no line of a test wraps. */
    COORD size = {400, 200};
    SetConsoleScreenBufferSize(console, size);
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = console;
    startup.hStdError = console;
    InheritedFileTable files;
    fillInheritedFiles(&files, console);
    startup.cbReserved2 = (WORD)sizeof files.bytes;
    startup.lpReserved2 = files.bytes;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, argv[1], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) return 125;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(process.hProcess, &status);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(console, &screen)) {
        const int width = screen.dwSize.X;
        wchar_t *row = malloc((size_t)width * sizeof *row);
        for (SHORT y = 0; row != NULL && y <= screen.dwCursorPosition.Y; ++y) {
            COORD from = {0, y};
            DWORD read = 0;
            ReadConsoleOutputCharacterW(console, row, (DWORD)width, from, &read);
            while (read > 0 && row[read - 1] == L' ') --read;
            writeUtf8(output, row, (int)read);
            writeUtf8(output, L"\n", 1);
        }
        free(row);
    }
    return (int)status;
}
