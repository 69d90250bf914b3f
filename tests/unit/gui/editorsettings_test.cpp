// The editor settings as key=value lines and as INI sections.
#include "commands/gui/editorsettings.h"

#include <gtest/gtest.h>

#include "textutil/inifile.h"

namespace yura {
namespace {

TEST(EditorSettingsTest, LinesChangeOnlyWhatTheyReadWell) {
  TEditorSettings settings;
  for (const char* line : {"FontName=IPAゴシック", "yurafontsize=14", "Color=#FF0000", "BackColor=65280",
                           "TabWidth=4", "LineNumbers=1", "WordWrap=2", "TabWidth=0", "TabWidth=x",
                           "FontSize=-3", "Color=#GG0000", "Unknown=1", "no equals sign", "=1"})
    ApplyEditorSettingLine(settings, line);
  EXPECT_EQ(settings.FontFace, "IPAゴシック");
  EXPECT_EQ(settings.FontPoints, 14);
  EXPECT_EQ(settings.TextColor, 0x0000FF);
  EXPECT_EQ(settings.BackColor, 0x00FF00);
  EXPECT_EQ(settings.TabWidth, 4);
  EXPECT_TRUE(settings.LineNumbers);
  EXPECT_TRUE(settings.WordWrap);
}

// Each editor has its own section; reading keeps what a section lacks, and
// writing keeps the other sections of the file.
TEST(EditorSettingsTest, SectionsPerEditor) {
  TIniFile file("[other]\r\nkey=1\r\n[E1]\r\nyuraTabWidth=2\r\n");
  TEditorSettings first;
  first.FontFace = "A";
  ReadEditorSettings(file, "E1", first);
  EXPECT_EQ(first.TabWidth, 2);
  EXPECT_EQ(first.FontFace, "A");
  first.TabWidth = 6;
  first.BackColor = 0x112233;
  WriteEditorSettings(file, "E2", first);
  TEditorSettings second;
  ReadEditorSettings(TIniFile(file.ToText()), "E2", second);
  EXPECT_EQ(second.TabWidth, 6);
  EXPECT_EQ(second.BackColor, 0x112233);
  EXPECT_EQ(file.Read("E2", "yuraBackColor"), "#332211");
  EXPECT_EQ(file.Read("other", "key"), "1");
  EXPECT_EQ(file.Read("E1", "yuraTabWidth"), "2");
}

}  // namespace
}  // namespace yura
