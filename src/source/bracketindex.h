// Where each "(" of a large text closes, found in one pass over the text, so
// that deeply nested blocks are not scanned again at every level.
#pragma once

#include <cstddef>
#include <optional>

#include "source/cursor.h"

namespace yura {

// The position of the ")" that closes the "(" at `open` in the cursor's text,
// read with the rules of ReadParenthesized (literals taken whole, double-byte
// characters stepped over); nothing when the text is small, borrowed, or the
// pair does not close before the cursor's end (the caller then scans).
std::optional<std::size_t> IndexedClosingParenthesis(const TCursor& cursor, std::size_t open);

}  // namespace yura
