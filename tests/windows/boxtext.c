/* Test helper: waits for a top-level window of the given caption (a message
 * box) and prints what it shows, one item per line:
 *
 *   boxtext CAPTION [SECONDS]
 *   -> "icon 1" (0 when the box shows no icon), "topmost 0" (1 when the box
 *      stays above other windows), then the message itself, in ASCII with
 *      every other character as a Tcl escape (\uXXXX) and the backslash as
 *      \\, so that no code page stands between the box and the test
 *
 * The message is the dialog's static text (control 0xFFFF in the message
 * boxes of Windows and of Wine). The box is left as it is. Exit status 0 when
 * the window was found, 1 when it did not appear within SECONDS (default 60),
 * 2 on a usage error. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

enum { MessageTextId = 0xFFFF, MessageIconId = 0x0440 };

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: boxtext CAPTION [SECONDS]\n");
        return 2;
    }
    int seconds = argc == 3 ? atoi(argv[2]) : 60;
    HWND box = NULL;
    for (int waited = 0; box == NULL && waited <= seconds * 10; ++waited) {
        box = FindWindowA(NULL, argv[1]);
        if (box == NULL) Sleep(100);
    }
    if (box == NULL) {
        printf("none\n");
        return 1;
    }
    wchar_t text[4096];
    if (GetDlgItemTextW(box, MessageTextId, text, sizeof text / sizeof text[0]) == 0) text[0] = L'\0';
    printf("icon %d\n", GetDlgItem(box, MessageIconId) != NULL);
    printf("topmost %d\n", (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    for (const wchar_t *c = text; *c != L'\0'; ++c) {
        if (*c == L'\\') fputs("\\\\", stdout);
        else if (*c < 0x80) putchar((char)*c);
        else printf("\\u%04X", (unsigned)*c);
    }
    putchar('\n');
    return 0;
}
