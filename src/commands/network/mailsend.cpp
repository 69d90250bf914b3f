// メール送信: the message is composed here and handed to the SMTP server.
#include <algorithm>
#include <string>
#include <vector>

#include "commands/files/filenames.h"
#include "commands/network/endpoint.h"
#include "commands/network/mimecompose.h"
#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/transfer.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::uint32_t kDonePauseMs = 100;

[[noreturn]] void Fail(TEngine& engine, std::string_view detail) {
  engine.Raise(FormatMessage(netmsg::kSendError, {detail}));
}

std::vector<std::string> LinesOf(const TNodeRef& node) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(PresetValue(node)))
    if (!Trim(line).empty()) lines.emplace_back(Trim(line));
  return lines;
}

std::vector<TMailAttachment> ReadAttachments(TEngine& engine) {
  std::vector<TMailAttachment> attachments;
  for (const std::string& line : LinesOf(engine.State().Mail.Attachments)) {
    const std::string path = ResolveForReading(engine, line);
    if (path.empty() || !FileExists(path)) Fail(engine, FormatMessage(netmsg::kNoAttachment, {line}));
    TMailAttachment attachment;
    attachment.Name = std::string(FileNamePart(path));
    if (!ReadWholeFile(path, attachment.Bytes)) Fail(engine, netmsg::kBuildFailed);
    attachments.push_back(std::move(attachment));
  }
  return attachments;
}

void SendMail(TEngine& engine, THashNode&) {
  const TYuraBase::TMailNodes& nodes = engine.State().Mail;
  if (PresetValue(nodes.Host).empty()) Fail(engine, netmsg::kNoHost);
  if (PresetValue(nodes.To).empty()) Fail(engine, netmsg::kNoRecipient);
  if (PresetValue(nodes.Body).empty()) Fail(engine, netmsg::kNoBody);

  TOutgoingMail mail;
  mail.FromAddress = PresetValue(nodes.From);
  mail.FromName = PresetValue(nodes.SenderName);
  mail.To = LinesOf(nodes.To);
  mail.Cc = LinesOf(nodes.Cc);
  mail.Subject = PresetValue(nodes.Title);
  mail.Body = PresetValue(nodes.Body);
  mail.Mailer = std::string(netmsg::kMailerName);
  mail.Attachments = ReadAttachments(engine);
  mail.Date = MailDateNow();
  mail.Boundary = NewBoundary();
  const std::string message = ComposeMail(mail);
  if (message.empty()) Fail(engine, netmsg::kBuildFailed);

  const std::optional<TServerAddress> server = ServerAddress(PresetValue(nodes.Host), "smtp", "smtps", "pop3", "pop3s");
  if (!server) Fail(engine, netmsg::kConnectFailed);

  TCurlSession session;
  TProgressScope progress(engine, netmsg::kConnectingToServer, &session);
  CURL* easy = session.Prepare("smtp,smtps", server->ImplicitTls ? TTlsUse::Verified : TTlsUse::Opportunistic);
  CurlApi().easy_setopt(easy, CURLOPT_URL, server->Url.c_str());
  const std::string sender = "<" + EnvelopeAddress(mail.FromAddress) + ">";
  CurlApi().easy_setopt(easy, CURLOPT_MAIL_FROM, sender.c_str());
  TCurlList recipients;
  for (const TNodeRef* list : {&nodes.To, &nodes.Cc, &nodes.Bcc})
    for (const std::string& line : LinesOf(*list))
      if (const std::string address = EnvelopeAddress(line); !address.empty()) recipients.Add("<" + address + ">");
  CurlApi().easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.Get());
  // Authentication only when the server offers it and the script gave both.
  const std::string& user = PresetValue(nodes.Id);
  const std::string& password = PresetValue(nodes.Password);
  if (!user.empty() && !password.empty()) {
    CurlApi().easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
    CurlApi().easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
  }
  CurlApi().easy_setopt(easy, CURLOPT_UPLOAD, 1L);
  CurlApi().easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  std::size_t sent = 0;
  session.SetSource([&](char* buffer, std::size_t room) {
    const std::size_t take = std::min(room, message.size() - sent);
    message.copy(buffer, take, sent);
    sent += take;
    return take;
  });
  progress.Message(netmsg::kSendingMail);
  const TTransferOutcome outcome = session.Perform(engine);
  if (outcome.ConnectFailed()) Fail(engine, netmsg::kConnectFailed);
  if (!outcome.Succeeded()) Fail(engine, std::string(netmsg::kSendFailed) + outcome.Detail());
  progress.Position(100);
  progress.Message(netmsg::kSendDone);
  engine.Host().ProcessEvents();
  SleepMilliseconds(kDonePauseMs);
}

}  // namespace

void RegisterMailSendHandlers(TDispatcher& dispatcher) { dispatcher.Register(138, SendMail); }

}  // namespace yura
