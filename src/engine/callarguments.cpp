#include "engine/callarguments.h"

#include "engine/calculator.h"
#include "engine/engine.h"
#include "engine/executor.h"
#include "engine/formulacache.h"
#include "engine/numbers.h"
#include "engine/placecache.h"
#include "source/scanner.h"

namespace yura {

// Passes every request of the argument-list reader on to the executor and
// notes what was pushed. A list whose reading asks for anything but
// calculations and pushes (a value, a term, an element, a nested call, the
// argument before, a line end) depends on more than its text, and is not
// replayed.
class TCallArguments::TRecorder final : public TEvaluatorHook {
 public:
  TRecorder(TExecutor& executor, TPlan& plan) : executor_(executor), plan_(plan) {}

  bool Replayable() const { return replayable_; }

  void PassLineEnd(TCursor& cursor) override {
    replayable_ = false;
    executor_.PassLineEnd(cursor);
  }
  std::string EvalTermAt(TCursor& cursor) override {
    replayable_ = false;
    return executor_.EvalTermAt(cursor);
  }
  std::string EvalValue(std::string_view text) override {
    replayable_ = false;
    return executor_.EvalValue(text);
  }
  std::string Calculate(std::string_view formula) override {
    pendingFormula_.assign(formula);
    calculated_ = true;
    return executor_.Calculate(formula);
  }
  bool LastWasString() const override { return executor_.LastWasString(); }
  std::string TableElementAt(std::string_view name, TCursor& cursor) override {
    replayable_ = false;
    return executor_.TableElementAt(name, cursor);
  }
  void CallFormAndPush(std::string_view name, TCursor& cursor) override {
    replayable_ = false;
    executor_.CallFormAndPush(name, cursor);
  }
  void PushArgument(std::string text) override {
    if (calculated_)
      plan_.push_back({std::move(pendingFormula_), true, nullptr});
    else
      plan_.push_back({text, false, nullptr});
    calculated_ = false;
    executor_.PushArgument(std::move(text));
  }
  std::string PopArgument() override {
    replayable_ = false;
    return executor_.PopArgument();
  }

 private:
  TExecutor& executor_;
  TPlan& plan_;
  std::string pendingFormula_;
  bool calculated_ = false;
  bool replayable_ = true;
};

TCallArguments::TCallArguments(TEngine& engine, TExecutor& executor)
    : engine_(engine), executor_(executor), enabled_(CachesEnabledByEnvironment()) {}

TCallArguments::~TCallArguments() = default;

void TCallArguments::Push(std::string_view inner) {
  if (inner.empty()) return;
  // A parenthesised value in a list may take the word after it along.
  if (!enabled_ || inner.size() > kMaxListLength || inner.find('(') != std::string_view::npos) {
    ParseArgumentList(inner, executor_);
    return;
  }
  if (const auto found = plans_.find(inner); found != plans_.end()) {
    if (const std::shared_ptr<const TPlan> plan = found->second) {
      Replay(*plan);
    } else {
      ParseArgumentList(inner, executor_);
    }
    return;
  }
  std::string text(inner);
  auto plan = std::make_shared<TPlan>();
  TRecorder recorder(executor_, *plan);
  ParseArgumentList(text, recorder);
  if (recorder.Replayable()) {
    TFormulaCache& formulas = engine_.Calc().Formulas();
    for (TStep& step : *plan)
      if (step.Calculated) step.Program = formulas.ProgramFor(step.Text);
  } else {
    plan.reset();
  }
  // Lists still in use are learnt again soon.
  if (plans_.size() >= kMaxPlans) plans_.clear();
  plans_.emplace(std::move(text), std::move(plan));
}

void TCallArguments::Replay(const TPlan& plan) {
  TFormulaCache& formulas = engine_.Calc().Formulas();
  for (const TStep& step : plan) {
    if (!step.Calculated) {
      executor_.PushArgument(step.Text);
      continue;
    }
    if (step.Program) {
      if (const auto number = formulas.Run(*step.Program, false)) {
        engine_.State().LastType = kTagNumber;
        executor_.PushArgument(NumberText(*number));
        continue;
      }
    }
    const std::string value = executor_.Calculate(step.Text);
    executor_.PushArgument(executor_.LastWasString() ? QuoteValue(value) : value);
  }
}

}  // namespace yura
