// DOCX writer A end to end, judged by independent readers: LibreOffice
// turns the documents into PDF, whose text must hold every page's words
// where a person reads them; python-docx opens them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "docx_checks.h"
#include "docx_showcase.h"
#include "export/wordprocessing/docx_writer_a.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "support/conversion/file_conversion.h"
#include "support/document_text.h"
#include "support/model/page_model_summary.h"
#include "support/package_checks.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ConvertWithLibreOffice;
using testsupport::CorpusUserPassword;
using testsupport::JoinedWords;
using testsupport::PdfPageCount;
using testsupport::PdfPageText;
using testsupport::WordsMissing;
using testsupport::WordsOutOfOrder;

// What a converted page gave the writer: its flowing words in reading
// order, the words of its text boxes, and its right-to-left lines.
struct PageWords {
  std::vector<std::u16string> flow;
  std::vector<std::u16string> boxes;
  std::vector<std::vector<std::u16string>> rightToLeftLines;
};

// Converts the PDF to DOCX through the conversion task manager, as the
// main window does; true when the file ended as done. The words each
// extracted page gives DOCX writer A (tables built, laid out for the
// flowing layout) are kept in `given`, in page order, when it is passed, so
// that the document is extracted once for the file and its words.
bool ConvertToDocx(const fs::path& pdf, const fs::path& output, const std::string& password = {},
                   std::vector<PageWords>* given = nullptr) {
  testsupport::FileConversionRequest request;
  request.pdf = pdf;
  request.outputPath = output;
  request.outputType = kOutputDocx;
  request.password = password;
  std::map<int, PageWords> pages;
  testsupport::FileConversionEvents events;
  if (given) {
    events.onPageExtracted = [&pages](int number, const nsPDFData::CTextPage& page) {
      pages[number] = {docxtest::FlowWordsOf(page), docxtest::BoxWordsOf(page),
                       testsupport::RightToLeftLines(page)};
    };
  }
  const auto outcome = testsupport::ConvertFile(request, events);
  for (const auto& problem : outcome.problems) ADD_FAILURE() << pdf << ": " << problem.text;
  if (given) {
    for (auto& [number, words] : pages) given->push_back(std::move(words));
  }
  return outcome.kind == ConversionKind::Done;
}

class DocxEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(DocxEndToEndTest, GeneratedDocumentAndBuiltPagesReadAsTheSourceReads) {
  // A PDF through the conversion: extraction, analysis and the writer.
  const fs::path pdf = testsupport::FixturePath("docx_showcase.pdf");
  const fs::path fixture = dir() / "fixture.docx";
  std::vector<PageWords> fixtureWords;
  ASSERT_TRUE(ConvertToDocx(pdf, fixture, {}, &fixtureWords));
  // Pages built as the flow layout leaves them, with a table, links and a
  // text box, through the writer alone.
  const fs::path built = dir() / "built.docx";
  {
    const auto pages = docxtest::ShowcasePages();
    CDocxWriter writer;
    ASSERT_TRUE(writer.Begin(dir(), {1, 2, 3}, 1, built, platform::ProgramFolder()));
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(writer.AddPage(*pages[n - 1], n));
    ASSERT_TRUE(writer.Finish());
  }
  for (const fs::path& docx : {fixture, built}) {
    EXPECT_EQ(testsupport::ArchiveProblems(docx), "");
    EXPECT_EQ(testsupport::XmlPartProblems(docx, dir() / ("parts-" + docx.stem().string())),
              std::vector<std::string>{});
  }

  ASSERT_EQ(ConvertWithLibreOffice({fixture, built}, dir()), "");
  ASSERT_EQ(PdfPageCount(dir() / "fixture.pdf"), 3);
  ASSERT_EQ(PdfPageCount(dir() / "built.pdf"), 3);
  ASSERT_EQ(fixtureWords.size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    const std::string fixtureText = PdfPageText(dir() / "fixture.pdf", page);
    const PageWords& given = fixtureWords[static_cast<std::size_t>(page) - 1];
    EXPECT_FALSE(given.flow.empty()) << page;
    EXPECT_EQ(JoinedWords(WordsOutOfOrder(fixtureText, given.flow)), "") << page << "\n" << fixtureText;
    EXPECT_EQ(JoinedWords(WordsMissing(fixtureText, given.boxes)), "") << page;

    const std::string builtText = PdfPageText(dir() / "built.pdf", page);
    const auto index = static_cast<std::size_t>(page) - 1;
    EXPECT_EQ(JoinedWords(WordsOutOfOrder(builtText, docxtest::kShowcaseWords[index])), "")
        << page << "\n" << builtText;
    EXPECT_EQ(JoinedWords(WordsMissing(builtText, docxtest::kShowcaseBoxWords[index])), "") << page;
  }
  // The turned line of the generated document stands in a text box.
  EXPECT_EQ(fixtureWords[1].boxes, (std::vector<std::u16string>{u"Rotated", u"line"}));

  const auto reader = testsupport::RunCommand(
      "/usr/bin/python3 -c " +
      testsupport::ShellQuote("import sys, docx\n"
                              "d = docx.Document(sys.argv[1])\n"
                              "print(' '.join(p.text for p in d.paragraphs))\n"
                              "for t in d.tables:\n"
                              "    for r in t.rows:\n"
                              "        print('|'.join(c.text.strip() for c in r.cells))\n") +
      " " + testsupport::ShellQuote(fixture));
  ASSERT_EQ(reader.exitCode, 0) << reader.output;
  for (const char* phrase : {"Showcase Title", "Right column follows on", "Table follows below",
                             "Third page ends here"}) {
    EXPECT_NE(reader.output.find(phrase), std::string::npos) << phrase;
  }
  // The ruled table, its merged header cell spanning two columns.
  EXPECT_NE(reader.output.find("\nRegion|Totals|Totals\nNorth|South|East\nCentral|West|Sum\n"),
            std::string::npos)
      << reader.output;
}

TEST_F(DocxEndToEndTest, EveryCorpusDocumentOpensInLibreOfficeWithItsWords) {
  const std::vector<fs::path> corpus = testsupport::CorpusPdfs();
  if (corpus.empty()) GTEST_SKIP() << "the corpus is not available here";
  std::vector<docxtest::ConvertedDocument> documents;
  for (const fs::path& pdf : corpus) {
    const std::string password = CorpusUserPassword(pdf);
    const fs::path docx = dir() / (pdf.stem().string() + ".docx");
    std::vector<PageWords> pages;
    if (!ConvertToDocx(pdf, docx, password, &pages)) {
      ADD_FAILURE() << pdf << " did not convert";
      continue;
    }
    docxtest::ConvertedDocument document{docx, {}, 0, {}};
    for (const PageWords& page : pages) {
      document.words.insert(document.words.end(), page.flow.begin(), page.flow.end());
      document.words.insert(document.words.end(), page.boxes.begin(), page.boxes.end());
      document.rightToLeftLines.insert(document.rightToLeftLines.end(),
                                       page.rightToLeftLines.begin(), page.rightToLeftLines.end());
    }
    document.pageCount = static_cast<int>(pages.size());
    documents.push_back(std::move(document));
  }
  EXPECT_EQ(docxtest::CorpusReadingProblems(documents, dir()), "");
}

// The footnote marks of a table page (3.5-point figures raised 2 points
// over 6-point text) stay raised in LibreOffice.
TEST_F(DocxEndToEndTest, FootnoteMarksStayRaisedInLibreOffice) {
  const fs::path source = testsupport::CorpusFolder() / "camelot-12s0324.pdf";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not available here";
  ASSERT_TRUE(ConvertToDocx(source, dir() / "marks.docx"));
  ASSERT_EQ(ConvertWithLibreOffice({dir() / "marks.docx"}, dir()), "");
  EXPECT_EQ(testsupport::SmallGlyphRisesDiffer(source, dir() / "marks.pdf", 4.5f), "");
}

}  // namespace
