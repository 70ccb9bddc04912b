// The Windows services the host uses, called as the host was designed around them.
#include "platform/platform.h"

#include <windows.h>

void platformRecordArguments(int, char**) {
    // Windows keeps the raw command line itself (GetCommandLineA).
}

const char* platformCommandLine() {
    return GetCommandLineA();
}

void platformModulePath(char* buffer, unsigned capacity) {
    if (capacity == 0) return;
    DWORD length = GetModuleFileNameA(NULL, buffer, capacity);
    buffer[length < capacity ? length : capacity - 1] = '\0';
}

// SetMessageQueue is gone from current Windows headers; it is looked up so
// that the request is still made where the system has it.
void platformRequestMessageQueue(int size) {
    typedef BOOL(WINAPI * SetMessageQueueProc)(int);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == NULL) return;
    // Through a parameterless function type, which GCC accepts as the
    // generic one, to the procedure's real type.
    SetMessageQueueProc setMessageQueue = reinterpret_cast<SetMessageQueueProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetMessageQueue")));
    if (setMessageQueue != NULL) setMessageQueue(size);
}

void platformFatalBox(const char* caption, const char* text) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBoxA(NULL, text, caption, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    ExitProcess(1);
}

// Tk's own rule: a GUI program whose standard input is missing, unknown or a
// character device counts as interactive, and then uses its console window.
bool platformStdinIsInteractive() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == NULL) return true;
    DWORD type = GetFileType(input);
    return type == FILE_TYPE_UNKNOWN || type == FILE_TYPE_CHAR;
}

void platformInitConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void platformSleepMilliseconds(unsigned milliseconds) {
    Sleep(milliseconds);
}

int platformLinuxFlag() {
    return 0;
}
