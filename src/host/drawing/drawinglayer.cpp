#include "host/drawing/drawinglayer.h"

#include <QEvent>
#include <QPainter>

namespace yura {

TDrawingLayer* TDrawingLayer::Find(const QWidget* part) {
  return part->findChild<TDrawingLayer*>(QString(), Qt::FindDirectChildrenOnly);
}

TDrawingLayer* TDrawingLayer::Of(QWidget* part) {
  if (TDrawingLayer* layer = Find(part)) return layer;
  return new TDrawingLayer(part);
}

TDrawingLayer::TDrawingLayer(QWidget* part) : QWidget(part) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(part->rect());
  part->installEventFilter(this);
  raise();
  show();
}

QImage& TDrawingLayer::Image() {
  const QSize size = parentWidget()->size().expandedTo(QSize(1, 1));
  if (image_.size() != size) {
    // What was drawn stays where it was.
    QImage grown(size, QImage::Format_ARGB32);
    grown.fill(Qt::transparent);
    if (!image_.isNull()) {
      QPainter painter(&grown);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
  }
  return image_;
}

void TDrawingLayer::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

bool TDrawingLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  return false;
}

}  // namespace yura
