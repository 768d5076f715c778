#pragma once
// How the owner-draw menu looks and measures: the classic 3-D look or the flat look with a
// coloured icon column, chosen from the system colours at every painting.
#include <string>
#include <string_view>
#include <vector>

#include "controls/display_depth.h"
#include "controls/rect.h"
#include "platform/core/colorref.h"
#include "platform/core/os_version.h"

enum class MenuLook { Classic, Flat };

// 0 Win32s, 1 Windows 9x, 2 NT 3.x or an unreadable version, 3 NT 4 or later.
int WindowsVersionClassOf(const platform::OsVersionReport& report);
// This system's class, read once.
int GetWindowsVersionClass();
// The new shell (classes 1 and 3) paints menus with the 3-D face colour.
bool IsNewShell();

// Classic on a palette display; otherwise flat when the face colour (COLOR_3DFACE on a new
// shell, else COLOR_MENU) differs from COLOR_MENU.
MenuLook ChooseMenuLook(const controls::DisplayDepth& display, bool newShell, platform::ColorRef face3d,
                        platform::ColorRef menu);

// Each channel c moves to trunc(f x (255 - c) + c) for 0 < f <= 1; other factors change nothing.
platform::ColorRef LightenColor(platform::ColorRef colour, double f);

struct FlatMenuColors {
    platform::ColorRef gutter = 0;      // the icon column
    platform::ColorRef background = 0;  // the rest of the item
    platform::ColorRef selection = 0;   // fill of the selected item
    platform::ColorRef checkFill = 0;   // fill of a checked item's icon box
    platform::ColorRef disabledText = 0;
};

FlatMenuColors FlatMenuColorsOf(platform::ColorRef face, platform::ColorRef menu, platform::ColorRef highlight,
                                platform::ColorRef disabledText);

constexpr int kMenuBarHeight = 19;  // the height of a single-line menu bar

// An item's size: a separator is half the menu bar height high; any other item is its text
// width plus two icon widths plus 1 wide (plus its extra images) and as high as the menu bar
// or the icon plus 4.
controls::Size MeasureMenuItem(bool separator, int textWidth, int iconWidth, int iconHeight, int extraWidth);

// How far below the item's top the icon box starts.
int MenuIconDy(int itemHeight, int iconHeight);

// The label is the text before the first tab, the accelerator the text after the last one.
struct MenuTextParts {
    std::u16string_view label;
    std::u16string_view accelerator;
};
MenuTextParts SplitMenuText(std::u16string_view text);

// The tick: seven 3-pixel vertical strokes from x to x + 6, their tops 2, 3, 4, 3, 2, 1, 0
// pixels below y.
std::vector<controls::Rect> TickStrokes(int x, int y);
// The radio mark: a filled 6 x 6 ellipse.
controls::Rect RadioMark(int x, int y);
