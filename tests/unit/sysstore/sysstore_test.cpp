// The registry, shared-memory and DDE commands on the engine, where the
// script tests cannot look: type tags, and events that queue up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "commands/sysstore/dderequests.h"
#include "engine/engine_fixture.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/ddelink.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"
#include "test_environment.h"

namespace yura {
namespace {

class SystemStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Set("YURAHOSI_REGISTRY", ToNativePath(temp.Path() + "registry.sqlite3").c_str());
    const std::string runtime = ToNativePath(temp.Path()) + "runtime";
    ::mkdir(runtime.c_str(), 0700);
    environment.Set("XDG_RUNTIME_DIR", runtime.c_str());
    script.state.SecurityLevel = 0;
  }
  // Lines end in CR LF, as in a loaded script.
  void Run(std::string_view lines) {
    std::string text;
    for (const char c : lines) {
      if (c == '\n') text += '\r';
      text += c;
    }
    script.Run(std::move(text));
    for (const auto& e : host.ErrorWindows) ADD_FAILURE() << SjisToUtf8(e);
  }
  std::string SoreTag() { return script.state.SoreNode->Description; }

  TTempFolder temp;
  TEnvironment environment;
  TEngineFixture script;
  TYuraBase& state = script.state;
  TFakeHost& host = script.host;
  TEngine& engine = script.engine;
};

TEST_F(SystemStoreTest, ReadsTagNumbersByTheirFirstCharacter) {
  Run("1の、『Software\\t』を、レジストリ開く\n"
      "それは、「123」\n「a」に、レジストリ書く\n"
      "それは、「$1F」\n「b」に、レジストリ書く\n"
      "それは、「x1」\n「c」に、レジストリ書く\n");
  struct {
    std::string_view Name, Tag;
  } cases[] = {{"a", "e"}, {"b", "e"}, {"c", "s"}, {"none", "s"}};
  for (const auto& c : cases) {
    Run("1の、『Software\\t』を、レジストリ開く\n「" + std::string(c.Name) + "」を、レジストリ読む\n");
    EXPECT_EQ(SoreTag(), c.Tag) << c.Name;
  }
  Run("1の、『Software\\t』を、レジストリ開く\n-7を、「d」に、レジストリにDWORDを書く\n「d」を、レジストリのDWORDを読む\n");
  EXPECT_EQ(state.SoreNode->Value(), "-7");
  EXPECT_EQ(SoreTag(), "e");

  const std::string block = "tag" + std::to_string(::getpid());
  Run("それは、「42」\n「" + block + "」へ、共有保存\n「" + block + "」を、共有読込\n");
  EXPECT_EQ(state.SoreNode->Value(), "42");
  EXPECT_EQ(SoreTag(), "e");
  Run("「" + block + "x」を、共有読込\n");
  EXPECT_EQ(state.SoreNode->Value(), "");
  EXPECT_EQ(SoreTag(), "s");
}

TEST_F(SystemStoreTest, RequestsThatQueueUpKeepTheirOwnText) {
  // Two requests arrive while the script waits; each label run sees its own
  // text in DDE文字列.
  std::thread clients([] {
    for (const char* text : {"一", "二\r\n三"}) {
      TDdeConversation conversation;
      const std::uint64_t end = MonotonicMilliseconds() + 5000;
      while (!conversation.Link(OwnDdeServiceName(), "t", {5000, {}, {}}) && MonotonicMilliseconds() < end)
        SleepMilliseconds(10);
      EXPECT_TRUE(conversation.Execute(text, {5000, {}, {}}));
    }
  });
  Run("受信を呼ぶ、「t」という、DDEサーバー作成\n"
      "2秒、待つ\n"
      "「後」を、表示\n"
      "終わる\n"
      "*受信\n"
      "「[{DDE文字列}]」を、表示\n"
      "戻る\n");
  clients.join();
  EXPECT_EQ(host.Output, (std::vector<std::string>{"[一\r\n]", "[二\r\n三\r\n]", "後"}));
  EXPECT_TRUE(host.EventSources().AnyArmed());  // the topic still serves
}

TEST_F(SystemStoreTest, TheMainTopicReportsAndStopsTheRun) {
  state.CurrentLine = 7;
  ServeMainTopicRequest(engine, "  line  ");
  ServeMainTopicRequest(engine, "line yurapad");  // no editor runs: nothing happens
  // With the editor serving its topic, it is told the line.
  std::vector<std::string> editor;
  {
    TDdeServer yurapad(host.FakeSystemStore);
    ASSERT_TRUE(yurapad.Listen("yurapad", "command", [&](std::string text) { editor.push_back(std::move(text)); }));
    ServeMainTopicRequest(engine, "line   yurapad ");
  }
  EXPECT_EQ(editor, (std::vector<std::string>{"row 7"}));
  ServeMainTopicRequest(engine, "row 3");
  EXPECT_EQ(host.Messages, (std::vector<std::string>{"実行ライン:7"}));
  EXPECT_FALSE(state.LineStop);
  // An idle script has no line end coming: the debugger opens at once, and
  // its step button leaves line stepping on.
  host.FakeDebugger.Buttons = "l";
  ServeMainTopicRequest(engine, "pause");
  EXPECT_EQ(host.FakeDebugger.Occasions, std::vector<TDebugOccasion>{TDebugOccasion::Editor});
  EXPECT_TRUE(state.LineStop);

  state.Cursor = TCursor(state.SourceText, 0);
  TDdeServer yurapad(host.FakeSystemStore);
  ASSERT_TRUE(yurapad.Listen("yurapad", "command", [&](std::string text) { editor.push_back(std::move(text)); }));
  ServeMainTopicRequest(engine, "break yurapad");
  EXPECT_EQ(editor.back(), "row 7");
  EXPECT_TRUE(state.StopRequested);
  EXPECT_TRUE(state.Cursor.IsEmpty());
  EXPECT_EQ(host.CloseRequests, 1);
  EXPECT_EQ(host.FakeSystemStore.TerminateRequests, 1);

  // Without a script, only "line" does something.
  state.SourceFileName.clear();
  state.LineStop = false;
  ServeMainTopicRequest(engine, "pause");
  ServeMainTopicRequest(engine, "break");
  EXPECT_FALSE(state.LineStop);
  EXPECT_EQ(host.FakeDebugger.Occasions.size(), 1u);
  EXPECT_EQ(host.CloseRequests, 1);
}

}  // namespace
}  // namespace yura
