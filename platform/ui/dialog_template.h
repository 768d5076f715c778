#pragma once
// Dialog templates as control tables, the way the program's resource script describes its
// windows: each control's id, kind, rectangle in dialog units, style and text. Every
// template is laid out for "宋体" at 9 points, whose dialog base units are 6 x 12 pixels:
// 4 horizontal and 8 vertical dialog units make one base unit. Qt-free; dialog_builder.h
// makes the widgets.
#include <span>

namespace platform {

enum class ControlKind {
    PushButton,
    CheckBox,
    GroupBox,
    Static,   // text
    Picture,  // an icon or bitmap put in later
    Edit,
    RichEdit,
    ListView,  // report style
};

enum ControlStyle : unsigned {
    kControlHidden = 1u << 0,    // made without WS_VISIBLE
    kControlDisabled = 1u << 1,
    kControlDefault = 1u << 2,   // the default push button
    kControlMultiLine = 1u << 3,
    kControlReadOnly = 1u << 4,
    kControlCentered = 1u << 5,  // text centred horizontally
};

enum DialogStyle : unsigned {
    kDialogChild = 1u << 0,    // a pane inside the frame
    kDialogCaption = 1u << 1,  // a window with a title bar
    kDialogPopup = 1u << 2,    // a window without frame or title (its picture is its shape)
};

// x, y, width, height in dialog units, or in pixels after DialogToPixels.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DialogRect&) const = default;
};

struct DialogControl {
    int id;
    ControlKind kind;
    DialogRect rect;
    unsigned style;
    const char* text;  // UTF-8; "\r\n" breaks a line
};

struct DialogTemplate {
    int id;
    const char* caption;  // UTF-8, empty for none
    int width;            // client size in dialog units
    int height;
    unsigned style;
    std::span<const DialogControl> controls;
};

struct DialogBaseUnits {
    int x;
    int y;
};

inline constexpr DialogBaseUnits kDialogBaseUnits{6, 12};

// Dialog units to pixels with the rounding of MapDialogRect.
int DialogXToPixels(int x, DialogBaseUnits base = kDialogBaseUnits);
int DialogYToPixels(int y, DialogBaseUnits base = kDialogBaseUnits);
DialogRect DialogToPixels(const DialogRect& rect, DialogBaseUnits base = kDialogBaseUnits);

}  // namespace platform
