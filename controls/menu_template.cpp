/*
 * Decodes a binary menu template into a flat list of items in the order they are stored. A small
 * reader hands out little-endian words and zero-ended texts, while the main loop tracks the
 * nesting with a stack of open levels and finishes when the outermost level has ended. Input that
 * breaks off or nests too deeply gives no result at all, not a partial list.
 */
#include "controls/menu_template.h"

#include "controls/menu_flags.h"

namespace {

class WordReader {
public:
    explicit WordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Seek(size_t at) {
        if (at > bytes_.size()) return false;
        at_ = at;
        return true;
    }
    std::optional<uint16_t> Word() {
        // The position never exceeds the size, as Seek and this check see to it, so the unsigned
        // subtraction cannot wrap.
        if (bytes_.size() - at_ < 2) return std::nullopt;
        const auto word = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return word;
    }
    std::optional<std::u16string> Text() {
        std::u16string text;
        while (auto c = Word()) {
            if (*c == 0) return text;
            text += static_cast<char16_t>(*c);
        }
        // The bytes ran out before the closing zero word; an empty text, by contrast, is a zero
        // word at once.
        return std::nullopt;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<MenuTemplateItem>> ReadMenuTemplate(std::span<const uint8_t> bytes) {
    WordReader reader(bytes);
    const auto version = reader.Word();
    const auto offset = reader.Word();
    // The offset counts from the end of the two header words, so an offset of 0 puts the first
    // item at byte 4.
    if (!version || !offset || !reader.Seek(size_t{*offset} + 4)) return std::nullopt;

    std::vector<MenuTemplateItem> items;
    // One entry per open level: whether its last item has been seen.
    std::vector<bool> ending{false};
    while (!ending.empty()) {
        MenuTemplateItem item;
        const auto flags = reader.Word();
        if (!flags) return std::nullopt;
        item.flags = *flags;
        // A popup item stores no id, so its text follows the flags directly.
        if (!(item.flags & MF_POPUP)) {
            const auto id = reader.Word();
            if (!id) return std::nullopt;
            item.id = *id;
        }
        auto text = reader.Text();
        if (!text) return std::nullopt;
        item.text = std::move(*text);
        items.push_back(std::move(item));

        // The end mark is set on the current level before a popup opens the next one. A popup that
        // is last in its level therefore closes that level too, once its own items are done.
        if (items.back().flags & MF_END) ending.back() = true;
        if (items.back().flags & MF_POPUP) {
            if (static_cast<int>(ending.size()) >= kMaxMenuTemplateDepth) return std::nullopt;
            ending.push_back(false);
        } else {
            while (!ending.empty() && ending.back()) ending.pop_back();
        }
    }
    return items;
}
