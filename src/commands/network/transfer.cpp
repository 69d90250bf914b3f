#include "commands/network/transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "commands/network/netmessages.h"
#include "commands/network/netservice.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "engine/numbers.h"

namespace yura {
namespace {

// How long one wait for the sockets lasts before the windows get their turn.
constexpr int kPollSliceMs = 10;
constexpr long kMaxRedirects = 20;

}  // namespace

int NetworkTimeoutMs(int standardMs) {
  const char* text = std::getenv("YURAHOSI_NET_TIMEOUT");
  if (text == nullptr || *text == '\0') return standardMs;
  const TNumber seconds = ToNumber(text);
  if (!(seconds > 0 && seconds < 86400)) return standardMs;
  return static_cast<int>(std::ceil(seconds * 1000));
}

bool TTransferOutcome::ConnectFailed() const {
  return Code == CURLE_COULDNT_RESOLVE_HOST || Code == CURLE_COULDNT_RESOLVE_PROXY || Code == CURLE_COULDNT_CONNECT;
}

std::string TTransferOutcome::Detail() const {
  if (Stopped) return std::string(netmsg::kStopped);
  if (Code == CURLE_OPERATION_TIMEDOUT) return std::string(netmsg::kTimedOut);
  // These say all in their names; libcurl's own lines add ports and times.
  const bool plain = ConnectFailed() || Code == CURLE_LOGIN_DENIED || Code == CURLE_REMOTE_ACCESS_DENIED;
  if (!plain && !Error.empty()) return Error;
  return CurlApi().easy_strerror(Code);
}

const TCurlApi& CurlApi() {
  const TCurlApi* api = LoadCurlApi();
  if (api == nullptr) throw EPlainError(std::string(netmsg::kNoTransferLibrary));
  return *api;
}

TCurlSession::TCurlSession() {
  multi_ = CurlApi().multi_init();
  share_ = CurlApi().share_init();
  CurlApi().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

TCurlSession::~TCurlSession() {
  // The connection left in the multi handle's cache is closed politely
  // (QUIT) when the multi handle goes.
  if (easy_ != nullptr) CurlApi().easy_cleanup(easy_);
  if (multi_ != nullptr) CurlApi().multi_cleanup(multi_);
  if (share_ != nullptr) CurlApi().share_cleanup(share_);
}

CURL* TCurlSession::Prepare(std::string_view protocols, TTlsUse tls) {
  if (easy_ != nullptr) CurlApi().easy_cleanup(easy_);
  easy_ = CurlApi().easy_init();
  CurlApi().easy_setopt(easy_, CURLOPT_SHARE, share_);
  sink_ = nullptr;
  source_ = nullptr;
  const long timeoutMs = NetworkTimeoutMs(kTransferTimeoutMs);
  const long timeoutSeconds = std::max(1L, (timeoutMs + 999) / 1000);
  const std::string allowed(protocols);
  CurlApi().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  CurlApi().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, allowed.c_str());
  CurlApi().easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, allowed.c_str());
  CurlApi().easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
  CurlApi().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // A server that stops answering ends the transfer after the same time.
  CurlApi().easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  CurlApi().easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
  CurlApi().easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
  CurlApi().easy_setopt(easy_, CURLOPT_ACCEPTTIMEOUT_MS, timeoutMs);
  CurlApi().easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  CurlApi().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TCurlSession::WriteCallback);
  CurlApi().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  CurlApi().easy_setopt(easy_, CURLOPT_READFUNCTION, &TCurlSession::ReadCallback);
  CurlApi().easy_setopt(easy_, CURLOPT_READDATA, this);
  CurlApi().easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  CurlApi().easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &TCurlSession::ProgressCallback);
  CurlApi().easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  if (tls == TTlsUse::Verified) {
    CurlApi().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    CurlApi().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // The file adds to the system store (the certificate folder stays).
    if (const char* caFile = std::getenv("YURAHOSI_CA_FILE"); caFile != nullptr && *caFile != '\0')
      CurlApi().easy_setopt(easy_, CURLOPT_CAINFO, caFile);
  } else {
    CurlApi().easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    CurlApi().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 0L);
    CurlApi().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  return easy_;
}

void TCurlSession::SetSink(TSink sink) { sink_ = std::move(sink); }

void TCurlSession::SetSource(TSource source) { source_ = std::move(source); }

std::size_t TCurlSession::ReadCallback(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* session = static_cast<TCurlSession*>(self);
  if (!session->source_) return 0;
  return session->source_(buffer, size * count);
}

std::size_t TCurlSession::WriteCallback(char* data, std::size_t size, std::size_t count, void* self) {
  auto* session = static_cast<TCurlSession*>(self);
  const std::size_t bytes = size * count;
  if (!session->sink_) return bytes;
  return session->sink_(std::string_view(data, bytes)) ? bytes : 0;
}

int TCurlSession::ProgressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloadNow,
                                   curl_off_t uploadTotal, curl_off_t uploadNow) {
  auto* session = static_cast<TCurlSession*>(self);
  if (session->stopAsked_ || session->stopRequested_) return 1;
  int percent = -1;
  if (downloadTotal > 0)
    percent = static_cast<int>(std::min<curl_off_t>(100, downloadNow * 100 / downloadTotal));
  else if (uploadTotal > 0)
    percent = static_cast<int>(std::min<curl_off_t>(100, uploadNow * 100 / uploadTotal));
  if (percent >= 0 && percent != session->lastPercent_ && session->progress_ != nullptr) {
    session->lastPercent_ = percent;
    session->progress_->SetProgressPosition(percent);
  }
  return 0;
}

TTransferOutcome TCurlSession::Perform(TEngine& engine) {
  TTransferOutcome outcome;
  busy_ = true;
  stopAsked_ = false;
  lastPercent_ = -1;
  errorBuffer_[0] = '\0';
  TYuraBase& state = engine.State();
  CurlApi().multi_add_handle(multi_, easy_);
  bool finished = false;
  while (!finished) {
    stopRequested_ = state.StopRequested;
    int running = 0;
    if (CurlApi().multi_perform(multi_, &running) != CURLM_OK) {
      outcome.Code = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = CurlApi().multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
        outcome.Code = message->data.result;
        finished = true;
      }
    }
    if (finished || running == 0) break;
    CurlApi().multi_poll(multi_, nullptr, 0, kPollSliceMs, nullptr);
    engine.Host().ProcessEvents();
  }
  CurlApi().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &outcome.Response);
  CurlApi().multi_remove_handle(multi_, easy_);
  outcome.Stopped = outcome.Code == CURLE_ABORTED_BY_CALLBACK && (stopAsked_ || stopRequested_);
  outcome.Error = errorBuffer_;
  busy_ = false;
  return outcome;
}

TProgressScope::TProgressScope(TEngine& engine, std::string_view sjisMessage, TCurlSession* stoppable)
    : service_(engine.Host().Network()), session_(stoppable) {
  std::function<void()> stop;
  if (session_ != nullptr) {
    stop = [session = session_] { session->Stop(); };
    session_->ReportProgressTo(&service_);
  }
  service_.ShowProgress(sjisMessage, std::move(stop));
}

TProgressScope::~TProgressScope() {
  if (session_ != nullptr) session_->ReportProgressTo(nullptr);
  service_.CloseProgress();
}

void TProgressScope::Message(std::string_view sjisMessage) { service_.SetProgressMessage(sjisMessage); }

void TProgressScope::Position(int percent) { service_.SetProgressPosition(percent); }

}  // namespace yura
