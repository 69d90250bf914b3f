// The drawing service on Qt: the drawing targets' pictures are the QImages
// of the image boxes (イメージ, every form's drawing image) and of the layers
// over other parts; text, codecs, capture and printing are Qt's.
#pragma once

#include <QPointer>
#include <memory>

#include "commands/drawing/drawingservice.h"

class QImage;
class QWidget;

namespace yura {

class TDrawingLayer;
class TFormWindow;
class TImageBox;
class TQtDesktop;
class TQtPrinter;

class TQtDrawing final : public TDrawingService {
 public:
  TQtDrawing(bool console, TQtDesktop& desktop);
  ~TQtDrawing() override;
  TQtDrawing(const TQtDrawing&) = delete;
  TQtDrawing& operator=(const TQtDrawing&) = delete;

  void SetMainWindow(TFormWindow* window);

  TPixelView Pixels(TObjectControl& target) override;
  void Changed(TObjectControl& target) override;
  std::optional<TPixel> ShownPixel(TObjectControl& target, std::int32_t x, std::int32_t y) override;
  void Replace(TObjectControl& target, TPicture picture) override;
  void Clear(TObjectControl& target) override;
  TPictureFormat Format(TObjectControl& target) override;
  void SetFormat(TObjectControl& target, TPictureFormat format) override;
  std::int32_t DrawText(TObjectControl& target, const TTextRequest& request) override;

  TPicture LoadPicture(const TPictureSource& source) override;
  std::string EncodePicture(const TPicture& picture, std::string_view format, int quality) override;
  void SetClipboardPicture(const TPicture& picture) override;
  std::optional<TPicture> ExtractIcon(std::string_view path, std::int64_t index) override;

  void ClearMainWindow(std::int32_t color) override;
  std::int32_t MainWindowColor() override;
  void Refresh() override;
  TPicture MainWindowPicture() override;
  void SetMainImageInFront(bool front) override;

  TPicture DesktopPicture() override;
  std::optional<TPicture> ActiveWindowPicture() override;
  void ActivateMainWindow() override;

  TPrinterService& Printer() override;

 private:
  // Where a target's picture lives: an image box, or a layer over a part.
  struct TSurface {
    TImageBox* Box = nullptr;
    TDrawingLayer* Layer = nullptr;
    QWidget* Part = nullptr;
  };
  // Throws EPlainError when the target has no surface (any more).
  TSurface SurfaceOf(TObjectControl& target);
  // The picture to draw on, made 32-bit; an empty one first becomes white
  // at the part's size.
  QImage& DrawableImage(const TSurface& surface);

  TQtDesktop& desktop_;
  QPointer<TFormWindow> main_;
  std::unique_ptr<TQtPrinter> printer_;
};

}  // namespace yura
