/*
 * Checks that the pptx unit conversions turn points and alpha values into the text of the numbers
 * written, with out-of-range and NaN input clamped rather than overflowing.
 */
#include "export/rtf_presentation/pptx_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/text_routines.h"

namespace {

using pptx::PointsToEmu;

TEST(PptxUnitsTest, PointsBecomeEmuTruncatedAndWithinRange) {
  struct Case {
    float points;
    std::string_view emu;
  };
  // Points times 12700 give EMU, cut toward zero: 612 x 12700 = 7772400, and 14.2f gives
  // 180339.99..., written as 180339; NaN gives 0, and ±1e30 stop at the 32-bit int limits.
  const Case cases[] = {
      {612, "7772400"},
      {0.75f, "9525"},
      {14.2f, "180339"},  // the float holds 14.19999981
      {-1.5f, "-19050"},
      {std::nanf(""), "0"},
      {1e30f, "2147483647"},
      {-1e30f, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointsToEmu(c.points), c.emu) << c.points;
}

TEST(PptxUnitsTest, ValuesStayWithinTheirSchemaRanges) {
  // The numbers the writer appends in place, as the text they give.
  const auto fontSize = [](float points) { return std::to_string(pptx::FontSizeHundredthsValue(points)); };
  const auto spacing = [](float points) { return std::to_string(pptx::SpacingHundredthsValue(points)); };
  const auto indent = [](float points) { return std::to_string(pptx::IndentEmuValue(points)); };
  struct Case {
    std::string (*convert)(float);
    float value;
    std::string_view text;
  };
  // Each converter clamps to its own range: 14400 points would be 182880000 EMU but stop at
  // 51206400, and font sizes 0 and 5000 become 100 and 400000 hundredths.
  const Case cases[] = {
      {pptx::ExtentToEmu, -3, "0"},
      {pptx::ExtentToEmu, 10, "127000"},
      {pptx::SlideSizeEmu, 0, "914400"},  // a document without pages
      {pptx::SlideSizeEmu, 842, "10693400"},
      {pptx::SlideSizeEmu, 14400, "51206400"},  // the largest page a PDF may have
      {fontSize, 11.5f, "1150"},
      {fontSize, 0, "100"},
      {fontSize, 5000, "400000"},
      {spacing, 12.345f, "1234"},
      {spacing, -3, "0"},
      {spacing, 2000, "158400"},
      {indent, -1, "-12700"},
      {indent, 10000, "51206400"},
      {pptx::LineWidthEmu, 1584, "20116800"},
      {pptx::LineWidthEmu, 2000, "20116800"},
      {pptx::LineWidthEmu, -1, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.value), c.text) << c.value;
}

TEST(PptxUnitsTest, AlphaInThousandthsOfAPercent) {
  struct Case {
    double alpha;
    std::string_view text;
  };
  // 128 of 255 is 50196.07 thousandths of a percent, written truncated as 50196; values above 255
  // give 100000, and negative or NaN values give 0.
  const Case cases[] = {{255, "100000"}, {128, "50196"}, {0, "0"}, {300, "100000"},
                        {-5, "0"},       {std::nan(""), "0"}};
  for (const Case& c : cases) EXPECT_EQ(pptx::AlphaPercentText(c.alpha), c.text) << c.alpha;
}

}  // namespace
