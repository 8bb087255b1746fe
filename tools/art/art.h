// The pictures of the program's resources, each made by its own function.
#pragma once

#include "image_files.h"
#include "raster.h"

namespace art {

// The window's background, on which every board bitmap stands.
Colour boardBackground();

Image pegBitmap(Colour colour);     // 20 x 20
Image emptyHoleBitmap();            // 20 x 20
Image markerBitmap(Colour colour);  // 16 x 16

// The 48 x 16 strip of three toolbar images, in the standard 16 colours.
IndexedImage toolbarStrip();

// The program's icon: the picture in full colour with transparency, at any size, and its
// 16-colour form for the .ico.
Image iconPicture(int size);
IndexedImage iconImage(int size);
Palette16 iconPalette();

}  // namespace art
