/* Test helper: prints the resources a program carries, as the Windows loader
 * finds them, for the tests to compare:
 *
 *   resinfo PROGRAM.exe
 *   -> "icon WIDTH HEIGHT BITS BYTES" for each image of the icon group APP,
 *      "manifest <text on one line>", "version <FileDescription>|<FileVersion>|<CompanyName>|<LegalCopyright>"
 *
 * Exit status 0 when the program could be opened, 1 otherwise. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#pragma pack(push, 2)
typedef struct {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
} GroupIconEntry;
typedef struct {
    WORD reserved, type, count;
    GroupIconEntry entries[1];
} GroupIconDirectory;
#pragma pack(pop)

static const void *resourceData(HMODULE module, LPCSTR name, LPCSTR type, DWORD *size) {
    HRSRC found = FindResourceA(module, name, type);
    if (found == NULL) return NULL;
    HGLOBAL loaded = LoadResource(module, found);
    *size = SizeofResource(module, found);
    return loaded == NULL ? NULL : LockResource(loaded);
}

static void printIcons(HMODULE module) {
    DWORD size;
    const GroupIconDirectory *group = resourceData(module, "APP", (LPCSTR)RT_GROUP_ICON, &size);
    if (group == NULL) {
        printf("icon none\n");
        return;
    }
    for (WORD i = 0; i < group->count; ++i) {
        const GroupIconEntry *entry = &group->entries[i];
        DWORD imageSize = 0;
        const void *image = resourceData(module, MAKEINTRESOURCEA(entry->id), (LPCSTR)RT_ICON, &imageSize);
        printf("icon %d %d %d %lu\n", entry->width ? entry->width : 256,
               entry->height ? entry->height : 256, entry->bitCount,
               image != NULL && imageSize == entry->bytes ? (unsigned long)imageSize : 0UL);
    }
}

static void printManifest(HMODULE module) {
    DWORD size;
    const char *text = resourceData(module, MAKEINTRESOURCEA(1), (LPCSTR)RT_MANIFEST, &size);
    printf("manifest ");
    for (DWORD i = 0; text != NULL && i < size; ++i) {
        putchar(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    putchar('\n');
}

static void printVersion(const char *path) {
    DWORD ignored;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    static char block[16384];
    static const char *names[] = {"FileDescription", "FileVersion", "CompanyName", "LegalCopyright"};
    const char *values[4] = {"", "", "", ""};
    UINT length;
    if (size > 0 && size <= sizeof block && GetFileVersionInfoA(path, 0, size, block)) {
        for (int i = 0; i < 4; ++i) {
            char query[64];
            snprintf(query, sizeof query, "\\StringFileInfo\\040904b0\\%s", names[i]);
            char *value;
            if (VerQueryValueA(block, query, (void **)&value, &length)) values[i] = value;
        }
    }
    printf("version %s|%s|%s|%s\n", values[0], values[1], values[2], values[3]);
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: resinfo PROGRAM.exe\n");
        return 2;
    }
    HMODULE module = LoadLibraryExA(argv[1], NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        printf("cannot open %s\n", argv[1]);
        return 1;
    }
    printIcons(module);
    printManifest(module);
    printVersion(argv[1]);
    FreeLibrary(module);
    return 0;
}
