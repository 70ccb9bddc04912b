/* Stand-in for Windows PowerShell in the end-to-end tests: notes what it
 * was asked, in UTF-8, in asked.txt beside itself, and shows nothing:
 *
 *   args ARGUMENTS            (its arguments, joined by one blank)
 *   ROVA_ALARM_TEXT=VALUE     (that variable of its environment)
 *
 * Exit status 0, or 1 when the file could not be written. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

static void writeUtf8(FILE *out, const wchar_t *text) {
    char utf8[16384];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, (int)sizeof utf8, NULL, NULL);
    if (bytes > 0) fputs(utf8, out);
}

int wmain(int argc, wchar_t **argv) {
    wchar_t path[MAX_PATH];
    wchar_t text[4096] = L"";
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    wchar_t *slash = wcsrchr(path, L'\\');
    FILE *out;
    if (length == 0 || length >= MAX_PATH || slash == NULL || slash + 10 >= path + MAX_PATH) return 1;
    wcscpy(slash + 1, L"asked.txt");
    out = _wfopen(path, L"ab");
    if (out == NULL) return 1;
    fputs("args", out);
    for (int i = 1; i < argc; ++i) {
        fputc(' ', out);
        writeUtf8(out, argv[i]);
    }
    fputs("\nROVA_ALARM_TEXT=", out);
    length = GetEnvironmentVariableW(L"ROVA_ALARM_TEXT", text, sizeof text / sizeof text[0]);
    if (length < sizeof text / sizeof text[0]) writeUtf8(out, text);
    fputc('\n', out);
    return fclose(out) == 0 ? 0 : 1;
}
