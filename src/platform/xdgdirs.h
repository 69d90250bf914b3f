// The user's base folders as the freedesktop conventions name them: a
// variable that is unset, empty or not absolute gives the default.
#pragma once

#include <string>

namespace yura {

// Native paths without a trailing "/"; empty when neither the variable nor
// HOME gives one.
std::string XdgConfigHome();  // $XDG_CONFIG_HOME, default ~/.config
std::string XdgDataHome();    // $XDG_DATA_HOME, default ~/.local/share
// $XDG_RUNTIME_DIR; empty when unset (it has no default).
std::string XdgRuntimeDir();

}  // namespace yura
