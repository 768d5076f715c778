/*
 * Turns bytes into Base64 text and back. Encode and EncodeBytes share EncodeTo, and differ in the
 * line breaks and the container they fill. Both Decode overloads end in DecodeRange, which builds
 * the lookup table on first use and gathers four six-bit values at a time. Encoding always answers
 * 1, while decoding answers 1 only when it reaches an '='.
 */
#include "net/wyd_base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both marks lie above 63, so they cannot be confused with a decoded value.
constexpr uint8_t kSkip = 0xFE;
constexpr uint8_t kInvalid = 0xFF;

// The Base64 text of the bytes; lineLength 0 means no line breaks.
template <typename Out>
void EncodeTo(std::string_view bytes, size_t lineLength, Out& out) {
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t whole = bytes.size() / 3 * 3;
    size_t onLine = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // Three bytes become four six-bit indexes: "Man" is 4D 61 6E, giving 19, 22, 5, 46 and so
        // "TWFu".
        const uint32_t group = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
        out.push_back(kAlphabet[group >> 18]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(kAlphabet[(group >> 6) & 0x3F]);
        out.push_back(kAlphabet[group & 0x3F]);
        onLine += 4;
        // The count grows by four, so a break comes only if lineLength is a multiple of four. A
        // last group that fills its line exactly is followed by a break too.
        if (lineLength != 0 && onLine == lineLength) {
            out.push_back('\r');
            out.push_back('\n');
            onLine = 0;
        }
    }
    const size_t rest = bytes.size() - whole;
    if (rest == 0) return;
    // The missing bytes count as zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    const uint32_t group = uint32_t{in[whole]} << 16 | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0);
    out.push_back(kAlphabet[group >> 18]);
    out.push_back(kAlphabet[(group >> 12) & 0x3F]);
    out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    out.push_back('=');
}

}  // namespace

void CBase64::InitTable() {
    // Everything starts out invalid, and the alphabet and the white space then overwrite their own
    // entries.
    for (auto& entry : table_) entry = kInvalid;
    for (uint8_t i = 0; i < 64; ++i) table_[static_cast<uint8_t>(kAlphabet[i])] = i;
    for (char c : {'\t', '\n', '\r', ' '}) table_[static_cast<uint8_t>(c)] = kSkip;
    built_ = true;
}

int CBase64::Decode(std::string_view text, std::string& bytes) {
    return DecodeRange(reinterpret_cast<const uint8_t*>(text.data()), text.size(), bytes);
}

int CBase64::Decode(const std::vector<uint8_t>& input, std::string& bytes) {
    return DecodeRange(input.data(), input.size(), bytes);
}

int CBase64::DecodeRange(const uint8_t* input, size_t size, std::string& bytes) {
    if (!built_) InitTable();
    bytes.clear();
    uint8_t group[4];
    int count = 0;
    for (size_t i = 0; i < size; ++i) {
        // The first '=' ends the decoding and whatever follows is not looked at. In "TQ==" two
        // values are waiting, 19 and 16, which give 19 << 2 | 16 >> 4 = 77, "M". A single waiting
        // value is dropped.
        if (input[i] == '=') {
            if (count >= 2) bytes.push_back(static_cast<char>(group[0] << 2 | group[1] >> 4));
            if (count == 3) bytes.push_back(static_cast<char>(group[1] << 4 | group[2] >> 2));
            return 1;
        }
        const uint8_t value = table_[input[i]];
        if (value == kSkip) continue;
        if (value == kInvalid) {
            bytes.clear();
            return 0;
        }
        group[count++] = value;
        if (count == 4) {
            bytes.push_back(static_cast<char>(group[0] << 2 | group[1] >> 4));
            // The cast keeps the low eight bits, which drops the bits already used in the byte
            // before.
            bytes.push_back(static_cast<char>(group[1] << 4 | group[2] >> 2));
            bytes.push_back(static_cast<char>(group[2] << 6 | group[3]));
            count = 0;
        }
    }
    // Text that ends without '=' answers 0 even when its groups are complete: "TWFu" leaves "Man"
    // in bytes, while an unfinished group leaves bytes empty.
    if (count != 0) bytes.clear();
    return 0;
}

int CBase64::Encode(std::string_view bytes, std::string& text) {
    text.clear();
    text.reserve(bytes.size() / 3 * 4 + bytes.size() / 54 * 2 + 4);
    EncodeTo(bytes, kLineLength, text);
    return 1;
}

int CBase64::EncodeBytes(std::string_view bytes, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(bytes.size() / 3 * 4 + 4);
    EncodeTo(bytes, 0, out);
    return 1;
}
