/* Linked against the real hidapi; run with the simulator in LD_PRELOAD and
   the default scenario. Passes only if the calls reach the simulator: this
   machine has no real instrument. */
#include <hidapi.h>

#include <stdio.h>
#include <string.h>

static int fail(const char* what) {
    fprintf(stderr, "interpose probe: %s\n", what);
    return 1;
}

int main(void) {
    if (hid_init() != 0) return fail("hid_init failed");

    struct hid_device_info* list = hid_enumerate(0x04D8, 0x003F);
    if (list == NULL) return fail("no instrument enumerated");
    const int listedPathOk = strcmp(list->path, "sim:0") == 0;
    hid_free_enumeration(list);
    if (!listedPathOk) return fail("unexpected device path");

    hid_device* dev = hid_open(0x04D8, 0x003F, NULL);
    if (dev == NULL) return fail("hid_open failed");
    unsigned char report[65] = {0, 'E', 'h', 'i'};
    if (hid_write(dev, report, sizeof report) != 65) return fail("hid_write failed");
    unsigned char reply[256];
    const int n = hid_read_timeout(dev, reply, sizeof reply, 1000);
    hid_close(dev);
    if (n != 64 || reply[0] != 'E' || reply[2] != 'h' || reply[3] != 'i') {
        return fail("wrong echo reply");
    }
    printf("interpose probe: simulated instrument answered through the real hidapi's symbols\n");
    return hid_exit();
}
