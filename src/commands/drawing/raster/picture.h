// Pictures as the drawing commands change them: 32-bit pixels 0xAARRGGBB,
// rows from the top. Every pixel a command writes has the alpha byte 0xFF, so
// a view may stand on a toolkit's RGB32 picture as well as on a TPicture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yura {

using TPixel = std::uint32_t;

// No picture is ever larger than this on a side.
inline constexpr std::int32_t kMaxPictureSide = 16384;

inline constexpr TPixel kOpaque = 0xFF000000u;
inline constexpr TPixel kWhitePixel = 0xFFFFFFFFu;
inline constexpr TPixel kBlackPixel = 0xFF000000u;

// The language's colour numbers keep red in the low byte:
// red + green * 256 + blue * 65536.
constexpr TPixel PixelOfColor(std::uint32_t color) {
  return kOpaque | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr std::uint32_t ColorOfPixel(TPixel pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}
constexpr int RedOf(TPixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int GreenOf(TPixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int BlueOf(TPixel p) { return static_cast<int>(p & 0xFF); }
constexpr TPixel MakePixel(int red, int green, int blue) {
  return kOpaque | (static_cast<TPixel>(red) << 16) | (static_cast<TPixel>(green) << 8) | static_cast<TPixel>(blue);
}

// True when a picture of that size may be made.
constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Pixels owned elsewhere.
struct TPixelView {
  TPixel* Data = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::ptrdiff_t Stride = 0;  // pixels from the start of one row to the next

  TPixel* Row(std::int32_t y) const { return Data + y * Stride; }
  TPixel& At(std::int32_t x, std::int32_t y) const { return Row(y)[x]; }
  bool Contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// A picture of its own. Sizes are checked by the caller (PictureSizeAllowed);
// an empty picture has no pixels.
class TPicture {
 public:
  TPicture() = default;
  TPicture(std::int32_t width, std::int32_t height, TPixel fill = kWhitePixel)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}
  // A copy of the pixels of a view.
  static TPicture CopyOf(const TPixelView& view);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  TPixelView View() { return {pixels_.data(), width_, height_, width_}; }
  // Read-only use: the functions that take a view never write through a view
  // they only read.
  TPixelView View() const { return {const_cast<TPixel*>(pixels_.data()), width_, height_, width_}; }
  TPixel At(std::int32_t x, std::int32_t y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<TPixel> pixels_;
};

// A rectangle of pixels: columns Left..Right-1, rows Top..Bottom-1.
struct TPixelRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;

  std::int64_t Width() const { return Right - Left; }
  std::int64_t Height() const { return Bottom - Top; }
  // Corners given in any order.
  static TPixelRect Normalised(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
};

// Copies `source` onto `target` with its top-left corner at (x, y), clipped.
void CopyPixels(const TPixelView& target, std::int64_t x, std::int64_t y, const TPixelView& source);

}  // namespace yura
