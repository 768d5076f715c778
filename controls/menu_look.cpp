/*
 * Holds the menu's rules as calculations without any drawing: which look applies, which colours
 * the flat look derives, how large an item is and where its parts lie. The Windows version class
 * decides whether the new shell applies, the shell selects the face colour, and comparing that
 * with the menu colour selects the look.
 */
#include "controls/menu_look.h"

#include <algorithm>

int WindowsVersionClassOf(const platform::OsVersionReport& report) {
    if (!report.plain) return 2;
    switch (report.plain->platformId) {
        case platform::kPlatformWin32s: return 0;
        case platform::kPlatformWin9x: return 1;
        default: return report.plain->major >= 4 ? 3 : 2;
    }
}

int GetWindowsVersionClass() {
    static const int versionClass = WindowsVersionClassOf(platform::QueryOsVersion());
    return versionClass;
}

bool IsNewShell() {
    const int versionClass = GetWindowsVersionClass();
    return versionClass == 1 || versionClass == 3;
}

MenuLook ChooseMenuLook(const controls::DisplayDepth& display, bool newShell, platform::ColorRef face3d,
                        platform::ColorRef menu) {
    if (display.palette) return MenuLook::Classic;
    // On the old shell the face is the menu colour itself, so the two are equal and the look is
    // always classic.
    const platform::ColorRef face = newShell ? face3d : menu;
    return face != menu ? MenuLook::Flat : MenuLook::Classic;
}

platform::ColorRef LightenColor(platform::ColorRef colour, double f) {
    // Written as a negated range so that a factor that is not a number also returns the colour
    // unchanged.
    if (!(f > 0.0 && f <= 1.0)) return colour;
    // With f = 0.35 a channel of 192 becomes 0.35 x 63 + 192 = 214.05, cut to 214; a channel of
    // 255 stays as it is.
    const auto lighten = [f](int c) { return static_cast<int>(f * (255 - c) + c); };
    return platform::Rgb(lighten(platform::RedOf(colour)), lighten(platform::GreenOf(colour)),
                         lighten(platform::BlueOf(colour)));
}

FlatMenuColors FlatMenuColorsOf(platform::ColorRef face, platform::ColorRef menu, platform::ColorRef highlight,
                                platform::ColorRef disabledText) {
    const bool same = face == menu;
    FlatMenuColors colours;
    colours.gutter = same ? LightenColor(face, 0.35) : face;
    colours.background = same ? platform::Rgb(255, 255, 255) : menu;
    colours.selection = LightenColor(highlight, same ? 0.85 : 0.7);
    colours.checkFill = LightenColor(highlight, 0.85);
    colours.disabledText = same ? LightenColor(disabledText, 0.55) : disabledText;
    return colours;
}

controls::Size MeasureMenuItem(bool separator, int textWidth, int iconWidth, int iconHeight, int extraWidth) {
    if (separator) return {0, kMenuBarHeight / 2};
    // A text 60 wide with 16 x 16 icons and no extra images gives 60 + 32 + 1 = 93 wide and
    // max(19, 20) = 20 high.
    return {textWidth + 2 * iconWidth + 1 + extraWidth, std::max(kMenuBarHeight, iconHeight + 4)};
}

// The 4 is the box's 2 pixels above and below the icon: an item 26 high with an icon 16 high gives
// 3. An item too low for the box gives 0 rather than a negative shift.
int MenuIconDy(int itemHeight, int iconHeight) { return std::max(0, (itemHeight - iconHeight - 4) / 2); }

MenuTextParts SplitMenuText(std::u16string_view text) {
    const size_t firstTab = text.find(u'\t');
    if (firstTab == std::u16string_view::npos) return {text, {}};
    // Text between the first and the last tab is dropped: A, B and C parted by tabs give the label
    // A and the accelerator C. Both parts are views into the caller's text, which must outlive
    // them.
    return {text.substr(0, firstTab), text.substr(text.rfind(u'\t') + 1)};
}

std::vector<controls::Rect> TickStrokes(int x, int y) {
    constexpr int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
    std::vector<controls::Rect> strokes;
    for (int i = 0; i < 7; ++i) strokes.push_back({x + i, y + kDrop[i], x + i + 1, y + kDrop[i] + 3});
    return strokes;
}

controls::Rect RadioMark(int x, int y) { return {x, y, x + 6, y + 6}; }
