// The drawing service of the engine's unit tests: there is no main window,
// so nothing is ever drawn.
#pragma once

#include "commands/drawing/drawingservice.h"
#include "core/errors.h"

namespace yura {

class TFakeDrawing final : public TDrawingService {
 public:
  TPixelView Pixels(TObjectControl&) override { throw EPlainError("no drawing"); }
  void Changed(TObjectControl&) override {}
  std::optional<TPixel> ShownPixel(TObjectControl&, std::int32_t, std::int32_t) override { return std::nullopt; }
  void Replace(TObjectControl&, TPicture) override { throw EPlainError("no drawing"); }
  void Clear(TObjectControl&) override {}
  TPictureFormat Format(TObjectControl&) override { return {}; }
  void SetFormat(TObjectControl&, TPictureFormat) override {}
  std::int32_t DrawText(TObjectControl&, const TTextRequest& request) override { return request.Y; }
  TPicture LoadPicture(const TPictureSource&) override { throw EPlainError("no pictures"); }
  std::string EncodePicture(const TPicture&, std::string_view, int) override { throw EPlainError("no pictures"); }
  void SetClipboardPicture(const TPicture&) override {}
  std::optional<TPicture> ExtractIcon(std::string_view, std::int64_t) override { return std::nullopt; }
  void ClearMainWindow(std::int32_t) override {}
  std::int32_t MainWindowColor() override { return 0xFFFFFF; }
  void Refresh() override {}
  TPicture MainWindowPicture() override { return {}; }
  void SetMainImageInFront(bool) override {}
  TPicture DesktopPicture() override { return {}; }
  std::optional<TPicture> ActiveWindowPicture() override { return std::nullopt; }
  void ActivateMainWindow() override {}
  TPrinterService& Printer() override { throw EPlainError("no printer"); }
};

}  // namespace yura
