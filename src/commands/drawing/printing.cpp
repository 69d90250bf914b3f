// Printing: the main window or an image scaled onto a page, plain text
// lines, and the printer drawing commands between プリンタ描画開始 and
// プリンタ描画終了.
#include <cmath>
#include <cstdio>

#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/targets.h"
#include "commands/gui/pictures.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "source/scanner.h"
#include "source/textlines.h"

namespace yura {
namespace {

TPrinterService& Printer(TEngine& engine) { return Drawing(engine).Printer(); }

// Jobs are named after the main window's caption.
std::string MainCaption(TEngine& engine) {
  TObjectControl* main = MainTarget(engine);
  return main != nullptr ? main->Get(TProperty::Text) : std::string();
}

// The picture as large as the page allows, whatever its shape: the scale is
// the larger of w / W and h / H, and the picture fills (0,0) to
// (round(w / q) - 1, round(h / q) - 1), halves rounded to even.
TPixelRect ScaledToPage(const TPicture& picture, const TTextSize& page) {
  const double w = picture.Width(), h = picture.Height();
  const double q = std::max(w / page.Width, h / page.Height);
  return {0, 0, static_cast<std::int64_t>(std::nearbyint(w / q)) - 1,
          static_cast<std::int64_t>(std::nearbyint(h / q)) - 1};
}

void PrintScaled(TEngine& engine, const TPicture& picture) {
  TPrinterService& printer = Printer(engine);
  if (picture.Empty()) return;
  printer.BeginJob(MainCaption(engine));
  try {
    printer.Picture(picture, ScaledToPage(picture, printer.PageSize()));
  } catch (...) {
    printer.EndJob();
    throw;
  }
  printer.EndJob();
}

void PrintMainWindow(TEngine& engine, THashNode&) {
  if (!Printer(engine).Setup()) return;
  PrintScaled(engine, Drawing(engine).MainWindowPicture());
}

void PrintImage(TEngine& engine, THashNode&) {
  TObjectControl& image = ImageWrittenOrValue(engine, engine.PopRaw());
  // The set-up dialog lets events run: the picture is taken before.
  const TPicture picture = TPicture::CopyOf(Drawing(engine).Pixels(image));
  if (!Printer(engine).Setup()) return;
  PrintScaled(engine, picture);
}

void PrintText(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  if (!Printer(engine).Setup()) return;
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  Printer(engine).PrintLines(MainCaption(engine), lines, TextFontSetting(engine), TextColorSetting(engine));
}

void PrinterSetup(TEngine& engine, THashNode&) { engine.SetSoreNumber(Printer(engine).Setup() ? 1 : 0); }
void PageHeight(TEngine& engine, THashNode&) { engine.SetSoreNumber(Printer(engine).PageSize().Height); }
void PageWidth(TEngine& engine, THashNode&) { engine.SetSoreNumber(Printer(engine).PageSize().Width); }

// An empty title names the job after the time: Yurahosi__yy_mm_dd__hh_mm_ss.
void BeginPrinting(TEngine& engine, THashNode&) {
  std::string title = engine.PopValue();
  if (title.empty()) {
    const TLocalTime now = LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d_%02d_%02d__%02d_%02d_%02d", now.Year % 100, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    title = std::string(kDefaultJobPrefix) + stamp;
  }
  Printer(engine).BeginJob(title);
}

TPrinterService& PrinterInJob(TEngine& engine) {
  TPrinterService& printer = Printer(engine);
  if (!printer.InJob()) engine.Raise(kMsgNotPrinting);
  return printer;
}

void EndPrinting(TEngine& engine, THashNode&) { PrinterInJob(engine).EndJob(); }

// As on the main image: without the first argument a line starts at the
// output position, a rectangle or an ellipse takes a rectangle text.
template <TShape shape>
void PrinterShape(TEngine& engine, THashNode&) {
  const bool omitted = engine.State().SoreImplied;
  const std::string to = engine.PopRaw();
  const std::string from = engine.PopRaw();
  const TPixelRect corners = ShapeCorners(engine, shape != TShape::Line, omitted, from, to);
  TPrinterService& printer = PrinterInJob(engine);
  const TPen pen = PenSetting(engine);
  const TPixelRect box = TPixelRect::Normalised(corners.Left, corners.Top, corners.Right, corners.Bottom);
  switch (shape) {
    case TShape::Line:
      printer.Line(corners.Left, corners.Top, corners.Right, corners.Bottom, pen.Color, pen.Width);
      break;
    case TShape::Rectangle:
      printer.Rectangle(box, pen.Color, pen.Width);
      break;
    case TShape::Ellipse:
      printer.Ellipse(box, pen.Color, pen.Width);
      break;
  }
}

void PrinterText(TEngine& engine, THashNode&) {
  const auto [x, y] = PointArgument(engine, engine.PopRaw());
  const std::string text = ExpandTabs(engine.PopValue(), TabWidth(engine));
  PrinterInJob(engine).Text(x, y, text, TextFontSetting(engine), TextColorSetting(engine));
}

void PrinterPicture(TEngine& engine, THashNode&) {
  const auto rect = ReadRectangleText(engine, engine.PopRaw());
  const std::string name(Trim(engine.PopValue()));
  TPrinterService& printer = PrinterInJob(engine);
  const std::optional<TPictureSource> source = FindPictureSource(engine, name);
  if (!source) engine.Raise(kMsgCannotLoad, {name});
  TPicture picture;
  try {
    picture = Drawing(engine).LoadPicture(*source);
  } catch (const EPlainError& error) {
    engine.Raise(error.what());
  }
  printer.Picture(picture, TPixelRect::Normalised(rect[0], rect[1], rect[2], rect[3]));
}

template <bool width>
void PrinterTextSize(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  const TTextSize size = Printer(engine).MeasureText(text, TextFontSetting(engine));
  engine.SetSoreNumber(width ? size.Width : size.Height);
}

}  // namespace

void RegisterPrintingHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(116, PrintMainWindow);
  dispatcher.Register(300, PrintImage);
  dispatcher.Register(241, PrintText);
  dispatcher.Register(486, PrinterSetup);
  dispatcher.Register(487, PageHeight);
  dispatcher.Register(488, PageWidth);
  dispatcher.Register(489, BeginPrinting);
  dispatcher.Register(490, EndPrinting);
  dispatcher.Register(491, PrinterShape<TShape::Line>);
  dispatcher.Register(492, PrinterShape<TShape::Rectangle>);
  dispatcher.Register(493, PrinterShape<TShape::Ellipse>);
  dispatcher.Register(494, PrinterText);
  dispatcher.Register(495, PrinterPicture);
  dispatcher.Register(496, PrinterTextSize<true>);
  dispatcher.Register(497, PrinterTextSize<false>);
}

}  // namespace yura
