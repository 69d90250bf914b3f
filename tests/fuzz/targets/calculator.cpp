// The calculator: one formula, evaluated by an engine on the fake host.
#include "engine_host.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static yura::fuzz::TFuzzEngine* fuzz = new yura::fuzz::TFuzzEngine();
  fuzz->state.ErrorLog.Clear();
  try {
    fuzz->engine.Calc().CalculateText(yura::fuzz::AsText(data, size));
  } catch (const yura::EYura&) {
  } catch (const yura::EPlainError&) {
  }
  return 0;
}
