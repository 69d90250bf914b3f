// The wildcard matcher: a text, NUL, a pattern.
#include "fuzz_input.h"
#include "textutil/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = yura::fuzz::Pieces(yura::fuzz::AsText(data, size), 2);
  try {
    yura::WildcardMatch(pieces[0], pieces[1]);
    yura::WildcardPrefixMatch(pieces[0], pieces[1]);
  } catch (const yura::EWildcardError&) {
  }
  return 0;
}
