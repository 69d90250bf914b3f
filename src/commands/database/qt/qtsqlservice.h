// The database service of the desktop program, over Qt SQL: SQLite files
// through QSQLITE, ODBC through QODBC (unixODBC), PostgreSQL through QPSQL.
#pragma once

#include "commands/database/dbservice.h"

namespace yura {

class TQtSqlService final : public TDatabaseService {
 public:
  std::unique_ptr<TDbConnection> Open(const TDbTarget& target) override;
};

}  // namespace yura
