// The archives' option language (圧縮オプション, 解凍オプション).
#include "commands/archive/options.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const yura::TArchiverOptions options = yura::TArchiverOptions::Parse(yura::fuzz::AsText(data, size));
  (void)options.CommandLineSwitches();
  return 0;
}
