// Running a script text in a unit test the way a script file is read.
#pragma once

#include <string>

#include "engine/engine_fixture.h"

namespace yura {

// Runs a script written with LF line ends (the last line ended too).
inline void RunLines(TEngineFixture& f, const std::string& script) {
  std::string text;
  for (char c : script) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") text += "\r\n";
  f.Run(text);
}

// The log the error window was last shown, or "".
inline std::string LastError(const TEngineFixture& f) {
  return f.host.ErrorWindows.empty() ? "" : f.host.ErrorWindows.back();
}

}  // namespace yura
