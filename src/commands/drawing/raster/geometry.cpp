#include "commands/drawing/raster/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yura {
namespace {

// Rounding to the nearest integer, halves to the even one (the language's
// Round).
std::int64_t Round(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

struct TTurn {
  double Cos = 1, Sin = 0;
  int Quarter = -1;  // 0-3 for an exact multiple of 90 degrees, else -1
};

TTurn TurnOf(long double degrees) {
  const long double reduced = std::fmod(degrees, 360.0L);
  TTurn turn;
  if (std::fmod(reduced, 90.0L) == 0) {
    turn.Quarter = (static_cast<int>(reduced / 90) % 4 + 4) % 4;
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    turn.Cos = kCos[turn.Quarter];
    turn.Sin = kSin[turn.Quarter];
    return turn;
  }
  const double radians = static_cast<double>(reduced) * std::numbers::pi / 180.0;
  turn.Cos = std::cos(radians);
  turn.Sin = std::sin(radians);
  return turn;
}

TPixel SourceOrWhite(const TPicture& source, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= source.Width() || y >= source.Height()) return kWhitePixel;
  return source.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

}  // namespace

void FlipVertical(const TPixelView& view) {
  for (std::int32_t top = 0, bottom = view.Height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(view.Row(top), view.Row(top) + view.Width, view.Row(bottom));
}

void FlipHorizontal(const TPixelView& view) {
  for (std::int32_t y = 0; y < view.Height; ++y) std::reverse(view.Row(y), view.Row(y) + view.Width);
}

TPicture TurnRight(const TPixelView& view) {
  if (view.Empty()) return {};
  TPicture turned(view.Height, view.Width);
  const TPixelView target = turned.View();
  for (std::int32_t y = 0; y < view.Height; ++y) {
    const TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) target.At(view.Height - 1 - y, x) = row[x];
  }
  return turned;
}

void RotateAboutCentre(const TPixelView& view, long double degrees) {
  if (view.Empty()) return;
  const TTurn turn = TurnOf(degrees);
  const TPicture source = TPicture::CopyOf(view);
  const std::int64_t cx = view.Width / 2, cy = view.Height / 2;
  for (std::int32_t y = 0; y < view.Height; ++y) {
    TPixel* row = view.Row(y);
    const double dy = static_cast<double>(y - cy);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const double dx = static_cast<double>(x - cx);
      row[x] = SourceOrWhite(source, cx + Round(turn.Cos * dx + turn.Sin * dy), cy + Round(-turn.Sin * dx + turn.Cos * dy));
    }
  }
}

void RotateOntoPlane(const TPixelView& view, long double degrees) {
  if (view.Empty()) return;
  const TTurn turn = TurnOf(degrees);
  const std::int64_t w = view.Width, h = view.Height;
  const std::int64_t planeWidth = Round(std::abs(turn.Cos * w) + std::abs(turn.Sin * h)) + 1;
  const std::int64_t planeHeight = Round(std::abs(turn.Sin * w) + std::abs(turn.Cos * h)) + 1;
  const TPicture source = TPicture::CopyOf(view);
  // Only the part of the plane that lands on the picture is worked out.
  const std::int64_t right = std::min(planeWidth, w), bottom = std::min(planeHeight, h);
  for (std::int64_t y = 0; y < bottom; ++y) {
    TPixel* row = view.Row(static_cast<std::int32_t>(y));
    for (std::int64_t x = 0; x < right; ++x) {
      std::int64_t sx, sy;
      switch (turn.Quarter) {
        // A quarter turn takes every pixel exactly (the general rule would
        // shift an even picture by one column or row).
        case 0:
          sx = x, sy = y;
          break;
        case 1:
          sx = y, sy = h - 1 - x;
          break;
        case 2:
          sx = w - 1 - x, sy = h - 1 - y;
          break;
        case 3:
          sx = w - 1 - y, sy = x;
          break;
        default: {
          const double dx = static_cast<double>(x - planeWidth / 2), dy = static_cast<double>(y - planeHeight / 2);
          sx = Round(w / 2.0 + turn.Cos * dx + turn.Sin * dy);
          sy = Round(h / 2.0 - turn.Sin * dx + turn.Cos * dy);
        }
      }
      row[x] = SourceOrWhite(source, sx, sy);
    }
  }
}

}  // namespace yura
