// Rich text as an RTF file that word processors open: a font table, a
// colour table, sizes in half-points, and the Shift_JIS text in \'hh escapes
// under \ansicpg932.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yura {

// A stretch of text in one format (Shift_JIS; a line end inside a paragraph
// is LF).
struct TRtfRun {
  std::string Text;
  std::string Face;  // Shift_JIS
  double Points = 12;
  std::int32_t Color = 0;  // red in the low byte
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

using TRtfParagraph = std::vector<TRtfRun>;

std::string WriteRtf(const std::vector<TRtfParagraph>& paragraphs);

}  // namespace yura
