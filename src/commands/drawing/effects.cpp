// The image effects on an イメージ or a フォーム's drawing image, and
// 画像ビット数変更.
#include <cmath>

#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/raster/effects.h"
#include "commands/drawing/raster/geometry.h"
#include "commands/drawing/targets.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "engine/numbers.h"

namespace yura {
namespace {

// Changes the picture in place and shows it again.
template <typename Effect>
void Apply(TEngine& engine, TObjectControl& image, Effect effect) {
  TDrawingService& drawing = Drawing(engine);
  effect(drawing.Pixels(image));
  drawing.Changed(image);
}

TObjectControl& PopImage(TEngine& engine) { return NamedImage(engine, PopName(engine), kMsgNotImage); }

// A whole number truncated toward zero; beyond 64 bits it counts as the
// largest one of its sign (every effect treats such a degree as out of range).
std::int64_t TruncatedDegree(TNumber value) {
  if (const auto whole = TruncateToInt64(value)) return *whole;
  return value < 0 ? INT64_MIN : INT64_MAX;
}

// An angle in degrees that is a number.
long double PopAngle(TEngine& engine, const THashNode& entry) {
  const TNumber degrees = engine.PopNumber();
  if (!std::isfinite(degrees)) RaiseArgumentError(engine, entry);
  return degrees;
}

template <void (*effect)(const TPixelView&)>
void PlainEffect(TEngine& engine, THashNode&) {
  Apply(engine, PopImage(engine), effect);
}

void Brightness(TEngine& engine, THashNode&) {
  const std::int64_t amount = TruncatedDegree(engine.PopNumber());
  Apply(engine, PopImage(engine), [amount](const TPixelView& view) { AdjustBrightness(view, amount); });
}

void Gamma(TEngine& engine, THashNode&) {
  const auto gamma = static_cast<double>(engine.PopNumber());
  Apply(engine, PopImage(engine), [gamma](const TPixelView& view) { CorrectGamma(view, gamma); });
}

void BlurImage(TEngine& engine, THashNode&) {
  const std::int64_t degree = TruncatedDegree(engine.PopNumber());
  Apply(engine, PopImage(engine), [degree](const TPixelView& view) { Blur(view, degree); });
}

void SharpenImage(TEngine& engine, THashNode&) {
  const std::int64_t degree = TruncatedDegree(engine.PopNumber());
  Apply(engine, PopImage(engine), [degree](const TPixelView& view) { Sharpen(view, degree); });
}

void SepiaImage(TEngine& engine, THashNode& entry) {
  const std::string tone = engine.PopValue();
  TObjectControl& image = PopImage(engine);
  const TPixel color = ColorArgument(engine, entry, tone);
  Apply(engine, image, [color](const TPixelView& view) { Sepia(view, color); });
}

void Rotate(TEngine& engine, THashNode& entry) {
  const long double degrees = PopAngle(engine, entry);
  Apply(engine, PopImage(engine), [degrees](const TPixelView& view) { RotateAboutCentre(view, degrees); });
}

void RotatePlane(TEngine& engine, THashNode& entry) {
  const long double degrees = PopAngle(engine, entry);
  Apply(engine, PopImage(engine), [degrees](const TPixelView& view) { RotateOntoPlane(view, degrees); });
}

// The object takes the turned picture's size.
void TurnImageRight(TEngine& engine, THashNode&) {
  TObjectControl& image = PopImage(engine);
  TDrawingService& drawing = Drawing(engine);
  drawing.Replace(image, TurnRight(drawing.Pixels(image)));
}

void ChangeBits(TEngine& engine, THashNode& entry) {
  const std::int64_t bits = TruncatedDegree(engine.PopNumber());
  TObjectControl& image = ImageWrittenOrValue(engine, engine.PopRaw());
  if (!BitsSupported(bits)) RaiseArgumentError(engine, entry, std::to_string(bits) + std::string(kMsgUnsupportedBits));
  TDrawingService& drawing = Drawing(engine);
  const TPictureFormat format = ReduceDepth(drawing.Pixels(image), static_cast<int>(bits));
  drawing.Changed(image);
  drawing.SetFormat(image, format);
}

}  // namespace

void RegisterEffectHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(243, PlainEffect<FlipVertical>);
  dispatcher.Register(244, PlainEffect<FlipHorizontal>);
  dispatcher.Register(245, TurnImageRight);
  dispatcher.Register(246, PlainEffect<Negate>);
  dispatcher.Register(247, PlainEffect<ToGrayscale>);
  dispatcher.Register(248, PlainEffect<Solarize>);
  dispatcher.Register(249, Brightness);
  dispatcher.Register(250, Gamma);
  dispatcher.Register(252, Rotate);
  dispatcher.Register(253, PlainEffect<DetectEdges>);
  dispatcher.Register(254, BlurImage);
  dispatcher.Register(255, SharpenImage);
  dispatcher.Register(256, SepiaImage);
  dispatcher.Register(484, RotatePlane);
  dispatcher.Register(319, ChangeBits);
}

}  // namespace yura
