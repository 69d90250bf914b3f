#include "platform/registrystore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/codepage.h"
#include "platform/xdgdirs.h"

namespace yura {
namespace {

// "YRHS": marks a database this runtime made, so that a file made by
// something else is never taken over.
constexpr int kApplicationId = 0x59524853;
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS registry_keys("
    "  id INTEGER PRIMARY KEY,"
    "  parent INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  folded BLOB NOT NULL,"
    "  UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS registry_values("
    "  key INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  folded BLOB NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY(key, folded)) WITHOUT ROWID;";

constexpr const char* kRootNames[kRegistryRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                        "HKEY_USERS"};

// One prepared statement, finalised when it goes.
class TStatement {
 public:
  TStatement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK; }
  ~TStatement() { sqlite3_finalize(statement_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  bool Ok() const { return ok_; }
  TStatement& Bind(int index, std::int64_t value) {
    ok_ = ok_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
    return *this;
  }
  TStatement& Bind(int index, std::string_view bytes) {
    // A zero-length blob is bound as an empty blob, never as NULL.
    ok_ = ok_ && sqlite3_bind_blob64(statement_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE, or an error code.
  int Step() {
    if (!ok_) return SQLITE_ERROR;
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) ok_ = false;
    return result;
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Bytes(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr || size <= 0 ? std::string() : std::string(static_cast<const char*>(data), size);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool ok_ = false;
};

// The path segments the root stands for.
std::vector<std::string> RootPath(TRegistryRoot root) {
  if (root == TRegistryRoot::ClassesRoot) return {kRootNames[1], "Software", "Classes"};
  return {kRootNames[static_cast<int>(root)]};
}

}  // namespace

std::string RegistryDatabasePath() {
  if (const char* set = std::getenv("YURAHOSI_REGISTRY"); set != nullptr && *set != '\0') return set;
  const std::string config = XdgConfigHome();
  return config.empty() ? std::string() : config + "/yurahosi/registry.sqlite3";
}

TRegistryStore::TRegistryStore(std::string nativePath) : path_(std::move(nativePath)) {}

TRegistryStore::~TRegistryStore() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

bool TRegistryStore::SetError(std::string_view what) {
  error_.assign(what);
  return false;
}

bool TRegistryStore::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message != nullptr ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

bool TRegistryStore::EnsureOpen() {
  if (db_ != nullptr) return true;
  if (path_.empty()) return SetError("no folder for the registry (HOME is not set)");
  // The default folder is the runtime's own; a file named by the user is
  // taken where it is.
  const std::string defaultFolder = XdgConfigHome() + "/yurahosi";
  if (path_.starts_with(defaultFolder + "/")) {
    ::mkdir(XdgConfigHome().c_str(), 0700);
    ::mkdir(defaultFolder.c_str(), 0700);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error_ = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  sqlite3_busy_timeout(db_, busyMilliseconds_);
  sqlite3_extended_result_codes(db_, 0);

  // A new or empty file becomes a registry; anything else must be one.
  if (!Execute("BEGIN IMMEDIATE")) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  bool ok = false;
  {
    TStatement identity(db_, "PRAGMA application_id");
    TStatement objects(db_, "SELECT count(*) FROM sqlite_master");
    if (identity.Step() == SQLITE_ROW && objects.Step() == SQLITE_ROW) {
      const std::int64_t id = identity.Integer(0);
      if (id == kApplicationId) {
        TStatement version(db_, "PRAGMA user_version");
        ok = version.Step() == SQLITE_ROW && version.Integer(0) <= kSchemaVersion;
        if (!ok) SetError("the registry was made by a newer runtime");
      } else if (id == 0 && objects.Integer(0) == 0) {
        const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
        ok = Execute(mark.c_str()) && Execute(kSchema);
      } else {
        ok = SetError("the file is not a registry database");
      }
    } else {
      error_ = sqlite3_errmsg(db_);
    }
  }
  if (ok) ok = Execute("COMMIT");
  if (!ok) {
    const std::string reason = error_;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    error_ = reason;
  }
  return ok;
}

// --- Transactions ---

TRegistryStore::TTransaction::TTransaction(TRegistryStore& store, bool write) : store_(store) {
  if (!store_.EnsureOpen()) return;
  ok_ = open_ = store_.Execute(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

TRegistryStore::TTransaction::~TTransaction() {
  if (open_) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

TRegistryStore::TTransaction TRegistryStore::Begin(bool write) { return TTransaction(*this, write); }

bool TRegistryStore::TTransaction::Fail() {
  if (ok_) store_.error_ = sqlite3_errmsg(store_.db_);
  ok_ = false;
  return false;
}

bool TRegistryStore::TTransaction::Commit() {
  if (!ok_) return false;
  open_ = false;
  if (store_.Execute("COMMIT")) return true;
  ok_ = false;
  sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::optional<std::int64_t> TRegistryStore::TTransaction::FindKey(const TRegistryKey& key, bool create) {
  if (!ok_) return std::nullopt;
  std::vector<std::string> path = RootPath(key.Root);
  path.insert(path.end(), key.Path.begin(), key.Path.end());
  std::int64_t parent = 0;
  for (const std::string& name : path) {
    const std::string folded = AsciiFoldedUtf8(name);
    TStatement find(store_.db_, "SELECT id FROM registry_keys WHERE parent = ?1 AND folded = ?2");
    find.Bind(1, parent).Bind(2, folded);
    const int found = find.Step();
    if (found == SQLITE_ROW) {
      parent = find.Integer(0);
      continue;
    }
    if (found != SQLITE_DONE) return Fail(), std::nullopt;
    if (!create) return std::nullopt;
    TStatement insert(store_.db_, "INSERT INTO registry_keys(parent, name, folded) VALUES(?1, ?2, ?3)");
    if (insert.Bind(1, parent).Bind(2, name).Bind(3, folded).Step() != SQLITE_DONE) return Fail(), std::nullopt;
    parent = sqlite3_last_insert_rowid(store_.db_);
  }
  return parent;
}

std::optional<TRegistryValue> TRegistryStore::TTransaction::ReadValue(std::int64_t key, std::string_view name) {
  if (!ok_) return std::nullopt;
  TStatement read(store_.db_, "SELECT type, data FROM registry_values WHERE key = ?1 AND folded = ?2");
  read.Bind(1, key).Bind(2, AsciiFoldedUtf8(name));
  const int result = read.Step();
  if (result == SQLITE_ROW) return TRegistryValue{static_cast<TRegistryType>(read.Integer(0)), read.Bytes(1)};
  if (result != SQLITE_DONE) Fail();
  return std::nullopt;
}

bool TRegistryStore::TTransaction::WriteValue(std::int64_t key, std::string_view name, const TRegistryValue& value) {
  if (!ok_) return false;
  // A value written again keeps the name it was first given.
  TStatement write(store_.db_,
                   "INSERT INTO registry_values(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  write.Bind(1, key)
      .Bind(2, name)
      .Bind(3, AsciiFoldedUtf8(name))
      .Bind(4, static_cast<std::int64_t>(value.Type))
      .Bind(5, value.Data);
  return write.Step() == SQLITE_DONE || Fail();
}

bool TRegistryStore::TTransaction::DeleteValue(std::int64_t key, std::string_view name) {
  if (!ok_) return false;
  TStatement erase(store_.db_, "DELETE FROM registry_values WHERE key = ?1 AND folded = ?2");
  if (erase.Bind(1, key).Bind(2, AsciiFoldedUtf8(name)).Step() != SQLITE_DONE) return Fail();
  return sqlite3_changes(store_.db_) > 0;
}

bool TRegistryStore::TTransaction::DeleteTree(std::int64_t key) {
  if (!ok_) return false;
  // The whole subtree, however deep, in two statements.
  constexpr const char* kTree =
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
      "SELECT registry_keys.id FROM registry_keys JOIN tree ON registry_keys.parent = tree.id) ";
  TStatement values(store_.db_,
                    (std::string(kTree) + "DELETE FROM registry_values WHERE key IN (SELECT id FROM tree)").c_str());
  if (values.Bind(1, key).Step() != SQLITE_DONE) return Fail();
  TStatement keys(store_.db_,
                  (std::string(kTree) + "DELETE FROM registry_keys WHERE id IN (SELECT id FROM tree)").c_str());
  if (keys.Bind(1, key).Step() != SQLITE_DONE) return Fail();
  return true;
}

std::vector<std::string> TRegistryStore::TTransaction::SubKeyNames(std::int64_t key) {
  std::vector<std::string> names;
  if (!ok_) return names;
  TStatement list(store_.db_, "SELECT name FROM registry_keys WHERE parent = ?1 ORDER BY folded, name");
  list.Bind(1, key);
  int result;
  while ((result = list.Step()) == SQLITE_ROW) names.push_back(list.Bytes(0));
  if (result != SQLITE_DONE) Fail();
  return names;
}

// --- One-transaction operations ---

TRegistryStore::TStatus TRegistryStore::OpenKey(const TRegistryKey& key, bool create) {
  TTransaction transaction = Begin(create);
  const auto id = transaction.FindKey(key, create);
  if (!transaction.Ok() || !transaction.Commit()) return TStatus::Failed;
  return id ? TStatus::Done : TStatus::Missing;
}

TRegistryStore::TStatus TRegistryStore::ReadValue(const TRegistryKey& key, std::string_view name,
                                                  TRegistryValue& value) {
  TTransaction transaction = Begin(false);
  const auto id = transaction.FindKey(key, false);
  std::optional<TRegistryValue> found;
  if (id) found = transaction.ReadValue(*id, name);
  if (!transaction.Ok()) return TStatus::Failed;
  if (!found) return TStatus::Missing;
  value = std::move(*found);
  return TStatus::Done;
}

TRegistryStore::TStatus TRegistryStore::WriteValue(const TRegistryKey& key, std::string_view name,
                                                   const TRegistryValue& value) {
  TTransaction transaction = Begin(true);
  const auto id = transaction.FindKey(key, false);
  if (!transaction.Ok()) return TStatus::Failed;
  if (!id) return TStatus::Missing;
  return transaction.WriteValue(*id, name, value) && transaction.Commit() ? TStatus::Done : TStatus::Failed;
}

TRegistryStore::TStatus TRegistryStore::DeleteValue(const TRegistryKey& key, std::string_view name) {
  TTransaction transaction = Begin(true);
  const auto id = transaction.FindKey(key, false);
  const bool deleted = id && transaction.DeleteValue(*id, name);
  if (!transaction.Ok()) return TStatus::Failed;
  if (!deleted) return TStatus::Missing;
  return transaction.Commit() ? TStatus::Done : TStatus::Failed;
}

TRegistryStore::TStatus TRegistryStore::DeleteKey(const TRegistryKey& key) {
  // A root is never deleted.
  if (key.Path.empty()) return TStatus::Missing;
  TTransaction transaction = Begin(true);
  const auto id = transaction.FindKey(key, false);
  if (!transaction.Ok()) return TStatus::Failed;
  if (!id) return TStatus::Missing;
  return transaction.DeleteTree(*id) && transaction.Commit() ? TStatus::Done : TStatus::Failed;
}

TRegistryStore::TStatus TRegistryStore::SubKeyNames(const TRegistryKey& key, std::vector<std::string>& names) {
  TTransaction transaction = Begin(false);
  const auto id = transaction.FindKey(key, false);
  if (id) names = transaction.SubKeyNames(*id);
  if (!transaction.Ok()) return TStatus::Failed;
  return id ? TStatus::Done : TStatus::Missing;
}

}  // namespace yura
