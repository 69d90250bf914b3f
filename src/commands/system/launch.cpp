#include "commands/system/launch.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/subroutines.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "source/sjis.h"
#include "source/textlines.h"
#include "textutil/inifile.h"

namespace yura {

bool IsScript(std::string_view program) {
  const std::string_view name = FileNamePart(program);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && EqualsIgnoringAsciiCase(name.substr(dot), ".yrh");
}

std::pair<std::string, std::string> SplitCommandLine(std::string_view text) {
  std::string program;
  bool quoted = false;
  std::size_t i = 0;
  for (; i < text.size(); i += CharLengthAt(text, i)) {
    const char c = text[i];
    if (c == '"') {
      if (quoted) {
        ++i;
        break;
      }
      quoted = true;
      continue;
    }
    if (!quoted && c == ' ') break;
    program.append(text.substr(i, CharLengthAt(text, i)));
  }
  return {program, std::string(Trim(text.substr(std::min(i, text.size()))))};
}

std::vector<std::string> RuntimeArguments(TEngine& engine, const std::string& script) {
  const TYuraBase& state = engine.State();
  std::vector<std::string> arguments{RuntimeExecutablePath()};
  if (state.PackedScript && !state.RuntimeMode) arguments.push_back("-run");
  arguments.push_back(script);
  return arguments;
}

std::vector<std::string> CommandLineArguments(TEngine& engine, std::string_view commandLine) {
  auto [program, parameters] = SplitCommandLine(Trim(commandLine));
  std::vector<std::string> arguments;
  if (IsScript(program)) {
    arguments = RuntimeArguments(engine, FindFile(engine, program));
  } else {
    bool namesFolder = false;
    for (std::size_t i = 0; i < program.size(); ++i) namesFolder = namesFolder || IsPathSeparatorAt(program, i);
    if (!namesFolder) {
      // A bare name is looked up like a file the script reads, then on PATH.
      const std::string found = FindFile(engine, program);
      if (found != program || FileExists(program)) program = AbsolutePath(found);
    }
    arguments.push_back(program);
  }
  const std::vector<std::string> more = SplitParameters(parameters);
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace yura
