#include "export/rtf_presentation/pptx_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/text_routines.h"

namespace {

using pptx::PointsToEmu;

TEST(PptxUnitsTest, PointsBecomeEmuTruncatedAndWithinRange) {
  struct Case {
    float points;
    std::u16string_view emu;
  };
  const Case cases[] = {
      {612, u"7772400"},
      {0.75f, u"9525"},
      {14.2f, u"180339"},  // the float holds 14.19999981
      {-1.5f, u"-19050"},
      {std::nanf(""), u"0"},
      {1e30f, u"2147483647"},
      {-1e30f, u"-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointsToEmu(c.points), c.emu) << c.points;
}

TEST(PptxUnitsTest, ValuesStayWithinTheirSchemaRanges) {
  struct Case {
    std::u16string (*convert)(float);
    float value;
    std::u16string_view text;
  };
  const Case cases[] = {
      {pptx::ExtentToEmu, -3, u"0"},
      {pptx::ExtentToEmu, 10, u"127000"},
      {pptx::SlideSizeEmu, 0, u"914400"},  // a document without pages
      {pptx::SlideSizeEmu, 842, u"10693400"},
      {pptx::SlideSizeEmu, 14400, u"51206400"},  // the largest page a PDF may have
      {pptx::FontSizeHundredths, 11.5f, u"1150"},
      {pptx::FontSizeHundredths, 0, u"100"},
      {pptx::FontSizeHundredths, 5000, u"400000"},
      {pptx::SpacingHundredths, 12.345f, u"1234"},
      {pptx::SpacingHundredths, -3, u"0"},
      {pptx::SpacingHundredths, 2000, u"158400"},
      {pptx::IndentEmu, -1, u"-12700"},
      {pptx::IndentEmu, 10000, u"51206400"},
      {pptx::LineWidthEmu, 1584, u"20116800"},
      {pptx::LineWidthEmu, 2000, u"20116800"},
      {pptx::LineWidthEmu, -1, u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.value), c.text) << c.value;
}

TEST(PptxUnitsTest, AlphaInThousandthsOfAPercent) {
  struct Case {
    double alpha;
    std::u16string_view text;
  };
  const Case cases[] = {{255, u"100000"}, {128, u"50196"}, {0, u"0"}, {300, u"100000"},
                        {-5, u"0"},       {std::nan(""), u"0"}};
  for (const Case& c : cases) EXPECT_EQ(pptx::AlphaPercentText(c.alpha), c.text) << c.alpha;
}

}  // namespace
