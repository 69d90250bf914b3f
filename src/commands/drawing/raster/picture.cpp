#include "commands/drawing/raster/picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace yura {

TPicture TPicture::CopyOf(const TPixelView& view) {
  if (view.Empty()) return {};
  TPicture copy(view.Width, view.Height);
  CopyPixels(copy.View(), 0, 0, view);
  return copy;
}

TPixelRect TPixelRect::Normalised(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return {x1, y1, x2, y2};
}

void CopyPixels(const TPixelView& target, std::int64_t x, std::int64_t y, const TPixelView& source) {
  const std::int64_t left = std::max<std::int64_t>(0, x);
  const std::int64_t top = std::max<std::int64_t>(0, y);
  const std::int64_t right = std::min<std::int64_t>(target.Width, x + source.Width);
  const std::int64_t bottom = std::min<std::int64_t>(target.Height, y + source.Height);
  if (left >= right || top >= bottom) return;
  const auto count = static_cast<std::size_t>(right - left);
  for (std::int64_t row = top; row < bottom; ++row) {
    const TPixel* from = source.Row(static_cast<std::int32_t>(row - y)) + (left - x);
    std::memmove(target.Row(static_cast<std::int32_t>(row)) + left, from, count * sizeof(TPixel));
  }
}

}  // namespace yura
