// Resampling, stretching and blending.
#include "commands/drawing/raster/scaling.h"

#include <gtest/gtest.h>

#include "raster_fixture.h"

using namespace yura;
using test::TPaddedPicture;

TEST(RasterScaling, ResamplingToTheSameSizeChangesNothing) {
  const TPicture original = test::Noise(7, 5, 11);
  const TPicture same = Resample(original.View(), 7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(same.At(x, y), original.At(x, y) | kOpaque);
}

TEST(RasterScaling, ShrinkingAveragesAndGrowingKeepsFlatAreas) {
  TPicture stripes(4, 1);
  const TPixel colours[] = {kBlackPixel, kBlackPixel, kWhitePixel, kWhitePixel};
  for (int x = 0; x < 4; ++x) stripes.View().At(x, 0) = colours[x];
  const TPicture one = Resample(stripes.View(), 1, 1);
  EXPECT_NEAR(RedOf(one.At(0, 0)), 128, 1);
  const TPicture two = Resample(stripes.View(), 2, 1);
  EXPECT_LT(RedOf(two.At(0, 0)), 64);
  EXPECT_GT(RedOf(two.At(1, 0)), 192);
  TPicture dot(1, 1, MakePixel(10, 20, 30));
  const TPicture big = Resample(dot.View(), 3, 4);
  EXPECT_EQ(big.At(2, 3), MakePixel(10, 20, 30));
}

TEST(RasterScaling, StretchTakesThePixelUnderEachCentreAndClips) {
  const TPicture source = test::Numbered(2, 2);
  TPaddedPicture target(5, 5);
  StretchRect(target.View(), {-1, 1, 3, 5}, source.View(), {0, 0, 2, 2});
  EXPECT_EQ(target.At(0, 1), source.At(0, 0));  // column -1 falls outside
  EXPECT_EQ(target.At(1, 1), source.At(1, 0));
  EXPECT_EQ(target.At(2, 4), source.At(1, 1));
  EXPECT_EQ(target.At(3, 1), kWhitePixel);
  EXPECT_EQ(target.At(0, 0), kWhitePixel);
  EXPECT_TRUE(target.GuardIntact());
}

TEST(RasterScaling, BlendWeighsSourceAndTargetAndCopiesExactlyAtFull) {
  TPicture white(2, 1, kWhitePixel);
  const struct {
    int alpha;
    int expected;
  } cases[] = {{256, 255}, {255, 254}, {128, 127}, {1, 0}};
  for (const auto& c : cases) {
    TPaddedPicture target(3, 1, kBlackPixel);
    BlendPixels(target.View(), 1, 0, white.View(), c.alpha);
    EXPECT_EQ(RedOf(target.At(1, 0)), c.expected) << c.alpha;
    EXPECT_EQ(target.At(0, 0), kBlackPixel);
    EXPECT_TRUE(target.GuardIntact());
  }
}
