// The commands on one part: オブジェクト丸く, 中央へ移動, 注目, 最前面, 最背面,
// 最大化, 最小化, フォーム元のサイズ, 乗せる and 乗せ換える.
#include "commands/gui/partcommands.h"

#include <algorithm>

#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/partcommandtexts.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"

namespace yura {
namespace {

constexpr std::string_view kRoundCommand = "オブジェクト丸く";
constexpr TKindSet kContainers{TObjectKind::Form, TObjectKind::Panel, TObjectKind::Scroll, TObjectKind::TabPage};

// An object named by an argument as written, found in the registry by name.
TObjectRef NamedObject(TEngine& engine, std::string_view name) {
  if (auto object = ObjectNamed(engine, name)) return std::move(*object);
  engine.Raise(kMsgNotCreated, {name});
}

// オブジェクト丸く "?で,?の": the part, then the corner size.
void RoundCorners(TEngine& engine, THashNode&) {
  const std::string name = PopName(engine);
  const long long size = std::clamp<long long>(PopTruncated(engine), 0, 0x7FFFFFFF);
  const TObjNode* node = ObjectOfWord(engine.State(), engine.State().Words.FindNode(name, false));
  auto* part = node != nullptr ? ActionsOf<TPartActions>(node->Control.get()) : nullptr;
  if (part == nullptr) engine.State().RaiseFormatted(FormatMessage(kMsgPartArgument, {kRoundCommand}));
  part->RoundCorners(static_cast<std::int32_t>(size));
}

void Centre(TEngine& engine, THashNode&) {
  const TObjectRef object = NamedObject(engine, PopName(engine));
  if (auto* part = ActionsOf<TPartActions>(object.Control)) part->Centre();
}

// 注目: a name that is no object is evaluated once and tried again.
void Focus(TEngine& engine, THashNode&) {
  const std::string written = engine.PopRaw();
  std::string name = Unbackquote(written);
  auto object = ObjectNamed(engine, name);
  if (!object) {
    name = engine.EvalValue(written);
    object = ObjectNamed(engine, name);
  }
  if (!object) engine.Raise(kMsgNotCreated, {name});
  auto* part = ActionsOf<TPartActions>(object->Control);
  if (part == nullptr || !part->Focus()) engine.Raise(kMsgCannotFocus, {name});
}

// A window stays on top of the others; a part comes before its siblings.
void BringToFront(TEngine& engine, THashNode&) {
  const TObjectRef object = NamedObject(engine, PopName(engine));
  if (auto* window = ActionsOf<TWindowActions>(object.Control); window != nullptr && object.Kind == TObjectKind::Form)
    window->SetStayOnTop(true);
  else if (auto* part = ActionsOf<TPartActions>(object.Control))
    part->BringToFront();
}

void SendToBack(TEngine& engine, THashNode&) {
  const TObjectRef object = NamedObject(engine, PopName(engine));
  if (auto* window = ActionsOf<TWindowActions>(object.Control); window != nullptr && object.Kind == TObjectKind::Form)
    window->SetStayOnTop(false);
  if (auto* part = ActionsOf<TPartActions>(object.Control)) part->SendToBack();
}

// 最大化, 最小化, フォーム元のサイズ: a フォーム only.
template <TWindowState kState>
void SetFormState(TEngine& engine, THashNode&) {
  const std::string name = PopName(engine);
  const TObjectRef object = ObjectArgument(engine, name);
  auto* window = ActionsOf<TWindowActions>(object.Control);
  if (object.Kind != TObjectKind::Form || window == nullptr)
    engine.State().RaiseFormatted(FormatMessage(kMsgNotOfKind, {name, KindWord(TObjectKind::Form)}));
  window->SetWindowState(kState);
}

// 乗せる, 乗せ換える "?を,?へ": the container, then the part.
void MoveOnto(TEngine& engine, THashNode&) {
  const std::string containerName = PopName(engine);
  const std::string partName = PopName(engine);
  const TObjectRef container = ObjectArgument(engine, containerName);
  const TObjectRef part = ObjectArgument(engine, partName);
  if (!kContainers.Has(container.Kind))
    engine.Raise(FormatMessage(kMsgPartArgument, {containerName}) + std::string(kMsgNoContainer));
  // The main window goes into nothing; nothing goes into itself.
  bool moved = part.Node->Index != 0 && part.Control != container.Control;
  if (moved) {
    TPropertyValue children;
    children.Children.push_back(part.Control);
    try {
      container.Control->Set(TProperty::Items, children);
    } catch (const EPlainError&) {
      moved = false;
    }
  }
  if (!moved) engine.Raise(FormatMessage(kMsgParentChangeFailed, {partName, containerName}));
}

}  // namespace

void RegisterPartHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(440, RoundCorners);
  dispatcher.Register(242, Centre);
  dispatcher.Register(26, Focus);
  dispatcher.Register(181, BringToFront);
  dispatcher.Register(182, SendToBack);
  dispatcher.Register(406, SetFormState<TWindowState::Maximized>);
  dispatcher.Register(407, SetFormState<TWindowState::Minimized>);
  dispatcher.Register(408, SetFormState<TWindowState::Normal>);
  dispatcher.Register(401, MoveOnto);
}

}  // namespace yura
