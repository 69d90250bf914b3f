// Pictures to and from the world outside: イメージ保存, 窓キャプチャー and
// アイコン抽出.
#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/raster/bitmapfile.h"
#include "commands/drawing/targets.h"
#include "commands/files/filenames.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/desktop.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/platform_errors.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "guard/fileguard.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace yura {
namespace {

constexpr std::string_view kClipboard = "クリップボード";
constexpr std::string_view kDesktop = "デスクトップ";
constexpr std::string_view kMainWindow = "母艦";
constexpr std::uint32_t kActivationPause = 300;

std::string LowerExtension(std::string_view name) {
  const std::string_view file = FileNamePart(name);
  const std::size_t dot = file.rfind('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

// JPEG圧縮率: 1 to 100, anything else the range error.
int JpegQuality(TEngine& engine) {
  const TNodeRef& node = engine.State().JpegQualityNode;
  const auto quality = node ? ParseInteger(node->Value()) : std::optional<std::int64_t>(100);
  if (!quality || *quality < 1 || *quality > 100) throw EPlainError(std::string(kMsgRangeCheck));
  return static_cast<int>(*quality);
}

// The file's bytes in the format its extension names (JPEG of the quality
// given).
std::string EncodedFile(TEngine& engine, TObjectControl& image, const std::string& extension, int quality) {
  TDrawingService& drawing = Drawing(engine);
  const TPixelView view = drawing.Pixels(image);
  if (extension == ".bmp") return EncodeBitmapFile(view, drawing.Format(image));
  if (extension == ".ico") return EncodeIconFile(view, drawing.Format(image));
  if (extension == ".png") return drawing.EncodePicture(TPicture::CopyOf(view), "png", 0);
  return drawing.EncodePicture(TPicture::CopyOf(view), "jpeg", quality);
}

// The file takes the new bytes whole, or stays as it was.
bool WriteReplacing(const std::string& path, std::string_view bytes) {
  TReplacingFile file;
  return file.Open(path) && file.WriteAt(0, bytes) && file.Commit();
}

void SaveImage(TEngine& engine, THashNode&) {
  const std::string name = PopName(engine);
  const std::string file = engine.PopValue();
  const TObjNode* node = DrawingObjectNamed(engine, name);
  if (node == nullptr) engine.Raise(kMsgNotCreated, {name});
  TObjectControl& image = NamedImage(engine, name, kMsgNotImageToSave);
  TDrawingService& drawing = Drawing(engine);
  if (file == kClipboard) {
    drawing.SetClipboardPicture(TPicture::CopyOf(drawing.Pixels(image)));
    return;
  }
  const std::string path = ResolveForChange(engine, file);
  if (ConfirmFileAccess(engine.State(), path, FormatMessage(kMsgSaveQuestion, {file}))) return;
  const std::string extension = LowerExtension(file);
  const bool jpeg = extension == ".jpg" || extension == ".jpeg";
  if (!jpeg && extension != ".bmp" && extension != ".png" && extension != ".ico")
    engine.Raise(kMsgUnsupportedPicture, {extension});
  const int quality = jpeg ? JpegQuality(engine) : 0;
  std::string bytes;
  try {
    bytes = EncodedFile(engine, image, extension, quality);
  } catch (const EPlainError& error) {
    engine.Raise(FormatMessage(kMsgFileReadWrite, {file}) + error.what());
  }
  if (!WriteReplacing(path, bytes)) engine.Raise(FormatMessage(kMsgFileReadWrite, {file}) + LastErrorText());
}

// The client area of the window with that title (the whole screen for
// デスクトップ) copied to the target at (0,0).
void CaptureWindow(TEngine& engine, THashNode&) {
  const bool omitted = engine.State().SoreImplied;
  const std::string title = engine.PopValue();
  const std::string written = PopName(engine);
  const std::string name = omitted ? std::string(kMainWindow) : written;
  if (SurfaceTarget(engine, name, kMsgNotIdentified) == nullptr) return;
  TDrawingService& drawing = Drawing(engine);
  std::optional<TPicture> picture;
  if (title == kDesktop) {
    picture = drawing.DesktopPicture();
  } else {
    if (!engine.Host().Desktop().ActivateWindow(title)) return;
    PauseWithEvents(engine, kActivationPause);
    picture = drawing.ActiveWindowPicture();
  }
  // Events ran meanwhile: the target is looked up again.
  TObjectControl* target = SurfaceTarget(engine, name, kMsgNotIdentified);
  if (target != nullptr && picture && !picture->Empty()) {
    CopyPixels(drawing.Pixels(*target), 0, 0, picture->View());
    drawing.Changed(*target);
  }
  drawing.ActivateMainWindow();
}

// The picture becomes the icon, or empty when the file has none at that
// index.
void ExtractIconOf(TEngine& engine, THashNode&) {
  const std::string name = PopName(engine);
  const TNumber index = engine.PopNumber();
  const std::string file = engine.PopValue();
  const TObjNode* node = DrawingObjectNamed(engine, name);
  if (node == nullptr) engine.Raise(kMsgNotObject, {name});
  if (node->KindIndex != static_cast<std::int32_t>(TObjectKind::Image))
    engine.Raise(FormatMessage(kMsgNotObject, {name}) + std::string(kMsgIconTargetHint));
  const auto whole = TruncateToInt64(index);
  if (!whole || *whole < 0 || *whole > 0xFFFFFFFFLL) throw EPlainError(std::string(kMsgRangeCheck));
  TDrawingService& drawing = Drawing(engine);
  std::optional<TPicture> icon = drawing.ExtractIcon(ResolveForReading(engine, file), *whole);
  if (icon && !icon->Empty())
    drawing.Replace(*node->Control, std::move(*icon));
  else
    drawing.Clear(*node->Control);
}

}  // namespace

void RegisterImageFileHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(178, SaveImage);
  dispatcher.Register(132, CaptureWindow);
  dispatcher.Register(425, ExtractIconOf);
}

}  // namespace yura
