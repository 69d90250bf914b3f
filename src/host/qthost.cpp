#include "host/qthost.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>

#include "commands/sysstore/dderequests.h"
#include "engine/events.h"
#include "host/errorwindow.h"
#include "host/mainwindow.h"
#include "host/messages.h"
#include "platform/console.h"
#include "platform/qtext.h"
#include "platform/x11desktop.h"

namespace yura {

bool ConsoleModeRequested() {
  const char* forced = std::getenv("YURAHOSI_CONSOLE");
  if (forced != nullptr && std::string_view(forced) == "1") return true;
  if (forced != nullptr && std::string_view(forced) == "0") return false;
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

bool WindowSystemReachable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string_view chosen = platform != nullptr ? platform : "";
  // Other platforms (offscreen, vnc, ...) need no display server.
  if (!chosen.empty() && !chosen.starts_with("xcb") && !chosen.starts_with("wayland")) return true;
  if (!chosen.starts_with("wayland") && TX11Desktop::Open() != nullptr) return true;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (chosen.starts_with("xcb") || wayland == nullptr || *wayland == '\0') return false;
  std::string socket = wayland;
  if (socket[0] != '/') {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir == nullptr) return false;
    socket = std::string(runtimeDir) + "/" + socket;
  }
  std::error_code error;
  return std::filesystem::exists(socket, error);
}

TQtHost::TQtHost(bool console)
    : console_(console), network_(console), sound_(std::make_unique<TSoundService>(*this, console)) {
  gui_.SetConsoleMode(console);
  // The output calls from its own thread; what ended is looked at on this one.
  sound_->SetWakeUp([this] {
    QMetaObject::invokeMethod(
        &soundWakeTarget_,
        [this] {
          if (mainWindow_ && frmYura_ != nullptr) sound_->Poll(frmYura_->Engine());
        },
        Qt::QueuedConnection);
  });
}

void TQtHost::SetMainWindow(TfrmYura* window) {
  mainWindow_ = window;
  frmYura_ = window;
  qtDialogs_.SetOwner(window);
  debugger_.SetOwner(window);
  network_.SetOwner(window);
  drawing_.SetMainWindow(window);
  mainWindowControl_ = window != nullptr ? gui_.AttachMainWindow(window) : nullptr;
  systemStore_.SetMainWindow(window);
  mainTopic_.reset();
  if (window == nullptr) return;
  // Requests come from the event loop, once the window has its engine.
  mainTopic_ = std::make_unique<TDdeServer>(systemStore_);
  mainTopic_->Listen(OwnDdeServiceName(), kMainTopic, [this](std::string request) {
    if (frmYura_ != nullptr) ServeMainTopicRequest(frmYura_->Engine(), request);
  });
}

TDialogService& TQtHost::Dialogs() {
  if (console_) return consoleDialogs_;
  return qtDialogs_;
}

void TQtHost::SetClipboardText(std::string_view sjisText) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQString(sjisText));
}

std::string TQtHost::ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? FromQString(clipboard->text()) : std::string();
}

void TQtHost::ShowRuntimeMessage(std::string_view sjisText, std::string_view sjisCaption) {
  if (console_) {
    WriteConsoleText(TConsoleStream::Error, sjisText, true);
    return;
  }
  const QString caption = ToQString(sjisCaption.empty() ? kMainWindowTitle : sjisCaption);
  if (sjisCaption.empty())
    QMessageBox::information(mainWindow_, caption, ToDisplayQString(sjisText));
  else
    QMessageBox::warning(mainWindow_, caption, ToDisplayQString(sjisText));
}

void TQtHost::ShowMessage(std::string_view sjisText, std::string_view sjisCaption) {
  if (console_) {
    WriteConsoleText(TConsoleStream::Output, sjisText, true);
    return;
  }
  QMessageBox::information(mainWindow_, ToQString(sjisCaption.empty() ? kMainWindowTitle : sjisCaption),
                           ToDisplayQString(sjisText));
}

void TQtHost::WriteTextOutput(std::string_view sjisText) {
  if (console_) WriteConsoleText(TConsoleStream::Output, sjisText, true);
}

TErrorWindowChoice TQtHost::ShowErrorWindow(std::string_view sjisLog, bool offerDebug) {
  if (console_) {
    // The log ends in a line end already. The run ends here, unless it was
    // started for debugging: then the debugger's console form takes over.
    const bool endsInLineEnd = !sjisLog.empty() && (sjisLog.back() == '\n' || sjisLog.back() == '\r');
    WriteConsoleText(TConsoleStream::Error, sjisLog, !endsInLineEnd);
    if (offerDebug) return TErrorWindowChoice::Debug;
    MarkFailed();
    return TErrorWindowChoice::Stop;
  }
  const bool onTop = mainWindow_ && (mainWindow_->windowFlags() & Qt::WindowStaysOnTopHint);
  if (onTop) {
    mainWindow_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    mainWindow_->show();
  }
  TfrmError window(mainWindow_, ToDisplayQString(sjisLog), offerDebug);
  const TErrorWindowChoice choice = window.Choose();
  if (onTop && mainWindow_) {
    mainWindow_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    mainWindow_->show();
  }
  if (choice == TErrorWindowChoice::Stop) MarkFailed();
  return choice;
}

void TQtHost::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TQtHost::CloseMainWindow() {
  if (mainWindow_) mainWindow_->close();
}

void TQtHost::StartScriptTimer(std::int32_t milliseconds) {
  if (!scriptTimer_) {
    scriptTimer_ = std::make_unique<QTimer>();
    scriptTimer_->setSingleShot(true);
    QObject::connect(scriptTimer_.get(), &QTimer::timeout, scriptTimer_.get(), [this] {
      if (frmYura_ != nullptr) frmYura_->ScriptTimerTick();
    });
  }
  scriptTimer_->start(milliseconds);
}

void TQtHost::StopScriptTimer() {
  if (scriptTimer_) scriptTimer_->stop();
}

bool TQtHost::EventSourceArmed() const {
  return (scriptTimer_ && scriptTimer_->isActive()) || EventSources().AnyArmed();
}

void TQtHost::EventSourcesChanged() {
  // Checked from the event loop, never inside the command or event that said so.
  QTimer::singleShot(0, frmYura_, [this] {
    if (frmYura_ != nullptr) frmYura_->CloseWhenNothingCanHappen();
  });
}

void TQtHost::ScheduleDeferredFree() {
  if (!freeTimer_) {
    freeTimer_ = std::make_unique<QTimer>();
    freeTimer_->setSingleShot(true);
    freeTimer_->setInterval(1);
    QObject::connect(freeTimer_.get(), &QTimer::timeout, freeTimer_.get(), [this] {
      if (frmYura_ != nullptr) frmYura_->Engine().Events().FreeDestroyedObjects();
    });
  }
  freeTimer_->start();
}

}  // namespace yura
