#pragma once
// The system colours the controls paint with, by the program's COLOR_* indexes. Each index
// reads one role of a palette (the application's unless another is given); single colours
// can be overridden, as a skin or a test does.
#include <QPalette>

#include <map>
#include <optional>

#include "platform/core/colorref.h"
#include "platform/ui/color.h"

namespace platform {

enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
    COLOR_DESKTOP = COLOR_BACKGROUND,
    COLOR_3DFACE = COLOR_BTNFACE,
    COLOR_3DSHADOW = COLOR_BTNSHADOW,
    COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT,
};

struct PaletteSource {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette entry that stands for a system colour; nothing for an index that names none.
std::optional<PaletteSource> PaletteSourceOf(int index);

class SystemColors {
public:
    static SystemColors& Current();

    // Black for an index that names no colour.
    ColorRef Get(int index) const;
    void SetPalette(const QPalette& palette) { palette_ = palette; }
    void UseApplicationPalette() { palette_.reset(); }
    void Override(int index, ColorRef colour) { overrides_[index] = colour; }
    void ClearOverrides() { overrides_.clear(); }

private:
    std::optional<QPalette> palette_;
    std::map<int, ColorRef> overrides_;
};

inline ColorRef GetSysColor(int index) { return SystemColors::Current().Get(index); }
// The same colour for Qt's painter.
inline QColor SysQColor(int index) { return ToQColor(GetSysColor(index)); }

}  // namespace platform
