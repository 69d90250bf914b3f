#include "commands/network/netcommands.h"
#include "commands/registry/families.h"

namespace yura {

void RegisterNetworkHandlers(TDispatcher& dispatcher) {
  RegisterMailSendHandlers(dispatcher);
  RegisterMailReceiveHandlers(dispatcher);
  RegisterFtpHandlers(dispatcher);
  RegisterHttpHandlers(dispatcher);
  RegisterTcpClientHandlers(dispatcher);
  RegisterTcpServerHandlers(dispatcher);
  RegisterIdentityHandlers(dispatcher);
}

}  // namespace yura
