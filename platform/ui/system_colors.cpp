/*
 * Answers a colour index in three steps: an override wins, then the table names a palette group
 * and role, and the palette set here or else the application's supplies the colour. The palette is
 * read on each call and nothing is cached, so a changed palette shows at the next query. Controls
 * already painted have to be repainted to pick it up.
 */
#include "platform/ui/system_colors.h"

#include <QGuiApplication>

#include <array>

#include "platform/ui/color.h"

namespace platform {
namespace {

struct Mapping {
    int index;
    PaletteSource source;
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;

// Rows are found by their index field, so their order is free. Index 25 has no row, and aliases
// such as COLOR_3DFACE need none because they share a number. Keep the size equal to the number of
// rows: too many rows fail to compile, while too few leave zeroed ones at the end.
const std::array<Mapping, 30> kTable{{
    {COLOR_SCROLLBAR, {kActive, QPalette::Button}},
    {COLOR_BACKGROUND, {kActive, QPalette::Dark}},
    {COLOR_ACTIVECAPTION, {kActive, QPalette::Highlight}},
    {COLOR_INACTIVECAPTION, {QPalette::Inactive, QPalette::Mid}},
    {COLOR_MENU, {kActive, QPalette::Window}},
    {COLOR_WINDOW, {kActive, QPalette::Base}},
    {COLOR_WINDOWFRAME, {kActive, QPalette::Shadow}},
    {COLOR_MENUTEXT, {kActive, QPalette::WindowText}},
    {COLOR_WINDOWTEXT, {kActive, QPalette::Text}},
    {COLOR_CAPTIONTEXT, {kActive, QPalette::HighlightedText}},
    {COLOR_ACTIVEBORDER, {kActive, QPalette::Button}},
    {COLOR_INACTIVEBORDER, {QPalette::Inactive, QPalette::Button}},
    {COLOR_APPWORKSPACE, {kActive, QPalette::Mid}},
    {COLOR_HIGHLIGHT, {kActive, QPalette::Highlight}},
    {COLOR_HIGHLIGHTTEXT, {kActive, QPalette::HighlightedText}},
    {COLOR_BTNFACE, {kActive, QPalette::Button}},
    {COLOR_BTNSHADOW, {kActive, QPalette::Dark}},
    {COLOR_GRAYTEXT, {QPalette::Disabled, QPalette::WindowText}},
    {COLOR_BTNTEXT, {kActive, QPalette::ButtonText}},
    {COLOR_INACTIVECAPTIONTEXT, {QPalette::Inactive, QPalette::WindowText}},
    {COLOR_BTNHIGHLIGHT, {kActive, QPalette::Light}},
    {COLOR_3DDKSHADOW, {kActive, QPalette::Shadow}},
    {COLOR_3DLIGHT, {kActive, QPalette::Midlight}},
    {COLOR_INFOTEXT, {kActive, QPalette::ToolTipText}},
    {COLOR_INFOBK, {kActive, QPalette::ToolTipBase}},
    {COLOR_HOTLIGHT, {kActive, QPalette::Link}},
    {COLOR_GRADIENTACTIVECAPTION, {kActive, QPalette::Highlight}},
    {COLOR_GRADIENTINACTIVECAPTION, {QPalette::Inactive, QPalette::Mid}},
    {COLOR_MENUHILIGHT, {kActive, QPalette::Highlight}},
    {COLOR_MENUBAR, {kActive, QPalette::Window}},
}};

}  // namespace

// A scan from the front, so the first row with the index would win over a duplicate.
std::optional<PaletteSource> PaletteSourceOf(int index) {
    for (const Mapping& m : kTable)
        if (m.index == index) return m.source;
    return std::nullopt;
}

// One instance for the program, created at the first call; overrides and a set palette last until
// they are cleared.
SystemColors& SystemColors::Current() {
    static SystemColors colours;
    return colours;
}

ColorRef SystemColors::Get(int index) const {
    // Tested before the table, so an index without a row can be given a colour too: after
    // Override(25, c), Get(25) returns c.
    if (const auto it = overrides_.find(index); it != overrides_.end()) return it->second;
    const auto source = PaletteSourceOf(index);
    if (!source) return 0;
    const QPalette palette = palette_ ? *palette_ : QGuiApplication::palette();
    return FromQColor(palette.color(source->group, source->role));
}

}  // namespace platform
