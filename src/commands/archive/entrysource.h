// Where the unpacker takes entries from: libarchive for most formats, our
// own reader for ARJ, which libarchive does not read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace yura {

struct TSourceEntry {
  enum class TKind { File, Folder, SymbolicLink, HardLink, Other };
  std::string Name;  // UTF-8, as stored ("/" or "\" between parts)
  TKind Kind = TKind::Other;
  std::string LinkTarget;  // UTF-8
  std::optional<std::int64_t> Modified;  // Unix seconds
  bool Executable = false;
  std::optional<std::uint64_t> Size;
};

class TEntrySource {
 public:
  virtual ~TEntrySource() = default;
  // The next entry; false after the last. Failures raise EArchiver.
  virtual bool Next(TSourceEntry& entry) = 0;
  // The next block of the current entry's data and where it goes; false at
  // the end of the entry. Damaged data raises EArchiver.
  virtual bool ReadBlock(std::string_view& block, std::uint64_t& offset) = 0;
  // Bytes taken from the archive file so far.
  virtual std::uint64_t ArchiveBytesRead() const = 0;
};

// A name as UTF-8: names that are not UTF-8 are taken as code page 932.
std::string EntryNameUtf8(std::string_view raw);

std::unique_ptr<TEntrySource> OpenLibarchiveSource(const std::string& nativePath);
std::unique_ptr<TEntrySource> OpenArjSource(const std::string& nativePath);

}  // namespace yura
