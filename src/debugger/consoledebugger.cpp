#include "debugger/consoledebugger.h"

#include "commands/sysstore/dderequests.h"
#include "debugger/debugview.h"
#include "engine/engine.h"
#include "platform/console.h"
#include "platform/dialogservice.h"
#include "source/textlines.h"

namespace yura {

TConsoleDebugger::TLines TConsoleDebugger::StandardStreams() {
  return {[](std::string& line) { return ReadConsoleLine(line); },
          [](std::string_view line) { WriteConsoleText(TConsoleStream::Output, line, true); }};
}

bool TConsoleDebugger::Show(TEngine& engine, TDebugOccasion) {
  TYuraBase& state = engine.State();
  lines_.Write(TDebugView(state).LineLabel());
  std::string line;
  for (;;) {
    if (!lines_.Read(line)) {
      state.LineStop = false;
      return false;
    }
    const std::string_view command = Trim(line);
    const std::size_t space = command.find(' ');
    const std::string_view word = command.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view() : Trim(command.substr(space));
    const char letter = word.size() == 1 ? static_cast<char>(word[0] | 0x20) : '\0';
    switch (letter) {
      case 'o':
        state.LineStop = false;
        return false;
      case 'l':
        state.LineStop = true;
        return false;
      case 'c':
        return true;
      default:
        Answer(engine, letter, argument);
        lines_.Write({});
    }
  }
}

void TConsoleDebugger::Answer(TEngine& engine, char command, std::string_view argument) {
  const TDebugView view(engine.State());
  switch (command) {
    case 'v':
      if (const auto row = view.GridRow(argument, TGridFilter{}))
        lines_.Write(row->Name + "\t" + EscapeControls(row->Value) + "\t" + row->Type + "\t" + row->Level);
      return;
    case 'f':
      for (const std::string& item : view.FrameItems()) lines_.Write(item);
      return;
    case 't':
      if (const std::string memoLine = view.CurrentMemoLine(); !memoLine.empty()) lines_.Write(memoLine);
      return;
    case 'e':
      ReportLineToEditor(engine);
      return;
    default:
      return;
  }
}

std::optional<std::string> TConsoleDebugger::ShowLog(std::string_view, std::string_view text) {
  return dialogs_.Memo(std::string(text), 0, {});
}

}  // namespace yura
