/*
 * Reads the auction limit from an ini file, joining folder and file name without adding a
 * separator.
 */
#include "rules/server_settings.h"

#include "platform/core/ini_file.h"

int ReadMaxAuction(const std::string& folder) {
    return platform::IniFile(folder + kServerIniName).GetInt("gameset", "maxauction", kDefaultMaxAuction);
}
