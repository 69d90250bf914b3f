// The system-store service of the desktop program: sockets watched by the Qt
// event loop, and the main window's place.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <map>

#include "core/systemstore.h"

class QSocketNotifier;

namespace yura {

class TQtSystemStore final : public TSystemStoreService {
 public:
  TQtSystemStore() = default;
  ~TQtSystemStore() override;
  TQtSystemStore(const TQtSystemStore&) = delete;
  TQtSystemStore& operator=(const TQtSystemStore&) = delete;

  void SetMainWindow(QWidget* window) { window_ = window; }

  std::size_t WatchDescriptor(int descriptor, std::function<void()> ready) override;
  void UnwatchDescriptor(std::size_t id) override;
  TWindowPlacement MainWindowPlacement() override;
  void SetMainWindowBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;
  void SetMainWindowState(std::int32_t state) override;
  void TerminateApplication() override;

 private:
  QPointer<QWidget> window_;
  std::map<std::size_t, QSocketNotifier*> notifiers_;  // owned
  std::size_t nextId_ = 1;
  std::size_t dispatching_ = 0;  // the watch whose callback runs now
};

}  // namespace yura
