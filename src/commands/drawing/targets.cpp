#include "commands/drawing/targets.h"

#include "commands/gui/objectregistry.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "platform/clock.h"

namespace yura {
namespace {

constexpr std::string_view kSore = "それ";

// The kinds whose parts can be drawn on.
bool HasSurfaceKind(std::int32_t kind) {
  switch (static_cast<TObjectKind>(kind)) {
    case TObjectKind::Image:
    case TObjectKind::Form:
    case TObjectKind::List:
    case TObjectKind::Grid:
    case TObjectKind::Label:
    case TObjectKind::Anime:
      return true;
    default:
      return false;
  }
}

TPixel ColorOfNode(const TNodeRef& node) {
  const auto color = node ? ColorValue(node->Value()) : std::nullopt;
  return PixelOfColor(color && *color >= 0 && *color <= 0xFFFFFF ? static_cast<std::uint32_t>(*color) : 0);
}

}  // namespace

bool IsImageObject(const TObjNode& node) {
  return node.KindIndex == static_cast<std::int32_t>(TObjectKind::Image) ||
         node.KindIndex == static_cast<std::int32_t>(TObjectKind::Form);
}

TDrawingService& Drawing(TEngine& engine) { return engine.Host().Drawing(); }

TObjectControl* MainTarget(TEngine& engine) {
  const TObjNode* main = engine.State().Objects.Filled(0);
  return main != nullptr ? main->Control.get() : nullptr;
}

const TObjNode* DrawingObjectNamed(TEngine& engine, std::string_view name) {
  const TYuraBase& state = engine.State();
  return ObjectOfWord(state, state.Words.FindNode(name, false));
}

TObjectControl* SurfaceTarget(TEngine& engine, std::string_view name, std::string_view missing) {
  if (name == kSore) return MainTarget(engine);
  const TObjNode* node = DrawingObjectNamed(engine, name);
  if (node == nullptr) engine.Raise(missing, {name});
  return HasSurfaceKind(node->KindIndex) ? node->Control.get() : nullptr;
}

TObjectControl& NamedImage(TEngine& engine, std::string_view name, std::string_view notImage,
                           std::string_view missing) {
  const TObjNode* node = DrawingObjectNamed(engine, name);
  if (node == nullptr) engine.Raise(missing, {name});
  if (!IsImageObject(*node)) engine.Raise(notImage, {name});
  return *node->Control;
}

TObjectControl& ImageWrittenOrValue(TEngine& engine, const std::string& written) {
  const std::string name = Unbackquote(written);
  if (engine.State().Words.FindNode(name, false) != nullptr) return NamedImage(engine, name, kMsgNotCreated);
  return NamedImage(engine, engine.EvalValue(written), kMsgNotCreated);
}

TPixelRect ShapeCorners(TEngine& engine, bool box, bool omitted, const std::string& from, const std::string& to) {
  if (omitted && box) {
    const auto corners = ReadRectangleText(engine, to);
    return {corners[0], corners[1], corners[2], corners[3]};
  }
  const TYuraBase& state = engine.State();
  const auto end = PointArgument(engine, to);
  const auto start = omitted ? std::pair{state.TextX, state.TextY} : PointArgument(engine, from);
  return {start.first, start.second, end.first, end.second};
}

TPen PenSetting(TEngine& engine) {
  const TYuraBase& state = engine.State();
  const auto width = state.PenWidthNode ? ParseInteger(state.PenWidthNode->Value()) : std::nullopt;
  TPen pen;
  pen.Color = ColorOfNode(state.PenColorNode);
  pen.Width = width && *width > 1 ? static_cast<std::int32_t>(std::min<std::int64_t>(*width, 0x7FFFFFFF)) : 1;
  return pen;
}

TPixel BrushSetting(TEngine& engine) { return ColorOfNode(engine.State().BrushColorNode); }

TPixel ColorArgument(TEngine& engine, const THashNode& entry, std::string_view text) {
  const auto color = ColorValue(text);
  if (!color || *color < 0 || *color > 0xFFFFFF) RaiseArgumentError(engine, entry);
  return PixelOfColor(static_cast<std::uint32_t>(*color));
}

std::pair<std::int32_t, std::int32_t> PointArgument(TEngine& engine, std::string_view text) {
  const auto point = ReadPointText(engine, text);
  if (!point) engine.Raise(kMsgBadPoint);
  return *point;
}

void PauseWithEvents(TEngine& engine, std::uint64_t milliseconds) {
  constexpr std::uint64_t kSlice = 10;
  const std::uint64_t end = MonotonicMilliseconds() + milliseconds;
  engine.Host().ProcessEvents();
  for (std::uint64_t now = MonotonicMilliseconds(); now < end && !engine.State().StopRequested;
       now = MonotonicMilliseconds()) {
    SleepMilliseconds(static_cast<std::uint32_t>(std::min(kSlice, end - now)));
    engine.Host().ProcessEvents();
  }
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
  if (width > kMaxPictureSide || height > kMaxPictureSide) throw EPlainError(std::string(kMsgPictureTooLarge));
}

}  // namespace yura
