#include "commands/drawing/raster/scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace yura {
namespace {

constexpr int kWeightBits = 14;
constexpr std::int64_t kWeightOne = std::int64_t{1} << kWeightBits;

// The source pixels one target pixel takes, with weights summing to one.
struct TContribution {
  std::int32_t First = 0;
  std::vector<std::int64_t> Weights;
};

std::vector<TContribution> Contributions(std::int32_t sourceSize, std::int32_t targetSize) {
  const double scale = static_cast<double>(targetSize) / sourceSize;
  const double support = scale < 1 ? 1 / scale : 1;
  std::vector<TContribution> result(static_cast<std::size_t>(targetSize));
  for (std::int32_t t = 0; t < targetSize; ++t) {
    const double centre = (t + 0.5) / scale - 0.5;
    const auto first = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(centre - support)));
    const auto last = std::min<std::int32_t>(sourceSize - 1, static_cast<std::int32_t>(std::ceil(centre + support)));
    std::vector<double> weights;
    double total = 0;
    for (std::int32_t s = first; s <= last; ++s) {
      const double w = std::max(0.0, 1 - std::abs(s - centre) / support);
      weights.push_back(w);
      total += w;
    }
    TContribution& c = result[static_cast<std::size_t>(t)];
    c.First = first;
    if (total <= 0) {
      // Only past the edges: the nearest pixel.
      c.First = std::clamp<std::int32_t>(static_cast<std::int32_t>(std::lround(centre)), 0, sourceSize - 1);
      c.Weights = {kWeightOne};
      continue;
    }
    std::int64_t sum = 0;
    std::size_t heaviest = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      c.Weights.push_back(std::llround(weights[i] / total * kWeightOne));
      sum += c.Weights.back();
      if (weights[i] > weights[heaviest]) heaviest = i;
    }
    c.Weights[heaviest] += kWeightOne - sum;
  }
  return result;
}

TPixel Weighted(const TContribution& c, const TPixel* pixels, std::ptrdiff_t step) {
  std::int64_t red = 0, green = 0, blue = 0;
  for (std::size_t i = 0; i < c.Weights.size(); ++i) {
    const TPixel p = pixels[(c.First + static_cast<std::ptrdiff_t>(i)) * step];
    red += c.Weights[i] * RedOf(p);
    green += c.Weights[i] * GreenOf(p);
    blue += c.Weights[i] * BlueOf(p);
  }
  auto channel = [](std::int64_t sum) {
    return static_cast<int>(std::clamp<std::int64_t>((sum + kWeightOne / 2) >> kWeightBits, 0, 255));
  };
  return MakePixel(channel(red), channel(green), channel(blue));
}

}  // namespace

TPicture Resample(const TPixelView& source, std::int32_t width, std::int32_t height) {
  if (source.Empty() || width <= 0 || height <= 0) return {};
  // Across first, then down.
  const std::vector<TContribution> across = Contributions(source.Width, width);
  TPicture wide(width, source.Height);
  const TPixelView middle = wide.View();
  for (std::int32_t y = 0; y < source.Height; ++y)
    for (std::int32_t x = 0; x < width; ++x) middle.At(x, y) = Weighted(across[x], source.Row(y), 1);
  const std::vector<TContribution> down = Contributions(source.Height, height);
  TPicture result(width, height);
  const TPixelView target = result.View();
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) target.At(x, y) = Weighted(down[y], middle.Data + x, middle.Stride);
  return result;
}

void StretchRect(const TPixelView& target, const TPixelRect& to, const TPixelView& source, const TPixelRect& from) {
  if (to.Width() <= 0 || to.Height() <= 0 || from.Width() <= 0 || from.Height() <= 0) return;
  const std::int64_t left = std::max<std::int64_t>(0, to.Left), right = std::min<std::int64_t>(target.Width, to.Right);
  const std::int64_t top = std::max<std::int64_t>(0, to.Top), bottom = std::min<std::int64_t>(target.Height, to.Bottom);
  if (left >= right || top >= bottom) return;
  // The source pixel under the centre of a target pixel.
  auto under = [](std::int64_t offset, std::int64_t targetSize, std::int64_t start, std::int64_t sourceSize) {
    return start + static_cast<std::int64_t>((static_cast<__int128>(2 * offset + 1) * sourceSize) / (2 * targetSize));
  };
  std::vector<std::int64_t> columns;
  columns.reserve(static_cast<std::size_t>(right - left));
  for (std::int64_t x = left; x < right; ++x) columns.push_back(under(x - to.Left, to.Width(), from.Left, from.Width()));
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::int64_t sy = under(y - to.Top, to.Height(), from.Top, from.Height());
    if (sy < 0 || sy >= source.Height) continue;
    const TPixel* sourceRow = source.Row(static_cast<std::int32_t>(sy));
    TPixel* row = target.Row(static_cast<std::int32_t>(y));
    for (std::int64_t x = left; x < right; ++x) {
      const std::int64_t sx = columns[static_cast<std::size_t>(x - left)];
      if (sx >= 0 && sx < source.Width) row[x] = sourceRow[sx] | kOpaque;
    }
  }
}

void BlendPixels(const TPixelView& target, std::int64_t x, std::int64_t y, const TPixelView& source, int alpha) {
  if (alpha <= 0) return;
  if (alpha >= 256) {
    CopyPixels(target, x, y, source);
    return;
  }
  const std::int64_t left = std::max<std::int64_t>(0, x), right = std::min<std::int64_t>(target.Width, x + source.Width);
  const std::int64_t top = std::max<std::int64_t>(0, y), bottom = std::min<std::int64_t>(target.Height, y + source.Height);
  auto mix = [alpha](int s, int t) { return (alpha * s + (256 - alpha) * t) >> 8; };
  for (std::int64_t row = top; row < bottom; ++row) {
    const TPixel* from = source.Row(static_cast<std::int32_t>(row - y)) + (left - x);
    TPixel* to = target.Row(static_cast<std::int32_t>(row)) + left;
    for (std::int64_t i = 0; i < right - left; ++i) {
      const TPixel s = from[i], t = to[i];
      to[i] = MakePixel(mix(RedOf(s), RedOf(t)), mix(GreenOf(s), GreenOf(t)), mix(BlueOf(s), BlueOf(t)));
    }
  }
}

}  // namespace yura
