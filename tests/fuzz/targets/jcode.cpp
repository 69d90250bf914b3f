// Japanese code conversion: detection, every conversion and the mail
// header codings.
#include "fuzz_input.h"
#include "textutil/jcode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = yura::fuzz::AsText(data, size);
  const int detected = yura::DetectJCode(text);
  for (const int to : {yura::jcJisNew, yura::jcEuc, yura::jcSjis}) yura::ConvertJCode(text, detected, to);
  yura::JisToSjis(text);
  yura::EucToSjis(text);
  yura::SjisToJis(yura::JisToSjis(text));
  yura::SjisToEuc(text);
  yura::EucToJis(text);
  yura::DecodeMailHeader(text);
  yura::EncodeMailHeader(text);
  yura::CutMbxMessage(text);
  return 0;
}
