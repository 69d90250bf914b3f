// The XML reader (XML and HTML modes), and writing the tree back.
#include "commands/xml/xmldoc.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yura::TMXmlDocument document;
  try {
    document.LoadText(yura::fuzz::AsText(data, size));
  } catch (const yura::EMXmlParser&) {
    return 0;
  }
  (void)document.GetText();
  (void)document.ListPaths();
  return 0;
}
