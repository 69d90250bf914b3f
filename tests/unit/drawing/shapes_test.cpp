// Lines, rectangles and ellipses by the raster rules.
#include "commands/drawing/raster/shapes.h"

#include <gtest/gtest.h>

#include "raster_fixture.h"

using namespace yura;
using test::TPaddedPicture;

namespace {

constexpr TPixel kInk = 0xFFFF0000u;
constexpr TPixel kFill = 0xFF00FF00u;

std::vector<std::string> Line(std::int32_t width, std::int32_t height, std::int64_t x1, std::int64_t y1,
                              std::int64_t x2, std::int64_t y2, std::int32_t penWidth = 1) {
  TPaddedPicture picture(width, height);
  DrawLine(picture.View(), x1, y1, x2, y2, {kInk, penWidth});
  EXPECT_TRUE(picture.GuardIntact());
  return picture.Rows(kInk);
}

}  // namespace

TEST(RasterLine, LeavesOutTheEndPointInEitherDirection) {
  EXPECT_EQ(Line(6, 1, 0, 0, 5, 0), (std::vector<std::string>{"#####."}));
  EXPECT_EQ(Line(6, 1, 5, 0, 0, 0), (std::vector<std::string>{".#####"}));
  EXPECT_EQ(Line(1, 4, 0, 0, 0, 3), (std::vector<std::string>{"#", "#", "#", "."}));
  EXPECT_EQ(Line(4, 4, 0, 0, 3, 3), (std::vector<std::string>{"#...", ".#..", "..#.", "...."}));
  // A point-sized line draws nothing.
  EXPECT_EQ(Line(2, 1, 1, 0, 1, 0), (std::vector<std::string>{".."}));
}

TEST(RasterLine, RoundsTheMinorAxisHalfUp) {
  // y = x / 2: the halves at x = 1 and x = 3 go up.
  EXPECT_EQ(Line(5, 3, 0, 0, 4, 2), (std::vector<std::string>{"#....", ".##..", "...#."}));
  EXPECT_EQ(Line(3, 5, 0, 0, 2, 4), (std::vector<std::string>{"#..", ".#.", ".#.", "..#", "..."}));
}

TEST(RasterLine, FarCoordinatesAreClippedWithoutWalkingThem) {
  // Two billion steps would take seconds; only the visible ones are taken.
  EXPECT_EQ(Line(4, 2, -2000000000, 1, 2000000000, 1), (std::vector<std::string>{"....", "####"}));
  EXPECT_EQ(Line(4, 2, 2000000000, 1, -2000000000, 1), (std::vector<std::string>{"....", "####"}));
}

TEST(RasterLine, AWidePenIsCentredWithFlatEnds) {
  // Width 2 takes the row above the path and the path; width 3 one on each
  // side; the ends stay at x1 and before x2.
  EXPECT_EQ(Line(7, 5, 1, 2, 5, 2, 2), (std::vector<std::string>{".......", ".####..", ".####..", ".......", "......."}));
  EXPECT_EQ(Line(7, 5, 1, 2, 5, 2, 3), (std::vector<std::string>{".......", ".####..", ".####..", ".####..", "......."}));
  EXPECT_EQ(Line(7, 5, 5, 2, 1, 2, 2), (std::vector<std::string>{".......", "..####.", "..####.", ".......", "......."}));
  EXPECT_EQ(Line(5, 5, 2, 0, 2, 4, 2), (std::vector<std::string>{".##..", ".##..", ".##..", ".##..", "....."}));
  // A very wide pen over a small picture covers it and nothing beyond.
  EXPECT_EQ(Line(3, 2, -5, 0, 10, 0, 1000000000), (std::vector<std::string>{"###", "###"}));
}

TEST(RasterRectangle, CoversItsBoxLessTheLastRowAndColumn) {
  TPaddedPicture picture(7, 6);
  DrawRectangle(picture.View(), TPixelRect::Normalised(5, 4, 1, 1), {kInk, 1}, kFill);
  EXPECT_EQ(picture.Rows(kInk, kFill),
            (std::vector<std::string>{".......", ".####..", ".#++#..", ".####..", ".......", "......."}));
  EXPECT_TRUE(picture.GuardIntact());
}

TEST(RasterRectangle, AWidePenHasMitredCornersAroundThePath) {
  TPaddedPicture picture(9, 9);
  DrawRectangle(picture.View(), {2, 2, 7, 7}, {kInk, 2}, kFill);
  EXPECT_EQ(picture.Rows(kInk, kFill), (std::vector<std::string>{".........", ".######..", ".######..", ".##++##..",
                                                                  ".##++##..", ".######..", ".######..", ".........",
                                                                  "........."}));
}

TEST(RasterRectangle, EmptyBoxesDrawNothing) {
  TPaddedPicture picture(4, 4);
  DrawRectangle(picture.View(), {1, 1, 1, 3}, {kInk, 3}, kFill);
  DrawEllipse(picture.View(), {1, 1, 3, 1}, {kInk, 3}, kFill);
  EXPECT_EQ(picture.Rows(kInk, kFill), (std::vector<std::string>{"....", "....", "....", "...."}));
}

TEST(RasterEllipse, TouchesItsBoxAndIsSymmetric) {
  TPaddedPicture picture(12, 9);
  DrawEllipse(picture.View(), {1, 1, 11, 8}, {kInk, 1}, kFill);
  const std::vector<std::string> rows = picture.Rows(kInk, kFill);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"............", "...######...", "..#++++++#..", ".#++++++++#.", ".#++++++++#.",
                                      ".#++++++++#.", "..#++++++#..", "...######...", "............"}));
  EXPECT_TRUE(picture.GuardIntact());
}

TEST(RasterEllipse, AWidePenReachesOutsideTheBox) {
  TPaddedPicture picture(9, 9);
  DrawEllipse(picture.View(), {2, 2, 7, 7}, {kInk, 2}, kFill);
  const std::vector<std::string> rows = picture.Rows(kInk, kFill);
  // One pixel beyond the box on the left and top (floor(2/2)), none on the
  // right and bottom; the middle keeps the brush.
  EXPECT_NE(rows[4].find('#'), std::string::npos);
  EXPECT_EQ(rows[4][1], '#');
  EXPECT_EQ(rows[4][0], '.');
  EXPECT_EQ(rows[1][4], '#');
  EXPECT_EQ(rows[4][7], '.');
  EXPECT_EQ(rows[7][4], '.');
  EXPECT_EQ(rows[4][4], '+');
}

TEST(RasterEllipse, AHugeBoxIsWorkedOutOnlyWhereItIsSeen) {
  TPaddedPicture picture(5, 5);
  DrawEllipse(picture.View(), {-2000000000, -2000000000, 2000000000, 2000000000}, {kInk, 7}, kFill);
  for (const std::string& row : picture.Rows(kInk, kFill)) EXPECT_EQ(row, "+++++");
  EXPECT_TRUE(picture.GuardIntact());
}
