// The pictures of the program's resources, each made by its own function.
#pragma once

#include "image_files.h"
#include "raster.h"

namespace art {

// The window's background, on which every board bitmap stands.
Colour boardBackground();

// A peg: its colour, the ink of its number, and a rim for a colour close to the background's.
struct PegLook {
    Colour colour;
    Colour ink;
    std::optional<Colour> rim;
};

// 20 x 20: the ball with its number, 1 to 9, the key that enters it, in the middle.
Image pegBitmap(const PegLook& peg, int number);
Image emptyHoleBitmap();            // 20 x 20
Image markerBitmap(Colour colour);  // 16 x 16

// Stamps the digit `number` (1 to 9), three pixels wide and five high, in `ink` with hard edges
// so that it stays sharp when the screen is scaled, its top-left pixel at (left, top).
void stampMark(Image& image, int number, Colour ink, int left, int top);

// The 48 x 16 strip of three toolbar images, in the standard 16 colours.
IndexedImage toolbarStrip();

// The program's icon: the picture in full colour with transparency, at any size, and its
// 16-colour form for the .ico.
Image iconPicture(int size);
IndexedImage iconImage(int size);
Palette16 iconPalette();

}  // namespace art
