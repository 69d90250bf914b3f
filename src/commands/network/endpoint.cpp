#include "commands/network/endpoint.h"

#include <charconv>

#include "source/textlines.h"

namespace yura {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 0x0F];
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes a host name or address never holds.
bool IsHostByte(unsigned char c) { return c > 0x20 && c < 0x7F && c != '/' && c != '@' && c != '?' && c != '#'; }

}  // namespace

std::optional<THostSetting> ParseHostSetting(std::string_view text) {
  text = Trim(text);
  THostSetting setting;
  if (const std::size_t at = text.find("://"); at != std::string_view::npos) {
    for (const char c : text.substr(0, at)) setting.Scheme += LowerAscii(c);
    text.remove_prefix(at + 3);
  }
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    setting.Host = std::string(text.substr(1, close - 1));
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = text.find(':');
             colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
    setting.Host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
  } else {
    setting.Host = std::string(text);  // a name, an IPv4 address or a bare IPv6 address
  }
  if (setting.Host.empty()) return std::nullopt;
  for (const char c : setting.Host)
    if (!IsHostByte(static_cast<unsigned char>(c)) || c == '[' || c == ']') return std::nullopt;
  if (!port.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535) return std::nullopt;
    setting.Port = value;
  }
  return setting;
}

std::string ServerUrl(std::string_view scheme, const THostSetting& setting) {
  std::string url(scheme);
  url += "://";
  if (setting.Host.find(':') != std::string::npos)
    url += '[' + setting.Host + ']';
  else
    url += setting.Host;
  if (setting.Port != 0) url += ':' + std::to_string(setting.Port);
  return url;
}

std::optional<TServerAddress> ServerAddress(std::string_view setting, std::string_view plain, std::string_view tls,
                                            std::string_view siblingPlain, std::string_view siblingTls) {
  const std::optional<THostSetting> host = ParseHostSetting(setting);
  if (!host) return std::nullopt;
  const std::string& scheme = host->Scheme;
  const bool implicitTls = scheme == tls || (!siblingTls.empty() && scheme == siblingTls);
  if (!implicitTls && !scheme.empty() && scheme != plain && (siblingPlain.empty() || scheme != siblingPlain))
    return std::nullopt;
  return TServerAddress{ServerUrl(implicitTls ? tls : plain, *host), implicitTls};
}

std::string EncodeUrlPath(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte) || byte == '/')
      out += c;
    else
      AppendEscaped(out, byte);
  }
  return out;
}

std::string EncodeFormComponent(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte) && byte != '~')
      out += c;
    else if (byte == ' ')
      out += '+';
    else
      AppendEscaped(out, byte);
  }
  return out;
}

std::string EncodeFormLines(std::string_view text) {
  std::string body;
  for (const std::string_view line : SplitLines(text)) {
    if (line.empty()) continue;
    if (!body.empty()) body += '&';
    const std::size_t equals = line.find('=');
    body += EncodeFormComponent(line.substr(0, equals));
    if (equals != std::string_view::npos) {
      body += '=';
      body += EncodeFormComponent(line.substr(equals + 1));
    }
  }
  return body;
}

}  // namespace yura
