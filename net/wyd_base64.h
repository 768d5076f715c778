#pragma once
// Base64 with the standard alphabet (RFC 4648), for the proxy's Basic credentials.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBase64 {
public:
    static constexpr size_t kLineLength = 72;

    CBase64() = default;
    // Builds the decoding table; Decode calls it on first use.
    virtual void InitTable();
    virtual ~CBase64() = default;

    // Reads groups of four significant characters; tab, LF, CR and blank are skipped
    // wherever they stand. "=" anywhere in a group ends the text with 1, after the bytes
    // the group still yields (none when it stands first or second, one when third, two
    // when fourth). An invalid character, or a text that ends inside a group, empties
    // bytes and answers 0; a text that ends after a whole group answers 0 and keeps
    // the bytes.
    virtual int Decode(std::string_view text, std::string& bytes);
    virtual int Decode(const std::vector<uint8_t>& input, std::string& bytes);
    // The Base64 text with CR LF after every 72 characters that end with a complete
    // group; both answer 1.
    virtual int Encode(std::string_view bytes, std::string& text);
    // The same text without line breaks, as bytes.
    virtual int EncodeBytes(std::string_view bytes, std::vector<uint8_t>& out);

private:
    int DecodeRange(const uint8_t* input, size_t size, std::string& bytes);

    bool built_ = false;
    uint8_t table_[256] = {};
};
