#pragma once
// Caps on text, cut between whole characters of the UTF-8 text kept inside: a length in
// GBK bytes (text that leaves the program) or in characters (text shown).
#include <cstddef>
#include <string_view>

// The longest start of the text whose GBK form takes at most maxBytes. A byte that is no
// part of a well-formed UTF-8 character counts as one character of one byte.
std::string_view CutToGbkBytes(std::string_view utf8, size_t maxBytes);

// The longest start of the text with at most maxCharacters characters, counted as
// CutToGbkBytes counts them.
std::string_view CutToCharacters(std::string_view utf8, size_t maxCharacters);
