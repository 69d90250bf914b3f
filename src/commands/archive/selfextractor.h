// Self-extracting programs: a copy of this runtime with a container appended
// (as a packed program has), holding the archive and a script that unpacks it
// into the program's own folder when the program is started.
#pragma once

#include <string>

#include "core/hash.h"

namespace yura {

class TEngine;
class TYuraBase;

// 自己解凍書庫作成 (137): the source を (a file list, or an ".lzh" archive)
// into the program へ.
void MakeSelfExtractor(TEngine& engine, THashNode& entry);

// The archive a program made by 自己解凍書庫作成 carries, copied into the
// run's temporary folder; empty when the file is no such program.
std::string ExtractSelfExtractorArchive(TYuraBase& state, const std::string& programPath);

}  // namespace yura
