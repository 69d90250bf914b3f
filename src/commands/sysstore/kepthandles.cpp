#include "commands/sysstore/kepthandles.h"

#include "engine/engine.h"

namespace yura {

TKeptHandles::~TKeptHandles() {
  for (TTopic& topic : Topics) host_.EventSources().Remove(topic.EventSource);
}

TKeptHandles& KeptHandlesOf(TEngine& engine) {
  std::unique_ptr<TOwnedState>& slot = engine.State().DdeServers;
  if (!slot) slot = std::make_unique<TKeptHandles>(engine.Host());
  return static_cast<TKeptHandles&>(*slot);
}

}  // namespace yura
