#include "packed/startup.h"

#include "engine/scriptfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "core/errors.h"
#include "fake_host.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"
#include "test_environment.h"
#include "test_text.h"

namespace yura {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = CurrentFolder();
    folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    ChangeCurrentFolder(folder);
    Write("a.yrh", "A\r\nB");
    Write("-a.yrh", "A\r\nB");
    Write("prog.EXE", "not read");
    Write("rt", "stands for the runtime: an executable without a container");
  }
  void TearDown() override { ChangeCurrentFolder(previous); }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folder + name, std::ios::binary) << content;
  }

  TTempFolder temp;
  std::string folder, previous;
};

struct TWalkCase {
  std::vector<std::string> parameters;  // after the runtime itself
  std::string startupName;
  bool failed = false;
  bool debug = false, lineStop = false, runtimeMode = false;
  int security = -1;
  std::size_t index = 1;
  std::string arguments;  // コマンドライン引数
  bool loaded = false;
};

TEST_F(StartupTest, ParameterWalk) {
  const TWalkCase cases[] = {
      {{"a.yrh", "x", "y"}, "a.yrh", false, false, false, false, -1, 1, "a.yrh\r\nx\r\ny", true},
      {{"-debug", "a.yrh", "b.yrh"}, "a.yrh", false, true, false, false, -1, 1, "-debug\r\na.yrh\r\nb.yrh", true},
      {{"-security", "HIGH", "a.yrh"}, "a.yrh", false, false, false, false, 2, 1, "-security\r\nHIGH\r\na.yrh", true},
      {{"-security", "max", "a.yrh"}, "a.yrh", false, false, false, false, -1, 1, "-security\r\nmax\r\na.yrh", true},
      {{"-security", "Mid", "a.yrh"}, "a.yrh", false, false, false, false, 1, 1, "-security\r\nMid\r\na.yrh", true},
      {{"-linestop", "-run", "a.yrh"}, "a.yrh", false, false, true, false, -1, 1, "-linestop\r\n-run\r\na.yrh", true},
      // Options after the script's name are the script's own.
      {{"a.yrh", "-debug", "-security", "high"}, "a.yrh", false, false, false, false, -1, 1,
       "a.yrh\r\n-debug\r\n-security\r\nhigh", true},
      // "--" ends the options; the script's name may then begin with "-".
      {{"--", "-a.yrh", "-x"}, "-a.yrh", false, false, false, false, -1, 1, "--\r\n-a.yrh\r\n-x", true},
      {{"prog.EXE"}, "prog.EXE", false, false, false, false, -1, 1, "prog.EXE", false},
      {{"nofile.yrh"}, "nofile.yrh", true, false, false, false, -1, 1, "nofile.yrh", false},
      // Usage errors start nothing (the program answers them before the walk).
      {{"-security"}, "", true, false, false, false, -1, 1, "-security", false},
      {{"-other", "a.yrh"}, "", true, false, false, false, -1, 1, "-other\r\na.yrh", false},
      {{"-runtime", "p.exe", "a.yrh"}, "p.exe", true, false, false, true, -1, 1, "-runtime\r\np.exe\r\na.yrh", false},
      // An existing file without a container is a broken program file.
      {{"-runtime", "prog.EXE", "a.yrh"}, "prog.EXE", true, false, false, true, -1, 3, "a.yrh", false},
  };
  for (const TWalkCase& c : cases) {
    ChangeCurrentFolder(folder);
    TFakeHost host;
    TYuraBase state(host);
    std::vector<std::string> parameters{folder + "rt"};
    parameters.insert(parameters.end(), c.parameters.begin(), c.parameters.end());
    const TStartupOutcome outcome = TStartup(state).Locate(parameters);
    const std::string label = parameters.size() > 1 ? parameters[1] : "";
    EXPECT_EQ(outcome.StartupName, c.startupName) << label;
    EXPECT_EQ(outcome.Failed, c.failed) << label;
    EXPECT_EQ(state.DebugMode, c.debug) << label;
    EXPECT_EQ(state.LineStop, c.lineStop) << label;
    EXPECT_EQ(state.RuntimeMode, c.runtimeMode) << label;
    // A program about to run has its level settled: mid when nothing names one.
    const bool starts = !c.failed && !c.startupName.empty();
    EXPECT_EQ(state.SecurityLevel, starts && c.security < 0 ? 1 : c.security) << label;
    EXPECT_EQ(state.Startup.ScriptParameterIndex, c.index) << label;
    EXPECT_EQ(state.Startup.ScriptArguments(), c.arguments) << label;
    EXPECT_EQ(state.SourceText != nullptr, c.loaded) << label;
    if (c.loaded) {
      EXPECT_EQ(*state.SourceText, "A\r\nB\r\n") << label;
      EXPECT_EQ(state.SourceFileName, c.startupName) << label;
      EXPECT_EQ(state.ScriptFolder, folder) << label;
      EXPECT_EQ(state.ScriptPath, folder + c.startupName) << label;
    }
  }
}

TEST(CommandLineTest, OptionsEndAtTheScriptsName) {
  struct TCase {
    std::vector<std::string> parameters;
    TRuntimeRequest request;
    std::size_t scriptIndex;
    std::vector<std::string> options;  // "name=value"
    std::string problem;
  } cases[] = {
      {{}, TRuntimeRequest::Run, 0, {}, ""},
      {{"a.yrh", "--help"}, TRuntimeRequest::Run, 1, {}, ""},
      {{"-debug", "--help", "a.yrh"}, TRuntimeRequest::Help, 0, {"-debug="}, ""},
      {{"--version"}, TRuntimeRequest::Version, 0, {}, ""},
      {{"-security", "--help", "a.yrh"}, TRuntimeRequest::Run, 3, {"-security=--help"}, ""},
      {{"-resource", "r.fmx", "-run", "--", "--help"}, TRuntimeRequest::Run, 5, {"-resource=r.fmx", "-run="}, ""},
      {{"--"}, TRuntimeRequest::Run, 0, {}, ""},
      {{"-runtime", "p", "-debug"}, TRuntimeRequest::Run, 2, {"-runtime=p"}, ""},
      {{"-Debug", "a.yrh"}, TRuntimeRequest::UsageError, 0, {}, "「-Debug」は、知らないオプションです。"},
      {{"-", "a.yrh"}, TRuntimeRequest::UsageError, 0, {}, "「-」は、知らないオプションです。"},
      {{"-debug", "-runtime"}, TRuntimeRequest::UsageError, 0, {}, "オプション「-runtime」には、値を続けてください。"},
      {{"", "x"}, TRuntimeRequest::Run, 1, {}, ""},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> parameters{"rt"};
    parameters.insert(parameters.end(), c.parameters.begin(), c.parameters.end());
    const TCommandLine line = ReadCommandLine(parameters);
    const std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(line.Request, c.request) << label;
    EXPECT_EQ(line.ScriptIndex, c.scriptIndex) << label;
    EXPECT_EQ(line.Problem, c.problem) << label;
    std::vector<std::string> options;
    for (const TRuntimeOption& option : line.Options) options.push_back(option.Name + "=" + option.Value);
    EXPECT_EQ(options, c.options) << label;
  }
}

TEST_F(StartupTest, TheRuntimeAnswersHelpVersionAndUsageErrorsItself) {
  const std::string runtime = folder + "rt";
  auto answer = [&](std::vector<std::string> parameters) {
    parameters.insert(parameters.begin(), runtime);
    return AnswerRuntimeRequest(parameters);
  };
  const TRuntimeAnswer help = answer({"--help", "a.yrh"});
  EXPECT_TRUE(help.Answered);
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_FALSE(help.ToStandardError);
  EXPECT_EQ(help.Text.rfind("使い方: rt [オプション]... [スクリプト [スクリプトの引数]...]\n", 0), 0u) << help.Text;
  EXPECT_NE(help.Text.find("ランタイムと同じフォルダの rt.yrh を実行します。"), std::string::npos) << help.Text;

  const TRuntimeAnswer version = answer({"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Text, "rt " YURA_VERSION "\nゆらほしバージョン 1.77\n");

  const TRuntimeAnswer unknown = answer({"-x", "a.yrh"});
  EXPECT_EQ(unknown.ExitStatus, 2);
  EXPECT_TRUE(unknown.ToStandardError);
  EXPECT_EQ(unknown.Text,
            "rt: 「-x」は、知らないオプションです。\n"
            "使い方: rt [オプション]... [スクリプト [スクリプトの引数]...]\n"
            "「rt --help」で説明を表示します。\n");

  // No script and no default script is a usage error; a default script runs.
  const TRuntimeAnswer none = answer({});
  EXPECT_EQ(none.ExitStatus, 2);
  EXPECT_EQ(none.Text.rfind("使い方: rt ", 0), 0u) << none.Text;
  EXPECT_TRUE(answer({"-debug"}).Answered);
  Write("rt.yrh", "X");
  EXPECT_FALSE(answer({}).Answered);
  EXPECT_FALSE(answer({"-debug"}).Answered);
  EXPECT_FALSE(answer({"a.yrh", "-x", "--help"}).Answered);
  EXPECT_FALSE(answer({"-runtime", "p.exe"}).Answered);
}

TEST_F(StartupTest, AnInstalledRuntimeKeepsItsDefaultScriptAndSettingsWithTheUser) {
  const std::string prefix = folder + "usr/";
  for (const char* made : {"usr", "usr/bin", "usr/share", "elsewhere"})
    ASSERT_EQ(::mkdir(ToNativePath(folder + made).c_str(), 0700), 0) << made;
  const std::string runtime = prefix + "bin/yurahosi";
  // A bin folder alone is not an installation.
  EXPECT_FALSE(IsInstalledRuntime(runtime));
  EXPECT_EQ(DefaultScriptPath(runtime), runtime + ".yrh");
  EXPECT_EQ(RuntimeSettingsFolder(runtime), prefix + "bin/");

  ASSERT_EQ(::mkdir(ToNativePath(prefix + "share/yurahosi").c_str(), 0700), 0);
  EXPECT_TRUE(IsInstalledRuntime(runtime));
  EXPECT_FALSE(IsInstalledRuntime(folder + "elsewhere/yurahosi"));
  ChangeCurrentFolder(folder + "elsewhere/");
  EXPECT_EQ(DefaultScriptPath(runtime), folder + "elsewhere/yurahosi.yrh");
  TEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", ToNativePath(folder + "config").c_str());
  EXPECT_EQ(RuntimeSettingsFolder(runtime), folder + "config/yurahosi/");

  // The default script of the current folder runs, and the start keeps the
  // settings folder for the file access guard.
  Write("elsewhere/yurahosi.yrh", "A");
  Write("usr/bin/yurahosi", "stands for the installed runtime");
  TFakeHost host;
  TYuraBase state(host);
  EXPECT_EQ(TStartup(state).Locate({runtime}).StartupName, folder + "elsewhere/yurahosi.yrh");
  EXPECT_TRUE(state.DefaultScript);
  EXPECT_EQ(state.Startup.SettingsFolder, folder + "config/yurahosi/");
  EXPECT_EQ(state.ScriptFolder, folder + "elsewhere/");
}

TEST_F(StartupTest, MessagesOfFailedStarts) {
  TFakeHost host;
  TYuraBase state(host);
  TStartup(state).Locate({folder + "rt", "nofile.yrh"});
  EXPECT_EQ(host.RuntimeMessages, std::vector<std::string>{"起動ファイル「nofile.yrh」が読込めません。"});
  TFakeHost host2;
  TYuraBase state2(host2);
  TStartup(state2).Locate({folder + "rt", "-runtime", "prog.EXE"});
  EXPECT_EQ(host2.RuntimeMessages, std::vector<std::string>{"指定されたプログラムファイルは壊れています。"});
  TFakeHost host3;
  TYuraBase state3(host3);
  TStartup(state3).Locate({folder + "rt", "-runtime", "x.exe"});
  EXPECT_EQ(host3.RuntimeMessages,
            std::vector<std::string>{"[エラー] (0行目): ファイルの展開に失敗しました。Cannot open file \"x.exe\""});
}

TEST_F(StartupTest, NoParametersUsesTheDefaultScriptWhenItExists) {
  {
    TFakeHost host;
    TYuraBase state(host);
    EXPECT_EQ(TStartup(state).Locate({folder + "rt"}).StartupName, "");
    EXPECT_FALSE(state.DefaultScript);
  }
  Write("rt.yrh", "X");
  TFakeHost host;
  TYuraBase state(host);
  EXPECT_EQ(TStartup(state).Locate({folder + "rt"}).StartupName, folder + "rt.yrh");
  EXPECT_TRUE(state.DefaultScript);
  EXPECT_EQ(state.Startup.ScriptParameterIndex, 0u);
  EXPECT_EQ(state.Startup.ScriptArguments(), folder + "rt");
  EXPECT_EQ(state.ScriptFolder, folder);
}

TEST_F(StartupTest, ScriptFolderIsAbsoluteAndTheCurrentFolderMoves) {
  ASSERT_TRUE(ChangeCurrentFolder(folder));
  std::ofstream(folder + "sub.yrh") << "x";
  TTempFolder other;
  std::ofstream(other.Path() + "b.yrh") << "y";
  TFakeHost host;
  TYuraBase state(host);
  TStartup(state).Locate({folder + "rt", other.Path() + "b.yrh"});
  EXPECT_EQ(state.ScriptFolder, other.Path());
  EXPECT_EQ(CurrentFolder(), other.Path());
}

TEST_F(StartupTest, ScriptTexts) {
  struct TCase {
    std::string bytes;
    bool readable;
    std::string text;
  } cases[] = {
      {"a\rb\nc\r\nd", true, "a\r\nb\r\nc\r\nd\r\n"},
      {"", true, ""},
      {"\xEF\xBB\xBF" "abc", true, "abc\r\n"},             // UTF-8 byte-order mark
      {Utf8(u8"言う\n"), true, "\x8C\xBE\x82\xA4\r\n"},             // strict UTF-8 is converted
      {"\x8C\xBE\x82\xA4", true, "\x8C\xBE\x82\xA4\r\n"},  // Shift_JIS stays
      {std::string("\x7F" "ELF\x02\x01", 6), false, ""},
      {std::string("MZ") + std::string(0x3A, '\0') + std::string("\x40\0\0\0PE\0\0", 8), false, ""},
      {"MZ=1", true, "MZ=1\r\n"},
  };
  for (const TCase& c : cases) {
    Write("s.yrh", c.bytes);
    TFakeHost host;
    TYuraBase state(host);
    std::string text;
    EXPECT_EQ(ReadScriptText(state, folder + "s.yrh", text), c.readable) << c.bytes;
    if (c.readable) EXPECT_EQ(text, c.text) << c.bytes;
  }
}

TEST_F(StartupTest, Utf8CharacterWithoutShiftJisFormStopsTheStartAtItsLine) {
  Write("u.yrh", Utf8(u8"あ\n\nい😀\n"));
  TFakeHost host;
  TYuraBase state(host);
  state.SourceFileName = "u.yrh";
  std::string text;
  try {
    ReadScriptText(state, folder + "u.yrh", text);
    ADD_FAILURE();
  } catch (const EYura& e) {
    EXPECT_EQ(e.Message(), "[エラー] u.yrh(3行目): UTF-8の文字(U+1F600)は、Shift_JISに変換できません。");
  }
}

}  // namespace
}  // namespace yura
