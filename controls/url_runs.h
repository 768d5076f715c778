#pragma once
// Finding web addresses in plain text, for a log that turns them into links by itself.
#include <cstddef>
#include <string_view>
#include <vector>

struct TextRun {
    size_t offset = 0;
    size_t length = 0;
};

// Runs that start with "http://", "https://" or "www." (any case, not inside a word) and go
// on over printable ASCII up to a blank, a quote, '<', '>' or anything else; punctuation at
// the run's end (".,;:!?)'") is left out. A run of the prefix alone is no address.
std::vector<TextRun> FindUrlRuns(std::string_view text);
