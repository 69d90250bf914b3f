#include "platform/writelock.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace yura {
namespace {

// The rights that change the file system, by the kernel's interface
// version; reading and executing stay free.
constexpr std::uint64_t kWriteFile = 1ULL << 1;
constexpr std::uint64_t kRemoveDir = 1ULL << 4;
constexpr std::uint64_t kRemoveFile = 1ULL << 5;
constexpr std::uint64_t kMakeAny = (1ULL << 6) | (1ULL << 7) | (1ULL << 8) | (1ULL << 9) | (1ULL << 10) |
                                   (1ULL << 11) | (1ULL << 12);  // char, dir, reg, sock, fifo, block, sym
constexpr std::uint64_t kRefer = 1ULL << 13;     // version 2
constexpr std::uint64_t kTruncate = 1ULL << 14;  // version 3
constexpr std::uint32_t kCreateVersion = 1U << 0;
constexpr int kRulePathBeneath = 1;

struct TRulesetAttributes {
  std::uint64_t HandledAccessFs;
};

struct [[gnu::packed]] TPathBeneath {
  std::uint64_t AllowedAccess;
  std::int32_t ParentFd;
};

int AbiVersion() {
  const long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateVersion);
  return version < 0 ? 0 : static_cast<int>(version);
}

std::uint64_t HandledRights(int version) {
  std::uint64_t rights = kWriteFile | kRemoveDir | kRemoveFile | kMakeAny;
  if (version >= 2) rights |= kRefer;
  if (version >= 3) rights |= kTruncate;
  return rights;
}

// Adds one path to the ruleset with the rights it can carry; false only
// when the kernel refused a path that exists.
bool AddPath(int ruleset, const std::string& path, std::uint64_t rights, bool folder) {
  const int descriptor = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (descriptor < 0) return true;
  struct stat info {};
  bool added = true;
  if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) == folder) {
    // A file carries only the rights that act on the file itself.
    const TPathBeneath rule{folder ? rights : rights & (kWriteFile | kTruncate), descriptor};
    added = ::syscall(SYS_landlock_add_rule, ruleset, kRulePathBeneath, &rule, 0) == 0;
  }
  ::close(descriptor);
  return added;
}

}  // namespace

bool WriteLockAvailable() { return AbiVersion() >= 1; }

bool LockWritesTo(const std::vector<std::string>& nativeFolders, const std::vector<std::string>& nativeFiles) {
  const int version = AbiVersion();
  if (version < 1) return false;
  const std::uint64_t rights = HandledRights(version);
  const TRulesetAttributes attributes{rights};
  const long made = ::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
  if (made < 0) return false;
  const int ruleset = static_cast<int>(made);
  bool complete = true;
  for (const std::string& folder : nativeFolders) complete = AddPath(ruleset, folder, rights, true) && complete;
  for (const std::string& file : nativeFiles) complete = AddPath(ruleset, file, rights, false) && complete;
  const bool locked = complete && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                      ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  ::close(ruleset);
  return locked;
}

}  // namespace yura
