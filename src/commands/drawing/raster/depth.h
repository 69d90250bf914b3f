// The pixel formats a picture can be given: 1, 4, 8, 16, 24 or 32 bits per
// pixel. The working form stays 32-bit; a reduced picture holds only the
// colours its format can hold, so that what is read back, shown and saved
// agrees.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/drawing/raster/picture.h"

namespace yura {

struct TPictureFormat {
  int Bits = 24;
  // 1, 4 and 8 bits: the colours, in the order of their indexes.
  std::vector<TPixel> Palette;
};

bool BitsSupported(std::int64_t bits);

// Reduces the picture to the format of `bits` (a supported number):
//  1  black and white, by the grey level (30 R + 59 G + 11 B) / 100 >= 128;
//  4  the sixteen system colours, each pixel the nearest one;
//  8  the picture's own colours when there are at most 256, else the
//     6x6x6 colour cube, each channel to its nearest level;
//  16 five bits a channel, read back with the high bits repeated below;
//  24, 32 unchanged.
TPictureFormat ReduceDepth(const TPixelView& view, int bits);

// The sixteen system colours of a 4-bit picture.
const std::vector<TPixel>& SystemPalette16();

}  // namespace yura
