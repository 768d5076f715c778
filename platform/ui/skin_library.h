#pragma once
// The skin library: it reads a skin folder (its skin.ini and the images it names), hands the
// images out by name, paints push buttons with the skin's faces and puts the skin-menu
// button on the frame. UI thread only; nothing is skinned before a skin is loaded.
//
// skin.ini, GBK:
//   [BitmapResource] name=file       images, files inside the skin folder
//   [Buttons] <template>.<control>=file   a button's face: a strip of four cells side by side
//             Default=file           (normal, hover, pressed, disabled), magenta outside its
//                                    shape; the face of every other button, under its text
//             TextColor=COLORREF     the colour of that text, decimal
//   [SkinColors] Color<n>=COLORREF   the skin's colours by index, decimal
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <string>

#include "platform/core/colorref.h"

namespace platform {

// Sent to the frame when its skin-menu button is pressed; lParam is a const QRect* holding
// the button's rectangle in frame coordinates.
inline constexpr unsigned WM_SKIN_MENUBUTTON = 0x724;

// Loads the skin of that skin.ini (flag 1) and repaints every window; 0 when the file cannot
// be read, which leaves the windows unskinned.
int skinppLoadSkin(const std::string& skinIniPath, int flag);
// The same for a skin picked while the program runs.
int skinppSwitchSkin(const std::string& skinIniPath, int flag);
// Drops the skin; windows paint plainly again.
int skinppUnloadSkin();

// Gives the frame the program's icon (resource iconId) and, at its top-right corner, the
// skin-menu button that sends WM_SKIN_MENUBUTTON.
int skinppAttachFrame(QWidget& frame, int iconId);
// Told just before a skinned control is hidden: it loses its hover look.
int skinppControlHidden(QWidget& control);
// Flag 0: the skin leaves the window's painting to the window itself; 1 skins it again.
int skinppSetSkinned(QWidget& window, int flag);
// The skin's colour of that index; 0 when the skin has none.
ColorRef skinppGetSkinColor(int index);

// The current skin's image of that name, null when it has none. Pixels are as stored, with
// no transparency: callers apply their own key colour.
QPixmap skinppGetBitmapRes(const std::string& name);
// False for a null image.
bool skinppGetBitmapSize(const QPixmap& bitmap, int& width, int& height);
// Flag 1: the skin draws the button's face without its text.
void skinppSetNoDrawText(QWidget& window, int flag);
// The window's background for the skinned controls on it. Qt paints a child over its
// parent's own painting, so the skin needs no copy of it.
void skinppSetBackgroundDC(QWidget& window, const QPixmap& background);
// The region of the bitmap's pixels whose colour differs from the key (RGB compared).
QRegion skinppCreateRgnFromFile(const QPixmap& bitmap, ColorRef key);
// Flag 1: the dialog paints its own background. The skin paints no dialog backgrounds, so
// this holds already.
void skinppSetDialogEraseBkgnd(QWidget& dialog, int flag);

}  // namespace platform
