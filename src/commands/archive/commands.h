// The archive commands: 圧縮 (135), 解凍 (136) and 自己解凍書庫作成 (137).
#pragma once

#include <string>
#include <string_view>

namespace yura {

class TEngine;

// 圧縮's work: packs the names of the list (one per line) into the archive,
// asking the file access guard first unless `askGuard` is false (for an
// archive in the run's private temporary folder). The archive name gets
// ".lzh" when it has none.
void PackFiles(TEngine& engine, std::string_view list, std::string archive, bool askGuard);

}  // namespace yura
