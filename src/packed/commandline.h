// The runtime's own options: read from the first parameter up to the
// script's name, which ends them; every parameter after the name belongs to
// the script. Plain logic, so that the walk is tested without a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

enum class TRuntimeRequest {
  Run,         // run a script (or look for the default one)
  Help,        // --help
  Version,     // --version
  UsageError,  // an unknown option, or an option without its value
};

struct TRuntimeOption {
  std::string Name;   // "-debug", "-security", ...
  std::string Value;  // the next parameter, for the options that take one
};

struct TCommandLine {
  TRuntimeRequest Request = TRuntimeRequest::Run;
  // For a usage error: the reason, a runtime message.
  std::string Problem;
  // The options before the script's name, in their order.
  std::vector<TRuntimeOption> Options;
  // The parameter that names the script (the value of -runtime counts);
  // 0 when none is named.
  std::size_t ScriptIndex = 0;

  bool Has(std::string_view name) const;
};

// Walks `parameters` (parameter 0 is the runtime itself).
TCommandLine ReadCommandLine(const std::vector<std::string>& parameters);

}  // namespace yura
