#include "commands/network/mimeparse.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "commands/time/datetime.h"
#include "platform/codepage.h"
#include "source/sjis.h"
#include "source/textlines.h"
#include "textutil/base64.h"
#include "textutil/jcode.h"

namespace yura {
namespace {

constexpr int kMaxNesting = 32;
constexpr std::size_t kMaxFileNameBytes = 200;
constexpr std::string_view kNoName = "noname";

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// --- Character sets ---

std::string Latin1ToSjis(std::string_view bytes) {
  std::string utf8;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return Utf8ToSjis(utf8);
}

std::string ByDetection(std::string_view bytes) { return ConvertJCode(bytes, DetectJCode(bytes), jcSjis); }

std::string ToSjis(std::string_view bytes, std::string_view charset) {
  const std::string name = Lower(charset);
  if (name.empty()) {
    bool multibyte = false;
    if (IsStrictUtf8(bytes, multibyte) && multibyte) return Utf8ToSjis(bytes);
    return ByDetection(bytes);
  }
  if (name == "iso-2022-jp" || name == "csiso2022jp" || name == "iso-2022-jp-2") return JisToSjis(bytes);
  if (name == "shift_jis" || name == "shift-jis" || name == "sjis" || name == "x-sjis" || name == "cp932" ||
      name == "windows-31j" || name == "ms932")
    return std::string(bytes);
  if (name == "euc-jp" || name == "x-euc-jp" || name == "eucjp") return EucToSjis(bytes);
  if (name == "utf-8" || name == "utf8") return Utf8ToSjis(bytes);
  if (name == "us-ascii") return std::string(bytes);
  if (name == "iso-8859-1" || name == "latin1" || name == "windows-1252") return Latin1ToSjis(bytes);
  return ByDetection(bytes);
}

// --- Transfer encodings ---

std::string DecodeQuotedPrintable(std::string_view text, bool header) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '_' && header) {
      out += ' ';
    } else if (c == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else if (c == '=' && !header && i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
      // A soft line break.
      i += (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n') ? 2 : 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Base64 as mailers write it: line breaks and stray characters skipped,
// missing padding supplied.
std::string DecodeBase64Lenient(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/')
      clean += c;
  if (clean.size() % 4 == 1) clean.pop_back();
  while (clean.size() % 4 != 0) clean += '=';
  return Base64Decode(clean).value_or(std::string());
}

std::string DecodeTransfer(std::string_view body, std::string_view encoding) {
  const std::string name = Lower(Trim(encoding));
  if (name == "base64") return DecodeBase64Lenient(body);
  if (name == "quoted-printable") return DecodeQuotedPrintable(body, false);
  return std::string(body);
}

// --- Headers ---

// The line that starts at `at` without its line end (LF or CR LF); `at`
// moves past it.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  std::size_t end = text.find('\n', at);
  const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  at = next;
  return line;
}

struct THeader {
  std::string Name;  // lower case
  std::string Value;
};

struct TEntity {
  std::vector<THeader> Headers;
  std::string_view Body;

  std::string Get(std::string_view name) const {
    for (const THeader& header : Headers)
      if (header.Name == name) return header.Value;
    return {};
  }
};

// Headers up to the first empty line (continuation lines unfolded), and the
// body after it.
TEntity SplitEntity(std::string_view raw) {
  TEntity entity;
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::string_view line = NextLine(raw, at);
    if (line.empty()) break;
    if ((line.front() == ' ' || line.front() == '\t') && !entity.Headers.empty()) {
      entity.Headers.back().Value += std::string(line);
      continue;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    entity.Headers.push_back({Lower(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
  }
  entity.Body = raw.substr(std::min(at, raw.size()));
  return entity;
}

// "type/subtype; a=1; b=\"x y\"": the lower-case value and the parameters.
struct TFieldValue {
  std::string Value;
  std::vector<std::pair<std::string, std::string>> Parameters;  // names lower case

  std::optional<std::string> Parameter(std::string_view name) const {
    for (const auto& [key, value] : Parameters)
      if (key == name) return value;
    return std::nullopt;
  }
};

TFieldValue ParseFieldValue(std::string_view text) {
  TFieldValue field;
  std::size_t at = text.find(';');
  field.Value = Lower(Trim(text.substr(0, at)));
  while (at != std::string_view::npos && at < text.size()) {
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos) break;
    std::string key = Lower(Trim(text.substr(at, equals - at)));
    std::string value;
    at = equals + 1;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && text[at] == '"') {
      for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        value += text[at];
      }
      at = text.find(';', at);
    } else {
      const std::size_t end = text.find(';', at);
      value = std::string(Trim(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)));
      at = end;
    }
    field.Parameters.emplace_back(std::move(key), std::move(value));
  }
  return field;
}

// RFC 2231: name*=charset'lang'%XX..., also split into name*0*, name*1*, ...
std::optional<std::string> ExtendedParameter(const TFieldValue& field, std::string_view name) {
  std::string joined;
  bool found = false;
  if (const auto whole = field.Parameter(std::string(name) + "*")) {
    joined = *whole;
    found = true;
  } else {
    for (int index = 0;; ++index) {
      const std::string base = std::string(name) + "*" + std::to_string(index);
      if (const auto encoded = field.Parameter(base + "*")) {
        joined += *encoded;
      } else if (const auto plain = field.Parameter(base)) {
        for (const char c : *plain) {
          if (c == '%') {
            joined += "%25";
          } else {
            joined += c;
          }
        }
      } else {
        break;
      }
      found = true;
    }
  }
  if (!found) return std::nullopt;
  std::string charset;
  if (const std::size_t first = joined.find('\''); first != std::string::npos) {
    const std::size_t second = joined.find('\'', first + 1);
    if (second != std::string::npos) {
      charset = joined.substr(0, first);
      joined.erase(0, second + 1);
    }
  }
  std::string bytes;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    if (joined[i] == '%' && i + 2 < joined.size() && HexValue(joined[i + 1]) >= 0 && HexValue(joined[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(joined[i + 1]) * 16 + HexValue(joined[i + 2]));
      i += 2;
    } else {
      bytes += joined[i];
    }
  }
  return ToSjis(bytes, charset);
}

// --- Bodies ---

bool IsText(const TFieldValue& type) { return type.Value.empty() || type.Value.starts_with("text/"); }

void ParseEntity(std::string_view raw, TReceivedMail& mail, int depth);

// The parts between the boundary lines.
std::vector<std::string_view> SplitParts(std::string_view body, const std::string& boundary) {
  std::vector<std::string_view> parts;
  const std::string delimiter = "--" + boundary;
  std::size_t partStart = std::string_view::npos;
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t lineStart = at;
    const std::string_view line = NextLine(body, at);
    if (!line.starts_with(delimiter)) continue;
    const std::string_view rest = TrimRight(line.substr(delimiter.size()));
    if (!rest.empty() && rest != "--") continue;
    if (partStart != std::string_view::npos) {
      // The line end before the boundary belongs to the boundary.
      std::size_t partEnd = lineStart;
      if (partEnd > partStart && body[partEnd - 1] == '\n') --partEnd;
      if (partEnd > partStart && body[partEnd - 1] == '\r') --partEnd;
      parts.push_back(body.substr(partStart, partEnd - partStart));
    }
    if (rest == "--") return parts;
    partStart = at;
  }
  if (partStart != std::string_view::npos && partStart < body.size()) parts.push_back(body.substr(partStart));
  return parts;
}

std::string AttachmentName(const TEntity& entity, const TFieldValue& type) {
  const TFieldValue disposition = ParseFieldValue(entity.Get("content-disposition"));
  if (auto name = ExtendedParameter(disposition, "filename")) return *name;
  if (auto name = disposition.Parameter("filename")) return DecodeHeaderValue(*name);
  if (auto name = ExtendedParameter(type, "name")) return *name;
  if (auto name = type.Parameter("name")) return DecodeHeaderValue(*name);
  return {};
}

void AppendBody(TReceivedMail& mail, const TEntity& entity, const TFieldValue& type) {
  const std::string bytes = DecodeTransfer(entity.Body, entity.Get("content-transfer-encoding"));
  mail.Body += ToSjis(bytes, type.Parameter("charset").value_or(""));
}

void ParseEntity(std::string_view raw, TReceivedMail& mail, int depth) {
  const TEntity entity = SplitEntity(raw);
  const TFieldValue type = ParseFieldValue(entity.Get("content-type"));
  const auto boundary = type.Parameter("boundary");
  if (type.Value.starts_with("multipart/") && boundary && !boundary->empty() && depth < kMaxNesting) {
    const std::vector<std::string_view> parts = SplitParts(entity.Body, *boundary);
    if (type.Value == "multipart/alternative") {
      // One form of the text: the plain one when there is one.
      for (const std::string_view part : parts) {
        const TEntity inner = SplitEntity(part);
        const TFieldValue innerType = ParseFieldValue(inner.Get("content-type"));
        if (innerType.Value.empty() || innerType.Value == "text/plain") {
          ParseEntity(part, mail, depth + 1);
          return;
        }
      }
      if (!parts.empty()) ParseEntity(parts.front(), mail, depth + 1);
      return;
    }
    for (const std::string_view part : parts) ParseEntity(part, mail, depth + 1);
    return;
  }
  const std::string name = AttachmentName(entity, type);
  const std::string disposition = ParseFieldValue(entity.Get("content-disposition")).Value;
  if (name.empty() && IsText(type) && disposition != "attachment") {
    AppendBody(mail, entity, type);
    return;
  }
  mail.Attachments.push_back(
      {name.empty() ? std::string(kNoName) : name, DecodeTransfer(entity.Body, entity.Get("content-transfer-encoding"))});
}

// --- Dates ---

int MonthNumber(std::string_view name) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string lower = Lower(name.substr(0, 3));
  for (int i = 0; i < 12; ++i)
    if (lower == kMonths[i]) return i + 1;
  return 0;
}

// Minutes east of UTC of a zone ("+0900", "GMT", "EST").
std::optional<int> ZoneMinutes(std::string_view zone) {
  if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
    int value = 0;
    for (std::size_t i = 1; i < 5; ++i) {
      if (zone[i] < '0' || zone[i] > '9') return std::nullopt;
      value = value * 10 + (zone[i] - '0');
    }
    const int minutes = value / 100 * 60 + value % 100;
    return zone[0] == '-' ? -minutes : minutes;
  }
  static constexpr std::pair<std::string_view, int> kZones[] = {
      {"ut", 0},         {"gmt", 0},        {"z", 0},          {"est", -5 * 60}, {"edt", -4 * 60},
      {"cst", -6 * 60},  {"cdt", -5 * 60},  {"mst", -7 * 60},  {"mdt", -6 * 60}, {"pst", -8 * 60},
      {"pdt", -7 * 60},  {"jst", 9 * 60}};
  const std::string lower = Lower(zone);
  for (const auto& [name, minutes] : kZones)
    if (lower == name) return minutes;
  return 0;  // an unknown zone counts as UTC
}

bool ReadNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::string DecodeHeaderValue(std::string_view value) {
  std::string out;
  std::string pendingBlank;
  bool afterWord = false;
  std::size_t at = 0;
  auto plain = [&](std::string_view text) {
    if (text.empty()) return;
    out += ToSjis(text, "");
  };
  while (at < value.size()) {
    const std::size_t start = value.find("=?", at);
    if (start == std::string_view::npos) break;
    const std::size_t q1 = value.find('?', start + 2);
    const std::size_t q2 = q1 == std::string_view::npos ? q1 : value.find('?', q1 + 1);
    const std::size_t end = q2 == std::string_view::npos ? q2 : value.find("?=", q2 + 1);
    if (end == std::string_view::npos || q2 != q1 + 2) {
      plain(value.substr(at, start + 2 - at));
      at = start + 2;
      afterWord = false;
      continue;
    }
    const std::string_view between = value.substr(at, start - at);
    // Blanks between two encoded words are not part of the text.
    if (!(afterWord && Trim(between).empty())) plain(between);
    std::string charset(value.substr(start + 2, q1 - start - 2));
    if (const std::size_t star = charset.find('*'); star != std::string::npos) charset.erase(star);
    const char encoding = LowerAscii(value[q1 + 1]);
    const std::string_view text = value.substr(q2 + 1, end - q2 - 1);
    const std::string bytes = encoding == 'b' ? DecodeBase64Lenient(text) : DecodeQuotedPrintable(text, true);
    out += ToSjis(bytes, charset);
    at = end + 2;
    afterWord = true;
  }
  plain(value.substr(std::min(at, value.size())));
  return out;
}

std::string LocalMailDate(std::string_view value) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < value.size()) {
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t' || value[at] == ',')) ++at;
    const std::size_t start = at;
    while (at < value.size() && value[at] != ' ' && value[at] != '\t' && value[at] != ',') ++at;
    if (at > start) fields.push_back(value.substr(start, at - start));
  }
  // Skip the day of the week.
  if (!fields.empty() && !fields.front().empty() && (fields.front()[0] < '0' || fields.front()[0] > '9'))
    fields.erase(fields.begin());
  if (fields.size() < 4) return {};
  int day = 0, year = 0;
  const int month = MonthNumber(fields[1]);
  if (!ReadNumber(fields[0], day) || month == 0 || !ReadNumber(fields[2], year)) return {};
  if (year < 50) year += 2000;
  else if (year < 1000) year += 1900;
  int hour = 0, minute = 0, second = 0;
  const std::string_view time = fields[3];
  const std::size_t colon1 = time.find(':');
  const std::size_t colon2 = colon1 == std::string_view::npos ? colon1 : time.find(':', colon1 + 1);
  if (colon1 == std::string_view::npos || !ReadNumber(time.substr(0, colon1), hour)) return {};
  if (!ReadNumber(time.substr(colon1 + 1, colon2 == std::string_view::npos ? std::string_view::npos
                                                                            : colon2 - colon1 - 1),
                  minute))
    return {};
  if (colon2 != std::string_view::npos && !ReadNumber(time.substr(colon2 + 1), second)) return {};
  if (day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return {};
  const std::optional<int> zone = fields.size() > 4 ? ZoneMinutes(fields[4]) : std::optional<int>(0);
  if (!zone) return {};
  const long long days = DaysFromCivil(year, month, day) - DaysFromCivil(1970, 1, 1);
  const std::time_t utc =
      static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second - *zone * 60LL);
  std::tm local{};
  if (localtime_r(&utc, &local) == nullptr) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string PlainFileName(std::string_view name) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); i += CharLengthAt(name, i))
    if (CharLengthAt(name, i) == 1 && (name[i] == '/' || name[i] == '\\')) start = i + 1;
  std::string plain;
  const std::string_view last = name.substr(start);
  for (std::size_t i = 0; i < last.size();) {
    const std::size_t length = CharLengthAt(last, i);
    const auto byte = static_cast<unsigned char>(last[i]);
    if (length == 2) {
      plain.append(last.substr(i, 2));
    } else if (byte < 0x20 || byte == 0x7F || std::string_view(":*?\"<>|").find(last[i]) != std::string_view::npos) {
      plain += '_';
    } else {
      plain += last[i];
    }
    i += length;
  }
  plain = std::string(CutToBytes(Trim(plain), kMaxFileNameBytes));
  if (plain.find_first_not_of('.') == std::string::npos) return std::string(kNoName);
  return plain;
}

TReceivedMail ParseMail(std::string_view raw) {
  TReceivedMail mail;
  const TEntity entity = SplitEntity(raw);
  mail.ReplyTo = DecodeHeaderValue(entity.Get("reply-to"));
  mail.From = DecodeHeaderValue(entity.Get("from"));
  mail.To = DecodeHeaderValue(entity.Get("to"));
  mail.Subject = DecodeHeaderValue(entity.Get("subject"));
  mail.Date = LocalMailDate(entity.Get("date"));
  ParseEntity(raw, mail, 0);
  return mail;
}

}  // namespace yura
