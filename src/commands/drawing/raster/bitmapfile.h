// Picture files written byte by byte: Windows bitmaps (.bmp) and icons (.ico).
#pragma once

#include <string>

#include "commands/drawing/raster/depth.h"
#include "commands/drawing/raster/picture.h"

namespace yura {

// A bitmap file in the picture's format: rows bottom-up, each padded to four
// bytes; 1, 4 and 8 bits with their palette, 16 bits as 5-5-5, 24 bits for
// 24- and 32-bit pictures. 96 dots per inch.
std::string EncodeBitmapFile(const TPixelView& view, const TPictureFormat& format);

// An icon file holding the one picture: 4 bits with the sixteen system
// colours for a 4-bit picture, else 32 bits, fully opaque.
std::string EncodeIconFile(const TPixelView& view, const TPictureFormat& format);

}  // namespace yura
