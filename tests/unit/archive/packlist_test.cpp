#include "commands/archive/packlist.h"

#include <gtest/gtest.h>

#include "archive_test_folder.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

namespace yura {
namespace {

std::vector<std::string> EntryNames(const std::vector<TPackItem>& items) {
  std::vector<std::string> names;
  for (const TPackItem& item : items) names.push_back(item.EntryName);
  return names;
}

TEST(PackList, BaseFolderIsCommonToEveryName) {
  // The base taken from the longest name alone would leave a.txt outside.
  EXPECT_EQ(CommonBaseFolder({"/d/a.txt", "/d/sub/bb.txt"}), "/d/");
  EXPECT_EQ(CommonBaseFolder({"/d/sub/bb.txt", "/e.txt", "/d/a.txt"}), "/");
  EXPECT_EQ(CommonBaseFolder({"/d/sub/x", "/d/subway/y"}), "/d/");
  EXPECT_EQ(CommonBaseFolder({"\\d\\sub\\x", "/d/sub/y"}), "/d/sub/");
}

class PackListExpansion : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("top.txt", "t");
    folder_.Write("top.csv", "c");
    folder_.Write(".hidden.txt", "h");
    folder_.Write("sub/deep.txt", "d");
    folder_.Write("sub/top.txt", "again");
    folder_.Write("sub/inner/x.bin", "x");
    std::filesystem::create_directories(folder_.Path() / "sub/empty");
    base_ = FromNativePath(folder_.Path().string()) + "/";
  }

  std::vector<std::string> Expand(std::vector<std::string> names, const char* options,
                                   const std::string& excluded = "") {
    for (std::string& name : names) name = base_ + name;
    return EntryNames(ExpandPackList(names, TArchiverOptions::Parse(options), excluded));
  }

  TArchiveTestFolder folder_;
  std::string base_;
};

TEST_F(PackListExpansion, OptionsDecideWhatIsTaken) {
  using TNames = std::vector<std::string>;
  // Without recursion a mask matches the files of its folder only; hidden
  // files come with a1.
  EXPECT_EQ(Expand({"*.txt"}, "-r0"), (TNames{"top.txt"}));
  EXPECT_EQ(Expand({"*.txt"}, "-r0 -a1"), (TNames{".hidden.txt", "top.txt"}));
  // r1: the folders below are searched with the same mask.
  EXPECT_EQ(Expand({"*.txt"}, "-r1"), (TNames{"sub/deep.txt", "sub/top.txt", "top.txt"}));
  // A plain name is searched below too unless p1 asks for the exact path.
  EXPECT_EQ(Expand({"top.txt"}, "-r1"), (TNames{"sub/top.txt", "top.txt"}));
  EXPECT_EQ(Expand({"top.txt"}, "-r1 -p1"), (TNames{"top.txt"}));
  // r2: a folder brings itself, its folders (empty ones too) and its files.
  EXPECT_EQ(Expand({"sub"}, "-r2 -p1"),
            (TNames{"sub/", "sub/deep.txt", "sub/empty/", "sub/inner/", "sub/inner/x.bin", "sub/top.txt"}));
  // Without r2 a folder name matches no file.
  EXPECT_EQ(Expand({"sub"}, "-r0"), TNames{});
}

TEST_F(PackListExpansion, NamesOfDifferentDepthsAreAllKept) {
  EXPECT_EQ(Expand({"top.csv", "sub/inner/x.bin"}, "-r0"), (std::vector<std::string>{"sub/inner/x.bin", "top.csv"}));
}

TEST_F(PackListExpansion, RepeatsAndTheArchiveItselfAreLeftOut) {
  EXPECT_EQ(Expand({"top.csv", "*.csv", "top.*"}, "-r0", base_ + "top.txt"), (std::vector<std::string>{"top.csv"}));
}

TEST_F(PackListExpansion, NoNamesMeansEveryFileOfTheCurrentFolder) {
  const std::string previous = CurrentFolder();
  ASSERT_TRUE(ChangeCurrentFolder(base_ + "sub/inner"));
  const std::vector<TPackItem> items = ExpandPackList({}, TArchiverOptions::Parse("-r0"), "");
  ChangeCurrentFolder(previous);
  EXPECT_EQ(EntryNames(items), (std::vector<std::string>{"x.bin"}));
}

}  // namespace
}  // namespace yura
