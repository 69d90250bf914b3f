// Where the script comes from: the command line, a default script beside the
// runtime, or (with the container family) a script packed into an executable.
// Pure logic on the interpreter state, so that the parameter walk is tested
// without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/yurabase.h"
#include "packed/commandline.h"

namespace yura {

struct TStartupOutcome {
  // The start could not go on (unreadable start-up file, bad -runtime file, a
  // script text that cannot be converted); the process ends with status 1.
  bool Failed = false;
  // The main window is to be closed before the run (-runtime failure).
  bool CloseWindow = false;
  std::string StartupName;
  // Why the walk did not run a script when the runtime's own options asked
  // for something else (the program answers these before it gets here).
  TRuntimeRequest Request = TRuntimeRequest::Run;
};

// What the runtime answers by itself, before any window opens: --help,
// --version, and the usage errors (an unknown option, an option without its
// value, no script and no default script). Not answered when a script runs.
struct TRuntimeAnswer {
  bool Answered = false;
  int ExitStatus = 0;
  bool ToStandardError = false;
  std::string Text;  // a runtime text (code page 932), lines ended by "\n"
};

// `parameters[0]` is the runtime. A runtime that carries a packed script
// leaves every parameter to its script and answers nothing.
TRuntimeAnswer AnswerRuntimeRequest(const std::vector<std::string>& parameters);

// An installed runtime lies in PREFIX/bin, beside the PREFIX/share/yurahosi
// its installation makes. It keeps its settings (security.ini) in
// $XDG_CONFIG_HOME/yurahosi/ and takes its default script from the current
// folder; a runtime elsewhere (a build tree, a copied program) keeps both
// beside itself.
bool IsInstalledRuntime(std::string_view runtimePath);
std::string DefaultScriptPath(std::string_view runtimePath);
std::string RuntimeSettingsFolder(std::string_view runtimePath);

class TStartup {
 public:
  explicit TStartup(TYuraBase& state) : state_(state) {}

  // The window-creation part of the start: locates and loads the script and
  // fills the start-up fields of the state. `parameters[0]` is the runtime.
  TStartupOutcome Locate(const std::vector<std::string>& parameters);

 private:
  void LocateScript(const std::vector<std::string>& parameters);
  bool LoadPackedScript(const std::string& executable);
  void ParseCommandLine(const std::vector<std::string>& parameters);
  void FindDefaultScript();
  void LoadScriptFile();
  void ComputeScriptPaths();

  TYuraBase& state_;
  TStartupOutcome outcome_;
};

}  // namespace yura
