#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands/database/connectionstring.h"
#include "commands/database/dbmessages.h"
#include "commands/database/dbtarget.h"
#include "core/format.h"

namespace yura {
namespace {

namespace fs = std::filesystem;

TEST(ConnectionText, PartsQuotesAndKeys) {
  bool fileAlone = true;
  const auto parts = ParseConnectionText(
      " Provider = Microsoft.Jet.OLEDB.4.0 ; data  SOURCE=\"C:\\a;\"\"b\"\".mdb\"; User ID='o''k';"
      "Extended={x;}}y};PWD=first;;PWD = second ;表=値",
      fileAlone);
  ASSERT_TRUE(parts);
  EXPECT_FALSE(fileAlone);
  EXPECT_EQ(*parts->Find("provider"), "Microsoft.Jet.OLEDB.4.0");
  EXPECT_EQ(*parts->Find("datasource"), "C:\\a;\"b\".mdb");
  EXPECT_EQ(*parts->Find("userid"), "o'k");
  EXPECT_EQ(*parts->Find("extended"), "x;}y");
  EXPECT_EQ(*parts->Find("pwd"), "second");  // the last of two counts
  EXPECT_EQ(*parts->Find("表"), "値");
  EXPECT_EQ(parts->Find("password"), nullptr);
}

TEST(ConnectionText, FileNameAloneAndMalformedTexts) {
  bool fileAlone = false;
  const auto alone = ParseConnectionText("  住所録.db ", fileAlone);
  ASSERT_TRUE(alone);
  EXPECT_TRUE(fileAlone);
  EXPECT_EQ(*alone->Find("datasource"), "住所録.db");

  for (const char* text : {"Data Source=\"a.db", "DSN=x;orphan", "=value", "DSN='x' y", "Driver={SQLite3"}) {
    EXPECT_FALSE(ParseConnectionText(text, fileAlone)) << text;
  }
}

TEST(ConnectionText, OdbcValuesAreBracedOnlyWhenNeeded) {
  EXPECT_EQ(OdbcValue("plain value"), "plain value");
  EXPECT_EQ(OdbcValue(""), "");
  EXPECT_EQ(OdbcValue("a;b"), "{a;b}");
  EXPECT_EQ(OdbcValue("{x}"), "{{x}}}");
  EXPECT_EQ(OdbcValue(" padded"), "{ padded}");
  EXPECT_EQ(OdbcValue("表;}"), "{表;}}}");
}

TConnectionParts Parts(const char* text) {
  bool fileAlone = false;
  return *ParseConnectionText(text, fileAlone);
}

std::string FailureOf(const TConnectionParts& parts) {
  try {
    ResolveTarget(parts);
  } catch (const EDatabaseError& error) {
    return error.what();
  }
  return "(no failure)";
}

TEST(ConnectionTarget, OdbcAndServerRoutes) {
  const struct {
    const char* text;
    const char* odbc;
  } odbcCases[] = {
      {"DSN=test;User ID=u;Password=p", "DSN=test;UID=u;PWD=p;"},
      {"Provider=MSDASQL;Data Source=my dsn;UID=a", "DSN=my dsn;UID=a;"},
      {"Driver={SQLite3};Database={a;b.db};Database=c.db", "Driver=SQLite3;Database=c.db;"},
      {"FILEDSN=/etc/x.dsn;PWD='{odd}'", "FILEDSN=/etc/x.dsn;PWD={{odd}}};"},
  };
  for (const auto& c : odbcCases) {
    const TDbTarget target = ResolveTarget(Parts(c.text));
    EXPECT_EQ(target.Route, TDbRoute::Odbc) << c.text;
    EXPECT_EQ(target.OdbcConnection, c.odbc) << c.text;
    EXPECT_EQ(target.OdbcDriverPackage, "") << c.text;
  }

  const TDbTarget postgres =
      ResolveTarget(Parts("Provider=PostgreSQL OLE DB Provider;Data Source=db.local:5433;Initial Catalog=会計;"
                          "User ID=me;Password=pw"));
  EXPECT_EQ(postgres.Route, TDbRoute::PostgreSql);
  EXPECT_EQ(postgres.Host, "db.local");
  EXPECT_EQ(postgres.Port, 5433);
  EXPECT_EQ(postgres.DatabaseName, "会計");
  EXPECT_EQ(postgres.User, "me");
  EXPECT_EQ(postgres.Password, "pw");
  EXPECT_EQ(FailureOf(Parts("Provider=PostgreSQL;Data Source=h;Port=99999")), FormatMessage(kMsgBadPort, {"99999"}));

  // Server providers name the ODBC route.
  for (const char* provider : {"SQLOLEDB", "MSDAORA", "OraOLEDB.Oracle"}) {
    EXPECT_EQ(FailureOf(PartsFromVariables(provider, "server1", "sa", "")), FormatMessage(kMsgUseOdbc, {provider}));
  }
}

class FileTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("yura-dbtarget-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Make(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return Path(name);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(FileTargets, FilesChooseTheirDriver) {
  const std::string sqlite = Make("a.mdb", std::string("SQLite format 3\0", 16) + "rest");
  const std::string empty = Make("empty.dat", "");
  const std::string access = Make("real.mdb", std::string("\0\1\0\0Standard Jet DB\0", 20));
  const std::string other = Make("notes.db", "just text");

  TDbTarget target = ResolveTarget(PartsFromVariables("Microsoft.Jet.OLEDB.4.0", sqlite, "", ""));
  EXPECT_EQ(target.Route, TDbRoute::SqliteFile);
  EXPECT_EQ(target.FilePath, sqlite);
  EXPECT_EQ(target.FileMode, TDbFileMode::ReadWrite);

  EXPECT_EQ(ResolveTarget(Parts(("Data Source=" + empty).c_str())).Route, TDbRoute::SqliteFile);

  target = ResolveTarget(PartsFromVariables("Microsoft.ACE.OLEDB.12.0", access, "", ""));
  EXPECT_EQ(target.Route, TDbRoute::Odbc);
  EXPECT_EQ(target.OdbcConnection, "DRIVER=MDBTools;DBQ=" + access + ";");
  EXPECT_EQ(target.OdbcDriverPackage, "odbc-mdbtools");

  EXPECT_EQ(FailureOf(PartsFromVariables("", other, "", "")), FormatMessage(kMsgNotDatabaseFile, {other}));
  EXPECT_EQ(FailureOf(PartsFromVariables("", folder_.string(), "", "")),
            FormatMessage(kMsgNotDatabaseFile, {folder_.string()}));
}

TEST_F(FileTargets, MissingFilesAreMadeOnlyForDatabaseExtensions) {
  for (const char* name : {"new.db", "new.SQLite", "new.sqlite3"}) {
    const TDbTarget target = ResolveTarget(PartsFromVariables("", Path(name), "", ""));
    EXPECT_EQ(target.FileMode, TDbFileMode::Create) << name;
    EXPECT_FALSE(fs::exists(folder_ / name)) << name;  // made by the driver, after the guard
  }
  for (const char* name : {"missing.mdb", "missing.dbx", "missing"})
    EXPECT_EQ(FailureOf(PartsFromVariables("", Path(name), "", "")), FormatMessage(kMsgNoDatabaseFile, {Path(name)}))
        << name;
  EXPECT_EQ(FailureOf(PartsFromVariables("Microsoft.Jet.OLEDB.4.0", "", "", "")), kMsgNoDataSource);
}

TEST(ConnectionVariables, UserAndPasswordOnlyWhenSet) {
  auto keys = [](const TConnectionParts& parts) {
    std::string written;
    for (const TConnectionPart& part : parts.Parts()) written += part.Key + "=" + part.Value + ";";
    return written;
  };
  EXPECT_EQ(keys(PartsFromVariables("Microsoft.Jet.OLEDB.4.0", "a.mdb", "", "")),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;");
  EXPECT_EQ(keys(PartsFromVariables("", "", "admin", "")), "Provider=;Data Source=;UID=admin;");
  EXPECT_EQ(keys(PartsFromVariables("P", "S", "u", "p")), "Provider=P;Data Source=S;UID=u;PWD=p;");
}

}  // namespace
}  // namespace yura
