// The PPTX writer end to end, judged by an independent reader: LibreOffice
// turns the presentations into PDF, which must have one page per slide
// holding the words the converted page (or a page built in code) gave the
// writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/rtf_presentation/pptx_writer.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "pptx_pages.h"
#include "support/conversion/file_conversion.h"
#include "support/document_text.h"
#include "support/model/page_model_summary.h"
#include "support/package_checks.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"
#include "words_given_to_writer.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ConvertWithLibreOffice;
using testsupport::JoinedWords;
using testsupport::PdfPageCount;
using testsupport::PdfPageText;
using testsupport::WordsMissing;

using SlideWords = testsupport::WordsGivenToWriter;

// Converts the PDF to PPTX through the conversion task manager, as the
// main window does; true when the file ended as done. The words each
// extracted page gives the writer are kept in `given` when it is passed,
// so that the document is extracted once for the file and its words.
bool ConvertToPptx(const fs::path& pdf, const fs::path& output, const std::string& password = {},
                   const std::u16string& pageRange = {}, SlideWords* given = nullptr) {
  testsupport::FileConversionRequest request;
  request.pdf = pdf;
  request.outputPath = output;
  request.outputType = kOutputPptx;
  request.password = password;
  request.pageRange = pageRange;
  testsupport::WordsGivenToWriterRecorder recorder;
  testsupport::FileConversionEvents events;
  if (given) recorder.Attach(events);
  const auto outcome = testsupport::ConvertFile(request, events);
  for (const auto& problem : outcome.problems) ADD_FAILURE() << pdf << ": " << problem.text;
  if (given) *given = recorder.InPageOrder();
  return outcome.kind == ConversionKind::Done;
}

void ExpectSoundPackage(const fs::path& pptx, const fs::path& work) {
  EXPECT_EQ(testsupport::ArchiveProblems(pptx), "") << pptx;
  EXPECT_EQ(testsupport::XmlPartProblems(pptx, work / ("parts-" + pptx.stem().string())),
            std::vector<std::string>{});
}

// Two pages built in code with what the extraction does not give yet: a
// web link, a mail link and a jump to page 2 on words, a linked picture, a
// container of lines around a table, a line turned upwards and a
// drawn triangle.
std::vector<std::unique_ptr<nsPDFData::CTextPage>> BuiltPages() {
  using pptxtest::WordLine;
  using pptxtest::List;
  auto links = WordLine({u"Visit", u"mail", u"jump"}, 72, 72);
  links->words[0]->linkKind = kWebLink;
  links->words[0]->SetLinkTarget(u"https://example.com/?a=1&b=2");
  links->words[1]->linkKind = kMailLink;
  links->words[1]->SetLinkTarget(u"someone@example.com");
  links->words[2]->linkKind = kPageLink;
  links->words[2]->SetLinkTarget(u"2");
  auto table = pptxtest::GridTable({72, 172, 272}, {130, 150, 170});
  pptxtest::SetCellText(*pptxtest::CellAt(*table, 1, 1), *table, u"Alpha");
  pptxtest::SetCellText(*pptxtest::CellAt(*table, 2, 2), *table, u"Omega");
  auto first = pptxtest::PageWithBlock(
      List(pptxtest::Container(nsPDFData::kKindParagraph,
                               List(std::move(links), WordLine({u"Above"}, 72, 100), std::move(table),
                                    WordLine({u"Below"}, 72, 190)))));
  auto picture = pptxtest::Picture({300, 300, 64, 48}, 2);
  picture->linkKind = kWebLink;
  picture->linkTarget = u"www.example.org";
  first->imageBoxes.push_back(std::move(picture));
  first->graphicGroups.push_back(pptxtest::PathGroup({{100, 400}, {200, 400}, {150, 480}, {100, 400}}, 1));
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->block = WordLine({u"Upwards"}, 500, 300);
  first->floatingBlocks.push_back(std::move(floating));
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> pages;
  pages.push_back(std::move(first));
  pages.push_back(pptxtest::PageWithBlock(List(WordLine({u"Landing"}, 72, 72)), 842, 595));
  return pages;
}

const std::vector<std::vector<std::u16string>> kBuiltWords = {
    {u"Visit", u"mail", u"jump", u"Above", u"Alpha", u"Omega", u"Below", u"Upwards"}, {u"Landing"}};

class PptxEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(PptxEndToEndTest, EachSlideShowsItsPagesWords) {
  const fs::path pdf = testsupport::FixturePath("docx_showcase.pdf");
  const fs::path all = dir() / "all.pptx";
  const fs::path listed = dir() / "listed.pptx";
  SlideWords given;
  ASSERT_TRUE(ConvertToPptx(pdf, all, {}, {}, &given));
  ASSERT_TRUE(ConvertToPptx(pdf, listed, {}, u"2-3"));
  const fs::path built = dir() / "built.pptx";
  {
    const auto pages = BuiltPages();
    CPptxWriter writer;
    ASSERT_TRUE(writer.Begin(built, {1, 2}, platform::ProgramFolder(), dir()));
    for (int n = 1; n <= 2; ++n) ASSERT_TRUE(writer.AddPage(*pages[n - 1], n));
    ASSERT_TRUE(writer.Finish());
  }
  for (const fs::path& pptx : {all, listed, built}) ExpectSoundPackage(pptx, dir());
  const auto& words = given.pages;
  ASSERT_EQ(words.size(), 3u);

  ASSERT_EQ(ConvertWithLibreOffice({all, listed, built}, dir()), "");
  ASSERT_EQ(PdfPageCount(dir() / "all.pdf"), 3);
  ASSERT_EQ(PdfPageCount(dir() / "listed.pdf"), 2);
  for (int page = 1; page <= 3; ++page) {
    const std::vector<std::u16string>& given = words[static_cast<std::size_t>(page) - 1];
    EXPECT_FALSE(given.empty()) << page;
    const std::string text = PdfPageText(dir() / "all.pdf", page);
    EXPECT_EQ(JoinedWords(WordsMissing(text, given)), "") << page << "\n" << text;
    if (page >= 2) {
      const std::string listedText = PdfPageText(dir() / "listed.pdf", page - 1);
      EXPECT_EQ(JoinedWords(WordsMissing(listedText, given)), "") << page << "\n" << listedText;
    }
  }
  ASSERT_EQ(PdfPageCount(dir() / "built.pdf"), 2);
  for (int page = 1; page <= 2; ++page) {
    const std::string text = PdfPageText(dir() / "built.pdf", page);
    EXPECT_EQ(JoinedWords(WordsMissing(text, kBuiltWords[page - 1])), "")
        << page << "\n" << text;
  }
  // The web links reached the reader's PDF as links.
  const std::string builtPdf = testsupport::ReadText(dir() / "built.pdf");
  for (const char* target : {"https://example.com/?a=1&b=2", "http://www.example.org"}) {
    EXPECT_NE(builtPdf.find(target), std::string::npos) << target;
  }
  // The table's words stand in the table of slide 2.
  for (const char* word : {"Region", "Totals", "North", "South", "Central", "West", "Sum"}) {
    EXPECT_NE(testsupport::WithoutSpaces(PdfPageText(dir() / "all.pdf", 2)).find(word),
              std::string::npos)
        << word;
  }
}

TEST_F(PptxEndToEndTest, EveryCorpusDocumentOpensInLibreOfficeWithItsWords) {
  const std::vector<fs::path> corpus = testsupport::CorpusPdfs();
  if (corpus.empty()) GTEST_SKIP() << "the corpus is not available here";
  std::vector<fs::path> presentations;
  std::vector<std::vector<std::vector<std::u16string>>> words;
  std::vector<std::vector<std::vector<std::u16string>>> rightToLeftLines;
  for (const fs::path& pdf : corpus) {
    const std::string password = testsupport::CorpusUserPassword(pdf);
    const fs::path pptx = dir() / (pdf.stem().string() + ".pptx");
    SlideWords given;
    if (!ConvertToPptx(pdf, pptx, password, {}, &given)) {
      ADD_FAILURE() << pdf << " did not convert";
      continue;
    }
    ExpectSoundPackage(pptx, dir());
    presentations.push_back(pptx);
    words.push_back(std::move(given.pages));
    rightToLeftLines.push_back(std::move(given.rightToLeftLines));
  }
  ASSERT_EQ(ConvertWithLibreOffice(presentations, dir()), "");
  for (std::size_t i = 0; i < presentations.size(); ++i) {
    const fs::path pdf = dir() / (presentations[i].stem().string() + ".pdf");
    const int slides = static_cast<int>(words[i].size());
    ASSERT_EQ(PdfPageCount(pdf), slides) << pdf;
    std::size_t given = 0;
    std::vector<std::string> missing;
    std::vector<std::string> rows;
    for (int page = 1; page <= slides; ++page) {
      const auto& pageWords = words[i][static_cast<std::size_t>(page) - 1];
      given += pageWords.size();
      for (std::string& word : WordsMissing(PdfPageText(pdf, page), pageWords)) {
        missing.push_back(std::move(word));
      }
      for (std::string& row : testsupport::PdfRowsLeftToRight(pdf, page)) rows.push_back(std::move(row));
    }
    // Right-to-left lines show their words where the source page has them
    // (most of them judged: a few wrap more than once).
    const auto order = testsupport::CheckRightToLeftLines(rows, rightToLeftLines[i]);
    EXPECT_EQ(JoinedWords(order.outOfOrder), "") << pdf;
    EXPECT_GE(order.judged * 2, rightToLeftLines[i].size()) << pdf;
    // LibreOffice draws a few characters its fonts lack with glyphs that
    // carry no text: nearly every word must be found on its own slide.
    EXPECT_LE(missing.size() * 10, given) << pdf << ": " << JoinedWords(missing);
  }
}

// The lines of at least 20 characters of page 1 of `source` that the
// reader's PDF `shown` does not show whole at their place: the same
// characters on one line whose first character that is not a blank lies
// within 2 points across and 2.5 points down of the page's.
std::vector<std::string> LinesOffTheirPlace(const fs::path& source, const fs::path& shown) {
  const std::vector<testsupport::PdfTextLine> shownLines = testsupport::PdfTextLines(shown, 1);
  std::vector<std::string> off;
  for (const testsupport::PdfTextLine& line : testsupport::PdfTextLines(source, 1)) {
    if (line.text.size() < 20) continue;
    const bool inPlace = std::any_of(shownLines.begin(), shownLines.end(), [&](const auto& seen) {
      return seen.text == line.text && std::fabs(seen.textLeft - line.textLeft) <= 2 &&
             std::fabs(seen.baseline - line.baseline) <= 2.5f;
    });
    if (!inPlace) off.push_back(line.text);
  }
  return off;
}

// Text boxes and tables hold their lines unwrapped at the page's place and
// width in LibreOffice: a footnote as wide as its box stays one line, a
// table whose header has cells spanning rows keeps its height, so that its
// last rows stay clear of the footnote under it, and the two body columns
// of a page whose font the machine lacks keep apart. Only a line the
// analysis joins with its neighbours' text is missed (the first table's
// total row, "Total . . ." with its first figure).
TEST_F(PptxEndToEndTest, TextBoxAndTableLinesKeepTheirPlaceInLibreOffice) {
  const fs::path corpus = testsupport::CorpusFolder();
  const struct {
    const char* name;
    std::size_t missed;
  } documents[] = {{"camelot-12s0324", 1}, {"camelot-background_lines_1", 0}};
  std::vector<fs::path> presentations;
  for (const auto& document : documents) {
    const fs::path pdf = corpus / (std::string(document.name) + ".pdf");
    if (!fs::exists(pdf)) GTEST_SKIP() << "the corpus is not available here";
    presentations.push_back(dir() / (std::string(document.name) + ".pptx"));
    ASSERT_TRUE(ConvertToPptx(pdf, presentations.back()));
  }
  ASSERT_EQ(ConvertWithLibreOffice(presentations, dir()), "");
  for (const auto& document : documents) {
    const fs::path source = corpus / (std::string(document.name) + ".pdf");
    const fs::path shown = dir() / (std::string(document.name) + ".pdf");
    const std::vector<std::string> off = LinesOffTheirPlace(source, shown);
    EXPECT_LE(off.size(), document.missed) << document.name << ": " << JoinedWords(off);
  }
}

// A piece of text of a page: the characters of one row (baselines within 3
// points) between gaps of more than 8 points, such as the text of one table
// cell; its baseline is its lowest character's.
struct TextPiece {
  float baseline = 0;
  float left = 0;
  float right = 0;
  std::size_t characters = 0;
};

std::vector<TextPiece> TextPieces(const fs::path& pdf) {
  std::vector<testsupport::PdfGlyph> glyphs = testsupport::PdfGlyphs(pdf, 1);
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const auto& a, const auto& b) { return a.baseline < b.baseline; });
  std::vector<TextPiece> pieces;
  for (std::size_t first = 0; first < glyphs.size();) {
    std::size_t end = first;
    while (end < glyphs.size() && glyphs[end].baseline - glyphs[first].baseline <= 3) ++end;
    std::sort(glyphs.begin() + static_cast<std::ptrdiff_t>(first),
              glyphs.begin() + static_cast<std::ptrdiff_t>(end),
              [](const auto& a, const auto& b) { return a.left < b.left; });
    for (std::size_t g = first; g < end; ++g) {
      const auto& glyph = glyphs[g];
      if (g == first || glyph.left - pieces.back().right > 8) pieces.push_back({0, glyph.left, glyph.right, 0});
      TextPiece& piece = pieces.back();
      piece.baseline = std::max(piece.baseline, glyph.baseline);
      piece.right = std::max(piece.right, glyph.right);
      ++piece.characters;
    }
    first = end;
  }
  return pieces;
}

// The Arabic cells of a table whose font the machine lacks take the width
// they take on the page in LibreOffice: the reader's face for the script
// is larger than the page's, and its runs are sized and drawn together to
// the page's width. Each piece of text is judged against the piece of the
// same row that overlaps it most (a mark above the first letter may reach
// a little further).
TEST_F(PptxEndToEndTest, RightToLeftCellsTakeTheirWidthOnThePageInLibreOffice) {
  const fs::path source = testsupport::CorpusFolder() / "camelot-arabic.pdf";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not available here";
  const fs::path pptx = dir() / "arabic.pptx";
  ASSERT_TRUE(ConvertToPptx(source, pptx));
  ASSERT_EQ(ConvertWithLibreOffice({pptx}, dir()), "");
  const std::vector<TextPiece> shown = TextPieces(dir() / "arabic.pdf");
  std::size_t judged = 0;
  for (const TextPiece& piece : TextPieces(source)) {
    if (piece.characters < 3) continue;
    const TextPiece* match = nullptr;
    float overlap = 0;
    for (const TextPiece& seen : shown) {
      const float common = std::min(seen.right, piece.right) - std::max(seen.left, piece.left);
      if (std::fabs(seen.baseline - piece.baseline) <= 2.5f && common > overlap) {
        match = &seen;
        overlap = common;
      }
    }
    ASSERT_NE(match, nullptr) << "no text at " << piece.left << "," << piece.baseline;
    const float width = piece.right - piece.left;
    const float ratio = (match->right - match->left) / width;
    EXPECT_GT(ratio, 0.9f) << piece.left << "," << piece.baseline << " " << width;
    EXPECT_LT(ratio, 1.12f) << piece.left << "," << piece.baseline << " " << width;
    ++judged;
  }
  EXPECT_GE(judged, 8u);
}

// The footnote marks of a table page (3.5-point figures raised 2 points
// over 6-point text) stay raised in LibreOffice.
TEST_F(PptxEndToEndTest, FootnoteMarksStayRaisedInLibreOffice) {
  const fs::path source = testsupport::CorpusFolder() / "camelot-12s0324.pdf";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not available here";
  ASSERT_TRUE(ConvertToPptx(source, dir() / "marks.pptx"));
  ASSERT_EQ(ConvertWithLibreOffice({dir() / "marks.pptx"}, dir()), "");
  EXPECT_EQ(testsupport::SmallGlyphRisesDiffer(source, dir() / "marks.pdf", 4.5f), "");
}

}  // namespace
