// The drawing surface of a part that has no picture of its own (リスト,
// グリッド, ラベル, アニメ): a transparent layer over the part that keeps what
// is drawn on it. The mouse goes through it to the part.
#pragma once

#include <QImage>
#include <QWidget>

namespace yura {

class TDrawingLayer final : public QWidget {
  Q_OBJECT
 public:
  // The part's layer, made on first use.
  static TDrawingLayer* Of(QWidget* part);
  // The layer's part, if it has one.
  static TDrawingLayer* Find(const QWidget* part);

  // The picture of the part's size: transparent where nothing was drawn.
  QImage& Image();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TDrawingLayer(QWidget* part);
  QImage image_;
};

}  // namespace yura
