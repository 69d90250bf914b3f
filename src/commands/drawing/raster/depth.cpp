#include "commands/drawing/raster/depth.h"

#include <unordered_map>

namespace yura {
namespace {

int Distance(TPixel a, TPixel b) {
  const int r = RedOf(a) - RedOf(b), g = GreenOf(a) - GreenOf(b), bl = BlueOf(a) - BlueOf(b);
  return r * r + g * g + bl * bl;
}

template <typename Map>
void MapPixels(const TPixelView& view, Map map) {
  for (std::int32_t y = 0; y < view.Height; ++y) {
    TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) row[x] = map(row[x] | kOpaque);
  }
}

TPictureFormat ToBlackAndWhite(const TPixelView& view) {
  MapPixels(view, [](TPixel p) {
    return 30 * RedOf(p) + 59 * GreenOf(p) + 11 * BlueOf(p) >= 128 * 100 ? kWhitePixel : kBlackPixel;
  });
  return {1, {kBlackPixel, kWhitePixel}};
}

TPictureFormat ToSixteenColours(const TPixelView& view) {
  const std::vector<TPixel>& palette = SystemPalette16();
  std::unordered_map<TPixel, TPixel> nearest;
  MapPixels(view, [&](TPixel p) {
    auto [at, added] = nearest.try_emplace(p, palette.front());
    if (added)
      for (TPixel colour : palette)
        if (Distance(p, colour) < Distance(p, at->second)) at->second = colour;
    return at->second;
  });
  return {4, palette};
}

TPictureFormat ToEightBits(const TPixelView& view) {
  // The picture's own colours, in the order they first appear.
  std::vector<TPixel> palette;
  std::unordered_map<TPixel, std::size_t> seen;
  bool fits = true;
  for (std::int32_t y = 0; y < view.Height && fits; ++y) {
    const TPixel* row = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const TPixel p = row[x] | kOpaque;
      if (seen.try_emplace(p, palette.size()).second) {
        if (palette.size() == 256) {
          fits = false;
          break;
        }
        palette.push_back(p);
      }
    }
  }
  if (fits) {
    MapPixels(view, [](TPixel p) { return p; });
    return {8, palette};
  }
  palette.clear();
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.push_back(MakePixel(r * 51, g * 51, b * 51));
  auto level = [](int v) { return (v + 25) / 51 * 51; };
  MapPixels(view, [&](TPixel p) { return MakePixel(level(RedOf(p)), level(GreenOf(p)), level(BlueOf(p))); });
  return {8, palette};
}

TPictureFormat ToFiveBitChannels(const TPixelView& view) {
  auto five = [](int v) { return (v & 0xF8) | (v >> 5); };
  MapPixels(view, [&](TPixel p) { return MakePixel(five(RedOf(p)), five(GreenOf(p)), five(BlueOf(p))); });
  return {16, {}};
}

}  // namespace

bool BitsSupported(std::int64_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

const std::vector<TPixel>& SystemPalette16() {
  static const std::vector<TPixel> palette = {
      MakePixel(0, 0, 0),       MakePixel(128, 0, 0),   MakePixel(0, 128, 0),   MakePixel(128, 128, 0),
      MakePixel(0, 0, 128),     MakePixel(128, 0, 128), MakePixel(0, 128, 128), MakePixel(192, 192, 192),
      MakePixel(128, 128, 128), MakePixel(255, 0, 0),   MakePixel(0, 255, 0),   MakePixel(255, 255, 0),
      MakePixel(0, 0, 255),     MakePixel(255, 0, 255), MakePixel(0, 255, 255), MakePixel(255, 255, 255)};
  return palette;
}

TPictureFormat ReduceDepth(const TPixelView& view, int bits) {
  switch (bits) {
    case 1:
      return ToBlackAndWhite(view);
    case 4:
      return ToSixteenColours(view);
    case 8:
      return ToEightBits(view);
    case 16:
      return ToFiveBitChannels(view);
    default:
      return {bits, {}};
  }
}

}  // namespace yura
