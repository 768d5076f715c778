#pragma once
// Reading and writing the GBK text fields of fixed records. A field's text ends at
// its first NUL or at its width, whichever comes first; a text written into a field
// is cut between two characters and always ends in NUL.
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/codepage.h"

inline std::string_view FieldText(const char* field, size_t width) { return {field, strnlen(field, width)}; }

template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// The field's text as program text (UTF-8).
template <size_t N>
std::string FieldUtf8(const char (&field)[N]) {
    return platform::GbkToUtf8(FieldText(field));
}

// Writes GBK bytes: at most limit bytes and at most width - 1, the rest of the field zero.
void SetFieldText(char* field, size_t width, std::string_view gbk,
                  size_t limit = std::numeric_limits<size_t>::max());

template <size_t N>
void SetFieldText(char (&field)[N], std::string_view gbk, size_t limit = std::numeric_limits<size_t>::max()) {
    SetFieldText(field, N, gbk, limit);
}
