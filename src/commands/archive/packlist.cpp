#include "commands/archive/packlist.h"

#include <algorithm>

#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "textutil/filemask.h"

namespace yura {
namespace {

// Expansion state shared by the walks of one list.
class TPackListBuilder {
 public:
  TPackListBuilder(const TArchiverOptions& options, std::string base, std::string_view excluded)
      : base_(std::move(base)),
        excluded_(AbsolutePath(excluded)),
        withHidden_(options.Get(TSwitch::a) > 0),
        folderContents_(options.Get(TSwitch::r) > 1),
        recurse_(options.Get(TSwitch::r) > 0),
        plainNamesRecurse_(options.Get(TSwitch::p) <= 0) {}

  void AddName(const std::string& name) {
    const std::string path = AbsolutePath(name);
    std::string mask(FileNamePart(path));
    const std::string folder(FolderPart(path));
    if (mask.empty()) mask = "*";
    if (folderContents_ && !HasFileMaskWildcard(mask) && FolderExists(path) && !IsSymbolicLink(path)) {
      AddFolderTree(WithTrailingSeparator(path));
      return;
    }
    AddMatches(folder, mask, recurse_ && (plainNamesRecurse_ || HasFileMaskWildcard(mask)));
  }

  std::vector<TPackItem> Finish() {
    std::sort(items_.begin(), items_.end(),
              [](const TPackItem& left, const TPackItem& right) { return left.EntryName < right.EntryName; });
    items_.erase(std::unique(items_.begin(), items_.end(),
                             [](const TPackItem& left, const TPackItem& right) {
                               return left.EntryName == right.EntryName;
                             }),
                 items_.end());
    return std::move(items_);
  }

 private:
  bool Skipped(const TDirEntry& entry) const { return !withHidden_ && !entry.Name.empty() && entry.Name[0] == '.'; }

  void Add(const std::string& path, bool folder) {
    if (!folder && path == excluded_) return;
    std::string entryName = path.substr(base_.size());
    if (folder) entryName = WithTrailingSeparator(entryName);
    items_.push_back({path, std::move(entryName), folder});
  }

  // The folder itself and everything below it; links are stored as the files
  // they lead to, but linked folders are never entered.
  void AddFolderTree(const std::string& folder) {
    Add(folder.substr(0, folder.size() - 1), true);
    const auto entries = ListFolder(folder);
    if (!entries) return;
    for (const TDirEntry& entry : *entries) {
      if (Skipped(entry)) continue;
      const std::string path = folder + entry.Name;
      if (entry.IsFolder && !entry.IsLink)
        AddFolderTree(path + "/");
      else if (!entry.IsFolder)
        Add(path, false);
    }
  }

  void AddMatches(const std::string& folder, const std::string& mask, bool descend) {
    const auto entries = ListFolder(folder.empty() ? std::string("./") : folder);
    if (!entries) return;
    for (const TDirEntry& entry : *entries) {
      if (Skipped(entry)) continue;
      if (!entry.IsFolder && FileMaskMatches(entry.Name, mask)) Add(folder + entry.Name, false);
    }
    if (!descend) return;
    for (const TDirEntry& entry : *entries)
      if (entry.IsFolder && !entry.IsLink && !Skipped(entry)) AddMatches(folder + entry.Name + "/", mask, true);
  }

  std::string base_;
  std::string excluded_;
  bool withHidden_, folderContents_, recurse_, plainNamesRecurse_;
  std::vector<TPackItem> items_;
};

}  // namespace

std::string CommonBaseFolder(const std::vector<std::string>& names) {
  std::string common;
  bool first = true;
  for (const std::string& name : names) {
    const std::string folder(FolderPart(AbsolutePath(name)));
    if (first) {
      common = folder;
      first = false;
      continue;
    }
    // The longest run of whole folders both begin with ("/" is never the
    // second byte of a character, so the comparison can go byte by byte).
    std::size_t same = 0, lastSeparator = 0;
    while (same < common.size() && same < folder.size() && common[same] == folder[same]) {
      if (common[same] == '/') lastSeparator = same + 1;
      ++same;
    }
    common.resize(lastSeparator);
  }
  return common.empty() ? CurrentFolder() : common;
}

std::vector<TPackItem> ExpandPackList(const std::vector<std::string>& names, const TArchiverOptions& options,
                                      std::string_view excludedPath) {
  const std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{"*.*"} : names;
  TPackListBuilder builder(options, CommonBaseFolder(wanted), excludedPath);
  for (const std::string& name : wanted) builder.AddName(name);
  return builder.Finish();
}

}  // namespace yura
