// Pictures between the raster code and Qt: TPicture and QImage, and a
// toolkit picture made ready for drawing on.
#pragma once

#include <QImage>
#include <QSize>

#include "commands/drawing/raster/picture.h"

namespace yura {

// True for a size beyond the picture limit of kMaxPictureSide on a side.
bool BeyondPictureLimit(const QSize& size);

// 32-bit; transparency is put on white. Throws EPlainError for a picture
// beyond the size limit.
TPicture PictureFromImage(const QImage& image);
QImage ImageFromPicture(const TPicture& picture);

// The picture made 32-bit RGB in place, transparency put on white.
void MakeDrawable(QImage& image);
// The pixels of a 32-bit picture.
TPixelView ViewOf(QImage& image);

}  // namespace yura
