#pragma once
// Caps on text that leaves the program as GBK: a length in GBK bytes, cut between whole
// characters of the UTF-8 text kept inside.
#include <cstddef>
#include <string_view>

// The longest start of the text whose GBK form takes at most maxBytes. A byte that is no
// part of a well-formed UTF-8 character counts as one character of one byte.
std::string_view CutToGbkBytes(std::string_view utf8, size_t maxBytes);
