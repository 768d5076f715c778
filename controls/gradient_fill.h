#pragma once
// Painting a gradient's bands with a QPainter.
#include <QPainter>
#include <QRect>

#include "controls/gradient_painter.h"

void PaintGradient(QPainter& painter, CGradientPainter& gradient, const QRect& rect, int from = 0, int to = -1,
                   int phase = 0);
