// INI files: one open file at a time (INIファイル開く), read and written by
// section and key; and the main window's place saved to and restored from
// an INI file. A name that is not absolute is taken in the current folder.
// Every write rewrites the whole file beside it and renames it into place.
#include <climits>
#include <cstdint>

#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/sysstore/messages.h"
#include "commands/sysstore/sysstore.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/systemstore.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "engine/subroutines.h"
#include "guard/fileguard.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"
#include "textutil/inifile.h"

namespace yura {
namespace {

constexpr std::int32_t kHighSecurity = 2;
// The main window's section, and the state's "absent" reading.
constexpr std::string_view kFormSection = "frmYura";
constexpr std::int64_t kNoState = 2147483647;

// The open INI file: read again only when it changed on disk.
class TOpenIni final : public TOwnedState {
 public:
  explicit TOpenIni(std::string path) : Path(std::move(path)) {}

  // The file as it is now; false when it exists but cannot be read.
  bool Refresh() {
    const std::optional<TFileStamp> stamp = FileStampOf(Path);
    if (loaded_ && stamp == stamp_) return true;
    loaded_ = LoadIniFile(Path, Ini);
    stamp_ = stamp;
    return loaded_;
  }
  bool Save() {
    loaded_ = SaveIniFile(Path, Ini);
    stamp_ = FileStampOf(Path);
    return loaded_;
  }

  const std::string Path;
  TIniFile Ini;

 private:
  bool loaded_ = false;
  std::optional<TFileStamp> stamp_;
};

// A name that is not absolute goes after the current folder.
std::string IniPath(std::string_view name) {
  return IsAbsolutePath(name) ? std::string(name) : CurrentFolder() + std::string(name);
}

bool EveryAccessRefused(TYuraBase& state) {
  if (state.SecurityLevel < 0) ReadSecurityLevel(state);
  return state.SecurityLevel >= kHighSecurity;
}

TOpenIni& OpenIni(TEngine& engine, const THashNode& entry) {
  std::unique_ptr<TOwnedState>& slot = engine.State().IniFile;
  if (!slot) engine.Raise(kMsgIniNotOpen, {engine.CommandName(entry)});
  return static_cast<TOpenIni&>(*slot);
}

[[noreturn]] void RaiseIniWriteFailed(const TOpenIni& ini, std::string_view section, std::string_view key) {
  throw EPlainError(FormatMessage(kMsgIniWriteFailed, {ini.Path, key, section}));
}

// INIファイル開く (271): a file that does not exist is made by the first write;
// the guard is asked here already.
void OpenIniFile(TEngine& engine, THashNode& entry) {
  const std::string name(Trim(engine.PopValue()));
  if (name.empty()) RaiseArgumentError(engine, entry);
  const std::string path = FindFile(engine, IniPath(name));
  auto ini = std::make_unique<TOpenIni>(path);
  if (!FileExists(path)) {
    if (FolderExists(path)) engine.Raise(kMsgFileReadWrite, {path});
    if (ConfirmFileAccess(engine.State(), path, FormatMessage(kQuestionIniCreate, {path}))) return;
  } else if (!ini->Refresh()) {
    engine.Raise(kMsgFileReadWrite, {path});
  }
  engine.State().IniFile = std::move(ini);
}

// INIファイル閉じる (272).
void CloseIniFile(TEngine& engine, THashNode&) { engine.State().IniFile.reset(); }

// INIファイル書く (273).
void WriteIni(TEngine& engine, THashNode& entry) {
  const std::string key = engine.PopValue();
  const std::string section = engine.PopValue();
  const std::string value = engine.PopValue();
  TYuraBase& state = engine.State();
  if (EveryAccessRefused(state)) return;
  TOpenIni& ini = OpenIni(engine, entry);
  if (ConfirmFileAccess(state, ini.Path, FormatMessage(kQuestionIniWrite, {ini.Path, section, key}))) return;
  if (!ini.Refresh() || !ini.Ini.Write(section, key, value) || !ini.Save()) RaiseIniWriteFailed(ini, section, key);
}

// INIファイル読む (274): the variable gets the value ("" when missing).
void ReadIni(TEngine& engine, THashNode& entry) {
  const std::string key = engine.PopValue();
  const std::string section = engine.PopValue();
  const std::string variable = PopName(engine);
  TYuraBase& state = engine.State();
  if (EveryAccessRefused(state)) {
    engine.SetSore({}, kTagString);
    return;
  }
  TOpenIni& ini = OpenIni(engine, entry);
  if (!ini.Refresh()) RaiseIniWriteFailed(ini, section, key);
  const TNodeRef node = WritableWord(engine, variable, kTagString);
  node->SetValue(ini.Ini.Read(section, key));
  node->Description.assign(kTagString);
}

// A number stored in the file, or the fallback when it holds none.
std::int64_t ReadInteger(const TIniFile& ini, std::string_view key, std::int64_t fallback) {
  const std::optional<std::int64_t> number = ParseInteger(ini.Read(kFormSection, key));
  return number && *number >= INT32_MIN && *number <= INT32_MAX ? *number : fallback;
}

// フォームの位置記録 (275): the state first, then the bounds the window has
// when normal, so that a maximised window comes back maximised over them.
void SaveFormPosition(TEngine& engine, THashNode&) {
  const std::string path = IniPath(Trim(engine.PopValue()));
  if (ConfirmFileAccess(engine.State(), path, FormatMessage(kQuestionFormSave, {path}))) return;
  const TWindowPlacement place = engine.Host().SystemStore().MainWindowPlacement();
  TIniFile ini;
  if (!LoadIniFile(path, ini)) engine.Raise(kMsgFileReadWrite, {path});
  const std::pair<std::string_view, std::int32_t> values[] = {{"state", place.State},
                                                              {"top", place.Top},
                                                              {"left", place.Left},
                                                              {"height", place.Height},
                                                              {"width", place.Width}};
  for (const auto& [key, number] : values) ini.Write(kFormSection, key, std::to_string(number));
  if (!SaveIniFile(path, ini)) engine.Raise(kMsgFileReadWrite, {path});
}

// フォームの位置復元 (276): what the file lacks stays as it is.
void RestoreFormPosition(TEngine& engine, THashNode&) {
  const std::string name(Trim(engine.PopValue()));
  if (name.empty()) return;
  const std::string path = IniPath(name);
  TIniFile ini;
  if (!LoadIniFile(path, ini)) engine.Raise(kMsgFileReadWrite, {path});
  TSystemStoreService& window = engine.Host().SystemStore();
  const TWindowPlacement place = window.MainWindowPlacement();
  window.SetMainWindowBounds(static_cast<std::int32_t>(ReadInteger(ini, "left", place.Left)),
                             static_cast<std::int32_t>(ReadInteger(ini, "top", place.Top)),
                             static_cast<std::int32_t>(ReadInteger(ini, "width", place.Width)),
                             static_cast<std::int32_t>(ReadInteger(ini, "height", place.Height)));
  const std::int64_t state = ReadInteger(ini, "state", kNoState);
  if (state != kNoState) window.SetMainWindowState(static_cast<std::int32_t>(state));
}

}  // namespace

void RegisterIniHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(271, OpenIniFile);
  dispatcher.Register(272, CloseIniFile);
  dispatcher.Register(273, WriteIni);
  dispatcher.Register(274, ReadIni);
  dispatcher.Register(275, SaveFormPosition);
  dispatcher.Register(276, RestoreFormPosition);
}

}  // namespace yura
