// The TCP server: TCPサーバー起動, 終了, 接続先列挙, から送信, から切断,
// 受信処理設定, 接続処理設定.
#include <algorithm>
#include <string>

#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/tcppeer.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "engine/events.h"

namespace yura {
namespace {

TTcpServerState& ServerOf(TEngine& engine) {
  TNetworkState& network = NetworkOf(engine.State());
  if (!network.Server) network.Server = std::make_unique<TTcpServerState>();
  return *network.Server;
}

bool SameAsciiText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The first connection whose address is the peer, or whose host name is
// it whatever the case.
std::vector<std::shared_ptr<TTcpPeer>>::iterator FindPeer(TTcpServerState& server, std::string_view peer) {
  return std::find_if(server.Peers.begin(), server.Peers.end(), [&](const std::shared_ptr<TTcpPeer>& candidate) {
    return SameAsciiText(candidate->Address, peer) || SameAsciiText(candidate->Host, peer);
  });
}

void RemovePeer(TEngine& engine, const std::shared_ptr<TTcpPeer>& peer) {
  TNetworkState& network = NetworkOf(engine.State());
  if (!network.Server) return;
  auto& peers = network.Server->Peers;
  peers.erase(std::remove(peers.begin(), peers.end(), peer), peers.end());
}

TTcpHandlers PeerHandlers(TEngine& engine, const std::shared_ptr<TTcpPeer>& peer) {
  const std::weak_ptr<TTcpPeer> weak = peer;
  TTcpHandlers handlers;
  handlers.DataArrived = [&engine, weak] {
    if (const std::shared_ptr<TTcpPeer> owner = weak.lock())
      DeliverArrival(engine, owner, ServerOf(engine).ReceiveLabel, false);
  };
  handlers.Disconnected = [&engine, weak] {
    const std::shared_ptr<TTcpPeer> owner = weak.lock();
    if (!owner) return;
    // The last bytes first, then the connection leaves the list.
    DeliverArrival(engine, owner, ServerOf(engine).ReceiveLabel, true);
    RemovePeer(engine, owner);
  };
  handlers.Error = [&engine, weak](int code) {
    if (weak.lock()) NetworkOf(engine.State()).ConnectionState = std::string(netmsg::kStateError) + std::to_string(code);
  };
  return handlers;
}

void Accept(TEngine& engine, std::unique_ptr<TTcpConnection> socket) {
  TTcpServerState& server = ServerOf(engine);
  auto peer = std::make_shared<TTcpPeer>();
  peer->Socket = std::move(socket);
  // No reverse look-up here: the address stands for the host.
  peer->Address = peer->Socket->PeerAddress();
  peer->Host = peer->Address;
  server.Peers.push_back(peer);
  peer->Socket->SetHandlers(PeerHandlers(engine, peer));
  if (const TNodeRef label = server.ConnectLabel) {
    TYuraBase& state = engine.State();
    TEventVariables variables;
    variables.FamilyWords = [&state, sender = peer->Sender()]() mutable {
      if (state.Tcp.Sender) state.Tcp.Sender->SetValue(std::move(sender));
    };
    engine.Events().PostLabelEvent(label->Position, label->Description, std::move(variables));
  }
}

void CloseServer(TEngine& engine, TTcpServerState& server) {
  if (server.Socket) server.Socket->Close();
  // Dropped connections close after their queued bytes went out.
  server.Peers.clear();
}

void StartServer(TEngine& engine, THashNode&) {
  TNetworkState& network = NetworkOf(engine.State());
  network.ConnectionState = netmsg::kStateStarting;
  TTcpServerState& server = ServerOf(engine);
  CloseServer(engine, server);
  if (!server.Socket)
    server.Socket = engine.Host().Network().CreateTcpServer(
        [&engine](std::unique_ptr<TTcpConnection> socket) { Accept(engine, std::move(socket)); });
  server.ReceiveLabel.reset();
  std::string reason;
  if (!server.Socket->Listen(ScriptPort(engine), reason))
    engine.Raise(std::string(netmsg::kServerStartFailed) + reason);
  network.ConnectionState = netmsg::kStateListening;
}

void StopServer(TEngine& engine, THashNode&) {
  TNetworkState& network = NetworkOf(engine.State());
  if (network.Server) {
    CloseServer(engine, *network.Server);
    network.Server->Socket.reset();
  }
  network.ConnectionState = netmsg::kStateStopped;
  engine.Host().EventSourcesChanged();
}

void ListPeers(TEngine& engine, THashNode&) {
  std::string list;
  if (const auto& server = NetworkOf(engine.State()).Server)
    for (const std::shared_ptr<TTcpPeer>& peer : server->Peers) {
      list += peer->Sender();
      list += "\r\n";
    }
  engine.SetSore(std::move(list), kTagString);
}

// The server of TCPサーバーから送信 and から切断: it must be listening.
TTcpServerState& ActiveServer(TEngine& engine) {
  TNetworkState& network = NetworkOf(engine.State());
  if (!network.Server || !network.Server->Socket || !network.Server->Socket->Listening())
    engine.Raise(netmsg::kServerInactive);
  return *network.Server;
}

void SendToPeer(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  const std::string peer = engine.PopValue();
  if (peer.empty()) engine.Raise(netmsg::kNoPeer);
  TTcpServerState& server = ActiveServer(engine);
  const auto found = FindPeer(server, peer);
  if (found == server.Peers.end() || !(*found)->Socket) return;
  std::string reason;
  if (!(*found)->Socket->Send(text, reason)) engine.Raise(std::string(netmsg::kTcpSendFailed) + reason);
}

void DisconnectPeer(TEngine& engine, THashNode& entry) {
  const std::string peer = engine.PopValue();
  if (peer.empty()) engine.Raise(FormatMessage(netmsg::kNoPeerArgument, {engine.CommandName(entry)}));
  TTcpServerState& server = ActiveServer(engine);
  const auto found = FindPeer(server, peer);
  if (found == server.Peers.end()) return;
  const std::shared_ptr<TTcpPeer> gone = *found;
  server.Peers.erase(found);
  if (gone->Socket) gone->Socket->Disconnect();
}

void SetServerReceiveLabel(TEngine& engine, THashNode&) { ServerOf(engine).ReceiveLabel = PopEventLabel(engine); }

void SetServerConnectLabel(TEngine& engine, THashNode&) { ServerOf(engine).ConnectLabel = PopEventLabel(engine); }

}  // namespace

void RegisterTcpServerHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(361, StartServer);
  dispatcher.Register(362, StopServer);
  dispatcher.Register(363, ListPeers);
  dispatcher.Register(364, SendToPeer);
  dispatcher.Register(405, DisconnectPeer);
  dispatcher.Register(365, SetServerReceiveLabel);
  dispatcher.Register(371, SetServerConnectLabel);
}

}  // namespace yura
