// DDE between the runtime processes of one user, over local sockets. A
// server serves one topic of a service (a program's name); each one listens
// on a socket of its own in a folder only the user can enter
// ($XDG_RUNTIME_DIR/yurahosi-dde/, else yurahosi-dde-UID in the temporary
// folder). A client links to the server of a service and topic that started
// last, sends one command text and waits, for a bounded time, for the
// server to take it.
//
// On the wire every message is a frame: a 4-byte length (low byte first) of
// what follows, a kind byte and its data. The client sends 'L' with
// "service\0topic"; the server answers 'K' (linked) or 'N' (not this one).
// The client sends 'X' with the command text; the server answers 'A' once it
// has taken it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptorwatch.h"

namespace yura {

// The folder of the sockets (a native path ending in "/"), made with mode
// 0700 when missing; empty when it cannot be made or belongs to someone
// else.
std::string DdeSocketFolder();

// The service name of this process: its executable's name without the
// extension.
std::string OwnDdeServiceName();

class TDdeServer {
 public:
  // Called with the command text of every execute request, from the event
  // loop, after the request has been answered.
  using TRequestHandler = std::function<void(std::string text)>;

  explicit TDdeServer(TDescriptorWatcher& watcher) : watcher_(watcher) {}
  ~TDdeServer();
  TDdeServer(const TDdeServer&) = delete;
  TDdeServer& operator=(const TDdeServer&) = delete;

  // Starts serving the topic; false when the socket cannot be made.
  bool Listen(std::string_view sjisService, std::string_view sjisTopic, TRequestHandler handler);
  bool Listening() const { return listener_ >= 0; }

  // Limits that keep a misbehaving peer from holding the server.
  static constexpr std::size_t kMaxConnections = 32;
  static constexpr std::size_t kMaxFrame = 16 * 1024 * 1024;

 private:
  struct TConnection {
    int Descriptor = -1;
    std::size_t Watch = 0;
    std::string Received;
    bool Linked = false;
  };
  void Accept();
  void Receive(TConnection* connection);
  void Drop(TConnection* connection);

  TDescriptorWatcher& watcher_;
  std::string service_, topic_;  // Shift_JIS, as served
  std::string socketPath_;
  int listener_ = -1;
  std::size_t listenerWatch_ = 0;
  std::vector<std::unique_ptr<TConnection>> connections_;
  TRequestHandler handler_;
};

// How a client waits: `pump` lets the program's events run between looks
// (a server of the same process answers from there); `cancelled` ends the
// wait early.
struct TDdeWait {
  std::uint32_t AnswerMilliseconds = 5000;
  std::function<void()> Pump;
  std::function<bool()> Cancelled;
};

class TDdeConversation {
 public:
  TDdeConversation() = default;
  ~TDdeConversation();
  TDdeConversation(const TDdeConversation&) = delete;
  TDdeConversation& operator=(const TDdeConversation&) = delete;

  // Links to the newest server of the service and topic; false when none
  // answers.
  bool Link(std::string_view sjisService, std::string_view sjisTopic, const TDdeWait& wait);
  // Sends the command text; true once the server has taken it.
  bool Execute(std::string_view text, const TDdeWait& wait);
  void Close();

 private:
  int descriptor_ = -1;
};

}  // namespace yura
