// No layout loses text: on every model fixture, the characters of the page
// after each layout are those before it, less the duplicated text the
// fixture declares.
#include <gtest/gtest.h>

#include "analysis/page_layout.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"

namespace {

using Layout = void (*)(nsPDFData::CTextPage&);

TEST(LayoutsKeepTheText, OnEveryModelFixture) {
  const struct {
    const char* name;
    Layout layout;
  } layouts[] = {
      {"text", LayoutPageForText},
      {"spreadsheet", LayoutPageForSpreadsheet},
      {"ocr-spreadsheet", LayoutOcrPageForSpreadsheet},
  };
  const auto fixtures = testsupport::PageModelFixtures();
  ASSERT_GE(fixtures.size(), 7u);
  for (const auto& path : fixtures) {
    for (const auto& layout : layouts) {
      SCOPED_TRACE(path.filename().string() + " " + layout.name);
      testsupport::LoadedPageModel model = testsupport::LoadPageModel(path);
      nsPDFData::CTextPage& page = *model.built.page;
      const std::size_t before = testsupport::CountPageCharacters(page);
      layout.layout(page);
      const std::size_t after = testsupport::CountPageCharacters(page);
      const std::size_t dropped = layout.layout == LayoutOcrPageForSpreadsheet
                                      ? model.droppedCharactersOcr
                                      : model.droppedCharacters;
      EXPECT_EQ(after + dropped, before);
    }
  }
}

}  // namespace
