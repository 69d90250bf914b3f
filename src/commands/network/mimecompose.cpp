#include "commands/network/mimecompose.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <random>

#include "textutil/base64.h"
#include "textutil/jcode.h"
#include "source/sjis.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::size_t kBase64LineLength = 76;
constexpr std::string_view kFullWidthQuote = "”";
constexpr std::string_view kTextPartHeaders =
    "Content-Type: text/plain; charset=\"iso-2022-jp\"\r\nContent-Transfer-Encoding: 7bit\r\n";

// Control bytes (CR and LF among them) become blanks; a double quote the
// full-width one. Double-byte characters are kept whole.
std::string CleanHeaderText(std::string_view sjis) {
  std::string clean;
  clean.reserve(sjis.size());
  for (std::size_t i = 0; i < sjis.size();) {
    const std::size_t length = CharLengthAt(sjis, i);
    const auto byte = static_cast<unsigned char>(sjis[i]);
    if (length == 2)
      clean.append(sjis.substr(i, 2));
    else if (byte == '"')
      clean.append(kFullWidthQuote);
    else if (byte < 0x20 || byte == 0x7F)
      clean += ' ';
    else
      clean += sjis[i];
    i += length;
  }
  return clean;
}

// A quoted parameter value ("name" of an attachment).
std::string QuotedParameter(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string JoinHeaderList(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    const std::string text = EncodeHeaderText(Trim(line));
    if (text.empty()) continue;
    if (!out.empty()) out += ", ";
    out += text;
  }
  return out;
}

// The body's lines in JIS, each ended by CR LF.
std::string BodyText(std::string_view sjis) {
  std::string body;
  for (const std::string_view line : SplitLines(sjis)) {
    body += SjisToJis(line);
    body += "\r\n";
  }
  return body;
}

std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = Base64Encode(bytes);
  std::string out;
  out.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
  for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
    out.append(encoded, at, kBase64LineLength);
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string EncodeHeaderText(std::string_view sjis) { return EncodeMailHeader(CleanHeaderText(sjis)); }

std::string EnvelopeAddress(std::string_view line) {
  std::string_view text = Trim(line);
  if (const std::size_t open = text.rfind('<'); open != std::string_view::npos) {
    const std::size_t close = text.find('>', open);
    text = text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  }
  std::string address;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte != 0x7F && c != '<' && c != '>') address += c;
  }
  return address;
}

std::string ComposeMail(const TOutgoingMail& mail) {
  const std::string from = EnvelopeAddress(mail.FromAddress);
  std::string message;
  const std::string name = EncodeHeaderText(Trim(mail.FromName));
  if (!name.empty())
    message += "From: " + name + " <" + from + ">\r\n";
  else
    message += "From: " + from + "\r\n";
  if (!from.empty()) message += "Reply-To: " + from + "\r\n";
  message += "To: " + JoinHeaderList(mail.To) + "\r\n";
  if (const std::string cc = JoinHeaderList(mail.Cc); !cc.empty()) message += "Cc: " + cc + "\r\n";
  message += "Subject: " + EncodeHeaderText(mail.Subject) + "\r\n";
  message += "Date: " + mail.Date + "\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "X-Mailer: " + EncodeHeaderText(mail.Mailer) + "\r\n";
  if (mail.Attachments.empty()) {
    message += kTextPartHeaders;
    message += "\r\n";
    message += BodyText(mail.Body);
    return message;
  }
  const std::string delimiter = "--" + mail.Boundary;
  message += "Content-Type: multipart/mixed; boundary=" + QuotedParameter(mail.Boundary) + "\r\n";
  message += "\r\nThis is a multi-part message in MIME format.\r\n\r\n";
  message += delimiter + "\r\n";
  message += kTextPartHeaders;
  message += "\r\n";
  message += BodyText(mail.Body);
  for (const TMailAttachment& attachment : mail.Attachments) {
    const std::string fileName = QuotedParameter(EncodeHeaderText(attachment.Name));
    message += delimiter + "\r\n";
    message += "Content-Type: application/octet-stream; name=" + fileName + "\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    message += "Content-Disposition: attachment; filename=" + fileName + "\r\n\r\n";
    message += Base64Lines(attachment.Bytes);
  }
  message += delimiter + "--\r\n";
  return message;
}

std::string MailDateNow() {
  static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const long offset = local.tm_gmtoff / 60;
  const long magnitude = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday % 7],
                local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string NewBoundary() {
  std::random_device device;
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                            static_cast<std::uint64_t>(std::time(nullptr)));
  char text[64];
  std::snprintf(text, sizeof text, "=_yurahosi_%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

}  // namespace yura
