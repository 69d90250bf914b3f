#include "host/dnssd.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/simple-watch.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace yura {
namespace {

// The service kinds that stand for a computer of the network neighbourhood.
constexpr const char* kServiceTypes[] = {"_workstation._tcp", "_smb._tcp"};
constexpr int kIterateMs = 20;

struct TBrowse {
  std::vector<std::string> Names;
  int Pending = 0;  // browsers that have not told all they know yet
};

// A workstation is announced as "name [00:11:22:33:44:55]".
std::string HostPart(const char* serviceName) {
  std::string name(serviceName);
  if (const std::size_t bracket = name.rfind(" ["); bracket != std::string::npos && name.back() == ']')
    name.erase(bracket);
  return name;
}

void OnBrowse(AvahiServiceBrowser*, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event, const char* name,
              const char*, const char*, AvahiLookupResultFlags, void* data) {
  auto* browse = static_cast<TBrowse*>(data);
  switch (event) {
    case AVAHI_BROWSER_NEW: {
      if (name == nullptr) break;
      std::string host = HostPart(name);
      if (std::find(browse->Names.begin(), browse->Names.end(), host) == browse->Names.end())
        browse->Names.push_back(std::move(host));
      break;
    }
    case AVAHI_BROWSER_ALL_FOR_NOW:
    case AVAHI_BROWSER_FAILURE:
      --browse->Pending;
      break;
    default:
      break;
  }
}

void IgnoreClientState(AvahiClient*, AvahiClientState, void*) {}

}  // namespace

std::vector<std::string> BrowseAnnouncedHosts(const std::string& domain, int timeoutMs,
                                              const std::function<void()>& wait) {
  std::unique_ptr<AvahiSimplePoll, decltype(&avahi_simple_poll_free)> poll(avahi_simple_poll_new(),
                                                                           &avahi_simple_poll_free);
  if (!poll) return {};
  int error = 0;
  std::unique_ptr<AvahiClient, decltype(&avahi_client_free)> client(
      avahi_client_new(avahi_simple_poll_get(poll.get()), static_cast<AvahiClientFlags>(0), &IgnoreClientState,
                       nullptr, &error),
      &avahi_client_free);
  if (!client) return {};  // no daemon
  TBrowse browse;
  std::vector<std::unique_ptr<AvahiServiceBrowser, decltype(&avahi_service_browser_free)>> browsers;
  for (const char* type : kServiceTypes) {
    AvahiServiceBrowser* browser =
        avahi_service_browser_new(client.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type,
                                  domain.empty() ? nullptr : domain.c_str(), static_cast<AvahiLookupFlags>(0),
                                  &OnBrowse, &browse);
    if (browser == nullptr) continue;
    browsers.emplace_back(browser, &avahi_service_browser_free);
    ++browse.Pending;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (browse.Pending > 0 && std::chrono::steady_clock::now() < deadline) {
    if (avahi_simple_poll_iterate(poll.get(), kIterateMs) != 0) break;
    wait();
  }
  browsers.clear();
  return browse.Names;
}

}  // namespace yura
