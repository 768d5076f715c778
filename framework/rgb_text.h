#pragma once
// Colours written as "R G B" texts in skin and settings files.
#include "platform/core/colorref.h"

// "R G B" to a colour: each channel the decimal number at the start of its part (the parts
// split at the first blank, then trimmed), cut to its low byte; a text without a blank
// gives the same value to all three channels. An empty text gives the default.
platform::ColorRef ParseRgbText(const char* text, platform::ColorRef defaultColor);
