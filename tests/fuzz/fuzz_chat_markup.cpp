// Any text as a chat line: the pieces tile the text in order (each tag followed by its
// text), every value stays within its cap, and the address runs lie inside their piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controls/chat_markup.h"
#include "controls/url_runs.h"
#include "platform/core/codepage.h"

namespace {

void CheckPieces(std::string_view text, const ChatMarkupOptions& options) {
    const char* next = text.data();
    for (const ChatPiece& piece : ParseChatMarkup(text, options)) {
        // A tag runs from the piece's '<' through the first '>'; its text follows at once.
        if (piece.style) {
            if (*next != '<') std::abort();
            const std::string_view rest(next, static_cast<size_t>(text.data() + text.size() - next));
            next += rest.find('>') + 1;
        }
        if (piece.text.data() != next || piece.text.find('<', piece.style ? 0 : 1) != std::string_view::npos) std::abort();
        if (!piece.style && (piece.face || (piece.text.size() > 1 && piece.text[0] == '<' &&
                                            piece.text.find('>') != std::string_view::npos)))
            std::abort();
        next += piece.text.size();
        if (piece.style) {
            const TextStyleRecord& s = *piece.style;
            if (s.heightTwips > options.maxHeightTwips || s.color > 0xFFFFFF) std::abort();
            if (platform::Utf8ToGbk(s.face).size() > kChatFaceNameMaxBytes ||
                platform::Utf8ToGbk(s.linkTarget).size() > kChatLinkTargetMaxBytes)
                std::abort();
            if (s.link && !options.linksEnabled) std::abort();
        }
        for (const TextRun& run : FindUrlRuns(piece.text))
            if (run.length == 0 || run.offset + run.length > piece.text.size()) std::abort();
    }
    if (next != text.data() + text.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPieces(text, ChatMarkupOptions{});
    CheckPieces(text, ChatMarkupOptions{300, false});
    return 0;
}
