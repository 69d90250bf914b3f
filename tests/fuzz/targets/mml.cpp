// The MML compiler of MML演奏.
#include <string>

#include "commands/sound/mml.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  std::string smf, error;
  yura::CompileMml(yura::fuzz::AsText(data, size), smf, error);
  return 0;
}
