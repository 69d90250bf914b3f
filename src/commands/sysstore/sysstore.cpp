#include "commands/sysstore/sysstore.h"

#include "commands/registry/families.h"

namespace yura {

void RegisterSystemStoreHandlers(TDispatcher& dispatcher) {
  RegisterRegistryHandlers(dispatcher);
  RegisterAssociationHandlers(dispatcher);
  RegisterIniHandlers(dispatcher);
  RegisterSharedBlockHandlers(dispatcher);
  RegisterDdeHandlers(dispatcher);
}

}  // namespace yura
