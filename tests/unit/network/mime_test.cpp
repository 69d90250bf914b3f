// Mail composed by メール送信 and read by メール受信. Narrow literals are
// Shift_JIS bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "commands/network/mimecompose.h"
#include "commands/network/mimeparse.h"
#include "source/textlines.h"
#include "test_text.h"

namespace yura {
namespace {

TOutgoingMail SampleMail() {
  TOutgoingMail mail;
  mail.FromAddress = "taro@example.com";
  mail.FromName = "山田";
  mail.To = {"hanako@example.com", "次郎 <jiro@example.com>"};
  mail.Cc = {"cc@example.com"};
  mail.Subject = "件名";
  mail.Body = "一行目\n二行目";
  mail.Mailer = "mailer";
  mail.Date = "Tue, 02 Jan 2024 13:04:05 +0900";
  mail.Boundary = "=_b";
  return mail;
}

std::vector<std::string> HeaderLines(const std::string& message) {
  std::vector<std::string> lines;
  const std::string block = message.substr(0, message.find("\r\n\r\n"));
  for (const std::string_view line : SplitLines(block))
    lines.emplace_back(line);
  return lines;
}

TEST(MailCompose, OneTextPartInJis) {
  const std::string message = ComposeMail(SampleMail());
  const std::vector<std::string> headers = HeaderLines(message);
  const std::vector<std::string> expected = {
      "From: =?ISO-2022-JP?B?GyRCOzNFRBsoSg==?= <taro@example.com>",
      "Reply-To: taro@example.com",
      "To: hanako@example.com, =?ISO-2022-JP?B?GyRCPCFPOhsoSg==?= <jiro@example.com>",
      "Cc: cc@example.com",
      "Subject: =?ISO-2022-JP?B?GyRCN29MPhsoSg==?=",
      "Date: Tue, 02 Jan 2024 13:04:05 +0900",
      "MIME-Version: 1.0",
      "X-Mailer: mailer",
      "Content-Type: text/plain; charset=\"iso-2022-jp\"",
      "Content-Transfer-Encoding: 7bit",
  };
  EXPECT_EQ(headers, expected);
  EXPECT_EQ(message.substr(message.find("\r\n\r\n") + 4), "\x1B$B0l9TL\\\x1B(J\r\n\x1B$BFs9TL\\\x1B(J\r\n");
}

TEST(MailCompose, ScriptValuesNeverStartHeaderLines) {
  TOutgoingMail mail = SampleMail();
  mail.Subject = "a\r\nBcc: evil@example.com";
  mail.FromName = "n\nX-Evil: 1";
  mail.To = {"x@example.com\rBcc: evil@example.com"};
  mail.FromAddress = "f@example.com\r\nX-Evil: 2";
  const std::vector<std::string> headers = HeaderLines(ComposeMail(mail));
  for (const std::string& line : headers) {
    EXPECT_FALSE(line.starts_with("Bcc")) << line;
    EXPECT_FALSE(line.starts_with("X-Evil")) << line;
  }
  EXPECT_EQ(headers.size(), 10u);
  // A double quote is sent as the full-width one.
  mail.Subject = "\"q\"";
  const std::string message = ComposeMail(mail);
  const TReceivedMail back = ParseMail(message);
  EXPECT_EQ(back.Subject, "”q”");
}

TEST(MailCompose, AttachmentsInBase64Lines) {
  TOutgoingMail mail = SampleMail();
  mail.Attachments = {{"添付.bin", std::string(100, '\xFF')}, {"a\"b.txt", "x"}};
  const std::string message = ComposeMail(mail);
  EXPECT_NE(message.find("Content-Type: multipart/mixed; boundary=\"=_b\"\r\n"), std::string::npos);
  EXPECT_NE(message.find("\r\n--=_b--\r\n"), std::string::npos);
  for (const std::string_view line : SplitLines(message)) EXPECT_LE(line.size(), 998u);
  const TReceivedMail back = ParseMail(message);
  ASSERT_EQ(back.Attachments.size(), 2u);
  EXPECT_EQ(back.Attachments[0].Name, "添付.bin");
  EXPECT_EQ(back.Attachments[0].Bytes, std::string(100, '\xFF'));
  EXPECT_EQ(back.Attachments[1].Name, "a”b.txt");
  // The line end before a boundary belongs to the boundary.
  EXPECT_EQ(back.Body, "一行目\r\n二行目");
  EXPECT_EQ(back.From, "山田 <taro@example.com>");
  EXPECT_EQ(back.To, "hanako@example.com, 次郎 <jiro@example.com>");
}

TEST(MailCompose, EnvelopeAddresses) {
  EXPECT_EQ(EnvelopeAddress(" a@b.c "), "a@b.c");
  EXPECT_EQ(EnvelopeAddress("名前 <a@b.c>"), "a@b.c");
  EXPECT_EQ(EnvelopeAddress("a@b.c\r\nRCPT TO: x@y"), "a@b.cRCPTTO:x@y");
  EXPECT_EQ(EnvelopeAddress(""), "");
}

TEST(MailParse, EncodedWords) {
  EXPECT_EQ(DecodeHeaderValue("=?UTF-8?B?" "5pel5pys" "?= =?utf-8?q?=E8=AA=9E_x?="), "日本語 x");
  EXPECT_EQ(DecodeHeaderValue("Re: =?ISO-2022-JP?B?GyRCN29MPhsoSg==?= end"), "Re: 件名 end");
  EXPECT_EQ(DecodeHeaderValue("=?broken"), "=?broken");
  EXPECT_EQ(DecodeHeaderValue("=?iso-8859-1?Q?caf=E9?="), "caf?");
  // Raw bytes of a known code are converted by detection.
  EXPECT_EQ(DecodeHeaderValue(Utf8(u8"件名")), "件名");
}

TEST(MailParse, DatesInTheLocalZone) {
  const char* saved = std::getenv("TZ");
  const std::string previous = saved != nullptr ? saved : "";
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(LocalMailDate("Tue, 2 Jan 2024 13:04:05 +0000"), "2024/01/02 22:04:05");
  EXPECT_EQ(LocalMailDate("2 Jan 24 13:04 -0500"), "2024/01/03 03:04:00");
  EXPECT_EQ(LocalMailDate("Mon, 31 Dec 2023 23:59:59 GMT"), "2024/01/01 08:59:59");
  EXPECT_EQ(LocalMailDate("yesterday"), "");
  EXPECT_EQ(LocalMailDate(""), "");
  EXPECT_EQ(LocalMailDate("1 Foo 2024 10:00:00 +0000"), "");
  if (saved != nullptr)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(MailParse, PlainFileNames) {
  struct TCase {
    const char* Name;
    const char* Plain;
  };
  const TCase cases[] = {
      {"report.pdf", "report.pdf"},     {"../../etc/passwd", "passwd"}, {"C:\\dir\\a.txt", "a.txt"},
      {"..", "noname"},                 {"", "noname"},                 {"a:b*c?.txt", "a_b_c_.txt"},
      {"表.txt", "表.txt"},             {"x\r\ny", "x__y"},             {"dir/", "noname"},
  };
  for (const TCase& c : cases) EXPECT_EQ(PlainFileName(c.Name), c.Plain) << c.Name;
  EXPECT_LE(PlainFileName(std::string(1000, 'a')).size(), 255u);
}

TEST(MailParse, NestedPartsAndBrokenMail) {
  const std::string raw =
      "Subject: s\r\nContent-Type: multipart/mixed; boundary=out\r\n\r\n"
      "--out\r\nContent-Type: multipart/alternative; boundary=in\r\n\r\n"
      "--in\r\nContent-Type: text/html\r\n\r\n<p>h</p>\r\n--in\r\nContent-Type: text/plain\r\n\r\nplain\r\n--in--\r\n"
      "--out\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBO\r\nRw==\r\n--out--\r\n";
  const TReceivedMail mail = ParseMail(raw);
  EXPECT_EQ(mail.Body, "plain");
  ASSERT_EQ(mail.Attachments.size(), 1u);
  EXPECT_EQ(mail.Attachments[0].Name, "noname");
  EXPECT_EQ(mail.Attachments[0].Bytes, std::string("\x89PNG"));
  // No end boundary, no headers, nesting beyond reason: no crash, what can be read is read.
  EXPECT_EQ(ParseMail("Content-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n\r\ntext").Body, "text");
  EXPECT_EQ(ParseMail("").Body, "");
  std::string deep;
  for (int i = 0; i < 200; ++i)
    deep += "Content-Type: multipart/mixed; boundary=b" + std::to_string(i) + "\r\n\r\n--b" + std::to_string(i) + "\r\n";
  ParseMail(deep);
}

}  // namespace
}  // namespace yura
