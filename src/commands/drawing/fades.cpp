// 画面フェードアウト and 画面フェードイン: the main window as it is seen,
// dimmed step by step (or brought up from black) on its drawing image, which
// stands in front of the parts while the fade runs.
#include <algorithm>

#include "commands/drawing/handlers.h"
#include "commands/drawing/raster/effects.h"
#include "commands/drawing/targets.h"
#include "commands/registry/dispatch.h"
#include "engine/engine.h"
#include "engine/numbers.h"

namespace yura {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr int kLevelStep = 10;
constexpr std::int64_t kLongestStepWait = std::int64_t{1} << 40;

// Each byte of the picture above `level` lowered to it; the last step of a
// fade-in (level past 255) shows the picture itself.
void ShowStep(TEngine& engine, TObjectControl& main, const TPicture& picture, int level, std::int64_t speed) {
  TDrawingService& drawing = Drawing(engine);
  const TPixelView view = drawing.Pixels(main);
  CopyPixels(view, 0, 0, picture.View());
  if (level < 255) CapLevels(view, level);
  drawing.Changed(main);
  drawing.Refresh();
  // (speed + 1) times 2 ms.
  if (speed > 0) PauseWithEvents(engine, static_cast<std::uint64_t>(2 * (std::min(speed, kLongestStepWait) + 1)));
}

// Fading out takes the levels 255, 245, ... 5; fading in 0, 10, ... 250 and
// then the picture itself, so that the fade ends on what was there (lifting
// every byte below the level instead would end on white).
void Fade(TEngine& engine, bool in) {
  const auto speed = TruncateToInt64(engine.PopNumber()).value_or(0);
  TObjectControl* main = MainTarget(engine);
  if (main == nullptr) return;
  TDrawingService& drawing = Drawing(engine);
  const TPicture seen = drawing.MainWindowPicture();
  drawing.ClearMainWindow(kWhite);
  drawing.Replace(*main, TPicture::CopyOf(seen.View()));
  drawing.SetMainImageInFront(true);
  const TYuraBase& state = engine.State();
  if (in) {
    for (int level = 0; level < 255 && !state.StopRequested; level += kLevelStep)
      ShowStep(engine, *main, seen, level, speed);
    ShowStep(engine, *main, seen, 255, 0);
  } else {
    for (int level = 255; level > 0 && !state.StopRequested; level -= kLevelStep)
      ShowStep(engine, *main, seen, level, speed);
  }
  drawing.SetMainImageInFront(false);
  drawing.Refresh();
}

void FadeOut(TEngine& engine, THashNode&) { Fade(engine, false); }
void FadeIn(TEngine& engine, THashNode&) { Fade(engine, true); }

}  // namespace

void RegisterFadeHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(143, FadeOut);
  dispatcher.Register(144, FadeIn);
}

}  // namespace yura
