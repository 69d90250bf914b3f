// What the drawing commands ask of the window toolkit: the pictures of the
// drawing targets, text, picture files and the clipboard, the main window,
// and the printer. The pixel work itself is the raster code's (raster/);
// the toolkit only holds the pictures and does what needs fonts, codecs,
// windows or a printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/drawing/raster/depth.h"
#include "commands/drawing/raster/picture.h"
#include "core/guiobject.h"

namespace yura {

// Lines of text drawn from (X, Y), each the next one below the last by
// 1.2 times the height of "あ", rounded.
struct TTextRequest {
  std::vector<std::string> Lines;  // Shift_JIS
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool Centred = false;  // each line centred in the target's width
  TFontSetting Font;
  std::int32_t Color = 0;  // a colour number
  bool Smooth = true;      // antialiased
};

struct TTextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The printer. Sizes and positions are printer pixels; fonts are sized for
// the printer's resolution.
class TPrinterService {
 public:
  virtual ~TPrinterService() = default;
  // The printer set-up; true when it was confirmed.
  virtual bool Setup() = 0;
  // The printable page.
  virtual TTextSize PageSize() = 0;
  // A print job of one page; throws EPlainError when no printer can print.
  virtual void BeginJob(std::string_view title) = 0;
  // The page is printed.
  virtual void EndJob() = 0;
  virtual bool InJob() const = 0;
  // Shapes with a pen of that colour and width; rectangles and ellipses are
  // filled with the printer's own (white) brush. Corners as the raster rules
  // take them.
  virtual void Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TPixel color,
                    std::int32_t width) = 0;
  virtual void Rectangle(const TPixelRect& rect, TPixel color, std::int32_t width) = 0;
  virtual void Ellipse(const TPixelRect& rect, TPixel color, std::int32_t width) = 0;
  virtual void Text(std::int32_t x, std::int32_t y, std::string_view text, const TFontSetting& font,
                    std::int32_t color) = 0;
  virtual TTextSize MeasureText(std::string_view text, const TFontSetting& font) = 0;
  virtual void Picture(const TPicture& picture, const TPixelRect& rect) = 0;
  // A job of its own: the lines, one below the other, on as many pages as
  // they need.
  virtual void PrintLines(std::string_view title, const std::vector<std::string>& lines, const TFontSetting& font,
                          std::int32_t color) = 0;
};

class TDrawingService {
 public:
  virtual ~TDrawingService() = default;

  // --- Drawing targets: 母艦 and every フォーム (their drawing image), イメージ
  // (its picture); リスト, グリッド, ラベル and アニメ (a layer over the part).

  // The target's pixels; a target without a picture first gets a white one
  // of its size. Valid until the next call of the service or the next event.
  // Throws EPlainError when the target's size is beyond the picture limit.
  virtual TPixelView Pixels(TObjectControl& target) = 0;
  // The pixels were changed: shown again, and the picture is 24-bit again.
  virtual void Changed(TObjectControl& target) = 0;
  // The colour seen at a point of the target (a layer shows the part where
  // nothing was drawn); nothing outside it.
  virtual std::optional<TPixel> ShownPixel(TObjectControl& target, std::int32_t x, std::int32_t y) = 0;
  // A new picture; an イメージ takes its size, a form's drawing image too.
  virtual void Replace(TObjectControl& target, TPicture picture) = 0;
  // Empties the picture (イメージ only).
  virtual void Clear(TObjectControl& target) = 0;
  virtual TPictureFormat Format(TObjectControl& target) = 0;
  virtual void SetFormat(TObjectControl& target, TPictureFormat format) = 0;
  // Returns the y below the last line. The target's font becomes the one
  // used (the main window's is what new parts measure their captions with).
  virtual std::int32_t DrawText(TObjectControl& target, const TTextRequest& request) = 0;

  // --- Pictures
  // Throws EPlainError with the message a script sees.
  virtual TPicture LoadPicture(const TPictureSource& source) = 0;
  // "png", "jpeg": the file's bytes; quality 1-100 for JPEG.
  virtual std::string EncodePicture(const TPicture& picture, std::string_view format, int quality) = 0;
  virtual void SetClipboardPicture(const TPicture& picture) = 0;
  // The icon `index` (from 0) of a file: a desktop entry's icon, or the
  // picture in an image file; nothing when the file has none at that index.
  virtual std::optional<TPicture> ExtractIcon(std::string_view path, std::int64_t index) = 0;

  // --- The main window
  // Its drawing image cleared to the colour, which becomes the window's.
  virtual void ClearMainWindow(std::int32_t color) = 0;
  virtual std::int32_t MainWindowColor() = 0;
  // Repainted, with pending window events processed.
  virtual void Refresh() = 0;
  // Its client area with the parts on it, as seen.
  virtual TPicture MainWindowPicture() = 0;
  // The drawing image brought in front of the parts (a fade runs) or sent
  // back behind them.
  virtual void SetMainImageInFront(bool front) = 0;

  // --- Capture
  virtual TPicture DesktopPicture() = 0;
  // The client area of the active window; nothing when there is none.
  virtual std::optional<TPicture> ActiveWindowPicture() = 0;
  // The main window activated and repainted.
  virtual void ActivateMainWindow() = 0;

  virtual TPrinterService& Printer() = 0;
};

}  // namespace yura
