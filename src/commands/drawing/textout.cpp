// 表示: text written on the main window's image, or appended to the file
// named by 表示出力先; the output position and centring; 画面クリア,
// 描画処理反映 and フォント一覧を取得.
#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/handlers.h"
#include "commands/drawing/targets.h"
#include "commands/files/filenames.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "core/guiobject.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/filesystem.h"
#include "source/scanner.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::size_t kExpandLimit = 4097;
constexpr std::size_t kDrawLimit = 4096;
constexpr std::int32_t kHomePosition = 10;

void AppendToOutputFile(const std::string& file, const std::string& text) {
  if (FileExists(file)) {
    AppendToFile(file, text + "\r\n");
    return;
  }
  std::string content;
  for (std::string_view line : SplitLines(text)) content.append(line).append("\r\n");
  AppendToFile(file, content);
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

void Show(TEngine& engine, THashNode&) {
  TYuraBase& state = engine.State();
  std::string text = engine.PopValue();
  if (state.OutputTargetNode && !state.OutputTargetNode->Value().empty()) {
    const std::string& written = state.OutputTargetNode->Value();
    const std::string file = ResolveForChange(engine, written);
    if (!ConfirmFileAccess(state, file, FormatMessage(kMsgWriteQuestion, {written}))) AppendToOutputFile(file, text);
    return;
  }
  if (text.size() < kExpandLimit)
    text = ExpandTabs(text, TabWidth(engine));
  else
    text.resize(kDrawLimit);
  if (TObjectControl* main = MainTarget(engine)) {
    TTextRequest request;
    request.Lines = LinesOf(text);
    request.X = state.TextX;
    request.Y = state.TextY;
    request.Centred = state.Centering;
    request.Font = TextFontSetting(engine);
    request.Color = TextColorSetting(engine);
    state.TextY = Drawing(engine).DrawText(*main, request);
  }
  if (engine.Host().IsConsoleMode()) engine.Host().WriteTextOutput(text);
}

void MoveTo(TEngine& engine, THashNode&) {
  const auto [x, y] = PointArgument(engine, engine.PopRaw());
  engine.State().TextX = x;
  engine.State().TextY = y;
}

// Without its argument the screen is cleared to the window's own colour.
void ClearScreen(TEngine& engine, THashNode& entry) {
  const bool omitted = engine.State().SoreImplied;
  const std::string color = engine.PopValue();
  TDrawingService& drawing = Drawing(engine);
  drawing.ClearMainWindow(omitted ? drawing.MainWindowColor()
                                  : static_cast<std::int32_t>(ColorOfPixel(ColorArgument(engine, entry, color))));
  engine.State().TextX = engine.State().TextY = kHomePosition;
}

void CentreOn(TEngine& engine, THashNode&) { engine.State().Centering = true; }
void CentreOff(TEngine& engine, THashNode&) { engine.State().Centering = false; }

void Refresh(TEngine& engine, THashNode&) { Drawing(engine).Refresh(); }

void FontList(TEngine& engine, THashNode&) {
  std::string list;
  for (const std::string& name : engine.Host().Gui().FontFamilies()) list.append(name).append("\r\n");
  engine.SetSore(std::move(list), kTagString);
}

}  // namespace

void RegisterTextOutputHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(0, Show);
  dispatcher.Register(1, MoveTo);
  dispatcher.Register(4, ClearScreen);
  dispatcher.Register(29, CentreOn);
  dispatcher.Register(30, CentreOff);
  dispatcher.Register(117, Refresh);
  dispatcher.Register(483, FontList);
}

}  // namespace yura
