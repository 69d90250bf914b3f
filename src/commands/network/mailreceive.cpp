// メール受信: every message on the POP3 server is saved in the folder as
// N.txt (the fields and the text) and N.eml (the message as it came), with
// its attachments beside them.
#include <string>

#include "commands/files/filenames.h"
#include "commands/network/endpoint.h"
#include "commands/network/mimeparse.h"
#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/spool.h"
#include "commands/network/transfer.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "guard/fileguard.h"
#include "platform/clock.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::uint32_t kStepPauseMs = 10;

[[noreturn]] void Fail(TEngine& engine, std::string_view detail) {
  engine.Raise(FormatMessage(netmsg::kReceiveError, {detail}));
}

// The mail folder: a relative one lies in the script's folder.
std::string MailFolder(TEngine& engine, std::string_view folder) {
  std::string path = WithSlashes(folder);
  if (!IsAbsolutePath(path)) path = InScriptFolder(engine, path);
  return WithTrailingSeparator(path);
}

// Asks the file access guard; true when the file may be written.
bool MayWrite(TEngine& engine, const std::string& path) {
  return !ConfirmFileAccess(engine.State(), path, FormatMessage(netmsg::kQuestionSave, {path}));
}

// The name an attachment is saved under: a plain file name in the folder,
// with "_" before it until no file has it.
std::string FreeAttachmentPath(const std::string& folder, std::string name) {
  while (FileExists(folder + name) || FolderExists(folder + name)) name = "_" + name;
  return folder + name;
}

// The first number N for which no N.txt exists.
std::string FreeMessageBase(const std::string& folder) {
  for (long long n = 1;; ++n) {
    const std::string base = folder + std::to_string(n);
    if (!FileExists(base + ".txt")) return base;
  }
}

void SaveMessage(TEngine& engine, const std::string& folder, const std::string& raw) {
  const TReceivedMail mail = ParseMail(raw);
  std::string attachmentLines;
  for (const TReceivedAttachment& attachment : mail.Attachments) {
    std::string name = attachment.Name;
    // A name given as "something name" stands for its second part.
    if (const std::size_t space = name.find(' '); space != std::string::npos && space + 1 < name.size())
      name.erase(0, space + 1);
    name = PlainFileName(name);
    attachmentLines += std::string(netmsg::kFieldAttachment) + name + "\r\n";
    const std::string path = FreeAttachmentPath(folder, name);
    if (MayWrite(engine, path) && !WriteWholeFile(path, attachment.Bytes)) engine.Raise(kMsgFileReadWrite, {path});
  }
  std::string text;
  if (!mail.ReplyTo.empty()) text += std::string(netmsg::kFieldReplyTo) + mail.ReplyTo + "\r\n";
  text += std::string(netmsg::kFieldFrom) + mail.From + "\r\n";
  text += std::string(netmsg::kFieldTo) + mail.To + "\r\n";
  text += std::string(netmsg::kFieldDate) + mail.Date + "\r\n";
  text += std::string(netmsg::kFieldSubject) + mail.Subject + "\r\n";
  text += attachmentLines;
  text += std::string(netmsg::kFieldBody) + "\r\n\r\n" + mail.Body;
  const std::string base = FreeMessageBase(folder);
  for (const auto& [path, bytes] : {std::pair<std::string, const std::string*>{base + ".txt", &text},
                                    std::pair<std::string, const std::string*>{base + ".eml", &raw}})
    if (MayWrite(engine, path) && !WriteWholeFile(path, *bytes)) engine.Raise(kMsgFileReadWrite, {path});
}

// How many messages a LIST answer counts.
long long MessageCount(std::string_view list) {
  long long count = 0;
  for (const std::string_view line : SplitLines(list))
    if (!line.empty() && line.front() >= '0' && line.front() <= '9') ++count;
  return count;
}

void ReceiveMail(TEngine& engine, THashNode&) {
  const std::string folder = MailFolder(engine, engine.PopValue());
  if (!FolderExists(folder)) {
    if (ConfirmFileAccess(engine.State(), folder, FormatMessage(netmsg::kQuestionMakeFolder, {folder}))) return;
    if (!CreateFolders(folder)) Fail(engine, netmsg::kNoMailFolder);
  }
  const TYuraBase::TMailNodes& nodes = engine.State().Mail;
  if (PresetValue(nodes.Host).empty()) Fail(engine, netmsg::kNoHost);
  const std::string& user = PresetValue(nodes.Id);
  const std::string& password = PresetValue(nodes.Password);
  if (user.empty()) Fail(engine, netmsg::kNoUserId);
  if (password.empty()) Fail(engine, netmsg::kNoPassword);
  const bool deleteFromServer = ToNumber(PresetValue(nodes.DeleteFromServer)) != 0;

  const std::optional<TServerAddress> server = ServerAddress(PresetValue(nodes.Host), "pop3", "pop3s", "smtp", "smtps");
  if (!server) Fail(engine, netmsg::kConnectFailed);
  TCurlSession session;
  TProgressScope progress(engine, netmsg::kReceiveConnecting, &session);
  progress.Position(0);
  // Every step on the one connection; the deletions are committed when it
  // closes at the end.
  auto prepare = [&](const std::string& path) {
    CURL* easy = session.Prepare("pop3,pop3s", server->ImplicitTls ? TTlsUse::Verified : TTlsUse::Opportunistic);
    const std::string url = server->Url + "/" + path;
    CurlApi().easy_setopt(easy, CURLOPT_URL, url.c_str());
    CurlApi().easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
    CurlApi().easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
    return easy;
  };

  std::string list;
  prepare("");
  session.SetSink([&](std::string_view bytes) {
    list.append(bytes);
    return true;
  });
  const TTransferOutcome listed = session.Perform(engine);
  if (!listed.Succeeded()) {
    if (listed.ConnectFailed() || listed.Code == CURLE_LOGIN_DENIED || listed.Response == 0)
      Fail(engine, listed.Detail());
    Fail(engine, std::string(netmsg::kReceiveFailed) + listed.Detail());
  }
  const long long count = MessageCount(list);
  const std::string countText = std::to_string(count);
  progress.Message(FormatMessage(netmsg::kReceiveCount, {countText}));
  SleepMilliseconds(kStepPauseMs);

  for (long long i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    progress.Position(0);
    progress.Message(FormatMessage(netmsg::kReceivingOne, {number, countText}));
    TSpoolFile spool;
    if (!spool.Open(engine.State())) Fail(engine, FormatMessage(netmsg::kReceiveOneFailed, {number}));
    prepare(number);
    session.SetSink([&](std::string_view bytes) { return spool.Write(bytes); });
    const TTransferOutcome retrieved = session.Perform(engine);
    std::string raw;
    if (!retrieved.Succeeded() || !spool.ReadAll(raw)) Fail(engine, FormatMessage(netmsg::kReceiveOneFailed, {number}));
    SaveMessage(engine, folder, raw);
    if (deleteFromServer) {
      CURL* easy = prepare(number);
      CurlApi().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELE");
      CurlApi().easy_setopt(easy, CURLOPT_NOBODY, 1L);
      const TTransferOutcome deleted = session.Perform(engine);
      if (!deleted.Succeeded()) Fail(engine, std::string(netmsg::kReceiveFailed) + deleted.Detail());
    }
    progress.Position(100);
    engine.Host().ProcessEvents();
    SleepMilliseconds(kStepPauseMs);
  }
}

}  // namespace

void RegisterMailReceiveHandlers(TDispatcher& dispatcher) { dispatcher.Register(139, ReceiveMail); }

}  // namespace yura
