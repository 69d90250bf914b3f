// One TCP connection of the script as the TCP commands see it: the socket,
// the 「address,host」 text of the peer and the bytes handed to the script's
// events that it has not taken yet. When they reach the limit the socket is
// not read any more (the peer waits) until the script has taken them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "commands/network/netservice.h"
#include "core/hash.h"

namespace yura {

class TEngine;

inline constexpr std::size_t kMaxUnreadBytes = 16 * 1024 * 1024;

struct TTcpPeer {
  std::unique_ptr<TTcpConnection> Socket;
  std::string Address;
  std::string Host;
  std::size_t Unread = 0;  // bytes in events that have not run yet
  bool Paused = false;

  std::string Sender() const { return Address + "," + Host; }
};

// Reads what arrived (as much as the limit allows) and hands it to the
// script: TCP文字列 and TCP送信元 are set when `label` runs, or at once when
// there is no label. `drain` reads everything left, whatever the limit
// (the peer has gone).
void DeliverArrival(TEngine& engine, const std::shared_ptr<TTcpPeer>& peer, const TNodeRef& label, bool drain);

// The label a receive or connect setting names: empty clears it; a word that
// is not a label raises the undefined-label error.
TNodeRef PopEventLabel(TEngine& engine);

// TCPポート as a port, or the port of TCPサービス名 when TCPポート is 0.
std::uint16_t ScriptPort(TEngine& engine);

struct TTcpClient {
  std::shared_ptr<TTcpPeer> Peer;  // made by the first TCP接続, kept
  TNodeRef ReceiveLabel;
};

struct TTcpServerState {
  std::unique_ptr<TTcpServer> Socket;
  // The connections in the order they came, each with its 「address,host」.
  std::vector<std::shared_ptr<TTcpPeer>> Peers;
  TNodeRef ReceiveLabel;
  TNodeRef ConnectLabel;
};

}  // namespace yura
