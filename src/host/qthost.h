// The host of the desktop program: message boxes and the error window as Qt
// dialogs, or, in console mode, the standard streams.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "commands/sound/soundservice.h"
#include "core/host.h"
#include "commands/office/qt/qtofficeservices.h"
#include "host/drawing/qtdrawing.h"
#include "host/gui/qtgui.h"
#include "host/qtdebugger.h"
#include "host/qtdesktop.h"
#include "host/qtdialogs.h"
#include "host/qtnetwork.h"
#include "host/qtsystemstore.h"
#include "platform/consoledialogs.h"
#include "platform/ddelink.h"

namespace yura {

class TfrmYura;

class TQtHost final : public THost {
 public:
  explicit TQtHost(bool console);

  void SetMainWindow(TfrmYura* window);

  void ShowRuntimeMessage(std::string_view sjisText, std::string_view sjisCaption) override;
  void ShowMessage(std::string_view sjisText, std::string_view sjisCaption) override;
  void WriteTextOutput(std::string_view sjisText) override;
  std::shared_ptr<TObjectControl> MainWindowControl() override { return mainWindowControl_; }
  TGuiService& Gui() override { return gui_; }
  TSoundService& Sound() override { return *sound_; }
  TDebugger& Debugger() override { return debugger_; }
  TOfficeServices& Office() override { return office_; }
  TDrawingService& Drawing() override { return drawing_; }
  void StartScriptTimer(std::int32_t milliseconds) override;
  void StopScriptTimer() override;
  void ScheduleDeferredFree() override;
  TSystemStoreService& SystemStore() override { return systemStore_; }
  // True while an event source could still run script code: the script timer.
  bool EventSourceArmed() const;
  void EventSourcesChanged() override;
  TQtGui& QtGui() { return gui_; }
  TDialogService& Dialogs() override;
  TDesktopService& Desktop() override { return desktop_; }
  TNetworkService& Network() override { return network_; }
  void SetClipboardText(std::string_view sjisText) override;
  std::string ClipboardText() override;
  TErrorWindowChoice ShowErrorWindow(std::string_view sjisLog, bool offerDebug) override;
  void ProcessEvents() override;
  void CloseMainWindow() override;
  bool IsConsoleMode() const override { return console_; }

  // 0 after a normal end; 1 when the run ended on an error or the start failed.
  int ExitStatus() const { return exitStatus_; }
  void MarkFailed() { exitStatus_ = 1; }

 private:
  bool console_;
  QPointer<QWidget> mainWindow_;
  TfrmYura* frmYura_ = nullptr;
  TQtDialogs qtDialogs_;
  TConsoleDialogs consoleDialogs_;
  TQtDebugger debugger_{*this, console_, consoleDialogs_};
  TQtDesktop desktop_;
  TQtGui gui_;
  TQtNetwork network_;
  TQtOfficeServices office_;
  TQtDrawing drawing_{console_, desktop_};
  std::unique_ptr<QTimer> scriptTimer_;
  std::unique_ptr<QTimer> freeTimer_;
  std::shared_ptr<TObjectControl> mainWindowControl_;
  TQtSystemStore systemStore_;
  // The main window's own DDE topic, "command".
  std::unique_ptr<TDdeServer> mainTopic_;
  int exitStatus_ = 0;
  // Receives the sound output's wake-ups on this thread; the service goes first.
  QObject soundWakeTarget_;
  std::unique_ptr<TSoundService> sound_;
};

// Console mode: YURAHOSI_CONSOLE=1, or no display at all; YURAHOSI_CONSOLE=0
// forces the window.
bool ConsoleModeRequested();
// A window can be shown: the display server named by the environment answers.
bool WindowSystemReachable();

}  // namespace yura
