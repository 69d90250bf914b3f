// DDE: DDE送信 sends a command text to a topic another program (or this one)
// serves; DDEサーバー作成 serves a topic under this program's service name,
// and every command text sent to it runs a label as an event, with the text
// in DDE文字列.
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/sysstore/dderequests.h"
#include "commands/sysstore/kepthandles.h"
#include "commands/sysstore/messages.h"
#include "commands/sysstore/sysstore.h"
#include "core/format.h"
#include "core/systemstore.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "source/textlines.h"
#include "textutil/inifile.h"

namespace yura {
namespace {

// Topic names are plain identifiers.
bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// DDE送信 (208).
void Send(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  const std::string topic = engine.PopValue();
  const std::string service = engine.PopValue();
  const std::string program = engine.State().DdeFileNameNode ? engine.State().DdeFileNameNode->Value() : std::string();
  const std::string prefix = FormatMessage(kMsgDdeError, {service, topic});
  switch (SendDdeCommand(engine, service, topic, text, program)) {
    case TDdeSendResult::Sent:
    case TDdeSendResult::Stopped:
      return;
    case TDdeSendResult::NoLink:
      engine.Raise(prefix + std::string(kMsgDdeNoLink));
    case TDdeSendResult::NotSent:
      engine.Raise(prefix + std::string(kMsgDdeNotSent));
  }
}

// DDEサーバー作成 (209).
void CreateServer(TEngine& engine, THashNode&) {
  TYuraBase& state = engine.State();
  const std::string topic = engine.PopValue();
  const std::string labelName = PopName(engine);
  const std::string prefix = FormatMessage(kMsgDdeError, {kDdeSelf, topic});
  const TNodeRef label = state.Words.Find(labelName, false);
  if (!label || label->Kind != nkUserFunction) engine.Raise(prefix + std::string(kMsgDdeNoLabel));
  TKeptHandles& kept = KeptHandlesOf(engine);
  if (kept.Topics.size() >= TKeptHandles::kMaxTopics) engine.Raise(prefix + std::string(kMsgDdeTooMany));
  // A topic is served once; the main window serves "command" itself.
  bool taken = EqualsIgnoringAsciiCase(topic, kMainTopic);
  for (const TKeptHandles::TTopic& served : kept.Topics) taken = taken || EqualsIgnoringAsciiCase(served.Name, topic);
  auto server = std::make_unique<TDdeServer>(engine.Host().SystemStore());
  const auto run = [&engine, label](std::string request) {
    TEventVariables variables;
    variables.DdeString = RequestLines(request);
    engine.Events().PostLabelEvent(label->Position, label->Description, std::move(variables));
    engine.Host().EventSourcesChanged();
  };
  if (taken || !IsIdentifier(topic) || !server->Listen(OwnDdeServiceName(), topic, run))
    engine.Raise(prefix + std::string(kMsgDdeNotCreated));
  // A served topic can always bring an event: an idle run waits for it.
  const std::size_t source = engine.Host().EventSources().Add([] { return true; });
  kept.Topics.push_back({topic, label, std::move(server), source});
  state.DdeServerCount = static_cast<std::int32_t>(kept.Topics.size());
}

}  // namespace

void RegisterDdeHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(208, Send);
  dispatcher.Register(209, CreateServer);
}

}  // namespace yura
