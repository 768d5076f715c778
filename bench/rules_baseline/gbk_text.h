#pragma once
// Writing program text (UTF-8) into the GBK text fields of the records.
#include <cstddef>
#include <string_view>

namespace rules_baseline {

// Converts the text to GBK and writes it NUL-terminated and NUL-padded into the
// field; a text that does not fit is cut before a whole character.
void CopyGbkText(char* field, size_t width, std::string_view utf8);

template <size_t N>
void CopyGbkText(char (&field)[N], std::string_view utf8) {
    CopyGbkText(field, N, utf8);
}

}  // namespace rules_baseline
