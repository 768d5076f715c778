#pragma once
// The two menu templates in the RT_MENU layout the owner-draw menu loads: a header of two
// words (version 0, offset 0), then per item a word of flags, the command id unless the item
// opens a sub-menu, and the NUL-ended UTF-16 text; MF_END marks the last item of a level.
#include <QByteArray>

namespace assets {

// Menu 130 (the player list) or 131 (the skin menu); empty for any other id.
QByteArray MenuTemplate(int id);

}  // namespace assets
