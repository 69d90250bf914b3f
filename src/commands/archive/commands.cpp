#include "commands/archive/commands.h"

#include "commands/archive/extractor.h"
#include "commands/archive/failure.h"
#include "commands/archive/formats.h"
#include "commands/archive/messages.h"
#include "commands/archive/options.h"
#include "commands/archive/packlist.h"
#include "commands/archive/packwriter.h"
#include "commands/archive/selfextractor.h"
#include "commands/files/filenames.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::string_view kDefaultExtension = ".lzh";
constexpr std::string_view kPackVerb = "u";

std::string WithDefaultExtension(std::string name) {
  if (ExtensionOf(name).empty()) name += kDefaultExtension;
  return name;
}

std::vector<std::string> ListLines(std::string_view list) {
  std::vector<std::string> names;
  for (const std::string_view line : SplitLines(Trim(list)))
    if (const std::string_view name = Trim(line); !name.empty()) names.emplace_back(name);
  return names;
}

// The LHA-style command line of a pack call, shown when it fails.
std::string PackCommandLine(const TArchiverOptions& options, const std::string& archive, const std::string& base) {
  return std::string(kPackVerb) + options.CommandLineSwitches() + " \"" + archive + "\" \"" + base + "\"";
}

// The formats whose archiver would need a library this runtime lacks.
void ThrowWhenLibraryMissing(TArchiverType type) {
  if (const TMissingLibrary missing = MissingLibraryFor(type); !missing.Format.empty())
    throw EArchiver(FormatMessage(kMsgNeedsLibrary, {missing.Format, missing.Library}));
}

// Checks that the archiver of the type exists and can pack; the failure
// texts are the bridge's own.
TPackKind PackKindOrFail(TArchiverType type) {
  if (type == TArchiverType::atNone || type == TArchiverType::atAutoDetect) throw EArchiver(std::string(kMsgUnknownFormat));
  ThrowWhenLibraryMissing(type);
  const TPackKind kind = PackKindOf(type);
  if (kind == TPackKind::Unsupported) throw EArchiver(std::string(kMsgPackUnsupported));
  return kind;
}

// 圧縮 (135): the list を into the archive へ.
void Pack(TEngine& engine, THashNode&) {
  std::string archive = engine.PopValue();
  const std::string list = engine.PopValue();
  PackFiles(engine, list, std::move(archive), true);
}

// The file that holds the archive to unpack, and its type.
struct TUnpackSource {
  std::string Path;  // script path
  TArchiverType Type;
};

TUnpackSource FindUnpackSource(TEngine& engine, const std::string& archive) {
  TUnpackSource source{ResolveForReading(engine, archive), TypeFromExtension(archive)};
  if (!HasArchiver(source.Type)) throw EArchiver(std::string(kMsgFormatWithoutArchiver));
  if (source.Type == TArchiverType::atNone) throw EArchiver(std::string(kMsgUnknownFormat));
  ThrowWhenLibraryMissing(source.Type);
  if (!FileExists(source.Path)) throw EArchiver(FormatMessage(kMsgArchiveMissing, {archive}));
  if (source.Type == TArchiverType::atAutoDetect) {
    // A program made by 自己解凍書庫作成 carries its archive in its container.
    if (std::string carried = ExtractSelfExtractorArchive(engine.State(), source.Path); !carried.empty())
      return {std::move(carried), TArchiverType::atLha};
    source.Type = TypeFromContent(ToNativePath(source.Path));
    if (source.Type == TArchiverType::atNone) throw EArchiver(std::string(kMsgUnknownFormat));
  }
  ThrowWhenLibraryMissing(source.Type);
  return source;
}

// 解凍 (136): the archive を into the folder へ.
void Unpack(TEngine& engine, THashNode&) {
  std::string folder = engine.PopValue();
  const std::string archive = WithDefaultExtension(engine.PopValue());
  if (ConfirmFileAccess(engine.State(), folder, FormatMessage(kQuestionUnpackArchive, {folder}))) return;
  const std::string optionText = engine.State().ExtractOptionNode->Value();
  try {
    const TUnpackSource source = FindUnpackSource(engine, archive);
    TArchiverOptions options = TArchiverOptions::Parse(optionText);
    options.Set(TSwitch::jse, 1);
    options.Set(TSwitch::jso, 1);
    UnpackArchive(engine.State(), ToNativePath(source.Path), source.Type == TArchiverType::atArj, folder.empty() ? std::string("./") : folder,
                  UnpackSettingsFrom(options));
  } catch (const EArchiver& failure) {
    engine.Raise(FormatMessage(kMsgUnpackFailed, {folder, archive, optionText}) + failure.what());
  }
}

}  // namespace

void PackFiles(TEngine& engine, std::string_view list, std::string archive, bool askGuard) {
  archive = WithDefaultExtension(std::move(archive));
  const std::vector<std::string> names = ListLines(list);
  if (askGuard && ConfirmFileAccess(engine.State(), archive, FormatMessage(kQuestionPackArchive, {archive}))) return;
  const std::string optionText = engine.State().CompressOptionNode->Value();
  // A name whose format has no archiver fails before anything is called,
  // with the bridge's message alone.
  const TArchiverType type = TypeFromExtension(archive);
  if (!HasArchiver(type)) throw EPlainError(std::string(kMsgFormatWithoutArchiver));
  TArchiverOptions options = TArchiverOptions::Parse(optionText);
  options.Set(TSwitch::x, 1);
  options.Set(TSwitch::jso, 1);
  std::string commandLine;
  try {
    const TPackKind kind = PackKindOrFail(type);
    const std::vector<TPackItem> items = ExpandPackList(names, options, archive);
    TArchiverOptions passed = options;
    passed.Set(TSwitch::r, TArchiverOptions::kNotGiven);
    passed.Set(TSwitch::p, 1);
    commandLine = PackCommandLine(passed, archive, CommonBaseFolder(names.empty() ? std::vector<std::string>{"*"} : names));
    if (items.empty()) {
      // Nothing to pack: the archive that was there is gone, as it would be
      // replaced, and no new one is made.
      if (FileExists(archive) && !RemoveFile(archive))
        throw EArchiver(FormatMessage(kMsgCannotWrite, {archive}) + LastErrorText());
      return;
    }
    TReplacingFile output;
    if (!output.Open(archive)) throw EArchiver(FormatMessage(kMsgCannotWrite, {archive}) + LastErrorText());
    WriteArchive(kind, items, output, archive, options.Get(TSwitch::jm));
    if (!output.Commit()) throw EArchiver(FormatMessage(kMsgCannotWrite, {archive}) + LastErrorText());
  } catch (const EArchiver& failure) {
    engine.Raise(FormatMessage(kMsgPackFailed, {commandLine, optionText}) + failure.what());
  }
}

void RegisterArchiveHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(135, Pack);
  dispatcher.Register(136, Unpack);
  dispatcher.Register(137, MakeSelfExtractor);
}

}  // namespace yura
