// The image effects: the per-byte tables, grey levels with their ties, the
// neighbourhood effects against plain reference loops.
#include "commands/drawing/raster/effects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "raster_fixture.h"

using namespace yura;
using test::TPaddedPicture;

namespace {

// One row of pixels, with the guard beyond it.
TPaddedPicture RowOf(std::initializer_list<TPixel> pixels) {
  TPaddedPicture picture(static_cast<std::int32_t>(pixels.size()), 1);
  std::int32_t x = 0;
  for (TPixel p : pixels) picture.View().At(x++, 0) = p;
  return picture;
}

std::vector<TPixel> RowPixels(const TPaddedPicture& picture, std::int32_t width) {
  std::vector<TPixel> row;
  for (std::int32_t x = 0; x < width; ++x) row.push_back(picture.At(x, 0));
  return row;
}

// The channel sums of the square of `radius` around (x, y), clipped, and the
// number of pixels in it, added up one by one.
struct TSquare {
  long Red = 0, Green = 0, Blue = 0, Count = 0;
};
TSquare SquareAround(const TPixelView& view, int x, int y, int radius) {
  TSquare square;
  for (int j = std::max(0, y - radius); j <= std::min(view.Height - 1, y + radius); ++j)
    for (int i = std::max(0, x - radius); i <= std::min(view.Width - 1, x + radius); ++i) {
      square.Red += RedOf(view.At(i, j));
      square.Green += GreenOf(view.At(i, j));
      square.Blue += BlueOf(view.At(i, j));
      ++square.Count;
    }
  return square;
}

// The in-place blur spelt out: each pixel the truncated mean of the square
// around it, taken from the picture as it stands at that moment.
void ReferenceBlur(const TPixelView& view, int radius) {
  for (int y = 0; y < view.Height; ++y)
    for (int x = 0; x < view.Width; ++x) {
      const TSquare s = SquareAround(view, x, y, radius);
      view.At(x, y) = MakePixel(static_cast<int>(s.Red / s.Count), static_cast<int>(s.Green / s.Count),
                                static_cast<int>(s.Blue / s.Count));
    }
}

void ReferenceSharpen(const TPixelView& view, int radius) {
  const TPicture original = TPicture::CopyOf(view);
  auto floorDiv = [](long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  for (int y = 0; y < view.Height; ++y)
    for (int x = 0; x < view.Width; ++x) {
      const TSquare s = SquareAround(original.View(), x, y, radius);
      const TPixel c = original.At(x, y);
      auto sharp = [&](int v, long sum) {
        return static_cast<int>(std::clamp(floorDiv(11 * v * s.Count - 9 * sum, 2 * s.Count), 0L, 255L));
      };
      view.At(x, y) = MakePixel(sharp(RedOf(c), s.Red), sharp(GreenOf(c), s.Green), sharp(BlueOf(c), s.Blue));
    }
}

bool SamePixels(const TPicture& a, const TPicture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.At(x, y) | kOpaque) != (b.At(x, y) | kOpaque)) return false;
  return true;
}

}  // namespace

TEST(RasterEffects, ByteTablesReachTheLastPixelOfEveryRowAndNoFurther) {
  const struct {
    const char* name;
    void (*apply)(const TPixelView&);
    TPixel expected;
  } cases[] = {
      {"negate", Negate, MakePixel(255, 155, 0)},
      {"solarize", Solarize, MakePixel(0, 100, 0)},
      {"brighten", [](const TPixelView& v) { AdjustBrightness(v, 60); }, MakePixel(60, 160, 255)},
      {"darken", [](const TPixelView& v) { AdjustBrightness(v, -120); }, MakePixel(0, 0, 135)},
      {"cap", [](const TPixelView& v) { CapLevels(v, 50); }, MakePixel(0, 50, 50)},
  };
  for (const auto& c : cases) {
    TPaddedPicture picture(3, 2, MakePixel(0, 100, 255));
    c.apply(picture.View());
    EXPECT_EQ(picture.At(2, 1), c.expected) << c.name;
    EXPECT_EQ(picture.At(0, 0), c.expected) << c.name;
    EXPECT_TRUE(picture.GuardIntact()) << c.name;
  }
}

TEST(RasterEffects, OutOfRangeParametersLeaveThePictureAlone) {
  const TPixel start = MakePixel(10, 128, 250);
  const struct {
    const char* name;
    void (*apply)(const TPixelView&);
  } cases[] = {
      {"brightness 0", [](const TPixelView& v) { AdjustBrightness(v, 0); }},
      {"brightness 300", [](const TPixelView& v) { AdjustBrightness(v, 300); }},
      {"brightness -256", [](const TPixelView& v) { AdjustBrightness(v, -256); }},
      {"gamma 2.2", [](const TPixelView& v) { CorrectGamma(v, 2.2); }},
      {"gamma 0.7", [](const TPixelView& v) { CorrectGamma(v, 0.7); }},
      {"gamma 3.1", [](const TPixelView& v) { CorrectGamma(v, 3.1); }},
      {"blur 9", [](const TPixelView& v) { Blur(v, 9); }},
      {"sharpen 0", [](const TPixelView& v) { Sharpen(v, 0); }},
  };
  for (const auto& c : cases) {
    TPaddedPicture picture(2, 2, start);
    picture.View().At(1, 1) = MakePixel(0, 0, 0);
    c.apply(picture.View());
    EXPECT_EQ(picture.At(0, 0), start) << c.name;
    EXPECT_EQ(picture.At(1, 1), MakePixel(0, 0, 0)) << c.name;
  }
}

TEST(RasterEffects, GammaRoundsEachLevel) {
  TPaddedPicture picture = RowOf({MakePixel(0, 128, 255), MakePixel(64, 1, 200)});
  CorrectGamma(picture.View(), 1.1);
  // 255 * (v / 255)^0.5, rounded.
  EXPECT_EQ(RowPixels(picture, 2), (std::vector<TPixel>{MakePixel(0, 181, 255), MakePixel(128, 16, 226)}));
}

TEST(RasterEffects, GrayscaleRoundsHalvesToEven) {
  TPaddedPicture picture = RowOf({MakePixel(6, 1, 1),       // 250 / 100 = 2.5 -> 2
                                  MakePixel(5, 0, 0),       // 1.5 -> 2
                                  MakePixel(0, 1, 0),       // 0.59 -> 1
                                  MakePixel(255, 255, 255),  // 255
                                  MakePixel(100, 50, 200)});  // 81.5 -> 82
  ToGrayscale(picture.View());
  EXPECT_EQ(RowPixels(picture, 5), (std::vector<TPixel>{MakePixel(2, 2, 2), MakePixel(2, 2, 2), MakePixel(1, 1, 1),
                                                        MakePixel(255, 255, 255), MakePixel(82, 82, 82)}));
}

TEST(RasterEffects, SepiaDividesTheUpperSumOnce) {
  // Grey 100 (below 128): 100 * c0 / 128. Grey 200: ((200 - 128) * 255 +
  // (255 - 200) * c0) / 128, one division: 229 for c0 = 200 where two
  // would give 228.
  TPaddedPicture picture = RowOf({MakePixel(100, 100, 100), MakePixel(200, 200, 200), MakePixel(255, 0, 0)});
  Sepia(picture.View(), MakePixel(200, 100, 50));
  EXPECT_EQ(RowPixels(picture, 3),
            (std::vector<TPixel>{MakePixel(156, 78, 39), MakePixel(229, 186, 164), MakePixel(132, 66, 33)}));
}

TEST(RasterEffects, BlurTakesAlreadyBlurredPixelsIntoLaterAverages) {
  for (const int degree : {10, 25, 59, 1000}) {
    TPicture actual = test::Noise(13, 9, 7), expected = test::Noise(13, 9, 7);
    Blur(actual.View(), degree);
    ReferenceBlur(expected.View(), std::min(degree / 10, 13));
    EXPECT_TRUE(SamePixels(actual, expected)) << degree;
  }
}

TEST(RasterEffects, SharpenWeighsElevenPartsOfThePixelAgainstNineOfTheMean) {
  for (const int degree : {1, 2, 4, 40}) {
    TPicture actual = test::Noise(11, 8, 3), expected = test::Noise(11, 8, 3);
    Sharpen(actual.View(), degree);
    ReferenceSharpen(expected.View(), std::min(degree, 11));
    EXPECT_TRUE(SamePixels(actual, expected)) << degree;
  }
  // A flat picture stays as it is.
  TPaddedPicture flat(4, 4, MakePixel(30, 60, 90));
  Sharpen(flat.View(), 2);
  EXPECT_EQ(flat.At(3, 3), MakePixel(30, 60, 90));
  EXPECT_TRUE(flat.GuardIntact());
}

TEST(RasterEffects, EdgesLightUpWhereABrightPixelMeetsDarkOnes) {
  TPaddedPicture picture(5, 5, MakePixel(10, 10, 10));
  picture.View().At(2, 2) = MakePixel(100, 100, 100);
  DetectEdges(picture.View());
  EXPECT_EQ(picture.At(2, 2), MakePixel(255, 255, 255));  // 9 * 100 - (100 + 80) = 720
  EXPECT_EQ(picture.At(1, 1), MakePixel(0, 0, 0));        // 90 - 170 < 0
  EXPECT_EQ(picture.At(0, 0), MakePixel(10, 10, 10));     // the border is left alone
  EXPECT_EQ(picture.At(4, 2), MakePixel(10, 10, 10));
  EXPECT_TRUE(picture.GuardIntact());
}
