// Pixel formats and the bytes of bitmap and icon files.
#include <gtest/gtest.h>

#include "commands/drawing/raster/bitmapfile.h"
#include "commands/drawing/raster/depth.h"
#include "raster_fixture.h"

using namespace yura;

namespace {

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}
std::uint32_t Read16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TPicture RowPicture(std::initializer_list<TPixel> pixels) {
  TPicture picture(static_cast<std::int32_t>(pixels.size()), 1);
  std::int32_t x = 0;
  for (TPixel p : pixels) picture.View().At(x++, 0) = p;
  return picture;
}

}  // namespace

TEST(PictureDepth, ReductionsKeepOnlyTheColoursOfTheFormat) {
  TPicture picture = RowPicture({MakePixel(200, 10, 10), MakePixel(100, 100, 100), MakePixel(130, 128, 130)});
  TPicture two = TPicture::CopyOf(picture.View());
  EXPECT_EQ(ReduceDepth(two.View(), 1).Palette.size(), 2u);
  // Grey levels 67, 100 and 128.8.
  EXPECT_EQ(two.At(0, 0), kBlackPixel);
  EXPECT_EQ(two.At(1, 0), kBlackPixel);
  EXPECT_EQ(two.At(2, 0), kWhitePixel);
  TPicture sixteen = TPicture::CopyOf(picture.View());
  ReduceDepth(sixteen.View(), 4);
  EXPECT_EQ(sixteen.At(0, 0), MakePixel(255, 0, 0));
  EXPECT_EQ(sixteen.At(1, 0), MakePixel(128, 128, 128));
  TPicture fifteen = TPicture::CopyOf(picture.View());
  EXPECT_EQ(ReduceDepth(fifteen.View(), 16).Bits, 16);
  // 200 = 11001 000 -> 11001 110
  EXPECT_EQ(fifteen.At(0, 0), MakePixel(206, 8, 8));
}

TEST(PictureDepth, EightBitsKeepAFewColoursExactlyAndCubeMany) {
  TPicture few = RowPicture({MakePixel(1, 2, 3), MakePixel(4, 5, 6), MakePixel(1, 2, 3)});
  const TPictureFormat format = ReduceDepth(few.View(), 8);
  EXPECT_EQ(format.Palette, (std::vector<TPixel>{MakePixel(1, 2, 3), MakePixel(4, 5, 6)}));
  EXPECT_EQ(few.At(1, 0), MakePixel(4, 5, 6));
  TPicture many = test::Numbered(20, 20);
  EXPECT_EQ(ReduceDepth(many.View(), 8).Palette.size(), 216u);
  EXPECT_EQ(many.At(19, 19), MakePixel(0, 0, 102));  // (19, 19, 124) to the nearest levels
}

TEST(BitmapFile, TwentyFourBitRowsGoBottomUpPaddedToFourBytes) {
  TPicture picture(1, 2);
  picture.View().At(0, 0) = MakePixel(1, 2, 3);
  picture.View().At(0, 1) = MakePixel(4, 5, 6);
  const std::string bytes = EncodeBitmapFile(picture.View(), {32, {}});
  ASSERT_EQ(bytes.size(), 54u + 8u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Read32(bytes, 2), 62u);
  EXPECT_EQ(Read32(bytes, 10), 54u);
  EXPECT_EQ(Read32(bytes, 18), 1u);
  EXPECT_EQ(Read32(bytes, 22), 2u);
  EXPECT_EQ(Read16(bytes, 28), 24u);
  EXPECT_EQ(Read32(bytes, 38), 3780u);
  EXPECT_EQ(bytes.substr(54), Bytes({6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST(BitmapFile, PalettedAndSixteenBitPixels) {
  TPicture picture = RowPicture({kWhitePixel, kBlackPixel, kWhitePixel, kWhitePixel, kBlackPixel, kBlackPixel,
                                 kBlackPixel, kBlackPixel, kWhitePixel});
  std::string one = EncodeBitmapFile(picture.View(), {1, {kBlackPixel, kWhitePixel}});
  EXPECT_EQ(Read16(one, 28), 1u);
  EXPECT_EQ(Read32(one, 10), 54u + 8u);
  EXPECT_EQ(one.substr(54, 8), Bytes({0, 0, 0, 0, 255, 255, 255, 0}));
  EXPECT_EQ(one.substr(62), Bytes({0xB0, 0x80, 0, 0}));

  TPicture colours = RowPicture({MakePixel(255, 0, 0), MakePixel(0, 0, 255), MakePixel(128, 128, 128)});
  const std::string four = EncodeBitmapFile(colours.View(), {4, SystemPalette16()});
  EXPECT_EQ(Read32(four, 46), 16u);
  EXPECT_EQ(four.substr(54 + 64), Bytes({0x9C, 0x80, 0, 0}));

  const std::string sixteen = EncodeBitmapFile(colours.View(), {16, {}});
  EXPECT_EQ(Read16(sixteen, 28), 16u);
  EXPECT_EQ(sixteen.substr(54), Bytes({0x00, 0x7C, 0x1F, 0x00, 0x10, 0x42, 0, 0}));
}

TEST(BitmapFile, AnIconHoldsOneImageWithItsMask) {
  TPicture picture(2, 2, MakePixel(9, 8, 7));
  const std::string icon = EncodeIconFile(picture.View(), {24, {}});
  EXPECT_EQ(icon.substr(0, 6), Bytes({0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(icon[6], 2);
  EXPECT_EQ(Read16(icon, 12), 32u);
  EXPECT_EQ(Read32(icon, 18), 22u);
  EXPECT_EQ(Read32(icon, 22 + 8), 4u);  // height counts the mask
  EXPECT_EQ(icon.size(), 22u + 40u + 16u + 8u);
  EXPECT_EQ(icon.substr(62, 4), Bytes({7, 8, 9, 255}));
}
