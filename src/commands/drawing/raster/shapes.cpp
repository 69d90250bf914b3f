#include "commands/drawing/raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace yura {
namespace {

using TWide = __int128;

// Fills columns left..right (inclusive) of one row, clipped.
void FillSpan(const TPixelView& view, std::int64_t y, std::int64_t left, std::int64_t right, TPixel color) {
  if (y < 0 || y >= view.Height) return;
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, view.Width - 1);
  if (left > right) return;
  TPixel* row = view.Row(static_cast<std::int32_t>(y));
  std::fill(row + left, row + right + 1, color);
}

std::int64_t FloorDiv(TWide numerator, TWide denominator) {
  TWide quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
  return static_cast<std::int64_t>(quotient);
}

// One pixel per step along the major axis, the end point left out; the minor
// coordinate is s * |minor delta| / steps rounded half up.
void ThinLine(const TPixelView& view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              TPixel color) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return;
  const std::int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t minorSign = minorDelta < 0 ? -1 : 1;
  const std::int64_t majorSize = xMajor ? view.Width : view.Height;
  // Only the steps whose major coordinate lies inside the picture.
  std::int64_t first = majorSign > 0 ? -majorStart : majorStart - majorSize + 1;
  std::int64_t last = majorSign > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, steps - 1);
  for (std::int64_t s = first; s <= last; ++s) {
    const std::int64_t offset =
        FloorDiv(2 * static_cast<TWide>(s) * std::llabs(minorDelta) + steps, 2 * static_cast<TWide>(steps));
    const std::int64_t major = majorStart + majorSign * s;
    const std::int64_t minor = minorStart + minorSign * offset;
    if (xMajor)
      PutPixel(view, major, minor, color);
    else
      PutPixel(view, minor, major, color);
  }
}

// A pen w pixels wide along the segment: the pixels (x, y) with
// 0 <= t < length and -w/2 <= s < w/2, t measured along the segment from its
// start and s across it, towards +y (or +x for a vertical segment).
void WideLine(const TPixelView& view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              std::int32_t width, TPixel color) {
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  double nx = -uy, ny = ux;
  if (ny < 0 || (ny == 0 && nx < 0)) {
    nx = -nx;
    ny = -ny;
  }
  const double half = width / 2.0;
  auto covered = [&](std::int64_t x, std::int64_t y) {
    const double rx = static_cast<double>(x - x1), ry = static_cast<double>(y - y1);
    const double t = rx * ux + ry * uy, s = rx * nx + ry * ny;
    return t >= 0 && t < length && s >= -half && s < half;
  };
  const double cornersY[] = {y1 - half * ny, y1 + half * ny, y2 - half * ny, y2 + half * ny};
  const double cornersX[] = {x1 - half * nx, x1 + half * nx, x2 - half * nx, x2 + half * nx};
  const auto [minY, maxY] = std::minmax_element(std::begin(cornersY), std::end(cornersY));
  const auto [minX, maxX] = std::minmax_element(std::begin(cornersX), std::end(cornersX));
  const std::int64_t top = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(*minY)) - 1);
  const std::int64_t bottom = std::min<std::int64_t>(view.Height - 1, static_cast<std::int64_t>(std::ceil(*maxY)) + 1);
  const double boxLeft = std::max(-1.0, std::floor(*minX) - 1);
  const double boxRight = std::min(static_cast<double>(view.Width), std::ceil(*maxX) + 1);
  for (std::int64_t y = top; y <= bottom; ++y) {
    // The covered columns of a row are one run: its bounds from the four
    // conditions, then settled by the exact test.
    double lo = boxLeft, hi = boxRight;
    const double ry = static_cast<double>(y - y1);
    auto limit = [&](double a, double b, double low, double high) {
      // low <= a * (x - x1) + b <= high
      if (a == 0) {
        if (b < low || b > high) hi = lo - 1;
        return;
      }
      double from = (low - b) / a + static_cast<double>(x1), to = (high - b) / a + static_cast<double>(x1);
      if (from > to) std::swap(from, to);
      lo = std::max(lo, std::floor(from) - 1);
      hi = std::min(hi, std::ceil(to) + 1);
    };
    limit(ux, ry * uy, 0, length);
    limit(nx, ry * ny, -half, half);
    if (lo > hi) continue;
    auto left = static_cast<std::int64_t>(std::max(lo, 0.0));
    auto right = static_cast<std::int64_t>(std::min(hi, static_cast<double>(view.Width - 1)));
    while (left <= right && !covered(left, y)) ++left;
    while (right >= left && !covered(right, y)) --right;
    FillSpan(view, y, left, right, color);
  }
}

// Offsets of a pen w wide from its path: -Before .. +After.
struct TPenSpread {
  std::int64_t Before, After;
};
TPenSpread SpreadOf(std::int32_t width) {
  const std::int64_t w = std::max(width, 1);
  return {w / 2, w - 1 - w / 2};
}

// An axis-aligned ellipse in doubled coordinates, so that centres between
// pixels stay integral: a pixel (x, y) is inside when
// (2x - Cx)^2 / Ax^2 + (2y - Cy)^2 / Ay^2 <= 1.
struct TEllipseShape {
  std::int64_t Cx, Cy, Ax, Ay;

  bool Inside(std::int64_t x, std::int64_t y) const {
    const std::int64_t px = 2 * x - Cx, py = 2 * y - Cy;
    constexpr std::int64_t kExact = std::int64_t{1} << 31;
    if (std::llabs(px) < kExact && std::llabs(py) < kExact && Ax < kExact && Ay < kExact) {
      const TWide a2 = static_cast<TWide>(Ax) * Ax, b2 = static_cast<TWide>(Ay) * Ay;
      return static_cast<TWide>(px) * px * b2 + static_cast<TWide>(py) * py * a2 <= a2 * b2;
    }
    const long double u = static_cast<long double>(px) / Ax, v = static_cast<long double>(py) / Ay;
    return u * u + v * v <= 1;
  }

  // The inside columns of a row; false when there are none.
  bool Span(std::int64_t y, std::int64_t& left, std::int64_t& right) const {
    if (Ax <= 0 || Ay <= 0) return false;
    const long double v = static_cast<long double>(2 * y - Cy) / Ay;
    if (v < -1 || v > 1) return false;
    const long double reach = Ax * std::sqrt(std::max<long double>(0, 1 - v * v));
    left = static_cast<std::int64_t>(std::floor((Cx - reach) / 2)) - 1;
    right = static_cast<std::int64_t>(std::ceil((Cx + reach) / 2)) + 1;
    while (left <= right && !Inside(left, y)) ++left;
    while (right >= left && !Inside(right, y)) --right;
    return left <= right;
  }
};

// The ellipse of a box.
TEllipseShape EllipseOf(const TPixelRect& box) {
  return {box.Left + box.Right - 1, box.Top + box.Bottom - 1, box.Width(), box.Height()};
}

// Rows of a shape that can be seen.
std::int64_t FirstRow(std::int64_t top) { return std::max<std::int64_t>(top, 0); }
std::int64_t EndRow(const TPixelView& view, std::int64_t bottom) { return std::min<std::int64_t>(bottom, view.Height); }

}  // namespace

void PutPixel(const TPixelView& view, std::int64_t x, std::int64_t y, TPixel color) {
  if (view.Contains(x, y)) view.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) = color;
}

void DrawLine(const TPixelView& view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              const TPen& pen) {
  if (view.Empty()) return;
  if (pen.Width <= 1)
    ThinLine(view, x1, y1, x2, y2, pen.Color);
  else
    WideLine(view, x1, y1, x2, y2, pen.Width, pen.Color);
}

void DrawRectangle(const TPixelView& view, const TPixelRect& rect, const TPen& pen, TPixel brush) {
  if (view.Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  for (std::int64_t y = FirstRow(rect.Top); y < EndRow(view, rect.Bottom); ++y)
    FillSpan(view, y, rect.Left, rect.Right - 1, brush);
  // The outline: the box the pen reaches outside the path, less the part it
  // leaves free inside.
  const TPenSpread spread = SpreadOf(pen.Width);
  const std::int64_t outerLeft = rect.Left - spread.Before, outerRight = rect.Right - 1 + spread.After;
  const std::int64_t outerTop = rect.Top - spread.Before, outerBottom = rect.Bottom - 1 + spread.After;
  const std::int64_t holeLeft = rect.Left + spread.After + 1, holeRight = rect.Right - 2 - spread.Before;
  const std::int64_t holeTop = rect.Top + spread.After + 1, holeBottom = rect.Bottom - 2 - spread.Before;
  const bool hole = holeLeft <= holeRight && holeTop <= holeBottom;
  for (std::int64_t y = FirstRow(outerTop); y < EndRow(view, outerBottom + 1); ++y) {
    if (hole && y >= holeTop && y <= holeBottom) {
      FillSpan(view, y, outerLeft, holeLeft - 1, pen.Color);
      FillSpan(view, y, holeRight + 1, outerRight, pen.Color);
    } else {
      FillSpan(view, y, outerLeft, outerRight, pen.Color);
    }
  }
}

void DrawEllipse(const TPixelView& view, const TPixelRect& rect, const TPen& pen, TPixel brush) {
  if (view.Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  const TEllipseShape shape = EllipseOf(rect);
  std::int64_t left, right;
  for (std::int64_t y = FirstRow(rect.Top); y < EndRow(view, rect.Bottom); ++y)
    if (shape.Span(y, left, right)) FillSpan(view, y, left, right, brush);

  if (pen.Width <= 1) {
    // The inside pixels that have a neighbour outside, left, right, above or
    // below.
    for (std::int64_t y = FirstRow(rect.Top); y < EndRow(view, rect.Bottom); ++y) {
      if (!shape.Span(y, left, right)) continue;
      std::int64_t innerLeft = left + 1, innerRight = right - 1, l, r;
      for (const std::int64_t neighbour : {y - 1, y + 1}) {
        if (shape.Span(neighbour, l, r)) {
          innerLeft = std::max(innerLeft, l);
          innerRight = std::min(innerRight, r);
        } else {
          innerRight = innerLeft - 1;
        }
      }
      if (innerLeft > innerRight) {
        FillSpan(view, y, left, right, pen.Color);
      } else {
        FillSpan(view, y, left, innerLeft - 1, pen.Color);
        FillSpan(view, y, innerRight + 1, right, pen.Color);
      }
    }
    return;
  }
  // A wide pen: the ring between the ellipse of the box the pen reaches and
  // the one of the box it leaves free, as for a rectangle.
  const TPenSpread spread = SpreadOf(pen.Width);
  const TEllipseShape outer = EllipseOf({rect.Left - spread.Before, rect.Top - spread.Before,
                                         rect.Right + spread.After, rect.Bottom + spread.After});
  const TEllipseShape inner = EllipseOf({rect.Left + spread.After + 1, rect.Top + spread.After + 1,
                                         rect.Right - spread.Before - 1, rect.Bottom - spread.Before - 1});
  for (std::int64_t y = FirstRow(rect.Top - spread.Before); y < EndRow(view, rect.Bottom + spread.After); ++y) {
    if (!outer.Span(y, left, right)) continue;
    std::int64_t holeLeft, holeRight;
    if (inner.Span(y, holeLeft, holeRight)) {
      FillSpan(view, y, left, holeLeft - 1, pen.Color);
      FillSpan(view, y, holeRight + 1, right, pen.Color);
    } else {
      FillSpan(view, y, left, right, pen.Color);
    }
  }
}

}  // namespace yura
