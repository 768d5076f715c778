#pragma once
// The colours of the two skins the program ships: skin1 a green table with blue backs,
// skin2 a wine-red table with red backs.
#include <QColor>

#include <span>

#include "platform/core/colorref.h"

namespace assets {

struct SkinScheme {
    const char* folder;  // under skins/
    const char* name;    // [SKIN] Name, UTF-8
    QColor feltCentre, feltEdge;  // the table cloth
    QColor table;                 // [CommColors] TableColor, the table without its cloth
    QColor panelTop, panelBottom, panelBorder;
    QColor accent;  // titles and frames on panels
    QColor ink;     // text on panels
    QColor buttonTop, buttonBottom, buttonBorder, buttonText;
    QColor backBase, backPattern;
    QColor barLight, barDark;  // splitter bars and the operate pane
    QColor statusTop, statusBottom;  // the status dialog (black text lies on it)
    QColor waitBarForeground, waitBarBackground;
    platform::ColorRef frameLeftOut, frameLeftIn, frameRightIn, frameRightOut;
    platform::ColorRef skinColors[3];
};

std::span<const SkinScheme> SkinSchemes();

}  // namespace assets
