#include "platform/registrystore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"
#include "test_environment.h"

namespace yura {
namespace {

using TStatus = TRegistryStore::TStatus;

class RegistryStoreTest : public ::testing::Test {
 protected:
  std::string DatabasePath() { return ToNativePath(temp.Path() + "registry.sqlite3"); }
  static TRegistryKey Key(TRegistryRoot root, std::vector<std::string> path) { return {root, std::move(path)}; }

  TTempFolder temp;
};

TEST_F(RegistryStoreTest, DatabasePathFollowsTheEnvironment) {
  TEnvironment environment;
  environment.Set("YURAHOSI_REGISTRY", "/somewhere/reg.db");
  EXPECT_EQ(RegistryDatabasePath(), "/somewhere/reg.db");
  environment.Set("YURAHOSI_REGISTRY", nullptr);
  environment.Set("XDG_CONFIG_HOME", "/config");
  EXPECT_EQ(RegistryDatabasePath(), "/config/yurahosi/registry.sqlite3");
  environment.Set("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
  environment.Set("HOME", "/home/someone");
  EXPECT_EQ(RegistryDatabasePath(), "/home/someone/.config/yurahosi/registry.sqlite3");
}

TEST_F(RegistryStoreTest, KeysAndValuesIgnoreAsciiCaseOnly) {
  TRegistryStore store(DatabasePath());
  const TRegistryKey key = Key(TRegistryRoot::CurrentUser, {"Software", "アプリ"});
  EXPECT_EQ(store.OpenKey(key, false), TStatus::Missing);
  ASSERT_EQ(store.OpenKey(key, true), TStatus::Done);
  ASSERT_EQ(store.WriteValue(key, "Name", {TRegistryType::String, "one"}), TStatus::Done);
  ASSERT_EQ(
      store.WriteValue(Key(TRegistryRoot::CurrentUser, {"SOFTWARE", "アプリ"}), "NAME", {TRegistryType::String, "two"}),
      TStatus::Done);
  TRegistryValue value;
  ASSERT_EQ(store.ReadValue(key, "name", value), TStatus::Done);
  EXPECT_EQ(value.Data, "two");
  // ア and ヂ differ in a second byte that looks like A and a.
  EXPECT_EQ(store.OpenKey(Key(TRegistryRoot::CurrentUser, {"Software", "ヂプリ"}), false), TStatus::Missing);
  // Bytes, NUL included, come back as they went in; the type with them.
  const std::string bytes("\0\x01\xFF", 3);
  ASSERT_EQ(store.WriteValue(key, "", {TRegistryType::Binary, bytes}), TStatus::Done);
  ASSERT_EQ(store.ReadValue(key, "", value), TStatus::Done);
  EXPECT_EQ(value.Data, bytes);
  EXPECT_EQ(value.Type, TRegistryType::Binary);
  ASSERT_EQ(store.WriteValue(key, "empty", {TRegistryType::String, ""}), TStatus::Done);
  ASSERT_EQ(store.ReadValue(key, "empty", value), TStatus::Done);
  EXPECT_EQ(value.Data, "");
}

TEST_F(RegistryStoreTest, ClassesRootIsTheUsersClassesAndRootsAreApart) {
  TRegistryStore store(DatabasePath());
  ASSERT_EQ(store.OpenKey(Key(TRegistryRoot::ClassesRoot, {".txt"}), true), TStatus::Done);
  ASSERT_EQ(store.WriteValue(Key(TRegistryRoot::ClassesRoot, {".txt"}), "", {TRegistryType::String, "txtFile"}),
            TStatus::Done);
  TRegistryValue value;
  EXPECT_EQ(store.ReadValue(Key(TRegistryRoot::CurrentUser, {"software", "classes", ".TXT"}), "", value),
            TStatus::Done);
  EXPECT_EQ(value.Data, "txtFile");
  EXPECT_EQ(store.ReadValue(Key(TRegistryRoot::LocalMachine, {"Software", "Classes", ".txt"}), "", value),
            TStatus::Missing);
}

TEST_F(RegistryStoreTest, DeletesWholeTreesAndListsSubkeysInOrder) {
  TRegistryStore store(DatabasePath());
  std::vector<std::string> deep{"Top"};
  for (int i = 0; i < 2000; ++i) deep.push_back("k" + std::to_string(i));
  const TRegistryKey deepKey = Key(TRegistryRoot::Users, deep);
  ASSERT_EQ(store.OpenKey(deepKey, true), TStatus::Done);
  ASSERT_EQ(store.WriteValue(deepKey, "v", {TRegistryType::String, "x"}), TStatus::Done);
  for (const char* name : {"b", "A", "c", "B2"})
    ASSERT_EQ(store.OpenKey(Key(TRegistryRoot::Users, {"Top", name}), true), TStatus::Done);
  std::vector<std::string> names;
  ASSERT_EQ(store.SubKeyNames(Key(TRegistryRoot::Users, {"Top"}), names), TStatus::Done);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "B2", "c", "k0"}));

  ASSERT_EQ(store.DeleteKey(Key(TRegistryRoot::Users, {"TOP", "K0"})), TStatus::Done);
  EXPECT_EQ(store.OpenKey(deepKey, false), TStatus::Missing);
  EXPECT_EQ(store.DeleteKey(Key(TRegistryRoot::Users, {"Top", "k0"})), TStatus::Missing);
  EXPECT_EQ(store.DeleteKey(Key(TRegistryRoot::Users, {})), TStatus::Missing);  // a root stays
  EXPECT_EQ(store.DeleteValue(Key(TRegistryRoot::Users, {"Top"}), "none"), TStatus::Missing);
  // Nothing of the deleted tree is left behind.
  auto transaction = store.Begin(false);
  ASSERT_TRUE(transaction.Ok());
  const auto top = transaction.FindKey(Key(TRegistryRoot::Users, {"Top"}), false);
  ASSERT_TRUE(top);
  EXPECT_EQ(transaction.SubKeyNames(*top).size(), 4u);
}

TEST_F(RegistryStoreTest, ADroppedTransactionLeavesNothing) {
  TRegistryStore store(DatabasePath());
  {
    auto transaction = store.Begin(true);
    const auto id = transaction.FindKey(Key(TRegistryRoot::CurrentUser, {"Half"}), true);
    ASSERT_TRUE(id);
    ASSERT_TRUE(transaction.WriteValue(*id, "v", {TRegistryType::String, "x"}));
  }
  EXPECT_EQ(store.OpenKey(Key(TRegistryRoot::CurrentUser, {"Half"}), false), TStatus::Missing);
}

TEST_F(RegistryStoreTest, ALockedDatabaseIsAClearFailureAndLosesNothing) {
  TRegistryStore first(DatabasePath()), second(DatabasePath());
  second.SetBusyTimeout(100);
  const TRegistryKey key = Key(TRegistryRoot::CurrentUser, {"Locked"});
  ASSERT_EQ(first.OpenKey(key, true), TStatus::Done);
  ASSERT_EQ(first.WriteValue(key, "v", {TRegistryType::String, "kept"}), TStatus::Done);
  {
    auto holding = first.Begin(true);  // another program in the middle of a change
    ASSERT_TRUE(holding.Ok());
    EXPECT_EQ(second.WriteValue(key, "v", {TRegistryType::String, "lost"}), TStatus::Failed);
    EXPECT_EQ(second.LastError(), "database is locked");
  }
  TRegistryValue value;
  ASSERT_EQ(second.ReadValue(key, "v", value), TStatus::Done);
  EXPECT_EQ(value.Data, "kept");
}

TEST_F(RegistryStoreTest, AFileThatIsNoRegistryIsLeftAlone) {
  const std::string garbage = "not a database at all, but a file someone keeps\n";
  ASSERT_TRUE(WriteWholeFile(temp.Path() + "registry.sqlite3", garbage));
  TRegistryStore store(DatabasePath());
  EXPECT_EQ(store.OpenKey(Key(TRegistryRoot::CurrentUser, {"x"}), true), TStatus::Failed);
  EXPECT_EQ(store.LastError(), "file is not a database");
  std::string after;
  ASSERT_TRUE(ReadWholeFile(temp.Path() + "registry.sqlite3", after));
  EXPECT_EQ(after, garbage);

  // Nor is a database some other program made.
  const std::string foreign = ToNativePath(temp.Path() + "other.sqlite3");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string before, afterwards;
  ASSERT_TRUE(ReadWholeFile(temp.Path() + "other.sqlite3", before));
  TRegistryStore other(foreign);
  EXPECT_EQ(other.OpenKey(Key(TRegistryRoot::CurrentUser, {"x"}), true), TStatus::Failed);
  EXPECT_EQ(other.LastError(), "the file is not a registry database");
  ASSERT_TRUE(ReadWholeFile(temp.Path() + "other.sqlite3", afterwards));
  EXPECT_EQ(afterwards, before);
  TRegistryStore missingFolder(ToNativePath(temp.Path() + "no/such/folder.sqlite3"));
  EXPECT_EQ(missingFolder.OpenKey(Key(TRegistryRoot::CurrentUser, {}), true), TStatus::Failed);
  EXPECT_FALSE(missingFolder.LastError().empty());
}

}  // namespace
}  // namespace yura
