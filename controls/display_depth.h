#pragma once
// What the painting code asks of the display: its colour depth and whether it draws through
// a palette. This machine's screens are true-colour; tests give other displays.
namespace controls {

struct DisplayDepth {
    int bitsPerPixel = 32;
    int planes = 1;
    bool palette = false;

    int Bits() const { return bitsPerPixel * planes; }
};

}  // namespace controls
