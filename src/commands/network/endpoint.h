// Server names as scripts write them in メールホスト and FTPホスト, and the
// URL texts the transfers are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yura {

// "host", "host:587", "[::1]:2121", "smtps://host", "ftp://host:21/".
struct THostSetting {
  std::string Scheme;  // lower case, "" when none was written
  std::string Host;    // an IPv6 address without its brackets
  int Port = 0;        // 0: the protocol's own
};

// Nothing when the text names no host or holds anything a host name cannot
// hold (blanks, line ends, "/", "@", "?", "#", a bad port).
std::optional<THostSetting> ParseHostSetting(std::string_view text);

// "scheme://host[:port]" with an IPv6 address in brackets.
std::string ServerUrl(std::string_view scheme, const THostSetting& setting);

// The URL a command uses for a server setting. The setting's scheme may be
// the command's own (`plain`, `tls`) or its sibling's (メールホスト serves
// SMTP and POP3 alike: "pop3s://" asks for TLS when sending too); the TLS
// forms connect with TLS from the start. Nothing for other schemes and
// unreadable settings.
struct TServerAddress {
  std::string Url;
  bool ImplicitTls = false;
};
std::optional<TServerAddress> ServerAddress(std::string_view setting, std::string_view plain, std::string_view tls,
                                            std::string_view siblingPlain = {}, std::string_view siblingTls = {});

// Percent-encodes the bytes of a URL path: unreserved characters and "/"
// stay, everything else (Shift_JIS bytes included, as they are) becomes %XX.
std::string EncodeUrlPath(std::string_view bytes);

// application/x-www-form-urlencoded of one name or value: unreserved bytes
// stay, the space becomes "+", everything else %XX.
std::string EncodeFormComponent(std::string_view bytes);

// The form body of HTTPポスト: every non-empty line "name=value" encoded on
// both sides of its first "=", joined with "&".
std::string EncodeFormLines(std::string_view text);

}  // namespace yura
