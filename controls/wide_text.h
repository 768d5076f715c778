#pragma once
// The menus keep their texts as UTF-16, as the menu resources hold them; the program's own
// strings are UTF-8. Malformed input becomes U+FFFD.
#include <string>
#include <string_view>

namespace controls {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace controls
