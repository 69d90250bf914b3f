#include "packed/startup.h"

#include "core/errors.h"
#include "core/format.h"
#include "engine/scriptfile.h"
#include "guard/fileguard.h"
#include "core/platform_errors.h"
#include "commands/registry/vocabulary.h"
#include "packed/fmix.h"
#include "packed/messages.h"
#include "packed/resourcearchive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/xdgdirs.h"
#include "source/textlines.h"

namespace yura {
namespace {

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

constexpr std::string_view kInstalledDataFolder = "share/yurahosi";
constexpr std::string_view kSettingsFolderName = "yurahosi";
constexpr std::string_view kLanguageVersionWord = "ゆらほしバージョン";

// The packed-script test of the start, without the state: a container that
// cannot be read counts as a packed script, so that the start reports it.
bool CarriesPackedScript(const std::vector<std::string>& parameters) {
  if (parameters.empty() || (parameters.size() > 1 && parameters[1] == "-run")) return false;
  const std::optional<std::uint64_t> overlay = FindOverlay(parameters[0]);
  if (!overlay) return false;
  std::string error;
  const std::unique_ptr<TFileMixReader> reader = TFileMixReader::Open(parameters[0], *overlay, error);
  return !reader || reader->HasMember(kPackedScriptName);
}

std::string LanguageVersion() {
  for (std::size_t i = 0; i < kVocabularySize; ++i)
    if (kVocabulary[i].Name == kLanguageVersionWord) return kVocabulary[i].Text;
  return {};
}

TRuntimeAnswer Usage(std::string_view name, std::string_view problem) {
  TRuntimeAnswer answer{true, 2, true, {}};
  if (!problem.empty()) answer.Text = std::string(name) + ": " + std::string(problem) + "\n";
  answer.Text += FormatMessage(kUsageLine, {std::string(name)}) + "\n" + FormatMessage(kUsageHint, {std::string(name)}) + "\n";
  return answer;
}

}  // namespace

bool IsInstalledRuntime(std::string_view runtimePath) {
  std::string_view folder = FolderPart(runtimePath);
  if (folder.size() < 2) return false;
  folder.remove_suffix(1);
  if (FileNamePart(folder) != "bin") return false;
  return FolderExists(std::string(FolderPart(folder)) + std::string(kInstalledDataFolder));
}

std::string DefaultScriptPath(std::string_view runtimePath) {
  if (runtimePath.empty()) return {};
  if (IsInstalledRuntime(runtimePath)) return CurrentFolder() + std::string(FileNamePart(runtimePath)) + ".yrh";
  return std::string(runtimePath) + ".yrh";
}

std::string RuntimeSettingsFolder(std::string_view runtimePath) {
  if (!IsInstalledRuntime(runtimePath)) return std::string(FolderPart(runtimePath));
  const std::string config = XdgConfigHome();
  if (config.empty()) return {};
  return FromNativePath(config) + "/" + std::string(kSettingsFolderName) + "/";
}

TRuntimeAnswer AnswerRuntimeRequest(const std::vector<std::string>& parameters) {
  if (parameters.empty() || CarriesPackedScript(parameters)) return {};
  const std::string runtime = parameters[0];
  const std::string name(FileNamePart(runtime));
  const TCommandLine line = ReadCommandLine(parameters);
  switch (line.Request) {
    case TRuntimeRequest::Help: {
      const std::string script = name + ".yrh";
      const std::string where =
          FormatMessage(IsInstalledRuntime(runtime) ? kDefaultScriptCurrent : kDefaultScriptBeside, {script});
      return {true, 0, false,
              FormatMessage(kUsageLine, {name}) + "\n" + FormatMessage(kHelpText, {where}) + "\n"};
    }
    case TRuntimeRequest::Version:
      return {true, 0, false, FormatMessage(kVersionText, {name, YURA_VERSION, LanguageVersion()}) + "\n"};
    case TRuntimeRequest::UsageError:
      return Usage(name, line.Problem);
    case TRuntimeRequest::Run:
      break;
  }
  if (line.ScriptIndex == 0 && !FileExists(DefaultScriptPath(runtime))) return Usage(name, {});
  return {};
}

TStartupOutcome TStartup::Locate(const std::vector<std::string>& parameters) {
  outcome_ = TStartupOutcome();
  try {
    LocateScript(parameters);
  } catch (const EYura& error) {
    // A failure during window creation is reported there; the rest of the
    // start is skipped.
    state_.Host().ShowRuntimeMessage(error.Message(), {});
    state_.SourceFileName.clear();
    state_.SourceText.reset();
    outcome_.Failed = true;
  }
  // The level is settled before anything runs: at high the write lock must
  // be in place before the script can start a program.
  if (!outcome_.Failed && !state_.ScriptFolder.empty()) SettleSecurityLevel(state_);
  return outcome_;
}

void TStartup::LocateScript(const std::vector<std::string>& parameters) {
  state_.Startup.Parameters = parameters;
  state_.Startup.RuntimePath = parameters.empty() ? std::string() : parameters[0];
  const std::string runtime = state_.Startup.RuntimePath;
  state_.Startup.SettingsFolder = RuntimeSettingsFolder(runtime);
  if (LoadPackedScript(runtime)) {
    ComputeScriptPaths();
    return;
  }
  if (parameters.size() > 1)
    ParseCommandLine(parameters);
  else
    FindDefaultScript();
  ComputeScriptPaths();
  if (outcome_.StartupName.empty() || outcome_.CloseWindow) return;
  // An executable named with -runtime brought its script from its container;
  // on a system where programs have no extension that is how it is known.
  const std::string extension = LowerAscii(ExtensionOf(outcome_.StartupName));
  if (extension == ".exe" || extension == ".scr" || state_.PackedScript) return;
  LoadScriptFile();
}

bool TStartup::LoadPackedScript(const std::string& executable) {
  const std::vector<std::string>& parameters = state_.Startup.Parameters;
  if (parameters.size() > 1 && parameters[1] == "-run") return false;
  if (!FileExists(executable))
    state_.Raise(std::string(kMsgExtractFailed) + FormatMessage(kMsgCannotOpenFile, {executable}));
  // The container is read where it lies, after the executable's image.
  const std::optional<std::uint64_t> overlay = FindOverlay(executable);
  if (!overlay) return false;
  std::string error;
  if (!OpenResourceArchive(state_, executable, *overlay, error)) state_.Raise(std::string(kMsgExtractFailed) + error);
  std::optional<std::string> text = ResourceArchiveOf(state_)->ReadMemberText(kPackedScriptName);
  if (!text) return false;
  state_.SourceFileName = kPackedScriptName;
  ConvertScriptEncoding(state_, *text);
  state_.SourceText = MakeText(std::move(*text));
  state_.PackedScript = true;
  return true;
}

void TStartup::ParseCommandLine(const std::vector<std::string>& parameters) {
  const TCommandLine line = ReadCommandLine(parameters);
  if (line.Request != TRuntimeRequest::Run) {
    outcome_.Request = line.Request;
    outcome_.Failed = true;
    return;
  }
  if (line.ScriptIndex != 0) outcome_.StartupName = parameters[line.ScriptIndex];
  for (const TRuntimeOption& option : line.Options) {
    if (option.Name == "-debug") {
      state_.DebugMode = true;
    } else if (option.Name == "-linestop") {
      state_.LineStop = true;
    } else if (option.Name == "-runtime") {
      state_.RuntimeMode = true;
      if (!LoadPackedScript(option.Value)) {
        state_.Host().ShowRuntimeMessage(kMsgBrokenProgramFile, kCaptionProgramError);
        outcome_.Failed = true;
        outcome_.CloseWindow = true;
      }
    } else if (option.Name == "-resource") {
      std::string error;
      if (!OpenResourceArchive(state_, option.Value, 0, error)) state_.Raise(kMsgResourceFailed);
    } else if (option.Name == "-security") {
      const std::string level = LowerAscii(option.Value);
      if (level == "low") state_.SecurityLevel = 0;
      if (level == "mid") state_.SecurityLevel = 1;
      if (level == "high") state_.SecurityLevel = 2;
    }
    // "-run" has done its work before the walk (no packed script).
  }
  if (outcome_.StartupName.empty()) FindDefaultScript();
}

void TStartup::FindDefaultScript() {
  const std::string candidate = DefaultScriptPath(state_.Startup.RuntimePath);
  if (candidate.empty() || !FileExists(candidate)) return;
  outcome_.StartupName = candidate;
  state_.DefaultScript = true;
}

void TStartup::ComputeScriptPaths() {
  std::size_t index = 0;
  if (!state_.DefaultScript) index = (state_.RuntimeMode ? 2 : 0) + (state_.PackedScript ? 0 : 1);
  state_.Startup.ScriptParameterIndex = index;
  // The script's own path, made absolute before the current folder changes.
  const std::string& source = state_.PackedScript && !state_.RuntimeMode ? state_.Startup.RuntimePath
                                                                          : outcome_.StartupName;
  if (source.empty()) return;
  state_.ScriptPath = AbsolutePath(source);
  state_.ScriptFolder = std::string(FolderPart(state_.ScriptPath));
}

void TStartup::LoadScriptFile() {
  const std::string& name = outcome_.StartupName;
  std::string text;
  bool read = false;
  try {
    state_.SourceFileName = name;
    read = ReadScriptText(state_, name, text);
  } catch (const EYura&) {
    state_.SourceFileName.clear();
    outcome_.Failed = true;
    state_.Host().ShowErrorWindow(state_.ErrorLog.Text(), state_.DebugMode);
    return;
  }
  if (!read) {
    state_.SourceFileName.clear();
    state_.Host().ShowRuntimeMessage(FormatMessage(kMsgStartupUnreadable, {name}), {});
    outcome_.Failed = true;
    return;
  }
  state_.SourceText = MakeText(std::move(text));
  const std::string_view folder = FolderPart(name);
  if (!folder.empty()) ChangeCurrentFolder(folder);
}

}  // namespace yura
