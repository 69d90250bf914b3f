// Shapes, points and text: 線, 四角形 and 円形 on the main image; 点描画 and
// 座標色取得 on every drawing target; 線描画, 四角形描画, 円形描画, 文字描画
// and 文字表示 on named images.
#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/raster/shapes.h"
#include "commands/drawing/targets.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "source/scanner.h"
#include "source/textlines.h"

namespace yura {
namespace {

void DrawShape(const TPixelView& view, TShape shape, const TPixelRect& corners, const TPen& pen, TPixel brush) {
  const TPixelRect box = TPixelRect::Normalised(corners.Left, corners.Top, corners.Right, corners.Bottom);
  switch (shape) {
    case TShape::Line:
      DrawLine(view, corners.Left, corners.Top, corners.Right, corners.Bottom, pen);
      break;
    case TShape::Rectangle:
      DrawRectangle(view, box, pen, brush);
      break;
    case TShape::Ellipse:
      DrawEllipse(view, box, pen, brush);
      break;
  }
}

void DrawOn(TEngine& engine, TObjectControl& target, TShape shape, const TPixelRect& corners) {
  const TPen pen = PenSetting(engine);
  const TPixel brush = BrushSetting(engine);
  TDrawingService& drawing = Drawing(engine);
  DrawShape(drawing.Pixels(target), shape, corners, pen, brush);
  drawing.Changed(target);
}

// 線, 四角形, 円形: on the main image.
template <TShape shape>
void MainShape(TEngine& engine, THashNode&) {
  const bool omitted = engine.State().SoreImplied;
  const std::string to = engine.PopRaw();
  const std::string from = engine.PopRaw();
  const TPixelRect corners = ShapeCorners(engine, shape != TShape::Line, omitted, from, to);
  if (TObjectControl* main = MainTarget(engine)) DrawOn(engine, *main, shape, corners);
}

// 線描画, 四角形描画, 円形描画: on an イメージ or a フォーム.
template <TShape shape>
void ImageShape(TEngine& engine, THashNode&) {
  const std::string to = engine.PopRaw();
  const std::string from = engine.PopRaw();
  const std::string name = PopName(engine);
  TObjectControl& image = NamedImage(engine, name, kMsgNotImage);
  DrawOn(engine, image, shape, ShapeCorners(engine, shape != TShape::Line, false, from, to));
}

// 点描画: failures other than a missing object leave the picture alone.
void Point(TEngine& engine, THashNode&) {
  const std::string point = engine.PopRaw();
  const std::string name = PopName(engine);
  TObjectControl* target = SurfaceTarget(engine, name);
  const auto at = ReadPointText(engine, point);
  if (target == nullptr || !at) return;
  const TPixel color = PenSetting(engine).Color;
  try {
    TDrawingService& drawing = Drawing(engine);
    PutPixel(drawing.Pixels(*target), at->first, at->second, color);
    drawing.Changed(*target);
  } catch (const EPlainError&) {
  }
}

// 座標色取得: a point outside the picture reads -1, as the platform's
// invalid colour; other failures leave それ alone.
void PixelColor(TEngine& engine, THashNode&) {
  const std::string point = engine.PopRaw();
  const std::string name = PopName(engine);
  TObjectControl* target = SurfaceTarget(engine, name);
  const auto at = ReadPointText(engine, point);
  if (target == nullptr || !at) return;
  try {
    const std::optional<TPixel> pixel = Drawing(engine).ShownPixel(*target, at->first, at->second);
    engine.SetSore(pixel ? std::to_string(ColorOfPixel(*pixel)) : "-1", kTagNumber);
  } catch (const EPlainError&) {
  }
}

// 文字描画 (smooth) and 文字表示 (plain).
template <bool smooth>
void ImageText(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  const std::string point = engine.PopRaw();
  const std::string name = PopName(engine);
  TObjectControl& image = NamedImage(engine, name, kMsgNotImage);
  const auto [x, y] = PointArgument(engine, point);
  TTextRequest request;
  const std::string expanded = ExpandTabs(text, TabWidth(engine));
  for (std::string_view line : SplitLines(expanded)) request.Lines.emplace_back(line);
  request.X = x;
  request.Y = y;
  request.Font = TextFontSetting(engine);
  request.Color = TextColorSetting(engine);
  request.Smooth = smooth;
  Drawing(engine).DrawText(image, request);
}

}  // namespace

void RegisterShapeHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(14, MainShape<TShape::Line>);
  dispatcher.Register(15, MainShape<TShape::Rectangle>);
  dispatcher.Register(16, MainShape<TShape::Ellipse>);
  dispatcher.Register(258, ImageShape<TShape::Line>);
  dispatcher.Register(259, ImageShape<TShape::Rectangle>);
  dispatcher.Register(260, ImageShape<TShape::Ellipse>);
  dispatcher.Register(123, Point);
  dispatcher.Register(329, PixelColor);
  dispatcher.Register(251, ImageText<true>);
  dispatcher.Register(439, ImageText<false>);
}

}  // namespace yura
