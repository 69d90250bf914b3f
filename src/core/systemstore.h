// What the registry, INI, shared-memory and DDE commands ask of the program
// around the engine: the event loop watches their sockets, and the main
// window's place is read and set for the saved form position.
#pragma once

#include <cstdint>

#include "platform/descriptorwatch.h"

namespace yura {

// The main window as the form position records it: its state (0 normal,
// 1 minimised, 2 maximised) and the bounds it has, or would have, when
// normal (the outer frame, in pixels).
struct TWindowPlacement {
  std::int32_t State = 0;
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

class TSystemStoreService : public TDescriptorWatcher {
 public:
  virtual TWindowPlacement MainWindowPlacement() = 0;
  // The bounds the window has when normal; a maximised window keeps its state.
  virtual void SetMainWindowBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) = 0;
  virtual void SetMainWindowState(std::int32_t state) = 0;
  // Ends the program's event loop, whatever the close request answered.
  virtual void TerminateApplication() = 0;
};

}  // namespace yura
