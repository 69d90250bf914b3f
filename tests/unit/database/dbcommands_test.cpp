#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands/database/dbmessages.h"
#include "core/format.h"
#include "office/run_lines.h"

namespace yura {
namespace {

TEST(DatabaseCommands, QueryAndWalkTheResult) {
  TEngineFixture f;
  TFakeDatabase& database = f.host.FakeOffice.FakeDatabase;
  database.Results["SELECT * FROM t;"] = {2, {{"1", "a"}, {"2", "b\"c"}}};
  RunLines(f,
           "「DSN=test」で、DB詳細接続\n"
           "「t」の、「*」から、「*」で、DB検索\n"
           "DB全部取得\nそれを、言う\n"
           "DB先頭判定\nそれを、言う\nDB最後判定\nそれを、言う\n"
           "DB前\nDBレコード取得\nそれを、言う\n"
           "DBフィールド数取得\nそれを、言う\n"
           "「1」番目の、DBフィールド取得\nそれを、言う\n"
           "DB次\n「9」番目の、DBフィールド取得\nそれを、言う\n");
  EXPECT_EQ(LastError(f), "");
  EXPECT_EQ(f.host.FakeDialogs.Questions, (std::vector<std::string>{"\"1\",\"a\"\r\n\"2\",\"b\"\"c\"", "0", "1",
                                                                    "\"2\",\"b\"\"c\"", "2", "b\"c", ""}));
  ASSERT_EQ(database.Targets.size(), 1u);
  EXPECT_EQ(database.Targets[0].OdbcConnection, "DSN=test;");
}

TEST(DatabaseCommands, SearchBuildsTheQueryFromTheScriptsTexts) {
  TEngineFixture f;
  TFakeDatabase& database = f.host.FakeOffice.FakeDatabase;
  for (const char* sql : {"SELECT 名前,年齢 FROM 名簿;", "SELECT * FROM 名簿 WHERE 年齢 > 20;"})
    database.Results[sql] = {1, {}};
  RunLines(f,
           "「DSN=x」で、DB詳細接続\n"
           "「名簿」の、「名前,年齢」から、「」で、DB検索\n"
           "「名簿」の、「*」から、「年齢 > 20」で、DB検索\n");
  EXPECT_EQ(LastError(f), "");
  EXPECT_EQ(database.Statements,
            (std::vector<std::string>{"SELECT 名前,年齢 FROM 名簿;", "SELECT * FROM 名簿 WHERE 年齢 > 20;"}));
}

TEST(DatabaseCommands, DisconnectClosesEvenWithoutAResultSet) {
  TEngineFixture f;
  RunLines(f, "「DSN=x」で、DB詳細接続\nDB切断\nDB切断\n「SELECT 1」と、DBSQL\n");
  EXPECT_EQ(f.host.FakeOffice.FakeDatabase.Closed, 1);
  EXPECT_NE(LastError(f).find(std::string(kMsgDatabaseError) + std::string(kMsgNotConnected)), std::string::npos);
}

TEST(DatabaseCommands, Errors) {
  const struct {
    const char* script;
    std::string detail;
  } cases[] = {
      {"「SELECT 1」と、DBSQL", std::string(kMsgNotConnected)},
      {"DB全部取得", std::string(kMsgNoResultSet)},
      {"DB次", std::string(kMsgNoResultSet)},
      {"「DSN=x」で、DB詳細接続\n「bad」と、DBSQL", "syntax error"},
      {"「DSN=x」で、DB詳細接続\n「rows」と、DBSQL\nDB次\nDB次", std::string(kMsgNoCurrentRecord)},
      {"「DSN=x」で、DB詳細接続\n「rows」と、DBSQL\nDB前\nDB前", std::string(kMsgNoCurrentRecord)},
      {"「DSN=x」で、DB詳細接続\n「rows」と、DBSQL\n「1」番目の、DBフィールド取得",
       FormatMessage(kMsgFieldIndex, {"1"})},
      {"「DSN=x」で、DB詳細接続\n「rows」と、DBSQL\n「-1」番目の、DBフィールド取得",
       FormatMessage(kMsgFieldIndex, {"-1"})},
      {"「DSN=x」で、DB詳細接続\n「lost」と、DBSQL\nDB全部取得", "connection lost"},
      {"「DSN=x」で、DB詳細接続\n「lost」と、DBSQL\nDB最後", "connection lost"},
      {"「DSN='x」で、DB詳細接続", std::string(kMsgMalformedConnection)},
      {"DBプロバイダは「SQLOLEDB」\nDBデータソースは「srv」\nDB接続", FormatMessage(kMsgUseOdbc, {"SQLOLEDB"})},
  };
  for (const auto& c : cases) {
    TEngineFixture f;
    f.host.FakeOffice.FakeDatabase.Results["rows"] = {1, {{"only"}}};
    f.host.FakeOffice.FakeDatabase.Results["lost"] = {1, {{"1"}, {"2"}}, 1};
    RunLines(f, c.script);
    EXPECT_NE(LastError(f).find(std::string(kMsgDatabaseError) + c.detail), std::string::npos) << c.script << "\n"
                                                                                               << LastError(f);
  }
}

TEST(DatabaseCommands, AFailedConnectionLetsGoOfTheEarlierOne) {
  TEngineFixture f;
  f.host.FakeOffice.FakeDatabase.Results["rows"] = {1, {{"only"}}};
  RunLines(f,
           "エラーを無視\n「DSN=x」で、DB詳細接続\n「rows」と、DBSQL\n「Provider=MSDAORA」で、DB詳細接続\n"
           "DB全部取得\nそれを、言う\n「rows」と、DBSQL\n");
  EXPECT_EQ(f.host.FakeDialogs.Questions, std::vector<std::string>{"\"only\""});  // the result set keeps its own
  EXPECT_NE(f.state.ErrorLog.Text().rfind(std::string(kMsgDatabaseError) + std::string(kMsgNotConnected)), std::string::npos)
      << f.state.ErrorLog.Text();
}

TEST(DatabaseCommands, TheErrorFrame) {
  TEngineFixture f;
  f.host.FakeOffice.FakeDatabase.OpenFailure = "login failed";
  RunLines(f, "「DSN=x」で、DB詳細接続");
  EXPECT_NE(LastError(f).find("[エラー] t.yrh(1行目): システム命令実行中のエラー。理由は,[エラー] t.yrh(1行目): "
                              "ADOデータベースのエラー。login failed"),
            std::string::npos)
      << LastError(f);
}

TEST(DatabaseCommands, TheGuardDecidesOverDatabaseFiles) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "yura-dbguard-test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "old.db", std::ios::binary) << std::string("SQLite format 3\0", 16);

  TEngineFixture f;
  f.state.SecurityLevel = 2;  // high: every change refused
  RunLines(f, "「" + (folder / "new.db").string() + "」で、DB詳細接続\n「" + (folder / "old.db").string() +
                  "」で、DB詳細接続\n");
  EXPECT_EQ(LastError(f), "");
  // The new file is not made; the existing one is opened read-only.
  const std::vector<TDbTarget>& targets = f.host.FakeOffice.FakeDatabase.Targets;
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].FileMode, TDbFileMode::ReadOnly);
  EXPECT_EQ(targets[0].FilePath, (folder / "old.db").string());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace yura
