#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "debugger/consoledebugger.h"
#include "debugger/debugview.h"
#include "engine/engine_fixture.h"

namespace yura {
namespace {

// The run prepares the text: line markers set CurrentLine.
using TDebugFixture = TEngineFixture;

TEST(DebugView, TextHelpers) {
  const std::string_view text = "a\r\nb\nc\rd\r\n";
  const std::pair<std::int64_t, std::optional<std::string_view>> lines[] = {
      {-1, std::nullopt}, {0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, std::nullopt}, {1'000'000'000'000, std::nullopt},
  };
  for (const auto& [k, line] : lines) EXPECT_EQ(LineAt(text, k), line) << k;
  EXPECT_EQ(LineAt("", 0), std::string_view());
  EXPECT_EQ(LineAt("x", 1), std::nullopt);

  EXPECT_EQ(CutForView("abc", 3), "abc");
  EXPECT_EQ(CutForView("abcd", 3), "abc…");
  // A cut never splits a double-byte character.
  EXPECT_EQ(CutForView("aあい", 2), "a…");
  EXPECT_EQ(EscapeControls("a\r\nb\tc\\n"), "a\\r\\nb\\tc\\n");
  EXPECT_TRUE(SearchFinds("Abc", "  Ab "));
  EXPECT_FALSE(SearchFinds("Abc", "b"));
}

TEST(DebugView, GridListsWhatTheLevelBoxAndSwitchesAllow) {
  TDebugFixture f;
  f.Run("A = 1\r\n");
  const TDebugView view(f.state);
  const auto listed = [&](std::string_view name, const TGridFilter& filter) {
    return view.GridRow(name, filter).has_value();
  };
  // Level 0 hides the preset variables (level -1), but never それ.
  EXPECT_TRUE(listed("A", {}));
  EXPECT_TRUE(listed("それ", {}));
  EXPECT_FALSE(listed("回数", {}));
  // An empty box lists every level, a box without a number counts as -1.
  EXPECT_TRUE(listed("回数", {"", false}));
  EXPECT_TRUE(listed("回数", {"x", false}));
  EXPECT_FALSE(listed("A", {"1", false}));
  // Commands are never listed, GUI objects only when asked.
  EXPECT_FALSE(listed("言う", {"", true}));
  EXPECT_FALSE(listed("母艦", {"", false}));
  EXPECT_TRUE(listed("母艦", {"", true}));
  const auto row = view.GridRow("A", {});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Value, "1");
  EXPECT_EQ(row->Type, "e");
  EXPECT_EQ(row->Level, "0");
  // The rows keep the word table's order and agree with single look-ups.
  for (const TGridRow& each : view.GridRows({"", true})) EXPECT_TRUE(listed(each.Name, {"", true})) << each.Name;
}

TEST(DebugView, HugeValuesAreShownCutAndQuickly) {
  TDebugFixture f;
  f.Run("A = 1\r\n");
  f.state.Words.Find("A", false)->SetValue(std::string(50 * 1024 * 1024, 'x'));
  const auto started = std::chrono::steady_clock::now();
  const auto row = TDebugView(f.state).GridRow("A", {});
  const auto memo = TDebugView(f.state).ValueOf("A", {}, TDebugView::kMemoLimit);
  ASSERT_TRUE(row && memo);
  EXPECT_EQ(row->Value, std::string(TDebugView::kCellLimit, 'x') + "…");
  EXPECT_EQ(memo->size(), TDebugView::kMemoLimit + std::string_view("…").size());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(DebugView, FrameListNamesEveryKind) {
  TDebugFixture f;
  for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    TRunControl frame;
    frame.Kind = static_cast<TRunKind>(kind);
    f.state.RunStack.Push(std::move(frame));
  }
  const std::vector<std::string> expected = {
      "1:もし、ならば", "2:もし、違えば", "3:繰り返す", "4:回",     "5:呼ぶ",
      "6:イベント",     "7:反復",         "8:不明",     "9:条件分岐", "10:その他",
  };
  EXPECT_EQ(TDebugView(f.state).FrameItems(), expected);
}

TEST(DebugView, LabelAndMemoLineOfTheCompletedSentence) {
  TDebugFixture f;
  f.Run("A = 1\r\nB = 2\r\n");
  const TDebugView view(f.state);
  f.state.CurrentLine = 1;
  EXPECT_EQ(view.LineLabel(), "現在の実行行:0");
  EXPECT_EQ(view.CurrentMemoLine(), "0:A = 1");
  f.state.CurrentLine = 2;
  EXPECT_EQ(view.CurrentMemoLine(), "1:B = 2");
  // A line before the start or past the end shows nothing.
  for (const std::int32_t line : {0, -5, 4, 1'000'000}) {
    f.state.CurrentLine = line;
    EXPECT_EQ(view.CurrentMemoLine(), "") << line;
  }
  EXPECT_TRUE(view.MemoText().starts_with("0:A = 1\r\n1:B = 2"));
}

// The console form driven by a list of input lines.
struct TConsoleRun {
  std::deque<std::string> input;
  std::vector<std::string> output;
  TFakeDialogs dialogs;
  TConsoleDebugger debugger{dialogs, {[this](std::string& line) {
                                        if (input.empty()) return false;
                                        line = input.front();
                                        input.pop_front();
                                        return true;
                                      },
                                      [this](std::string_view line) { output.emplace_back(line); }}};
};

TEST(ConsoleDebugger, AnswersUntilACommandEndsTheStop) {
  TDebugFixture f;
  f.Run("A = \"x\ty\"\r\n");
  f.state.CurrentLine = 1;
  const struct {
    std::deque<std::string> input;
    bool aborted;
    bool lineStop;
    std::vector<std::string> output;
  } cases[] = {
      {{"v A", "v 回数", "v 無い", "t", "f", "what", "  L  "},
       false,
       true,
       {"現在の実行行:0", "A\tx\\ty\ts\t0", "", "", "", "0:A = \"x\ty\"", "", "", ""}},
      {{"o"}, false, false, {"現在の実行行:0"}},
      {{"c"}, true, false, {"現在の実行行:0"}},
      // The end of input continues.
      {{}, false, false, {"現在の実行行:0"}},
  };
  for (const auto& c : cases) {
    TConsoleRun run;
    run.input = c.input;
    f.state.LineStop = !c.lineStop;
    EXPECT_EQ(run.debugger.Show(f.engine, TDebugOccasion::LineStop), c.aborted);
    if (!c.aborted) EXPECT_EQ(f.state.LineStop, c.lineStop);
    EXPECT_EQ(run.output, c.output);
  }
}

TEST(LineStop, StopsAfterEachSentenceEndedByALineEnd) {
  TDebugFixture f;
  f.host.FakeDebugger.Buttons = "llll";
  f.state.LineStop = true;
  f.Run("A = 1\r\nB = 2;C = 3\r\n\"x\"を、\r\n表示\r\nE = 6\r\nF = 7\r\n");
  // Line 3 continues into line 4; after four steps the fifth answer is 連続実行.
  EXPECT_EQ(f.host.FakeDebugger.Lines, (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
  EXPECT_FALSE(f.state.LineStop);
}

TEST(LineStop, AbortClosesTheMainWindowAndEndsStepping) {
  TDebugFixture f;
  f.host.FakeDebugger.Buttons = "lc";
  f.state.LineStop = true;
  f.Run("A = 1\r\nB = 2\r\nC = 3\r\n");
  EXPECT_EQ(f.host.CloseRequests, 1);
  EXPECT_FALSE(f.state.LineStop);
  EXPECT_EQ(f.host.FakeDebugger.Lines, (std::vector<std::int32_t>{1, 2}));
}

TEST(DebuggerCommands, LogShowsEachNameAtItsCount) {
  TDebugFixture f;
  // The first log is closed with its text, the second emptied: that opens
  // the debugger.
  f.host.FakeDebugger.LogAnswers = {std::string("kept"), std::string()};
  f.Run(
      "Iを、1から、5まで、繰り返す(A=\"a;b\"&I;B=I;Aを、3で、ログる;Bを、5で、ログる)\r\n"
      "Cを、0で、ログる\r\n");
  const std::vector<std::string> expected = {
      "ログ - \"A\"|\r\n(1)=a;b1\r\n(2)=a;b2\r\n(3)=a;b3",
      "ログ - \"B\"|\r\n(1)=1\r\n(2)=2\r\n(3)=3\r\n(4)=4\r\n(5)=5",
  };
  EXPECT_EQ(f.host.FakeDebugger.Logs, expected);
  EXPECT_EQ(f.host.FakeDebugger.Occasions, std::vector<TDebugOccasion>{TDebugOccasion::Log});
}

}  // namespace
}  // namespace yura
