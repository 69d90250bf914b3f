// The debugger the engine reports to. The engine stays free of any toolkit:
// the program around it gives a TDebugger (the debug window, or its console
// form on the standard streams), and the engine opens it over the suspended
// script at a line stop, for DEBUG, SHOW of a word, an emptied ログる memo,
// the error window's debug button and an editor's "pause".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yura {

class TEngine;

// What opened the debugger.
enum class TDebugOccasion { LineStop, Command, Word, Log, ErrorWindow, Editor };

class TDebugger {
 public:
  virtual ~TDebugger() = default;
  // Shows the debug window modally while the script waits; its continue and
  // step buttons set LineStop. True when the user chose 実行中断: the caller
  // then closes the main window.
  virtual bool Show(TEngine& engine, TDebugOccasion occasion) = 0;
  // The memo dialog of ログる with its caption: the text as the user closed
  // it, nothing when cancelled.
  virtual std::optional<std::string> ShowLog(std::string_view caption, std::string_view text) = 0;
};

// Opens the debugger; when the user aborts there, the main window is asked to
// close (its end handler runs as for every close request). True on abort.
bool OpenDebugger(TEngine& engine, TDebugOccasion occasion);

// The line-stop hook: the executor calls it after a sentence ended by a line
// end while LineStop is set. Kept out of line so that the executor pays one
// test of the flag per line when no one debugs.
void StopAtLineEnd(TEngine& engine);

}  // namespace yura
