#pragma once
// Where the card-view request toast rises: 160 x 80 scaled units, its right edge 10
// units inside the main window's, its foot 10 units above the main window's bottom.
#include "controls/rect.h"

struct CardViewToastPlacement {
    controls::Size size;
    int left;
    int raise;  // the popup's baseline lifted this far above the work area's bottom
};

using ScaleLength = int (*)(int);

// The main window's rectangle and the work area's bottom in screen pixels.
CardViewToastPlacement PlaceCardViewToast(const controls::Rect& mainWindow, int workAreaBottom, ScaleLength scaleX,
                                          ScaleLength scaleY);
