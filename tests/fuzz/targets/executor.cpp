// The whole-sentence executor: the input runs as a script on the fake host
// at security level high, for at most a short while.
#include "engine_host.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;
  std::string text(yura::fuzz::AsText(data, size));
  try {
    yura::PrepareSource(text);
  } catch (const yura::EPrepareError&) {
    return 0;
  }
  yura::fuzz::TFuzzEngine fuzz;
  const yura::fuzz::TStopTimer stop(fuzz.state, 300);
  try {
    fuzz.state.SourceText = yura::MakeText(std::move(text));
    fuzz.engine.PrepareRun();
    fuzz.state.Cursor = yura::TCursor(fuzz.state.SourceText, 0);
    fuzz.engine.RunScript();
  } catch (const yura::EYura&) {
  } catch (const yura::EPlainError&) {
  }
  return 0;
}
