#pragma once
// Which web addresses may carry my sign (the uid and sign query): only those whose host
// the hall's host list (domain.dat, the advert pane's allow-list) admits, so a link from
// a chat line or a page never hands my sign to a site of its own choosing.
#include <optional>
#include <string>
#include <string_view>

#include "controls/host_allow_list.h"

class CGameApp;

// The key the hall writes domain.dat with: [ADVERT] HostListKey of the program's ini, 32
// hex digits; none when it is missing or malformed (then no host is admitted).
std::optional<HostListKey> ReadHostListKey(const std::string& iniPath);

// Whether the address may carry the sign: a web address whose host the host list admits.
bool MayCarrySign(const CGameApp& app, std::string_view url);
