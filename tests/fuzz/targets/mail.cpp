// Received mail: headers, MIME parts and their codings.
#include "commands/network/mimeparse.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = yura::fuzz::AsText(data, size);
  yura::ParseMail(text);
  yura::DecodeHeaderValue(text.substr(0, 4096));
  yura::LocalMailDate(text.substr(0, 256));
  yura::PlainFileName(text.substr(0, 1024));
  return 0;
}
