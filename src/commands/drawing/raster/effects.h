// The image effects: exact integer arithmetic on the blue, green and red
// bytes of every pixel. Each runs in time proportional to the picture's
// area.
#pragma once

#include <cstdint>

#include "commands/drawing/raster/picture.h"

namespace yura {

// v -> 255 - v
void Negate(const TPixelView& view);
// v -> min(v, 255 - v)
void Solarize(const TPixelView& view);
// v -> clamp(v + amount); nothing unless 1 <= |amount| <= 255.
void AdjustBrightness(const TPixelView& view, std::int64_t amount);
// v -> clamp(round(255 * (v / 255)^(gamma / 2.2))); nothing unless
// 0.75 <= gamma <= 3 and gamma != 2.2.
void CorrectGamma(const TPixelView& view, double gamma);
// All three channels -> clamp(round((30 R + 59 G + 11 B) / 100)).
void ToGrayscale(const TPixelView& view);
// Every channel of every pixel but the outer ones -> clamp(9 v - the sum of
// the 3x3 square around it).
void DetectEdges(const TPixelView& view);
// Box blur of radius degree / 10, in place, row by row and left to right.
void Blur(const TPixelView& view, std::int64_t degree);
// v -> clamp(floor((11 v - 9 m) / 2)), m the mean of the square of radius
// `degree` around the pixel (clipped to the picture); nothing for degree <= 0.
void Sharpen(const TPixelView& view, std::int64_t degree);
// Each pixel's grey level (B + G + R) / 3 mapped through the tone colour.
void Sepia(const TPixelView& view, TPixel tone);
// Every byte above `level` lowered to it (the screen fades).
void CapLevels(const TPixelView& view, int level);

}  // namespace yura
