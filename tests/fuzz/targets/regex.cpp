// The regular-expression bridge: an operator (m//, s///, tr///, or a bare
// pattern completed to m//), NUL, a subject.
#include "commands/regex/regexengine.h"
#include "commands/regex/regexoperator.h"
#include "core/errors.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = yura::fuzz::Pieces(yura::fuzz::AsText(data, size), 2);
  if (pieces[0].size() > 512 || pieces[1].size() > 4096) return 0;
  yura::TRegexEngine engine;
  std::string subject(pieces[1]);
  try {
    const std::string op = yura::MatchOperatorFor(pieces[0]);
    engine.Match(op, subject);
    engine.ResultLines();
    engine.Split(op, subject);
    engine.Substitute(pieces[0], subject);
    engine.Translate(pieces[0], subject);
  } catch (const std::exception&) {
  }
  return 0;
}
