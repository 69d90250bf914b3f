// Lines, rectangles and ellipses without antialiasing, by the classic raster
// rules:
// - a line from (x1,y1) to (x2,y2) leaves out its end point; along its major
//   axis it takes one pixel per step, the other coordinate rounded half up;
// - a rectangle (x1,y1)-(x2,y2) covers columns x1..x2-1 and rows y1..y2-1,
//   and so does the bounding box of an ellipse; corners given backwards are
//   put in order;
// - a pen one pixel wide draws that path; a wider pen is centred on it:
//   w pixels across, floor(w/2) of them on the left or upper side, with flat
//   ends and mitred corners;
// - a shape's inside is filled with the brush first, then its outline drawn
//   with the pen.
// Everything is clipped to the picture; the work is bounded by the picture's
// size, whatever the coordinates.
#pragma once

#include <cstdint>

#include "commands/drawing/raster/picture.h"

namespace yura {

struct TPen {
  TPixel Color = kBlackPixel;
  std::int32_t Width = 1;  // below 1 counts as 1
};

void PutPixel(const TPixelView& view, std::int64_t x, std::int64_t y, TPixel color);

void DrawLine(const TPixelView& view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              const TPen& pen);
void DrawRectangle(const TPixelView& view, const TPixelRect& rect, const TPen& pen, TPixel brush);
void DrawEllipse(const TPixelView& view, const TPixelRect& rect, const TPen& pen, TPixel brush);

}  // namespace yura
