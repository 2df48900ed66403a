/*
 * Tests for how pictures and freeform drawings become slide markup. `WritePicture` checks that the
 * bytes are a JPEG, stores them as a numbered media part, adds the picture's relationship after
 * any link relationship, and writes markup that points at it. `WriteFreeform` turns a graphic
 * group into a custom path whose size, outline and fill come from the group and its first element.
 * Positions are checked in EMU, at 12700 per point.
 */
#include "export/rtf_presentation/pptx_drawings.h"

#include <gtest/gtest.h>

#include "pptx_pages.h"
#include "platform/files.h"
#include "support/markup_checks.h"
#include "support/package_checks.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

using pptxtest::Narrow;
using pptxtest::PathGroup;
using testsupport::Count;

// Gives each test a document whose package folder is the test's temporary folder, with pages 1 to
// 4 counted as converted, so page links to other pages are dropped.
class PptxPictureTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    document.packageFolder = dir();
    document.pageNumbers = {1, 2, 3, 4};
    // The media folder has to exist before a picture is written; the failure test below points the
    // package folder at a missing folder to make that write fail.
    ASSERT_TRUE(platform::CreateFolder(dir() / "ppt"));
    ASSERT_TRUE(platform::CreateFolder(dir() / "ppt/media"));
  }

  pptx::DocumentState document;
};

TEST_F(PptxPictureTest, ThePictureIsStoredUnderItsNumberAndEmbeddedByItsRelationship) {
  // The picture count is raised before naming, so 11 becomes 12 and the part is named
  // "12image.jpeg" while its relationship target is "12image".
  document.pictureCount = 11;
  pptx::SlideState slide(document);
  slide.AddRelationship(kWebLink, u"http://example.com");
  const auto picture = pptxtest::Picture({72, 36, 100, 50});
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WritePicture(out, slide, *picture, 5); });
  EXPECT_EQ(document.pictureCount, 12);
  EXPECT_EQ(testsupport::ReadText(dir() / "ppt/media/12image.jpeg"),
            std::string(picture->bytes.begin(), picture->bytes.end()));
  // The picture's relationship sits at index 1 after the web link and is written as rId3, so ids
  // run two ahead of the list index.
  ASSERT_EQ(slide.relationships().size(), 2u);
  EXPECT_EQ(slide.relationships()[1].target, u"12image");
  EXPECT_NE(markup.find(u"<a:blip r:embed=\"rId3\" />"), std::u16string::npos);
  EXPECT_NE(markup.find(u"<p:cNvPr id=\"5\" name=\"Picture 5\">"), std::u16string::npos);
  // Box {72, 36, 100, 50} in points times 12700 gives offset 914400, 457200 and extent 1270000,
  // 635000.
  EXPECT_NE(markup.find(u"<a:off x=\"914400\" y=\"457200\" />"), std::u16string::npos);
  EXPECT_NE(markup.find(u"<a:ext cx=\"1270000\" cy=\"635000\" />"), std::u16string::npos);
  EXPECT_EQ(markup.find(u"hlinkClick"), std::u16string::npos);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(markup), "");
}

TEST_F(PptxPictureTest, ALinkedPictureAddsItsLinkBeforeItsImage) {
  struct Case {
    int kind;
    std::u16string_view target;
    std::u16string_view click;  // empty: the link is dropped
  };
  // Page 4 is among the document's page numbers and is kept as a slide jump; page 9 is not and is
  // dropped; a javascript target is dropped too.
  const Case cases[] = {
      {kPageLink, u"4", u"<a:hlinkClick r:id=\"rId4\" action=\"ppaction://hlinksldjump\"/>"},
      {kWebLink, u"https://example.com", u"<a:hlinkClick r:id=\"rId4\"/>"},
      {kPageLink, u"9", u""},  // a page that is not converted
      {kWebLink, u"javascript:alert(1)", u""},
  };
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    slide.AddRelationship(kWebLink, u"http://a.example");
    slide.AddRelationship(kWebLink, u"http://b.example");
    auto picture = pptxtest::Picture({0, 0, 10, 10});
    picture->linkKind = c.kind;
    picture->linkTarget = c.target;
    const std::u16string markup = pptxtest::Written(
        [&](std::string& out) { pptx::WritePicture(out, slide, *picture, 2); });
    const bool kept = !c.click.empty();
    // With two relationships already there, a kept link takes index 2 (rId4) and pushes the image
    // to index 3 (rId5); a dropped link adds nothing, so the image takes rId4.
    ASSERT_EQ(slide.relationships().size(), kept ? 4u : 3u) << Narrow(c.target);
    if (kept) {
      // The click element is written inside cNvPr, right after its opening tag.
      EXPECT_NE(markup.find(u"name=\"Picture 2\">" + std::u16string(c.click) + u"</p:cNvPr>"),
                std::u16string::npos);
      EXPECT_EQ(slide.relationships()[2].kind, c.kind);
    } else {
      EXPECT_EQ(markup.find(u"hlinkClick"), std::u16string::npos);
    }
    const std::u16string embed = kept ? u"rId5" : u"rId4";
    EXPECT_NE(markup.find(u"<a:blip r:embed=\"" + embed + u"\" />"), std::u16string::npos);
  }
}

// Empty bytes and bytes opening with a PNG signature both write no markup, add no relationship,
// leave the count at 0 and store no media file.
TEST_F(PptxPictureTest, BytesThatAreNoJpegGiveNoPicture) {
  pptx::SlideState slide(document);
  for (std::vector<unsigned char> bytes : {std::vector<unsigned char>{},
                                           std::vector<unsigned char>{0x89, 'P', 'N', 'G'}}) {
    auto picture = pptxtest::Picture({0, 0, 10, 10});
    picture->bytes = bytes;
    EXPECT_EQ(pptxtest::Written(
                  [&](std::string& out) { pptx::WritePicture(out, slide, *picture, 2); }),
              u"");
  }
  EXPECT_TRUE(slide.relationships().empty());
  EXPECT_EQ(document.pictureCount, 0);
  EXPECT_TRUE(testsupport::TreeOf(dir() / "ppt/media").empty());
}

TEST_F(PptxPictureTest, AMediaPartThatCannotBeWrittenFailsTheDocument) {
  document.packageFolder = dir() / "missing";
  pptx::SlideState slide(document);
  std::string ignored;
  pptx::WritePicture(ignored, slide, *pptxtest::Picture({0, 0, 10, 10}), 2);
  EXPECT_TRUE(document.failed);
}

// Five points give four segments, and the last point returns to the first, so the path is closed
// and filled. There is one connection-site guide pair and one cxn per point, five in all.
TEST(PptxFreeformTest, ARectangleIsAClosedFilledPath) {
  auto group = PathGroup({{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}}, 3);
  group->filled = true;
  group->fillColour = {255, 128, 0};
  group->fillAlpha = 128;
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, *group, 7); });
  EXPECT_EQ(Count(markup, u"<a:moveTo>"), 1);
  EXPECT_EQ(Count(markup, u"<a:lnTo>"), 4);
  EXPECT_EQ(Count(markup, u"<a:close />"), 1);
  EXPECT_EQ(Count(markup, u"<a:gd name=\"connsiteX"), 5);
  EXPECT_EQ(Count(markup, u"<a:gd name=\"connsiteY"), 5);
  EXPECT_EQ(Count(markup, u"<a:cxn ang=\"0\">"), 5);
  // Colour {255, 128, 0} becomes "ff8000", and alpha 128 becomes 128 / 255 × 100000, rounded down
  // to 50196.
  EXPECT_NE(markup.find(u"<a:solidFill><a:srgbClr val=\"ff8000\"><a:alpha val=\"50196\" />"),
            std::u16string::npos);
  EXPECT_NE(markup.find(u"<a:path w=\"1270000\" h=\"635000\">"), std::u16string::npos);
  // The path is as wide as the box, 100 points or 1270000 EMU; point 1 lies 100 points from the
  // box's left, so its guide scales 1270000 by w over 1270000.
  EXPECT_NE(markup.find(u"<a:gd name=\"connsiteX1\" fmla=\"*/ 1270000 w 1270000\"/>"),
            std::u16string::npos);
  // The offset is the box's top-left corner, (10, 20) points.
  EXPECT_NE(markup.find(u"<a:off x=\"127000\" y=\"254000\" />"), std::u16string::npos);
  EXPECT_NE(markup.find(u"<p:cNvPr id=\"7\" name=\"Freeform 7\">"), std::u16string::npos);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(markup), "");
}

TEST(PptxFreeformTest, OpenOutlinesHaveNoCloseAndNoFill) {
  // Two elements that return to their start are not closed either.
  std::unique_ptr<GraphicGroup> groups[] = {PathGroup({{0, 0}, {10, 0}, {0, 0}}),
                                             PathGroup({{0, 0}, {10, 0}, {10, 10}, {20, 10}})};
  for (auto& group : groups) {
    group->filled = true;
    group->fillAlpha = 255;
    const std::u16string markup =
        pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, *group, 2); });
    EXPECT_EQ(Count(markup, u"<a:close />"), 0);
    // The one solidFill counted belongs to the line's colour, so no shape fill was written.
    EXPECT_EQ(Count(markup, u"<a:solidFill>"), 1);  // the line's only
  }
}

TEST(PptxFreeformTest, ACurvedElementBecomesOneCubicBezier) {
  auto group = PathGroup({{0, 0}, {30, 0}});
  // Control points that differ from the start make the element a curve: the controls (10, 10),
  // (20, 10) and end (30, 0) become one cubicBezTo in EMU, with no lnTo.
  group->elements[0]->firstControl = {10, 10};
  group->elements[0]->secondControl = {20, 10};
  group->box = {0, 0, 30, 10};
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, *group, 2); });
  EXPECT_NE(markup.find(u"<a:cubicBezTo><a:pt x=\"127000\" y=\"127000\" />"
                        u"<a:pt x=\"254000\" y=\"127000\" />"
                        u"<a:pt x=\"381000\" y=\"0\" />"),
            std::u16string::npos);
  EXPECT_EQ(Count(markup, u"<a:lnTo>"), 0);
}

TEST(PptxFreeformTest, TheOutlineComesFromTheFirstElement) {
  struct Case {
    float width;
    int dash;
    std::u16string_view line;
    std::u16string_view dashRow;  // empty: none
  };
  // A width of 1600 is rejected and the default 9525 EMU (0.75 point) is written, while 1584 is
  // still taken as 1584 × 12700. Dash classes 1 to 4 map to lgDash, dash, lgDashDot and dashDot;
  // class 0 writes no prstDash.
  const Case cases[] = {
      {1600, 0, u"<a:ln w=\"9525\">", u""},  // wider than any line: a measuring fault
      {1584, 3, u"<a:ln w=\"20116800\">", u"<a:prstDash val=\"lgDashDot\" />"},
      {1, 1, u"<a:ln w=\"12700\">", u"<a:prstDash val=\"lgDash\" />"},
      {1, 2, u"<a:ln w=\"12700\">", u"<a:prstDash val=\"dash\" />"},
      {1, 4, u"<a:ln w=\"12700\">", u"<a:prstDash val=\"dashDot\" />"},
  };
  for (const Case& c : cases) {
    auto group = PathGroup({{0, 0}, {10, 0}, {10, 10}});
    group->elements[0]->strokeWidth = c.width;
    group->elements[0]->dashClass = c.dash;
    // The second element's width of 3 must have no effect, since only the first element sets the
    // outline.
    group->elements[1]->strokeWidth = 3;
    const std::u16string markup =
        pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, *group, 2); });
    EXPECT_NE(markup.find(c.line), std::u16string::npos) << c.width;
    EXPECT_EQ(Count(markup, u"<a:prstDash"), c.dashRow.empty() ? 0 : 1) << c.dash;
    if (!c.dashRow.empty()) {
      EXPECT_NE(markup.find(c.dashRow), std::u16string::npos) << c.dash;
    }
  }
}

TEST(PptxFreeformTest, AGroupWithoutSizeDividesByNoZero) {
  // A vertical line: the box has no width.
  const auto group = PathGroup({{50, 10}, {50, 90}});
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, *group, 2); });
  EXPECT_NE(markup.find(u"<a:path w=\"1\" h=\"1016000\">"), std::u16string::npos);
  EXPECT_NE(markup.find(u"fmla=\"*/ 0 w 1\""), std::u16string::npos);
  EXPECT_NE(markup.find(u"<a:ext cx=\"0\" cy=\"1016000\" />"), std::u16string::npos);
  // A group with no elements writes nothing at all.
  EXPECT_EQ(
      pptxtest::Written([&](std::string& out) { pptx::WriteFreeform(out, GraphicGroup{}, 2); }),
      u"");
}

}  // namespace
