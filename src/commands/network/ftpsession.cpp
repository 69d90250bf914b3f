#include "commands/network/ftpsession.h"

namespace yura {

TFtpSession::TFtpSession(TServerAddress server, std::string user, std::string password, bool passive)
    : server_(std::move(server)), user_(std::move(user)), password_(std::move(password)), passive_(passive) {}

std::string TFtpSession::Url(const std::string& path) const {
  // An absolute path starts below the root ("%2F"); a relative one below the
  // login folder.
  if (!path.empty() && path.front() == '/') return server_.Url + "/%2F" + EncodeUrlPath(path.substr(1));
  return server_.Url + "/" + EncodeUrlPath(path);
}

CURL* TFtpSession::Begin(const std::string& path) {
  CURL* easy = curl_.Prepare("ftp,ftps", server_.ImplicitTls ? TTlsUse::Verified : TTlsUse::Opportunistic);
  const std::string url = Url(path);
  CurlApi().easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (!user_.empty()) {
    CurlApi().easy_setopt(easy, CURLOPT_USERNAME, user_.c_str());
    CurlApi().easy_setopt(easy, CURLOPT_PASSWORD, password_.c_str());
  }
  CurlApi().easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  if (!passive_) CurlApi().easy_setopt(easy, CURLOPT_FTPPORT, "-");
  CurlApi().easy_setopt(easy, CURLOPT_TRANSFERTEXT, Binary ? 0L : 1L);
  return easy;
}

std::string TFtpSession::Resolve(std::string_view name) const {
  if (!name.empty() && name.front() == '/') return std::string(name);
  if (folder_.empty()) return std::string(name);
  if (name.empty()) return folder_;
  return folder_ + (folder_.back() == '/' ? "" : "/") + std::string(name);
}

std::string TFtpSession::Parent() const {
  if (folder_ == "/") return folder_;
  if (folder_.empty()) return "..";
  const std::size_t slash = folder_.rfind('/');
  const std::string_view last = slash == std::string::npos ? std::string_view(folder_) : std::string_view(folder_).substr(slash + 1);
  if (last == "..") return folder_ + "/..";
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return folder_.substr(0, slash);
}

TTransferOutcome TFtpSession::Login(TEngine& engine) {
  CURL* easy = Begin("");
  CurlApi().easy_setopt(easy, CURLOPT_NOBODY, 1L);
  return curl_.Perform(engine);
}

// A folder's URL ends in "/": entering it is all a request without body does.
static std::string FolderPath(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

TTransferOutcome TFtpSession::ChangeFolder(TEngine& engine, const std::string& folder) {
  CURL* easy = Begin(FolderPath(folder));
  CurlApi().easy_setopt(easy, CURLOPT_NOBODY, 1L);
  const TTransferOutcome outcome = curl_.Perform(engine);
  if (outcome.Succeeded()) folder_ = folder;
  return outcome;
}

TTransferOutcome TFtpSession::Command(TEngine& engine, const std::vector<std::string>& commands) {
  CURL* easy = Begin(FolderPath(folder_));
  TCurlList list;
  for (const std::string& command : commands) list.Add(command);
  // Sent after the request entered the working folder.
  CurlApi().easy_setopt(easy, CURLOPT_POSTQUOTE, list.Get());
  CurlApi().easy_setopt(easy, CURLOPT_NOBODY, 1L);
  return curl_.Perform(engine);
}

TTransferOutcome TFtpSession::List(TEngine& engine, const std::string& request, TCurlSession::TSink sink) {
  CURL* easy = Begin(FolderPath(folder_));
  CurlApi().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.c_str());
  curl_.SetSink(std::move(sink));
  return curl_.Perform(engine);
}

TTransferOutcome TFtpSession::Download(TEngine& engine, const std::string& path, TCurlSession::TSink sink) {
  Begin(path);
  curl_.SetSink(std::move(sink));
  return curl_.Perform(engine);
}

TTransferOutcome TFtpSession::Upload(TEngine& engine, const std::string& path, std::uint64_t size,
                                     TCurlSession::TSource source) {
  CURL* easy = Begin(path);
  CurlApi().easy_setopt(easy, CURLOPT_UPLOAD, 1L);
  CurlApi().easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_.SetSource(std::move(source));
  return curl_.Perform(engine);
}

}  // namespace yura
