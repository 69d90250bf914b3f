#include "platform/sharedmemory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/codepage.h"

namespace yura {
namespace {

constexpr char kMagic[8] = {'Y', 'R', 'H', 'S', 'H', 'M', '0', '1'};
constexpr std::size_t kMaxHolders = 250;
// Names of shared objects are file names in one flat folder.
constexpr std::size_t kMaxObjectName = 250;

struct THolder {
  std::int32_t Pid;
  std::uint32_t Unused;
  std::uint64_t Started;  // the process's start time, so that a reused id is no holder
};

struct THeader {
  char Magic[8];
  std::uint32_t Removed;  // set by the holder that unlinked the name
  std::uint32_t Count;
  THolder Holders[kMaxHolders];
};

constexpr std::size_t kDataOffset = 4096;
static_assert(sizeof(THeader) <= kDataOffset);
constexpr std::size_t kObjectSize = kDataOffset + TSharedBlock::kSize;

// The start time of a process in clock ticks after boot (0 when unknown).
std::uint64_t StartTimeOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold anything; fields follow the last ")".
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // Field 22 is the start time; the first after ")" is field 3.
  for (int index = 3; fields >> field; ++index)
    if (index == 22) return std::strtoull(field.c_str(), nullptr, 10);
  return 0;
}

bool Alive(const THolder& holder) {
  if (holder.Pid <= 0) return false;
  if (::kill(holder.Pid, 0) != 0 && errno == ESRCH) return false;
  const std::uint64_t started = StartTimeOf(holder.Pid);
  return started == 0 || holder.Started == 0 || started == holder.Started;
}

void DropDeadHolders(THeader& header) {
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < header.Count && i < kMaxHolders; ++i)
    if (Alive(header.Holders[i])) header.Holders[kept++] = header.Holders[i];
  header.Count = kept;
}

// The object opened, checked and locked; it unlocks and closes when it goes
// unless kept.
class TLockedObject {
 public:
  TLockedObject(const std::string& name, bool create) {
    if (!Open(name, create)) Close();
  }
  ~TLockedObject() { Close(); }
  TLockedObject(const TLockedObject&) = delete;
  TLockedObject& operator=(const TLockedObject&) = delete;

  bool Ok() const { return mapping_ != nullptr; }
  THeader& Header() { return *static_cast<THeader*>(mapping_); }
  char* Data() { return static_cast<char*>(mapping_) + kDataOffset; }
  // Hands the descriptor and the mapping over, unlocked.
  void Keep(int& descriptor, void*& mapping) {
    ::flock(descriptor_, LOCK_UN);
    descriptor = descriptor_;
    mapping = mapping_;
    descriptor_ = -1;
    mapping_ = nullptr;
  }

 private:
  bool Open(const std::string& name, bool create) {
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    descriptor_ = ::shm_open(name.c_str(), flags, 0600);
    if (descriptor_ < 0) return false;
    struct stat info {};
    // Only a block of our own, private to us, is used.
    if (::fstat(descriptor_, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return false;
    if (::flock(descriptor_, LOCK_EX) != 0) return false;
    if (::fstat(descriptor_, &info) != 0) return false;
    if (info.st_size == 0 && create) {
      if (::ftruncate(descriptor_, kObjectSize) != 0) return false;
      fresh_ = true;
    } else if (info.st_size != static_cast<off_t>(kObjectSize)) {
      return false;
    }
    void* mapping = ::mmap(nullptr, kObjectSize, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
    if (mapping == MAP_FAILED) return false;
    mapping_ = mapping;
    if (fresh_) {
      std::memcpy(Header().Magic, kMagic, sizeof kMagic);
      Header().Removed = 0;
      Header().Count = 0;
      return true;
    }
    return std::memcmp(Header().Magic, kMagic, sizeof kMagic) == 0;
  }

  void Close() {
    if (mapping_ != nullptr) ::munmap(mapping_, kObjectSize);
    if (descriptor_ >= 0) ::close(descriptor_);  // closing lets go of the lock
    mapping_ = nullptr;
    descriptor_ = -1;
  }

  int descriptor_ = -1;
  void* mapping_ = nullptr;
  bool fresh_ = false;
};

}  // namespace

std::string TSharedBlock::ObjectName(std::string_view sjisName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "/yurahosi-" + std::to_string(::geteuid()) + "-";
  for (const char c : SjisToUtf8(sjisName)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '_') {
      name += c;
    } else {
      name += '%';
      name += kHex[byte >> 4];
      name += kHex[byte & 15];
    }
  }
  return name.size() <= kMaxObjectName ? name : std::string();
}

TSharedBlock::~TSharedBlock() { Release(); }

bool TSharedBlock::Hold(std::string_view sjisName) {
  if (descriptor_ >= 0) return false;
  const std::string name = ObjectName(sjisName);
  if (name.empty()) return false;
  // A block removed between our open and our lock is opened again by name.
  for (int attempt = 0; attempt < 8; ++attempt) {
    TLockedObject object(name, true);
    if (!object.Ok()) return false;
    THeader& header = object.Header();
    if (header.Removed != 0) continue;
    DropDeadHolders(header);
    if (header.Count == 0) std::memset(object.Data(), 0, kSize);  // taken over
    if (header.Count >= kMaxHolders) return false;
    header.Holders[header.Count++] = {static_cast<std::int32_t>(::getpid()), 0, StartTimeOf(::getpid())};
    objectName_ = name;
    object.Keep(descriptor_, mapping_);
    return true;
  }
  return false;
}

bool TSharedBlock::Write(std::string_view bytes) {
  if (descriptor_ < 0) return false;
  if (::flock(descriptor_, LOCK_EX) != 0) return false;
  char* data = static_cast<char*>(mapping_) + kDataOffset;
  const std::size_t count = bytes.size() < kSize ? bytes.size() : kSize;
  std::memcpy(data, bytes.data(), count);
  std::memset(data + count, 0, kSize - count);
  ::flock(descriptor_, LOCK_UN);
  return true;
}

std::optional<std::string> TSharedBlock::Read(std::string_view sjisName) {
  const std::string name = ObjectName(sjisName);
  if (name.empty()) return std::nullopt;
  TLockedObject object(name, false);
  if (!object.Ok() || object.Header().Removed != 0) return std::nullopt;
  DropDeadHolders(object.Header());
  if (object.Header().Count == 0) {
    // Left behind by holders that died: nobody can read it any more.
    object.Header().Removed = 1;
    ::shm_unlink(name.c_str());
    return std::nullopt;
  }
  return std::string(object.Data(), kSize);
}

void TSharedBlock::Release() {
  if (descriptor_ < 0) return;
  if (::flock(descriptor_, LOCK_EX) == 0) {
    THeader& header = *static_cast<THeader*>(mapping_);
    const auto self = static_cast<std::int32_t>(::getpid());
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < header.Count && i < kMaxHolders; ++i)
      if (header.Holders[i].Pid != self) header.Holders[kept++] = header.Holders[i];
    header.Count = kept;
    DropDeadHolders(header);
    if (header.Count == 0) {
      header.Removed = 1;
      ::shm_unlink(objectName_.c_str());
    }
  }
  ::munmap(mapping_, kObjectSize);
  ::close(descriptor_);  // and the lock with it
  descriptor_ = -1;
  mapping_ = nullptr;
}

}  // namespace yura
