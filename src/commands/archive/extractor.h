// Unpacks an archive into a folder, and never outside it:
// entries with absolute paths or ".." parts are refused, nothing is written
// through a symbolic link, links that lead out of the folder are refused,
// every file is written under a temporary name and takes its own name only
// when complete, and an entry that expands far past its packed size stops
// the unpacking.
#pragma once

#include <cstdint>
#include <string>

#include "commands/archive/options.h"

namespace yura {

class TYuraBase;

// What happens to a file that is already there.
enum class TExistingFile { Overwrite, OverwriteIfNewer, Skip, Rename };

struct TUnpackSettings {
  bool KeepPaths = true;
  TExistingFile Existing = TExistingFile::OverwriteIfNewer;
  // An entry stops the unpacking when it grows past this many bytes and past
  // 100 times the bytes it took in the archive.
  std::uint64_t ExpansionLimit = std::uint64_t{1} << 30;
};

// The settings the options ask for: x0 drops the folders of the entries;
// m2 renames, else jn1 skips, else c1 overwrites, else only newer entries
// overwrite. YURAHOSI_UNPACK_LIMIT (bytes) sets the expansion limit.
TUnpackSettings UnpackSettingsFrom(const TArchiverOptions& options);

// Unpacks every entry of the archive (a native path; `arj` for an ARJ
// archive, any format libarchive reads otherwise) into the folder (a script
// path), which is made when missing. An entry named security.ini is put to
// the file access guard, which refuses it. Failures raise EArchiver.
void UnpackArchive(TYuraBase& state, const std::string& archivePath, bool arj, const std::string& folder,
                   const TUnpackSettings& settings);

}  // namespace yura
