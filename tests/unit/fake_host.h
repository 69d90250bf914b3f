// A host that records what the engine asks of it.
#pragma once

#include <functional>
#include <poll.h>

#include <map>
#include <string>
#include <vector>

#include "commands/network/netservice.h"
#include "core/desktop.h"
#include "drawing/fake_drawing.h"
#include "core/errors.h"
#include "core/guiobject.h"
#include "commands/sound/soundservice.h"
#include "core/host.h"
#include "core/systemstore.h"
#include "debugger/debugger.h"
#include "engine/engine.h"
#include "office/fake_office.h"
#include "platform/dialogservice.h"

namespace yura {

// Answers questions from a queue and remembers what was asked.
class TFakeDialogs final : public TDialogService {
 public:
  void Message(const std::string& text, const TDialogFont&) override { Questions.push_back(text); }
  std::optional<std::string> Ask(const std::string& message, const std::string&, int, const TDialogFont&) override {
    return Next(message);
  }
  TYesNo YesNo(const std::string& message, bool) override {
    Questions.push_back(message);
    return TYesNo::No;
  }
  std::optional<std::string> Select(const std::string& message, const std::vector<std::string>&, const std::string&,
                                    bool, int, const TDialogFont&) override {
    return Next(message);
  }
  std::optional<std::string> ChooseButton(const std::string& message, const std::vector<std::string>& choices,
                                          const TDialogFont&) override {
    Choices = choices;
    return Next(message);
  }
  std::optional<std::string> Memo(const std::string& initial, int, const TDialogFont&) override { return Next(initial); }
  std::optional<std::uint32_t> ChooseColor() override { return std::nullopt; }
  std::optional<TFontChoice> ChooseFont() override { return std::nullopt; }
  std::optional<std::vector<std::string>> OpenFiles(const std::string& filter, const std::string&,
                                                    const std::string&) override {
    Filter = filter;
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string& filter, const std::string& extension, const std::string&,
                                      const std::string&) override {
    Filter = filter;
    DefaultExtension = extension;
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string&, bool) override { return std::nullopt; }

  std::vector<std::optional<std::string>> Answers;
  std::vector<std::string> Questions, Choices;
  std::string Filter, DefaultExtension;

 private:
  std::optional<std::string> Next(const std::string& question) {
    Questions.push_back(question);
    if (Answers.empty()) return std::nullopt;
    auto answer = Answers.front();
    Answers.erase(Answers.begin());
    return answer;
  }
};

// Remembers the keystrokes and activations asked for.
class TFakeDesktop final : public TDesktopService {
 public:
  std::vector<std::string> WindowTitles() override { return Titles; }
  bool ActivateWindow(std::string_view title) override {
    Activated.emplace_back(title);
    return true;
  }
  void SendKeys(const std::vector<TKeyStroke>& strokes) override {
    Strokes.insert(Strokes.end(), strokes.begin(), strokes.end());
  }

  std::vector<std::string> Titles, Activated;
  std::vector<TKeyStroke> Strokes;
};

// The engine's unit tests make no parts.
class TFakeGui final : public TGuiService {
 public:
  std::shared_ptr<TObjectControl> CreateControl(const TControlSetup&) override { throw EPlainError("no parts"); }
  std::shared_ptr<TObjectControl> CreateMenuItem(TObjectControl*, std::string_view, std::int32_t) override {
    throw EPlainError("no parts");
  }
  std::vector<std::string> FontFamilies() override { return {}; }
  std::vector<std::string> SubstitutedFontFaces() override { return {}; }
  void SetTrayIcon(bool) override {}
  void StepCursor(bool show) override { CursorCount += show ? 1 : -1; }
  void SetApplicationIcon(std::string_view path) override { IconPath = path; }
  std::string IconFileOf(const TObjectControl&) override { return {}; }
  int CursorCount = 0;
  std::string IconPath;
};

// A connection whose peer is the test: it hands over `Incoming` and keeps
// what was sent.
class TFakeConnection final : public TTcpConnection {
 public:
  void SetHandlers(TTcpHandlers handlers) override { Handlers = std::move(handlers); }
  void Connect(const std::string& host, std::uint16_t port) override {
    ConnectedTo = host + ":" + std::to_string(port);
    Current = TState::Connected;
    if (Handlers.Connected) Handlers.Connected();
  }
  TState State() const override { return Current; }
  std::string PeerAddress() const override { return "127.0.0.1"; }
  bool Send(std::string_view bytes, std::string& reason) override {
    if (Current != TState::Connected) return false;
    Sent.append(bytes);
    return true;
  }
  std::string Read(std::size_t maximum) override {
    const std::string taken = Incoming.substr(0, maximum);
    Incoming.erase(0, taken.size());
    return taken;
  }
  std::size_t Available() const override { return Incoming.size(); }
  void ResumeReading() override { ++Resumed; }
  void Disconnect() override { Current = TState::Unconnected; }
  void Abort() override { Current = TState::Unconnected; }

  TTcpHandlers Handlers;
  TState Current = TState::Unconnected;
  std::string ConnectedTo, Sent, Incoming;
  int Resumed = 0;
};

// Sockets the test drives by hand; names the test sets.
class TFakeNetwork final : public TNetworkService {
 public:
  void ShowProgress(std::string_view message, std::function<void()>) override { Progress.emplace_back(message); }
  void SetProgressMessage(std::string_view message) override { Progress.emplace_back(message); }
  void SetProgressPosition(int) override {}
  void CloseProgress() override {}
  std::unique_ptr<TTcpConnection> CreateTcpClient() override {
    auto connection = std::make_unique<TFakeConnection>();
    LastClient = connection.get();
    return connection;
  }
  std::unique_ptr<TTcpServer> CreateTcpServer(std::function<void(std::unique_ptr<TTcpConnection>)>) override {
    return nullptr;
  }
  std::optional<std::uint16_t> ServicePort(std::string_view) override { return std::nullopt; }
  std::string LoginName() override { return Login; }
  std::string ComputerName() override { return Computer; }
  std::optional<std::string> FirstIPv4(std::string_view host, int) override {
    if (host == "localhost") return "127.0.0.1";
    return std::nullopt;
  }
  std::vector<std::string> AnnouncedComputers(std::string_view, int) override { return Announced; }

  std::vector<std::string> Progress, Announced;
  std::string Login = "user", Computer = "host";
  TFakeConnection* LastClient = nullptr;
};

// Watches descriptors with poll(); Poll() runs the callbacks of those that
// are ready. Remembers the main window's place.
class TFakeSystemStore final : public TSystemStoreService {
 public:
  std::size_t WatchDescriptor(int descriptor, std::function<void()> ready) override {
    watches_[next_] = {descriptor, std::move(ready)};
    return next_++;
  }
  void UnwatchDescriptor(std::size_t id) override { watches_.erase(id); }
  // Runs the callbacks of the ready descriptors once; true when one ran.
  bool Poll(int milliseconds = 0) {
    std::vector<pollfd> entries;
    std::vector<std::size_t> ids;
    for (const auto& [id, watch] : watches_) {
      entries.push_back({watch.first, POLLIN, 0});
      ids.push_back(id);
    }
    if (entries.empty() || ::poll(entries.data(), entries.size(), milliseconds) <= 0) return false;
    bool ran = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].revents == 0) continue;
      const auto found = watches_.find(ids[i]);
      if (found == watches_.end()) continue;
      const std::function<void()> ready = found->second.second;  // may unwatch itself
      ready();
      ran = true;
    }
    return ran;
  }
  TWindowPlacement MainWindowPlacement() override { return Placement; }
  void SetMainWindowBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override {
    Placement.Left = left;
    Placement.Top = top;
    Placement.Width = width;
    Placement.Height = height;
  }
  void SetMainWindowState(std::int32_t state) override { Placement.State = state; }
  void TerminateApplication() override { ++TerminateRequests; }

  TWindowPlacement Placement{0, 100, 50, 640, 400};
  int TerminateRequests = 0;

 private:
  std::map<std::size_t, std::pair<int, std::function<void()>>> watches_;
  std::size_t next_ = 1;
};

// Answers each stop from a queue of window buttons ('o' 連続実行, 'l'
// 一行毎に実行, 'c' 実行中断; 'o' when the queue is empty) and remembers the
// stops and the logs shown.
class TFakeDebugger final : public TDebugger {
 public:
  bool Show(TEngine& engine, TDebugOccasion occasion) override;
  std::optional<std::string> ShowLog(std::string_view caption, std::string_view text) override {
    Logs.push_back(std::string(caption) + "|" + std::string(text));
    if (LogAnswers.empty()) return std::nullopt;
    auto answer = LogAnswers.front();
    LogAnswers.erase(LogAnswers.begin());
    return answer;
  }

  std::string Buttons;
  std::vector<TDebugOccasion> Occasions;
  std::vector<std::int32_t> Lines;  // CurrentLine at each stop
  std::vector<std::optional<std::string>> LogAnswers;
  std::vector<std::string> Logs;
};

class TFakeHost final : public THost {
 public:
  TGuiService& Gui() override { return FakeGui; }
  TFakeGui FakeGui;
  TSoundService& Sound() override { return FakeSound; }
  // The fake debugger, unless a test puts another in its place.
  TDebugger& Debugger() override { return UseDebugger != nullptr ? *UseDebugger : FakeDebugger; }
  TFakeDebugger FakeDebugger;
  TDebugger* UseDebugger = nullptr;
  TSoundService FakeSound{*this, true};
  TOfficeServices& Office() override { return FakeOffice; }
  TFakeOfficeServices FakeOffice;
  TDrawingService& Drawing() override { return FakeDrawing; }
  TFakeDrawing FakeDrawing;
  void StartScriptTimer(std::int32_t milliseconds) override { TimerInterval = milliseconds; }
  void StopScriptTimer() override { TimerInterval = -1; }
  void ScheduleDeferredFree() override { ++DeferredFreeRequests; }
  std::int32_t TimerInterval = -1;
  int DeferredFreeRequests = 0;
  TDesktopService& Desktop() override { return FakeDesktop; }
  TFakeDesktop FakeDesktop;
  TNetworkService& Network() override { return FakeNetwork; }
  TFakeNetwork FakeNetwork;
  void ShowRuntimeMessage(std::string_view text, std::string_view caption) override {
    RuntimeMessages.emplace_back(text);
  }
  void ShowMessage(std::string_view text, std::string_view) override { Messages.emplace_back(text); }
  void WriteTextOutput(std::string_view text) override { Output.emplace_back(text); }
  TErrorWindowChoice ShowErrorWindow(std::string_view log, bool) override {
    ErrorWindows.emplace_back(log);
    return TErrorWindowChoice::Stop;
  }
  std::shared_ptr<TObjectControl> MainWindowControl() override { return nullptr; }
  TDialogService& Dialogs() override { return FakeDialogs; }
  void SetClipboardText(std::string_view text) override { Clipboard = text; }
  std::string ClipboardText() override { return Clipboard; }
  // The test's stand-in for the event loop.
  std::function<void()> OnProcessEvents;
  void ProcessEvents() override {
    FakeSystemStore.Poll();
    if (OnProcessEvents) OnProcessEvents();
  }
  TSystemStoreService& SystemStore() override { return FakeSystemStore; }
  TFakeSystemStore FakeSystemStore;
  void CloseMainWindow() override { ++CloseRequests; }
  bool IsConsoleMode() const override { return true; }

  std::vector<std::string> RuntimeMessages, Messages, Output, ErrorWindows;
  int CloseRequests = 0;
  std::string Clipboard;
  TFakeDialogs FakeDialogs;
};

inline bool TFakeDebugger::Show(TEngine& engine, TDebugOccasion occasion) {
  TYuraBase& state = engine.State();
  Occasions.push_back(occasion);
  Lines.push_back(state.CurrentLine);
  const char button = Buttons.empty() ? 'o' : Buttons.front();
  if (!Buttons.empty()) Buttons.erase(0, 1);
  if (button == 'c') return true;
  state.LineStop = button == 'l';
  return false;
}

}  // namespace yura
