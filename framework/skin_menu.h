#pragma once
// Shows the skin menu, menu 131 in the owner-draw look, and answers the command picked.
#include <QWidget>

#include <span>

#include "framework/skin_menu_items.h"

// Opens the menu with its top-right corner at (x, y) in screen coordinates and waits for a
// pick: the item's id, 0 when the menu is dismissed. Texts are shown literally.
unsigned ShowSkinMenu(std::span<const SkinMenuItem> items, int x, int y, QWidget* owner);
