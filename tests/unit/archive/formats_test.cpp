#include "commands/archive/formats.h"

#include <gtest/gtest.h>

namespace yura {
namespace {

TEST(ArchiveFormats, ExtensionChoosesTheType) {
  struct TCase {
    const char* Name;
    TArchiverType Type;
  };
  const TCase cases[] = {
      {"a.lzh", TArchiverType::atLha},         {"C:\\W\\A.LZH", TArchiverType::atLha},
      {"a.jar", TArchiverType::atZip},         {"a.Zip", TArchiverType::atZip},
      {"a.tar.gz", TArchiverType::atTgz},      {"a.taz", TArchiverType::atTgz},
      {"a.Z", TArchiverType::atTgz},           {"a.tar.bz2", TArchiverType::atBZ2},
      {"a.deb", TArchiverType::atTar},         {"a.cpio", TArchiverType::atTar},
      {"a.7z", TArchiverType::at7z},           {"a.rar", TArchiverType::atRar},
      {"a.arj", TArchiverType::atArj},         {"a.cab", TArchiverType::atCab},
      {"a.gza", TArchiverType::atBga},         {"a.bza", TArchiverType::atBga},
      {"x.gca", TArchiverType::atGCA},         {"setup.EXE", TArchiverType::atAutoDetect},
      {"x.dat", TArchiverType::atNone},        {"noextension", TArchiverType::atNone},
      // The extension belongs to the last component only.
      {"dir.zip/file", TArchiverType::atNone}, {"dir.zip\\file", TArchiverType::atNone},
      // 表 ends in the byte 0x5C: it is a character, not a separator.
      {"\x95\x5C.zip", TArchiverType::atZip},  {"a.zip\x95\x5C", TArchiverType::atNone},
  };
  for (const TCase& test : cases) EXPECT_EQ(TypeFromExtension(test.Name), test.Type) << test.Name;
}

TEST(ArchiveFormats, WhatEachTypeCanDo) {
  EXPECT_FALSE(HasArchiver(TArchiverType::atGCA));
  EXPECT_TRUE(HasArchiver(TArchiverType::atArj));
  EXPECT_EQ(PackKindOf(TArchiverType::atLha), TPackKind::Lzh);
  EXPECT_EQ(PackKindOf(TArchiverType::atCab), TPackKind::Unsupported);
  EXPECT_EQ(PackKindOf(TArchiverType::atRar), TPackKind::Unsupported);
  EXPECT_EQ(MissingLibraryFor(TArchiverType::atBga).Library, "BGA32.DLL");
  EXPECT_TRUE(MissingLibraryFor(TArchiverType::atArj).Library.empty());
}

}  // namespace
}  // namespace yura
