// What a layer that serves other processes asks of the program's event loop:
// to be called when one of its descriptors has something to read.
#pragma once

#include <cstddef>
#include <functional>

namespace yura {

class TDescriptorWatcher {
 public:
  virtual ~TDescriptorWatcher() = default;
  // Calls `ready` from the event loop whenever the descriptor can be read (a
  // connection, data, or the peer's hang-up); the number removes the watch.
  virtual std::size_t WatchDescriptor(int descriptor, std::function<void()> ready) = 0;
  // May be called from inside the descriptor's own `ready`.
  virtual void UnwatchDescriptor(std::size_t id) = 0;
};

}  // namespace yura
