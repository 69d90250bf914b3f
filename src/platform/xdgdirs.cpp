#include "platform/xdgdirs.h"

#include <cstdlib>

namespace yura {
namespace {

std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  std::string path(value);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string BelowHome(const char* relative) {
  const std::string home = AbsoluteVariable("HOME");
  return home.empty() ? std::string() : (home == "/" ? std::string() : home) + "/" + relative;
}

}  // namespace

std::string XdgConfigHome() {
  const std::string set = AbsoluteVariable("XDG_CONFIG_HOME");
  return set.empty() ? BelowHome(".config") : set;
}

std::string XdgDataHome() {
  const std::string set = AbsoluteVariable("XDG_DATA_HOME");
  return set.empty() ? BelowHome(".local/share") : set;
}

std::string XdgRuntimeDir() { return AbsoluteVariable("XDG_RUNTIME_DIR"); }

}  // namespace yura
