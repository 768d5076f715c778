/*
 * Computes the toast's place from the main window's corner; at scale 1, bottoms of 900 and 1040
 * give a raise of 150.
 */
#include "framework/card_view_toast_placement.h"

CardViewToastPlacement PlaceCardViewToast(const controls::Rect& mainWindow, int workAreaBottom, ScaleLength scaleX,
                                          ScaleLength scaleY) {
    const controls::Size size{scaleX(160), scaleY(80)};
    return {size, mainWindow.right - size.cx - scaleX(10), scaleY(10) + (workAreaBottom - mainWindow.bottom)};
}
