#include "commands/database/dbtarget.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "commands/database/dbmessages.h"
#include "core/format.h"
#include "engine/engine.h"
#include "platform/filestream.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// An Access file names its engine at byte 4.
constexpr std::size_t kAccessMarkAt = 4;
constexpr std::array<std::string_view, 2> kAccessMarks = {"Standard Jet DB", "Standard ACE DB"};
constexpr std::array<std::string_view, 3> kCreatableExtensions = {".sqlite", ".sqlite3", ".db"};
constexpr std::string_view kAccessOdbcDriver = "MDBTools";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsFileProvider(std::string_view provider) {
  return provider.empty() || StartsWith(provider, "microsoft.jet.oledb") ||
         StartsWith(provider, "microsoft.ace.oledb") || StartsWith(provider, "sqlite");
}

bool IsOdbcProvider(std::string_view provider) { return StartsWith(provider, "msdasql"); }

bool IsPostgresProvider(std::string_view provider) {
  return StartsWith(provider, "postgresql") || StartsWith(provider, "pgnp");
}

bool HasCreatableExtension(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && std::find(kCreatableExtensions.begin(), kCreatableExtensions.end(),
                                                    NormalKey(name.substr(dot))) != kCreatableExtensions.end();
}

[[noreturn]] void Fail(std::string_view messageTemplate, std::initializer_list<std::string_view> values) {
  throw EDatabaseError(FormatMessage(messageTemplate, values));
}

TDbTarget FileTarget(std::string_view dataSource) {
  if (Trim(dataSource).empty()) Fail(kMsgNoDataSource, {});
  TDbTarget target;
  target.FilePath = AbsolutePath(dataSource);
  const std::string& path = target.FilePath;
  if (FolderExists(path)) Fail(kMsgNotDatabaseFile, {path});
  if (!FileExists(path)) {
    if (!HasCreatableExtension(path)) Fail(kMsgNoDatabaseFile, {path});
    target.FileMode = TDbFileMode::Create;
    return target;
  }
  TFileStream file;
  if (!file.Open(path, TOpenMode::Read)) Fail(kMsgFileReadWrite, {path});
  std::array<char, 32> header{};
  const std::string_view head(header.data(), file.Read(header.data(), header.size()));
  if (head.empty() || StartsWith(head, kSqliteHeader)) return target;  // an empty file is an empty database
  for (std::string_view mark : kAccessMarks) {
    if (head.substr(std::min(kAccessMarkAt, head.size()), mark.size()) != mark) continue;
    target.Route = TDbRoute::Odbc;
    target.OdbcConnection = "DRIVER=" + std::string(kAccessOdbcDriver) + ";DBQ=" + OdbcValue(path) + ";";
    target.OdbcDriverPackage = kPackageAccessOdbc;
    return target;
  }
  Fail(kMsgNotDatabaseFile, {path});
}

// The parts as an ODBC connection string: the provider left out, the user and
// password under their ODBC keys, a key given twice written once (its last value).
TDbTarget OdbcTarget(const TConnectionParts& parts, bool dataSourceIsDsn) {
  std::vector<std::pair<std::string, std::string>> pairs;  // normal key, "KEY=value"
  for (const TConnectionPart& part : parts.Parts()) {
    std::string normal = NormalKey(part.Key);
    std::string key = part.Key;
    if (normal == "provider") continue;
    if (normal == "userid" || normal == "user" || normal == "username") normal = key = "UID";
    if (normal == "password") normal = key = "PWD";
    if (normal == "datasource" && dataSourceIsDsn) normal = key = "DSN";
    normal = NormalKey(normal);
    std::string written = key + "=" + OdbcValue(part.Value);
    auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == normal; });
    if (same != pairs.end())
      same->second = std::move(written);
    else
      pairs.emplace_back(std::move(normal), std::move(written));
  }
  TDbTarget target;
  target.Route = TDbRoute::Odbc;
  for (const auto& [normal, written] : pairs) (target.OdbcConnection += written) += ';';
  return target;
}

TDbTarget PostgresTarget(const TConnectionParts& parts) {
  TDbTarget target;
  target.Route = TDbRoute::PostgreSql;
  if (const std::string* host = parts.FindAny({"datasource", "server", "host", "address", "addr", "networkaddress"}))
    target.Host = *host;
  std::string port;
  if (const std::size_t colon = target.Host.rfind(':'); colon != std::string::npos && target.Host.find(':') == colon) {
    port = target.Host.substr(colon + 1);
    target.Host.resize(colon);
  }
  if (const std::string* written = parts.Find("port")) port = *written;
  if (!port.empty()) {
    int number = -1;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size() || number <= 0 || number > 65535)
      Fail(kMsgBadPort, {port});
    target.Port = number;
  }
  if (const std::string* name = parts.FindAny({"initialcatalog", "database", "dbname", "location"}))
    target.DatabaseName = *name;
  if (const std::string* user = parts.FindAny({"userid", "uid", "user", "username"})) target.User = *user;
  if (const std::string* password = parts.FindAny({"password", "pwd"})) target.Password = *password;
  return target;
}

}  // namespace

TDbTarget ResolveTarget(const TConnectionParts& parts) {
  const std::string* providerText = parts.Find("provider");
  const std::string provider = providerText != nullptr ? NormalKey(*providerText) : std::string();
  if (parts.FindAny({"dsn", "filedsn", "driver"}) != nullptr) return OdbcTarget(parts, false);
  if (IsOdbcProvider(provider)) return OdbcTarget(parts, true);
  if (IsPostgresProvider(provider)) return PostgresTarget(parts);
  if (!IsFileProvider(provider)) Fail(kMsgUseOdbc, {*providerText});
  const std::string* dataSource = parts.FindAny({"datasource", "database", "dbq"});
  return FileTarget(dataSource != nullptr ? std::string_view(*dataSource) : std::string_view());
}

TConnectionParts PartsFromVariables(std::string_view provider, std::string_view dataSource, std::string_view userId,
                                    std::string_view password) {
  TConnectionParts parts;
  parts.Add("Provider", std::string(provider));
  parts.Add("Data Source", std::string(dataSource));
  if (!userId.empty()) parts.Add("UID", std::string(userId));
  if (!password.empty()) parts.Add("PWD", std::string(password));
  return parts;
}

}  // namespace yura
