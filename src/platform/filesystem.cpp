#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include "core/valuelimit.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace yura {
namespace {

bool Stat(std::string_view sjisPath, struct stat& info) {
  return !sjisPath.empty() && ::stat(ToNativePath(sjisPath).c_str(), &info) == 0;
}

}  // namespace

bool FileExists(std::string_view sjisPath) {
  struct stat info {};
  return Stat(sjisPath, info) && !S_ISDIR(info.st_mode);
}

bool FolderExists(std::string_view sjisPath) {
  struct stat info {};
  return Stat(sjisPath, info) && S_ISDIR(info.st_mode);
}

bool AppendToFile(std::string_view sjisPath, std::string_view bytes) {
  if (sjisPath.empty()) return false;
  std::ofstream out(ToNativePath(sjisPath), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteWholeFile(std::string_view sjisPath, std::string_view bytes) {
  if (sjisPath.empty() || FolderExists(sjisPath)) return false;
  std::ofstream out(ToNativePath(sjisPath), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool RemoveFile(std::string_view sjisPath) {
  return !sjisPath.empty() && ::unlink(ToNativePath(sjisPath).c_str()) == 0;
}

unsigned HighResolutionTicks() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long long nanoseconds =
      static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(now.tv_nsec);
  return static_cast<unsigned>(nanoseconds & 0xFFFFFFFFu);
}

namespace {

// Reads what `descriptor` delivers up to its end, a file of `expected` bytes
// in one piece; false with errno EFBIG past the largest value. A device or a
// pipe may never end, so what arrives is kept in pieces and joined only once
// it is known to fit.
bool ReadToEnd(int descriptor, std::optional<std::size_t> expected, std::string& bytes) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::vector<std::string> pieces;
  std::uint64_t total = 0;
  for (;;) {
    std::string piece(expected ? *expected + 1 : kPiece, '\0');
    expected.reset();
    std::size_t filled = 0;
    bool ended = false;
    while (filled < piece.size() && !ended) {
      const ssize_t got = ::read(descriptor, piece.data() + filled, piece.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      ended = got == 0;
      filled += static_cast<std::size_t>(got);
    }
    piece.resize(filled);
    total += filled;
    if (total > kMaxValueBytes) {
      errno = EFBIG;
      return false;
    }
    pieces.push_back(std::move(piece));
    if (ended) break;
  }
  if (pieces.size() == 1) {
    bytes = std::move(pieces.front());
    if (bytes.capacity() > 2 * bytes.size()) bytes.shrink_to_fit();
    return true;
  }
  bytes.clear();
  bytes.reserve(total);
  for (const std::string& piece : pieces) bytes += piece;
  return true;
}

}  // namespace

bool ReadWholeFile(std::string_view sjisPath, std::string& bytes) {
  struct stat info {};
  if (!Stat(sjisPath, info) || S_ISDIR(info.st_mode)) return false;
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kMaxValueBytes) {
    errno = EFBIG;
    return false;
  }
  const int descriptor = ::open(ToNativePath(sjisPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  std::optional<std::size_t> expected;
  if (S_ISREG(info.st_mode)) expected = static_cast<std::size_t>(info.st_size);
  const bool read = ReadToEnd(descriptor, expected, bytes);
  const int error = errno;
  ::close(descriptor);
  errno = error;
  return read;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return WithTrailingSeparator(FromNativePath(buffer.data()));
}

bool ChangeCurrentFolder(std::string_view sjisFolder) {
  return !sjisFolder.empty() && ::chdir(ToNativePath(sjisFolder).c_str()) == 0;
}

std::string RuntimeExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return FromNativePath(std::string(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? FromNativePath(value) : std::string();
}

}  // namespace yura
