#pragma once
// Our own small drawings for picture words without a fitting emoji, in the same bright, outlined style.

#include <cairo.h>

#include "assetgen/PictureTable.h"

namespace assetgen {

// Draws `drawing` to fill a square of `size` pixels at the origin.
void PaintDrawing(cairo_t* cr, Drawing drawing, double size);

}  // namespace assetgen
