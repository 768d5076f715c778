#pragma once
// Small numeric and text helpers shared by the library, the rules and the framework.
#include <cstddef>
#include <string>

// 2 to the power n for n above 0, 1 otherwise; 0 when the result does not fit in
// 32 bits (n above 31).
unsigned PowerOfTwo(int n);

// With n = -1 copies the whole string and its terminating NUL; otherwise copies
// exactly n bytes as strncpy does (NUL padding, no terminator for a longer source).
// Never writes more than capacity bytes: a whole-string copy that does not fit is
// cut and still terminated. Nothing happens when either pointer is null.
void CopyString(char* target, size_t capacity, const char* source, int n = -1);

template <size_t N>
void CopyString(char (&target)[N], const char* source, int n = -1) {
    CopyString(target, N, source, n);
}

// Appends two lower-case hex digits per byte.
void AppendHex(const void* data, int length, std::string& text);

// Splits the text in place at every '|' into at most maxFields fields, each '|'
// that ends a field becoming a NUL; an empty text is one empty field. When the split
// stopped at maxFields while a '|' follows the last field, rest points behind it;
// otherwise rest is null. Answers the number of fields.
int SplitFields(char* text, char** fields, int maxFields, char** rest);
