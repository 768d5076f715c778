/*
 * Checks how ParseChatMarkup cuts chat markup into pieces and which style, face picture and link
 * each piece carries. Table rows pass through Check, which flattens the parsed pieces into short
 * strings with Describe and compares the whole list, so a missing or extra piece fails as surely
 * as a wrong style. The test of length caps reads the style records directly instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/chat_markup.h"

namespace {

// One piece as "[style]text": "default" for an untagged piece, else height, colour, face,
// effect letters, link target and identity; a face picture first as "z<n> ".
std::string Describe(const ChatPiece& piece) {
    std::string out = "[";
    if (piece.face) out += "z" + std::to_string(*piece.face) + " ";
    if (!piece.style) {
        out += "default";
    } else {
        const TextStyleRecord& s = *piece.style;
        out += "s" + std::to_string(s.heightTwips) + " c" + std::to_string(s.color) + " f" + s.face;
        // The letters come out in this fixed order whatever the tag's order, so "e=xpbqiu" is
        // expected as "ebiup".
        std::string effects = std::string(s.bold ? "b" : "") + (s.italic ? "i" : "") + (s.underline ? "u" : "") +
                              (s.link ? "l" : "") + (s.addIdentity ? "p" : "");
        if (!effects.empty()) out += " e" + effects;
        if (!s.linkTarget.empty()) out += " l=" + s.linkTarget;
    }
    return out + "]" + std::string(piece.text);
}

std::vector<std::string> Describe(const std::string& markup, ChatMarkupOptions options = {}) {
    std::vector<std::string> out;
    for (const ChatPiece& piece : ParseChatMarkup(markup, options)) out.push_back(Describe(piece));
    return out;
}

const std::string kTag = "s180 c0 f宋体";  // what an empty tag gives

struct Case {
    std::string markup;
    std::vector<std::string> pieces;
    ChatMarkupOptions options = {};
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(Describe(c.markup, c.options), c.pieces);
    }
}

// A piece runs from one '<' to just before the next, and its first '>' closes the tag, so a later
// '>' is text. In "<<>" the first bracket meets another before any '>', which leaves it as default
// text.
TEST(ChatMarkupTest, PiecesAreCutBeforeEveryAngleBracket) {
    Check({
        {"", {}},
        {"plain", {"[default]plain"}},
        {"<>text", {"[" + kTag + "]text"}},
        {"<c=255>red<>plain", {"[s180 c255 f宋体]red", "[" + kTag + "]plain"}},
        {"a<b>c", {"[default]a", "[" + kTag + "]c"}},  // "<b>" is a tag without keys
        {"x<y", {"[default]x", "[default]<y"}},        // no '>': shown as it stands
        {"<><>", {"[" + kTag + "]", "[" + kTag + "]"}},
        {"<>x>y", {"[" + kTag + "]x>y"}},
        {"a>b", {"[default]a>b"}},
        {"<<>", {"[default]<", "[" + kTag + "]"}},
        {" 我说：<><z=3>\r\n", {"[default] 我说：", "[" + kTag + "]", "[z3 " + kTag + "]\r\n"}},
        // Nothing carries over from one piece to the next.
        {"<e=b,c=255>a<f=黑体>b", {"[s180 c255 f宋体 eb]a", "[s180 c0 f黑体]b"}},
    });
}

// Only a key's first occurrence is tried: in "<l=page?s=1,s=400>" the first "s=" follows '?', so
// it fails and the later one is not used. Face and target values run to the comma, spaces
// included, which is how "Tahoma s=200" becomes a face while its "s=" also sets the size.
TEST(ChatMarkupTest, KeysCountAtTheirFirstOccurrenceAfterSpaceCommaOrBracket) {
    Check({
        {"<xs=400>t", {"[" + kTag + "]t"}},
        {"<l=page?s=1,s=400>t", {"[s180 c0 f宋体 l=page?s=1]t"}},  // the first "s=" is inside the target
        {"<s=200, c=255>t", {"[s200 c255 f宋体]t"}},
        {"<c=255 s=200>t", {"[s200 c255 f宋体]t"}},
        {"<f=Tahoma s=200>t", {"[s200 c0 fTahoma s=200]t"}},  // a key inside a value counts too
        {"<e=bu,e=i>t", {"[s180 c0 f宋体 ebu]t"}},
        {"<q=1,S=300,c=255>t", {"[s180 c255 f宋体]t"}},  // unknown and upper-case keys are ignored
        {"<f=,l=x>t", {"[s180 c0 f l=x]t"}},
        {"<e=xpbqiu>t", {"[s180 c0 f宋体 ebiup]t"}},
    });
}

// Numbers saturate to 32 bits before the colour is masked: 99999999999 becomes 0x7FFFFFFF, whose
// low 24 bits are 16777215. Sizes have only an upper cap, 2000 by default and 300 in the first
// row.
TEST(ChatMarkupTest, NumbersTakeBlanksAndSignsAndSaturate) {
    Check({
        {"<s=5000>big", {"[s300 c0 f宋体]big"}, {300, true}},
        {"<s=abc>", {"[s0 c0 f宋体]"}},
        {"<s= -40>t", {"[s-40 c0 f宋体]t"}},  // no lower bound; the record keeps it
        {"<s=+250x>t", {"[s250 c0 f宋体]t"}},
        {"<s=99999999999>t", {"[s2000 c0 f宋体]t"}},
        {"<s=-99999999999>t", {"[s-2147483648 c0 f宋体]t"}},
        {"<c=8421504>t", {"[s180 c8421504 f宋体]t"}},
        {"<c=-1>t", {"[s180 c16777215 f宋体]t"}},  // the low 24 bits
        {"<c=99999999999>t", {"[s180 c16777215 f宋体]t"}},
        {"<c=33554687>t", {"[s180 c255 f宋体]t"}},  // 0x020000FF
    });
}

// Three bytes are read after "z=", so "0123" yields "012" and 12. Text that is no number, or no
// value, still gives a picture, number 0.
TEST(ChatMarkupTest, FacePictureNumberReadsThreeBytes) {
    Check({
        {"<z=12>", {"[z12 " + kTag + "]"}},
        {"<z=012>", {"[z12 " + kTag + "]"}},
        {"<z=0123>", {"[z12 " + kTag + "]"}},
        {"<z=kv系统通知>", {"[z0 " + kTag + "]"}},
        {"<z=7>", {"[z7 " + kTag + "]"}},  // at the tag's end
        {"<s=200,z=>x", {"[z0 s200 c0 f宋体]x"}},
        {"<z= 9,c=255>x", {"[z9 s180 c255 f宋体]x"}},
        {"<z=5", {"[default]<z=5"}},
        {"<xz=5>x", {"[" + kTag + "]x"}},
    });
}

// Switching links off clears the link flag only; the target stays in the record.
TEST(ChatMarkupTest, LinksNeedTheLinkLetterWhileLinksAreEnabled) {
    Check({
        {"<e=bl,l=target>go", {"[s180 c0 f宋体 ebl l=target]go"}},
        {"<e=bl,l=target>go", {"[s180 c0 f宋体 eb l=target]go"}, {CHAT_MAX_TWIPS_DEFAULT, false}},
        {"<e=lp,l=http://a.test/x?y=1>x\r\n", {"[s180 c0 f宋体 elp l=http://a.test/x?y=1]x\r\n"}},
        {"<l=a>x", {"[s180 c0 f宋体 l=a]x"}},  // a target alone makes no link
    });
}

TEST(ChatMarkupTest, FaceAndLinkCapsCountGbkBytesAndKeepWholeCharacters) {
    const std::string ascii40(40, 'F');
    std::string chinese20;
    for (int i = 0; i < 20; ++i) chinese20 += "黑";
    std::string target(300, 'a');
    std::string oddTarget = "a";
    // Each of these characters takes two bytes in GBK but three in the UTF-8 strings here: the cap
    // of 255 holds the "a" and 127 characters, hence the 127 * 3 below.
    for (int i = 0; i < 130; ++i) oddTarget += "页";

    // Returns a copy of the style, because the parsed pieces are gone once the expression ends.
    const auto style = [](const std::string& markup) { return *ParseChatMarkup(markup, {}).at(0).style; };
    EXPECT_EQ(style("<f=" + ascii40 + ">x").face, ascii40.substr(0, 31));
    EXPECT_EQ(style("<f=" + chinese20 + ">x").face, chinese20.substr(0, 15 * 3));  // 30 of 31 bytes
    EXPECT_EQ(style("<l=" + target + ">x").linkTarget, target.substr(0, 255));
    EXPECT_EQ(style("<l=" + oddTarget + ">x").linkTarget, oddTarget.substr(0, 1 + 127 * 3));  // 255 bytes
    EXPECT_EQ(style("<f=宋体_GB2312>x").face, "宋体_GB2312");
}

}  // namespace
