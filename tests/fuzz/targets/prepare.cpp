// Source preparation and the scanner: a prepared text is walked word by
// word with the scanner's readers, as the executor reads it.
#include "fuzz_input.h"
#include "source/cursor.h"
#include "source/prepare.h"
#include "source/scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(yura::fuzz::AsText(data, size));
  try {
    yura::PrepareSource(text);
  } catch (const yura::EPrepareError&) {
    return 0;
  }
  yura::TCursor cursor(yura::MakeText(std::move(text)), 0);
  while (!cursor.AtEnd()) {
    const std::size_t before = cursor.Pos;
    yura::SkipSeparators(cursor);
    if (cursor.AtEnd()) break;
    try {
      switch (cursor.Peek()) {
        case '"': yura::ReadStringLiteral(cursor); break;
        case '(': yura::ReadParenthesized(cursor); break;
        default:
          if (yura::IsDigit(cursor.Peek()))
            yura::ReadNumber(cursor);
          else if (yura::ReadWord(cursor).empty())
            yura::ReadChar(cursor);
      }
    } catch (const yura::EScanError&) {
      yura::ReadChar(cursor);
    }
    if (cursor.Pos == before) yura::ReadChar(cursor);
  }
  return 0;
}
