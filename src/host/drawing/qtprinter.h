// The printer on Qt's print support. In console mode YURAHOSI_PRINT_PDF=FILE
// stands for a confirmed printer set-up: every print job is written to FILE
// as a PDF (A4 portrait, 600 dots per inch, the whole page printable);
// without it the set-up counts as cancelled and there is no printer. In a
// window the print dialog chooses the printer (a PDF file when none is
// installed).
#pragma once

#include <QFont>
#include <memory>

#include "commands/drawing/drawingservice.h"

class QPainter;
class QPrinter;
class QWidget;

namespace yura {

class TQtPrinter final : public TPrinterService {
 public:
  explicit TQtPrinter(bool console);
  ~TQtPrinter() override;
  TQtPrinter(const TQtPrinter&) = delete;
  TQtPrinter& operator=(const TQtPrinter&) = delete;

  // The print dialog's parent.
  void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

  bool Setup() override;
  TTextSize PageSize() override;
  void BeginJob(std::string_view title) override;
  void EndJob() override;
  bool InJob() const override;
  void Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TPixel color,
            std::int32_t width) override;
  void Rectangle(const TPixelRect& rect, TPixel color, std::int32_t width) override;
  void Ellipse(const TPixelRect& rect, TPixel color, std::int32_t width) override;
  void Text(std::int32_t x, std::int32_t y, std::string_view text, const TFontSetting& font,
            std::int32_t color) override;
  TTextSize MeasureText(std::string_view text, const TFontSetting& font) override;
  void Picture(const TPicture& picture, const TPixelRect& rect) override;
  void PrintLines(std::string_view title, const std::vector<std::string>& lines, const TFontSetting& font,
                  std::int32_t color) override;

 private:
  QPrinter& Device();
  // A font of the text settings, sized for the printer's resolution.
  QFont PrinterFont(const TFontSetting& setting);
  void SetPen(TPixel color, std::int32_t width);

  bool console_;
  QWidget* dialogParent_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace yura
