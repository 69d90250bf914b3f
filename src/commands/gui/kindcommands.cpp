// The commands of particular kinds of parts: the sheets of a タブページ, the
// nodes of a ツリー, the row selection of a グリッド, the selection and the
// saving of a リッチエディタ, and the history of a ブラウザ.
#include <chrono>

#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/partcommands.h"
#include "commands/gui/partcommandtexts.h"
#include "commands/gui/valuetexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/filesystem.h"

namespace yura {
namespace {

// The object argument of a command for one kind, with the actions of that
// kind; another kind is the command's argument error followed by `choose`.
template <class TActions>
TActions& KindArgument(TEngine& engine, const THashNode& entry, std::string_view name, TObjectKind kind,
                       std::string_view choose) {
  const TObjectRef object = ObjectArgument(engine, name);
  auto* actions = ActionsOf<TActions>(object.Control);
  if (object.Kind != kind || actions == nullptr) RaiseArgumentError(engine, entry, choose);
  return *actions;
}

// The tree commands' argument error has no prefix.
TTreeActions& TreeArgument(TEngine& engine, const THashNode& entry, std::string_view name) {
  const TObjectRef object = ObjectArgument(engine, name);
  auto* tree = ActionsOf<TTreeActions>(object.Control);
  if (object.Kind != TObjectKind::Tree || tree == nullptr)
    engine.State().RaiseFormatted(FormatMessage(kMsgPartArgument, {engine.CommandName(entry)}));
  return *tree;
}

// ---- タブページ

// タブ追加 "?に,?の": the caption, then the タブページ.
void AddTab(TEngine& engine, THashNode& entry) {
  const std::string caption = engine.PopValue();
  const std::string name = PopName(engine);
  KindArgument<TTabActions>(engine, entry, name, TObjectKind::TabPage, kMsgChooseTabPage).AddSheet(caption);
}

// タブ有効変更 "?を,?に": 1 enables the active sheet, anything else disables it.
void EnableTab(TEngine& engine, THashNode& entry) {
  const bool on = engine.PopNumber() == 1;
  const std::string name = PopName(engine);
  KindArgument<TTabActions>(engine, entry, name, TObjectKind::TabPage, kMsgChooseTabPage).SetActiveSheetEnabled(on);
}

// タブ位置変更 "?で,?に": 上, 下, 右 or 左; any other word changes nothing.
void MoveTabs(TEngine& engine, THashNode& entry) {
  const std::string word = engine.PopValue();
  const std::string name = PopName(engine);
  TTabActions& tabs = KindArgument<TTabActions>(engine, entry, name, TObjectKind::TabPage, kMsgChooseTabPage);
  if (word == "上")
    tabs.SetTabPosition(TTabPosition::Top);
  else if (word == "下")
    tabs.SetTabPosition(TTabPosition::Bottom);
  else if (word == "右")
    tabs.SetTabPosition(TTabPosition::Right);
  else if (word == "左")
    tabs.SetTabPosition(TTabPosition::Left);
}

// ---- ツリー

// Window events are let in while a long text is added, a few times a
// second rather than once per line; a stop request ends the adding.
class TAddingPace {
 public:
  explicit TAddingPace(TEngine& engine) : engine_(engine) {}
  bool BeforeLine() {
    if ((++lines_ & 0xFF) == 0 && std::chrono::steady_clock::now() - last_ >= kInterval) {
      engine_.Host().ProcessEvents();
      last_ = std::chrono::steady_clock::now();
    }
    return !engine_.State().StopRequested;
  }

 private:
  static constexpr std::chrono::milliseconds kInterval{50};
  TEngine& engine_;
  unsigned lines_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// ツリーアイテム追加 "?に,?の": the lines of paths, then the ツリー.
void AddTreeItems(TEngine& engine, THashNode& entry) {
  const std::string lines = engine.PopValue();
  const std::string name = PopName(engine);
  TTreeActions& tree = TreeArgument(engine, entry, name);
  TAddingPace pace(engine);
  tree.AddPaths(lines, [&pace] { return pace.BeforeLine(); });
}

// ツリーアイテム削除, ツリー展開, ツリー折りたたむ "?の,?を": the path, then the ツリー.
template <void (*kAct)(TTreeActions&, const std::string&)>
void OnTreePath(TEngine& engine, THashNode& entry) {
  const std::string path = engine.PopValue();
  const std::string name = PopName(engine);
  kAct(TreeArgument(engine, entry, name), path);
}

void DeleteNode(TTreeActions& tree, const std::string& path) { tree.DeletePath(path); }
void ExpandNode(TTreeActions& tree, const std::string& path) { tree.ExpandPath(path); }
void CollapseNode(TTreeActions& tree, const std::string& path) { tree.CollapsePath(path); }

// ---- グリッド

// グリッド一行選択変更 "?で,?に": "1" selects whole rows, anything else cells.
void SetGridRowSelect(TEngine& engine, THashNode& entry) {
  const bool on = engine.PopValue() == "1";
  const std::string name = PopName(engine);
  KindArgument<TGridActions>(engine, entry, name, TObjectKind::Grid, kMsgChooseGrid).SetRowSelect(on);
}

// ---- リッチエディタ

// リッチエディタ選択属性変更 "?の": the text settings format the selection.
void FormatRichSelection(TEngine& engine, THashNode& entry) {
  const std::string name = PopName(engine);
  TRichEditActions& editor =
      KindArgument<TRichEditActions>(engine, entry, name, TObjectKind::RichEdit, kMsgChooseRichEdit);
  editor.FormatSelection(TextFontSetting(engine), TextColorSetting(engine));
}

// リッチエディタ保存 "?を,?へ": the file, then the リッチエディタ.
void SaveRichText(TEngine& engine, THashNode& entry) {
  const std::string path = engine.PopValue();
  const std::string name = PopName(engine);
  TRichEditActions& editor =
      KindArgument<TRichEditActions>(engine, entry, name, TObjectKind::RichEdit, kMsgChooseRichEdit);
  if (ConfirmFileAccess(engine.State(), path, FormatMessage(kQuestionRichTextSave, {path}))) return;
  if (!WriteWholeFile(path, editor.Rtf())) engine.Raise(kMsgFileReadWrite, {path});
}

// ---- ブラウザ

template <void (TBrowserActions::*kStep)()>
void BrowserStep(TEngine& engine, THashNode& entry) {
  const std::string name = PopName(engine);
  (KindArgument<TBrowserActions>(engine, entry, name, TObjectKind::Browser, kMsgChooseBrowser).*kStep)();
}

}  // namespace

void RegisterKindCommandHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(434, AddTab);
  dispatcher.Register(437, EnableTab);
  dispatcher.Register(461, MoveTabs);
  dispatcher.Register(449, AddTreeItems);
  dispatcher.Register(450, OnTreePath<DeleteNode>);
  dispatcher.Register(451, OnTreePath<ExpandNode>);
  dispatcher.Register(452, OnTreePath<CollapseNode>);
  dispatcher.Register(462, SetGridRowSelect);
  dispatcher.Register(463, FormatRichSelection);
  dispatcher.Register(482, SaveRichText);
  dispatcher.Register(435, BrowserStep<&TBrowserActions::GoForward>);
  dispatcher.Register(436, BrowserStep<&TBrowserActions::GoBack>);
}

}  // namespace yura
