/*
 * Number, copy, hex and split helpers that work only on what the caller passes in and keep no
 * state between calls.
 */
#include "net/wyd_util.h"

#include <cstring>

unsigned PowerOfTwo(int n) {
    if (n <= 0) return 1;
    // Shifting a 32-bit value by 32 or more is undefined, so such n answer 0 first.
    if (n > 31) return 0;
    return 1u << n;
}

void CopyString(char* target, size_t capacity, const char* source, int n) {
    if (!target || !source || capacity == 0) return;
    if (n < 0) {
        // One byte is held back for the NUL: "hello" into 4 bytes becomes "hel" and a NUL, while n
        // = 5 fills all 4 with "hell".
        const size_t length = strnlen(source, capacity - 1);
        std::memcpy(target, source, length);
        target[length] = '\0';
        return;
    }
    const size_t count = static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity;
    const size_t length = strnlen(source, count);
    std::memcpy(target, source, length);
    std::memset(target + length, 0, count - length);
}

void AppendHex(const void* data, int length, std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < length; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
}

int SplitFields(char* text, char** fields, int maxFields, char** rest) {
    if (rest) *rest = nullptr;
    if (!text || maxFields <= 0) return 0;
    int count = 0;
    char* field = text;
    while (true) {
        fields[count++] = field;
        char* bar = std::strchr(field, '|');
        if (!bar) break;
        *bar = '\0';
        // For "a|b|c" and two fields, the second '|' is already a NUL here, so rest is "c".
        if (count == maxFields) {
            if (rest) *rest = bar + 1;
            break;
        }
        field = bar + 1;
    }
    return count;
}
