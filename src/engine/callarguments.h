// The argument lists of call forms (name(a, b-1)), learnt once per text. The
// first reading of a list records what it pushes; a list made only of
// written words and formulas is replayed from that record afterwards, each
// formula run from its compiled program, without reading the list again.
// A call form inside a formula is read from a text made anew at each
// calculation, so the lists are known by their text, not by their place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/hash.h"

namespace yura {

class TEngine;
class TExecutor;
class TFormulaProgram;

class TCallArguments {
 public:
  TCallArguments(TEngine& engine, TExecutor& executor);
  ~TCallArguments();
  TCallArguments(const TCallArguments&) = delete;
  TCallArguments& operator=(const TCallArguments&) = delete;

  // Pushes the arguments of the list whose text (between the parentheses)
  // is `inner`, in order.
  void Push(std::string_view inner);

 private:
  struct TStep {
    std::string Text;  // the word pushed, or the formula calculated
    bool Calculated = false;
    std::shared_ptr<TFormulaProgram> Program;  // the formula's, when it is plain
  };
  using TPlan = std::vector<TStep>;
  class TRecorder;

  void Replay(const TPlan& plan);

  static constexpr std::size_t kMaxPlans = 4096;
  static constexpr std::size_t kMaxListLength = 256;

  TEngine& engine_;
  TExecutor& executor_;
  const bool enabled_;
  // Lists that depend on more than their text keep no plan. A plan is held
  // while it runs: its formulas may run labels that learn other lists.
  std::unordered_map<std::string, std::shared_ptr<const TPlan>, TTextHash, std::equal_to<>> plans_;
};

}  // namespace yura
