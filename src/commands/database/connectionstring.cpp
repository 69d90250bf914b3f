#include "commands/database/connectionstring.h"

#include "source/sjis.h"
#include "source/textlines.h"

namespace yura {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads a quoted value from `text` at `at` (on its opening quote or brace);
// `at` ends after the closing one. Nothing when it is not closed.
std::optional<std::string> ReadQuoted(std::string_view text, std::size_t& at) {
  const char open = text[at];
  const char close = open == '{' ? '}' : open;
  std::string value;
  for (std::size_t i = at + 1; i < text.size(); i += CharLengthAt(text, i)) {
    const std::size_t length = CharLengthAt(text, i);
    if (length == 1 && text[i] == close) {
      if (i + 1 < text.size() && text[i + 1] == close) {
        value += close;
        ++i;
        continue;
      }
      at = i + 1;
      return value;
    }
    value.append(text.substr(i, length));
  }
  return std::nullopt;
}

}  // namespace

std::string NormalKey(std::string_view key) {
  std::string normal;
  for (std::size_t i = 0; i < key.size(); i += CharLengthAt(key, i)) {
    const std::size_t length = CharLengthAt(key, i);
    if (length == 2) {
      normal.append(key.substr(i, 2));
      continue;
    }
    const char c = key[i];
    if (IsBlank(c)) continue;
    normal += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return normal;
}

void TConnectionParts::Add(std::string key, std::string value) { parts_.push_back({std::move(key), std::move(value)}); }

const std::string* TConnectionParts::Find(std::string_view normalKey) const {
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
    if (NormalKey(part->Key) == normalKey) return &part->Value;
  return nullptr;
}

const std::string* TConnectionParts::FindAny(std::initializer_list<std::string_view> normalKeys) const {
  for (std::string_view key : normalKeys)
    if (const std::string* value = Find(key)) return value;
  return nullptr;
}

std::optional<TConnectionParts> ParseConnectionText(std::string_view text, bool& fileAlone) {
  TConnectionParts parts;
  fileAlone = text.find('=') == std::string_view::npos;
  if (fileAlone) {
    parts.Add("Data Source", std::string(Trim(text)));
    return parts;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    // The key, up to "=".
    const std::size_t keyStart = at;
    while (at < text.size() && text[at] != '=' && text[at] != ';') at += CharLengthAt(text, at);
    const std::string_view key = Trim(text.substr(keyStart, at - keyStart));
    if (at >= text.size() || text[at] == ';') {
      if (!key.empty()) return std::nullopt;  // a part without "="
      ++at;
      continue;
    }
    if (key.empty()) return std::nullopt;
    ++at;  // "="
    while (at < text.size() && IsBlank(text[at])) ++at;
    std::string value;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'' || text[at] == '{')) {
      std::optional<std::string> quoted = ReadQuoted(text, at);
      if (!quoted) return std::nullopt;
      value = std::move(*quoted);
      while (at < text.size() && IsBlank(text[at])) ++at;
      if (at < text.size() && text[at] != ';') return std::nullopt;
    } else {
      const std::size_t valueStart = at;
      while (at < text.size() && text[at] != ';') at += CharLengthAt(text, at);
      value = std::string(Trim(text.substr(valueStart, at - valueStart)));
    }
    parts.Add(std::string(key), std::move(value));
    if (at < text.size()) ++at;  // ";"
  }
  return parts;
}

std::string OdbcValue(std::string_view value) {
  const bool needsBraces = value.find(';') != std::string_view::npos || (!value.empty() && value.front() == '{') ||
                           (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
  if (!needsBraces) return std::string(value);
  std::string quoted = "{";
  for (std::size_t i = 0; i < value.size(); i += CharLengthAt(value, i)) {
    const std::size_t length = CharLengthAt(value, i);
    if (length == 1 && value[i] == '}') quoted += '}';
    quoted.append(value.substr(i, length));
  }
  quoted += '}';
  return quoted;
}

}  // namespace yura
