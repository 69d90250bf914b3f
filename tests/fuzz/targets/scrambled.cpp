// The scrambled-file reader (files written by 暗号化して保存).
#include <string>

#include "fuzz_input.h"
#include "packed/cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(yura::fuzz::AsText(data, size));
  yura::ReadScrambledFile(bytes);
  if (const auto made = yura::MakeScrambledFile(bytes)) {
    const auto back = yura::ReadScrambledFile(*made);
    if (!back || *back != bytes) __builtin_trap();
  }
  return 0;
}
