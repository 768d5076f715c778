/*
 * Checks base64 in both directions against known texts, then by round trips. Encode breaks its
 * text into lines with CR LF, EncodeBytes writes the same characters without breaks, and Decode
 * skips white space, so it reads both forms. Decode's result does not tell success from failure: 0
 * comes back for a complete text without padding and for a refused one, so the decoded bytes have
 * to be looked at as well.
 */
#include "net/wyd_base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"

namespace {

// RFC 4648, section 10.
TEST(WydBase64, RfcVectorsBothWays) {
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
                 {"ab", "YWI="},   {"a", "YQ=="}};
    CBase64 base64;
    for (const Case& c : cases) {
        std::string text, bytes;
        std::vector<uint8_t> raw;
        EXPECT_EQ(base64.Encode(c.bytes, text), 1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(base64.EncodeBytes(c.bytes, raw), 1);
        // These texts are far shorter than a 72-character line, so both encoders must give the
        // same characters.
        EXPECT_EQ(std::string(raw.begin(), raw.end()), c.text);
        // Padding answers 1; a text that ends after a whole group answers 0.
        const bool padded = std::string(c.text).find('=') != std::string::npos;
        EXPECT_EQ(base64.Decode(c.text, bytes), padded ? 1 : 0) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(WydBase64, EncodeBreaksAfterEvery72CharactersEndingAWholeGroup) {
    CBase64 base64;
    // 72 characters are 18 groups, or 54 bytes. The break follows when the 18th group holds three
    // full bytes: 54 bytes end with CR LF, while 53 also give 72 characters but end in a padded
    // group and get none. 110 bytes make 37 groups, so lines of 72, 72 and 4.
    struct Case {
        size_t n;
        std::vector<size_t> lines;  // characters per line, CR LF after all but an unbroken last
        bool endsWithBreak;
    } cases[] = {{53, {72}, false}, {54, {72}, true}, {55, {72, 4}, false}, {108, {72, 72}, true},
                 {110, {72, 72, 4}, false}};
    for (const Case& c : cases) {
        const std::string bytes(c.n, '\xA7');
        std::string text;
        base64.Encode(bytes, text);
        std::string expected;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // "?" is not in the base64 alphabet, so it can mark the places where any character
            // will do; the comparison below looks at the line breaks alone.
            expected += std::string(c.lines[i], '?');
            if (i + 1 < c.lines.size() || c.endsWithBreak) expected += "\r\n";
        }
        ASSERT_EQ(text.size(), expected.size()) << c.n;
        for (size_t i = 0; i < text.size(); ++i) {
            if (expected[i] == '?') continue;
            EXPECT_EQ(text[i], expected[i]) << c.n << " at " << i;
        }
        std::vector<uint8_t> raw;
        base64.EncodeBytes(bytes, raw);
        // Three bytes, or a started three, become four characters: 55 bytes give 57 / 3 * 4 = 76.
        EXPECT_EQ(raw.size(), (c.n + 2) / 3 * 4);
        EXPECT_EQ(std::string(raw.begin(), raw.end()).find('\r'), std::string::npos);
    }
    std::string text;
    base64.Encode(std::string(55, 'x'), text);
    // The first line takes 72 characters and CR LF two more, so the second line starts at 74 with
    // the one byte left over.
    EXPECT_EQ(text.substr(74), "eA==");
}

TEST(WydBase64, DecodeRules) {
    struct Case {
        const char* text;
        int result;
        const char* bytes;
    } cases[] = {
        {" Zm\t9v\r\nYg==\r\n", 1, "foob"},  // white space anywhere
        {"Zm9vYmFy  \r\n", 0, "foobar"},     // also at the end
        {"Zg=", 1, "f"},                    // "=" third: one byte
        {"Zm9=", 1, "fo"},                  // fourth: two
        {"Z===", 1, ""},                    // second: none
        {"Zm9v=", 1, "foo"},                // first: none
        {"=", 1, ""},
        {"Zm9vYg==!!!!", 1, "foob"},        // nothing after "=" is read
        {"Zm9vY", 0, ""},                   // ends inside a group
        {"Zm9vYmF", 0, ""},
        {"Zm9v!A==", 0, ""},                // invalid character
        {"Zm9v-_==", 0, ""},                // the URL alphabet is not this one
        {"", 0, ""},
    };
    CBase64 base64;
    for (const Case& c : cases) {
        // The old content must be gone even when the text is refused. A bad end also discards
        // groups already read: "Zm9vY" gives nothing, not "foo".
        std::string bytes = "stale";
        EXPECT_EQ(base64.Decode(c.text, bytes), c.result) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
        const std::string text = c.text;
        std::string fromBytes;
        EXPECT_EQ(base64.Decode(std::vector<uint8_t>(text.begin(), text.end()), fromBytes), c.result);
        EXPECT_EQ(fromBytes, c.bytes);
    }
    // A NUL is not a character of the alphabet.
    std::string bytes;
    // The length is passed because a plain C string would end at the NUL, leaving "Zm9v", which
    // decodes to "foo".
    EXPECT_EQ(base64.Decode(std::string_view("Zm9v\0AAA", 8), bytes), 0);
    EXPECT_EQ(bytes, "");
}

TEST(WydBase64, EncodedTextWithLineBreaksDecodesBack) {
    CBase64 base64;
    // Steps of 7 reach each remainder by 3, so texts with and without padding, and lengths from 0
    // to 196, so texts of one line and of several.
    for (size_t n = 0; n < 200; n += 7) {
        const auto raw = codec_test::Pseudorandom(n, static_cast<uint32_t>(n) + 1);
        const std::string bytes(raw.begin(), raw.end());
        std::string text, back;
        base64.Encode(bytes, text);
        // The result is not checked, since it changes with the padding; the bytes decide.
        base64.Decode(text, back);
        EXPECT_EQ(back, bytes) << n;
    }
}

}  // namespace
