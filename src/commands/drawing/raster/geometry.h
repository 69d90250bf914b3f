// Pictures turned and mirrored.
#pragma once

#include "commands/drawing/raster/picture.h"

namespace yura {

// Rows reversed (upside down).
void FlipVertical(const TPixelView& view);
// Columns reversed (mirror).
void FlipHorizontal(const TPixelView& view);
// A quarter turn clockwise: the pixel at (x, y) moves to (height - 1 - y, x)
// of a picture height wide and width high.
TPicture TurnRight(const TPixelView& view);
// Turned by `degrees` clockwise about the pixel (width div 2, height div 2),
// the size kept: each pixel takes its nearest source pixel, white where there
// is none.
void RotateAboutCentre(const TPixelView& view, long double degrees);
// Turned by `degrees` clockwise onto a larger plane that holds the whole
// turned picture, which is then laid back onto the picture at its top-left
// corner (the picture keeps its size; what lies beyond is cut off). Exact
// quarter turns move every pixel exactly.
void RotateOntoPlane(const TPixelView& view, long double degrees);

}  // namespace yura
