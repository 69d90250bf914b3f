// Connection texts: "Key=Value;Key=Value;..." as the scripts write them for
// DB詳細接続, or built from DBプロバイダ, DBデータソース, DBユーザーID and
// DBパスワード for DB接続. Keys are compared without case and blanks ("Data
// Source" = "datasource"); a value may be enclosed in double or single quotes
// (the quote doubled inside) or in braces ("}" doubled inside); the last of
// two equal keys counts. A text without "=" is a file name alone.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

struct TConnectionPart {
  std::string Key;    // as written, blanks around it removed
  std::string Value;  // unquoted
};

class TConnectionParts {
 public:
  void Add(std::string key, std::string value);
  // The value of the last part whose key reads as `normalKey` (lower case,
  // no blanks), or nothing.
  const std::string* Find(std::string_view normalKey) const;
  // The first of several keys that is present.
  const std::string* FindAny(std::initializer_list<std::string_view> normalKeys) const;
  const std::vector<TConnectionPart>& Parts() const { return parts_; }

 private:
  std::vector<TConnectionPart> parts_;
};

// A key as it is compared: ASCII letters in lower case, blanks removed.
std::string NormalKey(std::string_view key);

// The parts of a written connection text; nothing when it is malformed (an
// unclosed quote, a part without "=" beside parts with one, an empty key).
// `fileAlone` is set when the text holds no "=" at all: then the one part
// is "Data Source" with the whole text, trimmed.
std::optional<TConnectionParts> ParseConnectionText(std::string_view text, bool& fileAlone);

// The text of an ODBC connection string for the parts: a value is put in
// braces when it holds ";", begins with "{" or has blanks at either end (a
// "}" inside doubled), else written as it is.
std::string OdbcValue(std::string_view value);

}  // namespace yura
