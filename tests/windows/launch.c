/* Test launcher: starts a program once for each command line of a file, with
 * CreateProcessA and exactly that command line, so the program's
 * GetCommandLineA returns it byte for byte. A line ends at LF (a CR before it
 * is part of the line); tabs, quotes and backslashes are taken as they stand.
 * Each start is waited for, and its exit status is printed on stdout:
 *
 *   launch PROGRAM LINES-FILE
 *   -> "1 0\n2 0\n..." (line number, exit status)
 *
 * Exit status: 0 when every program started, 1 when one could not be started,
 * 2 on a usage error. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static char *readWholeFile(const char *path, size_t *size) {
    FILE *f = fopen(path, "rb");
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

static int startAndWait(const char *program, char *line, DWORD *status) {
    STARTUPINFOA startup;
    PROCESS_INFORMATION process;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (!CreateProcessA(program, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: launch PROGRAM LINES-FILE\n");
        return 2;
    }
    size_t size;
    char *text = readWholeFile(argv[2], &size);
    if (text == NULL) {
        fprintf(stderr, "launch: cannot read %s\n", argv[2]);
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
        if (copy != NULL && startAndWait(argv[1], copy, &status)) {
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
