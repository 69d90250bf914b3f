#include "packed/commandline.h"

#include <algorithm>

#include "core/format.h"
#include "packed/messages.h"

namespace yura {
namespace {

struct TOptionRule {
  std::string_view Name;
  bool TakesValue;
  bool EndsOptions;  // its value names the script
};

constexpr TOptionRule kOptionRules[] = {
    {"-debug", false, false},    {"-linestop", false, false}, {"-run", false, false},
    {"-security", true, false},  {"-resource", true, false},  {"-runtime", true, true},
};

const TOptionRule* FindRule(std::string_view name) {
  for (const TOptionRule& rule : kOptionRules)
    if (rule.Name == name) return &rule;
  return nullptr;
}

}  // namespace

bool TCommandLine::Has(std::string_view name) const {
  return std::any_of(Options.begin(), Options.end(), [&](const TRuntimeOption& o) { return o.Name == name; });
}

TCommandLine ReadCommandLine(const std::vector<std::string>& parameters) {
  TCommandLine line;
  auto refuse = [&](std::string_view message, const std::string& option) {
    line.Request = TRuntimeRequest::UsageError;
    line.Problem = FormatMessage(message, {option});
    line.Options.clear();
    line.ScriptIndex = 0;
    return line;
  };
  for (std::size_t i = 1; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    if (parameter.empty() || parameter[0] != '-') {
      line.ScriptIndex = i;
      return line;
    }
    if (parameter == "--") {
      // Ends the options, so that a script whose name begins with "-" can be named.
      if (i + 1 < parameters.size()) line.ScriptIndex = i + 1;
      return line;
    }
    if (parameter == "--help" || parameter == "--version") {
      line.Request = parameter == "--help" ? TRuntimeRequest::Help : TRuntimeRequest::Version;
      return line;
    }
    const TOptionRule* rule = FindRule(parameter);
    if (rule == nullptr) return refuse(kMsgUnknownOption, parameter);
    TRuntimeOption option{parameter, {}};
    if (rule->TakesValue) {
      // The value is the next parameter, whatever it looks like.
      if (i + 1 >= parameters.size()) return refuse(kMsgOptionNeedsValue, parameter);
      option.Value = parameters[++i];
    }
    line.Options.push_back(std::move(option));
    if (rule->EndsOptions) {
      line.ScriptIndex = i;
      return line;
    }
  }
  return line;
}

}  // namespace yura
