// Packs a list of files into a new archive file: LZH with our own writer,
// ZIP, 7z and tar (plain, gzip or bzip2) through libarchive.
#pragma once

#include <string>
#include <vector>

#include "commands/archive/formats.h"
#include "commands/archive/packlist.h"

namespace yura {

class TReplacingFile;

// Writes the items into `output` (which the caller commits). `level` is the
// compression level 0-9 (0 stores), or −1 for the format's default.
// `archiveName` (script text) names the archive in messages. Failures raise
// EArchiver.
void WriteArchive(TPackKind kind, const std::vector<TPackItem>& items, TReplacingFile& output,
                  const std::string& archiveName, int level);

}  // namespace yura
