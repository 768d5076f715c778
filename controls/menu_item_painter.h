#pragma once
// Measuring and painting one owner-drawn menu item by the menu's rules, in the classic 3-D
// look or the flat look, whichever the system colours choose now.
#include <QPainter>
#include <QRect>
#include <QSize>

#include "controls/menu_look.h"
#include "controls/owner_draw_menu.h"

MenuLook CurrentMenuLook();

QSize MeasureMenuItem(const COwnerDrawMenu& menu, int position);
void PaintMenuItem(QPainter& painter, const QRect& rect, const COwnerDrawMenu& menu, int position, bool selected);
