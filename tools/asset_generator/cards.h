#pragma once
// The cards: 54 faces, the masks of the three card sizes and the backs a skin colours.
// Every card has the same exact rounded corners: outside them a face or back holds the key
// colour cyan and its mask is white.
#include <QColor>
#include <QImage>

namespace assets {

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
inline constexpr int kCardCornerRadius = 4;
inline const QColor kCardKey(0, 255, 255);  // COLORREF 0xFFFF00

// Face index: rank value - 1 + 13 x suit (diamonds, clubs, hearts, spades; two to ace),
// 52 the small joker, 53 the big joker. The rank and suit read in the card's left 14 pixels,
// all of a card that a hand or a trick shows.
QImage CardFace(int faceIndex);

QImage CardMask(int width, int height);

QImage CardBack(int width, int height, const QColor& base, const QColor& pattern);

}  // namespace assets
