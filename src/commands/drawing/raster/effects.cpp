#include "commands/drawing/raster/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace yura {
namespace {

using TTable = std::array<std::uint8_t, 256>;

constexpr int Clamp(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, 255)); }

template <typename F>
TTable TableOf(F f) {
  TTable table{};
  for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(f(v));
  return table;
}

// One table for the three channels.
void ApplyTable(const TPixelView& view, const TTable& table) {
  for (std::int32_t y = 0; y < view.Height; ++y) {
    TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const TPixel p = row[x];
      row[x] = MakePixel(table[RedOf(p)], table[GreenOf(p)], table[BlueOf(p)]);
    }
  }
}

// Rounding to the nearest integer, ties to the even one.
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  const std::int64_t twice = 2 * (numerator % denominator);
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
  return quotient;
}

// The channel sums of the square around a pixel, clipped to the picture,
// and the number of pixels in it.
struct TBoxSums {
  std::int64_t Red = 0, Green = 0, Blue = 0, Count = 0;
};

std::int64_t Radius(std::int64_t radius, const TPixelView& view) {
  return std::min<std::int64_t>(radius, std::max(view.Width, view.Height));
}

// Visits the pixels of `source` row by row, left to right, with the sums of
// the square of `radius` around each. The sums are kept per column over the
// rows of the square and slid along the row, so each pixel costs the same
// whatever the radius. A visit may give the pixel a new value in the source;
// the sums then count the new value from there on.
template <typename Visit>
void ForEachBox(const TPixelView& source, std::int64_t radius, Visit visit) {
  if (radius <= 0 || source.Empty()) return;
  const std::int64_t width = source.Width, height = source.Height;
  std::vector<std::int64_t> red(static_cast<std::size_t>(width)), green(red), blue(red);
  auto addRow = [&](std::int64_t y, std::int64_t sign) {
    const TPixel* row = source.Row(static_cast<std::int32_t>(y));
    for (std::int64_t x = 0; x < width; ++x) {
      red[x] += sign * RedOf(row[x]);
      green[x] += sign * GreenOf(row[x]);
      blue[x] += sign * BlueOf(row[x]);
    }
  };
  for (std::int64_t y = 0; y <= std::min(height - 1, radius); ++y) addRow(y, 1);
  for (std::int64_t y = 0; y < height; ++y) {
    if (y - radius - 1 >= 0) addRow(y - radius - 1, -1);
    if (y > 0 && y + radius < height) addRow(y + radius, 1);
    const std::int64_t rows = std::min(height - 1, y + radius) - std::max<std::int64_t>(0, y - radius) + 1;
    TBoxSums box;
    for (std::int64_t x = 0; x <= std::min(width - 1, radius); ++x) {
      box.Red += red[x];
      box.Green += green[x];
      box.Blue += blue[x];
    }
    TPixel* row = source.Row(static_cast<std::int32_t>(y));
    for (std::int64_t x = 0; x < width; ++x) {
      box.Count = rows * (std::min(width - 1, x + radius) - std::max<std::int64_t>(0, x - radius) + 1);
      if (const std::optional<TPixel> changed = visit(x, y, box)) {
        const TPixel old = row[x];
        row[x] = *changed;
        const std::int64_t dRed = RedOf(*changed) - RedOf(old), dGreen = GreenOf(*changed) - GreenOf(old),
                           dBlue = BlueOf(*changed) - BlueOf(old);
        red[x] += dRed;
        green[x] += dGreen;
        blue[x] += dBlue;
        box.Red += dRed;
        box.Green += dGreen;
        box.Blue += dBlue;
      }
      if (x - radius >= 0) {
        box.Red -= red[x - radius];
        box.Green -= green[x - radius];
        box.Blue -= blue[x - radius];
      }
      if (x + radius + 1 < width) {
        box.Red += red[x + radius + 1];
        box.Green += green[x + radius + 1];
        box.Blue += blue[x + radius + 1];
      }
    }
  }
}

}  // namespace

void Negate(const TPixelView& view) {
  ApplyTable(view, TableOf([](int v) { return 255 - v; }));
}

void Solarize(const TPixelView& view) {
  ApplyTable(view, TableOf([](int v) { return std::min(v, 255 - v); }));
}

void AdjustBrightness(const TPixelView& view, std::int64_t amount) {
  if (amount == 0 || amount > 255 || amount < -255) return;
  ApplyTable(view, TableOf([amount](int v) { return Clamp(v + amount); }));
}

void CorrectGamma(const TPixelView& view, double gamma) {
  if (!(gamma >= 0.75 && gamma <= 3) || gamma == 2.2) return;
  // std::nearbyint rounds half to even, as the language's Round does.
  ApplyTable(view, TableOf([gamma](int v) {
               return Clamp(static_cast<std::int64_t>(std::nearbyint(255.0 * std::pow(v / 255.0, gamma / 2.2))));
             }));
}

void ToGrayscale(const TPixelView& view) {
  for (std::int32_t y = 0; y < view.Height; ++y) {
    TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const TPixel p = row[x];
      // Halves round to the even neighbour: 2.5 -> 2, 1.5 -> 2.
      const int grey = Clamp(RoundHalfEven(30 * RedOf(p) + 59 * GreenOf(p) + 11 * BlueOf(p), 100));
      row[x] = MakePixel(grey, grey, grey);
    }
  }
}

void DetectEdges(const TPixelView& view) {
  if (view.Width < 3 || view.Height < 3) return;
  const TPicture original = TPicture::CopyOf(view);
  for (std::int32_t y = 1; y + 1 < view.Height; ++y) {
    TPixel* row = view.Row(y);
    for (std::int32_t x = 1; x + 1 < view.Width; ++x) {
      int red = 0, green = 0, blue = 0;
      for (std::int32_t j = y - 1; j <= y + 1; ++j)
        for (std::int32_t i = x - 1; i <= x + 1; ++i) {
          const TPixel p = original.At(i, j);
          red += RedOf(p);
          green += GreenOf(p);
          blue += BlueOf(p);
        }
      const TPixel c = original.At(x, y);
      row[x] = MakePixel(Clamp(9 * RedOf(c) - red), Clamp(9 * GreenOf(c) - green), Clamp(9 * BlueOf(c) - blue));
    }
  }
}

// Pixels already blurred take part in the averages of later ones: the blurred
// pixel goes back into the source, and the sums follow it.
void Blur(const TPixelView& view, std::int64_t degree) {
  ForEachBox(view, Radius(degree / 10, view), [](std::int64_t, std::int64_t, const TBoxSums& box) {
    return std::optional<TPixel>(MakePixel(static_cast<int>(box.Red / box.Count),
                                           static_cast<int>(box.Green / box.Count),
                                           static_cast<int>(box.Blue / box.Count)));
  });
}

void Sharpen(const TPixelView& view, std::int64_t degree) {
  const std::int64_t radius = Radius(degree, view);
  if (radius <= 0 || view.Empty()) return;
  const TPicture original = TPicture::CopyOf(view);
  ForEachBox(original.View(), radius, [&](std::int64_t x, std::int64_t y, const TBoxSums& box) {
    const TPixel c = original.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    // 11 parts of the pixel against 9 of the mean, halved.
    auto sharp = [&box](int value, std::int64_t sum) {
      return Clamp(FloorDiv(11 * value * box.Count - 9 * sum, 2 * box.Count));
    };
    view.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) =
        MakePixel(sharp(RedOf(c), box.Red), sharp(GreenOf(c), box.Green), sharp(BlueOf(c), box.Blue));
    return std::optional<TPixel>();
  });
}

void Sepia(const TPixelView& view, TPixel tone) {
  // The upper half's two terms are summed before the one division.
  auto toneTable = [](int c0) {
    return TableOf([c0](int l) { return l < 128 ? l * c0 / 128 : ((l - 128) * 255 + (255 - l) * c0) / 128; });
  };
  const TTable red = toneTable(RedOf(tone)), green = toneTable(GreenOf(tone)), blue = toneTable(BlueOf(tone));
  for (std::int32_t y = 0; y < view.Height; ++y) {
    TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const TPixel p = row[x];
      const auto level = static_cast<std::size_t>((BlueOf(p) + GreenOf(p) + RedOf(p)) / 3);
      row[x] = MakePixel(red[level], green[level], blue[level]);
    }
  }
}

void CapLevels(const TPixelView& view, int level) {
  ApplyTable(view, TableOf([level](int v) { return std::min(v, level); }));
}

}  // namespace yura
