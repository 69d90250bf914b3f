#include "commands/network/tcppeer.h"

#include "commands/network/netmessages.h"
#include "commands/registry/arguments.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/numbers.h"

namespace yura {

void DeliverArrival(TEngine& engine, const std::shared_ptr<TTcpPeer>& peer, const TNodeRef& label, bool drain) {
  if (!peer->Socket) return;
  if (!drain && peer->Unread >= kMaxUnreadBytes) {
    peer->Paused = true;
    return;
  }
  const std::size_t room = drain ? peer->Socket->Available() : kMaxUnreadBytes - peer->Unread;
  std::string bytes = peer->Socket->Read(room);
  if (bytes.empty()) return;
  if (!drain && peer->Socket->Available() > 0) peer->Paused = true;
  TYuraBase& state = engine.State();
  const std::size_t size = bytes.size();
  auto setWords = [&state, bytes = std::move(bytes), sender = peer->Sender(), size,
                   weak = std::weak_ptr<TTcpPeer>(peer), counted = static_cast<bool>(label)]() mutable {
    if (state.Tcp.Text) state.Tcp.Text->SetValue(std::move(bytes));
    if (state.Tcp.Sender) state.Tcp.Sender->SetValue(std::move(sender));
    const std::shared_ptr<TTcpPeer> owner = weak.lock();
    if (!counted || !owner) return;
    owner->Unread -= size;
    if (owner->Paused && owner->Socket) {
      owner->Paused = false;
      owner->Socket->ResumeReading();
    }
  };
  if (!label) {
    setWords();
    return;
  }
  peer->Unread += size;
  TEventVariables variables;
  variables.FamilyWords = std::move(setWords);
  // While the script is idle the label runs now, and may drop this peer.
  engine.Events().PostLabelEvent(label->Position, label->Description, std::move(variables));
}

TNodeRef PopEventLabel(TEngine& engine) {
  const std::string name = PopName(engine);
  if (name.empty()) return nullptr;
  TNodeRef word = engine.State().Words.Find(name, false);
  if (!word || word->Kind != nkUserFunction) engine.Raise(netmsg::kUndefinedLabel, {name});
  return word;
}

std::uint16_t ScriptPort(TEngine& engine) {
  TYuraBase& state = engine.State();
  const long long port = state.Tcp.Port ? TruncateToInt64(ToNumber(state.Tcp.Port->Value())).value_or(0) : 0;
  if (port > 0 && port <= 65535) return static_cast<std::uint16_t>(port);
  if (port == 0 && state.Tcp.ServiceName && !state.Tcp.ServiceName->Value().empty())
    return engine.Host().Network().ServicePort(state.Tcp.ServiceName->Value()).value_or(0);
  return 0;
}

}  // namespace yura
