// The database commands: DB接続, DB詳細接続, DB切断, DBSQL (DB問い合わせ),
// DB検索, the reading commands (DB全部取得, DBレコード取得, DBフィールド取得 and
// their tab-separated forms) and the cursor (DB先頭, DB最後, DB次, DB前,
// DB先頭判定, DB最後判定, DBフィールド数取得). The connection and the result set
// live in the interpreter state; the connection itself comes from the host's
// database service.
#include "commands/database/connectionstring.h"
#include "commands/database/dbmessages.h"
#include "commands/database/dbservice.h"
#include "commands/database/dbtarget.h"
#include "commands/database/recordcursor.h"
#include "commands/office/officeservices.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"

namespace yura {
namespace {

class TDatabaseState final : public TOwnedState {
 public:
  std::shared_ptr<TDbConnection> Connection;
  std::unique_ptr<TRecordCursor> Results;  // goes before the connection
};

TDatabaseState& Database(TEngine& engine) {
  std::unique_ptr<TOwnedState>& slot = engine.State().DatabaseConnection;
  if (!slot) slot = std::make_unique<TDatabaseState>();
  return static_cast<TDatabaseState&>(*slot);
}

[[noreturn]] void RaiseDatabaseError(TEngine& engine, std::string_view detail) {
  std::string message(kMsgDatabaseError);
  message += detail;
  engine.Raise(message);
}

TRecordCursor& Results(TEngine& engine) {
  TDatabaseState& database = Database(engine);
  if (!database.Results) RaiseDatabaseError(engine, kMsgNoResultSet);
  return *database.Results;
}

// Runs a step of the result set; a failure of the driver (a lost connection
// while rows are read) is the database error.
template <typename TStep>
auto OnResults(TEngine& engine, TStep step) {
  TRecordCursor& results = Results(engine);
  try {
    return step(results);
  } catch (const EDatabaseError& error) {
    RaiseDatabaseError(engine, error.what());
  }
}

// A new connection replaces the reference; the earlier one is let go (its
// result set keeps it while it lives). A file the guard keeps from changes is
// opened read-only; a new file it refuses is not made, and nothing changes.
void Connect(TEngine& engine, const TConnectionParts& parts) {
  TDatabaseState& database = Database(engine);
  TDbTarget target;
  try {
    target = ResolveTarget(parts);
  } catch (const EDatabaseError& error) {
    database.Connection.reset();
    RaiseDatabaseError(engine, error.what());
  }
  if (target.Route == TDbRoute::SqliteFile) {
    const bool creating = target.FileMode == TDbFileMode::Create;
    const std::string question =
        FormatMessage(creating ? kQuestionCreateDatabase : kQuestionWriteDatabase, {target.FilePath});
    if (ConfirmFileAccess(engine.State(), target.FilePath, question)) {
      if (creating) return;
      target.FileMode = TDbFileMode::ReadOnly;
    }
  }
  database.Connection.reset();
  try {
    database.Connection = engine.Host().Office().Database().Open(target);
  } catch (const EDatabaseError& error) {
    RaiseDatabaseError(engine, error.what());
  }
}

// DB接続 (478).
void ConnectFromVariables(TEngine& engine, THashNode&) {
  const TYuraBase::TDatabaseNodes& nodes = engine.State().Database;
  auto value = [](const TNodeRef& node) { return node ? node->Value() : std::string(); };
  Connect(engine, PartsFromVariables(value(nodes.Provider), value(nodes.DataSource), value(nodes.UserId),
                                     value(nodes.Password)));
}

// DB詳細接続 (464).
void ConnectWithText(TEngine& engine, THashNode&) {
  const std::string text = engine.PopValue();
  bool fileAlone = false;
  std::optional<TConnectionParts> parts = ParseConnectionText(text, fileAlone);
  if (!parts) {
    Database(engine).Connection.reset();
    RaiseDatabaseError(engine, kMsgMalformedConnection);
  }
  Connect(engine, *parts);
}

// DB切断 (465): the result set, then the connection; a failure ends the
// command quietly.
void Disconnect(TEngine& engine, THashNode&) {
  TDatabaseState& database = Database(engine);
  try {
    if (database.Results) database.Results->Close();
    database.Results.reset();
    if (database.Connection) database.Connection->Close();
    database.Connection.reset();
  } catch (const EDatabaseError&) {
  }
}

// The earlier result set goes first, so that a statement of the script never
// waits for rows that nobody reads any more.
void RunQuery(TEngine& engine, std::string_view sql) {
  TDatabaseState& database = Database(engine);
  if (!database.Connection) RaiseDatabaseError(engine, kMsgNotConnected);
  database.Results.reset();
  std::unique_ptr<TDbRowSource> rows;
  try {
    rows = database.Connection->Execute(sql);
  } catch (const EDatabaseError& error) {
    RaiseDatabaseError(engine, error.what());
  }
  database.Results = std::make_unique<TRecordCursor>(database.Connection, std::move(rows));
}

// DBSQL, DB問い合わせ (466).
void Query(TEngine& engine, THashNode&) { RunQuery(engine, engine.PopValue()); }

// DB検索 (479): the query is put together from the script's own texts.
void Search(TEngine& engine, THashNode&) {
  const std::string condition = engine.PopValue();
  const std::string fields = engine.PopValue();
  const std::string table = engine.PopValue();
  std::string sql = "SELECT " + fields + " FROM " + table;
  if (!condition.empty() && condition != "*") sql += " WHERE " + condition;
  sql += ";";
  RunQuery(engine, sql);
}

void AllRecords(TEngine& engine, TRecordForm form) {
  engine.SetSore(std::string(), kTagString);
  std::string text = OnResults(engine, [form](TRecordCursor& results) { return results.AllRecordsText(form); });
  engine.SetSore(std::move(text), kTagString);
}

void Record(TEngine& engine, TRecordForm form) {
  std::string line = OnResults(engine, [form](TRecordCursor& results) { return results.RecordText(form); });
  engine.SetSore(std::move(line), kTagString);
}

// DB全部取得 (467), DBタブ区切りで全部取得 (474), DBレコード取得 (475),
// DBタブ区切りでレコード取得 (476).
void AllCsv(TEngine& engine, THashNode&) { AllRecords(engine, TRecordForm::Csv); }
void AllTab(TEngine& engine, THashNode&) { AllRecords(engine, TRecordForm::Tab); }
void RecordCsv(TEngine& engine, THashNode&) { Record(engine, TRecordForm::Csv); }
void RecordTab(TEngine& engine, THashNode&) { Record(engine, TRecordForm::Tab); }

// DBフィールド取得 (477): field i, counted from 0, of the current record;
// empty without a current record.
void FieldValue(TEngine& engine, THashNode&) {
  const std::string indexText = engine.PopValue();
  const std::optional<std::int64_t> index = TruncateToInt64(ToNumber(indexText));
  std::string value = OnResults(engine, [&](TRecordCursor& results) {
    if (!results.HasRecord()) return std::string();
    if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= results.FieldCount())
      RaiseDatabaseError(engine, FormatMessage(kMsgFieldIndex, {indexText}));
    return std::string(results.Field(static_cast<std::size_t>(*index)));
  });
  engine.SetSore(std::move(value), kTagString);
}

// DB先頭 (468), DB最後 (469), DB次 (470), DB前 (471).
void MoveFirst(TEngine& engine, THashNode&) {
  OnResults(engine, [](TRecordCursor& results) { results.MoveFirst(); });
}

void MoveLast(TEngine& engine, THashNode&) {
  OnResults(engine, [](TRecordCursor& results) { results.MoveLast(); });
}

void MoveNext(TEngine& engine, THashNode&) {
  if (!OnResults(engine, [](TRecordCursor& results) { return results.MoveNext(); }))
    RaiseDatabaseError(engine, kMsgNoCurrentRecord);
}

void MovePrevious(TEngine& engine, THashNode&) {
  if (!OnResults(engine, [](TRecordCursor& results) { return results.MovePrevious(); }))
    RaiseDatabaseError(engine, kMsgNoCurrentRecord);
}

// DB最後判定 (472), DB先頭判定 (473), DBフィールド数取得 (481).
void AtEnd(TEngine& engine, THashNode&) {
  engine.SetSoreNumber(OnResults(engine, [](TRecordCursor& results) { return results.AtEnd(); }) ? 1 : 0);
}

void AtBegin(TEngine& engine, THashNode&) {
  engine.SetSoreNumber(OnResults(engine, [](TRecordCursor& results) { return results.AtBegin(); }) ? 1 : 0);
}

void FieldCount(TEngine& engine, THashNode&) {
  engine.SetSoreNumber(static_cast<TNumber>(Results(engine).FieldCount()));
}

}  // namespace

void RegisterDatabaseHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(478, ConnectFromVariables);
  dispatcher.Register(464, ConnectWithText);
  dispatcher.Register(465, Disconnect);
  dispatcher.Register(466, Query);
  dispatcher.Register(479, Search);
  dispatcher.Register(467, AllCsv);
  dispatcher.Register(474, AllTab);
  dispatcher.Register(475, RecordCsv);
  dispatcher.Register(476, RecordTab);
  dispatcher.Register(477, FieldValue);
  dispatcher.Register(468, MoveFirst);
  dispatcher.Register(469, MoveLast);
  dispatcher.Register(470, MoveNext);
  dispatcher.Register(471, MovePrevious);
  dispatcher.Register(472, AtEnd);
  dispatcher.Register(473, AtBegin);
  dispatcher.Register(481, FieldCount);
}

}  // namespace yura
