// The CSV table reader and the condition language of 表条件抽出: a table,
// NUL, a condition.
#include "commands/tables/condition.h"
#include "commands/tables/csv.h"
#include "core/errors.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = yura::fuzz::Pieces(yura::fuzz::AsText(data, size), 2);
  yura::TCsvTable table(pieces[0]);
  (void)table.ToCsv();
  if (table.RowCount() > 0 && table.RowCount() < 2000) {
    try {
      yura::SelectRows(table, pieces[1]);
    } catch (const yura::EPlainError&) {
    }
  }
  return 0;
}
