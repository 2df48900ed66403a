// RTF and DOC end to end, judged by LibreOffice as the independent reader:
// the documents open, their PDF holds every word the writer was given (and
// each word of a page built in code exactly once), and a link keeps its
// target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "export/rtf_presentation/rtf_writer.h"
#include "model/output_types.h"
#include "platform/files.h"
#include "pptx_pages.h"
#include "rtf_test_pages.h"
#include "support/conversion/file_conversion.h"
#include "support/conversion/test_jpeg.h"
#include "support/document_text.h"
#include "support/model/page_model_summary.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"
#include "words_given_to_writer.h"

namespace fs = std::filesystem;

namespace {

using nsPDFData::kKindBlock;
using nsPDFData::kKindParagraph;
using rtftest::Children;
using rtftest::Container;

// What the conversion gave the writer: the words of every page in page
// order, the number of pages and their right-to-left lines.
struct DocumentWords {
  std::vector<std::u16string> words;
  int pageCount = 0;
  std::vector<std::vector<std::u16string>> rightToLeftLines;
};

// Converts through the conversion task manager, as the main window does;
// true when the file ended as done. The words each extracted page gives
// the writer are kept in `given` when it is passed, so that the document
// is extracted once for the file and its words.
bool Convert(const fs::path& pdf, const fs::path& output, int type, const std::string& password,
             bool ocr = false, std::u16string fontName = {}, DocumentWords* given = nullptr) {
  testsupport::FileConversionRequest request;
  request.pdf = pdf;
  request.outputPath = output;
  request.outputType = type;
  request.password = password;
  request.ocr = ocr;
  request.fontName = std::move(fontName);
  testsupport::WordsGivenToWriterRecorder recorder;
  testsupport::FileConversionEvents events;
  if (given) recorder.Attach(events);
  const auto outcome = testsupport::ConvertFile(request, events);
  for (const auto& problem : outcome.problems) ADD_FAILURE() << pdf << ": " << problem.text;
  if (given) {
    testsupport::WordsGivenToWriter recorded = recorder.InPageOrder();
    given->pageCount = static_cast<int>(recorded.pages.size());
    for (auto& words : recorded.pages) given->words.insert(given->words.end(), words.begin(), words.end());
    given->rightToLeftLines = std::move(recorded.rightToLeftLines);
  }
  return outcome.kind == ConversionKind::Done;
}

// How often the word occurs in the text, spaces left out of both.
int Occurrences(const std::string& text, const std::string& word) {
  const std::string kept = testsupport::WithoutSpaces(text);
  int count = 0;
  for (std::size_t at = kept.find(word); at != std::string::npos; at = kept.find(word, at + 1)) {
    ++count;
  }
  return count;
}

std::string FileText(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// A word of the built page.
std::unique_ptr<nsPDFData::CTextLine> Words(float y, std::initializer_list<const char16_t*> texts,
                                            const char16_t* font = u"Arial") {
  std::vector<std::unique_ptr<nsPDFData::CTextWord>> words;
  float x = 72;
  for (const char16_t* text : texts) {
    auto word = rtftest::Word(text, {x, y, 8.0f * std::u16string(text).size(), 12});
    word->attributes.fontFamily = font;
    word->blanksAfter = 1;
    x += word->box.width + 6;
    words.push_back(std::move(word));
  }
  return rtftest::Line(std::move(words));
}

// What PDFs of this build cannot bring to the writers: text in a font named
// in Chinese, with Chinese words and a character beyond U+FFFF; a web link
// whose target holds a brace and a backslash, and a mail link; a table whose
// cells span rows and columns, one of them holding a table of its own; a
// picture under the first lines, as a page's drawings turned into a picture,
// and a filled rectangle below them; a red badge painted over a dark ring
// beside the table.
std::unique_ptr<nsPDFData::CTextPage> BuiltPage() {
  auto chinese = Words(72, {u"\u4E2D\u6587", u"Smile\U0001F600Wide"}, u"\u5B8B\u4F53");
  auto linked = Words(100, {u"Follow", u"Brace", u"Target", u"Mailbox", u"Closing"});
  for (int i : {1, 2}) {
    linked->words[i]->linkKind = kWebLink;
    linked->words[i]->SetLinkTarget(u"http://example.com/a}b\\c");
  }
  linked->words[3]->linkKind = kMailLink;
  linked->words[3]->SetLinkTarget(u"someone@example.com");

  auto inner = rtftest::Table({200, 220, 240}, {80, 180});
  rtftest::Cell(*inner, 1, 1, 1, 1, u"InnerFirst");
  rtftest::Cell(*inner, 2, 1, 2, 1, u"InnerSecond");
  auto table = rtftest::Table({150, 180, 260, 290}, {72, 200, 330, 460});
  rtftest::Cell(*table, 1, 1, 1, 2, u"Spanning");
  rtftest::Cell(*table, 1, 3, 1, 3, u"Corner");
  LogicTableCell& host = rtftest::Cell(*table, 2, 1, 3, 1, u"Host");
  host.content->children.push_back(std::move(inner));
  rtftest::Cell(*table, 2, 2, 2, 3, u"Middle");
  rtftest::Cell(*table, 3, 2, 3, 2, u"Lower");
  rtftest::Cell(*table, 3, 3, 3, 3, u"Last");
  for (auto& cell : table->cells) {
    cell->borders.leftColour = cell->borders.rightColour = cell->borders.topColour =
        cell->borders.bottomColour = {0, 0, 0, 255};
    cell->borders.leftWidth = cell->borders.rightWidth = cell->borders.topWidth =
        cell->borders.bottomWidth = 1;
  }
  auto page = rtftest::Page(
      612, 792,
      Children(Container(kKindBlock, Children(Container(kKindParagraph, Children(std::move(chinese), std::move(linked))))),
               Container(kKindBlock, Children(Container(kKindParagraph, Children(std::move(table)))))));
  auto picture = std::make_unique<ImageBox>();
  picture->box = {60, 60, 400, 60};
  picture->bytes = testsupport::TwoColourJpeg();
  page->imageBoxes.push_back(std::move(picture));
  auto filled = pptxtest::PathGroup({{60, 124}, {460, 124}, {460, 144}, {60, 144}, {60, 124}});
  filled->filled = true;
  filled->fillAlpha = 255;
  filled->fillColour = {240, 207, 190};
  page->graphicGroups.push_back(std::move(filled));
  for (const auto& [left, size, colour] : {std::tuple{500.0f, 26.0f, RgbColour{37, 36, 36}},
                                           std::tuple{503.0f, 20.0f, RgbColour{203, 32, 40}}}) {
    const float top = left - 300;
    auto square = pptxtest::PathGroup({{left, top},
                                       {left + size, top},
                                       {left + size, top + size},
                                       {left, top + size},
                                       {left, top}});
    square->filled = true;
    square->fillAlpha = 255;
    square->fillColour = colour;
    page->graphicGroups.push_back(std::move(square));
  }
  return page;
}

// Whether LibreOffice's PDF draws a picture and a filled path before any
// text on page 1, so that the text lies on top of them (the device calls in
// drawing order; the table's borders and fills come after the lines above
// it).
bool DrawingsBehindText(const fs::path& pdf) {
  const auto traced = testsupport::RunCommand("mutool trace " + testsupport::ShellQuote(pdf) + " 1 2>/dev/null");
  const std::size_t text = traced.output.find("<fill_text");
  const std::size_t picture = traced.output.find("<fill_image");
  const std::size_t path = traced.output.find("<fill_path");
  return traced.exitCode == 0 && picture != std::string::npos && path != std::string::npos &&
         picture < text && path < text;
}

// Whether LibreOffice's PDF paints the built page's red badge after every
// fill of its dark ring, as the page does.
bool BadgeOverRing(const fs::path& pdf) {
  const auto traced = testsupport::RunCommand("mutool trace " + testsupport::ShellQuote(pdf) + " 1 2>/dev/null");
  const std::size_t ring = traced.output.rfind("<fill_path winding=\"eofill\" colorspace=\"DeviceRGB\" color=\".14509805 .14117648 .14117648\"");
  const std::size_t badge = traced.output.rfind("<fill_path winding=\"eofill\" colorspace=\"DeviceRGB\" color=\".79607847 .12549019 .15686275\"");
  return traced.exitCode == 0 && ring != std::string::npos && badge != std::string::npos &&
         ring < badge;
}

// Whether every fill of the colour spanning at least `width` by `height`
// points comes before the first text LibreOffice's PDF draws on page 1, and
// at least one does.
bool LargeFillsBeforeText(const fs::path& pdf, const std::string& colour, float width,
                          float height) {
  const auto traced = testsupport::RunCommand("mutool trace " + testsupport::ShellQuote(pdf) + " 1 2>/dev/null");
  const std::string& trace = traced.output;
  const std::size_t text = trace.find("<fill_text");
  const std::string opening = "color=\"" + colour + "\"";
  int found = 0;
  for (std::size_t at = trace.find(opening); at != std::string::npos; at = trace.find(opening, at + 1)) {
    const std::string fill = trace.substr(at, trace.find("</fill_path>", at) - at);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (std::size_t point = fill.find(" x=\""); point != std::string::npos;
         point = fill.find(" x=\"", point + 1)) {
      const float x = std::stof(fill.substr(point + 4));
      const float y = std::stof(fill.substr(fill.find(" y=\"", point) + 4));
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (right - left < width || bottom - top < height) continue;
    if (at > text) return false;
    ++found;
  }
  return traced.exitCode == 0 && found > 0;
}

const std::vector<std::string> kBuiltPageWords = {
    "\xE4\xB8\xAD\xE6\x96\x87", "Smile\xF0\x9F\x98\x80Wide", "Follow", "Brace", "Target", "Mailbox",
    "Closing", "Spanning", "Corner", "Host", "InnerFirst", "InnerSecond", "Middle", "Lower", "Last"};

const std::vector<std::string> kShowcaseWords = {"Heading", "SimSun", "opens", "nine", "Follow",
                                                 "brace", "link", "Region", "Spanning", "North",
                                                 "South", "East"};

// What the RTF markup would show if it leaked into the text.
const std::vector<std::string> kMarkup = {"HYPERLINK", "fldrslt", "shpinst", "\\", "{", "}"};

class RtfEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(RtfEndToEndTest, GeneratedAndBuiltDocumentsReadAsTheirSources) {
  const fs::path pdf = testsupport::FixturePath("rtf_showcase.pdf");
  // The showcase through the conversion, set in a font named in Chinese
  // (the user's font choice), and recognised by OCR for the DOC output.
  ASSERT_TRUE(Convert(pdf, dir() / "showcase.rtf", kOutputRtf, "", false, u"\u5B8B\u4F53"));
  ASSERT_TRUE(Convert(pdf, dir() / "recognised.doc", kOutputDoc, "", true));
  // The built page through each writer alone.
  for (const bool ocr : {false, true}) {
    const fs::path path = dir() / (ocr ? "built_ocr.rtf" : "built.rtf");
    std::unique_ptr<CRtfWriter> writer =
        ocr ? std::make_unique<CRtfOcrWriter>() : std::make_unique<CRtfWriter>();
    writer->Begin(path);
    ASSERT_TRUE(writer->AddPage(*BuiltPage(), 1));
    ASSERT_TRUE(writer->Finish());
  }
  const std::string showcase = FileText(dir() / "showcase.rtf");
  EXPECT_NE(showcase.find("{\\f0\\fnil\\fcharset0 \\u23435?\\u20307?;}"), std::string::npos);

  const std::vector<fs::path> documents = {dir() / "showcase.rtf", dir() / "recognised.doc",
                                           dir() / "built.rtf", dir() / "built_ocr.rtf"};
  for (const fs::path& document : documents) {
    for (unsigned char byte : FileText(document)) ASSERT_LT(byte, 0x80) << document;
  }
  ASSERT_EQ(testsupport::ConvertWithLibreOffice(documents, dir()), "");
  for (const char* name : {"showcase", "recognised", "built", "built_ocr"}) {
    EXPECT_EQ(testsupport::PdfPageCount(dir() / (std::string(name) + ".pdf")), 1) << name;
  }
  const std::string showcaseText = testsupport::PdfPageText(dir() / "showcase.pdf", 1);
  for (const std::string& word : kShowcaseWords) {
    EXPECT_EQ(Occurrences(showcaseText, word), 1) << word << "\n" << showcaseText;
  }
  // Recognition may misread a letter; the clear words of the heading and
  // the lines below it come through.
  const std::string recognisedText = testsupport::PdfPageText(dir() / "recognised.pdf", 1);
  for (const char* word : {"Heading", "opens", "nine", "Follow"}) {
    EXPECT_GE(Occurrences(recognisedText, word), 1) << word << "\n" << recognisedText;
  }
  for (const char* name : {"built", "built_ocr"}) {
    const std::string text = testsupport::PdfPageText(dir() / (std::string(name) + ".pdf"), 1);
    for (const std::string& word : kBuiltPageWords) {
      EXPECT_EQ(Occurrences(text, word), 1) << name << ": " << word << "\n" << text;
    }
    for (const std::string& markup : kMarkup) {
      EXPECT_EQ(text.find(markup), std::string::npos) << name << ": " << markup << "\n" << text;
    }
    // The drawings stay behind the words.
    EXPECT_TRUE(DrawingsBehindText(dir() / (std::string(name) + ".pdf"))) << name;
    EXPECT_TRUE(BadgeOverRing(dir() / (std::string(name) + ".pdf"))) << name;
  }

  // The links as LibreOffice reads them: the target kept, the brace and the
  // backslash percent-encoded, around exactly the linked words.
  const auto converted = testsupport::RunCommand(
      "soffice --headless --norestore -env:UserInstallation=file://" +
      (dir() / "libreoffice-profile").string() + " --convert-to html --outdir " +
      testsupport::ShellQuote(dir() / "html") + " " + testsupport::ShellQuote(dir() / "built.rtf") +
      " 2>&1");
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  const std::string html = FileText(dir() / "html" / "built.html");
  EXPECT_NE(html.find("href=\"http://example.com/a%7Db%5Cc\""), std::string::npos) << html;
  EXPECT_NE(html.find("href=\"mailto:someone@example.com\""), std::string::npos) << html;
}

void ExpectCorpusReadsInLibreOffice(const fs::path& work, int type) {
  const std::vector<fs::path> corpus = testsupport::CorpusPdfs();
  if (corpus.empty()) GTEST_SKIP() << "the corpus is not available here";
  const std::string extension = type == kOutputRtf ? ".rtf" : ".doc";
  std::vector<fs::path> documents;
  std::vector<std::vector<std::u16string>> words;
  std::vector<int> pageCounts;
  std::vector<std::vector<std::vector<std::u16string>>> rightToLeftLines;
  for (const fs::path& pdf : corpus) {
    const std::string password = testsupport::CorpusUserPassword(pdf);
    const fs::path output = work / (pdf.stem().string() + extension);
    DocumentWords given;
    if (!Convert(pdf, output, type, password, false, {}, &given)) {
      ADD_FAILURE() << pdf << " did not convert";
      continue;
    }
    words.push_back(std::move(given.words));
    rightToLeftLines.push_back(std::move(given.rightToLeftLines));
    pageCounts.push_back(given.pageCount);
    documents.push_back(output);
  }
  std::size_t given = 0;
  for (const auto& pageWords : words) given += pageWords.size();
  EXPECT_GT(given, 10000u);  // the corpus is mostly text
  ASSERT_EQ(testsupport::ConvertWithLibreOffice(documents, work), "");
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const fs::path pdf = work / (documents[i].stem().string() + ".pdf");
    const int pages = testsupport::PdfPageCount(pdf);
    EXPECT_EQ(pages, pageCounts[i]) << pdf;
    std::string text;
    std::vector<std::string> rows;
    for (int page = 1; page <= pages; ++page) {
      text += testsupport::PdfPageText(pdf, page);
      for (std::string& row : testsupport::PdfRowsLeftToRight(pdf, page)) rows.push_back(std::move(row));
    }
    // Right-to-left lines show their words where the source page has them
    // (most of them judged: a few wrap more than once).
    const auto order = testsupport::CheckRightToLeftLines(rows, rightToLeftLines[i]);
    EXPECT_EQ(testsupport::JoinedWords(order.outOfOrder), "") << pdf;
    EXPECT_GE(order.judged * 2, rightToLeftLines[i].size()) << pdf;
    // LibreOffice draws a few characters its fonts lack (U+2010, U+25B3)
    // with glyphs that carry no text: nearly every word must be found.
    const auto missing = testsupport::WordsMissing(text, words[i]);
    EXPECT_LE(missing.size() * 10, words[i].size()) << pdf << ": " << testsupport::JoinedWords(missing);
  }
}

TEST_F(RtfEndToEndTest, EveryCorpusDocumentConvertsToRtfThatLibreOfficeReads) {
  ExpectCorpusReadsInLibreOffice(dir(), kOutputRtf);
}

TEST_F(RtfEndToEndTest, EveryCorpusDocumentConvertsToDocThatLibreOfficeReads) {
  ExpectCorpusReadsInLibreOffice(dir(), kOutputDoc);
}

// The footnote marks of a table page (3.5-point figures raised 2 points
// over 6-point text) stay raised in LibreOffice.
TEST_F(RtfEndToEndTest, FootnoteMarksStayRaisedInLibreOffice) {
  const fs::path source = testsupport::CorpusFolder() / "camelot-12s0324.pdf";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not available here";
  ASSERT_TRUE(Convert(source, dir() / "marks.rtf", kOutputRtf, {}));
  ASSERT_EQ(testsupport::ConvertWithLibreOffice({dir() / "marks.rtf"}, dir()), "");
  EXPECT_EQ(testsupport::SmallGlyphRisesDiffer(source, dir() / "marks.pdf", 4.5f), "");
}

// A page with a table and two columns of text keeps its large pink panel
// behind the paragraph and the map above the table.
TEST_F(RtfEndToEndTest, PanelStaysBehindTheTextOfAPageWithATableAndColumns) {
  const fs::path source = testsupport::CorpusFolder() / "camelot-background_lines_1.pdf";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not available here";
  ASSERT_TRUE(Convert(source, dir() / "panel.rtf", kOutputRtf, {}));
  ASSERT_EQ(testsupport::ConvertWithLibreOffice({dir() / "panel.rtf"}, dir()), "");
  EXPECT_TRUE(LargeFillsBeforeText(dir() / "panel.pdf", ".9411765 .8117647 .74509808", 300, 100));
}

}  // namespace
