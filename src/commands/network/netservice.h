// What the network commands ask of the program around the engine: the
// progress window of long transfers, TCP sockets and servers, and the names
// the platform knows (the user, the computer, host addresses, the computers
// that announce themselves on the local network). The desktop program gives
// Qt sockets and a progress dialog; tests give a fake.
//
// Socket notifications reach the family from the event loop, never from
// inside a call the family made, so a handler may close or drop the socket
// that notified it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

// Notifications of one TCP connection.
struct TTcpHandlers {
  std::function<void()> Connected;
  std::function<void()> Disconnected;
  // Bytes wait to be read (also sent again after ResumeReading when some do).
  std::function<void()> DataArrived;
  // A socket error, as the language numbers them (10061 refused, ...).
  std::function<void(int code)> Error;
};

// One TCP connection: the client socket, or a peer accepted by a server.
class TTcpConnection {
 public:
  enum class TState { Unconnected, Connecting, Connected, Closing };

  virtual ~TTcpConnection() = default;
  virtual void SetHandlers(TTcpHandlers handlers) = 0;
  // Starts connecting to a host name or an address (IPv4 or IPv6).
  virtual void Connect(const std::string& host, std::uint16_t port) = 0;
  virtual TState State() const = 0;
  // The peer's address: IPv4 peers in dotted form, also behind an IPv6 socket.
  virtual std::string PeerAddress() const = 0;
  // Queues the bytes for sending; false with the reason when it cannot.
  virtual bool Send(std::string_view bytes, std::string& reason) = 0;
  // Up to `maximum` of the bytes received and not read yet.
  virtual std::string Read(std::size_t maximum) = 0;
  virtual std::size_t Available() const = 0;
  // Asks for DataArrived again, from the event loop, when bytes wait.
  virtual void ResumeReading() = 0;
  // Closes after the queued bytes went out; Disconnected follows.
  virtual void Disconnect() = 0;
  // Closes at once.
  virtual void Abort() = 0;
};

class TTcpServer {
 public:
  virtual ~TTcpServer() = default;
  // Listens on every address, IPv4 and IPv6; false with the reason when it
  // cannot.
  virtual bool Listen(std::uint16_t port, std::string& reason) = 0;
  virtual bool Listening() const = 0;
  virtual void Close() = 0;
};

class TNetworkService {
 public:
  virtual ~TNetworkService() = default;

  // --- The progress window (a line on a terminal's standard error in
  // console mode). `stop`, when given, enables the stop button.
  virtual void ShowProgress(std::string_view sjisMessage, std::function<void()> stop) = 0;
  virtual void SetProgressMessage(std::string_view sjisMessage) = 0;
  virtual void SetProgressPosition(int percent) = 0;
  virtual void CloseProgress() = 0;

  // --- TCP.
  virtual std::unique_ptr<TTcpConnection> CreateTcpClient() = 0;
  // A server whose accepted peers are handed to `accepted`.
  virtual std::unique_ptr<TTcpServer> CreateTcpServer(
      std::function<void(std::unique_ptr<TTcpConnection>)> accepted) = 0;
  // The port of a service name (/etc/services), nothing when unknown.
  virtual std::optional<std::uint16_t> ServicePort(std::string_view name) = 0;

  // --- Names (script texts).
  virtual std::string LoginName() = 0;
  virtual std::string ComputerName() = 0;
  // The first IPv4 address of a host in dotted form; nothing when the name
  // is unknown or the resolver does not answer within `timeoutMs`. The
  // window stays responsive meanwhile.
  virtual std::optional<std::string> FirstIPv4(std::string_view sjisHost, int timeoutMs) = 0;
  // The names of the computers that announce themselves (DNS-SD) in a
  // domain; an empty domain is the local one.
  virtual std::vector<std::string> AnnouncedComputers(std::string_view sjisDomain, int timeoutMs) = 0;
};

}  // namespace yura
