#include "commands/network/spool.h"

#include "core/yurabase.h"
#include "platform/filesystem.h"

namespace yura {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

TSpoolFile::~TSpoolFile() {
  if (!path_.empty()) RemoveFile(path_);
}

bool TSpoolFile::Open(TYuraBase& state) {
  static std::uint64_t counter = 0;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt)
    path_ = state.TempFolder.CreateFile("net" + std::to_string(++counter) + ".tmp", "");
  return !path_.empty() && stream_.Open(path_, TOpenMode::ReadWrite);
}

bool TSpoolFile::Write(std::string_view bytes) {
  if (!stream_.Write(bytes)) return false;
  size_ += bytes.size();
  return true;
}

bool TSpoolFile::ReadAll(std::string& bytes) {
  bytes.assign(static_cast<std::size_t>(size_), '\0');
  stream_.Seek(0);
  return stream_.Read(bytes.data(), bytes.size()) == bytes.size();
}

void TSpoolFile::ForEachLine(const std::function<void(std::string_view)>& take) {
  stream_.Seek(0);
  std::string pending;
  std::string chunk(kChunk, '\0');
  bool afterCr = false;
  for (std::size_t got = stream_.Read(chunk.data(), kChunk); got > 0; got = stream_.Read(chunk.data(), kChunk)) {
    for (std::size_t i = 0; i < got; ++i) {
      const char c = chunk[i];
      if (c == '\n' && afterCr) {
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      if (c == '\r' || c == '\n') {
        take(pending);
        pending.clear();
      } else {
        pending += c;
      }
    }
  }
  if (!pending.empty()) take(pending);
}

}  // namespace yura
