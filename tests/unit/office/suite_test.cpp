#include <gtest/gtest.h>

#include "commands/office/officemessages.h"
#include "commands/office/suitesession.h"
#include "core/format.h"
#include "office/run_lines.h"

namespace yura {
namespace {

TSuiteReply Ok() {
  TSuiteReply reply;
  reply.Ok = true;
  return reply;
}

TSuiteReply Failed(std::string code, std::string detail = {}) {
  TSuiteReply reply;
  reply.ErrorCode = std::move(code);
  reply.ErrorDetail = std::move(detail);
  return reply;
}

constexpr const char* kSpreadsheetCommands[] = {"エクセル起動",
                                                "「a.xlsx」を、エクセル開く",
                                                "「a.xlsx」へ、エクセル保存",
                                                "「a.csv」へ、エクセルCSV形式保存",
                                                "エクセル終了",
                                                "「(0,0)」を、「1」に、エクセル設定",
                                                "「(0,0)」を、Aに、エクセル得る",
                                                "「M」を、エクセルマクロ実行",
                                                "エクセル印刷"};
constexpr const char* kWordCommands[] = {"ワード起動",
                                         "「a.docx」を、ワード開く",
                                         "「a.docx」へ、ワード保存",
                                         "ワード終了",
                                         "「印」を、「x」に、ワードブックマーク設定",
                                         "「x」を、ワード文字挿入",
                                         "ワード本文を得る",
                                         "「M」を、ワードマクロ実行",
                                         "ワード印刷"};

TEST(OfficeCommands, WithoutTheSuiteEveryCommandSaysSo) {
  for (const auto& [commands, frame] : {std::pair{std::begin(kSpreadsheetCommands), kMsgSpreadsheetError},
                                        std::pair{std::begin(kWordCommands), kMsgWordProcessorError}}) {
    for (auto command = commands; command != commands + 9; ++command) {
      TEngineFixture f;
      RunLines(f, std::string("A=0\n") + *command);
      EXPECT_NE(LastError(f).find(FormatMessage(frame, {kMsgSuiteNotFound})), std::string::npos) << *command << "\n"
                                                                                                 << LastError(f);
    }
  }
}

TEST(OfficeCommands, StartFailuresAndCommandsBeforeTheStart) {
  const struct {
    TSuiteStartFailure failure;
    const char* script;
    std::string detail;
  } cases[] = {
      {TSuiteStartFailure::NoBridge, "ワード起動", std::string(kMsgBridgeNotFound)},
      {TSuiteStartFailure::NoHelper, "エクセル起動", std::string(kMsgHelperNotStarted)},
      {TSuiteStartFailure::None, "「(1,1)」を、「x」に、エクセル設定", FormatMessage(kMsgNotRunning, {"Excel"})},
      {TSuiteStartFailure::None, "ワード本文を得る", FormatMessage(kMsgNotRunning, {"Word"})},
  };
  for (const auto& c : cases) {
    TEngineFixture f;
    f.host.FakeOffice.FakeSuite.IsInstalled = true;
    f.host.FakeOffice.FakeSuite.StartFailure = c.failure;
    RunLines(f, c.script);
    EXPECT_NE(LastError(f).find(c.detail), std::string::npos) << c.script << "\n" << LastError(f);
  }
}

TEST(OfficeCommands, RequestsOfOneSession) {
  TEngineFixture f;
  TFakeSuite& suite = f.host.FakeOffice.FakeSuite;
  suite.IsInstalled = true;
  TSuiteReply number = Ok(), body = Ok();
  number.Number = 1.5;
  body.Text = "一\r二\r";
  suite.Replies = {Ok(), Ok(), Ok(), number, Ok(), Ok(), body};
  RunLines(
      f,
      "A=0\nそれは「前」\n"
      "エクセル起動\n「(2,5)」を、「値」に、エクセル設定\n「(0,0)」を、Aに、エクセル得る\nそれを、言う\nAを、言う\n"
      "ワード起動\n「甲\\n乙」を、ワード文字挿入\nワード本文を得る\nB=それ\n");
  EXPECT_EQ(LastError(f), "");
  EXPECT_EQ(f.host.FakeDialogs.Questions, (std::vector<std::string>{"前", "1.5"}));
  EXPECT_EQ(f.state.Words.Find("B", false)->Value(), "一\r二\r");
  EXPECT_EQ(suite.Starts, 1);  // one helper for both applications
  std::string log;
  for (const TSuiteRequest& request : *suite.Requests) {
    log += request.Operation;
    for (const std::string& argument : request.Arguments) log += " " + argument;
    log += ";";
  }
  EXPECT_EQ(log, "launch;calc.start;calc.set 2 5 値;calc.get 0 0;word.start;word.insert 甲\r\n乙;word.text;");
}

TEST(OfficeCommands, FailuresOfTheSuiteInTheApplicationsFrame) {
  const struct {
    const char* script;
    TSuiteReply reply;
    std::string message;
  } cases[] = {
      {"「栞」を、「x」に、ワードブックマーク設定", Failed("nobookmark"),
       FormatMessage(kMsgWordProcessorError, {FormatMessage(kMsgNoBookmark, {"栞"})})},
      {"「集計」を、ワードマクロ実行", Failed("nomacro"),
       FormatMessage(kMsgWordProcessorError, {FormatMessage(kMsgNoMacro, {"集計"})})},
      {"「(99999,1)」を、「x」に、エクセル設定", Failed("badcell"),
       FormatMessage(kMsgSpreadsheetError, {FormatMessage(kMsgBadCell, {"(99999,1)"})})},
      {"エクセル印刷", Failed("noprinter"), FormatMessage(kMsgSpreadsheetError, {kMsgNoPrinter})},
      {"エクセル終了", Failed("suite", "Object is disposed"),
       FormatMessage(kMsgSpreadsheetError, {"Object is disposed"})},
      {"ワード本文を得る", Failed("nodocument"), FormatMessage(kMsgWordProcessorError, {kMsgNoDocument})},
  };
  for (const auto& c : cases) {
    TEngineFixture f;
    TFakeSuite& suite = f.host.FakeOffice.FakeSuite;
    suite.IsInstalled = true;
    suite.Replies = {Ok(), Ok(), Ok(), c.reply};
    RunLines(f, std::string("エクセル起動\nワード起動\n") + c.script);
    EXPECT_NE(LastError(f).find(c.message), std::string::npos) << c.script << "\n" << LastError(f);
  }
}

TEST(OfficeCommands, ASuiteThatDoesNotAnswerIsGivenUp) {
  TEngineFixture f;
  f.host.FakeOffice.FakeSuite.IsInstalled = true;
  f.state.Office = std::make_unique<TSuiteSession>(TSuiteLimits{30, 30});
  RunLines(f, "エクセル起動");
  EXPECT_NE(LastError(f).find(FormatMessage(kMsgSpreadsheetError, {kMsgSuiteTimeout})), std::string::npos)
      << LastError(f);
}

TEST(OfficeCommands, SavingAsksTheGuardAndCellsAreChecked) {
  TEngineFixture f;
  TFakeSuite& suite = f.host.FakeOffice.FakeSuite;
  suite.IsInstalled = true;
  suite.Replies = {Ok(), Ok()};
  f.state.SecurityLevel = 2;  // high: every change refused
  RunLines(f, "エクセル起動\n「/tmp/a.xlsx」へ、エクセル保存\n「(1)」を、「x」に、エクセル設定\n");
  ASSERT_EQ(suite.Requests->size(), 2u);  // no save
  EXPECT_NE(LastError(f).find(FormatMessage(kMsgSpreadsheetError, {FormatMessage(kMsgBadCellText, {"(1)"})})),
            std::string::npos)
      << LastError(f);

  TEngineFixture g;
  RunLines(g, "「(0,0)」を、未定義の名前に、エクセル得る");
  EXPECT_NE(LastError(g).find(FormatMessage(kMsgWordUndefined, {"未定義の名前"})), std::string::npos) << LastError(g);
}

}  // namespace
}  // namespace yura
