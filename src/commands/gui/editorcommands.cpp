// The Tエディタ settings commands: the settings panel, and saving and loading
// the settings of an editor in an INI file, one section per editor object.
#include "commands/files/filenames.h"
#include "commands/gui/editorsettings.h"
#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/partcommands.h"
#include "commands/gui/partcommandtexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/filesystem.h"
#include "textutil/inifile.h"

namespace yura {
namespace {

// A Tエディタ named by an object argument.
TEditorActions& EditorArgument(TEngine& engine, std::string_view name) {
  const TObjectRef object = ObjectArgument(engine, name);
  auto* editor = ActionsOf<TEditorActions>(object.Control);
  if (object.Kind != TObjectKind::TextEditor || editor == nullptr)
    engine.State().RaiseFormatted(FormatMessage(kMsgNotOfKind, {name, KindWord(TObjectKind::TextEditor)}));
  return *editor;
}

// Tエディタ設定 "?の".
void EditSettings(TEngine& engine, THashNode&) { EditorArgument(engine, PopName(engine)).EditSettings(); }

// Tエディタ設定を保存 "?を,?へ": the file, then the editor. The other sections
// and keys of the file are kept.
void SaveSettings(TEngine& engine, THashNode&) {
  const std::string path = engine.PopValue();
  const std::string name = PopName(engine);
  TEditorActions& editor = EditorArgument(engine, name);
  if (ConfirmFileAccess(engine.State(), path, FormatMessage(kQuestionEditorSettings, {path}))) return;
  std::string text;
  if (FileExists(path) && !ReadWholeFile(path, text)) engine.Raise(kMsgFileReadWrite, {path});
  TIniFile file(text);
  WriteEditorSettings(file, name, editor.Settings());
  if (!WriteWholeFile(path, file.ToText())) engine.Raise(kMsgFileReadWrite, {path});
}

// Tエディタ設定を読込 "?を,?から": the file, then the editor; a missing file
// changes nothing.
void LoadSettings(TEngine& engine, THashNode&) {
  const std::string path = ResolveForReading(engine, engine.PopValue());
  const std::string name = PopName(engine);
  TEditorActions& editor = EditorArgument(engine, name);
  if (!FileExists(path)) return;
  std::string text;
  if (!ReadWholeFile(path, text)) engine.Raise(kMsgFileReadWrite, {path});
  TEditorSettings settings = editor.Settings();
  ReadEditorSettings(TIniFile(text), name, settings);
  editor.ApplySettings(settings);
}

}  // namespace

void RegisterEditorSettingHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(402, EditSettings);
  dispatcher.Register(403, SaveSettings);
  dispatcher.Register(404, LoadSettings);
}

}  // namespace yura
