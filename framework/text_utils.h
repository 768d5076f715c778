#pragma once
// Small text helpers the framework and the game share.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/colorref.h"

// Removes leading and trailing spaces (the space character only) in place.
std::string& TrimSpaces(std::string& text);

// Puts "http://" in front unless the text begins with "http://" or "https://" in
// any case.
void EnsureHttpPrefix(std::string& url);

// Appends the query to the address: after "?" when it has none yet, else after "&";
// an empty query leaves the address as it is.
void AppendUrlQuery(std::string& url, std::string_view query);

std::string IntToString(int value);

// The text as a menu shows it literally: menu texts mark a shortcut letter with '&', and
// "&&" shows one '&'.
std::string MenuLiteral(std::string_view text);

// A 16-byte key written as 32 hex digits (either case); false for anything else.
bool ParseHexKey(std::string_view hex, uint8_t (&key)[16]);

// printf-style formatting into program text.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "R G B" as a colour: each channel is the number before the next blank, cut to its
// low byte; a text without a blank gives the same value to all three; an empty text
// gives the default.
platform::ColorRef ParseRgbText(std::string_view text, platform::ColorRef defaultColor);

// The rank name of a silver amount ("待业" below 100, "负债" below 0).
std::string GetWealthTitle(int silver);
