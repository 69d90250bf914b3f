// The TCP client: TCP接続, TCP切断, TCP接続状態, TCP送信, TCP受信処理設定.
#include <string>

#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/tcppeer.h"
#include "commands/network/transfer.h"
#include "commands/network/netcommands.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr int kConnectTimeoutMs = 20000;
constexpr std::uint32_t kWaitSliceMs = 5;
constexpr std::uint32_t kAfterConnectMs = 5;

std::string ErrorState(int code) { return std::string(netmsg::kStateError) + std::to_string(code); }

TTcpClient& ClientOf(TEngine& engine) {
  TNetworkState& network = NetworkOf(engine.State());
  if (!network.Client) network.Client = std::make_unique<TTcpClient>();
  return *network.Client;
}

// The socket's notifications; they find the client through the state, so a
// socket that was replaced tells nothing.
TTcpHandlers ClientHandlers(TEngine& engine, const std::shared_ptr<TTcpPeer>& peer) {
  const std::weak_ptr<TTcpPeer> weak = peer;
  auto current = [&engine, weak]() -> std::shared_ptr<TTcpPeer> {
    const std::shared_ptr<TTcpPeer> owner = weak.lock();
    TNetworkState& network = NetworkOf(engine.State());
    return owner && network.Client && network.Client->Peer == owner ? owner : nullptr;
  };
  TTcpHandlers handlers;
  handlers.Connected = [&engine, current] {
    if (current()) NetworkOf(engine.State()).ConnectionState = netmsg::kStateConnected;
  };
  handlers.Disconnected = [&engine, current] {
    const std::shared_ptr<TTcpPeer> owner = current();
    if (!owner) return;
    NetworkOf(engine.State()).ConnectionState = netmsg::kStateUnconnected;
    DeliverArrival(engine, owner, NetworkOf(engine.State()).Client->ReceiveLabel, true);
    engine.Host().EventSourcesChanged();
  };
  handlers.DataArrived = [&engine, current] {
    if (const std::shared_ptr<TTcpPeer> owner = current())
      DeliverArrival(engine, owner, NetworkOf(engine.State()).Client->ReceiveLabel, false);
  };
  handlers.Error = [&engine, current](int code) {
    if (!current()) return;
    NetworkOf(engine.State()).ConnectionState = ErrorState(code);
    engine.Host().EventSourcesChanged();
  };
  return handlers;
}

// Waits, with the windows responsive, while `waiting` says so, at most
// `timeoutMs`; false when the time ran out or the run was stopped.
template <typename Condition>
bool WaitWhile(TEngine& engine, int timeoutMs, Condition waiting) {
  const std::uint64_t end = MonotonicMilliseconds() + static_cast<std::uint64_t>(timeoutMs);
  while (waiting()) {
    if (engine.State().StopRequested || MonotonicMilliseconds() >= end) return false;
    engine.Host().ProcessEvents();
    SleepMilliseconds(kWaitSliceMs);
  }
  return true;
}

void Connect(TEngine& engine, THashNode& entry) {
  const std::string host(Trim(engine.PopValue()));
  TTcpClient& client = ClientOf(engine);
  TNetworkState& network = NetworkOf(engine.State());
  // A connection still open is closed first.
  if (client.Peer) {
    if (client.Peer->Socket) client.Peer->Socket->Abort();
    client.Peer.reset();
  }
  if (host.empty()) engine.Raise(FormatMessage(netmsg::kNoConnectTarget, {engine.CommandName(entry)}));
  const std::uint16_t port = ScriptPort(engine);
  auto peer = std::make_shared<TTcpPeer>();
  peer->Socket = engine.Host().Network().CreateTcpClient();
  peer->Host = host;
  peer->Socket->SetHandlers(ClientHandlers(engine, peer));
  client.Peer = peer;
  network.ConnectionState = netmsg::kStateConnecting;
  peer->Socket->Connect(host, port);
  WaitWhile(engine, NetworkTimeoutMs(kConnectTimeoutMs),
            [&] { return NetworkOf(engine.State()).ConnectionState == netmsg::kStateConnecting; });
  TNetworkState& after = NetworkOf(engine.State());
  if (after.ConnectionState == netmsg::kStateConnected && after.Client && after.Client->Peer == peer) {
    peer->Address = peer->Socket->PeerAddress();
    SleepMilliseconds(kAfterConnectMs);
    return;
  }
  const std::string detail =
      after.ConnectionState == netmsg::kStateConnecting ? std::string(netmsg::kTimeUp) : after.ConnectionState;
  if (peer->Socket) peer->Socket->Abort();
  engine.Host().EventSourcesChanged();
  engine.Raise(FormatMessage(netmsg::kConnectError, {host}) + detail);
}

void Disconnect(TEngine& engine, THashNode&) {
  TTcpClient& client = ClientOf(engine);
  const std::shared_ptr<TTcpPeer> peer = client.Peer;
  if (peer && peer->Socket) {
    peer->Socket->Disconnect();
    const bool closed = WaitWhile(engine, NetworkTimeoutMs(kTransferTimeoutMs), [&] {
      return peer->Socket->State() != TTcpConnection::TState::Unconnected;
    });
    if (!closed) peer->Socket->Abort();
  }
  TNetworkState& network = NetworkOf(engine.State());
  if (network.Client && network.Client->Peer == peer) network.Client->Peer.reset();
  network.ConnectionState = netmsg::kStateDisconnected;
  engine.Host().EventSourcesChanged();
}

void ConnectionState(TEngine& engine, THashNode&) {
  engine.SetSore(NetworkOf(engine.State()).ConnectionState, kTagString);
}

void Send(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  TTcpClient& client = ClientOf(engine);
  std::string reason(netmsg::kTcpNotConnected);
  const bool connected = client.Peer && client.Peer->Socket &&
                         client.Peer->Socket->State() == TTcpConnection::TState::Connected;
  if (!connected || !client.Peer->Socket->Send(text, reason))
    engine.Raise(std::string(netmsg::kTcpSendFailed) + reason);
}

void SetReceiveLabel(TEngine& engine, THashNode&) { ClientOf(engine).ReceiveLabel = PopEventLabel(engine); }

}  // namespace

void RegisterTcpClientHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(356, Connect);
  dispatcher.Register(357, Disconnect);
  dispatcher.Register(358, ConnectionState);
  dispatcher.Register(359, Send);
  dispatcher.Register(360, SetReceiveLabel);
}

}  // namespace yura
