#include "commands/archive/formats.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <fstream>

#include "commands/archive/libarchivesupport.h"

namespace yura {
namespace {

struct TExtensionRow {
  std::string_view Extension;
  TArchiverType Type;
};

constexpr std::array<TExtensionRow, 21> kExtensions = {{
    {".lzh", TArchiverType::atLha},  {".cab", TArchiverType::atCab},  {".zip", TArchiverType::atZip},
    {".jar", TArchiverType::atZip},  {".arj", TArchiverType::atArj},  {".rar", TArchiverType::atRar},
    {".gca", TArchiverType::atGCA},  {".gza", TArchiverType::atBga},  {".bza", TArchiverType::atBga},
    {".bz2", TArchiverType::atBZ2},  {".a", TArchiverType::atTar},    {".lib", TArchiverType::atTar},
    {".tar", TArchiverType::atTar},  {".deb", TArchiverType::atTar},  {".rpm", TArchiverType::atTar},
    {".cpio", TArchiverType::atTar}, {".z", TArchiverType::atTgz},    {".gz", TArchiverType::atTgz},
    {".tgz", TArchiverType::atTgz},  {".taz", TArchiverType::atTgz},  {".7z", TArchiverType::at7z},
}};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

// By character, so that a trail byte never counts as a separator or a dot.
std::string_view ExtensionOf(std::string_view name) {
  std::size_t componentStart = 0, dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      ++i;
      continue;
    }
    if (byte == '/' || byte == '\\' || byte == ':') {
      componentStart = i + 1;
      dot = std::string_view::npos;
    } else if (byte == '.') {
      dot = i;
    }
  }
  if (dot == std::string_view::npos || dot < componentStart) return {};
  return name.substr(dot);
}

namespace {

// ARJ archives begin with the two bytes 60 EA; libarchive has no reader for
// them (our own reads them), so the content test looks for the mark itself.
bool StartsWithArjMark(const std::string& nativePath) {
  std::ifstream file(nativePath, std::ios::binary);
  char mark[2] = {};
  return file.read(mark, 2) && static_cast<unsigned char>(mark[0]) == 0x60 &&
         static_cast<unsigned char>(mark[1]) == 0xEA;
}

}  // namespace

TArchiverType TypeFromExtension(std::string_view name) {
  const std::string extension = LowerAscii(ExtensionOf(name));
  if (extension == ".exe") return TArchiverType::atAutoDetect;
  for (const TExtensionRow& row : kExtensions)
    if (row.Extension == extension) return row.Type;
  return TArchiverType::atNone;
}

TArchiverType TypeFromContent(const std::string& nativePath) {
  if (StartsWithArjMark(nativePath)) return TArchiverType::atArj;
  TUtf8LocaleScope locale;
  TArchiveReader reader = OpenArchiveReader(nativePath);
  if (!reader) return TArchiverType::atNone;
  archive_entry* entry = nullptr;
  if (archive_read_next_header(reader.get(), &entry) < ARCHIVE_WARN) return TArchiverType::atNone;
  switch (archive_format(reader.get()) & ARCHIVE_FORMAT_BASE_MASK) {
    case ARCHIVE_FORMAT_LHA: return TArchiverType::atLha;
    case ARCHIVE_FORMAT_CAB: return TArchiverType::atCab;
    case ARCHIVE_FORMAT_ZIP: return TArchiverType::atZip;
    case ARCHIVE_FORMAT_RAR:
    case ARCHIVE_FORMAT_RAR_V5: return TArchiverType::atRar;
    case ARCHIVE_FORMAT_7ZIP: return TArchiverType::at7z;
    case ARCHIVE_FORMAT_TAR:
    case ARCHIVE_FORMAT_CPIO:
    case ARCHIVE_FORMAT_AR:
      for (int i = 0; i < archive_filter_count(reader.get()); ++i) {
        const int code = archive_filter_code(reader.get(), i);
        if (code == ARCHIVE_FILTER_BZIP2) return TArchiverType::atBZ2;
        if (code == ARCHIVE_FILTER_GZIP || code == ARCHIVE_FILTER_COMPRESS) return TArchiverType::atTgz;
      }
      return TArchiverType::atTar;
    default: return TArchiverType::atNone;
  }
}

bool HasArchiver(TArchiverType type) {
  return type != TArchiverType::atYz1 && type != TArchiverType::atGCA && type != TArchiverType::atBel;
}

TMissingLibrary MissingLibraryFor(TArchiverType type) {
  if (type == TArchiverType::atBga) return {"BGA 形式書庫", "BGA32.DLL"};
  return {};
}

TPackKind PackKindOf(TArchiverType type) {
  switch (type) {
    case TArchiverType::atLha: return TPackKind::Lzh;
    case TArchiverType::atZip: return TPackKind::Zip;
    case TArchiverType::at7z: return TPackKind::SevenZip;
    case TArchiverType::atTar: return TPackKind::Tar;
    case TArchiverType::atTgz: return TPackKind::TarGzip;
    case TArchiverType::atBZ2: return TPackKind::TarBzip2;
    default: return TPackKind::Unsupported;
  }
}

}  // namespace yura
