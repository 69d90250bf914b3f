// The registry as the commands hold it: the store, opened on first use, and
// the key レジストリ開く opened. The store is shared by the registry
// commands and the file associations.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/yurabase.h"
#include "platform/registrystore.h"

namespace yura {

class TEngine;

class TRegistryState final : public TOwnedState {
 public:
  TRegistryState() : Store(RegistryDatabasePath()) {}

  TRegistryStore Store;
  std::optional<TRegistryKey> OpenKey;
  std::string OpenKeyText;  // the path as the script gave it, for questions
};

TRegistryState& RegistryOf(TEngine& engine);

// The names of a "\"-separated key path (a "\" that is the second byte of a
// character separates nothing; empty names from doubled or outer "\" are
// skipped); nothing when a name is too long to be a key.
std::optional<std::vector<std::string>> KeyNames(std::string_view path);

// Raises the failure of the store itself (locked, damaged, not a
// registry), naming the database file.
[[noreturn]] void RaiseStoreFailure(const TRegistryStore& store);

}  // namespace yura
