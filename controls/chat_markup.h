#pragma once
// The chat mark-up: every line of the chat log is one text of pieces, each cut before a '<'.
// A piece that starts with '<' and holds a '>' starts with a tag of keys (size "s=", colour
// "c=", face "f=", link target "l=", effects "e=", face picture "z=") that styles the rest of
// the piece; any other piece is shown as it stands in the log's default format.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/colorref.h"

enum : int {
    CHAT_DEFAULT_TWIPS = 180,      // height of a tag without "s="
    CHAT_MAX_TWIPS_DEFAULT = 2000  // the log's cap on "s=" until its owner sets one
};

// Caps in GBK bytes, as the fields that hold them elsewhere.
inline constexpr size_t kChatFaceNameMaxBytes = 31;
inline constexpr size_t kChatLinkTargetMaxBytes = 255;

inline constexpr const char* kChatDefaultFace = "宋体";

// The style a tag gives its piece.
struct TextStyleRecord {
    int heightTwips = CHAT_DEFAULT_TWIPS;  // may be 0 or less: "s=" has no lower bound
    platform::ColorRef color = 0;
    std::string face = kChatDefaultFace;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool link = false;       // only while links are enabled
    std::string linkTarget;  // "l=", empty when absent
    int addIdentity = 0;     // 1 for the effect letter 'p'
};

struct ChatPiece {
    std::string_view text;                 // what is shown, a view into the parsed text
    std::optional<TextStyleRecord> style;  // none: no tag, the log's default format
    std::optional<int> face;               // "z=": a face picture inserted before the text
};

struct ChatMarkupOptions {
    int maxHeightTwips = CHAT_MAX_TWIPS_DEFAULT;
    bool linksEnabled = true;
};

// The pieces of the text in order, every one that is not empty (a tag alone is a piece
// whose text is empty).
std::vector<ChatPiece> ParseChatMarkup(std::string_view text, const ChatMarkupOptions& options);
