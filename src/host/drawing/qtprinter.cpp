#include "host/drawing/qtprinter.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <cstdlib>

#include "commands/drawing/drawingmessages.h"
#include "core/errors.h"
#include "host/drawing/qtpictures.h"
#include "host/textstyle.h"
#include "platform/qtext.h"

namespace yura {
namespace {

constexpr int kConsoleResolution = 600;

// The PDF file of console mode, when one is set.
QString ConsolePdfFile() {
  const char* file = std::getenv("YURAHOSI_PRINT_PDF");
  return file != nullptr ? QString::fromLocal8Bit(file) : QString();
}

QRectF PixelBox(const TPixelRect& rect) {
  // The outline runs through the centres of the outer pixels.
  return {rect.Left + 0.5, rect.Top + 0.5, static_cast<double>(rect.Width() - 1),
          static_cast<double>(rect.Height() - 1)};
}

}  // namespace

TQtPrinter::TQtPrinter(bool console) : console_(console) {}

TQtPrinter::~TQtPrinter() {
  // A job still open at the end is printed as it stands.
  if (painter_ && painter_->isActive()) painter_->end();
}

QPrinter& TQtPrinter::Device() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (console_ || QPrinterInfo::availablePrinters().isEmpty()) {
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setResolution(kConsoleResolution);
      printer_->setPageSize(QPageSize(QPageSize::A4));
      printer_->setPageOrientation(QPageLayout::Portrait);
      printer_->setFullPage(true);
      printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
      if (console_) printer_->setOutputFileName(ConsolePdfFile());
    }
  }
  return *printer_;
}

bool TQtPrinter::Setup() {
  if (console_) return !ConsolePdfFile().isEmpty();
  QPrintDialog dialog(&Device(), dialogParent_);
  return dialog.exec() == QDialog::Accepted;
}

TTextSize TQtPrinter::PageSize() {
  const QRect page = Device().pageLayout().paintRectPixels(Device().resolution());
  return {page.width(), page.height()};
}

void TQtPrinter::BeginJob(std::string_view title) {
  if (InJob()) EndJob();
  QPrinter& printer = Device();
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
    throw EPlainError(std::string(kMsgNoPrinter));
  printer.setDocName(ToQString(title));
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer)) throw EPlainError(std::string(kMsgNoPrinter));
  painter->setRenderHint(QPainter::Antialiasing, false);
  // Pictures go into the document as they are, not as JPEG.
  painter->setRenderHint(QPainter::LosslessImageRendering, true);
  painter_ = std::move(painter);
}

void TQtPrinter::EndJob() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
}

bool TQtPrinter::InJob() const { return painter_ && painter_->isActive(); }

void TQtPrinter::SetPen(TPixel color, std::int32_t width) {
  painter_->setPen(QPen(QColor::fromRgb(color), std::max(width, 1), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter_->setBrush(Qt::white);
}

void TQtPrinter::Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TPixel color,
                      std::int32_t width) {
  SetPen(color, width);
  painter_->drawLine(QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5));
}

void TQtPrinter::Rectangle(const TPixelRect& rect, TPixel color, std::int32_t width) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  SetPen(color, width);
  painter_->drawRect(PixelBox(rect));
}

void TQtPrinter::Ellipse(const TPixelRect& rect, TPixel color, std::int32_t width) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  SetPen(color, width);
  painter_->drawEllipse(PixelBox(rect));
}

QFont TQtPrinter::PrinterFont(const TFontSetting& setting) {
  QFont font = FontFromSetting(setting);
  const int points = setting.Points > 0 ? setting.Points : 12;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * Device().resolution() / 72.0))));
  return font;
}

void TQtPrinter::Text(std::int32_t x, std::int32_t y, std::string_view text, const TFontSetting& font,
                      std::int32_t color) {
  const QFont printerFont = PrinterFont(font);
  painter_->setFont(printerFont);
  painter_->setPen(ColorFromPlatform(color));
  painter_->drawText(QPointF(x, y + QFontMetrics(printerFont, &Device()).ascent()), ToQString(text));
}

TTextSize TQtPrinter::MeasureText(std::string_view text, const TFontSetting& font) {
  const QFontMetrics metrics(PrinterFont(font), &Device());
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void TQtPrinter::Picture(const TPicture& picture, const TPixelRect& rect) {
  if (picture.Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_->drawImage(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()), ImageFromPicture(picture));
}

void TQtPrinter::PrintLines(std::string_view title, const std::vector<std::string>& lines, const TFontSetting& font,
                            std::int32_t color) {
  BeginJob(title);
  const QFont printerFont = PrinterFont(font);
  const QFontMetrics metrics(printerFont, &Device());
  const int pageHeight = PageSize().Height;
  painter_->setFont(printerFont);
  painter_->setPen(ColorFromPlatform(color));
  int y = 0;
  for (const std::string& line : lines) {
    if (y > 0 && y + metrics.height() > pageHeight) {
      Device().newPage();
      y = 0;
    }
    painter_->drawText(QPointF(0, y + metrics.ascent()), ToQString(line));
    y += metrics.height();
  }
  EndJob();
}

}  // namespace yura
