#include "host/drawing/qtpictures.h"

#include <QPainter>
#include <cstring>

#include "commands/drawing/drawingmessages.h"
#include "core/errors.h"

namespace yura {
namespace {

// A picture with transparency, laid on white.
QImage OnWhite(const QImage& image) {
  QImage result(image.size(), QImage::Format_RGB32);
  result.fill(Qt::white);
  QPainter painter(&result);
  painter.drawImage(0, 0, image);
  return result;
}

}  // namespace

bool BeyondPictureLimit(const QSize& size) {
  return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

void MakeDrawable(QImage& image) {
  if (image.format() == QImage::Format_RGB32) return;
  image = image.hasAlphaChannel() ? OnWhite(image) : image.convertToFormat(QImage::Format_RGB32);
}

TPixelView ViewOf(QImage& image) {
  return {reinterpret_cast<TPixel*>(image.bits()), image.width(), image.height(),
          static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

TPicture PictureFromImage(const QImage& image) {
  if (image.isNull()) return {};
  if (BeyondPictureLimit(image.size())) throw EPlainError(std::string(kMsgPictureTooLarge));
  QImage flat = image.hasAlphaChannel() ? OnWhite(image) : image.convertToFormat(QImage::Format_RGB32);
  TPicture picture(flat.width(), flat.height());
  CopyPixels(picture.View(), 0, 0, ViewOf(flat));
  return picture;
}

QImage ImageFromPicture(const TPicture& picture) {
  if (picture.Empty()) return {};
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  CopyPixels(ViewOf(image), 0, 0, picture.View());
  return image;
}

}  // namespace yura
