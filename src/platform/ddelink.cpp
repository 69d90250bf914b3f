#include "platform/ddelink.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/xdgdirs.h"

namespace yura {
namespace {

constexpr char kLink = 'L', kLinked = 'K', kNotLinked = 'N', kExecute = 'X', kAccepted = 'A';
constexpr int kPollSliceMilliseconds = 10;

std::string Hex(std::uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

// The sockets of one service and topic share a prefix: a hash of the names
// (the names themselves may be long and hold anything). The server checks
// the names again when a client links.
std::string SocketPrefix(std::string_view sjisService, std::string_view sjisTopic) {
  std::uint64_t hash = 14695981039346656037ull;
  const std::string names = AsciiFoldedUtf8(sjisService) + '\0' + AsciiFoldedUtf8(sjisTopic);
  for (const char c : names) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return Hex(hash, 16) + "-";
}

std::uint64_t RealTimeNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

bool FillAddress(sockaddr_un& address, const std::string& path) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string Frame(char kind, std::string_view data) {
  const std::size_t length = data.size() + 1;
  std::string frame;
  frame.reserve(4 + length);
  for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((length >> shift) & 0xFF);
  frame += kind;
  frame.append(data);
  return frame;
}

// The length a frame announces, when its 4 bytes have arrived.
std::size_t FrameLength(std::string_view received) {
  std::size_t length = 0;
  for (int i = 3; i >= 0; --i)
    length = (length << 8) | static_cast<unsigned char>(received[static_cast<std::size_t>(i)]);
  return length;
}

// --- Client side: waiting with the program's events running ---

class TDeadline {
 public:
  explicit TDeadline(const TDdeWait& wait) : wait_(wait), end_(MonotonicMilliseconds() + wait.AnswerMilliseconds) {}
  // Waits for the descriptor for a slice; false once the time is up or the
  // wait was cancelled.
  bool WaitFor(int descriptor, short events, short& revents) {
    for (;;) {
      if (wait_.Cancelled && wait_.Cancelled()) return false;
      const std::uint64_t now = MonotonicMilliseconds();
      if (now >= end_) return false;
      const int slice =
          wait_.Pump ? kPollSliceMilliseconds : static_cast<int>(std::min<std::uint64_t>(end_ - now, 1000));
      pollfd entry{descriptor, events, 0};
      const int ready = ::poll(&entry, 1, slice);
      if (ready > 0) {
        revents = entry.revents;
        return true;
      }
      if (ready < 0 && errno != EINTR) return false;
      if (wait_.Pump) wait_.Pump();
    }
  }

 private:
  const TDdeWait& wait_;
  std::uint64_t end_;
};

bool SendAll(int descriptor, std::string_view bytes, TDeadline& deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      short revents = 0;
      if (!deadline.WaitFor(descriptor, POLLOUT, revents) || (revents & (POLLERR | POLLHUP)) != 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

// The kind byte of the next frame from the server (its data is not needed);
// 0 when none comes in time.
char ReceiveAnswer(int descriptor, TDeadline& deadline) {
  std::string received;
  for (;;) {
    if (received.size() >= 5) return FrameLength(received) == 1 ? received[4] : 0;
    short revents = 0;
    if (!deadline.WaitFor(descriptor, POLLIN, revents)) return 0;
    char buffer[16];
    const ssize_t count = ::recv(descriptor, buffer, 5 - received.size(), MSG_DONTWAIT);
    if (count > 0) {
      received.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return 0;
    }
  }
}

struct TCandidate {
  std::string Path;
  std::string Stamp;
  pid_t Pid = 0;
};

// The sockets of the service and topic, the newest first.
std::vector<TCandidate> Candidates(const std::string& folder, const std::string& prefix) {
  std::vector<TCandidate> found;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return found;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash != 16) continue;
    found.push_back({folder + std::string(name), std::string(rest.substr(0, dash)),
                     static_cast<pid_t>(std::atol(std::string(rest.substr(dash + 1)).c_str()))});
  }
  ::closedir(directory);
  std::sort(found.begin(), found.end(), [](const TCandidate& a, const TCandidate& b) { return a.Stamp > b.Stamp; });
  return found;
}

bool ProcessGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string DdeSocketFolder() {
  std::string folder = XdgRuntimeDir();
  if (!folder.empty()) {
    folder += "/yurahosi-dde";
  } else {
    const char* temporary = std::getenv("TMPDIR");
    folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += "/yurahosi-dde-" + std::to_string(::geteuid());
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Only a real folder of our own, closed to everybody else, is used.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return {};
  struct stat info {};
  bool usable = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
  if (usable && (info.st_mode & 077) != 0) usable = ::fchmod(descriptor, 0700) == 0;
  ::close(descriptor);
  return usable ? folder + "/" : std::string();
}

std::string OwnDdeServiceName() {
  std::string name(FileNamePart(RuntimeExecutablePath()));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// --- Server ---

TDdeServer::~TDdeServer() {
  while (!connections_.empty()) Drop(connections_.back().get());
  if (listener_ >= 0) {
    watcher_.UnwatchDescriptor(listenerWatch_);
    ::close(listener_);
    ::unlink(socketPath_.c_str());
  }
}

bool TDdeServer::Listen(std::string_view sjisService, std::string_view sjisTopic, TRequestHandler handler) {
  if (listener_ >= 0) return false;
  const std::string folder = DdeSocketFolder();
  if (folder.empty()) return false;
  const std::string path =
      folder + SocketPrefix(sjisService, sjisTopic) + Hex(RealTimeNanoseconds(), 16) + "-" + std::to_string(::getpid());
  sockaddr_un address{};
  if (!FillAddress(address, path)) return false;
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener < 0) return false;
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0) {
    ::close(listener);
    return false;
  }
  listener_ = listener;
  socketPath_ = path;
  service_.assign(sjisService);
  topic_.assign(sjisTopic);
  handler_ = std::move(handler);
  listenerWatch_ = watcher_.WatchDescriptor(listener_, [this] { Accept(); });
  return true;
}

void TDdeServer::Accept() {
  for (;;) {
    const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) return;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool ours = ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
    if (!ours || connections_.size() >= kMaxConnections) {
      ::close(descriptor);
      continue;
    }
    auto connection = std::make_unique<TConnection>();
    connection->Descriptor = descriptor;
    TConnection* raw = connection.get();
    connection->Watch = watcher_.WatchDescriptor(descriptor, [this, raw] { Receive(raw); });
    connections_.push_back(std::move(connection));
  }
}

void TDdeServer::Drop(TConnection* connection) {
  watcher_.UnwatchDescriptor(connection->Watch);
  ::close(connection->Descriptor);
  std::erase_if(connections_, [connection](const auto& held) { return held.get() == connection; });
}

void TDdeServer::Receive(TConnection* connection) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::recv(connection->Descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count > 0) {
      connection->Received.append(buffer, static_cast<std::size_t>(count));
      if (connection->Received.size() > kMaxFrame + 8) return Drop(connection);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return Drop(connection);  // the peer went away, perhaps in the middle of a frame
  }
  std::string& received = connection->Received;
  auto answer = [connection](char kind) {
    const std::string frame = Frame(kind, {});
    return ::send(connection->Descriptor, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(frame.size());
  };
  while (received.size() >= 4) {
    const std::size_t length = FrameLength(received);
    if (length == 0 || length > kMaxFrame + 1) return Drop(connection);
    if (received.size() < 4 + length) return;
    const char kind = received[4];
    std::string data = received.substr(5, length - 1);
    received.erase(0, 4 + length);
    if (kind == kLink && !connection->Linked) {
      const std::size_t split = data.find('\0');
      const bool ours = split != std::string::npos &&
                        AsciiFoldedUtf8(std::string_view(data).substr(0, split)) == AsciiFoldedUtf8(service_) &&
                        AsciiFoldedUtf8(std::string_view(data).substr(split + 1)) == AsciiFoldedUtf8(topic_);
      if (!answer(ours ? kLinked : kNotLinked) || !ours) return Drop(connection);
      connection->Linked = true;
      continue;
    }
    if (kind == kExecute && connection->Linked) {
      const bool taken = answer(kAccepted);
      Drop(connection);
      // The handler may run script code: nothing of this server is touched
      // after it.
      if (taken && handler_) {
        const TRequestHandler handler = handler_;
        handler(std::move(data));
      }
      return;
    }
    return Drop(connection);
  }
}

// --- Client ---

TDdeConversation::~TDdeConversation() { Close(); }

void TDdeConversation::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool TDdeConversation::Link(std::string_view sjisService, std::string_view sjisTopic, const TDdeWait& wait) {
  Close();
  const std::string folder = DdeSocketFolder();
  if (folder.empty()) return false;
  const std::string request = Frame(kLink, std::string(sjisService) + '\0' + std::string(sjisTopic));
  for (const TCandidate& candidate : Candidates(folder, SocketPrefix(sjisService, sjisTopic))) {
    sockaddr_un address{};
    if (!FillAddress(address, candidate.Path)) continue;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      const int reason = errno;
      ::close(descriptor);
      // A socket left behind by a program that ended is cleared away.
      if ((reason == ECONNREFUSED || reason == ENOENT) && ProcessGone(candidate.Pid)) ::unlink(candidate.Path.c_str());
      continue;
    }
    TDeadline deadline(wait);
    if (SendAll(descriptor, request, deadline) && ReceiveAnswer(descriptor, deadline) == kLinked) {
      descriptor_ = descriptor;
      return true;
    }
    ::close(descriptor);
    if (wait.Cancelled && wait.Cancelled()) return false;
  }
  return false;
}

bool TDdeConversation::Execute(std::string_view text, const TDdeWait& wait) {
  if (descriptor_ < 0 || text.size() >= TDdeServer::kMaxFrame) return false;
  TDeadline deadline(wait);
  const bool taken =
      SendAll(descriptor_, Frame(kExecute, text), deadline) && ReceiveAnswer(descriptor_, deadline) == kAccepted;
  Close();
  return taken;
}

}  // namespace yura
