#include "export/rtf_presentation/pptx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "export/rtf_presentation/pptx_presentation_parts.h"
#include "export/rtf_presentation/pptx_slide.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/shared_text_measure.h"
#include "platform/text_measure.h"
#include "pptx_pages.h"
#include "support/disk_full.h"
#include "support/markup_checks.h"
#include "support/package_checks.h"
#include "support/temp_folder_test.h"
#include "support/zip_checks.h"

namespace fs = std::filesystem;

namespace {

using nsPDFData::CTextPage;
using testsupport::AttributeValues;
using testsupport::Count;
using testsupport::ReadText;
using testsupport::TreeOf;

std::unique_ptr<CTextPage> TextPage(std::u16string_view text, float width = 612, float height = 792) {
  return pptxtest::PageWithBlock(pptxtest::List(pptxtest::WordLine({text}, 72, 72)), width, height);
}

// The line of a page made by TextPage.
nsPDFData::CTextLine& LineOf(CTextPage& page) {
  return dynamic_cast<nsPDFData::CTextLine&>(
      *dynamic_cast<nsPDFData::CTextLine&>(*page.textObjects[0]).children[0]);
}

// Appends to `line` a word at `left` that jumps to the page numbered
// `target`.
void AppendPageJump(nsPDFData::CTextLine& line, std::u16string_view text, float left,
                    std::u16string_view target) {
  line.words.push_back(pptxtest::NewWord(text, {left, 72, 30, 12}));
  line.words.back()->linkKind = kPageLink;
  line.words.back()->SetLinkTarget(target);
}

// A page of one word that jumps to the page numbered `target`.
std::unique_ptr<CTextPage> JumpPage(std::u16string_view target) {
  auto page = TextPage(u"Jump");
  LineOf(*page).words[0]->linkKind = kPageLink;
  LineOf(*page).words[0]->SetLinkTarget(target);
  return page;
}

// The unpacked slide `slide` holds one jump, to `target`; its
// relationships name no slide 2 and hold every id the slide uses.
void ExpectOneJumpTo(const fs::path& folder, const std::string& slide, const std::string& target) {
  const std::string markup = ReadText(folder / ("ppt/slides/" + slide + ".xml"));
  EXPECT_EQ(Count(markup, "hlinkClick"), 1) << slide;
  const std::string relationships = ReadText(folder / ("ppt/slides/_rels/" + slide + ".xml.rels"));
  EXPECT_NE(relationships.find("Target=\"" + target + "\""), std::string::npos) << slide;
  EXPECT_EQ(relationships.find("slide2.xml"), std::string::npos) << slide;
  for (const std::string& id : AttributeValues(markup, "r:id")) {
    EXPECT_NE(relationships.find("Id=\"" + id + "\""), std::string::npos) << slide << " " << id;
  }
}

class PptxWriterTest : public testsupport::TempFolderTest {
 protected:
  // Writes the pages at their ordinals (a null page is one that never came).
  bool Write(const fs::path& output, const std::vector<const CTextPage*>& pages,
             std::vector<int> pageList) {
    CPptxWriter writer;
    if (!writer.Begin(output, std::move(pageList), platform::ProgramFolder(), dir())) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (pages[i] && !writer.AddPage(*pages[i], static_cast<int>(i) + 1)) return false;
    }
    return writer.Finish();
  }

  // The unpacked package, its archive and every XML part checked.
  fs::path Unpack(const fs::path& pptx) {
    const fs::path folder = dir() / ("parts-" + pptx.stem().string());
    EXPECT_EQ(testsupport::ArchiveProblems(pptx), "");
    EXPECT_EQ(testsupport::XmlPartProblems(pptx, folder), std::vector<std::string>{});
    return folder;
  }

  // Nothing of a package is left in the temporary folder.
  void ExpectNoPackageFolderLeft() {
    for (const std::string& name : TreeOf(dir())) {
      EXPECT_EQ(name.find("sheetmill-pptx-"), std::string::npos) << name;
    }
  }
};

TEST_F(PptxWriterTest, ACharacterBeyondTheBasicPlaneKeepsItsBytesAroundALongSlidesPieceEnds) {
  // A long slide part passes through buffers of 64 Ki units (the slide's
  // markup, the file and the zip): a surrogate pair at the end of the first
  // such piece stays one character.
  constexpr std::size_t kPieceUnits = 65536;
  const std::u16string clef = u"\U0001D11E";
  const std::string clefBytes = "\xF0\x9D\x84\x9E";
  // One word of `before` letters, the pair, and letters up to a fixed
  // length, so that the markup before the word stays the same.
  constexpr std::size_t kWordUnits = kPieceUnits + 100;
  const auto word = [&](std::size_t before) {
    return std::u16string(before, u'a') + clef + std::u16string(kWordUnits - before, u'a');
  };
  // The markup measured as the writer measures it.
  GetSharedTextMeasure().measure = MeasureText;
  const auto pairOffset = [&](std::size_t before) {
    const auto page = TextPage(word(before));
    pptx::DocumentState document;
    pptx::SlideState slide(document);
    const std::u16string markup =
        pptxtest::Written([&](std::string& out) { pptx::WriteSlideXml(out, slide, *page); });
    return markup.find(clef);
  };
  const std::size_t atEnd = kPieceUnits - 1 - pairOffset(0);
  EXPECT_EQ(pairOffset(atEnd), kPieceUnits - 1);
  for (std::size_t before = atEnd - 1; before <= atEnd + 1; ++before) {
    const auto page = TextPage(word(before));
    const fs::path output = dir() / ("clef" + std::to_string(before) + ".pptx");
    ASSERT_TRUE(Write(output, {page.get()}, {1}));
    const std::string slide = ReadText(Unpack(output) / "ppt/slides/slide1.xml");
    EXPECT_EQ(Count(slide, clefBytes), 1) << before;
    EXPECT_EQ(slide.find("\xEF\xBF\xBD"), std::string::npos) << before;
  }
}

TEST_F(PptxWriterTest, ASlideOfManyPiecesReachesItsPartWholeAndInOrder) {
  // Text boxes, then a table of many rows, each far beyond one piece of the
  // slide's buffer: the part holds the very markup of the slide, from the
  // first word to the last cell, once.
  const auto page = pptxtest::LongPage(600, 400);
  // The markup measured as the writer measures it.
  GetSharedTextMeasure().measure = MeasureText;
  pptx::DocumentState document;
  pptx::SlideState slide(document);
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WriteSlideXml(out, slide, *page); });
  ASSERT_GT(markup.size(), 8 * pptx::SlideState::kSpillBytes);
  const fs::path output = dir() / "long.pptx";
  ASSERT_TRUE(Write(output, {page.get()}, {1}));
  EXPECT_EQ(pptxtest::FirstDifference(ReadText(Unpack(output) / "ppt/slides/slide1.xml"),
                                      pptxtest::Narrow(markup)),
            std::string::npos);
}

TEST_F(PptxWriterTest, ASlidePartThatCannotBeWrittenFailsTheDocument) {
  // A slide that jumps to one not written yet is kept as a file; that
  // file is taken by a folder of its name: no piece of the slide can reach
  // it, and the document ends without output.
  const auto page = JumpPage(u"2");
  const fs::path output = dir() / "taken.pptx";
  CPptxWriter writer;
  ASSERT_TRUE(writer.Begin(output, {1, 2}, platform::ProgramFolder(), dir()));
  ASSERT_TRUE(fs::create_directory(writer.packageFolder() / "ppt/slides/slide1.xml"));
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(fs::exists(output));
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, APageListOfThreeAndFiveGivesSlidesOneAndTwo) {
  const auto first = TextPage(u"Three");
  const auto second = TextPage(u"Five");
  const fs::path output = dir() / "list.pptx";
  ASSERT_TRUE(Write(output, {first.get(), second.get()}, {3, 5}));
  const fs::path folder = Unpack(output);
  EXPECT_NE(ReadText(folder / "ppt/slides/slide1.xml").find("Three"), std::string::npos);
  EXPECT_NE(ReadText(folder / "ppt/slides/slide2.xml").find("Five"), std::string::npos);
  const std::string types = ReadText(folder / "[Content_Types].xml");
  EXPECT_EQ(Count(types, "<Override PartName=\"/ppt/slides/slide"), 2);
  EXPECT_NE(types.find("/ppt/slides/slide2.xml"), std::string::npos);
  const std::string relationships = ReadText(folder / "ppt/_rels/presentation.xml.rels");
  EXPECT_NE(relationships.find("Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                               "2006/relationships/slide\" Target=\"slides/slide1.xml\""),
            std::string::npos);
  EXPECT_NE(relationships.find("Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                               "2006/relationships/slide\" Target=\"slides/slide2.xml\""),
            std::string::npos);
  const std::string presentation = ReadText(folder / "ppt/presentation.xml");
  EXPECT_NE(presentation.find("\n\t<p:sldIdLst>\n\t\t<p:sldId id=\"256\" r:id=\"rId8\"/>"
                              "\n\t\t<p:sldId id=\"257\" r:id=\"rId9\"/>\n\t</p:sldIdLst>"),
            std::string::npos);
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, EveryPartHasAContentTypeAndEveryOverrideAPart) {
  auto page = TextPage(u"Picture");
  page->imageBoxes.push_back(pptxtest::Picture({72, 200, 100, 75}, 1));
  const fs::path output = dir() / "parts.pptx";
  ASSERT_TRUE(Write(output, {page.get()}, {1}));
  const fs::path folder = Unpack(output);
  const std::string types = ReadText(folder / "[Content_Types].xml");
  const auto extensions = AttributeValues(types, "Extension");
  const auto partNames = AttributeValues(types, "PartName");
  const std::set<std::string> defaults(extensions.begin(), extensions.end());
  const std::set<std::string> overrides(partNames.begin(), partNames.end());
  for (const std::string& part : TreeOf(folder)) {
    if (platform::IsFolder(folder / part)) continue;
    const std::string extension = part.substr(part.rfind('.') + 1);
    EXPECT_TRUE(overrides.count("/" + part) || defaults.count(extension)) << part;
  }
  for (const std::string& name : overrides) {
    EXPECT_TRUE(platform::PathExists(folder / name.substr(1))) << name;
  }
  EXPECT_TRUE(platform::PathExists(folder / "ppt/media/1image.jpeg"));
  // The jpeg default and the override after it share a line.
  EXPECT_NE(types.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/><Override "
                       "PartName=\"/ppt/slideLayouts/slideLayout4.xml\""),
            std::string::npos);
}

TEST_F(PptxWriterTest, TheSlideSizeIsTheLargestPageWithinTheSlideRange) {
  struct Case {
    std::vector<std::pair<float, float>> pages;
    std::string size;
  };
  const std::vector<Case> cases = {
      {{{612, 792}, {842, 595}}, "<p:sldSz cx=\"10693400\" cy=\"10058400\"/>"},
      {{{20, 30}}, "<p:sldSz cx=\"914400\" cy=\"914400\"/>"},
      {{{14400, 600}}, "<p:sldSz cx=\"51206400\" cy=\"7620000\"/>"},
      {{}, "<p:sldSz cx=\"7772400\" cy=\"10058400\"/>"},  // no page: US Letter
  };
  int file = 0;
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CTextPage>> pages;
    std::vector<const CTextPage*> pointers;
    std::vector<int> list;
    for (const auto& [width, height] : c.pages) {
      pages.push_back(TextPage(u"Page", width, height));
      pointers.push_back(pages.back().get());
      list.push_back(static_cast<int>(list.size()) + 1);
    }
    const fs::path output = dir() / ("size" + std::to_string(++file) + ".pptx");
    ASSERT_TRUE(Write(output, pointers, list));
    EXPECT_NE(ReadText(Unpack(output) / "ppt/presentation.xml").find(c.size), std::string::npos)
        << c.size;
  }
}

TEST_F(PptxWriterTest, WithoutPagesThePresentationListsNoSlide) {
  const fs::path output = dir() / "empty.pptx";
  ASSERT_TRUE(Write(output, {}, {}));
  const fs::path folder = Unpack(output);
  EXPECT_NE(ReadText(folder / "ppt/presentation.xml").find("\n\t<p:sldIdLst>\n\t</p:sldIdLst>"),
            std::string::npos);
  EXPECT_EQ(ReadText(folder / "[Content_Types].xml").find("/ppt/slides/"), std::string::npos);
  EXPECT_EQ(ReadText(folder / "ppt/_rels/presentation.xml.rels").find("slides/"), std::string::npos);
  EXPECT_TRUE(TreeOf(folder / "ppt/slides").empty() ||
              TreeOf(folder / "ppt/slides") == std::vector<std::string>{"_rels"});
}

TEST_F(PptxWriterTest, OnlyTheSlidesWrittenAreListedAndLinksToOthersAreDropped) {
  // Page 2 of three never came (its extraction failed).
  auto first = TextPage(u"First");
  AppendPageJump(LineOf(*first), u"second", 200, u"2");
  AppendPageJump(LineOf(*first), u"third", 240, u"3");
  first->imageBoxes.push_back(pptxtest::Picture({72, 200, 40, 30}));
  first->imageBoxes.back()->linkKind = kPageLink;
  first->imageBoxes.back()->linkTarget = u"2";
  // Slide 3 jumps back to slide 1, which is written, and to slide 2,
  // which never came.
  const auto third = TextPage(u"Third");
  AppendPageJump(LineOf(*third), u"first", 200, u"1");
  AppendPageJump(LineOf(*third), u"second", 240, u"2");
  const fs::path output = dir() / "gap.pptx";
  ASSERT_TRUE(Write(output, {first.get(), nullptr, third.get()}, {1, 2, 3}));
  const fs::path folder = Unpack(output);
  EXPECT_EQ(TreeOf(folder / "ppt/slides"),
            (std::vector<std::string>{"_rels", "_rels/slide1.xml.rels", "_rels/slide3.xml.rels",
                                      "slide1.xml", "slide3.xml"}));
  const std::string presentation = ReadText(folder / "ppt/presentation.xml");
  EXPECT_EQ(AttributeValues(presentation, "id"),
            (std::vector<std::string>{"2147483648", "256", "258"}));
  EXPECT_EQ(Count(ReadText(folder / "[Content_Types].xml"), "/ppt/slides/slide"), 2);
  // Slide 1 jumps to slide 3 only; its picture and its word lost the jump
  // to the missing slide 2, and its relationships name no slide 2.
  ExpectOneJumpTo(folder, "slide1", "slide3.xml");
  // Slide 3 keeps its jump back to slide 1 only.
  ExpectOneJumpTo(folder, "slide3", "slide1.xml");
}

TEST_F(PptxWriterTest, ASlideGoesIntoTheArchiveAsWrittenUnlessItJumpsToASlideNotWrittenYet) {
  // Slide 1 jumps ahead to slide 3, slide 2 back to slide 1, slide 3 back
  // to slide 2: only slide 1 waits in the package folder.
  struct Case {
    std::u16string_view jump;
    bool filed;
    const char* target;
  };
  const Case cases[] = {{u"3", true, "slide3.xml"}, {u"1", false, "slide1.xml"},
                        {u"2", false, "slide2.xml"}};
  std::vector<std::unique_ptr<CTextPage>> pages;
  for (const Case& c : cases) pages.push_back(JumpPage(c.jump));
  const fs::path output = dir() / "jumps.pptx";
  CPptxWriter writer;
  ASSERT_TRUE(writer.Begin(output, {1, 2, 3}, platform::ProgramFolder(), dir()));
  for (int ordinal = 1; ordinal <= 3; ++ordinal) {
    ASSERT_TRUE(writer.AddPage(*pages[static_cast<std::size_t>(ordinal) - 1], ordinal));
    EXPECT_EQ(platform::PathExists(writer.packageFolder() / pptx::SlidePart(ordinal)),
              cases[ordinal - 1].filed)
        << ordinal;
  }
  ASSERT_TRUE(writer.Finish());
  const fs::path folder = Unpack(output);
  for (int ordinal = 1; ordinal <= 3; ++ordinal) {
    const std::string slide = ReadText(folder / pptx::SlidePart(ordinal));
    const std::string relationships = ReadText(folder / pptx::SlideRelationshipsPart(ordinal));
    EXPECT_EQ(Count(slide, "hlinkClick"), 1) << ordinal;
    EXPECT_NE(relationships.find(std::string("Target=\"") + cases[ordinal - 1].target + "\""),
              std::string::npos)
        << ordinal;
    for (const std::string& id : AttributeValues(slide, "r:id")) {
      EXPECT_NE(relationships.find("Id=\"" + id + "\""), std::string::npos) << ordinal << id;
    }
  }
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, TheArchiveHoldsEveryPartOnceWhetherItsSlidesWentInAsWrittenOrWaited) {
  // Slides that jump ahead wait as files (the last one's jump is to a page
  // not converted, which is no jump); slides that jump back go in as
  // written. Both archives hold the same parts, each once, slides and
  // their relationships included.
  const auto entriesOf = [&](const fs::path& output, const std::vector<std::u16string>& jumps) {
    std::vector<std::unique_ptr<CTextPage>> pages;
    std::vector<const CTextPage*> written;
    for (const std::u16string& jump : jumps) {
      pages.push_back(JumpPage(jump));
      written.push_back(pages.back().get());
    }
    EXPECT_TRUE(Write(output, written, {1, 2, 3}));
    Unpack(output);
    return testsupport::ZipEntryNames(output);
  };
  std::vector<std::string> waited = entriesOf(dir() / "ahead.pptx", {u"2", u"3", u"9"});
  std::vector<std::string> streamed = entriesOf(dir() / "back.pptx", {u"3", u"1", u"2"});
  std::sort(waited.begin(), waited.end());
  std::sort(streamed.begin(), streamed.end());
  EXPECT_EQ(std::adjacent_find(waited.begin(), waited.end()), waited.end());
  EXPECT_EQ(std::adjacent_find(streamed.begin(), streamed.end()), streamed.end());
  EXPECT_EQ(waited, streamed);
  for (int ordinal = 1; ordinal <= 3; ++ordinal) {
    for (const std::string& part : {pptx::SlidePart(ordinal), pptx::SlideRelationshipsPart(ordinal)}) {
      EXPECT_EQ(std::count(streamed.begin(), streamed.end(), part), 1) << part;
    }
  }
}

TEST_F(PptxWriterTest, ADiskThatFillsWhileASlideGoesIntoTheArchiveLeavesNothing) {
  // The slide goes into the archive as it is written (it jumps nowhere);
  // the disk fills on its way: the document fails, and neither the output,
  // nor the archive's temporary file beside it, nor the package folder is
  // left.
  const auto page = pptxtest::LongPage(600, 400);
  const fs::path outputFolder = dir() / "out";
  ASSERT_TRUE(fs::create_directory(outputFolder));
  CPptxWriter writer;
  ASSERT_TRUE(writer.Begin(outputFolder / "full.pptx", {1, 2}, platform::ProgramFolder(), dir()));
  {
    const testsupport::FileSizeLimit full(16 * 1024);
    EXPECT_FALSE(writer.AddPage(*page, 1));
    EXPECT_FALSE(writer.AddPage(*page, 2));
    EXPECT_FALSE(writer.Finish());
  }
  EXPECT_EQ(TreeOf(outputFolder), std::vector<std::string>{});
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, TheFirstPagesRenderingBecomesTheThumbnail) {
  const fs::path templateThumbnail =
      platform::ProgramFolder() / "Resource/PptxRes/docProps/thumbnail.jpeg";
  auto page = TextPage(u"Thumb");
  const fs::path output = dir() / "plain.pptx";
  ASSERT_TRUE(Write(output, {page.get()}, {1}));
  EXPECT_EQ(ReadText(Unpack(output) / "docProps/thumbnail.jpeg"), ReadText(templateThumbnail));

  const auto jpeg = pptxtest::Picture({0, 0, 1, 1})->bytes;
  page->imagePath = dir() / "page.jpeg";
  ASSERT_TRUE(platform::WriteWholeFile(page->imagePath, std::string(jpeg.begin(), jpeg.end())));
  const fs::path rendered = dir() / "rendered.pptx";
  ASSERT_TRUE(Write(rendered, {page.get()}, {1}));
  EXPECT_EQ(ReadText(Unpack(rendered) / "docProps/thumbnail.jpeg"), std::string(jpeg.begin(), jpeg.end()));
  page->imagePath.clear();
}

TEST_F(PptxWriterTest, ASecondDocumentHoldsNothingOfTheFirst) {
  CPptxWriter writer;
  auto withPictures = TextPage(u"One");
  withPictures->imageBoxes.push_back(pptxtest::Picture({0, 0, 10, 10}, 1));
  withPictures->imageBoxes.push_back(pptxtest::Picture({20, 0, 10, 10}, 2));
  ASSERT_TRUE(writer.Begin(dir() / "one.pptx", {1, 2}, platform::ProgramFolder(), dir()));
  ASSERT_TRUE(writer.AddPage(*withPictures, 1));
  ASSERT_TRUE(writer.AddPage(*withPictures, 2));
  ASSERT_TRUE(writer.Finish());
  auto single = TextPage(u"Two");
  single->imageBoxes.push_back(pptxtest::Picture({0, 0, 10, 10}, 1));
  ASSERT_TRUE(writer.Begin(dir() / "two.pptx", {1}, platform::ProgramFolder(), dir()));
  ASSERT_TRUE(writer.AddPage(*single, 1));
  ASSERT_TRUE(writer.Finish());
  const fs::path folder = Unpack(dir() / "two.pptx");
  EXPECT_EQ(TreeOf(folder / "ppt/media"), std::vector<std::string>{"1image.jpeg"});
  EXPECT_EQ(TreeOf(folder / "ppt/slides"),
            (std::vector<std::string>{"_rels", "_rels/slide1.xml.rels", "slide1.xml"}));
  // The first document had four pictures, numbered on through its slides.
  EXPECT_EQ(TreeOf(Unpack(dir() / "one.pptx") / "ppt/media"),
            (std::vector<std::string>{"1image.jpeg", "2image.jpeg", "3image.jpeg", "4image.jpeg"}));
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, FailuresLeaveNoOutputAndNoPackage) {
  const auto page = TextPage(u"Page");
  CPptxWriter writer;
  EXPECT_FALSE(writer.AddPage(*page, 1));  // not begun
  EXPECT_FALSE(writer.Finish());

  // A program folder without the template.
  EXPECT_FALSE(writer.Begin(dir() / "a.pptx", {1}, dir() / "no-program", dir()));
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(platform::PathExists(dir() / "a.pptx"));

  // Ordinals outside the page list, or twice.
  ASSERT_TRUE(writer.Begin(dir() / "b.pptx", {1}, platform::ProgramFolder(), dir()));
  EXPECT_FALSE(writer.AddPage(*page, 0));
  EXPECT_FALSE(writer.AddPage(*page, 2));
  EXPECT_TRUE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.AddPage(*page, 1));
  writer.Abandon();
  EXPECT_FALSE(platform::PathExists(dir() / "b.pptx"));

  // An output folder that does not exist: the archive cannot be begun.
  EXPECT_FALSE(writer.Begin(dir() / "missing" / "c.pptx", {1}, platform::ProgramFolder(), dir()));
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.Finish());
  ExpectNoPackageFolderLeft();
}

TEST_F(PptxWriterTest, BeginSetsTheSharedMeasure) {
  const pptxtest::FakeSharedMeasure restoredAfterwards;
  GetSharedTextMeasure().measure = nullptr;
  CPptxWriter writer;
  ASSERT_TRUE(writer.Begin(dir() / "m.pptx", {1}, platform::ProgramFolder(), dir()));
  EXPECT_EQ(GetSharedTextMeasure().measure, &MeasureText);
  writer.Abandon();
}

}  // namespace
