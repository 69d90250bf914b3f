#include "debugger/debugger.h"

#include "engine/engine.h"

namespace yura {

bool OpenDebugger(TEngine& engine, TDebugOccasion occasion) {
  const bool aborted = engine.Host().Debugger().Show(engine, occasion);
  if (aborted) {
    // The user ended the run: the end handler that the close runs goes
    // through without stopping again.
    engine.State().LineStop = false;
    engine.Host().CloseMainWindow();
  }
  return aborted;
}

void StopAtLineEnd(TEngine& engine) {
  // A run that is being stopped (the window closes) has nothing to show.
  if (engine.State().StopRequested) return;
  OpenDebugger(engine, TDebugOccasion::LineStop);
}

}  // namespace yura
