// The console form of the debug window, for scripts run over ssh or from an
// editor. Each time the window would be shown, one line 現在の実行行:N goes
// to standard output (N as the window's label shows it), and command lines
// are read from standard input, named by the window's accelerator letters:
//   o        連続実行(&O): LineStop off, the run goes on
//   l        一行毎に実行(&L): LineStop on, the run stops at the next line end
//   c        実行中断(&C): the main window is asked to close
//   e        エディタと同期(&E): the editor is told the line
//   v NAME   NAME's grid row: name, value, type tag, level, tab-separated
//   f        the run-control list, one item a line
//   t        the current memo line with its "k:" prefix
// o, l and c end the stop; the others answer (with nothing for a name the
// grid does not list, or an unknown command) and end the answer with an
// empty line. The end of input acts as o. The grid is the window's as it
// first opens: level 0 and above (それ always), no GUI objects.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "debugger/debugger.h"

namespace yura {

class TDialogService;

class TConsoleDebugger final : public TDebugger {
 public:
  // Where the lines come from and go to (Shift_JIS texts without line ends);
  // the standard streams unless a test says otherwise.
  struct TLines {
    std::function<bool(std::string&)> Read;
    std::function<void(std::string_view)> Write;
  };
  static TLines StandardStreams();

  // The log memo is the console's memo question of `dialogs`.
  explicit TConsoleDebugger(TDialogService& dialogs, TLines lines = StandardStreams())
      : dialogs_(dialogs), lines_(std::move(lines)) {}

  bool Show(TEngine& engine, TDebugOccasion occasion) override;
  std::optional<std::string> ShowLog(std::string_view caption, std::string_view text) override;

 private:
  // Answers one command that does not end the stop.
  void Answer(TEngine& engine, char command, std::string_view argument);

  TDialogService& dialogs_;
  TLines lines_;
};

}  // namespace yura
