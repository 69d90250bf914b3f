// The per-user registry: keys and values in an SQLite database (the file named
// by YURAHOSI_REGISTRY, else $XDG_CONFIG_HOME/yurahosi/registry.sqlite3).
// Key and value names are Shift_JIS texts compared without regard to ASCII
// case; values are raw bytes with a type. Every change is one transaction,
// so a crash never loses what an earlier command stored. A file that is not
// a registry database, or is damaged, is reported and left alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace yura {

// The roots scripts name by number. The classes root is the current user's
// Software\Classes; the machine and users roots live in the same store.
enum class TRegistryRoot : std::int32_t { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2, Users = 3 };
inline constexpr std::int32_t kRegistryRootCount = 4;

// The platform's own numbers for the kinds of value.
enum class TRegistryType : std::int32_t { String = 1, Binary = 3, Dword = 4 };

struct TRegistryValue {
  TRegistryType Type = TRegistryType::String;
  std::string Data;  // the bytes as stored (a DWORD: 4 bytes, low byte first)
};

// A key as a root and the names of the keys on the way down to it.
struct TRegistryKey {
  TRegistryRoot Root = TRegistryRoot::CurrentUser;
  std::vector<std::string> Path;  // Shift_JIS names, none empty
};

// The longest key name and value name accepted.
inline constexpr std::size_t kMaxKeyNameBytes = 255;
inline constexpr std::size_t kMaxValueNameBytes = 16383;

// The database file: YURAHOSI_REGISTRY when set, else under
// $XDG_CONFIG_HOME (default ~/.config); a native path.
std::string RegistryDatabasePath();

class TRegistryStore {
 public:
  enum class TStatus { Done, Missing, Failed };

  // Opens nothing yet: the database is opened on the first operation.
  explicit TRegistryStore(std::string nativePath);
  ~TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;

  const std::string& NativePath() const { return path_; }
  // Why the last operation failed (Failed), in the store's own words.
  const std::string& LastError() const { return error_; }
  // How long a change waits for another process that holds the database.
  void SetBusyTimeout(int milliseconds) { busyMilliseconds_ = milliseconds; }

  // A transaction: every operation of the store runs inside one. Changes
  // are kept only when Commit succeeds; a dropped transaction undoes them.
  class TTransaction {
   public:
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    bool Ok() const { return ok_; }
    // The key's row, made with its missing parents when `create`.
    std::optional<std::int64_t> FindKey(const TRegistryKey& key, bool create);
    std::optional<TRegistryValue> ReadValue(std::int64_t key, std::string_view name);
    bool WriteValue(std::int64_t key, std::string_view name, const TRegistryValue& value);
    // False when there was no such value.
    bool DeleteValue(std::int64_t key, std::string_view name);
    // Removes the key with its subkeys and values.
    bool DeleteTree(std::int64_t key);
    // The names of the direct subkeys, in name order without regard to case.
    std::vector<std::string> SubKeyNames(std::int64_t key);
    bool Commit();

   private:
    friend class TRegistryStore;
    TTransaction(TRegistryStore& store, bool write);
    bool Fail();

    TRegistryStore& store_;
    bool ok_ = false;
    bool open_ = false;
  };
  // A read transaction, or a write transaction that takes the database's
  // write lock at once. Check Ok() before use.
  TTransaction Begin(bool write);

  // One-transaction operations.
  TStatus OpenKey(const TRegistryKey& key, bool create);
  TStatus ReadValue(const TRegistryKey& key, std::string_view name, TRegistryValue& value);
  TStatus WriteValue(const TRegistryKey& key, std::string_view name, const TRegistryValue& value);
  TStatus DeleteValue(const TRegistryKey& key, std::string_view name);
  // Deletes the key with everything in it.
  TStatus DeleteKey(const TRegistryKey& key);
  TStatus SubKeyNames(const TRegistryKey& key, std::vector<std::string>& names);

 private:
  bool EnsureOpen();
  bool Execute(const char* sql);
  bool SetError(std::string_view what);

  std::string path_;
  std::string error_;
  sqlite3* db_ = nullptr;
  int busyMilliseconds_ = 3000;
};

}  // namespace yura
