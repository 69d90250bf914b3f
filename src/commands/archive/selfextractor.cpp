#include "commands/archive/selfextractor.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "commands/archive/commands.h"
#include "commands/archive/failure.h"
#include "commands/archive/formats.h"
#include "commands/archive/messages.h"
#include "commands/archive/options.h"
#include "commands/files/filenames.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "packed/fmix.h"
#include "packed/messages.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"

namespace yura {
namespace {

namespace fs = std::filesystem;

// The container member that holds the archive.
constexpr std::string_view kArchiveMember = "SFXARCHIVE.LZH";
constexpr std::string_view kTemporaryArchiveStem = "yupack";
constexpr std::string_view kTemporaryArchiveExtension = ".lzh";
constexpr std::size_t kCopyChunk = 1024 * 1024;

// The script the program runs (string literals are code page 932 already).
// The word 母艦浮上 in its text keeps the main window hidden; the options keep
// the entries' folders unless the self-extracting options say x0.
std::string UnpackScript(const TArchiverOptions& options) {
  const int keepPaths = options.Get(TSwitch::x) == 0 ? 0 : 1;
  std::string script = "自己解凍＝『母艦浮上せずに書庫を展開する』\r\n";
  script += "解凍オプション＝『-a1 -r2 -x" + std::to_string(keepPaths) + " -jp1 -c0 -m1』\r\n";
  script += "『" + std::string(kArchiveMember) + "』を、ランタイムのパスへ、解凍\r\n";
  script += "おわり\r\n";
  return script;
}

// "yupack" followed by the first number n ≥ 1 for which no file "yupack"n
// exists in the folder, with ".lzh" added.
std::string TemporaryArchiveName(const std::string& folder) {
  for (unsigned long n = 1;; ++n) {
    const std::string stem = folder + std::string(kTemporaryArchiveStem) + std::to_string(n);
    if (!FileExists(stem) && !FolderExists(stem) && !FileExists(stem + std::string(kTemporaryArchiveExtension)))
      return stem + std::string(kTemporaryArchiveExtension);
  }
}

// Removes the run's temporary files of one call however it ends.
class TTemporaryFiles {
 public:
  ~TTemporaryFiles() {
    for (const std::string& path : paths_) RemoveFile(path);
  }
  void Add(std::string path) { paths_.push_back(std::move(path)); }

 private:
  std::vector<std::string> paths_;
};

// Copies bytes [from, from + length) of a file to the output at `at`.
void CopyRange(const std::string& sourcePath, std::uint64_t from, std::uint64_t length, TReplacingFile& output,
               std::uint64_t at, const std::string& programName) {
  std::ifstream in(ToNativePath(sourcePath), std::ios::binary);
  if (!in) throw EArchiver(FormatMessage(kMsgCannotRead, {sourcePath}));
  in.seekg(static_cast<std::streamoff>(from));
  std::vector<char> buffer(kCopyChunk);
  while (length > 0) {
    const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(buffer.size(), length));
    in.read(buffer.data(), want);
    if (in.gcount() != want) throw EArchiver(FormatMessage(kMsgCannotRead, {sourcePath}));
    if (!output.WriteAt(at, std::string_view(buffer.data(), static_cast<std::size_t>(want))))
      throw EArchiver(FormatMessage(kMsgCannotWrite, {programName}) + LastErrorText());
    at += static_cast<std::uint64_t>(want);
    length -= static_cast<std::uint64_t>(want);
  }
}

// The runtime without whatever was appended to it (when it is itself a
// packed program), then the container.
void WriteProgram(const std::string& containerPath, const std::string& programName) {
  const std::string runtime = RuntimeExecutablePath();
  const std::optional<std::uint64_t> runtimeSize = runtime.empty() ? std::nullopt : FileSizeOf(runtime);
  const std::optional<std::uint64_t> containerSize = FileSizeOf(containerPath);
  if (!runtimeSize || !containerSize) throw EArchiver(std::string(kMsgSfxRuntimeMissing));
  const std::uint64_t imageSize = FindOverlay(runtime).value_or(*runtimeSize);
  TReplacingFile output;
  if (!output.Open(programName)) throw EArchiver(FormatMessage(kMsgCannotWrite, {programName}) + LastErrorText());
  CopyRange(runtime, 0, imageSize, output, 0, programName);
  CopyRange(containerPath, 0, *containerSize, output, imageSize, programName);
  if (!output.Commit()) throw EArchiver(FormatMessage(kMsgCannotWrite, {programName}) + LastErrorText());
  std::error_code ignored;
  fs::permissions(ToNativePath(programName), fs::perms(0755), fs::perm_options::replace, ignored);
}

void BuildSelfExtractor(TEngine& engine, const std::string& archivePath, const std::string& programName,
                        TTemporaryFiles& temporary) {
  TYuraBase& state = engine.State();
  const std::string& folder = state.TempFolder.Path();
  if (folder.empty()) throw EArchiver(FormatMessage(kMsgCannotWrite, {programName}));
  TArchiverOptions options = TArchiverOptions::Parse(state.SfxOptionNode->Value());
  options.Set(TSwitch::jso, 1);
  const std::string scriptPath =
      state.TempFolder.CreateFile(FileNamePart(UniqueTempName(folder, "yusfx.yrh", folder)), UnpackScript(options));
  if (scriptPath.empty()) throw EArchiver(FormatMessage(kMsgCannotWrite, {folder}));
  temporary.Add(scriptPath);
  const std::string containerPath = UniqueTempName(folder, "yusfx.fmx", folder);
  temporary.Add(containerPath);
  const std::vector<TFileMixEntry> entries = {{scriptPath, std::string(kPackedScriptName), 1},
                                              {archivePath, std::string(kArchiveMember), 0}};
  if (!WriteFileMix(entries, containerPath)) throw EArchiver(FormatMessage(kMsgCannotRead, {archivePath}));
  WriteProgram(containerPath, programName);
}

}  // namespace

void MakeSelfExtractor(TEngine& engine, THashNode&) {
  const std::string programName = engine.PopValue();
  const std::string source = engine.PopValue();
  TYuraBase& state = engine.State();
  if (ConfirmFileAccess(state, programName, FormatMessage(kQuestionMakeSfx, {programName}))) return;
  TTemporaryFiles temporary;
  std::string archivePath;
  // Only ".lzh", in any case, names an archive; anything else is a list.
  if (TypeFromExtension(source) != TArchiverType::atLha) {
    const std::string& folder = state.TempFolder.Path();
    if (folder.empty()) throw EPlainError(FormatMessage(kMsgCannotWrite, {programName}));
    archivePath = TemporaryArchiveName(folder);
    temporary.Add(archivePath);
    // The temporary archive lies in the run's private folder: nothing there
    // is put to the guard.
    PackFiles(engine, source, archivePath, false);
    if (!FileExists(archivePath)) return;  // nothing was packed
  } else {
    archivePath = ResolveForReading(engine, source);
    if (!FileExists(archivePath)) throw EPlainError(FormatMessage(kMsgArchiveMissing, {source}));
  }
  try {
    BuildSelfExtractor(engine, archivePath, programName, temporary);
  } catch (const EArchiver& failure) {
    throw EPlainError(failure.what());
  }
}

std::string ExtractSelfExtractorArchive(TYuraBase& state, const std::string& programPath) {
  const std::optional<std::uint64_t> overlay = FindOverlay(programPath);
  if (!overlay) return {};
  std::string error;
  const std::unique_ptr<TFileMixReader> reader = TFileMixReader::Open(programPath, *overlay, error);
  if (!reader || !reader->HasMember(kArchiveMember)) return {};
  const std::string& folder = state.TempFolder.Path();
  if (folder.empty()) return {};
  const std::string target = UniqueTempName(folder, kArchiveMember, folder);
  if (!reader->ExtractMember(kArchiveMember, target)) return {};
  state.TempFiles.push_back(target);
  return target;
}

}  // namespace yura
