// The computers that announce themselves on the local network by DNS-SD
// (through the system's Avahi daemon; none when it does not run).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace yura {

// Host names (UTF-8) announcing a workstation or file sharing in `domain`
// (empty: the local domain), gathered until the daemon has told all it
// knows or `timeoutMs` passed. `wait` is called between the looks.
std::vector<std::string> BrowseAnnouncedHosts(const std::string& domain, int timeoutMs,
                                              const std::function<void()>& wait);

}  // namespace yura
