/*
 * Decides whether an address may carry the sign, using a key from the program's ini to load the
 * host list.
 */
#include "framework/signed_hosts.h"

#include "platform/core/ascii_case.h"
#include "framework/game_app.h"
#include "framework/text_utils.h"
#include "platform/core/ini_file.h"

std::optional<HostListKey> ReadHostListKey(const std::string& iniPath) {
    uint8_t bytes[16];
    if (!ParseHexKey(platform::IniFile(iniPath).GetString("ADVERT", "HostListKey"), bytes)) return std::nullopt;
    HostListKey key;
    std::copy(std::begin(bytes), std::end(bytes), key.begin());
    return key;
}

bool MayCarrySign(const CGameApp& app, std::string_view url) {
    // The allow-list lets script addresses through without a list: they are no web page.
    if (StartsWithNoCase(url, "javascript:")) return false;
    // Read anew on each call, so a changed ini counts from the next address on.
    const std::optional<HostListKey> key = ReadHostListKey(app.GetIniPath());
    if (!key) return false;
    // The list is loaded through a callback, so IsUrlAllowedByHostList decides whether to load it.
    return IsUrlAllowedByHostList(url, [&](HostList& list) { return LoadHostList(app.GetDomainDataPath(), *key, list); });
}
