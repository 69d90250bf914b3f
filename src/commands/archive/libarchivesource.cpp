// Entries read through libarchive.
#include <archive.h>
#include <archive_entry.h>

#include "commands/archive/entrysource.h"
#include "commands/archive/failure.h"
#include "commands/archive/libarchivesupport.h"
#include "platform/codepage.h"

namespace yura {
namespace {

class TLibarchiveSource : public TEntrySource {
 public:
  explicit TLibarchiveSource(const std::string& nativePath) {
    std::string error;
    reader_ = OpenArchiveReader(nativePath, &error);
    if (!reader_) throw EArchiver(error);
  }

  bool Next(TSourceEntry& entry) override {
    archive_entry* header = nullptr;
    const int status = archive_read_next_header(reader_.get(), &header);
    if (status == ARCHIVE_EOF) return false;
    if (status < ARCHIVE_WARN) Fail();  // a warning is a name that could not be converted
    entry = TSourceEntry();
    entry.Name = EntryNameUtf8(Text(archive_entry_pathname(header)));
    if (const char* hardlink = archive_entry_hardlink(header); hardlink != nullptr) {
      entry.Kind = TSourceEntry::TKind::HardLink;
      entry.LinkTarget = EntryNameUtf8(hardlink);
    } else {
      switch (archive_entry_filetype(header)) {
        case AE_IFREG: entry.Kind = TSourceEntry::TKind::File; break;
        case AE_IFDIR: entry.Kind = TSourceEntry::TKind::Folder; break;
        case AE_IFLNK:
          entry.Kind = TSourceEntry::TKind::SymbolicLink;
          entry.LinkTarget = EntryNameUtf8(Text(archive_entry_symlink(header)));
          break;
        default: entry.Kind = TSourceEntry::TKind::Other; break;
      }
    }
    if (archive_entry_mtime_is_set(header)) entry.Modified = archive_entry_mtime(header);
    entry.Executable = (archive_entry_perm(header) & 0111) != 0;
    if (archive_entry_size_is_set(header) && archive_entry_size(header) >= 0)
      entry.Size = static_cast<std::uint64_t>(archive_entry_size(header));
    return true;
  }

  bool ReadBlock(std::string_view& block, std::uint64_t& offset) override {
    const void* data = nullptr;
    size_t size = 0;
    la_int64_t at = 0;
    const int status = archive_read_data_block(reader_.get(), &data, &size, &at);
    if (status == ARCHIVE_EOF) return false;
    if (status != ARCHIVE_OK || at < 0) Fail();  // a warning here is a damaged entry
    block = std::string_view(static_cast<const char*>(data), size);
    offset = static_cast<std::uint64_t>(at);
    return true;
  }

  std::uint64_t ArchiveBytesRead() const override {
    const la_int64_t bytes = archive_filter_bytes(reader_.get(), -1);
    return bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0;
  }

 private:
  static std::string_view Text(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }
  [[noreturn]] void Fail() { throw EArchiver(ArchiveErrorText(reader_.get())); }

  TUtf8LocaleScope locale_;  // first made, last undone: every call runs inside it
  TArchiveReader reader_;
};

}  // namespace

std::string EntryNameUtf8(std::string_view raw) {
  bool multibyte = false;
  if (IsStrictUtf8(raw, multibyte)) return std::string(raw);
  return SjisToUtf8(raw);
}

std::unique_ptr<TEntrySource> OpenLibarchiveSource(const std::string& nativePath) {
  return std::make_unique<TLibarchiveSource>(nativePath);
}

}  // namespace yura
