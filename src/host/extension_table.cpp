#include "extension_table.h"

#include "host_commands.h"
#include "desktop/desktop_commands.h"
#include "instrument/instrument_commands.h"
#include "key_material.h"
#include "protect/protect_commands.h"

namespace {

const std::int32_t cryptSourceName[] = ROVA_SCRAMBLED_CRYPTSOURCE;
const std::int32_t hostFlagName[] = ROVA_SCRAMBLED_HOSTFLAG;
const std::int32_t createLinkName[] = ROVA_SCRAMBLED_CREATELINK;
const std::int32_t cryptDecodeName[] = ROVA_SCRAMBLED_CRYPTDECODE;
const std::int32_t cryptEncodeName[] = ROVA_SCRAMBLED_CRYPTENCODE;
const std::int32_t deviceListName[] = ROVA_SCRAMBLED_DEVICELIST;
const std::int32_t deviceConnectName[] = ROVA_SCRAMBLED_DEVICECONNECT;
const std::int32_t deviceCommandName[] = ROVA_SCRAMBLED_DEVICECOMMAND;

}  // namespace

const ExtensionEntry ExtensionTable[8] = {
    {scrambledName(cryptSourceName), CryptSourceCmd, nullptr},
    {scrambledName(hostFlagName), HostFlagCmd, nullptr},
    {scrambledName(createLinkName), nullptr, CreateLinkObjCmd},
    {scrambledName(cryptDecodeName), nullptr, CryptDecodeObjCmd},
    {scrambledName(cryptEncodeName), nullptr, CryptEncodeObjCmd},
    {scrambledName(deviceListName), nullptr, DeviceListObjCmd},
    {scrambledName(deviceConnectName), nullptr, DeviceConnectObjCmd},
    {scrambledName(deviceCommandName), nullptr, DeviceCommandObjCmd},
};

void registerExtensionCommands(Tcl_Interp* interp) {
    for (const ExtensionEntry& entry : ExtensionTable) {
        const char* name = unscrambleName(entry.name.values, entry.name.length);
        if (entry.stringProc != nullptr) {
            Tcl_CreateCommand(interp, name, entry.stringProc, nullptr, nullptr);
        } else {
            Tcl_CreateObjCommand(interp, name, entry.objectProc, nullptr, nullptr);
        }
    }
}
