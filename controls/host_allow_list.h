#pragma once
// The host allow-list of the HTML control: a file of 64-byte records, each one host name
// AES-128-ECB enciphered under a key of the deployment (the platform writes the file), and
// the rule that judges a URL against it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kHostRecordBytes = 64;

using HostListKey = std::array<uint8_t, 16>;
using HostList = std::vector<std::string>;

// Appends the host of every whole record (deciphered, up to its first NUL, lower-cased); a
// trailing piece shorter than a record is ignored.
void AppendHostRecords(std::string_view bytes, const HostListKey& key, HostList& list);

// AppendHostRecords over the file's bytes. The list's count afterwards, or 0 with the list
// untouched when the file cannot be read.
int LoadHostList(const std::string& path, const HostListKey& key, HostList& list);

// The host part of a URL: without a leading "http://" (any case), up to the first '/', '?',
// '#' or '\'. A port, a user name or another scheme stays part of it.
std::string_view UrlHostPart(std::string_view url);

// The allow-list rule. A script URL ("javascript:") is allowed without a list; any other URL
// needs a non-empty list (loadHostList appends to the empty list it is given and answers the
// count) that holds its host part, that part without its first label, or its last two labels.
bool IsUrlAllowedByHostList(std::string_view url, const std::function<int(HostList&)>& loadHostList);
