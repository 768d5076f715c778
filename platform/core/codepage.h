#pragma once
// Code page 936 (GBK), the text of every outside boundary, to and from the UTF-8
// the program uses inside. Bytes that do not convert become '?'.
#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// The length of the longest start of the GBK bytes that holds at most maxBytes bytes
// and ends between two characters (a byte of 0x81..0xFE leads a two-byte character).
size_t GbkFitLength(std::string_view gbk, size_t maxBytes);

}  // namespace platform
