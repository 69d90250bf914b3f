#include "commands/archive/extractor.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "commands/archive/entrysource.h"
#include "commands/archive/failure.h"
#include "commands/archive/filetimes.h"
#include "commands/archive/messages.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "guard/fileguard.h"
#include "platform/codepage.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

namespace yura {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kExpansionRatio = 100;
constexpr std::string_view kGuardedName = "security.ini";

using TComponents = std::vector<std::string>;  // UTF-8 names of one path

std::string Joined(const TComponents& components, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) path += '/';
    path += components[i];
  }
  return path;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The parts of a name that stays inside the destination; nothing when the
// name is absolute (a leading separator or a drive) or holds "..".
std::optional<TComponents> SafeComponents(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;
  TComponents components;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") components.emplace_back(part);
    start = end + 1;
  }
  return components;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  const std::string text = path.lexically_normal().string(), base = folder.lexically_normal().string();
  if (text == base) return true;
  const std::string prefix = base.ends_with('/') ? base : base + "/";
  return text.starts_with(prefix);
}

std::uint64_t ExpansionLimitFromEnvironment() {
  const std::string text = EnvironmentValue("YURAHOSI_UNPACK_LIMIT");
  std::uint64_t limit = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || limit == 0)
    return std::uint64_t{1} << 30;
  return limit;
}

struct TDeferredLink {
  TComponents Where;
  std::string Target;  // UTF-8, as stored
  bool Hard = false;
};

class TUnpacker {
 public:
  TUnpacker(TYuraBase& state, const TUnpackSettings& settings, std::string destination)
      : state_(state), settings_(settings), destination_(std::move(destination)) {}

  void Run(TEntrySource& source) {
    source_ = &source;
    TSourceEntry entry;
    while (source.Next(entry)) Unpack(entry);
    MakeDeferredLinks();
  }

 private:
  [[noreturn]] static void FailOutside(std::string_view messageTemplate, const std::string& nameUtf8) {
    throw EArchiver(FormatMessage(messageTemplate, {Utf8ToSjis(nameUtf8)}));
  }

  fs::path PathOf(const TComponents& components, std::size_t count) const {
    fs::path path = destination_;
    for (std::size_t i = 0; i < count; ++i) path /= components[i];
    return path;
  }

  void Unpack(const TSourceEntry& entry) {
    std::optional<TComponents> components = SafeComponents(entry.Name);
    if (!components) FailOutside(kMsgEntryOutside, entry.Name);
    using TKind = TSourceEntry::TKind;
    if (!settings_.KeepPaths) {
      if (entry.Kind == TKind::Folder) return;
      if (!components->empty()) components = TComponents{components->back()};
    }
    if (components->empty()) return;  // the destination itself
    switch (entry.Kind) {
      case TKind::Folder: MakeFolders(*components, components->size()); return;
      case TKind::File: WriteFile(entry, *components); return;
      case TKind::HardLink:
      case TKind::SymbolicLink: links_.push_back({*components, entry.LinkTarget, entry.Kind == TKind::HardLink}); return;
      case TKind::Other: return;  // devices, pipes and sockets are not made
    }
  }

  // Makes the first `count` folders of the path; a part that is a link or a
  // file stops the unpacking, so that nothing lands through a link.
  void MakeFolders(const TComponents& components, std::size_t count) {
    for (std::size_t i = 1; i <= count; ++i) {
      const fs::path folder = PathOf(components, i);
      std::error_code error;
      const fs::file_status status = fs::symlink_status(folder, error);
      if (fs::is_symlink(status)) FailOutside(kMsgEntryOutside, Joined(components, components.size()));
      if (fs::is_directory(status)) continue;
      if (fs::exists(status) || !fs::create_directory(folder, error))
        throw EArchiver(FormatMessage(kMsgCannotWrite, {FromNativePath(folder.string())}));
    }
  }

  // Where a file of this entry goes, or nothing when it is not to be written.
  std::optional<fs::path> TargetFor(const TSourceEntry& entry, TComponents& components) {
    MakeFolders(components, components.size() - 1);
    fs::path target = PathOf(components, components.size());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (!fs::exists(status) && !fs::is_symlink(status)) return target;
    if (fs::is_directory(status)) throw EArchiver(FormatMessage(kMsgCannotWrite, {FromNativePath(target.string())}));
    switch (settings_.Existing) {
      case TExistingFile::Overwrite: return target;
      case TExistingFile::Skip: return std::nullopt;
      case TExistingFile::OverwriteIfNewer: {
        const std::optional<std::int64_t> existing = ModificationTime(target.string());
        if (existing && entry.Modified && *entry.Modified <= *existing) return std::nullopt;
        return target;
      }
      case TExistingFile::Rename: {
        const std::string name = components.back();
        const std::size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string extension = name.substr(stem.size());
        for (unsigned n = 1;; ++n) {
          components.back() = stem + "_" + std::to_string(n) + extension;
          target = PathOf(components, components.size());
          if (!fs::exists(fs::symlink_status(target, error))) return target;
        }
      }
    }
    return target;
  }

  void WriteFile(const TSourceEntry& entry, TComponents& components) {
    const std::optional<fs::path> target = TargetFor(entry, components);
    if (!target) return;
    const std::string scriptTarget = FromNativePath(target->string());
    if (IsGuardedName(components.back()) &&
        ConfirmFileAccess(state_, scriptTarget, FormatMessage(kQuestionUnpackArchive, {scriptTarget})))
      return;
    TReplacingFile file;
    if (!file.Open(scriptTarget)) throw EArchiver(FormatMessage(kMsgCannotWrite, {scriptTarget}) + LastErrorText());
    const std::uint64_t packedStart = source_->ArchiveBytesRead();
    std::uint64_t written = 0, offset = 0;
    std::string_view block;
    while (source_->ReadBlock(block, offset)) {
      if (!file.WriteAt(offset, block))
        throw EArchiver(FormatMessage(kMsgCannotWrite, {scriptTarget}) + LastErrorText());
      written = std::max(written, offset + block.size());
      const std::uint64_t packed = std::max<std::uint64_t>(source_->ArchiveBytesRead() - packedStart, 1);
      if (written > settings_.ExpansionLimit && written / kExpansionRatio > packed)
        throw EArchiver(FormatMessage(kMsgUnpackTooLarge, {Utf8ToSjis(entry.Name), std::to_string(settings_.ExpansionLimit)}));
    }
    // A sparse entry ends in a hole: the file still gets its whole size.
    if (entry.Size && *entry.Size > written)
      if (!file.WriteAt(*entry.Size - 1, std::string_view("\0", 1)))
        throw EArchiver(FormatMessage(kMsgCannotWrite, {scriptTarget}) + LastErrorText());
    if (!file.Commit()) throw EArchiver(FormatMessage(kMsgCannotWrite, {scriptTarget}) + LastErrorText());
    if (entry.Executable) {
      std::error_code ignored;
      fs::permissions(*target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, ignored);
    }
    if (entry.Modified) SetModificationTime(target->string(), *entry.Modified);
  }

  static bool IsGuardedName(const std::string& name) {
    if (name.size() != kGuardedName.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = name[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kGuardedName[i]) return false;
    }
    return true;
  }

  // True when a part of the path (below the destination) is a symbolic link.
  bool PassesThroughLink(const TComponents& components) const {
    std::error_code error;
    for (std::size_t i = 1; i <= components.size(); ++i)
      if (fs::is_symlink(fs::symlink_status(PathOf(components, i), error))) return true;
    return false;
  }

  // Makes room for a link; false when it is not to be made.
  bool ClearLinkPlace(const TDeferredLink& link) {
    MakeFolders(link.Where, link.Where.size() - 1);
    const fs::path where = PathOf(link.Where, link.Where.size());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(where, error);
    if (fs::is_directory(status)) return false;
    if (fs::exists(status) || fs::is_symlink(status)) {
      if (settings_.Existing == TExistingFile::Skip) return false;
      fs::remove(where, error);
    }
    return true;
  }

  // Links come last, when every file and folder is in place. Hard links
  // first, while no symbolic link of the archive exists: each becomes a copy
  // of the file it names, reached without links. Then the symbolic links,
  // which must lead inside the destination by their text and, once all are
  // made, on disk (a link made later can change where an earlier one leads).
  void MakeDeferredLinks() {
    for (const TDeferredLink& link : links_) {
      if (!link.Hard) continue;
      const std::string shownName = Joined(link.Where, link.Where.size());
      const std::optional<TComponents> source = SafeComponents(link.Target);
      if (!source || source->empty() || PassesThroughLink(*source)) FailOutside(kMsgLinkOutside, shownName);
      if (!ClearLinkPlace(link)) continue;
      const fs::path where = PathOf(link.Where, link.Where.size());
      std::error_code error;
      if (!fs::copy_file(PathOf(*source, source->size()), where, error))
        throw EArchiver(FormatMessage(kMsgCannotWrite, {FromNativePath(where.string())}));
    }
    std::vector<fs::path> made;
    for (const TDeferredLink& link : links_) {
      if (link.Hard) continue;
      const fs::path where = PathOf(link.Where, link.Where.size());
      if (link.Target.empty() || IsSeparator(link.Target.front()) ||
          !IsInside(where.parent_path() / link.Target, destination_))
        FailOutside(kMsgLinkOutside, Joined(link.Where, link.Where.size()));
      if (!ClearLinkPlace(link)) continue;
      std::error_code error;
      fs::create_symlink(link.Target, where, error);
      if (error) throw EArchiver(FormatMessage(kMsgCannotWrite, {FromNativePath(where.string())}));
      made.push_back(where);
    }
    const fs::path base = fs::weakly_canonical(destination_);
    for (const fs::path& link : made) {
      std::error_code error;
      const fs::path resolved = fs::weakly_canonical(link, error);
      if (error || !IsInside(resolved, base)) {
        for (const fs::path& each : made) fs::remove(each, error);
        FailOutside(kMsgLinkOutside, fs::relative(link, destination_, error).string());
      }
    }
  }

  TYuraBase& state_;
  const TUnpackSettings& settings_;
  fs::path destination_;
  TEntrySource* source_ = nullptr;
  std::vector<TDeferredLink> links_;
};

}  // namespace

TUnpackSettings UnpackSettingsFrom(const TArchiverOptions& options) {
  TUnpackSettings settings;
  settings.KeepPaths = options.Get(TSwitch::x) != 0;
  if (options.Get(TSwitch::m) == 2)
    settings.Existing = TExistingFile::Rename;
  else if (options.Get(TSwitch::jn) > 0)
    settings.Existing = TExistingFile::Skip;
  else if (options.Get(TSwitch::c) > 0)
    settings.Existing = TExistingFile::Overwrite;
  else
    settings.Existing = TExistingFile::OverwriteIfNewer;
  settings.ExpansionLimit = ExpansionLimitFromEnvironment();
  return settings;
}

void UnpackArchive(TYuraBase& state, const std::string& archivePath, bool arj, const std::string& folder,
                   const TUnpackSettings& settings) {
  if (!FolderExists(folder) && !CreateFolders(folder))
    throw EArchiver(FormatMessage(kMsgCannotWrite, {folder}) + LastErrorText());
  const std::string destination = ToNativePath(CanonicalPath(folder));
  TUnpacker unpacker(state, settings, destination.size() > 1 && destination.ends_with('/')
                                          ? destination.substr(0, destination.size() - 1)
                                          : destination);
  const std::unique_ptr<TEntrySource> source = arj ? OpenArjSource(archivePath) : OpenLibarchiveSource(archivePath);
  unpacker.Run(*source);
}

}  // namespace yura
