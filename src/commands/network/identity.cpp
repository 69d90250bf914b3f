// Names of the user, the computer and hosts, and the network neighbourhood.
#include <string>

#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netservice.h"
#include "commands/network/transfer.h"
#include "commands/registry/dispatch.h"
#include "engine/engine.h"
#include "source/textlines.h"

namespace yura {
namespace {

// DNS-SD answers at once when anything announces itself; a quiet network
// is given this long.
constexpr int kBrowseTimeoutMs = 3000;
constexpr std::size_t kMaxNameBytes = 255;

std::string Limited(std::string name) {
  if (name.size() > kMaxNameBytes) name.resize(kMaxNameBytes);
  return name;
}

void UserName(TEngine& engine, THashNode&) {
  engine.SetSore(Limited(engine.Host().Network().LoginName()), kTagString);
}

void ComputerName(TEngine& engine, THashNode&) {
  engine.SetSore(Limited(engine.Host().Network().ComputerName()), kTagString);
}

void IpAddress(TEngine& engine, THashNode&) {
  const std::string host(Trim(engine.PopValue()));
  const std::optional<std::string> address =
      engine.Host().Network().FirstIPv4(host, NetworkTimeoutMs(kTransferTimeoutMs));
  engine.SetSore(address.value_or(std::string(netmsg::kNoAddress)), kTagString);
}

// The announced computers in the "\\\\name" form, after their domain when
// asked ("local" when none was named).
std::string ComputerList(TEngine& engine, const std::string& domain, bool withDomain) {
  const std::string prefix = !withDomain ? std::string() : domain.empty() ? std::string("local") : domain;
  std::vector<std::string> lines;
  for (const std::string& name : engine.Host().Network().AnnouncedComputers(domain, kBrowseTimeoutMs))
    lines.push_back(prefix + "\\\\" + name);
  return std::string(Trim(JoinLinesWithEnds(lines)));
}

void Computers(TEngine& engine, THashNode&) {
  const std::string domain(Trim(engine.PopValue()));
  engine.SetSore(ComputerList(engine, domain, false), kTagString);
}

void ComputersWithDomain(TEngine& engine, THashNode&) {
  const std::string domain(Trim(engine.PopValue()));
  engine.SetSore(ComputerList(engine, domain, true), kTagString);
}

// DNS-SD announces neither domains nor shared folders.
void Domains(TEngine& engine, THashNode&) { engine.SetSore("", kTagString); }

void SharedFolders(TEngine& engine, THashNode&) {
  engine.PopValue();
  engine.SetSore("", kTagString);
}

}  // namespace

void RegisterIdentityHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(366, UserName);
  dispatcher.Register(367, ComputerName);
  dispatcher.Register(368, IpAddress);
  dispatcher.Register(354, Computers);
  dispatcher.Register(370, ComputersWithDomain);
  dispatcher.Register(372, Domains);
  dispatcher.Register(355, SharedFolders);
}

}  // namespace yura
