#pragma once
// Shows the skin menu and answers the command picked. A plain QMenu for now; it becomes
// the owner-draw menu loaded from menu 131 once that menu class is in.
#include <QWidget>

#include <span>

#include "framework/skin_menu_items.h"

// Opens the menu with its top-right corner at (x, y) in screen coordinates and waits for a
// pick: the item's id, 0 when the menu is dismissed. Texts are shown literally.
unsigned ShowSkinMenu(std::span<const SkinMenuItem> items, int x, int y, QWidget* owner);
