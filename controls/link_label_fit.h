#pragma once
// Where a link label stands once it takes the size of its text.
#include "controls/rect.h"

enum class LinkLabelAlign { Left, Center, Right };

// The label keeps its place: vertically centred in its old rectangle when `centreVertically`,
// else its top stays; horizontally centred, its right edge kept, or its left edge kept.
controls::Rect FitToText(const controls::Rect& old, controls::Size text, LinkLabelAlign align, bool centreVertically);
