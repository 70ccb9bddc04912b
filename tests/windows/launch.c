/* Test launcher: starts a program once for each command line of a file, with
 * exactly that command line: through CreateProcessA, the lines' bytes in the
 * system's code page, or with -w through CreateProcessW, the lines UTF-8 and
 * handed on in UTF-16, as a program of any code page (Explorer, a shortcut)
 * starts another. A line ends at LF (a CR before it is part of the line);
 * tabs, quotes and backslashes are taken as they stand. Each start is waited
 * for, and its exit status is printed on stdout:
 *
 *   launch [-w] PROGRAM LINES-FILE
 *   -> "1 0\n2 0\n..." (line number, exit status)
 *
 * Exit status: 0 when every program started, 1 when one could not be started,
 * 2 on a usage error. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static char *readWholeFile(const wchar_t *path, size_t *size) {
    FILE *f = _wfopen(path, L"rb");
    if (f == NULL) return NULL;
    size_t capacity = 4096, used = 0;
    char *text = malloc(capacity + 1);
    size_t got;
    while (text != NULL && (got = fread(text + used, 1, capacity - used, f)) > 0) {
        used += got;
        if (used == capacity) {
            capacity *= 2;
            char *grown = realloc(text, capacity + 1);
            if (grown == NULL) free(text);
            text = grown;
        }
    }
    fclose(f);
    if (text != NULL) text[used] = '\0';
    *size = used;
    return text;
}

static wchar_t *wideFromUtf8(const char *text) {
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    wchar_t *wide = units > 0 ? malloc((size_t)units * sizeof *wide) : NULL;
    if (wide != NULL) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, units);
    return wide;
}

static int startAndWait(int wide, const wchar_t *program, char *line, DWORD *status) {
    PROCESS_INFORMATION process;
    BOOL started;
    if (wide) {
        STARTUPINFOW startup;
        memset(&startup, 0, sizeof startup);
        startup.cb = sizeof startup;
        wchar_t *wideLine = wideFromUtf8(line);
        started = wideLine != NULL &&
                  CreateProcessW(program, wideLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process);
        free(wideLine);
    } else {
        STARTUPINFOA startup;
        memset(&startup, 0, sizeof startup);
        startup.cb = sizeof startup;
        char ansiProgram[MAX_PATH * 2];
        started = WideCharToMultiByte(CP_ACP, 0, program, -1, ansiProgram, sizeof ansiProgram, NULL, NULL) > 0 &&
                  CreateProcessA(ansiProgram, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process);
    }
    if (!started) return 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}

/* Wide, so that the program's path arrives whole in any code page. */
int wmain(int argc, wchar_t **argv) {
    const int wide = argc == 4 && wcscmp(argv[1], L"-w") == 0;
    if (argc != 3 + wide) {
        fprintf(stderr, "usage: launch [-w] PROGRAM LINES-FILE\n");
        return 2;
    }
    argv += wide;
    size_t size;
    char *text = readWholeFile(argv[2], &size);
    if (text == NULL) {
        fprintf(stderr, "launch: cannot read %ls\n", argv[2]);
        return 2;
    }
    int number = 0, failed = 0;
    char *line = text;
    while (line < text + size) {
        char *end = memchr(line, '\n', (size_t)(text + size - line));
        if (end == NULL) end = text + size;
        *end = '\0';
        ++number;
        /* CreateProcessA may write into the command line: give it a copy. */
        char *copy = _strdup(line);
        DWORD status = 0;
        if (copy != NULL && startAndWait(wide, argv[1], copy, &status)) {
            printf("%d %lu\n", number, (unsigned long)status);
        } else {
            printf("%d failed %lu\n", number, (unsigned long)GetLastError());
            failed = 1;
        }
        fflush(stdout);
        free(copy);
        line = end + 1;
    }
    free(text);
    return failed;
}
