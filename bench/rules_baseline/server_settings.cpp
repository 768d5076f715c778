/*
 * Looks up a single integer in the server ini, opening the file on each call.
 */
#include "bench/rules_baseline/server_settings.h"

#include "platform/core/ini_file.h"

namespace rules_baseline {

int ReadMaxAuction(const std::string& folder) {
    return platform::IniFile(folder + kServerIniName).GetInt("gameset", "maxauction", kDefaultMaxAuction);
}

}  // namespace rules_baseline
