// What the network commands keep for the run (inside the interpreter state):
// the FTP connection, the HTTP cookies, the TCP client and server with their
// labels, and the connection state text of TCP接続状態.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/yurabase.h"

namespace yura {

class TCurlSession;
class TFtpSession;
struct TTcpClient;
struct TTcpServerState;

class TNetworkState final : public TOwnedState {
 public:
  explicit TNetworkState(THost& host);
  ~TNetworkState() override;

  // Held while a command uses them, so that a command run from an event
  // during a transfer cannot take them away underneath it.
  std::shared_ptr<TFtpSession> Ftp;
  std::shared_ptr<TCurlSession> Http;  // cookies live as long as the run

  std::unique_ptr<TTcpClient> Client;
  std::unique_ptr<TTcpServerState> Server;
  std::string ConnectionState;

 private:
  // An idle run waits while the client is connected or the server listens.
  bool Armed() const;

  THost& host_;
  std::size_t sourceId_ = 0;
};

TNetworkState& NetworkOf(TYuraBase& state);

// The value of a preset word (メールホスト, FTPホスト, ...), "" when missing.
const std::string& PresetValue(const TNodeRef& node);

}  // namespace yura
