#include "commands/network/netstate.h"

#include "commands/network/ftpsession.h"
#include "commands/network/tcppeer.h"
#include "commands/network/transfer.h"

namespace yura {

TNetworkState::TNetworkState(THost& host) : host_(host) {
  sourceId_ = host_.EventSources().Add([this] { return Armed(); });
}

TNetworkState::~TNetworkState() {
  host_.EventSources().Remove(sourceId_);
  // The sockets go before the sources they would report to.
  if (Server) Server->Peers.clear();
  Server.reset();
  Client.reset();
}

bool TNetworkState::Armed() const {
  if (Client && Client->Peer && Client->Peer->Socket) {
    const TTcpConnection::TState socket = Client->Peer->Socket->State();
    if (socket == TTcpConnection::TState::Connecting || socket == TTcpConnection::TState::Connected) return true;
  }
  return Server && Server->Socket && Server->Socket->Listening();
}

TNetworkState& NetworkOf(TYuraBase& state) {
  if (!state.Network) state.Network = std::make_unique<TNetworkState>(state.Host());
  return static_cast<TNetworkState&>(*state.Network);
}

const std::string& PresetValue(const TNodeRef& node) {
  static const std::string empty;
  return node ? node->Value() : empty;
}

}  // namespace yura
