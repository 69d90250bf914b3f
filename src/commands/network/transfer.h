// Transfers of the mail, FTP and HTTP commands on libcurl. A transfer blocks
// the script but keeps the windows responsive: the event loop runs between
// the steps of the transfer, and the progress window's stop button, a stop
// request of the run and the bounded waits end it.
#pragma once

#include "platform/curlapi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace yura {

// libcurl's functions: the first call loads the library, and a machine
// without it raises the family's error.
const TCurlApi& CurlApi();

class TEngine;
class TNetworkService;

// The bound of every network wait: the standard (30 s for transfers, 20 s
// for TCP接続), or YURAHOSI_NET_TIMEOUT (seconds) when it is set.
int NetworkTimeoutMs(int standardMs);
inline constexpr int kTransferTimeoutMs = 30000;

// How a server's certificate is treated.
enum class TTlsUse {
  Verified,       // smtps, pop3s, ftps, https: verified against the system store and YURAHOSI_CA_FILE
  Opportunistic,  // plain protocols: STARTTLS / AUTH TLS when offered, the certificate not verified
};

struct TTransferOutcome {
  CURLcode Code = CURLE_OK;
  long Response = 0;   // the last response code of the server
  bool Stopped = false;  // the stop button or a stop request ended it
  std::string Error;   // libcurl's text of the failure
  bool Succeeded() const { return Code == CURLE_OK; }
  // The reached-no-server failures: unknown host, refused, unreachable.
  bool ConnectFailed() const;
  // The text that follows a family message: stopped, timed out, or libcurl's.
  std::string Detail() const;
};

// One connection's worth of transfers: each transfer gets a fresh easy
// handle, while the multi handle keeps the live connection for the next one
// and a share keeps the cookies.
class TCurlSession {
 public:
  TCurlSession();
  ~TCurlSession();
  TCurlSession(const TCurlSession&) = delete;
  TCurlSession& operator=(const TCurlSession&) = delete;

  // A new request (the connection and the cookies stay) with the common
  // options: the timeouts, the protocols allowed,
  // TLS as asked, progress reports.
  CURL* Prepare(std::string_view protocols, TTlsUse tls);

  // Where the bytes received go; false from the sink fails the transfer.
  using TSink = std::function<bool(std::string_view)>;
  void SetSink(TSink sink);
  // Where the bytes sent come from: it fills the buffer and gives the count
  // (0 at the end).
  using TSource = std::function<std::size_t(char* buffer, std::size_t room)>;
  void SetSource(TSource source);
  // Runs the prepared transfer to its end.
  TTransferOutcome Perform(TEngine& engine);

  // Ends the transfer in progress (the progress window's stop button).
  void Stop() { stopAsked_ = true; }
  // Transfers report their progress to this service's window while set.
  void ReportProgressTo(TNetworkService* service) { progress_ = service; }
  bool Busy() const { return busy_; }

 private:
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t ReadCallback(char* buffer, std::size_t size, std::size_t count, void* self);
  static int ProgressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                              curl_off_t uploadNow);

  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;
  CURL* easy_ = nullptr;
  TSink sink_;
  TSource source_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  TNetworkService* progress_ = nullptr;
  int lastPercent_ = -1;
  bool stopAsked_ = false;
  bool stopRequested_ = false;  // the run's stop request, seen by the progress callback
  bool busy_ = false;
};

// A list of texts handed to libcurl, freed with it.
class TCurlList {
 public:
  TCurlList() = default;
  TCurlList(const TCurlList&) = delete;
  TCurlList& operator=(const TCurlList&) = delete;
  ~TCurlList() {
    if (list_ != nullptr) CurlApi().slist_free_all(list_);
  }
  void Add(const std::string& text) { list_ = CurlApi().slist_append(list_, text.c_str()); }
  curl_slist* Get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// Shows the progress window for the life of a command and closes it in every
// case; `stoppable` sessions get the stop button.
class TProgressScope {
 public:
  TProgressScope(TEngine& engine, std::string_view sjisMessage, TCurlSession* stoppable);
  ~TProgressScope();
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
  void Message(std::string_view sjisMessage);
  void Position(int percent);

 private:
  TNetworkService& service_;
  TCurlSession* session_;
};

}  // namespace yura
