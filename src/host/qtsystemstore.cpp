#include "host/qtsystemstore.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <exception>

namespace yura {

TQtSystemStore::~TQtSystemStore() {
  for (auto& [id, notifier] : notifiers_) delete notifier;
}

std::size_t TQtSystemStore::WatchDescriptor(int descriptor, std::function<void()> ready) {
  const std::size_t id = nextId_++;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, id, ready = std::move(ready)] {
    const std::size_t outer = dispatching_;
    dispatching_ = id;
    // Nothing may leave an event handler of the toolkit as an exception.
    try {
      ready();
    } catch (const std::exception&) {
    }
    dispatching_ = outer;
  });
  notifiers_.emplace(id, notifier);
  return id;
}

void TQtSystemStore::UnwatchDescriptor(std::size_t id) {
  const auto found = notifiers_.find(id);
  if (found == notifiers_.end()) return;
  QSocketNotifier* notifier = found->second;
  notifiers_.erase(found);
  notifier->setEnabled(false);
  // The callback that runs now lives in the notifier's connection.
  if (id == dispatching_)
    notifier->deleteLater();
  else
    delete notifier;
}

namespace {

// The frame around the client area (none before the window is shown).
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

TWindowPlacement TQtSystemStore::MainWindowPlacement() {
  if (!window_) return {};
  TWindowPlacement place;
  place.State = window_->isMinimized() ? 1 : (window_->isMaximized() ? 2 : 0);
  QRect normal = window_->normalGeometry();
  if (normal.isEmpty()) normal = window_->geometry();
  const QMargins frame = FrameMargins(*window_);
  place.Left = normal.left() - frame.left();
  place.Top = normal.top() - frame.top();
  place.Width = normal.width() + frame.left() + frame.right();
  place.Height = normal.height() + frame.top() + frame.bottom();
  return place;
}

void TQtSystemStore::SetMainWindowBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  if (!window_) return;
  const Qt::WindowStates states = window_->windowState();
  const QMargins frame = FrameMargins(*window_);
  // The bounds are those of the normal window; its state comes back after.
  if (states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
    window_->setWindowState(Qt::WindowNoState);
  window_->move(left, top);
  window_->resize(std::max(1, width - frame.left() - frame.right()),
                  std::max(1, height - frame.top() - frame.bottom()));
  if (states != Qt::WindowNoState) window_->setWindowState(states);
}

void TQtSystemStore::SetMainWindowState(std::int32_t state) {
  if (!window_ || state < 0 || state > 2) return;
  static constexpr Qt::WindowState kStates[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
  window_->setWindowState(kStates[state]);
}

void TQtSystemStore::TerminateApplication() { QCoreApplication::quit(); }

}  // namespace yura
