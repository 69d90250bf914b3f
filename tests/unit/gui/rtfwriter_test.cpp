// The RTF of the rich editor: tables, sizes, and text that no reader can
// mistake for control words.
#include "commands/gui/rtfwriter.h"

#include <gtest/gtest.h>

namespace yura {
namespace {

TRtfRun MakeRun(std::string text, std::string face, double points, std::int32_t color, bool bold = false) {
  TRtfRun run;
  run.Text = std::move(text);
  run.Face = std::move(face);
  run.Points = points;
  run.Color = color;
  run.Bold = bold;
  return run;
}

TEST(RtfWriterTest, TablesHoldEachFaceAndColourOnceInOrderOfUse) {
  const std::string rtf = WriteRtf({{MakeRun("a", "F", 10.5, 0x0000FF, true), MakeRun("b", "G", 12, 0)},
                                    {MakeRun("c", "F", 12, 0x0000FF)}});
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg932", 0), 0u);
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset128 F;}{\\f1\\fnil\\fcharset128 G;}}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"), std::string::npos);
  EXPECT_NE(rtf.find("\\plain\\f0\\fs21\\cf1\\b a\\plain\\f1\\fs24\\cf2 b\\par\r\n\\pard\\plain\\f0\\fs24\\cf1 c"),
            std::string::npos);
  EXPECT_EQ(rtf.substr(rtf.size() - 9), "\\par\r\n}\r\n");
}

// Both bytes of a double-byte character are escaped, so a trail byte 0x5C
// (表) or 0x7B/0x7D never acts as RTF syntax.
TEST(RtfWriterTest, TextIsEscaped) {
  struct TCase {
    std::string Text;
    std::string Written;
  };
  const TCase cases[] = {
      {"表", "\\'95\\'5c"},
      {"{a}\\", "\\{a\\}\\\\"},
      {"x\ty", "x\\tab y"},
      {"1\r\n2\n3", "1\\line 2\\line 3"},
      {"\xB1", "\\'b1"},  // a half-width katakana byte
  };
  for (const TCase& c : cases) {
    const std::string rtf = WriteRtf({{MakeRun(c.Text, "F", 12, 0)}});
    EXPECT_NE(rtf.find("\\cf1 " + c.Written + "\\par"), std::string::npos) << c.Written;
  }
}

TEST(RtfWriterTest, EmptyTextIsStillADocument) {
  const std::string rtf = WriteRtf({});
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset128 ;}}"), std::string::npos);
  EXPECT_EQ(rtf.back(), '\n');
}

}  // namespace
}  // namespace yura
