// The sources of events beside the script timer (sockets, servers, conversations,
// a sound that plays once). While one of them is armed, an idle run in console
// mode goes on waiting for it; when the last one lets go, the run may end.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

namespace yura {

class TEventSources {
 public:
  using TProbe = std::function<bool()>;

  // Registers a source that counts as armed while its probe says so; the
  // number it gives back removes it again.
  std::size_t Add(TProbe probe) {
    probes_.emplace(next_, std::move(probe));
    return next_++;
  }
  void Remove(std::size_t id) { probes_.erase(id); }
  bool AnyArmed() const {
    for (const auto& [id, probe] : probes_)
      if (probe()) return true;
    return false;
  }

 private:
  std::map<std::size_t, TProbe> probes_;
  std::size_t next_ = 1;
};

}  // namespace yura
