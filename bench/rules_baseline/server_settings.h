#pragma once
// The server-side rule settings read by the rules engine from the program folder.
#include <string>

namespace rules_baseline {

inline constexpr const char* kServerIniName = "VeMksvr.ini";
inline constexpr int kDefaultMaxAuction = 100;

// [gameset] maxauction of the server ini in the folder (ends in '/'): the most bids
// one chair may make in one bidding; the default when the file or key is missing.
int ReadMaxAuction(const std::string& folder);

}  // namespace rules_baseline
