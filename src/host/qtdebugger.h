// The debugger of the desktop program: the debug window, or in console mode
// its form on the standard streams.
#pragma once

#include <QPointer>
#include <QWidget>

#include "debugger/consoledebugger.h"
#include "debugger/debugger.h"

namespace yura {

class TQtHost;
class TfrmDebug;

class TQtDebugger final : public TDebugger {
 public:
  TQtDebugger(TQtHost& host, bool console, TDialogService& consoleDialogs);
  ~TQtDebugger() override;
  TQtDebugger(const TQtDebugger&) = delete;
  TQtDebugger& operator=(const TQtDebugger&) = delete;

  void SetOwner(QWidget* owner) { owner_ = owner; }

  bool Show(TEngine& engine, TDebugOccasion occasion) override;
  std::optional<std::string> ShowLog(std::string_view caption, std::string_view text) override;

 private:
  TQtHost& host_;
  bool console_;
  TConsoleDebugger consoleDebugger_;
  QPointer<QWidget> owner_;
  // Made at the first stop and kept, with its level box and switches; a
  // child of the main window, which frees it first.
  QPointer<TfrmDebug> window_;
  bool showing_ = false;
};

}  // namespace yura
