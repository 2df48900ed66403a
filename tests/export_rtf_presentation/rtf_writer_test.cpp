// The two RTF writers over whole pages: the documents of the examples byte
// for byte, drawings after a page's first section break, pages without
// text, and a file that cannot be written.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "export/rtf_presentation/rtf_writer.h"
#include "platform/files.h"
#include "rtf_test_pages.h"
#include "support/fake_measure.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

using nsPDFData::kKindBlock;
using nsPDFData::kKindFlowParagraph;
using nsPDFData::kKindParagraph;
using rtftest::Children;
using rtftest::Container;
using rtftest::WordLine;
using rtftest::kStylesheet;

// Options every writer in these tests gets: widths from the fake measure rather than real fonts,
// and shape ids from rtftest::CountingIds. The byte-for-byte expectations below rely on both.
rtf::RtfWriterOptions TestOptions() {
  rtf::RtfWriterOptions options;
  options.measure = testsupport::FakeMeasureTextAtSize;
  options.shapeIds = rtftest::CountingIds();
  return options;
}

// Hands back either writer through a CRtfWriter pointer, which make_unique's conversion allows
// only because CRtfOcrWriter derives from CRtfWriter. One test body can then loop over both
// writers.
std::unique_ptr<CRtfWriter> Writer(bool ocr) {
  if (ocr) return std::make_unique<CRtfOcrWriter>(TestOptions());
  return std::make_unique<CRtfWriter>(TestOptions());
}

// A text box turned a quarter, holding "Turned", at (500, 300).
void AddTurnedBox(nsPDFData::CTextPage& page) {
  auto floating = std::make_unique<FloatingBlock>();
  floating->block = WordLine(u"Turned", {500, 300, 12, 60});
  floating->box = {500, 300, 12, 60};
  // A quarter turn. The drawing test counts "{\sn txflTextFlow}{\sv 2}" once for each page that
  // carries such a box.
  floating->angle = 90;
  page.floatingBlocks.push_back(std::move(floating));
}

class RtfWriterTest : public testsupport::TempFolderTest {
 protected:
  // Finish writes the file, so it must come before the read. Both checks are EXPECT, so a failure
  // is reported and whatever ReadWholeFile left in bytes still comes back. Only for writers begun
  // on out.rtf in the test's folder.
  std::string Saved(CRtfWriter& writer) {
    EXPECT_TRUE(writer.Finish());
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(dir() / "out.rtf", bytes));
    return bytes;
  }
};

// A page of one block, one column, one paragraph, one line: "Hello" in
// Arial 12 at (72, 100).
std::unique_ptr<nsPDFData::CTextPage> HelloPage() {
  auto paragraph = Container(kKindFlowParagraph, Children(WordLine(u"Hello", {72, 100, 200, 12})));
  paragraph->lineRule = 1;
  // Letter size in points. At 20 twips a point, 612 × 20 = 12240 and 792 × 20 = 15840, the \paperw
  // and \paperh that the expected documents carry.
  return rtftest::Page(612, 792, Children(Container(kKindBlock, Children(Container(
                                                                     kKindParagraph, Children(std::move(paragraph)))))));
}

TEST_F(RtfWriterTest, HelloWithoutOcr) {
  CRtfWriter writer(TestOptions());
  writer.Begin(dir() / "out.rtf");
  ASSERT_TRUE(writer.AddPage(*HelloPage(), 1));
  // One Arial entry in the font table, and \fs24 for size 12, since RTF font sizes count half
  // points.
  EXPECT_EQ(Saved(writer),
            std::string("{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}}") +
                kStylesheet +
                "{\\colortbl ;\\red0\\green0\\blue0;}\\jexpand\\dntblnsbdb\\viewkind1"
                "\\margl0\\margr0\\margt0\\margb0\\paperw12240\\paperh15840 "
                "\\sectd\\sbknone\\pard\\f0\\fs24\\cf1\\b0\\i0\\charscalex100\\expnd0\\expndtw0 "
                "Hello\\par}");
}

TEST_F(RtfWriterTest, HelloWithOcr) {
  CRtfOcrWriter writer(TestOptions());
  writer.Begin(dir() / "out.rtf");
  ASSERT_TRUE(writer.AddPage(*HelloPage(), 1));
  std::string units;
  for (int i = 0; i < 10; ++i) units += "\\pard\\sl-200\\slmult0\\par";
  // The OCR writer has no stylesheet and places the line by spacing. First comes a spacer of
  // exactly 14 twips (a negative \sl means exact spacing), then ten of 200 twips, then the line
  // itself with a tab stop at \tx1440, that is 72 points × 20, the word's left edge.
  EXPECT_EQ(Saved(writer),
            "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}}"
            "{\\colortbl ;\\red0\\green0\\blue0;}\\jexpand\\dntblnsbdb\\viewkind1"
            "\\margl0\\margr0\\margt0\\margb0\\paperw12240\\paperh15840 "
            "\\sectd\\sbknone\\pard\\sl-14\\slmult0\\par" +
                units +
                "\\pard\\charscalex100\\sl-240\\slmult0\\sb0\\tx1440 \\tab"
                "\\f0\\fs24\\cf1\\b0\\i0 Hello\\par}");
}

// Three pages: an empty Letter page, an empty page of 595.35 by 842 points, and a page that holds
// only a picture.
TEST_F(RtfWriterTest, PagesWithoutTextGetAParagraphOrTheirDrawings) {
  for (const bool ocr : {false, true}) {
    std::unique_ptr<CRtfWriter> writer = Writer(ocr);
    writer->Begin(dir() / "out.rtf");
    ASSERT_TRUE(writer->AddPage(*rtftest::Page(612, 792), 1));
    ASSERT_TRUE(writer->AddPage(*rtftest::Page(595.35f, 842), 2));
    auto drawn = rtftest::Page(612, 792);
    auto picture = std::make_unique<ImageBox>();
    picture->box = {10, 10, 20, 20};
    picture->bytes = {0xFF, 0xD8, 0xFF, 0xD9};
    drawn->imageBoxes.push_back(std::move(picture));
    ASSERT_TRUE(writer->AddPage(*drawn, 3));
    const std::string saved = Saved(*writer);
    // The document's margins and paper size come from the first page only;
    // later pages carry their own.
    EXPECT_EQ(rtftest::Count(saved, "\\margl0\\margr0\\margt0\\margb0"), 1) << ocr;
    // 595.35f is stored a little below 595.35, so 595.35f × 20 falls just under 11907. Rounded it
    // gives 11907 and truncated 11906, the value each writer is expected to write here, as the
    // Twips test shows for 0.35f. Both writers get 842 × 20 = 16840.
    const std::string second = ocr ? "\\paperw11906" : "\\paperw11907";
    // Each page without text gets an empty \pard\par before its \sect, and each later page opens
    // with \sbkpage and its own paper size. The page with only a picture has no empty paragraph:
    // its shape follows straight after the size.
    EXPECT_NE(saved.find(" \\sectd\\sbknone\\pard\\par\\sect\\sectd\\sbkpage" + second +
                         "\\paperh16840\\pard\\par\\sect\\sectd\\sbkpage\\paperw12240\\paperh15840"
                         "\r\n{\\shp{\\*\\shpinst"),
              std::string::npos)
        << saved;
    // Every group that was opened is closed, wherever the sections were cut.
    EXPECT_EQ(rtftest::BraceBalance(saved), 0);
  }
}

TEST_F(RtfWriterTest, DrawingsStandAfterTheFirstSectionBreakOfEachPage) {
  for (const bool ocr : {false, true}) {
    std::unique_ptr<CRtfWriter> writer = Writer(ocr);
    writer->Begin(dir() / "out.rtf");
    for (int number : {1, 2}) {
      auto page = HelloPage();
      // A second block on each page. Its section break, \sect\sectd\sbknone, is counted once per
      // page below.
      page->textObjects.push_back(Container(
          kKindBlock, Children(Container(kKindParagraph, Children(WordLine(u"Next", {72, 300, 50, 12}))))));
      AddTurnedBox(*page);
      ASSERT_TRUE(writer->AddPage(*page, number));
    }
    const std::string saved = Saved(*writer);
    // Inside the first paragraph, after its "\pard" (for OCR, the spacer's).
    const std::string tail = ocr ? "}}}\r\n\\sl-14\\slmult0\\par" : "}}}\r\n\\f0";
    // Each page's drawing follows the \pard that opens its first section: on the first page
    // straight after \sbknone, on the second after the \sbkpage opening, which repeats the paper
    // size only in the plain writer.
    EXPECT_EQ(rtftest::Count(saved, "\\sectd\\sbknone\\pard\r\n{\\shp{\\*\\shpinst"), 1) << saved;
    const std::string secondPage = ocr ? "\\sect\\sectd\\sbkpage\\pard\r\n{\\shp{\\*\\shpinst"
                                       : "\\sect\\sectd\\sbkpage\\paperw12240\\paperh15840\\pard\r\n{\\shp{\\*\\shpinst";
    EXPECT_EQ(rtftest::Count(saved, secondPage), 1) << saved;
    EXPECT_EQ(rtftest::Count(saved, "Turned"), 2);
    EXPECT_EQ(rtftest::Count(saved, "{\\sn txflTextFlow}{\\sv 2}"), 2);
    EXPECT_EQ(rtftest::Count(saved, tail), 2) << saved;
    EXPECT_EQ(rtftest::Count(saved, "\\sect\\sectd\\sbknone"), 2);
    EXPECT_EQ(rtftest::BraceBalance(saved), 0);
  }
}

TEST_F(RtfWriterTest, DrawingsOfAPageOpeningWithATableStandBeforeTheTable) {
  for (const bool ocr : {false, true}) {
    // One row from 100 to 120 and one column from 72 to 200. Its one cell holds "Cell", and the
    // picture's "{\sn pib}" must come before the first \trowd.
    auto table = rtftest::Table({100, 120}, {72, 200});
    rtftest::Cell(*table, 1, 1, 1, 1, u"Cell");
    auto page = rtftest::Page(
        612, 792, Children(Container(kKindBlock, Children(Container(kKindParagraph, Children(std::move(table)))))));
    auto picture = std::make_unique<ImageBox>();
    picture->box = {10, 10, 20, 20};
    picture->bytes = {0xFF, 0xD8, 0xFF, 0xD9};
    page->imageBoxes.push_back(std::move(picture));
    std::unique_ptr<CRtfWriter> writer = Writer(ocr);
    writer->Begin(dir() / "out.rtf");
    ASSERT_TRUE(writer->AddPage(*page, 1));
    const std::string saved = Saved(*writer);
    // Never inside the table's first cell.
    EXPECT_TRUE(rtftest::Before(saved, "{\\sn pib}", "\\trowd")) << ocr << saved;
  }
}

// A long table's rows go on to the document as they are written, once the
// page's text is long: the drawings still stand before the table, on every
// page, and every row comes once, in order.
TEST_F(RtfWriterTest, ALongTableKeepsItsDrawingsAndRowsInPlace) {
  // 400 rows, each 12 points high, starting at y 72, end at 72 + 12 × 400 = 4872. "After" at 4900
  // therefore lies below the table, on a page 5000 points tall.
  constexpr int kRows = 400;
  for (const bool ocr : {false, true}) {
    std::unique_ptr<CRtfWriter> writer = Writer(ocr);
    writer->Begin(dir() / "out.rtf");
    for (int number : {1, 2}) {
      std::vector<float> rows;
      // kRows + 1 boundaries make kRows rows.
      for (int row = 0; row <= kRows; ++row) rows.push_back(72 + 12.0f * static_cast<float>(row));
      auto table = rtftest::Table(rows, {72, 200, 300});
      for (int row = 1; row <= kRows; ++row) {
        std::u16string number = u"R";
        // "R" followed by the row's decimal digits, each ASCII char widened into UTF-16.
        for (const char digit : std::to_string(row)) number += static_cast<char16_t>(digit);
        rtftest::Cell(*table, row, 1, row, 1, number);
        rtftest::Cell(*table, row, 2, row, 2, u"Second");
      }
      auto page = rtftest::Page(612, 5000,
                                Children(Container(kKindBlock, Children(Container(
                                                                   kKindParagraph, Children(std::move(table)))))));
      page->textObjects.push_back(Container(
          kKindBlock, Children(Container(kKindParagraph, Children(WordLine(u"After", {72, 4900, 50, 12}))))));
      AddTurnedBox(*page);
      ASSERT_TRUE(writer->AddPage(*page, number));
    }
    const std::string saved = Saved(*writer);
    SCOPED_TRACE(ocr);
    // The first \sbkpage opens page 2, so everything before it belongs to page 1.
    const std::size_t second = saved.find("\\sbkpage");
    ASSERT_NE(second, std::string::npos);
    for (const std::string_view page : {std::string_view(saved).substr(0, second),
                                        std::string_view(saved).substr(second)}) {
      EXPECT_EQ(rtftest::Count(page, "Turned"), 1);
      EXPECT_TRUE(rtftest::Before(page, "Turned", "\\trowd"));
      EXPECT_EQ(rtftest::Count(page, "\\row"), kRows);
      EXPECT_EQ(rtftest::Count(page, "Second"), kRows);
      std::size_t at = 0;
      for (int row = 1; row <= kRows; ++row) {
        const std::string word = "R" + std::to_string(row);
        const std::size_t found = page.find(word, at);
        ASSERT_NE(found, std::string_view::npos) << row;
        at = found + word.size();
        // The next character must not be a digit, so that "R1" is not found inside "R10" and a row
        // out of place is caught.
        ASSERT_FALSE(std::isdigit(static_cast<unsigned char>(page[at]))) << row;
      }
      // "After" comes after the last row, not among the rows.
      EXPECT_TRUE(rtftest::Before(page.substr(at), "\\row", "After"));
    }
    EXPECT_EQ(rtftest::BraceBalance(saved), 0);
  }
}

// A table after a block of one column continues its section: a reader
// that starts a section with a table sets an empty paragraph before it. A
// block of two columns, and a table after one, still get their breaks.
TEST_F(RtfWriterTest, ATableAfterABlockOfOneColumnContinuesItsSection) {
  // Builds a new one-cell table block at each call, since the page takes two of them.
  const auto tableBlock = [] {
    auto table = rtftest::Table({100, 120}, {72, 200});
    rtftest::Cell(*table, 1, 1, 1, 1, u"Cell");
    return Container(kKindBlock, Children(Container(kKindParagraph, Children(std::move(table)))));
  };
  auto page = HelloPage();
  page->textObjects.push_back(tableBlock());
  page->textObjects.push_back(
      Container(kKindBlock, Children(Container(kKindParagraph, Children(WordLine(u"Left", {72, 300, 50, 12}))),
                                     Container(kKindParagraph, Children(WordLine(u"Right", {320, 300, 50, 12}))))));
  page->textObjects.push_back(tableBlock());
  CRtfWriter writer(TestOptions());
  writer.Begin(dir() / "out.rtf");
  ASSERT_TRUE(writer.AddPage(*page, 1));
  const std::string saved = Saved(writer);
  const std::size_t firstTable = saved.find("\\trowd");
  ASSERT_NE(firstTable, std::string::npos);
  // No section break lies between "Hello" and the first table: the table goes on in the first
  // section.
  EXPECT_EQ(saved.substr(saved.find("Hello"), firstTable - saved.find("Hello")).find("\\sect"),
            std::string::npos)
      << saved;
  // The two breaks: one before the two-column block, one before the table that follows it.
  EXPECT_EQ(rtftest::Count(saved, "\\sect\\sectd\\sbknone"), 2) << saved;
  EXPECT_TRUE(rtftest::Before(saved, "\\cols2", "Left"));
  EXPECT_EQ(rtftest::BraceBalance(saved), 0);
}

TEST_F(RtfWriterTest, EachFileStartsAfreshAndAFailedOrDroppedFileLeavesNothing) {
  CRtfWriter writer(TestOptions());
  // AddPage and Finish both fail before any Begin.
  EXPECT_FALSE(writer.AddPage(*HelloPage(), 1));
  EXPECT_FALSE(writer.Finish());

  // An output folder that does not exist. The page is still taken, but the finish fails without
  // making the folder, and the writer is no longer begun.
  writer.Begin(dir() / "missing" / "out.rtf");
  ASSERT_TRUE(writer.AddPage(*HelloPage(), 1));
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(platform::PathExists(dir() / "missing"));
  EXPECT_FALSE(writer.begun());

  writer.Begin(dir() / "dropped.rtf");
  ASSERT_TRUE(writer.AddPage(*HelloPage(), 1));
  // After Abandon nothing is written, and the finish fails.
  writer.Abandon();
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(platform::PathExists(dir() / "dropped.rtf"));

  // A second file shares nothing with the first: fonts, colours, page size.
  writer.Begin(dir() / "first.rtf");
  auto page = HelloPage();
  // A 300-point page would give \paperw6000. The next file must show only its own Letter size and
  // a single font.
  page->box = {0, 0, 300, 300};
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.Finish());
  writer.Begin(dir() / "out.rtf");
  ASSERT_TRUE(writer.AddPage(*HelloPage(), 1));
  const std::string saved = Saved(writer);
  EXPECT_EQ(rtftest::Count(saved, "\\fcharset0"), 1);
  EXPECT_EQ(rtftest::Count(saved, "\\paperw"), 1);
  EXPECT_NE(saved.find("\\paperw12240"), std::string::npos);
}

}  // namespace
