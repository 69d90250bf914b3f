#include "commands/archive/lh5encoder.h"
#include "commands/archive/lzhwriter.h"
#include "commands/archive/packwriter.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "archive_test_folder.h"
#include "commands/archive/libarchivesupport.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace yura {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 engine(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(engine() & 0xFF);
  return bytes;
}

// Text-like data: words drawn with skewed odds, so there are matches at every
// distance and long runs of blocks.
std::string WordyBytes(std::size_t size, unsigned seed) {
  const char* words[] = {"alpha ", "beta ", "gamma\r\n", "\x93\xfa\x96\x7b", "0123456789", "z", "\xff\x00", "delta "};
  std::mt19937 engine(seed);
  std::string bytes;
  while (bytes.size() < size) bytes += words[(engine() % 64 == 0) ? engine() % 8 : engine() % 3];
  bytes.resize(size);
  return bytes;
}

// A period of exactly the window size: every match lies 8192 bytes back.
std::string WindowPeriodBytes() {
  const std::string period = RandomBytes(8192, 7);
  std::string bytes;
  for (int i = 0; i < 6; ++i) bytes += period;
  return bytes;
}

struct TEntryRead {
  std::string Data;
  bool Folder = false;
};

// Reads the archive back with libarchive: an independent -lh5- decoder.
std::map<std::string, TEntryRead> ReadBack(const fs::path& archivePath) {
  std::map<std::string, TEntryRead> entries;
  TUtf8LocaleScope locale;
  archive* reader = archive_read_new();
  archive_read_support_format_lha(reader);
  archive_read_set_format_option(reader, "lha", "hdrcharset", "CP932");
  EXPECT_EQ(archive_read_open_filename(reader, archivePath.c_str(), 10240), ARCHIVE_OK);
  archive_entry* entry = nullptr;
  int status;
  while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
    TEntryRead& read = entries[archive_entry_pathname_utf8(entry)];
    read.Folder = archive_entry_filetype(entry) == AE_IFDIR;
    char buffer[65536];
    la_ssize_t got;
    while ((got = archive_read_data(reader, buffer, sizeof buffer)) > 0) read.Data.append(buffer, static_cast<std::size_t>(got));
    EXPECT_EQ(got, 0) << archive_error_string(reader);
  }
  EXPECT_EQ(status, ARCHIVE_EOF) << archive_error_string(reader);
  archive_read_free(reader);
  return entries;
}

std::string MethodOfFirstEntry(const fs::path& archivePath) {
  std::ifstream in(archivePath, std::ios::binary);
  std::string header(7, '\0');
  in.read(header.data(), 7);
  return header.substr(2, 5);
}

fs::path PackOne(const TArchiveTestFolder& folder, const std::string& bytes, int level) {
  const fs::path source = folder.Write("data.bin", bytes);
  const fs::path target = folder.Path() / "out.lzh";
  fs::remove(target);
  TReplacingFile output;
  EXPECT_TRUE(output.Open(FromNativePath(target.string())));
  WriteArchive(TPackKind::Lzh, {{FromNativePath(source.string()), "data.bin", false}}, output, "out.lzh", level);
  EXPECT_TRUE(output.Commit());
  return target;
}

TEST(LzhWriter, CompressedDataReadsBackThroughAnotherDecoder) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Method;
  };
  const TCase cases[] = {
      {"empty", "", "-lh0-"},
      {"one byte", "a", "-lh0-"},
      {"one repeated byte", std::string(300000, 'a'), "-lh5-"},  // one position code only
      {"random", RandomBytes(100000, 1), "-lh0-"},               // not smaller: stored
      {"words over many blocks", WordyBytes(600000, 2), "-lh5-"},
      {"matches a window back", WindowPeriodBytes(), "-lh5-"},
      {"every byte value", [] { std::string s; for (int r = 0; r < 40; ++r) for (int b = 0; b < 256; ++b) s += static_cast<char>(b); return s; }(), "-lh5-"},
  };
  TArchiveTestFolder folder;
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const fs::path archivePath = PackOne(folder, test.Bytes, -1);
    EXPECT_EQ(MethodOfFirstEntry(archivePath), test.Method);
    const auto entries = ReadBack(archivePath);
    ASSERT_EQ(entries.count("data.bin"), 1u);
    EXPECT_TRUE(entries.at("data.bin").Data == test.Bytes);
  }
}

TEST(LzhWriter, LevelZeroStores) {
  TArchiveTestFolder folder;
  const std::string bytes(5000, 'q');
  const fs::path archivePath = PackOne(folder, bytes, 0);
  EXPECT_EQ(MethodOfFirstEntry(archivePath), "-lh0-");
  EXPECT_EQ(ReadBack(archivePath).at("data.bin").Data, bytes);
}

TEST(LzhWriter, FoldersAndCodePage932Names) {
  TArchiveTestFolder folder;
  // 表 and ソ end in 0x5C, which must not split the name.
  const fs::path file = folder.Write("\xe8\xa1\xa8/\xe3\x82\xbd.txt", "x");
  TReplacingFile output;
  const fs::path target = folder.Path() / "names.lzh";
  ASSERT_TRUE(output.Open(FromNativePath(target.string())));
  WriteArchive(TPackKind::Lzh,
               {{FromNativePath((folder.Path() / "\xe8\xa1\xa8").string()), "\x95\x5C/", true},
                {FromNativePath(file.string()), "\x95\x5C/\x83\x5C.txt", false}},
               output, "names.lzh", -1);
  ASSERT_TRUE(output.Commit());
  const auto entries = ReadBack(target);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries.at("\xe8\xa1\xa8/").Folder);
  EXPECT_EQ(entries.at("\xe8\xa1\xa8/\xe3\x82\xbd.txt").Data, "x");
}

TEST(Lh5Huffman, CodesStayWithinSixteenBitsAndComplete) {
  // Fibonacci frequencies make plain Huffman codes 29 bits deep.
  std::vector<unsigned> frequency(30);
  frequency[0] = frequency[1] = 1;
  for (std::size_t i = 2; i < frequency.size(); ++i) frequency[i] = frequency[i - 1] + frequency[i - 2];
  const THuffmanCode code = MakeHuffmanCode(frequency.data(), static_cast<int>(frequency.size()));
  ASSERT_TRUE(code.IsTree());
  std::uint64_t fill = 0;
  for (std::size_t i = 0; i < frequency.size(); ++i) {
    ASSERT_GE(code.Lengths[i], 1);
    ASSERT_LE(code.Lengths[i], kMaxCodeLength);
    fill += std::uint64_t{1} << (kMaxCodeLength - code.Lengths[i]);
  }
  EXPECT_EQ(fill, std::uint64_t{1} << kMaxCodeLength);
  // Prefix-free: no code is the beginning of another.
  for (std::size_t i = 0; i < frequency.size(); ++i)
    for (std::size_t j = 0; j < frequency.size(); ++j) {
      if (i == j || code.Lengths[i] > code.Lengths[j]) continue;
      EXPECT_NE(code.Codes[j] >> (code.Lengths[j] - code.Lengths[i]), code.Codes[i]) << i << " " << j;
    }
}

TEST(Lh5Huffman, FewerThanTwoSymbolsMakeNoTree) {
  const unsigned none[4] = {0, 0, 0, 0};
  EXPECT_EQ(MakeHuffmanCode(none, 4).Single, 0);
  const unsigned one[4] = {0, 0, 7, 0};
  EXPECT_EQ(MakeHuffmanCode(one, 4).Single, 2);
}

}  // namespace
}  // namespace yura
