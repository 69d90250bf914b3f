// The script-test driver: runs one tests/scripts/**/NAME.yrh with the real
// runtime in console mode and compares what it prints.
//
// NAME.yrh is stored in UTF-8 and converted to Shift_JIS before the run
// (NAME.sjis.yrh is run byte for byte). Beside it:
//   NAME.out   expected standard output (none: empty)
//   NAME.err   expected standard error (none: empty)
//   NAME.exit  expected exit status (none: 0)
//   NAME.in    standard input (none: empty)
//   NAME.args  the runtime's whole parameter list, one per line, where $SCRIPT
//              stands for the script (none: the script alone; empty: no
//              parameters at all)
//   NAME.files/ a folder copied into the run folder
//   NAME.inject GUI actions played into the idle script (YURAHOSI_INJECT)
//   NAME.server a fixture server: run as "python3 NAME.server SOURCE_FOLDER"
//              (the folder of NAME.yrh, for shared modules) in the run
//              folder, after NAME.files/ was copied and before the runtime
//              starts. It listens on 127.0.0.1 only, on free ports, and writes
//              them into the file "port" of the run folder, one per line,
//              when it is ready (written under another name and renamed, so
//              the file is never seen half written); the runtime starts only
//              then (at most 15 s later, else the test fails). Its process
//              group is ended when the runtime has ended; its output is
//              shown when the test fails.
//   NAME.env   environment of the runtime, one KEY=VALUE a line ($DIR stands
//              for the run folder)
// The run folder is the current folder of the run; its ".data" and ".config"
// folders stand for the user's data and settings folders, ".runtime" for
// the runtime folder (DDE sockets), and ".registry.sqlite3" is the registry.
// The run folder's path is written $DIR in the expected texts.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeLimitSeconds = 40;
constexpr int kServerStartSeconds = 15;

bool ReadFile(const fs::path& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  content = buffer.str();
  return true;
}

std::string ReadFileOr(const fs::path& path, const std::string& fallback) {
  std::string content;
  return ReadFile(path, content) ? content : fallback;
}

void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

fs::path MakeTempFolder(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("yura-") + tag + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  return fs::path(buffer.data());
}

struct TRun {
  int Status = -1;
  bool TimedOut = false;
};

// The fixture server of NAME.server, in a process group of its own.
pid_t StartServer(const fs::path& server, const fs::path& sourceFolder, const fs::path& folder, const fs::path& log) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execlp("python3", "python3", server.c_str(), sourceFolder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child > 0) setpgid(child, child);
  return child;
}

// Waits until the server wrote its ports; false when it ended or took too long.
bool WaitForServer(pid_t server, const fs::path& portFile) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kServerStartSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(portFile)) return true;
    int status = 0;
    if (waitpid(server, &status, WNOHANG) == server) return fs::exists(portFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void StopServer(pid_t server) {
  kill(-server, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (waitpid(server, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-server, SIGKILL);
      waitpid(server, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-server, SIGKILL);  // whatever it left behind
}

TRun Execute(const std::string& runtime, const std::vector<std::string>& args, const fs::path& folder,
             const fs::path& input, const fs::path& output, const fs::path& error, const fs::path& actions,
             const std::vector<std::string>& environment) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("YURAHOSI_CONSOLE", "1", 1);
    // The trash of ファイル削除, the registry, the desktop's settings and the
    // DDE sockets live in the run folder.
    setenv("XDG_DATA_HOME", (folder / ".data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
    setenv("YURAHOSI_REGISTRY", (folder / ".registry.sqlite3").c_str(), 1);
    mkdir((folder / ".runtime").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", (folder / ".runtime").c_str(), 1);
    if (!actions.empty()) setenv("YURAHOSI_INJECT", actions.c_str(), 1);
    for (const std::string& setting : environment) {
      const std::size_t equals = setting.find('=');
      if (equals != std::string::npos) setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(runtime.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(runtime.c_str(), argv.data());
    _exit(127);
  }
  TRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeLimitSeconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return run;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      run.TimedOut = true;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool Compare(const char* what, const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  std::cout << "--- " << what << " differs\n--- expected:\n" << expected << "\n--- actual:\n" << actual << "\n";
  const std::vector<std::string> a = Lines(expected), b = Lines(actual);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "<none>", right = i < b.size() ? b[i] : "<none>";
    if (left != right) {
      std::cout << "--- first difference at line " << (i + 1) << ":\n  expected: " << left << "\n  actual:   " << right
                << "\n";
      break;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: yura_script_runner RUNTIME SCRIPT.yrh\n";
    return 2;
  }
  const std::string runtime = fs::absolute(argv[1]).string();
  const fs::path script = fs::absolute(argv[2]);
  const fs::path base = script.parent_path() / script.stem();  // .../NAME
  const std::string scriptName = script.filename().string();
  const bool rawBytes = script.stem().extension() == ".sjis";

  std::string text;
  if (!ReadFile(script, text)) {
    std::cout << "cannot read " << script << "\n";
    return 1;
  }
  if (!rawBytes) {
    std::string converted;
    yura::TStrictFailure failure;
    if (!yura::Utf8ToSjisStrict(text, converted, failure)) {
      std::cout << "the test script has a character without a Shift_JIS form at byte " << failure.Offset << "\n";
      return 1;
    }
    text = std::move(converted);
  }

  const fs::path folder = MakeTempFolder("run");
  const fs::path capture = MakeTempFolder("out");
  WriteFile(folder / scriptName, text);
  const fs::path files = base.string() + ".files";
  if (fs::is_directory(files)) fs::copy(files, folder, fs::copy_options::recursive);

  std::vector<std::string> args{scriptName};
  std::string argsText;
  if (ReadFile(base.string() + ".args", argsText)) {
    args.clear();
    for (std::string line : Lines(argsText)) args.push_back(line == "$SCRIPT" ? scriptName : line);
  }

  fs::path input = base.string() + ".in";
  if (!fs::exists(input)) input = "/dev/null";
  fs::path actions = base.string() + ".inject";
  if (fs::exists(actions))
    actions = fs::absolute(actions);
  else
    actions.clear();
  std::vector<std::string> environment;
  std::string environmentText;
  if (ReadFile(base.string() + ".env", environmentText))
    for (const std::string& line : Lines(environmentText))
      if (!line.empty()) environment.push_back(ReplaceAll(line, "$DIR", folder.string()));

  const fs::path serverScript = base.string() + ".server";
  pid_t server = -1;
  if (fs::exists(serverScript)) {
    server = StartServer(serverScript, script.parent_path(), folder, capture / "server.log");
    if (server < 0 || !WaitForServer(server, folder / "port")) {
      if (server > 0) StopServer(server);
      std::cout << "the fixture server did not start:\n" << ReadFileOr(capture / "server.log", "") << "\n";
      std::error_code ignored;
      fs::remove_all(folder, ignored);
      fs::remove_all(capture, ignored);
      return 1;
    }
  }
  const TRun run =
      Execute(runtime, args, folder, input, capture / "stdout", capture / "stderr", actions, environment);
  if (server > 0) StopServer(server);
  const std::string serverLog = server > 0 ? ReadFileOr(capture / "server.log", "") : std::string();

  const std::string dir = folder.string();
  auto normalise = [&](std::string s) { return ReplaceAll(s, dir, "$DIR"); };
  const std::string out = normalise(ReadFileOr(capture / "stdout", ""));
  const std::string err = normalise(ReadFileOr(capture / "stderr", ""));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::remove_all(capture, ignored);

  if (run.TimedOut) {
    std::cout << "timed out after " << kTimeLimitSeconds << " seconds\n--- stdout:\n" << out << "\n--- stderr:\n" << err;
    return 1;
  }
  bool ok = Compare("stdout", ReadFileOr(base.string() + ".out", ""), out);
  ok = Compare("stderr", ReadFileOr(base.string() + ".err", ""), err) && ok;
  const std::string expectedExit = ReadFileOr(base.string() + ".exit", "0");
  const int expectedStatus = std::atoi(expectedExit.c_str());
  if (run.Status != expectedStatus) {
    std::cout << "--- exit status " << run.Status << ", expected " << expectedStatus << "\n";
    ok = false;
  }
  if (!ok && !serverLog.empty()) std::cout << "--- fixture server output:\n" << serverLog << "\n";
  return ok ? 0 : 1;
}
