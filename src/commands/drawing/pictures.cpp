// Pictures on the drawing targets: 画像表示 and 画像拡大表示 at the output
// position, イメージコピー, イメージ部分コピー and イメージ半透明コピー.
#include <cmath>

#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/raster/scaling.h"
#include "commands/drawing/targets.h"
#include "commands/gui/pictures.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "source/textlines.h"

namespace yura {
namespace {

// Any failure to get the picture reads ""…"が読込めません。". A clipboard
// without a picture gives an empty one.
TPicture LoadNamedPicture(TEngine& engine, const std::string& name) {
  const std::optional<TPictureSource> source = FindPictureSource(engine, name);
  if (source) {
    try {
      return Drawing(engine).LoadPicture(*source);
    } catch (const EPlainError&) {
    }
  }
  engine.Raise(kMsgCannotLoad, {name});
}

// Drawn at the output position (centred in the main image when centring is
// on), which then moves down by the picture's height.
void ShowAtOutputPosition(TEngine& engine, const TPicture& picture) {
  TObjectControl* main = MainTarget(engine);
  if (main == nullptr) return;
  TYuraBase& state = engine.State();
  TDrawingService& drawing = Drawing(engine);
  const TPixelView view = drawing.Pixels(*main);
  const std::int32_t left = state.Centering ? (view.Width - picture.Width()) / 2 : state.TextX;
  CopyPixels(view, left, state.TextY, picture.View());
  drawing.Changed(*main);
  state.TextY += picture.Height();
}

void ShowPicture(TEngine& engine, THashNode&) {
  const std::string name(Trim(engine.PopValue()));
  ShowAtOutputPosition(engine, LoadNamedPicture(engine, name));
}

// A size given by a script: positive, and within the picture limit.
void CheckRequestedSize(TEngine& engine, const THashNode& entry, std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) RaiseArgumentError(engine, entry);
  CheckPictureSize(width, height);
}

void ShowPictureScaled(TEngine& engine, THashNode& entry) {
  const auto [width, height] = PointArgument(engine, engine.PopRaw());
  const std::string name(Trim(engine.PopValue()));
  CheckRequestedSize(engine, entry, width, height);
  const TPicture picture = LoadNamedPicture(engine, name);
  ShowAtOutputPosition(engine, Resample(picture.View(), width, height));
}

// The picture of an イメージ or a フォーム, copied: the source may be the
// target itself.
TPicture PictureOf(TEngine& engine, TObjectControl& image) {
  return TPicture::CopyOf(Drawing(engine).Pixels(image));
}

// イメージコピー: resampled into the rectangle when x2 or y2 is positive
// (corners in any order; an empty one is the argument error), else unscaled
// at (x1, y1). A source of another kind copies nothing.
void CopyImage(TEngine& engine, THashNode& entry) {
  const std::string rectText = engine.PopRaw();
  const std::string targetName = PopName(engine);
  const std::string sourceName = PopName(engine);
  const TObjNode* source = DrawingObjectNamed(engine, sourceName);
  if (source == nullptr) engine.Raise(kMsgNotCreated, {sourceName});
  TObjectControl* target = SurfaceTarget(engine, targetName);
  const auto rect = ReadRectangleText(engine, rectText);
  if (!IsImageObject(*source) || target == nullptr) return;
  TPicture picture = PictureOf(engine, *source->Control);
  TPixelRect at{rect[0], rect[1], rect[0], rect[1]};
  if (rect[2] > 0 || rect[3] > 0) {
    at = TPixelRect::Normalised(rect[0], rect[1], rect[2], rect[3]);
    CheckRequestedSize(engine, entry, at.Width(), at.Height());
    picture = Resample(picture.View(), static_cast<std::int32_t>(at.Width()), static_cast<std::int32_t>(at.Height()));
  }
  TDrawingService& drawing = Drawing(engine);
  CopyPixels(drawing.Pixels(*target), at.Left, at.Top, picture.View());
  drawing.Changed(*target);
}

// イメージ部分コピー: every failure is the command's argument error.
void CopyImagePart(TEngine& engine, THashNode& entry) {
  const std::string toText = engine.PopRaw();
  const std::string targetName = PopName(engine);
  const std::string fromText = engine.PopRaw();
  const std::string sourceName = PopName(engine);
  const TObjNode* source = DrawingObjectNamed(engine, sourceName);
  if (source == nullptr) engine.Raise(kMsgNotCreated, {sourceName});
  TObjectControl* target = SurfaceTarget(engine, targetName);
  if (!IsImageObject(*source) || target == nullptr) RaiseArgumentError(engine, entry);
  const auto from = ReadRectangleText(engine, fromText);
  auto to = ReadRectangleText(engine, toText);
  const TPixelRect fromRect = TPixelRect::Normalised(from[0], from[1], from[2], from[3]);
  if (to[2] == 0 && to[3] == 0) {
    to[2] = static_cast<std::int32_t>(to[0] + fromRect.Width());
    to[3] = static_cast<std::int32_t>(to[1] + fromRect.Height());
  }
  try {
    const TPicture picture = PictureOf(engine, *source->Control);
    TDrawingService& drawing = Drawing(engine);
    StretchRect(drawing.Pixels(*target), TPixelRect::Normalised(to[0], to[1], to[2], to[3]), picture.View(),
                fromRect);
    drawing.Changed(*target);
  } catch (const EPlainError&) {
    RaiseArgumentError(engine, entry);
  }
}

// イメージ半透明コピー: the weight is round(percent / 100 * 256), halves to
// the even number; 256 and more copy exactly, 0 and less copy nothing.
void BlendImage(TEngine& engine, THashNode& entry) {
  const TNumber percent = engine.PopNumber();
  const std::string rectText = engine.PopRaw();
  const std::string targetName = PopName(engine);
  const std::string sourceName = PopName(engine);
  TObjectControl& source = NamedImage(engine, sourceName, kMsgNotImage);
  TObjectControl& target = NamedImage(engine, targetName, kMsgNotImage);
  const auto rect = ReadRectangleText(engine, rectText);
  if (!std::isfinite(percent)) RaiseArgumentError(engine, entry);
  const long double weight = std::nearbyint(percent / 100 * 256);
  if (weight <= 0) return;
  const int alpha = weight >= 256 ? 256 : static_cast<int>(weight);
  TPicture picture = PictureOf(engine, source);
  TPixelRect at{rect[0], rect[1], rect[0], rect[1]};
  if (rect[2] != 0 || rect[3] != 0) {
    at = TPixelRect::Normalised(rect[0], rect[1], rect[2], rect[3]);
    CheckRequestedSize(engine, entry, at.Width(), at.Height());
    TPicture stretched(static_cast<std::int32_t>(at.Width()), static_cast<std::int32_t>(at.Height()));
    StretchRect(stretched.View(), {0, 0, at.Width(), at.Height()}, picture.View(),
                {0, 0, picture.Width(), picture.Height()});
    picture = std::move(stretched);
  }
  TDrawingService& drawing = Drawing(engine);
  BlendPixels(drawing.Pixels(target), at.Left, at.Top, picture.View(), alpha);
  drawing.Changed(target);
}

}  // namespace

void RegisterPictureHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(18, ShowPicture);
  dispatcher.Register(39, ShowPictureScaled);
  dispatcher.Register(140, CopyImage);
  dispatcher.Register(299, CopyImagePart);
  dispatcher.Register(257, BlendImage);
}

}  // namespace yura
