// Mirrors and turns.
#include "commands/drawing/raster/geometry.h"

#include <gtest/gtest.h>

#include "raster_fixture.h"

using namespace yura;

namespace {

bool Same(const TPicture& a, const TPicture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

}  // namespace

TEST(RasterGeometry, MirrorsMoveEveryPixel) {
  const TPicture original = test::Numbered(3, 3);
  TPicture flipped = TPicture::CopyOf(original.View());
  FlipVertical(flipped.View());
  EXPECT_EQ(flipped.At(1, 0), original.At(1, 2));
  EXPECT_EQ(flipped.At(1, 1), original.At(1, 1));
  FlipHorizontal(flipped.View());
  EXPECT_EQ(flipped.At(0, 0), original.At(2, 2));
}

TEST(RasterGeometry, TurnRightSwapsTheSides) {
  const TPicture original = test::Numbered(4, 2);
  const TPicture turned = TurnRight(original.View());
  ASSERT_EQ(turned.Width(), 2);
  ASSERT_EQ(turned.Height(), 4);
  // (x, y) -> (height - 1 - y, x)
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(turned.At(1 - y, x), original.At(x, y));
}

TEST(RasterGeometry, QuarterTurnsOntoThePlaneAreExact) {
  const TPicture original = test::Numbered(6, 6);
  const TPicture right = TurnRight(original.View());
  const TPicture half = TurnRight(right.View());
  const TPicture left = TurnRight(half.View());
  const struct {
    long double degrees;
    const TPicture* expected;
  } cases[] = {{0, &original}, {90, &right}, {-270, &right}, {180, &half}, {270, &left}, {-90, &left}, {720, &original}};
  for (const auto& c : cases) {
    TPicture turned = TPicture::CopyOf(original.View());
    RotateOntoPlane(turned.View(), c.degrees);
    EXPECT_TRUE(Same(turned, *c.expected)) << static_cast<double>(c.degrees);
  }
}

TEST(RasterGeometry, TurningAboutTheCentrePixelOfAnOddSquareIsExact) {
  const TPicture original = test::Numbered(5, 5);
  const TPicture right = TurnRight(original.View());
  TPicture turned = TPicture::CopyOf(original.View());
  RotateAboutCentre(turned.View(), 90);
  EXPECT_TRUE(Same(turned, right));
  TPicture unturned = TPicture::CopyOf(original.View());
  RotateAboutCentre(unturned.View(), -360);
  EXPECT_TRUE(Same(unturned, original));
}

TEST(RasterGeometry, AQuarterTurnOfAnOblongCoversOnlyWhatItReaches) {
  // 4 wide, 2 high, turned: the turned picture is 2 wide and 4 high, laid at
  // the top-left; the plane's extra column is white; the rest keeps its
  // pixels.
  const TPicture original = test::Numbered(4, 2);
  TPicture turned = TPicture::CopyOf(original.View());
  RotateOntoPlane(turned.View(), 90);
  const TPicture right = TurnRight(original.View());
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(turned.At(0, y), right.At(0, y));
    EXPECT_EQ(turned.At(1, y), right.At(1, y));
    EXPECT_EQ(turned.At(2, y), kWhitePixel);
    EXPECT_EQ(turned.At(3, y), original.At(3, y));
  }
}

TEST(RasterGeometry, OtherAnglesFollowTheNearestPixelAndKeepTheSize) {
  TPicture picture = test::Numbered(5, 5);
  RotateOntoPlane(picture.View(), 45);
  EXPECT_EQ(picture.Width(), 5);
  // The plane is round(5 cos 45 + 5 sin 45) + 1 = 8 wide; its centre (4,4)
  // takes the source pixel at (round(2.5), round(2.5)) = (2, 2).
  EXPECT_EQ(picture.At(4, 4), test::Numbered(5, 5).At(2, 2));
  EXPECT_EQ(picture.At(0, 0), kWhitePixel);
  // An angle far out of range still turns something and ends.
  TPicture far = test::Numbered(5, 5);
  RotateOntoPlane(far.View(), 1e308L);
  RotateAboutCentre(far.View(), 1e308L);
  TPicture centred = test::Numbered(5, 5);
  RotateAboutCentre(centred.View(), 45);
  EXPECT_EQ(centred.At(2, 2), test::Numbered(5, 5).At(2, 2));
  EXPECT_EQ(centred.At(0, 0), kWhitePixel);
}
