// Pictures brought to another size, and laid over one another.
#pragma once

#include <cstdint>

#include "commands/drawing/raster/picture.h"

namespace yura {

// The picture resampled to width x height (both allowed sizes) with a
// triangle filter: each target pixel is the weighted mean of the source
// pixels under it, the filter widened by the shrink factor when the picture
// gets smaller, so that every source pixel counts.
TPicture Resample(const TPixelView& source, std::int32_t width, std::int32_t height);

// The part `from` of `source` stretched into the part `to` of `target`
// without filtering: each target pixel takes the source pixel under its
// centre. Both rectangles have their corners in order; pixels outside
// either picture are left alone.
void StretchRect(const TPixelView& target, const TPixelRect& to, const TPixelView& source, const TPixelRect& from);

// `source` laid over `target` at (x, y), clipped, with the weight
// alpha / 256: every byte becomes (alpha * source + (256 - alpha) * target)
// div 256. alpha 256 copies the source exactly.
void BlendPixels(const TPixelView& target, std::int64_t x, std::int64_t y, const TPixelView& source, int alpha);

}  // namespace yura
