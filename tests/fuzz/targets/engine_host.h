// An engine with the whole vocabulary on the fake host of the unit tests, at
// security level high: every file command is refused, programs and foreign
// functions too, so a fuzzed script can only read and compute. A timer asks
// the run to stop, so that endless loops and long waits end.
#pragma once

#include <signal.h>
#include <time.h>

#include "core/errors.h"
#include "commands/registry/dispatch.h"
#include "engine/calculator.h"
#include "engine/engine.h"
#include "fake_host.h"
#include "source/prepare.h"

namespace yura::fuzz {

class TFuzzEngine {
 public:
  TFuzzEngine() : state(host), engine(state) {
    state.SourceFileName = "fuzz.yrh";
    state.SecurityLevel = 2;
    state.SourceText = MakeText("");
    engine.PrepareRun();
    // Scripts still start at level high, and a started script would be this
    // program again: the start commands take their argument and do nothing.
    for (const int command : kStartCommands)
      engine.Dispatcher().Register(command, [](TEngine& engine, THashNode&) { engine.PopValue(); });
  }

  // 起動, 起動して終了まで待機, エクスプローラーで開く.
  static constexpr int kStartCommands[] = {24, 104, 184};

  TFakeHost host;
  TYuraBase state;
  TEngine engine;
};

// Sets the run's stop request after `milliseconds`, from a signal of its own
// (libFuzzer keeps SIGALRM for its time-outs): every loop of the executor and
// every command that waits looks at it.
class TStopTimer {
 public:
  TStopTimer(TYuraBase& state, int milliseconds) {
    target_ = &state;
    struct sigaction action {};
    action.sa_handler = [](int) {
      if (target_ != nullptr) target_->StopRequested = true;
    };
    ::sigaction(SIGRTMIN, &action, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) return;
    armed_ = true;
    itimerspec when{};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    ::timer_settime(timer_, 0, &when, nullptr);
  }
  ~TStopTimer() {
    if (armed_) ::timer_delete(timer_);
    target_ = nullptr;
  }
  TStopTimer(const TStopTimer&) = delete;
  TStopTimer& operator=(const TStopTimer&) = delete;

 private:
  static inline TYuraBase* volatile target_ = nullptr;
  timer_t timer_{};
  bool armed_ = false;
};

}  // namespace yura::fuzz
