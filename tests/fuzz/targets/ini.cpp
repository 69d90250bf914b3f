// INI files: reading, every section and key, and writing back.
#include "fuzz_input.h"
#include "textutil/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = yura::fuzz::Pieces(yura::fuzz::AsText(data, size), 3);
  yura::TIniFile ini(pieces[0]);
  (void)ini.Read(pieces[1], pieces[2]);
  ini.Write(pieces[1], pieces[2], pieces[0].substr(0, 64));
  ini.Remove(pieces[1], pieces[2]);
  (void)ini.ToText();
  return 0;
}
