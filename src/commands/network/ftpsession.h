// The FTP connection between FTP接続 and FTP切断: the login, the transfer
// mode, the passive or active data connections and the remote working
// folder, which is kept here and named in every request (libcurl goes back
// to the login folder between requests on the same connection).
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "commands/network/endpoint.h"
#include "commands/network/transfer.h"

namespace yura {

class TEngine;

class TFtpSession {
 public:
  TFtpSession(TServerAddress server, std::string user, std::string password, bool passive);

  TCurlSession& Curl() { return curl_; }
  bool Binary = true;

  // Connects and logs in.
  TTransferOutcome Login(TEngine& engine);

  // A path relative to the working folder ("/" starts an absolute one).
  std::string Resolve(std::string_view name) const;
  // The folder one up from the working folder.
  std::string Parent() const;
  const std::string& Folder() const { return folder_; }

  // Makes `folder` the working folder when the server can enter it.
  TTransferOutcome ChangeFolder(TEngine& engine, const std::string& folder);
  // Commands sent in the working folder (MKD, DELE, RNFR and RNTO, SITE).
  TTransferOutcome Command(TEngine& engine, const std::vector<std::string>& commands);
  // A listing request ("NLST a*", "LIST", "LIST name") in the working folder.
  TTransferOutcome List(TEngine& engine, const std::string& request, TCurlSession::TSink sink);
  TTransferOutcome Download(TEngine& engine, const std::string& path, TCurlSession::TSink sink);
  TTransferOutcome Upload(TEngine& engine, const std::string& path, std::uint64_t size, TCurlSession::TSource source);

 private:
  // Prepares a request on the URL of `path` (a folder when it ends in "/").
  CURL* Begin(const std::string& path);
  std::string Url(const std::string& path) const;

  TCurlSession curl_;
  TServerAddress server_;
  std::string user_;
  std::string password_;
  bool passive_;
  std::string folder_;  // "" for the login folder
};

}  // namespace yura
