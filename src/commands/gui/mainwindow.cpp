// The commands on the main window 母艦: showing it, its window states, full
// screen, its border style, the program's icon, and カーソル表示.
#include "commands/files/filenames.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/partcommands.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "platform/filesystem.h"

namespace yura {
namespace {

// The icon made of an イメージ's picture, in the run's private folder.
constexpr std::string_view kIconFileName = "yurahosi-icon.ico";

TObjectControl* MainControl(TEngine& engine) {
  const TObjNode* main = engine.State().Objects.GetItem(0);
  return main != nullptr ? main->Control.get() : nullptr;
}

TWindowActions* MainWindow(TEngine& engine) { return ActionsOf<TWindowActions>(MainControl(engine)); }

void SetMainBorder(TEngine& engine, std::int64_t style) {
  if (TObjectControl* main = MainControl(engine)) {
    TPropertyValue value;
    value.Number = style;
    main->Set(TProperty::Style, value);
  }
}

constexpr std::int64_t kSizeableBorder = 2;

void ShowMain(TEngine& engine, THashNode&) {
  if (auto* main = MainWindow(engine)) main->ShowAndActivate();
}

void MaximizeMain(TEngine& engine, THashNode&) {
  if (auto* main = MainWindow(engine)) main->SetWindowState(TWindowState::Maximized);
}

void MinimizeMain(TEngine& engine, THashNode&) {
  auto* main = MainWindow(engine);
  if (main == nullptr) return;
  main->SetWindowState(TWindowState::Normal);
  SetMainBorder(engine, kSizeableBorder);
  main->SetWindowState(TWindowState::Minimized);
}

void RestoreMain(TEngine& engine, THashNode&) {
  auto* main = MainWindow(engine);
  if (main == nullptr) return;
  main->SetWindowState(TWindowState::Normal);
  engine.Host().Gui().StepCursor(true);
  main->SetStayOnTop(false);
  SetMainBorder(engine, kSizeableBorder);
}

void FullScreenMain(TEngine& engine, THashNode&) {
  if (auto* main = MainWindow(engine)) main->ShowFullScreen();
}

void SetMainStyle(TEngine& engine, THashNode&) { SetMainBorder(engine, PopTruncated(engine)); }

void ShowCursor(TEngine& engine, THashNode&) { engine.Host().Gui().StepCursor(engine.PopNumber() != 0); }

// An icon file (a container member stands in for it), else the picture of an
// イメージ saved as an icon in the run's private folder.
void MainIcon(TEngine& engine, THashNode&) {
  TYuraBase& state = engine.State();
  const std::string value = engine.PopValue();
  const std::string path = ResolveForReading(engine, value);
  std::string iconPath;
  if (FileExists(path)) {
    iconPath = path;
  } else if (const TObjNode* node = ObjectOfWord(state, state.Words.FindNode(value, false));
             node != nullptr && node->KindIndex == static_cast<std::int32_t>(TObjectKind::Image)) {
    const std::string bytes = engine.Host().Gui().IconFileOf(*node->Control);
    if (!bytes.empty() && !state.TempFolder.Path().empty()) {
      RemoveFile(state.TempFolder.Path() + std::string(kIconFileName));
      iconPath = state.TempFolder.CreateFile(kIconFileName, bytes);
    }
  }
  try {
    if (iconPath.empty()) throw EPlainError(std::string(kMsgFileReadWrite));
    engine.Host().Gui().SetApplicationIcon(iconPath);
  } catch (const EPlainError&) {
    state.RaiseFormatted(FormatMessage(kMsgFileReadWrite, {path}));
  }
}

}  // namespace

void RegisterMainWindowHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(352, ShowMain);
  dispatcher.Register(306, MaximizeMain);
  dispatcher.Register(307, MinimizeMain);
  dispatcher.Register(308, RestoreMain);
  dispatcher.Register(328, FullScreenMain);
  dispatcher.Register(315, MainIcon);
  dispatcher.Register(348, ShowCursor);
  dispatcher.Register(381, SetMainStyle);
}

}  // namespace yura
