#pragma once
// Code page 936 (GBK), the text of every outside boundary, to and from the UTF-8
// the program uses inside. Bytes that do not convert become '?'.
#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace platform
