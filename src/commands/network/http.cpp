// HTTPダウンロード and HTTPポスト: redirects are followed, cookies kept for
// the run, and only a 2xx answer counts.
#include <string>

#include "commands/network/endpoint.h"
#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/spool.h"
#include "commands/network/transfer.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/fileops.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr const char* kAccept = "Accept: text/html, */*";

bool IsSuccess(long response) { return response >= 200 && response < 300; }

// The run's HTTP connection with its cookies; a transfer started from an
// event while another runs gets a connection of its own.
std::shared_ptr<TCurlSession> HttpSession(TEngine& engine) {
  TNetworkState& network = NetworkOf(engine.State());
  if (!network.Http) network.Http = std::make_shared<TCurlSession>();
  if (network.Http->Busy()) return std::make_shared<TCurlSession>();
  return network.Http;
}

CURL* PrepareRequest(TCurlSession& session, const std::string& url, const TCurlList& headers) {
  CURL* easy = session.Prepare("http,https", TTlsUse::Verified);
  CurlApi().easy_setopt(easy, CURLOPT_URL, url.c_str());
  CurlApi().easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "http");
  CurlApi().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  CurlApi().easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  CurlApi().easy_setopt(easy, CURLOPT_HTTPHEADER, headers.Get());
  CurlApi().easy_setopt(easy, CURLOPT_COOKIEFILE, "");
  return easy;
}

void Download(TEngine& engine, THashNode&) {
  const std::string path = engine.PopValue();
  const std::string url(Trim(engine.PopValue()));
  if (ConfirmFileAccess(engine.State(), path, FormatMessage(netmsg::kQuestionSave, {path}))) return;
  const std::shared_ptr<TCurlSession> session = HttpSession(engine);
  TProgressScope progress(engine, FormatMessage(netmsg::kHttpDownloading, {url}), session.get());
  // Written beside the file and put in its place only when complete.
  TReplacingFile file;
  if (!file.Open(path)) engine.Raise(netmsg::kHttpDownloadFailed, {url});
  TCurlList headers;
  headers.Add(kAccept);
  PrepareRequest(*session, url, headers);
  std::uint64_t written = 0;
  session->SetSink([&](std::string_view bytes) {
    if (!file.WriteAt(written, bytes)) return false;
    written += bytes.size();
    return true;
  });
  const TTransferOutcome outcome = session->Perform(engine);
  if (!outcome.Succeeded() || !IsSuccess(outcome.Response) || !file.Commit())
    engine.Raise(netmsg::kHttpDownloadFailed, {url});
}

void Post(TEngine& engine, THashNode&) {
  const std::string url(Trim(engine.PopValue()));
  const std::string form = EncodeFormLines(engine.PopValue());
  const std::shared_ptr<TCurlSession> session = HttpSession(engine);
  TProgressScope progress(engine, FormatMessage(netmsg::kHttpPosting, {url}), session.get());
  TSpoolFile spool;
  if (!spool.Open(engine.State())) engine.Raise(netmsg::kHttpPostFailed, {url, netmsg::kNoTemporaryFile});
  TCurlList headers;
  headers.Add(kAccept);
  headers.Add("Content-Type: application/x-www-form-urlencoded");
  CURL* easy = PrepareRequest(*session, url, headers);
  CurlApi().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
  CurlApi().easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
  session->SetSink([&](std::string_view bytes) { return spool.Write(bytes); });
  const TTransferOutcome outcome = session->Perform(engine);
  if (!outcome.Succeeded()) engine.Raise(netmsg::kHttpPostFailed, {url, outcome.Detail()});
  if (!IsSuccess(outcome.Response))
    engine.Raise(netmsg::kHttpPostFailed, {url, FormatMessage(netmsg::kHttpStatus, {std::to_string(outcome.Response)})});
  std::string response;
  if (!spool.ReadAll(response)) engine.Raise(netmsg::kHttpPostFailed, {url, netmsg::kNoTemporaryFile});
  engine.SetSore(std::move(response), kTagString);
}

}  // namespace

void RegisterHttpHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(236, Download);
  dispatcher.Register(460, Post);
}

}  // namespace yura
