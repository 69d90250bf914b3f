#include "commands/archive/packwriter.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "commands/archive/failure.h"
#include "commands/archive/filetimes.h"
#include "commands/archive/libarchivesupport.h"
#include "commands/archive/lzhwriter.h"
#include "commands/archive/messages.h"
#include "core/format.h"
#include "platform/codepage.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace yura {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadChunk = 256 * 1024;

struct TEntryCloser {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// Where libarchive's output goes: the replacing file, at growing offsets.
struct TOutputSink {
  TReplacingFile& File;
  std::uint64_t Offset = 0;
};

la_ssize_t WriteToSink(archive* handle, void* context, const void* buffer, size_t length) {
  auto* sink = static_cast<TOutputSink*>(context);
  if (!sink->File.WriteAt(sink->Offset, std::string_view(static_cast<const char*>(buffer), length))) {
    archive_set_error(handle, errno, "%s", LastErrorText().c_str());
    return -1;
  }
  sink->Offset += length;
  return static_cast<la_ssize_t>(length);
}

class TLibarchivePacker {
 public:
  TLibarchivePacker(TPackKind kind, TReplacingFile& output, std::string archiveName, int level)
      : writer_(archive_write_new()), sink_{output}, archiveName_(std::move(archiveName)) {
    if (!writer_) Fail();
    Configure(kind, level);
    if (archive_write_open2(writer_.get(), &sink_, nullptr, WriteToSink, nullptr, nullptr) != ARCHIVE_OK) Fail();
  }

  void Add(const TPackItem& item) {
    const std::string nativePath = ToNativePath(item.SourcePath);
    std::error_code error;
    const fs::file_status status = fs::status(nativePath, error);
    if (error) FailReading(item.SourcePath);
    std::unique_ptr<archive_entry, TEntryCloser> entry(archive_entry_new());
    archive_entry_copy_pathname(entry.get(), SjisToUtf8(item.EntryName).c_str());
    archive_entry_set_mtime(entry.get(), ModificationTime(nativePath).value_or(0), 0);
    const bool executable = (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (item.IsFolder) {
      archive_entry_set_filetype(entry.get(), AE_IFDIR);
      archive_entry_set_perm(entry.get(), 0755);
      Check(archive_write_header(writer_.get(), entry.get()));
      return;
    }
    const std::uint64_t size = fs::file_size(nativePath, error);
    if (error) FailReading(item.SourcePath);
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), executable ? 0755 : 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    Check(archive_write_header(writer_.get(), entry.get()));
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) FailReading(item.SourcePath);
    std::vector<char> buffer(kReadChunk);
    std::uint64_t written = 0;
    // The header promised `size` bytes: a file that changed meanwhile is
    // cut or padded to it, so the archive stays readable.
    while (written < size && in) {
      in.read(buffer.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(buffer.size(), size - written)));
      const auto got = static_cast<std::size_t>(in.gcount());
      if (got == 0) break;
      WriteData(buffer.data(), got);
      written += got;
    }
    if (in.bad()) FailReading(item.SourcePath);
    std::fill(buffer.begin(), buffer.end(), '\0');
    while (written < size) {
      const std::size_t pad = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - written));
      WriteData(buffer.data(), pad);
      written += pad;
    }
  }

  void Finish() { Check(archive_write_close(writer_.get())); }

 private:
  void Configure(TPackKind kind, int level) {
    archive* handle = writer_.get();
    const std::string levelText = std::to_string(level);
    switch (kind) {
      case TPackKind::Zip:
        Check(archive_write_set_format_zip(handle));
        Check(archive_write_set_format_option(handle, "zip", "hdrcharset", "UTF-8"));
        if (level == 0) Check(archive_write_set_format_option(handle, "zip", "compression", "store"));
        else if (level > 0) archive_write_set_format_option(handle, "zip", "compression-level", levelText.c_str());
        archive_write_set_bytes_in_last_block(handle, 1);
        break;
      case TPackKind::SevenZip:
        Check(archive_write_set_format_7zip(handle));
        if (level == 0) Check(archive_write_set_format_option(handle, "7zip", "compression", "store"));
        else if (level > 0) archive_write_set_format_option(handle, "7zip", "compression-level", levelText.c_str());
        archive_write_set_bytes_in_last_block(handle, 1);
        break;
      case TPackKind::Tar:
      case TPackKind::TarGzip:
      case TPackKind::TarBzip2:
        // pax only where ustar cannot say it (long or non-ASCII names).
        Check(archive_write_set_format_pax_restricted(handle));
        if (kind == TPackKind::TarGzip) {
          Check(archive_write_add_filter_gzip(handle));
          if (level >= 0) archive_write_set_filter_option(handle, "gzip", "compression-level", levelText.c_str());
        } else if (kind == TPackKind::TarBzip2) {
          Check(archive_write_add_filter_bzip2(handle));
          if (level > 0) archive_write_set_filter_option(handle, "bzip2", "compression-level", levelText.c_str());
        }
        // Compressed output ends where the compressor ends: zero padding
        // after it would be trailing garbage to gzip and bzip2.
        if (kind != TPackKind::Tar) archive_write_set_bytes_in_last_block(handle, 1);
        break;
      default: throw EArchiver(std::string(kMsgPackUnsupported));
    }
  }

  void WriteData(const char* data, std::size_t size) {
    const la_ssize_t written = archive_write_data(writer_.get(), data, size);
    if (written < 0 || static_cast<std::size_t>(written) != size) Fail();
  }

  void Check(int status) {
    if (status < ARCHIVE_WARN) Fail();
  }

  [[noreturn]] void Fail() {
    throw EArchiver(FormatMessage(kMsgCannotWrite, {archiveName_}) + ArchiveErrorText(writer_.get()));
  }

  [[noreturn]] static void FailReading(const std::string& path) {
    throw EArchiver(FormatMessage(kMsgCannotRead, {path}));
  }

  TArchiveWriter writer_;
  TOutputSink sink_;
  std::string archiveName_;
};

}  // namespace

void WriteArchive(TPackKind kind, const std::vector<TPackItem>& items, TReplacingFile& output,
                  const std::string& archiveName, int level) {
  if (kind == TPackKind::Lzh) {
    TLzhWriter writer(output, archiveName, level != 0);
    for (const TPackItem& item : items) {
      if (item.IsFolder)
        writer.AddFolder(item.EntryName, ModificationTime(ToNativePath(item.SourcePath)).value_or(0));
      else
        writer.AddFile(item.EntryName, ToNativePath(item.SourcePath));
    }
    writer.Finish();
    return;
  }
  TUtf8LocaleScope locale;
  TLibarchivePacker packer(kind, output, archiveName, level);
  for (const TPackItem& item : items) packer.Add(item);
  packer.Finish();
}

}  // namespace yura
