// Small pictures for the raster tests: drawn from text rows, read back as
// text rows, and kept inside a wider buffer so that a write past a row's end
// shows.
#pragma once

#include <string>
#include <vector>

#include "commands/drawing/raster/picture.h"

namespace yura::test {

// A picture inside a buffer whose rows are `margin` pixels longer than the
// picture; the margin holds a guard colour that no operation may touch.
class TPaddedPicture {
 public:
  static constexpr TPixel kGuard = 0xFF123456u;

  TPaddedPicture(std::int32_t width, std::int32_t height, TPixel fill = kWhitePixel, std::int32_t margin = 3)
      : width_(width), height_(height), stride_(width + margin),
        pixels_(static_cast<std::size_t>(stride_) * height, kGuard) {
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < width; ++x) pixels_[static_cast<std::size_t>(y) * stride_ + x] = fill;
  }
  TPixelView View() { return {pixels_.data(), width_, height_, stride_}; }
  TPixel At(std::int32_t x, std::int32_t y) const { return pixels_[static_cast<std::size_t>(y) * stride_ + x]; }
  bool GuardIntact() const {
    for (std::int32_t y = 0; y < height_; ++y)
      for (std::int32_t x = width_; x < stride_; ++x)
        if (At(x, y) != kGuard) return false;
    return true;
  }
  // One character a pixel: '#' for `ink`, '+' for `fill`, '.' for white,
  // '?' for anything else.
  std::vector<std::string> Rows(TPixel ink, TPixel fill = 0) const {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < height_; ++y) {
      std::string row;
      for (std::int32_t x = 0; x < width_; ++x) {
        const TPixel p = At(x, y);
        row += p == ink ? '#' : (fill != 0 && p == fill) ? '+' : p == kWhitePixel ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  std::int32_t width_, height_;
  std::ptrdiff_t stride_;
  std::vector<TPixel> pixels_;
};

// A picture with every pixel different: red = x, green = y, blue = x ^ y
// scaled, so that moved pixels can be told apart.
inline TPicture Numbered(std::int32_t width, std::int32_t height) {
  TPicture picture(width, height);
  const TPixelView view = picture.View();
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) view.At(x, y) = MakePixel(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF);
  return picture;
}

// Deterministic noise.
inline TPicture Noise(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  TPicture picture(width, height);
  const TPixelView view = picture.View();
  std::uint32_t state = seed;
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      view.At(x, y) = kOpaque | (state >> 8);
    }
  return picture;
}

}  // namespace yura::test
