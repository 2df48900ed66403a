// DOCX writer B end to end, judged by independent readers: LibreOffice
// turns the documents into PDF, whose text must hold every page's words in
// reading order and, in the flowing layout, every line where the source
// has it; python-docx opens them.
//
// Writer B takes the pages of OCR conversions. A page extracted from a PDF
// that has text, and laid out as the OCR branch lays out its pages, has the
// shape of such a page with words whose text and boxes are exact; most
// tests use those, so that they need no recognition. One conversion goes
// through the conversion task manager with OCR on, as the main window runs
// it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/layout/page_layout.h"
#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "docx_checks.h"
#include "export/wordprocessing/docx_writer_b.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "platform/text_measure.h"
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
using testsupport::PdfTextLine;
using testsupport::PdfTextLines;
using testsupport::WordsMissing;
using testsupport::WordsOutOfOrder;

// What a page gave the writer: its flowing words in reading order, the
// words of each column of its blocks, and the words of its floating blocks.
struct ColumnedPageWords {
  std::vector<std::u16string> flow;
  std::vector<std::vector<std::u16string>> columns;
  std::vector<std::u16string> boxes;
  std::vector<std::vector<std::u16string>> rightToLeftLines;
};

ColumnedPageWords WordsOf(const nsPDFData::CTextPage& page) {
  ColumnedPageWords words{docxtest::FlowWordsOf(page), {}, docxtest::BoxWordsOf(page),
                  testsupport::RightToLeftLines(page)};
  for (const auto& block : page.textObjects) {
    const auto* container = dynamic_cast<const nsPDFData::CTextLine*>(block.get());
    if (container == nullptr) continue;
    for (const auto& column : container->children) {
      if (column) words.columns.push_back(docxtest::WordsOf(*column));
    }
  }
  return words;
}

// Writes the PDF through DOCX writer B in `layoutMode`, its pages captured
// (tables built) and laid out as the OCR branch lays out a DOCX page.
// Returns the words each page gave the writer; empty when the document
// did not open or the writer failed.
std::vector<ColumnedPageWords> WriteThroughWriterB(const fs::path& pdf, const std::string& password,
                                           int layoutMode, const fs::path& output,
                                           const fs::path& temporary) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputDocx;
  reader.settings.layoutMode = 0;  // no flow layout: the OCR pages' layout follows
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  const int count = reader.OpenDocument(pdf, password, "");
  if (count < 1) return {};
  std::vector<int> pages;
  for (int n = 1; n <= count; ++n) pages.push_back(n);
  CDocxOcrWriter writer;
  if (!writer.Begin(temporary, pages, kOutputDocx, layoutMode, output, platform::ProgramFolder(),
                    false)) {
    return {};
  }
  std::vector<ColumnedPageWords> words;
  for (int n = 1; n <= count; ++n) {
    nsPDFData::CTextPage* page = reader.ExtractPage(n, true, false, false);
    if (page == nullptr) continue;
    LayoutOcrPageForText(*page);
    words.push_back(WordsOf(*page));
    if (!writer.AddPage(*page, n)) return {};
  }
  reader.CloseDocument();
  if (!writer.Finish()) return {};
  return words;
}

// The source's horizontal lines that the converted page lacks, or has more
// than `tolerance` points above or below: "text (source baseline -> ours)".
std::string LinesOutOfPlace(const fs::path& source, const fs::path& converted, int page,
                            float tolerance) {
  std::multimap<std::string, float> ours;
  for (const PdfTextLine& line : PdfTextLines(converted, page))
    ours.emplace(line.text, line.baseline);
  std::string problems;
  for (const PdfTextLine& line : PdfTextLines(source, page)) {
    const auto [from, to] = ours.equal_range(line.text);
    bool placed = false;
    std::string found;
    for (auto it = from; it != to; ++it) {
      placed = placed || std::fabs(it->second - line.baseline) <= tolerance;
      found += " " + std::to_string(it->second);
    }
    if (!placed) {
      problems += line.text + " (" + std::to_string(line.baseline) + " ->" +
                  (found.empty() ? " missing" : found) + ")\n";
    }
  }
  return problems;
}

// Runs python-docx over the documents; its output, one line of paragraph
// text per document, or its complaint.
testsupport::CommandResult ReadWithPythonDocx(const std::vector<fs::path>& documents) {
  std::string command =
      "/usr/bin/python3 -c " + testsupport::ShellQuote(
                                   "import sys, docx\n"
                                   "for name in sys.argv[1:]:\n"
                                   "    d = docx.Document(name)\n"
                                   "    print(' '.join(p.text for p in d.paragraphs))\n");
  for (const fs::path& document : documents) command += " " + testsupport::ShellQuote(document);
  return testsupport::RunCommand(command);
}

class DocxWriterBEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(DocxWriterBEndToEndTest, GeneratedDocumentInEachLayoutModeReadsAsTheSourceReads) {
  const fs::path pdf = testsupport::FixturePath("docx_showcase.pdf");
  constexpr int kModes[] = {1, 2, 3};
  std::vector<fs::path> documents;
  std::vector<std::vector<ColumnedPageWords>> given;
  for (int mode : kModes) {
    documents.push_back(dir() / ("mode" + std::to_string(mode) + ".docx"));
    given.push_back(WriteThroughWriterB(pdf, "", mode, documents.back(), dir()));
    ASSERT_EQ(given.back().size(), 3u) << "mode " << mode;
  }
  // The same document through the conversion with OCR on: the words are
  // those the recognition read.
  const fs::path recognised = dir() / "recognised.docx";
  std::vector<ColumnedPageWords> recognisedWords(3);
  {
    testsupport::FileConversionRequest request;
    request.pdf = pdf;
    request.outputPath = recognised;
    request.outputType = kOutputDocx;
    request.ocr = true;
    testsupport::FileConversionEvents events;
    events.onPageExtracted = [&recognisedWords](int number, const nsPDFData::CTextPage& page) {
      if (number >= 1 && number <= 3) recognisedWords[number - 1] = WordsOf(page);
    };
    const auto outcome = testsupport::ConvertFile(request, events);
    for (const auto& problem : outcome.problems) ADD_FAILURE() << problem.text;
    ASSERT_EQ(outcome.kind, ConversionKind::Done);
  }
  documents.push_back(recognised);
  given.push_back(recognisedWords);

  for (const fs::path& docx : documents) {
    EXPECT_EQ(testsupport::ArchiveProblems(docx), "") << docx;
    EXPECT_EQ(testsupport::XmlPartProblems(docx, dir() / ("parts-" + docx.stem().string())),
              std::vector<std::string>{})
        << docx;
  }
  const auto reader = ReadWithPythonDocx(documents);
  ASSERT_EQ(reader.exitCode, 0) << reader.output;
  EXPECT_NE(reader.output.find("Showcase Title"), std::string::npos) << reader.output;

  ASSERT_EQ(ConvertWithLibreOffice(documents, dir()), "");
  for (std::size_t d = 0; d < documents.size(); ++d) {
    const fs::path converted = dir() / (documents[d].stem().string() + ".pdf");
    SCOPED_TRACE(converted.filename().string());
    ASSERT_EQ(PdfPageCount(converted), 3);
    for (int page = 1; page <= 3; ++page) {
      const ColumnedPageWords& words = given[d][static_cast<std::size_t>(page) - 1];
      const std::string text = PdfPageText(converted, page);
      EXPECT_FALSE(words.flow.empty()) << page;
      if (documents[d].stem() == "mode3") {
        // Text boxes: LibreOffice gives their text in an order of its own;
        // each box (a block's column) reads in order.
        for (const auto& column : words.columns) {
          EXPECT_EQ(JoinedWords(WordsOutOfOrder(text, column)), "") << page << "\n" << text;
        }
        EXPECT_EQ(JoinedWords(WordsMissing(text, words.flow)), "") << page << "\n" << text;
      } else {
        EXPECT_EQ(JoinedWords(WordsOutOfOrder(text, words.flow)), "") << page << "\n" << text;
      }
      EXPECT_EQ(JoinedWords(WordsMissing(text, words.boxes)), "") << page << "\n" << text;
    }
  }
  // The page's table and its turned line come through with their words.
  EXPECT_EQ(given[0][1].boxes, (std::vector<std::u16string>{u"Rotated", u"line"}));
  EXPECT_NE(PdfPageText(dir() / "mode1.pdf", 2).find("Totals"), std::string::npos);
  // In the flowing layout every line stands where the source has it.
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(LinesOutOfPlace(pdf, dir() / "mode1.pdf", page, 2), "") << "page " << page;
  }
}

// The parts of each document xmllint refuses, with its message; one call.
std::string MainPartProblems(const std::vector<fs::path>& documents, const fs::path& work) {
  std::string parts;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const fs::path part = work / ("document-" + std::to_string(i) + ".xml");
    const auto unzipped =
        testsupport::RunCommand("unzip -p " + testsupport::ShellQuote(documents[i]) +
                                " word/document.xml > " + testsupport::ShellQuote(part));
    if (unzipped.exitCode != 0) return documents[i].string() + ": " + unzipped.output;
    parts += " " + testsupport::ShellQuote(part);
  }
  const auto checked = testsupport::RunCommand("xmllint --noout" + parts + " 2>&1");
  return checked.exitCode == 0 ? std::string() : checked.output;
}

TEST_F(DocxWriterBEndToEndTest, EveryCorpusDocumentOpensInLibreOfficeWithItsWords) {
  const std::vector<fs::path> corpus = testsupport::CorpusPdfs();
  if (corpus.empty()) GTEST_SKIP() << "the corpus is not available here";
  std::vector<docxtest::ConvertedDocument> flowing;
  std::vector<fs::path> boxed;
  for (const fs::path& pdf : corpus) {
    const std::string password = CorpusUserPassword(pdf);
    // The text-box layout: written whole, its main part well formed.
    const fs::path boxes = dir() / (pdf.stem().string() + "-boxes.docx");
    if (WriteThroughWriterB(pdf, password, 3, boxes, dir()).empty()) {
      ADD_FAILURE() << pdf << " did not convert in the text-box layout";
    } else {
      boxed.push_back(boxes);
    }
    const fs::path docx = dir() / (pdf.stem().string() + ".docx");
    const std::vector<ColumnedPageWords> pages = WriteThroughWriterB(pdf, password, 1, docx, dir());
    if (pages.empty()) {
      ADD_FAILURE() << pdf << " did not convert";
      continue;
    }
    docxtest::ConvertedDocument document{docx, {}, static_cast<int>(pages.size()), {}};
    for (const ColumnedPageWords& page : pages) {
      document.words.insert(document.words.end(), page.flow.begin(), page.flow.end());
      document.words.insert(document.words.end(), page.boxes.begin(), page.boxes.end());
      document.rightToLeftLines.insert(document.rightToLeftLines.end(),
                                       page.rightToLeftLines.begin(), page.rightToLeftLines.end());
    }
    flowing.push_back(std::move(document));
  }
  EXPECT_EQ(MainPartProblems(boxed, dir()), "");
  EXPECT_EQ(docxtest::CorpusReadingProblems(flowing, dir()), "");
}

}  // namespace
