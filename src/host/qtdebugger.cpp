#include "host/qtdebugger.h"

#include "host/debugwindow.h"
#include "host/dialogwindows.h"
#include "host/qthost.h"
#include "platform/qtext.h"

namespace yura {

TQtDebugger::TQtDebugger(TQtHost& host, bool console, TDialogService& consoleDialogs)
    : host_(host), console_(console), consoleDebugger_(consoleDialogs) {}

TQtDebugger::~TQtDebugger() { delete window_.data(); }

bool TQtDebugger::Show(TEngine& engine, TDebugOccasion occasion) {
  // A stop inside code that runs while the window is open (an end handler)
  // cannot open it a second time.
  if (showing_) return false;
  showing_ = true;
  bool aborted = false;
  if (console_) {
    aborted = consoleDebugger_.Show(engine, occasion);
  } else {
    if (!window_) window_ = new TfrmDebug(owner_);
    aborted = window_->Execute(engine);
  }
  showing_ = false;
  // Ending the program at an error leaves the status of a run that failed.
  if (aborted && occasion == TDebugOccasion::ErrorWindow) host_.MarkFailed();
  return aborted;
}

std::optional<std::string> TQtDebugger::ShowLog(std::string_view caption, std::string_view text) {
  if (console_) return consoleDebugger_.ShowLog(caption, text);
  TfrmMemoDialog memo(owner_, ToQString(text), DebugMemoFont(12));
  memo.setWindowTitle(ToQString(caption));
  memo.exec();
  if (memo.Cancelled()) return std::nullopt;
  return FromQString(memo.Result());
}

}  // namespace yura
