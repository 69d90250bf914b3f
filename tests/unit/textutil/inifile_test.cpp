#include "textutil/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"

namespace yura {
namespace {

constexpr std::string_view kSample =
    "; comment before any section\r\n"
    "[Main]\r\n"
    "  Name = \"quoted value\"  \r\n"
    "count=1\r\n"
    "COUNT=2\r\n"
    "; a comment inside\r\n"
    "\r\n"
    "[main]\r\n"
    "second=hidden by the first Main\r\n"
    "[Other]\r\n"
    "single='x'\r\n"
    "half=\"open\r\n";

TEST(IniFileTest, ReadsByTheClassicRules) {
  const TIniFile ini(kSample);
  struct {
    std::string_view Section, Key, Expected;
  } cases[] = {
      {"main", "name", "quoted value"},  // case, blanks and quotes
      {"MAIN", "Count", "1"},            // the first of two keys
      {"Main", "second", ""},            // only the first section of a name
      {" Other ", "single", "x"},        // single quotes too
      {"Other", "half", "\"open"},       // one quote stays
      {"Nothing", "key", ""},           {"Main", "; a comment inside", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.Read(c.Section, c.Key), c.Expected) << c.Section << "/" << c.Key;
  EXPECT_EQ(ini.Read("Nothing", "key", "fallback"), "fallback");
  EXPECT_TRUE(ini.HasSection("OTHER"));
  EXPECT_TRUE(ini.HasValue("main", "COUNT"));
  EXPECT_FALSE(ini.HasValue("Other", "count"));
}

TEST(IniFileTest, DoubleByteNamesCompareAsTheyAre) {
  // ア is 83 41 and ヂ is 83 61: their second bytes differ only as A and a do.
  const TIniFile ini("[ア]\r\nキー=1\r\n[ヂ]\r\nキー=2\r\n");
  EXPECT_EQ(ini.Read("ア", "キー"), "1");
  EXPECT_EQ(ini.Read("ヂ", "キー"), "2");
  EXPECT_FALSE(EqualsIgnoringAsciiCase("ア", "ヂ"));
  EXPECT_TRUE(EqualsIgnoringAsciiCase("aBア", "Abア"));
  EXPECT_EQ(FoldAsciiCase("ABアZ"), "abアz");
}

TEST(IniFileTest, WritingChangesOnlyTheKeysLine) {
  TIniFile ini(kSample);
  ASSERT_TRUE(ini.Write("MAIN", "COUNT", "9"));
  ASSERT_TRUE(ini.Write("main", "new", "added"));
  ASSERT_TRUE(ini.Write("Fresh", "k", "v"));
  EXPECT_EQ(ini.ToText(),
            "; comment before any section\r\n"
            "[Main]\r\n"
            "  Name = \"quoted value\"  \r\n"
            "count=9\r\n"
            "COUNT=2\r\n"
            "new=added\r\n"
            "; a comment inside\r\n"
            "\r\n"
            "[main]\r\n"
            "second=hidden by the first Main\r\n"
            "[Other]\r\n"
            "single='x'\r\n"
            "half=\"open\r\n"
            "[Fresh]\r\n"
            "k=v\r\n");
  EXPECT_EQ(ini.Read("main", "new"), "added");
  EXPECT_EQ(ini.Read("fresh", "K"), "v");
}

TEST(IniFileTest, KeepsTheLineEndsItWasGiven) {
  TIniFile lf("[a]\nx=1\n\n[b]\ny=2");
  ASSERT_TRUE(lf.Write("a", "z", "3"));
  ASSERT_TRUE(lf.Write("b", "y", "4"));
  EXPECT_EQ(lf.ToText(), "[a]\nx=1\nz=3\n\n[b]\ny=4");  // no line end was added after the last line
  ASSERT_TRUE(lf.Write("b", "w", "5"));
  EXPECT_EQ(lf.ToText(), "[a]\nx=1\nz=3\n\n[b]\ny=4\nw=5\n");

  TIniFile empty;
  ASSERT_TRUE(empty.Write("s", "k", "v"));
  EXPECT_EQ(empty.ToText(), "[s]\r\nk=v\r\n");
}

TEST(IniFileTest, RefusesWhatWouldNotReadBack) {
  TIniFile ini("[s]\r\nk=v\r\n");
  const std::string before = ini.ToText();
  struct {
    std::string_view Section, Key, Value;
  } bad[] = {
      {"s", "k", "two\r\nlines"}, {"s", "k", "[injected]\nx"}, {"a]b", "k", "v"}, {"s\n", "k", "v"}, {"s", "", "v"},
      {"s", "  ", "v"},           {"s", "a=b", "v"},           {"s", ";k", "v"},  {"s", "[k", "v"},
  };
  for (const auto& c : bad) EXPECT_FALSE(ini.Write(c.Section, c.Key, c.Value)) << c.Section << "/" << c.Key;
  EXPECT_EQ(ini.ToText(), before);
  // A "]" that is the second byte of a character is no bracket.
  EXPECT_TRUE(ini.Write("\x81]", "k", "v"));
  EXPECT_EQ(ini.Read("\x81]", "k"), "v");
}

TEST(IniFileTest, RemovesEveryLineOfAKey) {
  TIniFile ini("[s]\r\na=1\r\n; kept\r\nA=2\r\nb=3\r\n[t]\r\na=4\r\n");
  EXPECT_TRUE(ini.Remove("S", "a"));
  EXPECT_FALSE(ini.Remove("s", "a"));
  EXPECT_FALSE(ini.Remove("none", "a"));
  EXPECT_EQ(ini.ToText(), "[s]\r\n; kept\r\nb=3\r\n[t]\r\na=4\r\n");
  EXPECT_EQ(ini.Read("s", "b"), "3");
  ASSERT_TRUE(ini.Write("s", "b", "5"));
  EXPECT_EQ(ini.Read("s", "b"), "5");
}

TEST(IniFileTest, HoldsNulBytesAndManySections) {
  constexpr char kWithNul[] = "[s]\r\nk=a\0b\r\n\0=x\r\n";
  const std::string withNul(kWithNul, sizeof kWithNul - 1);
  const TIniFile nul(withNul);
  EXPECT_EQ(nul.Read("s", "k"), std::string("a\0b", 3));
  EXPECT_EQ(nul.ToText(), withNul);

  std::string text;
  for (int i = 0; i < 50000; ++i) text += "[section" + std::to_string(i) + "]\r\nkey=" + std::to_string(i) + "\r\n";
  TIniFile many(text);
  EXPECT_EQ(many.Read("SECTION49999", "key"), "49999");
  EXPECT_EQ(many.Read("section0", "key"), "0");
  ASSERT_TRUE(many.Write("section25000", "other", "x"));
  EXPECT_EQ(many.ToText().size(), text.size() + std::string("other=x\r\n").size());
}

TEST(IniFileTest, SavesByReplacingTheFile) {
  TTempFolder temp;
  const std::string path = temp.Path() + "settings.ini";
  TIniFile ini;
  ASSERT_TRUE(LoadIniFile(path, ini));  // a file that does not exist is empty
  ASSERT_TRUE(ini.Write("s", "k", "v"));
  ASSERT_TRUE(SaveIniFile(path, ini));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text));
  EXPECT_EQ(text, "[s]\r\nk=v\r\n");
  // The file that replaces it keeps its permissions.
  ASSERT_EQ(::chmod(ToNativePath(path).c_str(), 0640), 0);
  ASSERT_TRUE(ini.Write("s", "k", "w"));
  ASSERT_TRUE(SaveIniFile(path, ini));
  struct stat info {};
  ASSERT_EQ(::stat(ToNativePath(path).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing is left beside it, and a folder cannot be read as a file.
  EXPECT_EQ(ListFolder(temp.Path())->size(), 1u);
  EXPECT_FALSE(LoadIniFile(temp.Path(), ini));
  EXPECT_FALSE(SaveIniFile(temp.Path() + "missing/x.ini", ini));
}

}  // namespace
}  // namespace yura
