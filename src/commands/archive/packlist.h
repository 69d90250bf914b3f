// The list of files a pack operation takes: the names a script gives, with
// wildcards and folders expanded as the options say, each stored under its
// path relative to the folder common to all the names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/archive/options.h"

namespace yura {

struct TPackItem {
  std::string SourcePath;  // absolute script path
  std::string EntryName;   // script text, "/" between folders; folders end in "/"
  bool IsFolder = false;
};

// The folder all the names lie in (absolute, ending in "/"), from their folder
// parts, so a shorter name never falls outside it.
std::string CommonBaseFolder(const std::vector<std::string>& names);

// Expands the names (script paths, relative to the current folder):
//  - with r > 1 a name that is a folder brings its folders and files;
//  - otherwise a name is a folder part and a mask, matching files;
//  - with r > 0, and p ≤ 0 or a mask with wildcards, the folders below the
//    name's folder are searched with the same mask;
//  - hidden entries (names beginning with ".") are taken only with a > 0.
// No names at all means every file in the current folder. The result is
// sorted by entry name without repeats, and never holds `excludedPath` (the
// archive being written).
std::vector<TPackItem> ExpandPackList(const std::vector<std::string>& names, const TArchiverOptions& options,
                                      std::string_view excludedPath);

}  // namespace yura
