// Where a connection goes, decided from its parts:
// - a DSN, a file DSN or a driver (or the ODBC provider with a data source
//   naming a DSN) goes through ODBC;
// - a PostgreSQL provider goes to that server;
// - the file providers (none, the Jet and ACE ones, SQLite) open the file
//   that the data source names: an SQLite file, or an Access file through the
//   MDB Tools ODBC driver, read only. A missing file is an error, except a
//   name ending in .sqlite, .sqlite3 or .db, which becomes a new database;
// - any other provider (a server's, such as SQLOLEDB or MSDAORA) is an error
//   that names the ODBC route.
// Failures are EDatabaseError with the family's message.
#pragma once

#include "commands/database/connectionstring.h"
#include "commands/database/dbservice.h"

namespace yura {

TDbTarget ResolveTarget(const TConnectionParts& parts);

// The parts of DB接続: the provider and the data source always, the user
// and the password when they are not empty.
TConnectionParts PartsFromVariables(std::string_view provider, std::string_view dataSource, std::string_view userId,
                                    std::string_view password);

}  // namespace yura
