// The databases as the database commands see them: a service that opens a
// connection for a resolved target, a connection that runs SQL, and the rows
// of a result, read once from front to back. The commands keep their own
// scrollable cursor over those rows, so that every driver, forward-only ones
// included, moves alike. Every text crossing these interfaces is a script
// text (Shift_JIS); the implementation converts at its own boundary.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

// A failure reported by the database or its driver; the message is a script text.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TDbRoute {
  SqliteFile,  // a database file, opened by the embedded SQLite driver
  Odbc,        // a DSN or driver through the ODBC driver manager
  PostgreSql,  // a PostgreSQL server
};

enum class TDbFileMode {
  ReadWrite,  // an existing file
  ReadOnly,   // an existing file that the file access guard kept from changes
  Create,     // a new, empty database file
};

// Where a connection goes, with every part already taken apart: nothing here
// is pasted into another text without being quoted for it.
struct TDbTarget {
  TDbRoute Route = TDbRoute::SqliteFile;
  // SqliteFile: the absolute path of the file.
  std::string FilePath;
  TDbFileMode FileMode = TDbFileMode::ReadWrite;
  // Odbc: the whole connection string, its values quoted where they need it.
  std::string OdbcConnection;
  // Odbc: the Debian package that brings the ODBC driver, named when the
  // driver manager cannot load it (empty: none in particular).
  std::string OdbcDriverPackage;
  // PostgreSql.
  std::string Host;
  int Port = -1;
  std::string DatabaseName;
  std::string User;
  std::string Password;
};

// The rows of one result, handed out once each.
class TDbRowSource {
 public:
  virtual ~TDbRowSource() = default;
  virtual std::size_t FieldCount() const = 0;
  // Appends the texts of the next row's fields to `cells`, pushing the end
  // offset of each into `cellEnds`; false when no row is left.
  virtual bool FetchRow(std::string& cells, std::vector<std::size_t>& cellEnds) = 0;
};

class TDbConnection {
 public:
  virtual ~TDbConnection() = default;
  // Runs one SQL text; its rows, or an empty pointer for a statement that
  // gives none.
  virtual std::unique_ptr<TDbRowSource> Execute(std::string_view sjisSql) = 0;
  virtual void Close() = 0;
};

class TDatabaseService {
 public:
  virtual ~TDatabaseService() = default;
  virtual std::unique_ptr<TDbConnection> Open(const TDbTarget& target) = 0;
};

}  // namespace yura
