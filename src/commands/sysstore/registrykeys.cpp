#include "commands/sysstore/registrykeys.h"

#include "commands/sysstore/messages.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"
#include "platform/paths.h"
#include "source/sjis.h"

namespace yura {

TRegistryState& RegistryOf(TEngine& engine) {
  std::unique_ptr<TOwnedState>& slot = engine.State().Registry;
  if (!slot) slot = std::make_unique<TRegistryState>();
  return static_cast<TRegistryState&>(*slot);
}

std::optional<std::vector<std::string>> KeyNames(std::string_view path) {
  std::vector<std::string> names;
  for (const std::string_view name : PathSegments(path)) {
    if (name.empty()) continue;
    if (name.size() > kMaxKeyNameBytes) return std::nullopt;
    names.emplace_back(name);
  }
  return names;
}

void RaiseStoreFailure(const TRegistryStore& store) {
  throw EPlainError(FormatMessage(kMsgRegistryStore, {FromNativePath(store.NativePath()), store.LastError()}));
}

}  // namespace yura
