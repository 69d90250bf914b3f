// The office suite of one run: the helper process the first エクセル起動 or
// ワード起動 starts, shared by the spreadsheet and the word processor, and
// ended with the run (also when it ends on an error). Every request waits a
// bounded time, keeping the windows responsive; a suite that does not answer
// in time is ended and reported.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "commands/office/suiteservice.h"
#include "core/yurabase.h"

namespace yura {

class TEngine;

enum class TSuiteApplication { Spreadsheet, WordProcessor };

struct TSuiteLimits {
  std::uint32_t LaunchMilliseconds = 90'000;  // the suite's own start
  std::uint32_t CallMilliseconds = 120'000;   // one request
};

class TSuiteSession final : public TOwnedState {
 public:
  explicit TSuiteSession(TSuiteLimits limits = {}) : limits_(limits) {}
  // Gives the running session of the state, made on first use.
  static TSuiteSession& Of(TYuraBase& state);

  // Starts the helper and the suite when they do not run yet.
  void EnsureStarted(TEngine& engine, TSuiteApplication application);
  // Raises the application's error unless the helper runs: the suite is
  // not installed, or not started yet.
  void RequireRunning(TEngine& engine, TSuiteApplication application);
  // Runs one request; failures raise the application's error. Nothing when
  // the run was stopped while it waited.
  std::optional<TSuiteReply> Call(TEngine& engine, TSuiteApplication application, TSuiteRequest request);

  // The helper, for the tests.
  void Attach(std::unique_ptr<TSuiteHelper> helper) { helper_ = std::move(helper); }

 private:
  std::optional<TSuiteReply> Exchange(TEngine& engine, TSuiteApplication application, const TSuiteRequest& request,
                                      std::uint32_t limit);

  TSuiteLimits limits_;
  std::unique_ptr<TSuiteHelper> helper_;
};

// The application's error frame with the detail, as a script error.
[[noreturn]] void RaiseSuiteError(TEngine& engine, TSuiteApplication application, std::string_view detail);

}  // namespace yura
